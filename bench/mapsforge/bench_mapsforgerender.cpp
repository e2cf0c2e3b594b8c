// The tile renderer on the dense town (dense-town.map, made by the build) with two themes side
// by side in one run: the benchmark theme (tests/data/mapsforge/theme/dense-town.xml) and the
// built-in theme (":/osmarender/osmarender.xml"), so that the cost of the built-in theme shows and
// a change that makes its tiles slower is seen. One thread, 256-px tiles, text scale 1,
// labels on, transparent jobs, as the Mapsforge provider renders them (PNG encoding left out).
// For each zoom level 14 to 17 the tiles covering the fixed square around the town's centre of
// the other Mapsforge benchmarks (densetownsquare.h), tile by tile, row by row, each timed pass
// after resetTileDependencies and a purged tile cache, after one warm-up pass; the first, cold
// tile of a new renderer (theme parsed, symbols loaded) is reported apart.
//
// Two bare baselines in the same run: decoding only (MFMapFile::readMapData of the same tiles)
// and bare drawing (the same reads drawn with plain QPainter calls: each way one polyline, or a
// filled polygon when closed and an area, pen and brush chosen by its first tag with the
// theme's colours and widths, casings included; each name drawn once as a haloed text path; no
// rules, layers, label pass or placement along ways).
//
// Prints per theme and zoom: ms per tile for the renderer, decoding and bare drawing, the
// ratios, POIs, ways and labels per tile, and the renderer's split into reading, matching and
// queueing, drawing shapes, the label pass and drawing labels (taken at the renderer's stop
// checks); then the built-in theme's time over the benchmark theme's.
// Goals: benchmark theme: zoom 16 at most 3 ms per tile; within 4x of decoding at zoom 14 and
// 16; within 2x of bare drawing from 14 to 17; the label pass under 10 % of a tile. Built-in
// theme: zoom 16 at most 4 ms per tile; within 5x of decoding at zoom 14 and 16.
// Usage: QT_QPA_PLATFORM=offscreen bench_mapsforgerender [Qt Test options]

#include <QTest>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mfmapelementcontainer.h"
#include "mapsforge/graphics/mftilebitmap.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/reader/mfmapfile.h"
#include "mapsforge/reader/mfmapreadresult.h"
#include "mapsforge/reader/mfpointofinterest.h"
#include "mapsforge/reader/mfway.h"
#include "mapsforge/render/mfcustominmemorytilecache.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/theme/mfdatabaserenderer.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfrenderthemeholder.h"
#include "osmarender/osmarenderresources.h"

#include "densetownsquare.h"
#include "support/testpaths.h"

