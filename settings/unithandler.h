#pragma once

#include <QObject>

/// The process-wide unit converter. Declared here with the unit enumerations that the
/// settings object stores; the conversions come with the unit handler itself.
class UnitHandler : public QObject
{
    Q_OBJECT
public:
    enum Temperature {
        Celsius = 0,
        Fahrenheit = 1,
        Kelvin = 2
    };
    Q_ENUM(Temperature)

    enum DistanceMetric {
        Metric = 0,
        Imperial = 1,
        Nautic = 2
    };
    Q_ENUM(DistanceMetric)
};
