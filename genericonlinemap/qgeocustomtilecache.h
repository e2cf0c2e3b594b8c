#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>

#include <memory>

#include "genericonlinemap/mappluginglobalsettings.h"
#include "genericonlinemap/tilemapsnapshot.h"
#include "genericonlinemap/tilestylesnapshot.h"
#include "platform/location/geocostcache.h"
#include "platform/location/geotilecache.h"

class DatabaseCache;

/// The tile cache of one mapping engine: tiles as delivered, encoded or as drawn (memory
/// cache), and decoded images (texture cache), both bounded in bytes and filled only with
/// tiles of the current map and tile version. While night mode is on, every texture it
/// hands out is an inverted copy, made once per texture and kept beside it (charged to the
/// texture budget, dropped with the texture); the cached normal images never change, and
/// with night mode off no inverted copy is made or returned. Encoded tiles whose header
/// declares more than GeoTileImageDecoder::MAX_SIDE_FACTOR times the tile side are refused
/// like undecodable ones.
///
/// The engine tells it of every map or style change and reload (each empties both caches
/// and sets the new tile version); a spec of another version is neither returned nor
/// stored. Costs: the memory cache charges the encoded bytes, or for a drawn tile the
/// image's bytes (the image goes to the texture cache without a decode) until the disk tier
/// has compressed it (imageEncoded(): the record then keeps those bytes, in its place among
/// the others); the texture cache charges the decoded bytes. The limits come from the
/// settings at construction (tiles of mapsforgeTileSize² × 4 bytes). An encoded tile that
/// cannot be decoded is reported and dropped.
///
/// Disk tier: while the current map allows disk caching (TileMapSnapshot::usesDiskCache())
/// a DatabaseCache on the map's cache file gets every tile whose cache areas include the
/// disk, and answers look-ups that miss both memory caches (such a tile enters the texture
/// cache only); it compresses drawn tiles itself, on its writer thread. setMap() opens it
/// and unloadMap() closes it; the previous one (also of the same map) is closed in the
/// background (DatabaseCache::closeInBackground()), so the GUI thread does not wait while it
/// writes what it has queued. Destruction closes it and waits for that.
///
/// Locking: one non-recursive mutex around get(), insert() and the engine's operations;
/// the cost getters and setters do not take it. All calls come from the GUI thread.
class QGeoCustomTileCache : public GeoTileCache
{
    Q_OBJECT
public:
    QGeoCustomTileCache(MapPluginGlobalSettings *settings, QObject *parent = nullptr);
    ~QGeoCustomTileCache() override;

    void setMaxDiskUsage(int diskUsage) override;
    int maxDiskUsage() const override;
    int diskUsage() const override;
    void setMaxMemoryUsage(int memoryUsage) override;
    int maxMemoryUsage() const override;
    int memoryUsage() const override;
    void setMinTextureUsage(int textureUsage) override;
    void setExtraTextureUsage(int textureUsage) override;
    int maxTextureUsage() const override;
    int minTextureUsage() const override;
    int textureUsage() const override;
    /// Clears nothing (the engine's operations empty the caches); logs a debug message.
    void clearAll() override;
    void setCostStrategyDisk(CostStrategy costStrategy) override;
    CostStrategy costStrategyDisk() const override;
    void setCostStrategyMemory(CostStrategy costStrategy) override;
    CostStrategy costStrategyMemory() const override;
    void setCostStrategyTexture(CostStrategy costStrategy) override;
    CostStrategy costStrategyTexture() const override;

    GeoTileTexturePtr get(const GeoTileSpec &spec) override;
    void insert(const GeoTileSpec &spec, const QByteArray &bytes, const QString &format,
                CacheAreas areas = CA_AllCaches) override;
    void insertImage(const GeoTileSpec &spec, const QImage &image, CacheAreas areas = CA_AllCaches) override;
    void init() override;
    void printStats() override;

    /// The engine's operations. setMap() and setStyle() return the tiles that the disk tier
    /// holds for the style (none without one).
    QList<GeoTileSpec> setMap(const TileMapSnapshot &map, const TileStyleSnapshot &style, int tileVersion,
                              const QList<TileMapSnapshot> &allMaps);
    QList<GeoTileSpec> setStyle(const TileStyleSnapshot &style, int tileVersion);
    void unloadMap(int tileVersion);
    void clearStyleCache(int tileVersion);
    void clearCache(int tileVersion);

    /// The current map record's cache size changed, or the record was deleted; the engine
    /// forwards them to the disk tier (GUI thread).
    void setMapCacheSize(int cacheSize);
    void mapRecordDeleted();

    int tileVersion() const;
    bool hasMap() const;
    int memoryCount() const;
    int textureCount() const;
    /// How many inverted night-mode copies have been made (tests).
    int inversionCount() const;
    /// The disk tier of the current map, null without one (tests).
    DatabaseCache *diskCache() const;

private slots:
    /// The disk tier compressed a drawn tile: its memory record keeps the bytes instead of the
    /// image, unless the record is gone or holds bytes already.
    void keepEncodedImage(const GeoTileSpec &spec, const QByteArray &bytes);

private:
    /// The encoded bytes, or the image of a drawn tile.
    struct MemoryRecord {
        GeoTileSpec spec;
        QByteArray bytes;
        QString format;
        QImage image;
    };

    /// A decoded tile and, once night mode asked for it, its inverted copy.
    struct TextureRecord {
        GeoTileTexturePtr normal;
        GeoTileTexturePtr inverted;
    };

    MapPluginGlobalSettings *settings() const;
    bool accepts(const GeoTileSpec &spec) const;
    /// Offers a tile of the current map and version to the tiers its areas name.
    void keep(const MemoryRecord &record, int cost, CacheAreas areas);
    void clearMemory();
    void closeDiskCache();
    QSharedPointer<TextureRecord> addImageToTextureCache(const GeoTileSpec &spec, const QImage &image);
    /// The texture to hand out for the record under the current night mode.
    GeoTileTexturePtr textureFor(const GeoTileSpec &spec, const QSharedPointer<TextureRecord> &record);
    void updateTextureLimit();

    GeoCostCache<GeoTileSpec, MemoryRecord> m_memoryCache;
    GeoCostCache<GeoTileSpec, TextureRecord> m_textureCache;
    mutable QMutex m_mutex;
    QPointer<MapPluginGlobalSettings> m_settings;
    TileMapSnapshot m_map;
    TileStyleSnapshot m_style;
    std::unique_ptr<DatabaseCache> m_diskCache;
    int m_tileVersion = -1;
    int m_minTextureUsage = 0;
    int m_extraTextureUsage = 0;
    int m_inversions = 0;
    bool m_destroying = false;
};