namespace {

const QString MAP = testpaths::build(VORDANTHIS_TEST_MAPS "/dense-town.map");
// The benchmark theme and the built-in theme, by index.
const QString THEMES[] = {testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/theme/dense-town.xml"),
                          QStringLiteral(":/osmarender/osmarender.xml")};
const char *const THEME_NAMES[] = {"benchmark", "built-in"};
const int THEME_COUNT = 2;
const int ZOOMS[] = {14, 15, 16, 17};
// Reading, matching, shapes, label pass, labels (and the rest of the job).
const int PHASES = 5;

// The renderer's figures of one theme at one zoom.
struct ThemeFigures {
    qint64 rendererNs = 0;
    int rendererTiles = 0;
    qint64 phaseNs[PHASES] = {};
    qint64 labels = 0;
    qint64 coldNs = 0;
};

struct Figures {
    ThemeFigures themes[THEME_COUNT];
    qint64 decodingNs = 0;
    qint64 bareNs = 0;
    int decodingTiles = 0;
    int bareTiles = 0;
    qint64 pois = 0;
    qint64 ways = 0;
    int countedTiles = 0;
};

// A pen and a brush of the benchmark theme for a way's first tag; a second pen for a casing.
struct BareStyle {
    QPen casing = Qt::NoPen;
    QPen pen = Qt::NoPen;
    QBrush brush = Qt::NoBrush;
    bool area = false;
};

BareStyle styleOf(const QVector<MFTag> &tags)
{
    BareStyle style;
    if (tags.isEmpty())
        return style;
    const QString &key = tags.first().key;
    const QString &value = tags.first().value;
    const auto outline = [](const char *colour, double width) { return QPen(QColor(colour), width); };
    if (key == QLatin1String("building")) {
        style = {Qt::NoPen, outline("#bfb3a8", 0.3), QColor("#d9d0c9"), true};
    } else if (key == QLatin1String("landuse") || key == QLatin1String("natural") || key == QLatin1String("leisure")) {
        const bool water = value == QLatin1String("water");
        style = {Qt::NoPen, outline(water ? "#8ab8c8" : "#8fb77f", 0.5), QColor(water ? "#aad3df" : "#add19e"), true};
    } else if (key == QLatin1String("waterway")) {
        style.pen = outline("#aad3df", 4);
    } else if (key == QLatin1String("railway")) {
        style.casing = outline("#707070", 2);
        style.pen = outline("#ffffff", 1.2);
    } else if (key == QLatin1String("highway")) {
        if (value == QLatin1String("primary")) {
            style.casing = outline("#a06010", 4.6);
            style.pen = outline("#fcb66e", 4.0);
        } else if (value == QLatin1String("secondary")) {
            style.casing = outline("#a08020", 4.0);
            style.pen = outline("#f7d898", 3.4);
        } else if (value == QLatin1String("tertiary")) {
            style.casing = outline("#b0a070", 3.4);
            style.pen = outline("#ffffb3", 2.8);
        } else if (value == QLatin1String("footway") || value == QLatin1String("cycleway")
                   || value == QLatin1String("track")) {
            style.pen = outline("#fa8072", 0.8);
        } else {
            style.casing = outline("#b0b0b0", 2.6);
            style.pen = outline("#ffffff", 2.0);
        }
    } else {
        style.pen = outline("#909090", 1);
    }
    return style;
}

QString nameOf(const QVector<MFTag> &tags)
{
    for (const MFTag &tag : tags) {
        if (tag.key == QLatin1String("name"))
            return tag.value;
    }
    return QString();
}

} // namespace

class BenchMapsforgeRender : public QObject
{
    Q_OBJECT

private:
    QSharedPointer<MFMapFile> m_map;
    QHash<int, QVector<MFTile>> m_tiles;
    QHash<int, Figures> m_figures;

    static QSharedPointer<MFRendererJob> jobFor(const MFTile &tile, const QSharedPointer<MFMapFile> &map,
                                                const QSharedPointer<MFRenderThemeHolder> &holder,
                                                const QSharedPointer<MFDisplayModel> &displayModel)
    {
        return QSharedPointer<MFRendererJob>::create(tile, map, holder, displayModel, 1.0f, true, false);
    }

