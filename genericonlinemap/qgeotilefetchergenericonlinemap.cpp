#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include "genericonlinemap/abstracttileproviderthread.h"
#include "genericonlinemap/hillshaderproviderthread.h"
#include "genericonlinemap/mapsforgetileproviderthread.h"
#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/genericgeotiledmapreply.h"
#include "genericonlinemap/maprequestqueue.h"
#include "genericonlinemap/qgeomapreplygenericonlinemap.h"
#include "genericonlinemap/reliefproviderthread.h"
#include "genericonlinemap/sharednetworkaccessmanager.h"
#include "genericonlinemap/rmap/rmapproviderthread.h"
#include "genericonlinemap/sqlite/oruxmaps/oruxmapsproviderthread.h"
#include "genericonlinemap/sqlite/sqliteproviderthread.h"
#include "genericonlinemap/tilepluginlogging.h"
#include "genericonlinemap/tileurltemplate.h"

namespace {

// The provider thread class of each offline map kind. A provider class joins this library
// and adds its row here; a kind without a row is answered with the empty finished reply.
QHash<int, TileProviderClass> builtInProviderClasses()
{
    return {
        {TileMapSnapshot::MT_Mapsforge, TileProviderClass::of<MapsforgeTileProviderThread>()},
        {TileMapSnapshot::MT_MapsforgeMultimap, TileProviderClass::of<MapsforgeTileProviderThread>()},
        {TileMapSnapshot::MT_Sqlite_MBTiles, TileProviderClass::of<SQLiteProviderThread>()},
        {TileMapSnapshot::MT_Sqlite_Locus, TileProviderClass::of<SQLiteProviderThread>()},
        {TileMapSnapshot::MT_RMap, TileProviderClass::of<RMapProviderThread>()},
        {TileMapSnapshot::MT_Sqlite_Oruxmaps, TileProviderClass::of<OruxmapsProviderThread>()},
        {TileMapSnapshot::MT_Hillshader, TileProviderClass::of<HillshaderProviderThread>()},
        {TileMapSnapshot::MT_Relief, TileProviderClass::of<ReliefProviderThread>()},
    };
}

} // namespace

QGeoTileFetcherGenericOnlineMap::QGeoTileFetcherGenericOnlineMap(MapPluginGlobalSettings *settings,
                                                                 GeoTiledMappingEngine *engine)
    : GeoTileFetcher(engine)
    , m_settings(settings)
    , m_requestQueue(new MapRequestQueue(this))
    , m_providerClasses(builtInProviderClasses())
{
    m_settingsSnapshot = TilePluginSettingsSnapshot::fromSettings(this->settings());
}

QGeoTileFetcherGenericOnlineMap::~QGeoTileFetcherGenericOnlineMap()
{
    cancelAllRequests();
    // Deleted here, while the fetcher is whole, rather than with its children: the thread
    // finishes the requests it still holds.
    QMutexLocker locker(&m_mutex);
    deleteProviderThread();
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
    const QString url =
        TileUrlTemplate::wmsUrl(m_map.mapFilePath, spec.x(), spec.y(), spec.zoom(), settings()->tileSize(),
                                m_map.mapProjection == TileMapSnapshot::MP_EPSG_900913);
    return sendRequest(spec, url);
}

GeoTiledMapReply *QGeoTileFetcherGenericOnlineMap::sendRequest(const GeoTileSpec &spec, const QString &url)
{
    QNetworkRequest request;
    if (!m_map.userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, m_map.userAgent);
    QList<QByteArray> customHeaders;
    for (auto header = m_map.headers.cbegin(); header != m_map.headers.cend(); ++header) {
        customHeaders.append(header.key().toUtf8());
        request.setRawHeader(customHeaders.last(), header.value().toString().toUtf8());
    }
    request.setUrl(QUrl(url, QUrl::TolerantMode));
    // The reply follows redirects itself, so the map's headers stay with their host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_transferTimeout);

    // Each tile server on a manager of its own: one whose answers never end holds up only
    // its own tiles.
    QNetworkReply *networkReply = getOriginNetworkAccessManager(request.url())->get(request);
    // The reply enters the request queue itself.
    auto *reply = new QGeoMapReplyGenericOnlineMap(m_requestQueue, networkReply, spec);
    reply->followRedirects(customHeaders);
    reply->setDeadline(m_transferDeadline);
    const QString host = request.url().host();
    connect(reply, &GeoTiledMapReply::finished, this, [this, reply, host]() { reportTransfer(reply, host); });
    return reply;
}

void QGeoTileFetcherGenericOnlineMap::reportTransfer(const QGeoMapReplyGenericOnlineMap *reply, const QString &host)
{
    if (reply->error() == GeoTiledMapReply::RE_NoError) {
        if (!reply->mapImageData().isEmpty())
            emit tileTransferSucceeded();
        return;
    }
    // Tiles outside the server's coverage are no failure of the map.
    const int status = reply->httpStatus();
    if (status == 404 || status == 410)
        return;
    emit tileTransferFailed(host, int(reply->networkError()), status);
}

