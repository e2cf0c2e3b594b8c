// The matching half of a tile: the dense town's tiles read with the map file reader and turned
// into queued shapes and labels by the standard renderer with the benchmark theme
// (tests/data/mapsforge/theme/dense-town.xml).
//
// Tiles: at zoom 14 and at zoom 16, those covering one fixed square around the town's centre
// (the same area at both zooms), 256-pixel tiles, text scale 1, labels on, one thread. A
// warm-up pass parses the theme, loads its symbols and fills the match caches. Then, per zoom
// level, two timed passes over the same tiles:
// - decoding alone: MFMapFile::readMapData of each tile (the bare baseline);
// - decoding with matching: the same read, then MFStandardRenderer::processReadMapData into a
//   fresh render context per tile (every way wrapped, matched, its shapes queued and its
//   labels made).
// Prints per zoom the ms per tile of both, their ratio (goal: at most 2), and the points of
// interest, ways, queued shapes and labels per tile.
// Usage: QT_QPA_PLATFORM=offscreen bench_standardrenderer [Qt Test options]

#include <QTest>

#include <QElapsedTimer>
#include <QFile>
#include <QMap>

#include <functional>

#include "densetownsquare.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/reader/mfmapfile.h"
#include "mapsforge/reader/mfmapreadresult.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfrenderthemeholder.h"
#include "mapsforge/theme/mfstandardrenderer.h"
#include "support/testpaths.h"

namespace {

const QString MAP = testpaths::build(VORDANTHIS_TEST_MAPS "/dense-town.map");
const QString THEME = testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/theme/dense-town.xml");

/// What the passes of one zoom level add up.
struct Totals {
    int tiles = 0;
    qint64 decodeTime = 0;
    int decodeRounds = 0;
    qint64 renderTime = 0;
    int renderRounds = 0;
    qint64 pois = 0;
    qint64 ways = 0;
    qint64 shapes = 0;
    qint64 labels = 0;
};

int queuedShapes(const MFRenderContext &context)
{
    int count = 0;
    for (const auto &layer : context.ways) {
        for (const auto &level : layer)
            count += level.size();
    }
    return count;
}

} // namespace

