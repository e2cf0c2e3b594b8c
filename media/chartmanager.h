#pragma once

#include <QObject>

/// The manager of the track charts. Declared here with the axis modes that the settings
/// object stores; the charts themselves come with the chart manager.
class ChartManager : public QObject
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
