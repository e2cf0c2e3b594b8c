#pragma once

#include <QObject>

/// The axis modes of the track charts, which the settings chartXAxisMode and chartYAxisMode
/// store. Declared with the settings so that they need nothing of the chart manager, which
/// takes its axis modes from here.
class ChartConstants : public QObject
{
    Q_OBJECT
public:
    enum XAxisMode : int {
        X_Distance = 0,
        X_Time = 1
    };
    Q_ENUM(XAxisMode)

    enum YAxisMode : int {
        Y_Altitude = 0,
        Y_Speed = 1,
        Y_Slope = 2
    };
    Q_ENUM(YAxisMode)
};
