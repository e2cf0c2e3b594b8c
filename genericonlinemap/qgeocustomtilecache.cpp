#include "genericonlinemap/qgeocustomtilecache.h"

#include <QImage>

#include "genericonlinemap/databasecache.h"
#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/tilepluginlogging.h"
#include "mapsforge/graphics/qmfcanvas.h"
#include "platform/location/geotileimagedecoder.h"

namespace {

const QString DECODE_ERROR = QStringLiteral("Problem with tile image from memory cache");
const QString ENCODED_FORMAT = QStringLiteral("png");
const QString TOO_LARGE_ERROR = QStringLiteral("Tile image from memory cache larger than %1 pixels a side");

int imageCost(const QImage &image)
{
    return int(qint64(image.width()) * image.height() * image.depth() / 8);
}

int tileCountToBytes(int tiles, int tileSide)
{
    const qint64 bytes = qint64(qMax(0, tiles)) * tileSide * tileSide * 4;
    return int(qMin<qint64>(bytes, std::numeric_limits<int>::max()));
}

} // namespace

QGeoCustomTileCache::QGeoCustomTileCache(MapPluginGlobalSettings *settings, QObject *parent)
    : GeoTileCache(parent)
    , m_settings(settings)
{
    // The disk tier's writer announces compressed tiles through a queued connection.
    GeoTileSpec::registerMetaType();
    const MapPluginGlobalSettings *current = this->settings();
    const int side = qMax(1, current->mapsforgeTileSize());
    m_memoryCache.setMaxCost(tileCountToBytes(current->mapViewMaxMemorySize(), side));
    m_extraTextureUsage = tileCountToBytes(current->mapViewMaxTextureMemorySize(), side);
    updateTextureLimit();
}

QGeoCustomTileCache::~QGeoCustomTileCache()
{
    QMutexLocker locker(&m_mutex);
    m_destroying = true;
    if (m_diskCache)
        disconnect(m_diskCache.get(), nullptr, this, nullptr);
}

MapPluginGlobalSettings *QGeoCustomTileCache::settings() const
{
    return DefaultMapPluginGlobalSettings::orDefault(m_settings);
}

void QGeoCustomTileCache::setMaxDiskUsage(int diskUsage)
{
    Q_UNUSED(diskUsage)
}

int QGeoCustomTileCache::maxDiskUsage() const
{
    return 0;
}

int QGeoCustomTileCache::diskUsage() const
{
    return 0;
}

void QGeoCustomTileCache::setMaxMemoryUsage(int memoryUsage)
{
    m_memoryCache.setMaxCost(memoryUsage);
}

int QGeoCustomTileCache::maxMemoryUsage() const
{
    return m_memoryCache.maxCost();
}

int QGeoCustomTileCache::memoryUsage() const
{
    return m_memoryCache.totalCost();
}

void QGeoCustomTileCache::setMinTextureUsage(int textureUsage)
{
    m_minTextureUsage = textureUsage;
    updateTextureLimit();
}

void QGeoCustomTileCache::setExtraTextureUsage(int textureUsage)
{
    m_extraTextureUsage = textureUsage;
    updateTextureLimit();
}

void QGeoCustomTileCache::updateTextureLimit()
{
    const qint64 limit = qint64(m_minTextureUsage) + m_extraTextureUsage;
    m_textureCache.setMaxCost(int(qMin<qint64>(limit, std::numeric_limits<int>::max())));
}

int QGeoCustomTileCache::maxTextureUsage() const
{
    return m_textureCache.maxCost();
}

int QGeoCustomTileCache::minTextureUsage() const
{
    return m_minTextureUsage;
}

int QGeoCustomTileCache::textureUsage() const
{
    return m_textureCache.totalCost();
}

void QGeoCustomTileCache::clearAll()
{
    qCDebug(lcTilePlugin) << "QGeoCustomTileCache::clearAll() not implemented";
}

void QGeoCustomTileCache::setCostStrategyDisk(CostStrategy costStrategy)
{
    Q_UNUSED(costStrategy)
}

GeoTileCache::CostStrategy QGeoCustomTileCache::costStrategyDisk() const
{
    return CS_ByteSize;
}

void QGeoCustomTileCache::setCostStrategyMemory(CostStrategy costStrategy)
{
    Q_UNUSED(costStrategy)
}

GeoTileCache::CostStrategy QGeoCustomTileCache::costStrategyMemory() const
{
    return CS_ByteSize;
}

