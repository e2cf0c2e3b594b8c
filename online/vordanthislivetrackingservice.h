#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>

#include "online/abstractlivetrackingservice.h"

class TextInputField;

/// The program's own live-tracking service; it only sends. Created by the live-tracking manager
/// third, so its provider id is 102.
///
/// Each position goes to "livetracking" on the own server as one GET that names the user and the
/// track by their tokens; nobody reads the answer. New track (in the settings form) asks for a
/// name and has the server create a track under it (addTrack, a GET with the "accesstoken" and
/// User-Agent headers, following redirects only within the server's origin): the reply's user
/// and track tokens replace the service's, and the name becomes the track name. Show track on
/// website opens the track's page.
///
/// Life of a track creation: each has its own downloader, a child of the service, deleted once
/// its request has ended; several may run at once and the reply that arrives last wins. The
/// reply's tokens go through the token fields of the last settings form while it is open (so
/// the form shows them) and straight to the service once it has closed; either way they are
/// stored. A refused or failed creation shows an error and keeps the tokens.
///
/// Settings map keys, besides the common ones: "vd_usertoken", "vd_tracktoken" and
/// "vd_trackname", stored as text on every change; read at every request: "vd_host", the
/// server's base address (the form's field "Server address"; none by default; plain http only
/// to this machine), and "vd_accesstoken", the word by which the server recognises the program
/// (default OnlineServiceTable::vordanthisAccessToken()). While there is no usable address,
/// nothing is sent: New track, its request and Show track on website say where to set it, and
/// positions are dropped. A new address drops the tokens and the access word
/// (OwnServer::withAddress). The tokens and the access word
/// are credentials: they stay out of the settings export and the log, and go into addresses
/// percent-encoded. GUI thread only.
class VordanthisLiveTrackingService : public AbstractLiveTrackingService
{
    Q_OBJECT
    Q_PROPERTY(QString userToken READ userToken NOTIFY userTokenChanged)
    Q_PROPERTY(QString trackToken READ trackToken NOTIFY trackTokenChanged)
    Q_PROPERTY(QString trackName READ trackName NOTIFY trackNameChanged)

public:
    /// The longest token taken from a track-creation reply, in characters.
    static constexpr int MAX_TOKEN_LENGTH = 1000;
    /// The inactivity time-out of a track creation.
    static constexpr int TRACK_CREATION_TIMEOUT_MS = 10000;

    /// Takes the next provider id of the process-wide counter and reads the tokens and the name.
    explicit VordanthisLiveTrackingService(BackgroundNetworkProcessor *processor, QObject *parent = nullptr);
    ~VordanthisLiveTrackingService() override;

    QString userToken() const { return m_userToken; }
    QString trackToken() const { return m_trackToken; }
    QString trackName() const { return m_trackName; }

    /// The server's base address, ending in "/"; empty while none is set.
    QString hostAddress();
    /// The base address: positions go there while it is set.
    QString sendingAddress() override;
    /// Where the address is set (the field "Server address" of the service's settings).
    QString missingAddressText() override;
    /// The page of the current track token.
    QString trackPageAddress();

    /// Test seam: the inactivity time-out of the track creations started from now on.
    void setTrackCreationTimeoutMs(int timeoutMs);

public slots:
    /// The common fields, then the server address, the track name, New track, Show track on
    /// website and, in the section Advanced, a note and the two token fields (masked).
    void showSettingsDialog(GenericFieldList *fields) override;
    void sendPositionAsync(TrackPoint *point) override;
    /// Stores the server address (the form's field); a new one drops the tokens.
    void setServerAddress(const QString &address);

    /// New track: asks for the name (preset with trackName); OK takes and stores it and runs
    /// addTrack, Cancel changes nothing.
    void showNewTrackDialog();
    /// Asks the server for a new track named name, with the current user token.
    void addTrack(const QString &name);
    /// Opens the page of the current track token in the browser, also when it is empty.
    void openTrackPage();

    bool update_userToken(const QString &userToken);
    bool update_trackToken(const QString &trackToken);
    bool update_trackName(const QString &trackName);

signals:
    void userTokenChanged(QString userToken);
    void trackTokenChanged(QString trackToken);
    void trackNameChanged(QString trackName);

protected slots:
    void pollPositionsAsync() override;
    void processPolledPositionsData(QByteArray data) override;

private:
    /// Whether the service has an address; if not, says where to set it.
    bool hasServerAddress();
    void handleTrackCreationReply(const QByteArray &data, const QString &name);
    void showDownloadError();
    /// Takes the tokens of a reply: through the open form's fields, so that it shows them, and
    /// in any case into the service and its map.
    void applyTokens(const QString &user, const QString &track);

    QString m_userToken;
    QString m_trackToken;
    QString m_trackName;
    int m_trackCreationTimeoutMs = TRACK_CREATION_TIMEOUT_MS;

    // The token fields of the last settings form; null once the form has gone.
    QPointer<TextInputField> m_userTokenField;
    QPointer<TextInputField> m_trackTokenField;
};
