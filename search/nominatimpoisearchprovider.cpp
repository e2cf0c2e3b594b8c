#include "search/nominatimpoisearchprovider.h"

#include <QGeoRectangle>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkRequest>

#include <cmath>

#include "search/searchresultwaypoint.h"
#include "settings/onlineservicetable.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"

namespace {

const QString QUERY_TEMPLATE = QStringLiteral("search?q=%1&format=json&addressdetails=1&namedetails=1&extratags=1"
                                              "&limit=%2&accept-language=%3");

// A coordinate text of the answer: a JSON string read with the C locale; any other value,
// or a string that is no number, gives 0.
double coordinateOf(const QJsonValue &value)
{
    return value.toString().toDouble();
}

bool isOnTheGlobe(double latitude, double longitude)
{
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90.0
           && std::fabs(longitude) <= 180.0;
}

// The name cut to the limit, without leaving half of a surrogate pair at its end.
QString boundedName(const QString &name)
{
    const int limit = NominatimPoiSearchProvider::MAX_NAME_LENGTH;
    if (name.size() <= limit)
        return name;
    const int length = name.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
    return name.left(length);
}

} // namespace

NominatimPoiSearchProvider::NominatimPoiSearchProvider(QObject *parent)
    : AbstractOnlinePoiSearchProvider(parent)
{
    update_name(QStringLiteral("OSM Nominatim"));
}

NominatimPoiSearchProvider::~NominatimPoiSearchProvider() = default;

void NominatimPoiSearchProvider::showOptions()
{
    GenericFieldList *fields = createOptionFields();
    emit showFieldEdit(Translator::instance()->strOptions(), fields, createOptionMenus(fields), nullptr, false);
}

QUrl NominatimPoiSearchProvider::requestUrl(const QString &pattern, int maxResults, const QGeoShape &boundingBox)
{
    const QString encodedPattern = QString::fromLatin1(QUrl::toPercentEncoding(pattern));
    // One substitution: the escapes of the text are not read as placeholders again.
    QString text = OnlineServiceTable::address(OnlineServiceTable::OS_Nominatim)
                   + QUERY_TEMPLATE.arg(encodedPattern, QString::number(maxResults), QLocale::system().bcp47Name());
    if (boundingBox.isValid()) {
        const QGeoRectangle box = boundingBox.boundingGeoRectangle();
        text += QStringLiteral("&viewbox=%1,%2,%3,%4")
                    .arg(box.topLeft().longitude())
                    .arg(box.topLeft().latitude())
                    .arg(box.bottomRight().longitude())
                    .arg(box.bottomRight().latitude());
        text += QStringLiteral("&bounded=1");
    }
    return QUrl(text, QUrl::TolerantMode);
}

void NominatimPoiSearchProvider::searchAsync(const QString &pattern, int maxResults, const QGeoShape &boundingBox)
{
    QNetworkRequest request(requestUrl(pattern, maxResults, boundingBox));
    request.setRawHeader("User-Agent", m_userAgent.toUtf8());
    m_maxResults = maxResults;
    startRequest(request);
}

void NominatimPoiSearchProvider::processDownloadedData(QByteArray data)
{
    const Translator *texts = Translator::instance();
    QList<AbstractWaypoint *> results;
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (document.isNull())
        emit showMessageDialog(texts->strError(), texts->strErrorDownloadingData());

    const QJsonArray places = document.array();
    const QString nameKey = QStringLiteral("display_name");
    const QString latitudeKey = QStringLiteral("lat");
    const QString longitudeKey = QStringLiteral("lon");
    for (const QJsonValue &value : places) {
        if (results.size() >= m_maxResults)
            break;
        const QJsonObject place = value.toObject();
        if (!place.contains(nameKey) || !place.contains(latitudeKey) || !place.contains(longitudeKey))
            continue;
        const double latitude = coordinateOf(place.value(latitudeKey));
        const double longitude = coordinateOf(place.value(longitudeKey));
        if (!isOnTheGlobe(latitude, longitude))
            continue;
        auto *waypoint = new SearchResultWaypoint(QGeoCoordinate(latitude, longitude));
        waypoint->update_name(boundedName(place.value(nameKey).toString()));
        results.append(waypoint);
    }

    hideProgress();
    emit searchFinished(results);
    if (results.isEmpty())
        emit showMessageDialog(texts->strResults(), texts->strNothingFound());
}

#include "moc_nominatimpoisearchprovider.cpp"