void QGeoCustomTileCache::setCostStrategyTexture(CostStrategy costStrategy)
{
    Q_UNUSED(costStrategy)
}

GeoTileCache::CostStrategy QGeoCustomTileCache::costStrategyTexture() const
{
    return CS_ByteSize;
}

bool QGeoCustomTileCache::accepts(const GeoTileSpec &spec) const
{
    return m_map.valid && spec.version() == m_tileVersion;
}

GeoTileTexturePtr QGeoCustomTileCache::get(const GeoTileSpec &spec)
{
    QMutexLocker locker(&m_mutex);
    if (!accepts(spec))
        return GeoTileTexturePtr();

    if (const QSharedPointer<TextureRecord> record = m_textureCache.object(spec))
        return textureFor(spec, record);

    if (const QSharedPointer<MemoryRecord> record = m_memoryCache.object(spec)) {
        if (!record->image.isNull())
            return textureFor(spec, addImageToTextureCache(spec, record->image));
        QImage image;
        const int maxSide =
            GeoTileImageDecoder::maxSideFor(qMax(settings()->mapsforgeTileSize(), settings()->tileSize()));
        const GeoTileImageDecoder::Result result = GeoTileImageDecoder::decode(record->bytes, maxSide, &image);
        if (result != GeoTileImageDecoder::R_Ok) {
            // A record that does not decode now never will: drop it, so the tile is
            // fetched again instead of failing on every later look-up.
            m_memoryCache.remove(spec);
            handleError(spec, result == GeoTileImageDecoder::R_TooLarge ? TOO_LARGE_ERROR.arg(maxSide) : DECODE_ERROR);
            return GeoTileTexturePtr();
        }
        return textureFor(spec, addImageToTextureCache(spec, image));
    }

    if (m_diskCache) {
        if (const GeoTileTexturePtr texture = m_diskCache->get(spec))
            return textureFor(spec, addImageToTextureCache(spec, texture->image));
    }
    return GeoTileTexturePtr();
}

QSharedPointer<QGeoCustomTileCache::TextureRecord> QGeoCustomTileCache::addImageToTextureCache(const GeoTileSpec &spec,
                                                                                               const QImage &image)
{
    QSharedPointer<TextureRecord> record(new TextureRecord);
    record->normal = GeoTileTexturePtr(new GeoTileTexture{spec, image, false});
    m_textureCache.insert(spec, record, imageCost(image));
    return record;
}

GeoTileTexturePtr QGeoCustomTileCache::textureFor(const GeoTileSpec &spec, const QSharedPointer<TextureRecord> &record)
{
    if (!settings()->nightModeEnabled())
        return record->normal;
    if (!record->inverted) {
        // Made once and kept beside the normal image, charged to the texture budget with
        // it; it leaves the cache with its texture.
        const GeoTileTexturePtr &normal = record->normal;
        record->inverted = GeoTileTexturePtr(new GeoTileTexture{
            normal->spec, QMFCanvas::applyFilter(normal->image, MFFilter::INVERT), normal->textureBound});
        ++m_inversions;
        if (m_textureCache.contains(spec))
            m_textureCache.insert(spec, record, imageCost(normal->image) + imageCost(record->inverted->image));
    }
    return record->inverted;
}

void QGeoCustomTileCache::insert(const GeoTileSpec &spec, const QByteArray &bytes, const QString &format,
                                 CacheAreas areas)
{
    if (!bytes.isEmpty())
        keep(MemoryRecord{spec, bytes, format, QImage()}, bytes.size(), areas);
}

void QGeoCustomTileCache::insertImage(const GeoTileSpec &spec, const QImage &image, CacheAreas areas)
{
    if (!image.isNull())
        keep(MemoryRecord{spec, QByteArray(), QString(), image}, imageCost(image), areas);
}

void QGeoCustomTileCache::keep(const MemoryRecord &record, int cost, CacheAreas areas)
{
    QMutexLocker locker(&m_mutex);
    if (!accepts(record.spec) || m_destroying)
        return;
    if (areas.testFlag(CA_DiskCache) && m_diskCache) {
        if (record.image.isNull())
            m_diskCache->insert(record.spec, record.bytes);
        else
            m_diskCache->insertImage(record.spec, record.image);
    }
    if (areas.testFlag(CA_MemoryCache))
        m_memoryCache.insert(record.spec, QSharedPointer<MemoryRecord>::create(record), cost);
}

void QGeoCustomTileCache::init() {}

