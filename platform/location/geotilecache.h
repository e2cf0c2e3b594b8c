#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "platform/location/geotiletexture.h"

/// The tile cache interface a mapping engine owns and its maps read.
///
/// Contract (every call on the GUI thread):
/// - the engine calls insert() for every finished tile, also for an empty one, or
///   insertImage() for a tile that came as a drawn image, with the engine's cache areas;
///   the cache decides what it keeps (an implementation filters empty data and outdated
///   versions) and encodes a drawn image itself where it keeps tiles encoded;
/// - a map calls get() for each tile it wants to show; a null result means "not cached"
///   and makes the map request the tile;
/// - the map sets the minimum texture budget with setMinTextureUsage() whenever its
///   viewport changes (bytes of one screen of decoded tiles);
/// - handleError() is called when a cached tile cannot be used; the base logs a warning.
/// The limits and cost strategies are the implementation's; the base stores nothing.
class GeoTileCache : public QObject
{
    Q_OBJECT
public:
    enum CacheArea {
        CA_DiskCache = 0x01,
        CA_MemoryCache = 0x02,
        CA_AllCaches = 0x03
    };
    Q_DECLARE_FLAGS(CacheAreas, CacheArea)
    Q_FLAG(CacheAreas)

    enum CostStrategy {
        CS_Unitary,
        CS_ByteSize
    };
    Q_ENUM(CostStrategy)

    explicit GeoTileCache(QObject *parent = nullptr);
    ~GeoTileCache() override;

    virtual void setMaxDiskUsage(int diskUsage) = 0;
    virtual int maxDiskUsage() const = 0;
    virtual int diskUsage() const = 0;

    virtual void setMaxMemoryUsage(int memoryUsage) = 0;
    virtual int maxMemoryUsage() const = 0;
    virtual int memoryUsage() const = 0;

    virtual void setMinTextureUsage(int textureUsage) = 0;
    virtual void setExtraTextureUsage(int textureUsage) = 0;
    virtual int maxTextureUsage() const = 0;
    virtual int minTextureUsage() const = 0;
    virtual int textureUsage() const = 0;

    virtual void clearAll() = 0;

    virtual void setCostStrategyDisk(CostStrategy costStrategy) = 0;
    virtual CostStrategy costStrategyDisk() const = 0;
    virtual void setCostStrategyMemory(CostStrategy costStrategy) = 0;
    virtual CostStrategy costStrategyMemory() const = 0;
    virtual void setCostStrategyTexture(CostStrategy costStrategy) = 0;
    virtual CostStrategy costStrategyTexture() const = 0;

    /// The decoded tile, null when the cache cannot give it.
    virtual GeoTileTexturePtr get(const GeoTileSpec &spec) = 0;
    /// Offers a finished tile (possibly empty) for the given areas.
    virtual void insert(const GeoTileSpec &spec, const QByteArray &bytes, const QString &format,
                        CacheAreas areas = CA_AllCaches) = 0;
    /// Offers a finished tile that a source drew, unencoded, for the given areas.
    virtual void insertImage(const GeoTileSpec &spec, const QImage &image, CacheAreas areas = CA_AllCaches) = 0;
    /// Called once by the engine after the cache was handed to it.
    virtual void init() = 0;

    /// Logs "tile cache: <spec>: <text>" as a warning.
    virtual void handleError(const GeoTileSpec &spec, const QString &errorString);
    /// Debug statistics; the base prints nothing.
    virtual void printStats();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GeoTileCache::CacheAreas)
