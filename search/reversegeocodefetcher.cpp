#include "search/reversegeocodefetcher.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QUrlQuery>

#include "search/abstractsearchprovider.h"
#include "settings/datadownloader.h"
#include "settings/onlineservicetable.h"

ReverseGeoCodeFetcher::ReverseGeoCodeFetcher(QObject *parent)
    : QObject(parent)
    , m_downloader(new DataDownloader(this))
{
    m_downloader->update_maxReplyBytes(MAX_REPLY_BYTES);
    m_downloader->update_deadlineMs(DEADLINE_MS);
    connect(m_downloader, &DataDownloader::downloadFinished, this, [this](const QByteArray &data) {
        m_running = false;
        emit finished(placeNameFromReply(data));
    });
    connect(m_downloader, &DataDownloader::canceled, this, [this]() {
        m_running = false;
        emit finished(QString());
    });
}

ReverseGeoCodeFetcher::~ReverseGeoCodeFetcher() = default;

void ReverseGeoCodeFetcher::fetch(const QGeoCoordinate &coordinate)
{
    if (m_running)
        return;
    m_running = true;
    QNetworkRequest request(requestUrl(coordinate));
    request.setHeader(QNetworkRequest::UserAgentHeader, AbstractSearchProvider::defaultUserAgent());
    m_downloader->update_timeoutMs(m_timeoutMs);
    m_downloader->sendGetRequest(request);
}

QUrl ReverseGeoCodeFetcher::requestUrl(const QGeoCoordinate &coordinate)
{
    QUrl url(OnlineServiceTable::address(OnlineServiceTable::OS_Nominatim) + QStringLiteral("reverse"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
    query.addQueryItem(QStringLiteral("lat"), QString::number(coordinate.latitude(), 'f', 7));
    query.addQueryItem(QStringLiteral("lon"), QString::number(coordinate.longitude(), 'f', 7));
    url.setQuery(query);
    return url;
}

QString ReverseGeoCodeFetcher::placeNameFromReply(const QByteArray &reply)
{
    const QJsonDocument document = QJsonDocument::fromJson(reply);
    if (!document.isObject())
        return QString();
    const QString name = document.object().value(QStringLiteral("display_name")).toString().trimmed();
    if (name.size() <= MAX_NAME_LENGTH)
        return name;
    return name.left(name.at(MAX_NAME_LENGTH - 1).isHighSurrogate() ? MAX_NAME_LENGTH - 1 : MAX_NAME_LENGTH);
}

#include "moc_reversegeocodefetcher.cpp"
