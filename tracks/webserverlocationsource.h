#pragma once

#include "tracks/abstractsensorsource.h"

class GlobalSettings;
class PositionTcpServer;

/// Positions that another device on the network reports, one HTTP GET request each, through
/// the position endpoint (PositionTcpServer), which listens on the port of the setting
/// locationWebserverPort while this source runs.
///
/// With the setting locationWebserverToken set, the endpoint answers only requests that
/// carry that token; empty, it asks none. A token is drawn (and the settings saved) at the
/// first use of the endpoint, a start or the request template shown, unless the user switched
/// it off (locationWebserverTokenCleared), so that by default no host on the network can send
/// positions. The token is never logged.
///
/// Lifecycle: nothing listens after construction; start() listens (the port is read at
/// every start that finds the server closed), stop() closes the server and leaves open
/// connections to end by themselves. GUI thread only.
class WebserverLocationSource : public AbstractSensorSource
{
    Q_OBJECT

public:
    explicit WebserverLocationSource(SensorManager *sensorManager, QObject *parent = nullptr);
    ~WebserverLocationSource() override;

    PositionTcpServer *server() const { return m_server; }

    /// The token every request must carry; empty when none is asked.
    QString requiredToken() const;
    /// Draws a token into the setting locationWebserverToken and saves the settings when none
    /// is set and the user has not switched it off; nothing otherwise (or without settings).
    static void drawTokenUnlessCleared(GlobalSettings *settings);
    /// What the sending device must request, for the user to type there:
    /// "http://<address>:<port>/?token=<token>&lat={lat}&lon={lon}&ts={ts}", the token part
    /// only while a token is set; the address is this machine's first network address.
    Q_INVOKABLE QString requestTemplate() const;

public slots:
    void setApplicationActive(bool active) override;
    void start() override;
    void stop() override;
    void deactivate() override;
    void activate() override;
    /// Hands a position from the endpoint to the sensor manager; false when it was to be
    /// recorded and could not be stored.
    bool updateGeoPosition(const QGeoPositionInfo &geoPosition);

private:
    PositionTcpServer *m_server;
};
