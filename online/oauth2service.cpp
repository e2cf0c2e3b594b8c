#include "online/oauth2service.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <memory>

#include "app/progressobject.h"
#include "online/onlinelogging.h"
#include "platform/http/httpserver.h"
#include "platform/http/httpserverrequest.h"
#include "platform/http/httpserverresponse.h"
#include "settings/datadownloader.h"
#include "settings/onlineservicetable.h"
#include "ui/translator.h"

namespace {

const QString REDIRECT_URI = QStringLiteral("http://localhost:%1");
const QLatin1Char SCOPE_SEPARATOR(',');
const QByteArray SUCCESS_TEXT = QByteArrayLiteral("Success! You can now close the browser.");
const QByteArray FAILURE_TEXT = QByteArrayLiteral("Something went wrong during authorization.");
const QByteArray ANSWER_TYPE = QByteArrayLiteral("text/plain");
const QString LISTEN_ERROR_TEXT = QStringLiteral(
    "Error while starting authentication server on port '%1'. Make sure that the firewall does not block the port.");
const QByteArray AUTHORIZATION_HEADER = QByteArrayLiteral("Authorization");
const QByteArray FORM_CONTENT_TYPE = QByteArrayLiteral("application/x-www-form-urlencoded");
const QByteArray FILE_CONTENT_TYPE = QByteArrayLiteral("application/octet-stream");
const QString TOKEN_ANSWER_ACCESS_TOKEN = QStringLiteral("access_token");
const QString CODE_KEY = QStringLiteral("code");
const QString STATE_KEY = QStringLiteral("state");

// 128 bits of the system's random source, as 32 lower-case hex digits.
constexpr int STATE_WORDS = 4;

QByteArray newState()
{
    quint32 words[STATE_WORDS];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char *>(words), int(sizeof words)).toHex();
}

// Compares every byte of equally long texts, so that the time of an answer tells nothing about
// how much of a guessed state was right.
bool sameState(const QByteArray &expected, const QString &given)
{
    const QByteArray bytes = given.toUtf8();
    if (expected.isEmpty() || bytes.size() != expected.size())
        return false;
    unsigned difference = 0;
    for (int i = 0; i < bytes.size(); ++i)
        difference |= unsigned(uchar(bytes.at(i)) ^ uchar(expected.at(i)));
    return difference == 0;
}

// A query item as "&name=value", both percent-encoded; ":", "/" and "," stay readable.
QByteArray queryItem(const QString &name, const QString &value)
{
    return '&' + QUrl::toPercentEncoding(name, ":/,") + '=' + QUrl::toPercentEncoding(value, ":/,");
}

// A name inside a quoted Content-Disposition parameter: a quote or a line break would end the
// parameter or the header, so they are percent-encoded as browsers do in form uploads.
QByteArray dispositionText(const QString &text)
{
    QByteArray result = text.toUtf8();
    result.replace('%', "%25").replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return result;
}

bool isHeaderName(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name) {
        if (uchar(c) <= 0x20 || uchar(c) >= 0x7f || c == ':')
            return false;
    }
    return true;
}

} // namespace

OAuth2Service::OAuth2Service(QObject *parent)
    : QObject(parent)
{
    m_redirectTimer.setSingleShot(true);
    connect(&m_redirectTimer, &QTimer::timeout, this, [this]() {
        qCWarning(lcOnline) << "OAuth2: no authorisation arrived in time";
        closeListener();
        finishFlow(QByteArray(), QString());
    });
}

OAuth2Service::~OAuth2Service() = default;

HttpServer *OAuth2Service::redirectServer() const
{
    return m_redirectServer;
}

bool OAuth2Service::update_accessToken(const QString &accessToken)
{
    if (m_accessToken == accessToken)
        return false;
    m_accessToken = accessToken;
    emit accessTokenChanged(m_accessToken);
    return true;
}

