#pragma once

#include <QList>

#include "platform/location/geocostcache.h"
#include "platform/location/geotilecache.h"

/// A memory tile cache for tests and benchmarks: encoded tiles (or drawn images) and decoded
/// textures, each bounded by bytes; empty data is not stored. Records every insert.
class TestTileCache : public GeoTileCache
{
    Q_OBJECT
public:
    explicit TestTileCache(QObject *parent = nullptr);

    void setMaxDiskUsage(int) override {}
    int maxDiskUsage() const override { return 0; }
    int diskUsage() const override { return 0; }
    void setMaxMemoryUsage(int memoryUsage) override { m_memory.setMaxCost(memoryUsage); }
    int maxMemoryUsage() const override { return m_memory.maxCost(); }
    int memoryUsage() const override { return m_memory.totalCost(); }
    void setMinTextureUsage(int textureUsage) override;
    void setExtraTextureUsage(int textureUsage) override;
    int maxTextureUsage() const override { return m_textures.maxCost(); }
    int minTextureUsage() const override { return m_minTexture; }
    int textureUsage() const override { return m_textures.totalCost(); }
    void clearAll() override;
    void setCostStrategyDisk(CostStrategy) override {}
    CostStrategy costStrategyDisk() const override { return CS_ByteSize; }
    void setCostStrategyMemory(CostStrategy) override {}
    CostStrategy costStrategyMemory() const override { return CS_ByteSize; }
    void setCostStrategyTexture(CostStrategy) override {}
    CostStrategy costStrategyTexture() const override { return CS_ByteSize; }

    GeoTileTexturePtr get(const GeoTileSpec &spec) override;
    void insert(const GeoTileSpec &spec, const QByteArray &bytes, const QString &format, CacheAreas areas) override;
    void insertImage(const GeoTileSpec &spec, const QImage &image, CacheAreas areas) override;
    void init() override { ++initCount; }

    /// Puts a decoded tile straight into the texture cache.
    void preload(const GeoTileSpec &spec, const QImage &image);

    struct Insert {
        GeoTileSpec spec;
        QByteArray bytes;
        QString format;
        CacheAreas areas;
        QImage image;
    };
    QList<Insert> inserts;
    int initCount = 0;
    int getCount = 0;

private:
    struct Record {
        QByteArray bytes;
        QString format;
        QImage image;
    };
    GeoCostCache<GeoTileSpec, Record> m_memory;
    GeoCostCache<GeoTileSpec, GeoTileTexture> m_textures;
    int m_minTexture = 0;
    int m_extraTexture = 64 * 1024 * 1024;
};