GeoTiledMapReply *QGeoTileFetcherGenericOnlineMap::getProviderTile(const GeoTileSpec &spec)
{
    // Queued only while the thread has the fetcher's version (both are set by every engine
    // operation); the thread itself tests the version of the spec.
    if (!m_providerThread || m_providerThread->tileVersion() != m_tileVersion)
        return emptyReply(spec);
    auto *reply = new GenericGeoTiledMapReply(m_requestQueue, spec);
    m_requestQueue->addRequest(reply);
    m_providerThread->enqueueRequest(reply->request());
    return reply;
}

void QGeoTileFetcherGenericOnlineMap::deleteProviderThread()
{
    delete m_providerThread;
    m_providerThread = nullptr;
}

void QGeoTileFetcherGenericOnlineMap::setProviderClass(int mapType, const TileProviderClass &providerClass)
{
    QMutexLocker locker(&m_mutex);
    if (providerClass.isValid())
        m_providerClasses.insert(mapType, providerClass);
    else
        m_providerClasses.remove(mapType);
}

AbstractTileProviderThread *QGeoTileFetcherGenericOnlineMap::providerThread() const
{
    QMutexLocker locker(&m_mutex);
    return m_providerThread;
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

    const TileProviderClass providerClass = m_providerClasses.value(map.mapType);
    if (!providerClass.isValid()) {
        deleteProviderThread();
        return;
    }
    if (!providerClass.isClassOf(m_providerThread)) {
        // Deleting waits for the tile the old thread is producing.
        deleteProviderThread();
        m_providerThread = providerClass.create(m_settings.data(), this);
        connect(m_providerThread, &AbstractTileProviderThread::mapfileOpenError, this,
                &QGeoTileFetcherGenericOnlineMap::mapError);
        connect(m_providerThread, &AbstractTileProviderThread::stylefileOpenError, this,
                &QGeoTileFetcherGenericOnlineMap::mapError);
    }
    m_providerThread->setMap(map, style, tileVersion, allMaps, cachedTiles);
}

void QGeoTileFetcherGenericOnlineMap::setStyle(const TileStyleSnapshot &style, int tileVersion,
                                               const QList<GeoTileSpec> &cachedTiles)
{
    QMutexLocker locker(&m_mutex);
    m_style = style;
    m_tileVersion = tileVersion;
    m_cachedTiles = cachedTiles;
    m_settingsSnapshot = TilePluginSettingsSnapshot::fromSettings(settings());
    if (m_providerThread)
        m_providerThread->setStyle(style, tileVersion, cachedTiles);
}

void QGeoTileFetcherGenericOnlineMap::unloadMap(int tileVersion)
{
    Q_UNUSED(tileVersion)
    QMutexLocker locker(&m_mutex);
    m_map = TileMapSnapshot();
    m_style = TileStyleSnapshot();
    m_allMaps.clear();
    m_cachedTiles.clear();
    deleteProviderThread();
}

void QGeoTileFetcherGenericOnlineMap::reloadStyle(int tileVersion, const TileStyleSnapshot &style)
{
    QMutexLocker locker(&m_mutex);
    m_tileVersion = tileVersion;
    m_style = style;
    m_settingsSnapshot = TilePluginSettingsSnapshot::fromSettings(settings());
    if (m_providerThread)
        m_providerThread->reloadStyle(tileVersion, style);
}

void QGeoTileFetcherGenericOnlineMap::reloadMap(int tileVersion, const TileMapSnapshot &map)
{
    QMutexLocker locker(&m_mutex);
    m_tileVersion = tileVersion;
    if (m_map.valid && map.valid)
        m_map = map;
    m_settingsSnapshot = TilePluginSettingsSnapshot::fromSettings(settings());
    if (m_providerThread)
        m_providerThread->setTileVersion(tileVersion, map);
}

void QGeoTileFetcherGenericOnlineMap::cancelAllRequests()
{
    QMutexLocker locker(&m_mutex);
    if (m_providerThread) {
        // The thread aborts the replies it has not started; the one it produces is
        // answered later, and nothing else is pending for an offline map.
        m_providerThread->abortQueuedRequests();
        m_requestQueue->clear();
    } else {
        m_requestQueue->abortAll();
    }
}

void QGeoTileFetcherGenericOnlineMap::setTransferTimeout(int milliseconds)
{
    QMutexLocker locker(&m_mutex);
    m_transferTimeout = qMax(0, milliseconds);
}

void QGeoTileFetcherGenericOnlineMap::setTransferDeadline(int milliseconds)
{
    QMutexLocker locker(&m_mutex);
    m_transferDeadline = qMax(0, milliseconds);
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

#include "moc_qgeotilefetchergenericonlinemap.cpp"