void OAuth2Service::startAuthorization(const QString &authorizeUrl, const QVariantMap &params)
{
    if (m_flow == F_WaitingForRedirect) {
        QDesktopServices::openUrl(m_authorizeAddress);
        return;
    }
    if (m_flow == F_ExchangingCode)
        return;

    m_flow = F_WaitingForRedirect;
    m_state = newState();
    if (!m_redirectServer)
        m_redirectServer = new HttpServer(this);
    const bool listening =
        m_redirectServer->listen({QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)},
                                 m_redirectPort, [this](HttpServerRequest *request, HttpServerResponse *response) {
                                     if (request->isComplete()) {
                                         handleRedirect(request, response);
                                         return;
                                     }
                                     connect(request, &HttpServerRequest::end, this,
                                             [this, request, response]() { handleRedirect(request, response); });
                                 });
    if (!listening) {
        emit showMessageDialog(Translator::instance()->strError(), LISTEN_ERROR_TEXT.arg(m_redirectPort));
        qCWarning(lcOnline, "Failed to start server on port %d.", int(m_redirectPort));
        closeListener();
        // The answer comes after the return, as for every other outcome.
        m_flow = F_Idle;
        m_state.clear();
        QTimer::singleShot(0, this, [this]() { emit authenticationFinished(QByteArray(), QString()); });
        return;
    }

    m_authorizeAddress = authorizeAddress(authorizeUrl, params, m_redirectServer->serverPort());
    const QString scheme = m_authorizeAddress.scheme();
    if (!m_authorizeAddress.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        qCWarning(lcOnline) << "OAuth2: the authorise address is no web address";
        closeListener();
        m_flow = F_Idle;
        m_state.clear();
        QTimer::singleShot(0, this, [this]() { emit authenticationFinished(QByteArray(), QString()); });
        return;
    }
    m_redirectTimer.start(m_redirectTimeoutMs);
    if (!QDesktopServices::openUrl(m_authorizeAddress))
        qCWarning(lcOnline) << "OAuth2: the browser could not be opened";
}

QUrl OAuth2Service::authorizeAddress(const QString &authorizeUrl, const QVariantMap &params, quint16 port) const
{
    QByteArray address = authorizeUrl.toUtf8();
    if (!address.endsWith('?'))
        address += '?';
    address += queryItem(QStringLiteral("client_id"), m_clientId);
    address += queryItem(QStringLiteral("redirect_uri"), REDIRECT_URI.arg(port));
    address += queryItem(QStringLiteral("scope"), m_scopes.join(SCOPE_SEPARATOR));
    QVariantMap items = params;
    items.insert(STATE_KEY, QString::fromLatin1(m_state));
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        address += queryItem(it.key(), it.value().toString());
    return QUrl::fromEncoded(address, QUrl::TolerantMode);
}

void OAuth2Service::handleRedirect(HttpServerRequest *request, HttpServerResponse *response)
{
    bool accepted = false;
    QString code;
    bool hasCode = false;
    if (m_flow == F_WaitingForRedirect && request->method() == "GET" && request->path() == QLatin1String("/")) {
        // Only the first item of each name counts.
        const QList<QPair<QString, QString>> items = QUrlQuery(request->url()).queryItems(QUrl::FullyDecoded);
        bool stateSeen = false;
        for (const auto &item : items) {
            if (item.first == STATE_KEY && !stateSeen) {
                stateSeen = true;
                accepted = sameState(m_state, item.second);
            } else if (item.first == CODE_KEY && !hasCode) {
                hasCode = true;
                code = item.second;
            }
        }
    }
    if (!accepted) {
        qCDebug(lcOnline) << "OAuth2: refused a request that is not this authorisation's redirect";
        hasCode = false;
    }
    const bool success = hasCode && !code.isEmpty() && code.size() <= MAX_CODE_LENGTH;
    const QByteArray &body = success ? SUCCESS_TEXT : FAILURE_TEXT;
    response->setStatus(success ? 200 : 401);
    response->setHeader("content-length", QByteArray::number(body.size()));
    response->setHeader("content-type", ANSWER_TYPE);
    response->end(body);
    if (!accepted)
        return;

    closeListener();
    if (success) {
        requestAccessToken(code);
        return;
    }
    qCWarning(lcOnline) << "OAuth2: the authorisation brought no usable code";
    finishFlow(QByteArray(), QString());
}

