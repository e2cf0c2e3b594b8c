#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QVariantMap>

#include "platform/location/geocameracapabilities.h"
#include "platform/location/geomaptype.h"
#include "platform/location/geotilecache.h"
#include "platform/location/geotilespec.h"

class GeoTileFetcher;
class GeoTiledMap;

/// The mapping engine of a tiled-map plugin: what its maps can show and the bookkeeping
/// between its maps, its tile fetcher and its tile cache.
///
/// A plugin subclasses it; its constructor sets the tile size, the camera capabilities,
/// the supported map types, and hands over a fetcher and a cache (each set once; both
/// become children of the engine and die with it). createMap() may be overridden to
/// return the plugin's own GeoTiledMap subclass.
///
/// Life of a tile, all on the GUI thread:
/// 1. A GeoTiledMap finds tiles newly visible that neither it nor the cache has, and
///    tiles no longer visible that it still waits for, and calls updateTileRequests().
/// 2. The engine forwards to the fetcher only tiles that no other map already wants, and
///    cancels only tiles that no map wants any more.
/// 3. A finished tile is inserted into the cache (also when its data is empty: the
///    cache filters) with the engine's cache areas, a drawn image as it is; every map that
///    wanted it gets the cache's texture (or, when the cache keeps nothing, the decoded data
///    or the drawn image) through
///    GeoTiledMap::tileFetched(). A failed tile goes to GeoTiledMap::tileFailed() and is
///    signalled with tileError().
/// 4. setTileVersion() with a new value emits tileVersionChanged(); each map re-requests
///    its visible tiles with the new version and keeps showing the old textures until the
///    new ones arrive.
class GeoTiledMappingEngine : public QObject
{
    Q_OBJECT
public:
    explicit GeoTiledMappingEngine(QObject *parent = nullptr);
    ~GeoTiledMappingEngine() override;

    /// The registered name of the plugin that made the engine; set by the registry.
    QString pluginName() const { return m_pluginName; }
    void setPluginName(const QString &name) { m_pluginName = name; }
    /// The parameters the engine was created with; set by the registry.
    QVariantMap parameters() const { return m_parameters; }
    void setParameters(const QVariantMap &parameters) { m_parameters = parameters; }

    QSize tileSize() const { return m_tileSize; }
    GeoCameraCapabilities cameraCapabilities() const { return m_cameraCapabilities; }
    QList<GeoMapType> supportedMapTypes() const { return m_supportedMapTypes; }
    /// The map id that tile specs of this engine carry: the first supported type's id, else 0.
    int activeMapId() const;
    /// The version carried in every spec requested from now on; -1 until set.
    int tileVersion() const { return m_tileVersion; }

    GeoTileFetcher *tileFetcher() const;
    GeoTileCache *tileCache() const;
    GeoTileCache::CacheAreas cacheHint() const { return m_cacheHint; }
    void setCacheHint(GeoTileCache::CacheAreas areas) { m_cacheHint = areas; }

    /// A new map of this engine without a parent; the caller owns it.
    virtual GeoTiledMap *createMap();

    /// Called by a map: tiles it now waits for, and tiles it no longer waits for.
    void updateTileRequests(GeoTiledMap *map, const QSet<GeoTileSpec> &tilesAdded,
                            const QSet<GeoTileSpec> &tilesRemoved);
    /// Called by a map that goes away: cancels what only it wanted.
    void releaseMap(GeoTiledMap *map);
    /// Every tile some map waits for.
    QSet<GeoTileSpec> wantedTiles() const;

signals:
    void tileVersionChanged(int version);
    void tileError(const GeoTileSpec &spec, const QString &errorString);

protected:
    void setTileSize(const QSize &tileSize);
    void setCameraCapabilities(const GeoCameraCapabilities &capabilities);
    void setSupportedMapTypes(const QList<GeoMapType> &mapTypes);
    /// Emits tileVersionChanged() only when the value changes.
    void setTileVersion(int version);
    /// Takes the fetcher (once; later calls are refused with a warning).
    void setTileFetcher(GeoTileFetcher *fetcher);
    /// Takes the cache (once; later calls are refused with a warning) and calls its init().
    void setTileCache(GeoTileCache *cache);

private:
    void onTileFinished(const GeoTileSpec &spec, const QByteArray &bytes, const QString &format, const QImage &image);
    void onTileError(const GeoTileSpec &spec, const QString &errorString);
    /// Ends the wait of every map for spec: drops spec from their bookkeeping, returns them.
    QSet<GeoTiledMap *> takeWaitingMaps(const GeoTileSpec &spec);

    QString m_pluginName;
    QVariantMap m_parameters;
    QSize m_tileSize{256, 256};
    GeoCameraCapabilities m_cameraCapabilities;
    QList<GeoMapType> m_supportedMapTypes;
    int m_tileVersion = -1;
    QPointer<GeoTileFetcher> m_fetcher;
    QPointer<GeoTileCache> m_cache;
    GeoTileCache::CacheAreas m_cacheHint = GeoTileCache::CA_AllCaches;
    QHash<GeoTileSpec, QSet<GeoTiledMap *>> m_tileMaps;
    QHash<GeoTiledMap *, QSet<GeoTileSpec>> m_mapTiles;
};
