#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/genericgeotiledmapreply.h"
#include "genericonlinemap/maprequestqueue.h"
#include "genericonlinemap/qgeomapreplygenericonlinemap.h"
#include "genericonlinemap/sharednetworkaccessmanager.h"
#include "genericonlinemap/tilepluginlogging.h"
#include "genericonlinemap/tileurltemplate.h"

QGeoTileFetcherGenericOnlineMap::QGeoTileFetcherGenericOnlineMap(MapPluginGlobalSettings *settings,
                                                                 GeoTiledMappingEngine *engine)
    : GeoTileFetcher(engine),
      m_networkAccessManager(getSharedNetworkAccessManager()),
      m_settings(settings),
      m_requestQueue(new MapRequestQueue(this))
{
    m_settingsSnapshot = TilePluginSettingsSnapshot::fromSettings(this->settings());
}

QGeoTileFetcherGenericOnlineMap::~QGeoTileFetcherGenericOnlineMap()
{
    cancelAllRequests();
}

MapPluginGlobalSettings *QGeoTileFetcherGenericOnlineMap::settings() const
{
    return DefaultMapPluginGlobalSettings::orDefault(m_settings);
}

GeoTiledMapReply *QGeoTileFetcherGenericOnlineMap::getTileImage(const GeoTileSpec &spec)
{
    QMutexLocker locker(&m_mutex);
    if (!m_map.valid || spec.version() != m_tileVersion)
        return emptyReply(spec);

    if (settings()->limitMapsToZoomLevels() && (spec.zoom() < m_map.minZoom || spec.zoom() > m_map.maxZoom))
        return transparentTile(spec);

    switch (m_map.mapType) {
    case TileMapSnapshot::MT_Online:
    case TileMapSnapshot::MT_Online_Overlay:
        return getOnlineTile(spec);
    case TileMapSnapshot::MT_WMS:
        return getWmsTile(spec);
    case TileMapSnapshot::MT_Mapsforge:
    case TileMapSnapshot::MT_Sqlite_MBTiles:
    case TileMapSnapshot::MT_MapsforgeMultimap:
    case TileMapSnapshot::MT_Sqlite_Locus:
    case TileMapSnapshot::MT_Hillshader:
    case TileMapSnapshot::MT_Relief:
    case TileMapSnapshot::MT_RMap:
    case TileMapSnapshot::MT_Sqlite_Oruxmaps:
        return getProviderTile(spec);
    default:
        qCWarning(lcTilePlugin) << "Unsupported map type in getTileImage(). This should never happen.";
        return emptyReply(spec);
    }
}

GeoTiledMapReply *QGeoTileFetcherGenericOnlineMap::emptyReply(const GeoTileSpec &spec)
{
    return new QGeoMapReplyGenericOnlineMap(m_requestQueue, nullptr, spec);
}