    void drawBare(const MFTile &tile, const MFMapReadResult &result, QImage &image)
    {
        const qint64 mapSize = MFMercatorProjection::getMapSize(tile.zoomLevel, tile.tileSize);
        const MFPoint origin = tile.getOrigin();
        const auto project = [mapSize, origin](const MFLatLong &point) {
            return QPointF(MFMercatorProjection::longitudeToPixelX(point.getLongitude(), mapSize) - origin.x,
                           MFMercatorProjection::latitudeToPixelY(point.getLatitude(), mapSize) - origin.y);
        };
        image.fill(QColor("#f2efe9"));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font;
        font.setPixelSize(10);
        const QPen halo(Qt::white, 2);
        const auto text = [&painter, &font, &halo](const QPointF &at, const QString &name) {
            QPainterPath path;
            path.addText(at, font, name);
            painter.strokePath(path, halo);
            painter.fillPath(path, Qt::black);
        };
        for (const MFRecordPointer<MFWay> &way : result.ways) {
            const BareStyle style = styleOf(way->tags);
            for (const MFLatLongRun block : way->latLongs) {
                QPolygonF polygon;
                polygon.reserve(block.size());
                for (const MFLatLong &point : block)
                    polygon.append(project(point));
                const bool closed = block.size() > 2 && block.first() == block.last();
                if (closed && style.area) {
                    painter.setPen(style.pen);
                    painter.setBrush(style.brush);
                    painter.drawPolygon(polygon);
                } else {
                    painter.setBrush(Qt::NoBrush);
                    if (style.casing.style() != Qt::NoPen) {
                        painter.setPen(style.casing);
                        painter.drawPolyline(polygon);
                    }
                    painter.setPen(style.pen);
                    painter.drawPolyline(polygon);
                }
            }
            const QString name = nameOf(way->tags);
            if (!name.isEmpty() && !way->latLongs.isEmpty() && !way->latLongs.first().isEmpty())
                text(project(way->latLongs.first().first()), name);
        }
        for (const MFRecordPointer<MFPointOfInterest> &poi : result.pois) {
            const QString name = nameOf(poi->tags);
            if (!name.isEmpty())
                text(project(poi->position), name);
        }
    }

private slots:
    void initTestCase()
    {
        initOsmarenderResources();
        m_map = QSharedPointer<MFMapFile>::create(new QFile(MAP), QString());
        if (!m_map->open())
            QSKIP("dense-town.map is made only where the map writer is installed");
        const MFLatLong centre = m_map->boundingBox().getCenterPoint();
        for (const int zoom : ZOOMS)
            m_tiles[zoom] = denseTownSquareTiles(centre, zoom);
    }

