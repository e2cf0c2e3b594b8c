#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

#include <functional>

#include "online/multipartfileentry.h"

class DataDownloader;
class HttpServer;
class HttpServerRequest;
class HttpServerResponse;
class ProgressObject;

/// An OAuth2 client for the authorisation-code flow of a desktop program, and the requests that
/// carry its access token as a Bearer credential.
///
/// Life of an authorisation: startAuthorization opens a redirect listener on this machine's
/// loopback addresses only (port 10000; tests set another), draws a fresh random "state" and
/// opens the service's authorise page in the browser. The listener accepts exactly one request:
/// a GET of "/" that carries that state. Every other request gets the refusal answer and
/// changes nothing. The accepted request closes the listener; with a "code" the code is
/// exchanged for a token (requestAccessToken), without one the flow fails. After five minutes
/// without an accepted request the listener closes and the flow fails. Every authorisation ends
/// with exactly one authenticationFinished, whose token is empty on every failure. A call of
/// startAuthorization while a flow runs joins it: while the listener waits, the authorise page
/// opens again; while the code is exchanged, nothing more happens.
///
/// Every authorised POST calls its callback exactly once. The client keeps no token itself
/// beyond accessToken: its owner stores it. The token, the client secret, the code, the state
/// and the replies never reach the log, and no request follows a redirect to another origin.
/// GUI thread only.
class OAuth2Service : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString accessToken READ accessToken NOTIFY accessTokenChanged)

public:
    /// Called once per authorised POST: the reply's body with NoError, or an empty body and
    /// the error (OperationCanceledError when the request timed out, was cut off for its
    /// size or was cancelled by the user).
    using ReplyCallback = std::function<void(const QByteArray &replyBody, QNetworkReply::NetworkError error)>;

    static constexpr quint16 DEFAULT_REDIRECT_PORT = 10000;
    static constexpr int DEFAULT_REDIRECT_TIMEOUT_MS = 5 * 60 * 1000;
    static constexpr int DEFAULT_REQUEST_TIMEOUT_MS = 10000;
    /// The longest reply taken from the token endpoint and to an authorised POST.
    static constexpr qlonglong MAX_REPLY_BYTES = 64 * 1024;
    /// The longest authorisation code and access token taken, in characters.
    static constexpr int MAX_CODE_LENGTH = 1024;
    static constexpr int MAX_TOKEN_LENGTH = 4096;

    explicit OAuth2Service(QObject *parent = nullptr);
    ~OAuth2Service() override;

    QString accessToken() const { return m_accessToken; }
    bool isAuthorized() const { return !m_accessToken.isEmpty(); }

    void setClientId(const QString &clientId) { m_clientId = clientId; }
    void setClientSecret(const QString &clientSecret) { m_clientSecret = clientSecret; }
    void setScopes(const QStringList &scopes) { m_scopes = scopes; }
    void setTokenUrl(const QString &tokenUrl) { m_tokenUrl = tokenUrl; }

    /// Opens the authorise page and the redirect listener and returns at once; the outcome
    /// arrives as authenticationFinished. The page's address is authorizeUrl with one "?",
    /// then "&client_id=", "&redirect_uri=http://localhost:<port>", "&scope=" (the scopes
    /// joined by ","), "&state=" and the params, all in ascending key order after the scope.
    void startAuthorization(const QString &authorizeUrl, const QVariantMap &params);
    /// Exchanges the code for a token at the token URL; the outcome arrives as
    /// authenticationFinished.
    void requestAccessToken(const QString &code);
    /// A multipart POST carrying the token as "Authorization: Bearer": the formFields as text
    /// parts in ascending key order, then the files in order (their devices become the
    /// upload's). The caller's rawHeaders go along, except an "Authorization" of its own.
    /// Without a token that can be sent, nothing is sent and the callback gets
    /// AuthenticationRequiredError. Failures show the error message, except a refused
    /// authorisation (HTTP 401): its message is the callback's to show, since the caller may
    /// authorise again.
    void postMultipartAuthorized(const QString &url, const ReplyCallback &callback, const QVariantMap &formFields,
                                 const QVariantMap &rawHeaders, const QList<MultipartFileEntry> &files);

    /// The message a failed postMultipartAuthorized shows: what could not be sent (the
    /// generic download error while it is empty).
    void setPostErrorMessage(const QString &message) { m_postErrorMessage = message; }

    /// Whether an authorisation is running (waiting for the redirect or exchanging the code).
    bool isAuthorizing() const { return m_flow != F_Idle; }

    /// Test seams. The listener's port (0: a free one, which then goes into the redirect
    /// address), the time the listener waits for its redirect, and the inactivity time-out of
    /// the token request and the authorised POSTs.
    void setRedirectPort(quint16 port) { m_redirectPort = port; }
    void setRedirectTimeoutMs(int timeoutMs) { m_redirectTimeoutMs = timeoutMs; }
    void setRequestTimeoutMs(int timeoutMs) { m_requestTimeoutMs = timeoutMs; }
    /// The running redirect listener, if any.
    HttpServer *redirectServer() const;

public slots:
    /// Stores a differing token, emits accessTokenChanged and returns true.
    bool update_accessToken(const QString &accessToken);

signals:
    void accessTokenChanged(QString accessToken);
    void showMessageDialog(QString title, QString message);
    void showProgressDialog(ProgressObject *info);
    /// The end of an authorisation: the token endpoint's reply (empty when none came) and the
    /// token it gave, empty on every failure.
    void authenticationFinished(QByteArray data, QString accessToken);

private:
    enum Flow : int {
        F_Idle = 0,
        F_WaitingForRedirect = 1,
        F_ExchangingCode = 2
    };

    QUrl authorizeAddress(const QString &authorizeUrl, const QVariantMap &params, quint16 port) const;
    void handleRedirect(HttpServerRequest *request, HttpServerResponse *response);
    void handleTokenReply(const QByteArray &data);
    /// A downloader (child of the client) for one request that carries a credential: the
    /// generic error message (an upload's own where one is set), a progress dialog with the text and "...", a bounded reply and
    /// redirects within the origin only; its error message is not connected yet.
    DataDownloader *createDownloader(const QString &progressText, bool upload);
    /// Closes the listener (deleted later) and stops waiting for it.
    void closeListener();
    void finishFlow(const QByteArray &data, const QString &token);

    QString m_accessToken;
    QString m_clientId;
    QString m_clientSecret;
    QStringList m_scopes;
    QString m_tokenUrl;
    QPointer<HttpServer> m_redirectServer;

    Flow m_flow = F_Idle;
    QByteArray m_state;
    QUrl m_authorizeAddress;
    QTimer m_redirectTimer;
    quint16 m_redirectPort = DEFAULT_REDIRECT_PORT;
    int m_redirectTimeoutMs = DEFAULT_REDIRECT_TIMEOUT_MS;
    int m_requestTimeoutMs = DEFAULT_REQUEST_TIMEOUT_MS;
    QString m_postErrorMessage;
};