GeoTiledMapReply *QGeoTileFetcherGenericOnlineMap::transparentTile(const GeoTileSpec &spec)
{
    // Encoded once per tile size: every tile outside the zoom range is the same image.
    const int side = qMax(1, settings()->mapsforgeTileSize());
    if (m_transparentTileSide != side || m_transparentTile.isEmpty()) {
        m_transparentTile.clear();
        m_transparentTileSide = side;
        QBuffer buffer(&m_transparentTile);
        if (buffer.open(QIODevice::WriteOnly)) {
            QImage image(side, side, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            if (!image.save(&buffer, "PNG"))
                qCWarning(lcTilePlugin) << "Error compressing manual tile";
        }
    }
    auto *reply = new GenericGeoTiledMapReply(m_requestQueue, spec);
    reply->slot_imageData(m_transparentTile);
    return reply;
}

GeoTiledMapReply *QGeoTileFetcherGenericOnlineMap::getOnlineTile(const GeoTileSpec &spec)
{
    const QString url =
        TileUrlTemplate::onlineUrl(m_map.mapFilePath, spec.x(), spec.y(), spec.zoom(), settings()->tileSize());
    return sendRequest(spec, url);
}

GeoTiledMapReply *QGeoTileFetcherGenericOnlineMap::getWmsTile(const GeoTileSpec &spec)
{
    const QString url = TileUrlTemplate::wmsUrl(m_map.mapFilePath, spec.x(), spec.y(), spec.zoom(),
                                                settings()->tileSize(),
                                                m_map.mapProjection == TileMapSnapshot::MP_EPSG_900913);
    return sendRequest(spec, url);
}

GeoTiledMapReply *QGeoTileFetcherGenericOnlineMap::sendRequest(const GeoTileSpec &spec, const QString &url)
{
    QNetworkRequest request;
    if (!m_map.userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, m_map.userAgent);
    for (auto header = m_map.headers.cbegin(); header != m_map.headers.cend(); ++header)
        request.setRawHeader(header.key().toUtf8(), header.value().toString().toUtf8());
    request.setUrl(QUrl(url, QUrl::TolerantMode));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(m_transferTimeout);

    QNetworkReply *networkReply = m_networkAccessManager->get(request);
    // The reply enters the request queue itself.
    return new QGeoMapReplyGenericOnlineMap(m_requestQueue, networkReply, spec);
}

GeoTiledMapReply *QGeoTileFetcherGenericOnlineMap::getProviderTile(const GeoTileSpec &spec)
{
    // Offline kinds are served by the engine's provider thread; a kind without one has
    // nothing to offer, and every request is still answered.
    return emptyReply(spec);
}

void QGeoTileFetcherGenericOnlineMap::setMap(const TileMapSnapshot &map, const TileStyleSnapshot &style,
                                             int tileVersion, const QList<TileMapSnapshot> &allMaps,
                                             const QList<GeoTileSpec> &cachedTiles)
{
    QMutexLocker locker(&m_mutex);
    m_map = map;
    m_style = style;
    m_tileVersion = tileVersion;
    m_allMaps = allMaps;
    m_cachedTiles = cachedTiles;
    m_settingsSnapshot = TilePluginSettingsSnapshot::fromSettings(settings());
}

void QGeoTileFetcherGenericOnlineMap::setStyle(const TileStyleSnapshot &style, int tileVersion,
                                               const QList<GeoTileSpec> &cachedTiles)
{
    QMutexLocker locker(&m_mutex);
    m_style = style;
    m_tileVersion = tileVersion;
    m_cachedTiles = cachedTiles;
    m_settingsSnapshot = TilePluginSettingsSnapshot::fromSettings(settings());
}

void QGeoTileFetcherGenericOnlineMap::unloadMap(int tileVersion)
{
    Q_UNUSED(tileVersion)
    QMutexLocker locker(&m_mutex);
    m_map = TileMapSnapshot();
    m_style = TileStyleSnapshot();
    m_allMaps.clear();
    m_cachedTiles.clear();
}

void QGeoTileFetcherGenericOnlineMap::reloadStyle(int tileVersion)
{
    QMutexLocker locker(&m_mutex);
    m_tileVersion = tileVersion;
    m_settingsSnapshot = TilePluginSettingsSnapshot::fromSettings(settings());
}

void QGeoTileFetcherGenericOnlineMap::reloadMap(int tileVersion)
{
    QMutexLocker locker(&m_mutex);
    m_tileVersion = tileVersion;
    m_settingsSnapshot = TilePluginSettingsSnapshot::fromSettings(settings());
}

void QGeoTileFetcherGenericOnlineMap::cancelAllRequests()
{
    QMutexLocker locker(&m_mutex);
    m_requestQueue->abortAll();
}

void QGeoTileFetcherGenericOnlineMap::setTransferTimeout(int milliseconds)
{
    QMutexLocker locker(&m_mutex);
    m_transferTimeout = qMax(0, milliseconds);
}

int QGeoTileFetcherGenericOnlineMap::tileVersion() const
{
    QMutexLocker locker(&m_mutex);
    return m_tileVersion;
}

TileMapSnapshot QGeoTileFetcherGenericOnlineMap::currentMap() const
{
    QMutexLocker locker(&m_mutex);
    return m_map;
}

TileStyleSnapshot QGeoTileFetcherGenericOnlineMap::currentStyle() const
{
    QMutexLocker locker(&m_mutex);
    return m_style;
}

TilePluginSettingsSnapshot QGeoTileFetcherGenericOnlineMap::settingsSnapshot() const
{
    QMutexLocker locker(&m_mutex);
    return m_settingsSnapshot;
}
