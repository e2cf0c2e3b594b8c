#include "online/ownserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>
#include <QUrl>

#include "online/onlinelogging.h"
#include "settings/datadownloader.h"
#include "settings/globalsettings.h"
#include "settings/onlineservicetable.h"

namespace {
const QString HOST_KEY = QStringLiteral("vd_host");
const QString OWN_ACCESS_TOKEN_KEY = QStringLiteral("vd_accesstoken");
} // namespace

namespace OwnServer {

QString baseAddress(const QVariantMap &options)
{
    // Plain http only to this machine: the tokens never travel in the clear.
    return OnlineServiceTable::storedAddress(options.value(HOST_KEY).toString(),
                                             OnlineServiceTable::address(OnlineServiceTable::OS_Vordanthis),
                                             OnlineServiceTable::PH_LoopbackOnly);
}

QString storedAddress(const QVariantMap &options)
{
    return options.value(HOST_KEY).toString();
}

QVariantMap withAddress(const QVariantMap &options, const QString &address)
{
    return GlobalSettings::withAddress(options, HOST_KEY, address);
}

QNetworkRequest accessRequest(const QByteArray &encodedAddress, const QVariantMap &options, const char *logPrefix)
{
    QNetworkRequest request(QUrl::fromEncoded(encodedAddress, QUrl::StrictMode));
    QString accessToken = options.value(OWN_ACCESS_TOKEN_KEY, OnlineServiceTable::vordanthisAccessToken()).toString();
    if (!OnlineServiceTable::isUsableHeaderValue(accessToken)) {
        qCWarning(lcOnline).nospace().noquote()
            << logPrefix << ": the stored access token is unusable, using the built-in one";
        accessToken = OnlineServiceTable::vordanthisAccessToken();
    }
    request.setRawHeader("accesstoken", accessToken.toUtf8());
    request.setHeader(QNetworkRequest::UserAgentHeader, QSysInfo::prettyProductName());
    return request;
}

DataDownloader *createDownloader(QObject *parent)
{
    auto *downloader = new DataDownloader(parent);
    downloader->update_maxReplyBytes(MAX_REPLY_BYTES);
    downloader->update_sameOriginRedirectsOnly(true);
    return downloader;
}

TrackCreationReply readTrackCreationReply(const QByteArray &data)
{
    TrackCreationReply result;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (document.isNull()) {
        // The reply itself stays out of the log: a cut-off answer may still carry the tokens.
        qCWarning(lcOnline).nospace().noquote()
            << "Error decoding data " << parseError.errorString() << " (" << data.size() << " bytes)";
        return result;
    }
    result.decoded = true;
    const QJsonObject reply = document.object();
    if (reply.contains(QLatin1String("error"))) {
        result.refused = true;
        result.error = reply.value(QLatin1String("error")).toVariant().toString();
        return result;
    }
    result.hasTokens = reply.contains(QLatin1String("user")) && reply.contains(QLatin1String("track"));
    result.user = reply.value(QLatin1String("user")).toString();
    result.track = reply.value(QLatin1String("track")).toString();
    return result;
}

} // namespace OwnServer