void OAuth2Service::requestAccessToken(const QString &code)
{
    m_flow = F_ExchangingCode;
    DataDownloader *downloader = createDownloader(Translator::instance()->strAuthenticating(), false);
    connect(downloader, &DataDownloader::showMessageDialog, this, &OAuth2Service::showMessageDialog);

    // A failure emits downloadError (HTTP and network errors) and then canceled, or canceled
    // alone (time-out, oversized reply, the user's cancel): the first of them answers.
    auto answered = std::make_shared<bool>(false);
    connect(downloader, &DataDownloader::downloadFinished, this, [this, downloader, answered](const QByteArray &data) {
        downloader->deleteLater();
        if (*answered)
            return;
        *answered = true;
        handleTokenReply(data);
    });
    const auto fail = [this, answered]() {
        if (*answered)
            return;
        *answered = true;
        finishFlow(QByteArray(), QString());
    };
    connect(downloader, &DataDownloader::downloadError, this, fail);
    connect(downloader, &DataDownloader::canceled, this, [downloader, fail]() {
        downloader->deleteLater();
        fail();
    });

    // Each value percent-encoded: a "+" or "&" in the secret or the code reaches the service
    // as it is.
    const QByteArray body = "client_id=" + QUrl::toPercentEncoding(m_clientId) + "&client_secret="
                            + QUrl::toPercentEncoding(m_clientSecret) + "&code=" + QUrl::toPercentEncoding(code);
    QNetworkRequest request(QUrl(m_tokenUrl, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, FORM_CONTENT_TYPE);
    downloader->sendPostRequest(request, body);
}

void OAuth2Service::handleTokenReply(const QByteArray &data)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (document.isNull()) {
        // The reply stays out of the log: it may hold a token.
        qCWarning(lcOnline).nospace().noquote() << "OAuth2: the token reply is no JSON document ("
                                                << parseError.errorString() << ", " << data.size() << " bytes)";
        Translator *texts = Translator::instance();
        emit showMessageDialog(texts->strError(), texts->strErrorDownloadingData());
        finishFlow(data, QString());
        return;
    }
    const QJsonValue value = document.object().value(TOKEN_ANSWER_ACCESS_TOKEN);
    const QString token = value.toString();
    if (!value.isString() || token.size() > MAX_TOKEN_LENGTH || !OnlineServiceTable::isUsableHeaderValue(token)) {
        qCWarning(lcOnline) << "OAuth2: the token reply holds no usable access token";
        finishFlow(data, QString());
        return;
    }
    update_accessToken(token);
    finishFlow(data, m_accessToken);
}

