#include "waypoints/watersupplyatoverlay.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>
#include <QVector>

#include "settings/datadownloader.h"
#include "settings/globalsettings.h"
#include "settings/onlineservicetable.h"
#include "ui/translator.h"
#include "waypoints/watersupplyatwaypoint.h"
#include "waypoints/waypointslogging.h"

namespace {
const char *const NAME_SUFFIX = " water sources";
const char *const REQUEST_PATH = "api/getpois.php?apikey=";
const char *const LOCATION_KEY = "&loc=";
const char *const KEY_PLACES = "pois";
const char *const DETAILS_PATH = "details.php";
const char *const DETAILS_KEY_ID = "id";

QString coordinateText(double value)
{
    // QString::number ignores the locale: "." and no grouping.
    return QString::number(value, 'f', 6);
}
} // namespace

WaterSupplyAtOverlay::WaterSupplyAtOverlay(QObject *parent)
    : AbstractOverlay(ET_WaterSupply, parent)
{
    setDeleteable(false);
    update_name(serviceName() + QLatin1String(NAME_SUFFIX));
}

WaterSupplyAtOverlay::~WaterSupplyAtOverlay() = default;

QString WaterSupplyAtOverlay::serviceAddress(const GlobalSettings *settings)
{
    return OnlineServiceTable::storedAddress(settings ? settings->drinkingWaterUrl() : QString(),
                                             OnlineServiceTable::address(OnlineServiceTable::OS_DrinkingWater),
                                             OnlineServiceTable::PH_Anywhere);
}

QUrl WaterSupplyAtOverlay::detailsUrl(const QString &placeId)
{
    const QString base = serviceAddress(GlobalSettings::instance());
    if (base.isEmpty())
        return QUrl();
    QUrl url(base + QLatin1String(DETAILS_PATH));
    QUrlQuery query;
    // As a query value: "&", "#" and "+" of an id do not end it or change its meaning.
    query.addQueryItem(QLatin1String(DETAILS_KEY_ID), QString::fromLatin1(QUrl::toPercentEncoding(placeId)));
    url.setQuery(query);
    return url;
}

QString WaterSupplyAtOverlay::serviceName()
{
    return displayNameOfType(ET_WaterSupply);
}

QString WaterSupplyAtOverlay::locationText(const QGeoRectangle &box)
{
    const QGeoCoordinate centre = box.center();
    const QGeoCoordinate bottomLeft = box.bottomLeft();
    const QGeoCoordinate topRight = box.topRight();
    const QStringList numbers = {
        coordinateText(centre.latitude()),     coordinateText(centre.longitude()),
        coordinateText(bottomLeft.latitude()), coordinateText(bottomLeft.longitude()),
        coordinateText(topRight.latitude()),   coordinateText(topRight.longitude()),
    };
    return numbers.join(QLatin1Char(','));
}

void WaterSupplyAtOverlay::clearItems()
{
    AbstractOverlay::clearItems();
    if (m_downloader) {
        // Disconnected first: a reply that is already on its way must not reach the overlay.
        m_downloader->disconnect(this);
        m_downloader->deleteLater();
        m_downloader = nullptr;
    }
    m_loadedIds.clear();
}

void WaterSupplyAtOverlay::loadItemsForRegion(const QGeoShape &region, int zoomLevel)
{
    if (!m_downloader) {
        m_downloader = new DataDownloader(this);
        m_downloader->update_maxReplyBytes(MAX_REPLY_BYTES);
        connect(m_downloader, &DataDownloader::downloadFinished, this, &WaterSupplyAtOverlay::handleReply);
        connect(m_downloader, &DataDownloader::downloadError, this,
                [this](QNetworkReply::NetworkError error) { m_requestError = error; });
        // Every end but success; a request ended without an error ran into the time-out.
        connect(m_downloader, &DataDownloader::canceled, this, [this]() {
            const QUrl service(serviceAddress(settings()));
            const QNetworkReply::NetworkError error =
                m_requestError == QNetworkReply::NoError ? QNetworkReply::TimeoutError : m_requestError;
            emit loadingFailed(service.host(), int(error), 0);
        });
    }
    if (zoomLevel < minZoomLevel() || zoomLevel > maxZoomLevel()) {
        clearItems();
        return;
    }

    AbstractWaypointList *items = rawOverlays();
    QVector<QPointer<AbstractWaypoint>> held;
    held.reserve(items->count());
    for (int i = 0; i < items->count(); ++i)
        held.append(items->at(i));
    for (const QPointer<AbstractWaypoint> &item : qAsConst(held)) {
        if (item && !region.contains(item->position()))
            removeItem(item);
    }

    const QString address = serviceAddress(settings());
    if (address.isEmpty()) {
        Translator *texts = Translator::instance();
        emit notConfigured(texts->strDrinkingWaterAddressNotSet().arg(serviceName(), texts->strServerAddress()));
        return;
    }
    const QString key = settings() ? settings()->drinkingWaterApiKey() : QString();
    const QString url = address + QLatin1String(REQUEST_PATH) + QString::fromLatin1(QUrl::toPercentEncoding(key))
                        + QLatin1String(LOCATION_KEY) + locationText(region.boundingGeoRectangle());
    m_requestError = QNetworkReply::NoError;
    m_downloader->downloadUrl(url);
}

bool WaterSupplyAtOverlay::isLoading()
{
    return m_downloader && m_downloader->isRunning();
}

void WaterSupplyAtOverlay::removeItem(AbstractWaypoint *item)
{
    if (auto *place = qobject_cast<WaterSupplyAtWaypoint *>(item))
        m_loadedIds.remove(place->waterSourceId());
    rawOverlays()->remove(item);
}

void WaterSupplyAtOverlay::searchAsync(const QString &, int, const QGeoShape &) {}

void WaterSupplyAtOverlay::handleReply(const QByteArray &data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (document.isNull()) {
        qCDebug(lcWaypoints).noquote().nospace() << serviceName() << " invalid data: " << data;
        return;
    }
    const QJsonObject root = document.object();
    if (!root.contains(QLatin1String(KEY_PLACES)))
        return;
    const QJsonArray places = root.value(QLatin1String(KEY_PLACES)).toArray();
    QList<AbstractWaypoint *> added;
    for (const QJsonValue &element : places) {
        const QVariantMap place = element.toObject().toVariantMap();
        const QString id = WaterSupplyAtWaypoint::placeId(place);
        if (m_loadedIds.contains(id))
            continue;
        added.append(WaterSupplyAtWaypoint::fromPlace(place));
        m_loadedIds.insert(id);
    }
    if (!added.isEmpty())
        rawOverlays()->append(added);
    emit itemsLoaded();
}

#include "moc_watersupplyatoverlay.cpp"
