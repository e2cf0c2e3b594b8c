#include "testtileengine.h"

#include <QPointer>

namespace {
QPointer<TestTileEngine> s_lastEngine;
}

TestTileEngine::TestTileEngine(const QVariantMap &parameters)
{
    const int tileSize = parameters.value(QStringLiteral("tileSize"), 256).toInt();
    setTileSize(QSize(tileSize, tileSize));
    GeoCameraCapabilities capabilities;
    capabilities.setMinimumZoomLevel(0);
    capabilities.setMaximumZoomLevel(parameters.value(QStringLiteral("maxZoom"), 20).toInt());
    capabilities.setTileSize(tileSize);
    capabilities.setSupportsBearing(true);
    setCameraCapabilities(capabilities);
    setSupportedMapTypes({GeoMapType(GeoMapType::MS_CustomMap, QStringLiteral("numbered"), QString(), false, false, 1,
                                     QStringLiteral("testtiles"), capabilities)});
    auto *fetcher = new TestTileFetcher(this);
    if (parameters.value(QStringLiteral("empty")).toBool())
        fetcher->mode = TestTileFetcher::M_EmptyData;
    setTileFetcher(fetcher);
    setTileCache(new TestTileCache(this));
    setTileVersion(1);
}

TestTileFetcher *TestTileEngine::fetcher() const
{
    return static_cast<TestTileFetcher *>(tileFetcher());
}

TestTileCache *TestTileEngine::cache() const
{
    return static_cast<TestTileCache *>(tileCache());
}

GeoTiledMappingEngine *TestTileFactory::createMappingEngine(const QVariantMap &parameters, Error *error,
                                                            QString *errorString) const
{
    if (parameters.value(QStringLiteral("fail")).toBool()) {
        *error = SE_MissingRequiredParameterError;
        *errorString = QStringLiteral("test plugin asked to fail");
        return nullptr;
    }
    *error = SE_NoError;
    errorString->clear();
    auto *engine = new TestTileEngine(parameters);
    s_lastEngine = engine;
    return engine;
}

TestTileEngine *TestTileFactory::lastEngine()
{
    return s_lastEngine;
}

#include "moc_testtileengine.cpp"
