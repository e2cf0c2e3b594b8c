#include "genericonlinemap/hillshaderproviderthread.h"

#include <cmath>

#include "genericonlinemap/tilepluginlogging.h"
#include "mapsforge/core/mftile.h"
#include "mapsforge/graphics/mftilebitmap.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/hillshading/mfdiffuselightshadingalgorithm.h"
#include "mapsforge/hillshading/mfhillshadingconfig.h"
#include "mapsforge/hillshading/mfsimpleshadingalgorithm.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/render/mfshaperasterizer.h"
#include "mapsforge/theme/mfhillshading.h"

const QString HillshaderProviderThread::magnitudeKey = QStringLiteral("magnitude");

namespace {

// Tile sides beyond this are not drawn (a setting from outside must not allocate gigabytes).
constexpr int MAX_TILE_SIZE = 4096;

} // namespace

HillshaderProviderThread::HillshaderProviderThread(MapPluginGlobalSettings *settings, QObject *parent)
    : AbstractTileProviderThread(settings, parent)
{
}

HillshaderProviderThread::~HillshaderProviderThread()
{
    stopThread();
}

qint16 HillshaderProviderThread::magnitudeOf(const QVariantHash &flags2)
{
    bool ok = false;
    double value = flags2.value(magnitudeKey, 200.0).toDouble(&ok);
    if (!ok || std::isnan(value))
        value = 200.0;
    // Truncated toward zero like a cast to a 16-bit integer, limited to its range.
    return qint16(std::trunc(qBound(-32768.0, value, 32767.0)));
}

QString HillshaderProviderThread::failureText()
{
    return QStringLiteral("Error while generating mapsforge hillshade tile (separate renderer).");
}

QString HillshaderProviderThread::compressionWarningText()
{
    return QStringLiteral("Error compressing mapsforge hillshade tile (separate renderer).");
}

QSharedPointer<MFShadingAlgorithm> HillshaderProviderThread::algorithmFor(int mapsforgeShadingAlgorithm)
{
    if (mapsforgeShadingAlgorithm == 1)
        return QSharedPointer<MFDiffuseLightShadingAlgorithm>::create(50.0f);
    return QSharedPointer<MFSimpleShadingAlgorithm>::create(0.1, 0.666);
}

QSharedPointer<MFHillshading>
HillshaderProviderThread::instructionFor(int minZoom, int maxZoom, qint16 magnitude,
                                         const QSharedPointer<MFGraphicFactory> &graphicFactory)
{
    // Not "always": a cell without elevation data is left out instead of painted grey, which
    // would cover the map under the overlay.
    return QSharedPointer<MFHillshading>::create(minZoom, maxZoom, magnitude, 0, false, 0, graphicFactory);
}

void HillshaderProviderThread::run()
{
    serveRequests();
}

void HillshaderProviderThread::updateSource(const TileProviderPass &pass)
{
    if (!m_config) {
        m_graphicFactory = QSharedPointer<QMFGraphicFactory>::create();
        m_algorithm = algorithmFor(pass.settings.mapsforgeShadingAlgorithm);
        m_config = QSharedPointer<MFHillshadingConfig>::create(pass.settings.elevationDataCachePath, m_graphicFactory,
                                                               QSharedPointer<MFShadeTileSource>(), m_algorithm);
    }
    if (!(pass.mapChanged || !m_instruction || pass.tileVersion != m_instructionVersion))
        return;
    if (!pass.map.valid)
        return;
    m_instruction = instructionFor(pass.map.minZoom, pass.map.maxZoom, magnitudeOf(pass.map.flags2), m_graphicFactory);
    m_instructionVersion = pass.tileVersion;
    // Crawls the folder; runs without the thread's mutex (see the class comment).
    m_config->prepareTileSource();
}

bool HillshaderProviderThread::hasSource() const
{
    return !m_config.isNull();
}

bool HillshaderProviderThread::produceTile(const TileProviderPass &pass, ProducedTile &produced)
{
    const GeoTileSpec &spec = pass.request.spec;
    const int tileSize = pass.settings.mapsforgeTileSize;
    if (tileSize <= 0 || tileSize > MAX_TILE_SIZE)
        return false;
    return drawTile(m_graphicFactory, m_config, m_instruction, MFTile(spec.x(), spec.y(), spec.zoom(), tileSize),
                    produced.data, [this]() { return isStopRequested(); });
}

bool HillshaderProviderThread::drawTile(const QSharedPointer<MFGraphicFactory> &graphicFactory,
                                        const QSharedPointer<MFHillshadingConfig> &config,
                                        const QSharedPointer<MFHillshading> &instruction, const MFTile &tile,
                                        QByteArray &data, const std::function<bool()> &stopped)
{
    // A job without data store, theme or display model: it only carries the tile.
    auto rasterizer = QSharedPointer<MFShapeRasterizer>::create(graphicFactory);
    auto job = QSharedPointer<MFRendererJob>::create(tile, QSharedPointer<MFMapDataStore>(),
                                                     QSharedPointer<MFRenderContextThemeHolder>(),
                                                     QSharedPointer<MFDisplayModel>(), 1.0f, true, false);
    auto context = QSharedPointer<MFRenderContext>::create(job, rasterizer);
    if (instruction)
        instruction->render(context, config);
    if (stopped && stopped())
        return false;
    const QSharedPointer<MFTileBitmap> bitmap = graphicFactory->createTileBitmap(job->tile.tileSize, job->hasAlpha);
    if (!bitmap)
        return false;
    rasterizer->setCanvasBitmap(bitmap);
    rasterizer->drawWays(context);
    // Painting ends before the image is encoded.
    rasterizer->destroy();

    const auto *image = static_cast<const QImage *>(bitmap->getImagePointer());
    if (!image || !encodeFastPng(*image, data))
        qCWarning(lcTilePlugin).noquote() << compressionWarningText();
    return true;
}

void HillshaderProviderThread::releaseSource()
{
    m_instruction.reset();
    m_config.reset();
    m_algorithm.reset();
    m_graphicFactory.reset();
}

#include "moc_hillshaderproviderthread.cpp"