void QGeoCustomTileCache::printStats()
{
    QMutexLocker locker(&m_mutex);
    m_textureCache.printStats("texture cache");
    m_memoryCache.printStats("memory cache");
}

void QGeoCustomTileCache::clearMemory()
{
    m_textureCache.clear();
    m_memoryCache.clear();
}

QList<GeoTileSpec> QGeoCustomTileCache::setMap(const TileMapSnapshot &map, const TileStyleSnapshot &style,
                                               int tileVersion, const QList<TileMapSnapshot> &allMaps)
{
    Q_UNUSED(allMaps)
    QMutexLocker locker(&m_mutex);
    closeDiskCache();
    clearMemory();
    m_map = map;
    m_style = style;
    m_tileVersion = tileVersion;
    if (!map.usesDiskCache())
        return QList<GeoTileSpec>();
    m_diskCache = std::make_unique<DatabaseCache>(settings(), map, style.cacheStyleId(), tileVersion);
    connect(m_diskCache.get(), &DatabaseCache::imageEncoded, this, &QGeoCustomTileCache::keepEncodedImage,
            Qt::QueuedConnection);
    return m_diskCache->getCachedTileSpecs();
}

QList<GeoTileSpec> QGeoCustomTileCache::setStyle(const TileStyleSnapshot &style, int tileVersion)
{
    QMutexLocker locker(&m_mutex);
    clearMemory();
    m_style = style;
    m_tileVersion = tileVersion;
    if (!m_diskCache)
        return QList<GeoTileSpec>();
    m_diskCache->setStyle(style.cacheStyleId(), tileVersion);
    return m_diskCache->getCachedTileSpecs();
}

void QGeoCustomTileCache::unloadMap(int tileVersion)
{
    Q_UNUSED(tileVersion)
    QMutexLocker locker(&m_mutex);
    closeDiskCache();
    m_map = TileMapSnapshot();
    m_style = TileStyleSnapshot();
    clearMemory();
}

void QGeoCustomTileCache::clearStyleCache(int tileVersion)
{
    QMutexLocker locker(&m_mutex);
    m_tileVersion = tileVersion;
    if (m_diskCache)
        m_diskCache->clearStyle(tileVersion);
    clearMemory();
}

void QGeoCustomTileCache::clearCache(int tileVersion)
{
    QMutexLocker locker(&m_mutex);
    m_tileVersion = tileVersion;
    if (m_diskCache)
        m_diskCache->clear(tileVersion);
    clearMemory();
}

void QGeoCustomTileCache::closeDiskCache()
{
    // The disk tier writes what it has queued on a pool thread and closes its file there.
    if (!m_diskCache)
        return;
    disconnect(m_diskCache.get(), nullptr, this, nullptr);
    DatabaseCache::closeInBackground(std::move(m_diskCache));
}

void QGeoCustomTileCache::keepEncodedImage(const GeoTileSpec &spec, const QByteArray &bytes)
{
    QMutexLocker locker(&m_mutex);
    // An announcement queued before the tier was closed may arrive for another map or version.
    if (!accepts(spec) || m_destroying || bytes.isEmpty())
        return;
    const QSharedPointer<MemoryRecord> record = m_memoryCache.peek(spec);
    if (!record || record->image.isNull())
        return;
    m_memoryCache.replace(spec, QSharedPointer<MemoryRecord>(new MemoryRecord{spec, bytes, ENCODED_FORMAT, QImage()}),
                          bytes.size());
}

void QGeoCustomTileCache::setMapCacheSize(int cacheSize)
{
    QMutexLocker locker(&m_mutex);
    if (m_diskCache)
        m_diskCache->setCacheSize(cacheSize);
}

void QGeoCustomTileCache::mapRecordDeleted()
{
    QMutexLocker locker(&m_mutex);
    if (m_diskCache)
        m_diskCache->setMapGone();
}

int QGeoCustomTileCache::tileVersion() const
{
    QMutexLocker locker(&m_mutex);
    return m_tileVersion;
}

bool QGeoCustomTileCache::hasMap() const
{
    QMutexLocker locker(&m_mutex);
    return m_map.valid;
}

int QGeoCustomTileCache::memoryCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_memoryCache.count();
}

int QGeoCustomTileCache::textureCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_textureCache.count();
}

DatabaseCache *QGeoCustomTileCache::diskCache() const
{
    QMutexLocker locker(&m_mutex);
    return m_diskCache.get();
}

int QGeoCustomTileCache::inversionCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_inversions;
}

#include "moc_qgeocustomtilecache.cpp"
