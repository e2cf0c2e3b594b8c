#pragma once

#include <QGeoPositionInfo>
#include <QPointer>
#include <QString>

#include "settings/sensorconstants.h"

class GlobalSettings;
class SensorManager;

/// The base of every position source: turns positions from outside the program into
/// QGeoPositionInfo updates for the sensor manager. The kinds (SensorPluginType) come from
/// the settings, which store the chosen one.
///
/// Lifecycle: the sensor manager creates one source of each kind as its children and alone
/// starts and stops the current one. A source is inactive after construction; start() makes
/// it active before anything else happens, stop() or a failure makes it inactive again. It
/// reports back through isActive, errorMessage and the sensor manager's updateGeoPosition.
/// GUI thread only.
class AbstractSensorSource : public SensorConstants
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(SensorConstants::SensorPluginType pluginType READ pluginType NOTIFY pluginTypeChanged)
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)

public:
    AbstractSensorSource(SensorManager *sensorManager, SensorConstants::SensorPluginType pluginType,
                         QObject *parent = nullptr);
    ~AbstractSensorSource() override;

    QString name() const { return m_name; }
    SensorConstants::SensorPluginType pluginType() const { return m_pluginType; }
    bool isActive() const { return m_isActive; }
    /// Whether the source can deliver positions on this machine at all; the base can.
    virtual bool isAvailable() { return true; }

public slots:
    /// The application became active or inactive.
    virtual void setApplicationActive(bool active) = 0;
    /// Begins delivering positions; isActive becomes true first.
    virtual void start() = 0;
    /// Ends delivering positions; isActive becomes false.
    virtual void stop() = 0;
    /// Called on the current source before another one becomes current.
    virtual void deactivate() = 0;
    /// Called on the source that has just become current.
    virtual void activate() = 0;
    /// A source without a high-quality mode only logs that it has none.
    virtual void setHQMode(bool hqMode);

    bool update_name(const QString &name);
    bool update_pluginType(SensorConstants::SensorPluginType pluginType);
    bool update_isActive(bool isActive);

signals:
    void nameChanged(const QString &name);
    void pluginTypeChanged(SensorConstants::SensorPluginType pluginType);
    void isActiveChanged(bool isActive);
    /// A failure the user must be told of (a translated text).
    void errorMessage(const QString &message);

protected:
    /// Hands a position to the sensor manager while it exists; false when the manager was to
    /// record it and could not store it.
    bool deliverPosition(const QGeoPositionInfo &geoPosition);

    QPointer<SensorManager> m_sensorManager;
    QPointer<GlobalSettings> m_settings;

private:
    QString m_name;
    SensorConstants::SensorPluginType m_pluginType;
    bool m_isActive = false;
};
