#pragma once

#include <QObject>

/// The base of every position and compass source. Declared here with the source kinds that
/// the settings object stores; the sources themselves come with the sensor manager.
class AbstractSensorSource : public QObject
{
    Q_OBJECT
public:
    enum SensorPluginType : int {
        SPT_DefaultLocation = 0,
        SPT_WebserverLocation = 1,
        SPT_DefaultCompass = 2
    };
    Q_ENUM(SensorPluginType)
};
