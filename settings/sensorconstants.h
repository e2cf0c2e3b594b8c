#pragma once

#include <QObject>

/// The kinds of position and compass source, which the setting locationPluginType stores.
/// Declared with the settings so that they need nothing of the sensor subsystem; the sensor
/// sources take their kind from here (a source class that derives from this one keeps the
/// names AbstractSensorSource::SensorPluginType and AbstractSensorSource::SPT_...).
class SensorConstants : public QObject
{
    Q_OBJECT
public:
    explicit SensorConstants(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    enum SensorPluginType : int {
        SPT_DefaultLocation = 0,
        SPT_WebserverLocation = 1,
        SPT_DefaultCompass = 2
    };
    Q_ENUM(SensorPluginType)
};