void OAuth2Service::postMultipartAuthorized(const QString &url, const ReplyCallback &callback,
                                            const QVariantMap &formFields, const QVariantMap &rawHeaders,
                                            const QList<MultipartFileEntry> &files)
{
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (auto it = formFields.cbegin(); it != formFields.cend(); ++it) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"" + dispositionText(it.key()) + '"'));
        part.setBody(it.value().toString().toUtf8());
        multiPart->append(part);
    }
    for (const MultipartFileEntry &file : files) {
        if (!file.device) {
            qCWarning(lcOnline) << "OAuth2: a file of the upload has no device";
            continue;
        }
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, FILE_CONTENT_TYPE);
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"" + dispositionText(file.name) + "\"; filename=\""
                                  + dispositionText(QFileInfo(file.filePath).fileName()) + '"'));
        part.setBodyDevice(file.device);
        file.device->setParent(multiPart);
        multiPart->append(part);
    }

    if (!OnlineServiceTable::isUsableHeaderValue(m_accessToken)) {
        delete multiPart;
        QTimer::singleShot(0, this, [callback]() {
            if (callback)
                callback(QByteArray(), QNetworkReply::AuthenticationRequiredError);
        });
        return;
    }

    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    for (auto it = rawHeaders.cbegin(); it != rawHeaders.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        const QString value = it.value().toString();
        if (!isHeaderName(name) || !OnlineServiceTable::isUsableHeaderValue(value)) {
            qCWarning(lcOnline) << "OAuth2: a header that cannot be sent was left out";
            continue;
        }
        request.setRawHeader(name, value.toUtf8());
    }
    // Replaces the caller's field of this name, whatever its letter case.
    request.setRawHeader(AUTHORIZATION_HEADER, "Bearer " + m_accessToken.toUtf8());

    DataDownloader *downloader = createDownloader(Translator::instance()->strUploading(), true);

    // The downloader's error message comes just before its outcome; it is held until the
    // outcome tells whether it is shown (not for a 401, see the header).
    struct Outcome {
        bool answered = false;
        QString title;
        QString message;
    };
    auto outcome = std::make_shared<Outcome>();
    const auto answer = [this, outcome, callback](const QByteArray &data, QNetworkReply::NetworkError error) {
        if (outcome->answered)
            return;
        outcome->answered = true;
        if (error != QNetworkReply::NoError && error != QNetworkReply::AuthenticationRequiredError
            && !outcome->message.isEmpty())
            emit showMessageDialog(outcome->title, outcome->message);
        if (callback)
            callback(data, error);
    };
    connect(downloader, &DataDownloader::showMessageDialog, this, [outcome](const QString &title, const QString &text) {
        outcome->title = title;
        outcome->message = text;
    });
    connect(downloader, &DataDownloader::downloadFinished, this, [downloader, answer](const QByteArray &data) {
        downloader->deleteLater();
        answer(data, QNetworkReply::NoError);
    });
    connect(downloader, &DataDownloader::downloadError, this,
            [answer](QNetworkReply::NetworkError error) { answer(QByteArray(), error); });
    connect(downloader, &DataDownloader::canceled, this, [downloader, answer]() {
        downloader->deleteLater();
        answer(QByteArray(), QNetworkReply::OperationCanceledError);
    });
    downloader->sendMultiPartRequest(request, multiPart);
}

DataDownloader *OAuth2Service::createDownloader(const QString &progressText, bool upload)
{
    auto *downloader = new DataDownloader(this);
    downloader->update_errorMessage(upload && !m_postErrorMessage.isEmpty()
                                        ? m_postErrorMessage
                                        : Translator::instance()->strErrorDownloadingData());
    downloader->update_progressMessage(progressText + QStringLiteral("..."));
    downloader->update_showUploadProgress(upload);
    downloader->update_timeoutMs(m_requestTimeoutMs);
    downloader->update_deadlineMs(upload ? DataDownloader::UPLOAD_DEADLINE_MS : DataDownloader::DEFAULT_DEADLINE_MS);
    downloader->update_maxReplyBytes(MAX_REPLY_BYTES);
    downloader->update_sameOriginRedirectsOnly(true);
    connect(downloader, &DataDownloader::showProgressDialog, this, &OAuth2Service::showProgressDialog);
    return downloader;
}

void OAuth2Service::closeListener()
{
    m_redirectTimer.stop();
    if (m_redirectServer) {
        // Deferred: the listener may be answering right now.
        m_redirectServer->deleteLater();
        m_redirectServer.clear();
    }
}

void OAuth2Service::finishFlow(const QByteArray &data, const QString &token)
{
    m_flow = F_Idle;
    m_state.clear();
    emit authenticationFinished(data, token);
}

#include "moc_oauth2service.cpp"
