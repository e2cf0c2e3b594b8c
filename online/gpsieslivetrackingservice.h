#pragma once

#include <QString>

#include "online/abstractlivetrackingservice.h"

/// The GPSies live-tracking service; it only sends. Created by the live-tracking manager second,
/// so its provider id is 101.
///
/// Each position goes to "/liveTracking.do" on the service's host as one GET with the user name,
/// the PIN, the coordinate, the altitude and the point's and the send time; nobody reads the
/// answer. The settings form adds the user name, the PIN (masked) and a button that opens the
/// service's web page. Settings map keys, besides the common ones: "gpsies_user" and
/// "gpsies_pin", stored as text on every edit, and "gpsies_host", the base address (default
/// "http://" and the service's name; plain http, as the service takes its positions), read at
/// every send. The PIN is a credential: it stays out of the settings export and the log.
class GPSiesLiveTrackingService : public AbstractLiveTrackingService
{
    Q_OBJECT
    Q_PROPERTY(QString username READ username NOTIFY usernameChanged)
    Q_PROPERTY(QString pin READ pin NOTIFY pinChanged)

public:
    /// Takes the next provider id of the process-wide counter and reads the user name and PIN.
    explicit GPSiesLiveTrackingService(BackgroundNetworkProcessor *processor, QObject *parent = nullptr);
    ~GPSiesLiveTrackingService() override;

    QString username() const { return m_username; }
    QString pin() const { return m_pin; }

    /// The base address of the sends, ending in "/".
    QString hostAddress();
    /// The base address: positions go there while it is set (it has a default).
    QString sendingAddress() override;
    /// The service's live-tracking page: the path of the sends on the same host, over https.
    QString websiteAddress();

public slots:
    /// The common fields, then user name, PIN and Website; every edit is stored at once.
    void showSettingsDialog(GenericFieldList *fields) override;
    void sendPositionAsync(TrackPoint *point) override;
    /// Opens the service's live-tracking page in the browser.
    void openWebsite();

    bool update_username(const QString &username);
    bool update_pin(const QString &pin);

signals:
    void usernameChanged(QString username);
    void pinChanged(QString pin);

private:
    QString m_username;
    QString m_pin;
};