    void renderer_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<int>("zoom");
        for (int theme = 0; theme < THEME_COUNT; ++theme) {
            for (const int zoom : ZOOMS)
                QTest::addRow("%s zoom %d", THEME_NAMES[theme], zoom) << theme << zoom;
        }
    }

    void renderer()
    {
        QFETCH(int, theme);
        QFETCH(int, zoom);
        ThemeFigures &figures = m_figures[zoom].themes[theme];
        const auto factory = QSharedPointer<QMFGraphicFactory>::create();
        const auto displayModel = QSharedPointer<MFDisplayModel>::create();
        const auto holder = QSharedPointer<MFRenderThemeHolder>::create(
            factory, QSharedPointer<MFExternalRenderTheme>::create(new QFile(THEMES[theme]), nullptr), displayModel);
        const auto tileCache = QSharedPointer<MFCustomInMemoryTileCache>::create();
        MFDatabaseRenderer renderer(m_map, factory, tileCache, true, true, nullptr);
        int labels = 0;
        renderer.setLabelPassObserver(
            [&labels](const MFTile &, const MFDatabaseRenderer::LabelSet &chosen) { labels += chosen.size(); });
        const QVector<MFTile> &tiles = m_tiles[zoom];

        QElapsedTimer cold;
        cold.start();
        QVERIFY(renderer.executeJob(jobFor(tiles.first(), m_map, holder, displayModel)));
        figures.coldNs = cold.nsecsElapsed();
        for (const MFTile &tile : tiles)
            renderer.executeJob(jobFor(tile, m_map, holder, displayModel));

        QElapsedTimer phase;
        int step = 0;
        const auto split = [&phase, &step, &figures] {
            figures.phaseNs[step++] += phase.nsecsElapsed();
            phase.restart();
            return false;
        };
        QBENCHMARK
        {
            renderer.resetTileDependencies();
            tileCache->purge();
            labels = 0;
            QElapsedTimer pass;
            pass.start();
            for (const MFTile &tile : tiles) {
                const auto job = jobFor(tile, m_map, holder, displayModel);
                step = 0;
                phase.start();
                renderer.executeJob(job, split);
                figures.phaseNs[PHASES - 1] += phase.nsecsElapsed();
            }
            figures.rendererNs += pass.nsecsElapsed();
            figures.rendererTiles += tiles.size();
        }
        figures.labels = labels;
    }

    void decoding_data()
    {
        QTest::addColumn<int>("zoom");
        for (const int zoom : ZOOMS)
            QTest::addRow("zoom %d", zoom) << zoom;
    }

    void decoding()
    {
        QFETCH(int, zoom);
        Figures &figures = m_figures[zoom];
        const QVector<MFTile> &tiles = m_tiles[zoom];
        qint64 pois = 0;
        qint64 ways = 0;
        QBENCHMARK
        {
            pois = ways = 0;
            QElapsedTimer pass;
            pass.start();
            for (const MFTile &tile : tiles) {
                const QSharedPointer<MFMapReadResult> result = m_map->readMapData(tile);
                pois += result->pois.size();
                ways += result->ways.size();
            }
            figures.decodingNs += pass.nsecsElapsed();
            figures.decodingTiles += tiles.size();
        }
        figures.pois = pois;
        figures.ways = ways;
        figures.countedTiles = tiles.size();
    }

    void bareDrawing_data() { decoding_data(); }

    void bareDrawing()
    {
        QFETCH(int, zoom);
        Figures &figures = m_figures[zoom];
        const QVector<MFTile> &tiles = m_tiles[zoom];
        QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
        QBENCHMARK
        {
            QElapsedTimer pass;
            pass.start();
            for (const MFTile &tile : tiles)
                drawBare(tile, *m_map->readMapData(tile), image);
            figures.bareNs += pass.nsecsElapsed();
            figures.bareTiles += tiles.size();
        }
    }

    void cleanupTestCase()
    {
        if (m_figures.isEmpty())
            return;
        const auto ms = [](qint64 ns, int tiles) { return tiles > 0 ? double(ns) / 1e6 / tiles : 0.0; };
        for (int theme = 0; theme < THEME_COUNT; ++theme) {
            qInfo("%s theme", THEME_NAMES[theme]);
            qInfo("zoom tiles  renderer  decoding  bare  xdecoding  xbare  pois/tile ways/tile labels/tile  cold-ms");
            for (const int zoom : ZOOMS) {
                const Figures &f = m_figures[zoom];
                const ThemeFigures &t = f.themes[theme];
                const double renderer = ms(t.rendererNs, t.rendererTiles);
                const double decoding = ms(f.decodingNs, f.decodingTiles);
                const double bare = ms(f.bareNs, f.bareTiles);
                const int tiles = qMax(1, f.countedTiles);
                qInfo("%4d %5d %9.3f %9.3f %6.3f %9.2f %6.2f %10.1f %9.1f %11.1f %8.1f", zoom,
                      int(m_tiles[zoom].size()), renderer, decoding, bare, decoding > 0 ? renderer / decoding : 0.0,
                      bare > 0 ? renderer / bare : 0.0, double(f.pois) / tiles, double(f.ways) / tiles,
                      double(t.labels) / tiles, double(t.coldNs) / 1e6);
            }
            qInfo("zoom  reading  matching  shapes  labelpass  labels   (ms per tile; label pass share)");
            for (const int zoom : ZOOMS) {
                const ThemeFigures &t = m_figures[zoom].themes[theme];
                double total = 0;
                for (const qint64 ns : t.phaseNs)
                    total += double(ns);
                qInfo("%4d %8.3f %9.3f %7.3f %10.3f %7.3f   %.1f %%", zoom, ms(t.phaseNs[0], t.rendererTiles),
                      ms(t.phaseNs[1], t.rendererTiles), ms(t.phaseNs[2], t.rendererTiles),
                      ms(t.phaseNs[3], t.rendererTiles), ms(t.phaseNs[4], t.rendererTiles),
                      total > 0 ? 100.0 * double(t.phaseNs[3]) / total : 0.0);
            }
        }
        qInfo("zoom  built-in/benchmark");
        for (const int zoom : ZOOMS) {
            const ThemeFigures &benchmark = m_figures[zoom].themes[0];
            const ThemeFigures &builtIn = m_figures[zoom].themes[1];
            const double base = ms(benchmark.rendererNs, benchmark.rendererTiles);
            qInfo("%4d %9.2f", zoom, base > 0 ? ms(builtIn.rendererNs, builtIn.rendererTiles) / base : 0.0);
        }
    }
};

QTEST_MAIN(BenchMapsforgeRender)
#include "bench_mapsforgerender.moc"
