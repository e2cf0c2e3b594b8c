#pragma once

#include <QMetaType>

/// The value ranges of a chart series, returned by the track chart and the altitude profile
/// so that QML can set its axes. All four start at 0; a series fill sets them from its points
/// without margin or rounding.
class ChartAxisInformation
{
    Q_GADGET
    Q_PROPERTY(double minX MEMBER minX)
    Q_PROPERTY(double maxX MEMBER maxX)
    Q_PROPERTY(double minY MEMBER minY)
    Q_PROPERTY(double maxY MEMBER maxY)

public:
    /// True when both ranges are non-empty (maxX > minX and maxY > minY); a NaN in either
    /// pair makes it false.
    Q_INVOKABLE bool isValid() const;

    /// The result of an empty fold: the largest double as minimum, its negative as maximum,
    /// so that the first point sets every bound. Never valid.
    static ChartAxisInformation emptyRange();
    /// Widens the bounds to take in (x, y) by strict comparisons: a NaN moves no bound.
    void include(double x, double y);

    /// Registers the type with the meta-type system under "ChartAxisInformation"; repeated
    /// calls do nothing more.
    static void registerMetaType();

    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
};

Q_DECLARE_METATYPE(ChartAxisInformation)