class BenchStandardRenderer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_mapFile = QSharedPointer<MFMapFile>::create(new QFile(MAP), QString());
        QVERIFY(m_mapFile->open());
        const MFLatLong centre = m_mapFile->boundingBox().getCenterPoint();
        for (const int zoomLevel : {14, 16}) {
            m_tiles[zoomLevel] = denseTownSquareTiles(centre, zoomLevel);
            m_totals[zoomLevel].tiles = m_tiles[zoomLevel].size();
        }

        m_holder = QSharedPointer<MFRenderThemeHolder>::create(
            m_factory, QSharedPointer<MFExternalRenderTheme>::create(new QFile(THEME), nullptr), m_displayModel);
        QVERIFY(m_holder->get());
        m_renderer = QSharedPointer<MFStandardRenderer>::create(m_mapFile, m_factory, true, nullptr);
        // Warm-up: symbols loaded, match caches filled, per-zoom sizes scaled.
        for (const int zoomLevel : {14, 16}) {
            for (const MFTile &tile : qAsConst(m_tiles[zoomLevel]))
                QVERIFY(renderTile(tile));
        }
    }

    void decode_data() { zoomLevels(); }

    void decode()
    {
        QFETCH(int, zoomLevel);
        Totals &totals = m_totals[zoomLevel];
        timePasses(zoomLevel, totals.decodeTime, totals.decodeRounds,
                   [this](const MFTile &tile) { return bool(m_mapFile->readMapData(tile)); });
    }

    void decodeAndMatch_data() { zoomLevels(); }

    void decodeAndMatch()
    {
        QFETCH(int, zoomLevel);
        Totals &totals = m_totals[zoomLevel];
        timePasses(zoomLevel, totals.renderTime, totals.renderRounds,
                   [this](const MFTile &tile) { return renderTile(tile); });
        // One untimed pass for the counts.
        totals.pois = totals.ways = totals.shapes = totals.labels = 0;
        for (const MFTile &tile : qAsConst(m_tiles[zoomLevel])) {
            const QSharedPointer<MFMapReadResult> result = m_mapFile->readMapData(tile);
            const QSharedPointer<MFRenderContext> context = contextFor(tile);
            m_renderer->processReadMapData(context, result);
            totals.pois += result->pois.size();
            totals.ways += result->ways.size();
            totals.shapes += queuedShapes(*context);
            totals.labels += context->labels.size();
        }
    }

    void cleanupTestCase()
    {
        QTextStream out(stdout);
        out << QStringLiteral("dense town, the tiles of one square around its centre, labels on, one thread\n");
        for (auto it = m_totals.constBegin(); it != m_totals.constEnd(); ++it) {
            const Totals &totals = it.value();
            if (!totals.decodeRounds || !totals.renderRounds || !totals.tiles)
                continue;
            const double tiles = totals.tiles;
            const double decode = totals.decodeTime / 1e6 / totals.decodeRounds / tiles;
            const double render = totals.renderTime / 1e6 / totals.renderRounds / tiles;
            out << QStringLiteral("zoom %1: %2 tiles\n").arg(it.key()).arg(totals.tiles);
            out << QStringLiteral("  decoding alone: %1 ms per tile\n").arg(decode, 0, 'f', 3);
            out << QStringLiteral("  decoding with matching: %1 ms per tile\n").arg(render, 0, 'f', 3);
            out << QStringLiteral("  ratio: %1 (goal: at most 2)\n").arg(render / decode, 0, 'f', 2);
            out << QStringLiteral("  per tile: %1 POIs, %2 ways, %3 queued shapes, %4 labels\n")
                       .arg(totals.pois / tiles, 0, 'f', 1)
                       .arg(totals.ways / tiles, 0, 'f', 1)
                       .arg(totals.shapes / tiles, 0, 'f', 1)
                       .arg(totals.labels / tiles, 0, 'f', 1);
        }
    }

private:
    static void zoomLevels()
    {
        QTest::addColumn<int>("zoomLevel");
        QTest::newRow("zoom 14") << 14;
        QTest::newRow("zoom 16") << 16;
    }

    /// Runs the work over every tile of the zoom level in QBENCHMARK passes, adding up the
    /// nanoseconds and the passes.
    void timePasses(int zoomLevel, qint64 &time, int &rounds, const std::function<bool(const MFTile &)> &work)
    {
        QBENCHMARK
        {
            QElapsedTimer timer;
            timer.start();
            for (const MFTile &tile : qAsConst(m_tiles[zoomLevel]))
                QVERIFY(work(tile));
            time += timer.nsecsElapsed();
            ++rounds;
        }
    }

    QSharedPointer<MFRenderContext> contextFor(const MFTile &tile)
    {
        const auto job =
            QSharedPointer<MFRendererJob>::create(tile, m_mapFile, m_holder, m_displayModel, 1.0f, false, false);
        return QSharedPointer<MFRenderContext>::create(job, nullptr);
    }

    /// Reads the tile and matches it into a fresh context; false when the read failed.
    bool renderTile(const MFTile &tile)
    {
        const QSharedPointer<MFMapReadResult> result = m_mapFile->readMapData(tile);
        if (!result)
            return false;
        m_renderer->processReadMapData(contextFor(tile), result);
        return true;
    }

    QSharedPointer<QMFGraphicFactory> m_factory = QSharedPointer<QMFGraphicFactory>::create();
    QSharedPointer<MFDisplayModel> m_displayModel = QSharedPointer<MFDisplayModel>::create();
    QSharedPointer<MFMapFile> m_mapFile;
    QSharedPointer<MFRenderThemeHolder> m_holder;
    QSharedPointer<MFStandardRenderer> m_renderer;
    QMap<int, QVector<MFTile>> m_tiles;
    QMap<int, Totals> m_totals;
};

QTEST_MAIN(BenchStandardRenderer)
#include "bench_standardrenderer.moc"
