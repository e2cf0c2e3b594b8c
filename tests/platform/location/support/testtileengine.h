#pragma once

#include <QVariantMap>

#include "platform/location/geoservicefactory.h"
#include "platform/location/geotiledmappingengine.h"
#include "testtilecache.h"
#include "testtilefetcher.h"

/// An engine of the test plugin: tile size from the parameter "tileSize" (256), zoom
/// range 0 to "maxZoom" (20), one map type with map id 1, a TestTileFetcher (answering
/// with empty tiles when the parameter "empty" is true) and a TestTileCache. The tile
/// version starts at 1.
class TestTileEngine : public GeoTiledMappingEngine
{
    Q_OBJECT
public:
    explicit TestTileEngine(const QVariantMap &parameters = QVariantMap());

    TestTileFetcher *fetcher() const;
    TestTileCache *cache() const;

    using GeoTiledMappingEngine::setCameraCapabilities;
    using GeoTiledMappingEngine::setTileCache;
    using GeoTiledMappingEngine::setTileFetcher;
    using GeoTiledMappingEngine::setTileVersion;
};

/// The factory of the test plugin; the parameter "fail" makes creation fail.
class TestTileFactory : public GeoServiceFactory
{
public:
    explicit TestTileFactory(const QString &name = QStringLiteral("testtiles"), int version = 1)
        : m_name(name)
        , m_version(version)
    {
    }
    QString name() const override { return m_name; }
    int version() const override { return m_version; }
    GeoTiledMappingEngine *createMappingEngine(const QVariantMap &parameters, Error *error,
                                               QString *errorString) const override;

    /// The last engine this factory created (in this process).
    static TestTileEngine *lastEngine();

private:
    QString m_name;
    int m_version;
};
