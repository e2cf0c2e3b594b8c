#include "platform/location/geotiledmappingengine.h"

#include <QImage>

#include "platform/location/geotiledmap.h"
#include "platform/location/geotilefetcher.h"
#include "platform/location/geotileimagedecoder.h"
#include "platform/location/locationlogging.h"

GeoTiledMappingEngine::GeoTiledMappingEngine(QObject *parent)
    : QObject(parent)
{
    GeoTileSpec::registerMetaType();
}

GeoTiledMappingEngine::~GeoTiledMappingEngine()
{
    // Maps outliving the engine hold a guarded pointer to it; forget them first so the
    // fetcher's destruction reports to nobody.
    m_tileMaps.clear();
    m_mapTiles.clear();
    delete m_fetcher.data();
    delete m_cache.data();
}

int GeoTiledMappingEngine::activeMapId() const
{
    return m_supportedMapTypes.isEmpty() ? 0 : m_supportedMapTypes.first().mapId();
}

GeoTileFetcher *GeoTiledMappingEngine::tileFetcher() const
{
    return m_fetcher;
}

GeoTileCache *GeoTiledMappingEngine::tileCache() const
{
    return m_cache;
}

GeoTiledMap *GeoTiledMappingEngine::createMap()
{
    return new GeoTiledMap(this, nullptr);
}

void GeoTiledMappingEngine::setTileSize(const QSize &tileSize)
{
    m_tileSize = tileSize;
}

void GeoTiledMappingEngine::setCameraCapabilities(const GeoCameraCapabilities &capabilities)
{
    m_cameraCapabilities = capabilities;
}

void GeoTiledMappingEngine::setSupportedMapTypes(const QList<GeoMapType> &mapTypes)
{
    m_supportedMapTypes = mapTypes;
}

void GeoTiledMappingEngine::setTileVersion(int version)
{
    if (version == m_tileVersion)
        return;
    m_tileVersion = version;
    emit tileVersionChanged(version);
}

void GeoTiledMappingEngine::setTileFetcher(GeoTileFetcher *fetcher)
{
    if (m_fetcher || !fetcher) {
        qCWarning(lcLocation) << "engine: the tile fetcher can be set once only";
        return;
    }
    m_fetcher = fetcher;
    fetcher->setParent(this);
    connect(fetcher, &GeoTileFetcher::tileFinished, this, &GeoTiledMappingEngine::onTileFinished);
    connect(fetcher, &GeoTileFetcher::tileError, this, &GeoTiledMappingEngine::onTileError);
}

void GeoTiledMappingEngine::setTileCache(GeoTileCache *cache)
{
    if (m_cache || !cache) {
        qCWarning(lcLocation) << "engine: the tile cache can be set once only";
        return;
    }
    m_cache = cache;
    cache->setParent(this);
    cache->init();
}

void GeoTiledMappingEngine::updateTileRequests(GeoTiledMap *map, const QSet<GeoTileSpec> &tilesAdded,
                                               const QSet<GeoTileSpec> &tilesRemoved)
{
    QSet<GeoTileSpec> toFetch;
    QSet<GeoTileSpec> toCancel;
    QSet<GeoTileSpec> &mine = m_mapTiles[map];
    for (const GeoTileSpec &spec : tilesRemoved) {
        if (!mine.remove(spec))
            continue;
        auto wanting = m_tileMaps.find(spec);
        if (wanting == m_tileMaps.end())
            continue;
        wanting->remove(map);
        if (wanting->isEmpty()) {
            m_tileMaps.erase(wanting);
            toCancel.insert(spec);
        }
    }
    for (const GeoTileSpec &spec : tilesAdded) {
        if (mine.contains(spec))
            continue;
        mine.insert(spec);
        QSet<GeoTiledMap *> &wanting = m_tileMaps[spec];
        if (wanting.isEmpty())
            toFetch.insert(spec);
        wanting.insert(map);
    }
    if (mine.isEmpty())
        m_mapTiles.remove(map);
    if (m_fetcher && (!toFetch.isEmpty() || !toCancel.isEmpty()))
        m_fetcher->updateTileRequests(toFetch, toCancel);
}

void GeoTiledMappingEngine::releaseMap(GeoTiledMap *map)
{
    const QSet<GeoTileSpec> tiles = m_mapTiles.value(map);
    if (!tiles.isEmpty())
        updateTileRequests(map, QSet<GeoTileSpec>(), tiles);
    m_mapTiles.remove(map);
}

QSet<GeoTileSpec> GeoTiledMappingEngine::wantedTiles() const
{
    QSet<GeoTileSpec> result;
    for (auto it = m_tileMaps.cbegin(); it != m_tileMaps.cend(); ++it)
        result.insert(it.key());
    return result;
}

void GeoTiledMappingEngine::onTileFinished(const GeoTileSpec &spec, const QByteArray &bytes, const QString &format,
                                           const QImage &image)
{
    // An image whose header declares far more pixels than a tile is refused before it
    // reaches a cache or a decoder: decoding it could take gigabytes. A drawn image is held
    // to the same sides.
    const int maxSide = GeoTileImageDecoder::maxSideFor(qMax(m_tileSize.width(), m_tileSize.height()));
    const bool drawn = !image.isNull();
    if (drawn ? image.width() > maxSide || image.height() > maxSide
              : !bytes.isEmpty() && GeoTileImageDecoder::declaresTooLarge(bytes, maxSide)) {
        onTileError(spec, QStringLiteral("Tile image larger than %1 pixels a side").arg(maxSide));
        return;
    }

    if (m_cache) {
        if (drawn)
            m_cache->insertImage(spec, image, m_cacheHint);
        else
            m_cache->insert(spec, bytes, format, m_cacheHint);
    }

    const QSet<GeoTiledMap *> maps = takeWaitingMaps(spec);
    if (maps.isEmpty())
        return;

    GeoTileTexturePtr texture;
    if (drawn || !bytes.isEmpty()) {
        if (m_cache)
            texture = m_cache->get(spec);
        if (!texture && spec.version() == m_tileVersion) {
            QImage decoded = image;
            if (drawn || GeoTileImageDecoder::decode(bytes, maxSide, &decoded) == GeoTileImageDecoder::R_Ok)
                texture = GeoTileTexturePtr(new GeoTileTexture{spec, decoded, false});
            else
                qCDebug(lcLocation).noquote() << "engine: tile" << spec.toString() << "is no image";
        }
    }
    for (GeoTiledMap *map : maps)
        map->tileFetched(spec, texture);
}

void GeoTiledMappingEngine::onTileError(const GeoTileSpec &spec, const QString &errorString)
{
    const QSet<GeoTiledMap *> maps = takeWaitingMaps(spec);
    for (GeoTiledMap *map : maps)
        map->tileFailed(spec, errorString);
    emit tileError(spec, errorString);
}

QSet<GeoTiledMap *> GeoTiledMappingEngine::takeWaitingMaps(const GeoTileSpec &spec)
{
    const QSet<GeoTiledMap *> maps = m_tileMaps.take(spec);
    for (GeoTiledMap *map : maps) {
        auto mine = m_mapTiles.find(map);
        if (mine == m_mapTiles.end())
            continue;
        mine->remove(spec);
        if (mine->isEmpty())
            m_mapTiles.erase(mine);
    }
    return maps;
}

#include "moc_geotiledmappingengine.cpp"
