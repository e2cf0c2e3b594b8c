#pragma once

#include <QObject>

/// The unit systems and temperature units, which the settings distanceMetric and
/// temperatureUnit store. Declared with the settings so that the settings need nothing of the
/// unit handler; UnitHandler derives from this class, so UnitHandler::DistanceMetric,
/// UnitHandler::Metric and the others name the same types and values, in C++ and in QML.
class UnitConstants : public QObject
{
    Q_OBJECT
public:
    enum DistanceMetric : int {
        Metric = 0,
        Imperial = 1,
        Nautic = 2
    };
    Q_ENUM(DistanceMetric)

    enum Temperature : int {
        Celsius = 0,
        Fahrenheit = 1,
        Kelvin = 2
    };
    Q_ENUM(Temperature)

protected:
    explicit UnitConstants(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
};
