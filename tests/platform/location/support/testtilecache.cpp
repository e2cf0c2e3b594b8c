#include "testtilecache.h"

TestTileCache::TestTileCache(QObject *parent)
    : GeoTileCache(parent)
    , m_memory(64 * 1024 * 1024)
    , m_textures(64 * 1024 * 1024)
{
}

void TestTileCache::setMinTextureUsage(int textureUsage)
{
    m_minTexture = textureUsage;
    m_textures.setMaxCost(m_minTexture + m_extraTexture);
}

void TestTileCache::setExtraTextureUsage(int textureUsage)
{
    m_extraTexture = textureUsage;
    m_textures.setMaxCost(m_minTexture + m_extraTexture);
}

void TestTileCache::clearAll()
{
    m_memory.clear();
    m_textures.clear();
}

GeoTileTexturePtr TestTileCache::get(const GeoTileSpec &spec)
{
    ++getCount;
    if (GeoTileTexturePtr texture = m_textures.object(spec))
        return texture;
    const QSharedPointer<Record> record = m_memory.object(spec);
    if (!record)
        return GeoTileTexturePtr();
    QImage image = record->image;
    if (image.isNull() && !image.loadFromData(record->bytes)) {
        handleError(spec, QStringLiteral("Problem with tile image from memory cache"));
        return GeoTileTexturePtr();
    }
    GeoTileTexturePtr texture(new GeoTileTexture{spec, image, false});
    m_textures.insert(spec, texture, int(image.sizeInBytes()));
    return texture;
}

void TestTileCache::insert(const GeoTileSpec &spec, const QByteArray &bytes, const QString &format, CacheAreas areas)
{
    inserts.append({spec, bytes, format, areas, QImage()});
    if (bytes.isEmpty() || !(areas & CA_MemoryCache))
        return;
    m_memory.insert(spec, QSharedPointer<Record>(new Record{bytes, format, QImage()}), bytes.size());
}

void TestTileCache::insertImage(const GeoTileSpec &spec, const QImage &image, CacheAreas areas)
{
    inserts.append({spec, QByteArray(), QString(), areas, image});
    if (image.isNull() || !(areas & CA_MemoryCache))
        return;
    m_memory.insert(spec, QSharedPointer<Record>(new Record{QByteArray(), QString(), image}), int(image.sizeInBytes()));
}

void TestTileCache::preload(const GeoTileSpec &spec, const QImage &image)
{
    m_textures.insert(spec, GeoTileTexturePtr(new GeoTileTexture{spec, image, false}), int(image.sizeInBytes()));
}

#include "moc_testtilecache.cpp"
