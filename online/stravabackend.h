#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "online/abstractonlineservice.h"

class GenericFieldList;
class OAuth2Service;
class Track;

/// Uploads a track as an activity to the activity-upload service, authorised through OAuth2.
///
/// One object serves the whole program: instance() creates it on the first call and counts
/// every call, release() counts down and deletes it later at zero; a call of instance() after
/// that makes a new one.
///
/// Life of an upload: with a token (the client's, or the one stored under "access_token"),
/// the track goes at once as a GPX file to "<host>api/v3/uploads". Without one, the client's
/// authorisation runs first (the browser asks the user's consent); uploads that arrive
/// meanwhile wait for the same authorisation. A refused token (HTTP 401, tokens expire) is
/// forgotten, and the upload authorises once more and is repeated once, never more. When an
/// authorisation is needed but the client id or secret is missing, the options form opens
/// instead, and the upload ends when the form closes; the next upload uses what was entered.
/// Every upload ends with exactly one trackUploadFinished(track), after a message on failure
/// or a toast on success.
///
/// Options (the map "strava" of onlineSharingServiceData): "client_id", "client_secret" and
/// "host" (the service's address, https, or http to this machine for the tests; by default the
/// service's own) typed into the options form and stored as each field changes, and
/// "access_token", stored after each authorisation. The token and the secret stay out of the
/// settings export and out of the log. GUI thread only.
class StravaBackend : public AbstractOnlineService
{
    Q_OBJECT

public:
    static const QString SERVICE_ID;

    /// The one service object; created with parent as its parent (and, when parent is an
    /// AbstractManager, its manager) on the first call. Each call counts as one use.
    static StravaBackend *instance(QObject *parent);
    /// The uses that are not released yet.
    static int useCount();

    ~StravaBackend() override;

    OAuth2Service *oauth2() const { return m_oauth2; }
    /// The options form while it is open.
    GenericFieldList *optionsForm() const;

public slots:
    /// Gives up one use; at zero the object is deleted later.
    void release() override;
    void uploadTrackAsync(Track *track) override;

private:
    struct Upload {
        QPointer<Track> track; ///< null when the track went away meanwhile
        Track *key = nullptr;  ///< the track as trackUploadFinished names it
        bool retried = false;  ///< authorised once more after a refused token
        QString token;         ///< the token the upload was sent with
    };

    explicit StravaBackend(QObject *parent);

    /// Goes on with the upload: sends it, authorises first, or asks for the options.
    void proceed(const Upload &upload);
    void send(Upload upload);
    void handleUploadReply(Upload upload, const QByteArray &data, QNetworkReply::NetworkError error);
    void handleAuthentication(const QString &token);
    void showOptionsForm(const Upload &upload);
    void finish(const Upload &upload);
    void configureClient(const QVariantMap &options);
    /// Reads the whole option map, sets one key (or removes it, for an invalid value) and
    /// stores the map again.
    void storeOption(const QString &key, const QVariant &value);
    QString hostAddress(const QVariantMap &options) const;
    void showError(const QString &message);

    OAuth2Service *m_oauth2;
    QList<Upload> m_waitingForToken;
    QList<Upload> m_waitingForForm;
    QPointer<GenericFieldList> m_optionsForm;
    bool m_authorizationMessageShown = false;

    static QPointer<StravaBackend> s_instance;
    static int s_useCount;
};
