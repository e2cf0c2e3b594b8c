#include "platform/location/geotiledmap.h"

#include "platform/location/geotiledmappingengine.h"

namespace {

constexpr int MIN_RECENT_BYTES = 32 * 1024 * 1024;

int imageCost(const GeoTileTexturePtr &texture)
{
    return texture ? int(texture->image.sizeInBytes()) : 0;
}

} // namespace

GeoTiledMap::GeoTiledMap(GeoTiledMappingEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_recent(MIN_RECENT_BYTES)
{
    if (engine)
        connect(engine, &GeoTiledMappingEngine::tileVersionChanged, this, &GeoTiledMap::onTileVersionChanged);
}

GeoTiledMap::~GeoTiledMap()
{
    if (m_engine)
        m_engine->releaseMap(this);
}

GeoTiledMappingEngine *GeoTiledMap::engine() const
{
    return m_engine;
}

int GeoTiledMap::tileVersion() const
{
    return m_engine ? m_engine->tileVersion() : -1;
}

void GeoTiledMap::setViewportSize(const QSize &size)
{
    if (!m_engine || !m_engine->tileCache())
        return;
    const QSize tile = m_engine->tileSize();
    if (tile.isEmpty())
        return;
    const qint64 columns = size.width() / tile.width() + 2;
    const qint64 rows = size.height() / tile.height() + 2;
    const qint64 bytes = columns * rows * tile.width() * tile.height() * 4;
    m_engine->tileCache()->setMinTextureUsage(int(qMin<qint64>(bytes, 1024LL * 1024 * 1024)));
    m_recent.setMaxCost(int(qMax<qint64>(MIN_RECENT_BYTES, qMin<qint64>(3 * bytes, 512LL * 1024 * 1024))));
}

void GeoTiledMap::setVisibleTiles(const QSet<GeoTileSpec> &tiles)
{
    const QSet<GeoTileSpec> added = QSet<GeoTileSpec>(tiles).subtract(m_visible);
    const QSet<GeoTileSpec> removed = QSet<GeoTileSpec>(m_visible).subtract(tiles);
    if (added.isEmpty() && removed.isEmpty())
        return;
    m_visible = tiles;
    forgetStandIns();

    QSet<GeoTileSpec> addedKeys;
    addedKeys.reserve(added.size());
    for (const GeoTileSpec &spec : added)
        addedKeys.insert(slotKey(spec));

    QSet<GeoTileSpec> toCancel;
    for (const GeoTileSpec &spec : removed) {
        if (m_requested.remove(spec))
            toCancel.insert(spec);
        m_empty.remove(spec);
        m_failed.remove(spec);
        const GeoTileSpec key = slotKey(spec);
        if (!addedKeys.contains(key))
            retire(key);
    }

    GeoTileCache *cache = m_engine ? m_engine->tileCache() : nullptr;
    QSet<GeoTileSpec> toRequest;
    bool changed = false;
    for (const GeoTileSpec &spec : added) {
        const GeoTileSpec key = slotKey(spec);
        GeoTileTexturePtr current = m_textures.value(key);
        if (!current) {
            current = m_recent.object(key);
            if (current) {
                m_recent.remove(key);
                m_textures.insert(key, current);
                changed = true;
            }
        }
        if (current && current->spec.version() == spec.version())
            continue;
        if (cache) {
            if (GeoTileTexturePtr cached = cache->get(spec)) {
                m_textures.insert(key, cached);
                changed = true;
                continue;
            }
        }
        toRequest.insert(spec);
    }
    m_requested.unite(toRequest);

    if (m_engine && (!toRequest.isEmpty() || !toCancel.isEmpty()))
        m_engine->updateTileRequests(this, toRequest, toCancel);
    if (!added.isEmpty())
        evaluateCopyrights(m_visible);
    if (changed)
        emit tilesChanged();
}

void GeoTiledMap::retire(const GeoTileSpec &key)
{
    const GeoTileTexturePtr texture = m_textures.take(key);
    if (texture)
        m_recent.insert(key, texture, imageCost(texture));
}

void GeoTiledMap::refreshTextures()
{
    forgetStandIns();
    m_recent.clear();
    m_textures.clear();
    GeoTileCache *cache = m_engine ? m_engine->tileCache() : nullptr;
    QSet<GeoTileSpec> toRequest;
    for (const GeoTileSpec &spec : qAsConst(m_visible)) {
        if (m_empty.contains(spec) || m_failed.contains(spec) || m_requested.contains(spec))
            continue;
        if (GeoTileTexturePtr cached = cache ? cache->get(spec) : GeoTileTexturePtr())
            m_textures.insert(slotKey(spec), cached);
        else
            toRequest.insert(spec);
    }
    m_requested.unite(toRequest);
    if (m_engine && !toRequest.isEmpty())
        m_engine->updateTileRequests(this, toRequest, QSet<GeoTileSpec>());
    emit tilesChanged();
}

GeoTiledMap::TileState GeoTiledMap::tileState(const GeoTileSpec &spec) const
{
    if (!m_visible.contains(spec))
        return TS_Missing;
    if (m_empty.contains(spec))
        return TS_Empty;
    if (m_failed.contains(spec))
        return TS_Failed;
    const GeoTileTexturePtr texture = m_textures.value(slotKey(spec));
    if (texture && texture->spec.version() == spec.version())
        return TS_Ready;
    return m_requested.contains(spec) ? TS_Loading : TS_Missing;
}

GeoTileTexturePtr GeoTiledMap::texture(const GeoTileSpec &spec) const
{
    if (m_empty.contains(spec))
        return GeoTileTexturePtr();
    return m_textures.value(slotKey(spec));
}

GeoTileTexturePtr GeoTiledMap::ancestorTexture(const GeoTileSpec &spec, int *levels)
{
    ++m_ancestorLookups;
    GeoTileCache *cache = m_engine ? m_engine->tileCache() : nullptr;
    // The textures are kept by slot, whatever their version: one of another version is of
    // another map or style, and never stands in.
    const auto sameVersion = [&spec](const GeoTileTexturePtr &texture) {
        return texture && texture->spec.mapId() == spec.mapId() && texture->spec.version() == spec.version();
    };
    for (int up = 1; up <= spec.zoom(); ++up) {
        const GeoTileSpec ancestor = spec.ancestor(up);
        const GeoTileSpec key = slotKey(ancestor);
        GeoTileTexturePtr texture = m_textures.value(key);
        if (!sameVersion(texture))
            texture = m_recent.object(key);
        if (!sameVersion(texture) && cache) {
            texture = cache->get(ancestor);
            if (texture)
                m_recent.insert(key, texture, imageCost(texture));
        }
        if (sameVersion(texture)) {
            if (levels)
                *levels = up;
            return texture;
        }
    }
    return GeoTileTexturePtr();
}

GeoTileTexturePtr GeoTiledMap::standInTexture(const GeoTileSpec &spec, int *levels)
{
    auto found = m_standIns.constFind(spec);
    if (found == m_standIns.constEnd()) {
        StandIn standIn;
        standIn.texture = ancestorTexture(spec, &standIn.levels);
        if (!standIn.texture)
            m_highestZoomWithoutStandIn = qMax(m_highestZoomWithoutStandIn, spec.zoom());
        found = m_standIns.insert(spec, standIn);
    }
    if (levels)
        *levels = found->levels;
    return found->texture;
}

void GeoTiledMap::forgetStandIns()
{
    m_standIns.clear();
    m_highestZoomWithoutStandIn = -1;
}

void GeoTiledMap::tileFetched(const GeoTileSpec &spec, const GeoTileTexturePtr &texture)
{
    if (!m_requested.remove(spec) || !m_visible.contains(spec))
        return;
    m_standIns.remove(spec);
    if (texture && spec.zoom() < m_highestZoomWithoutStandIn) {
        // A lower zoom arrived: tiles that had no stand-in may have one now.
        for (auto it = m_standIns.begin(); it != m_standIns.end();) {
            if (it->texture)
                ++it;
            else
                it = m_standIns.erase(it);
        }
        m_highestZoomWithoutStandIn = -1;
    }
    const GeoTileSpec key = slotKey(spec);
    if (texture) {
        m_textures.insert(key, texture);
    } else {
        m_textures.remove(key);
        m_empty.insert(spec);
    }
    emit tilesChanged();
}

void GeoTiledMap::tileFailed(const GeoTileSpec &spec, const QString &errorString)
{
    Q_UNUSED(errorString)
    if (!m_requested.remove(spec) || !m_visible.contains(spec))
        return;
    m_failed.insert(spec);
    // The texture of an older version (another map or style) shown while the tile loaded
    // goes: a lower zoom of this version stands in instead.
    const GeoTileSpec key = slotKey(spec);
    const GeoTileTexturePtr shown = m_textures.value(key);
    if (shown && shown->spec.version() != spec.version())
        m_textures.remove(key);
    emit tilesChanged();
}

void GeoTiledMap::evaluateCopyrights(const QSet<GeoTileSpec> &visibleTiles)
{
    Q_UNUSED(visibleTiles)
}

void GeoTiledMap::onTileVersionChanged(int version)
{
    forgetStandIns();
    QSet<GeoTileSpec> renewed;
    renewed.reserve(m_visible.size());
    for (const GeoTileSpec &spec : qAsConst(m_visible))
        renewed.insert(spec.withVersion(version));
    setVisibleTiles(renewed);
    emit tileVersionChanged(version);
    emit tilesChanged();
}

#include "moc_geotiledmap.cpp"
