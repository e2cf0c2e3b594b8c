// Render themes: parsing and matching.
//
// Parsing: a generated theme of 3,000 rules and 6,000 instructions behind a style menu, parsed
// by MFRenderThemeHandler, side by side with a bare QXmlStreamReader pass over the same file
// that reads every attribute (goal: within 4 times the bare pass, the parse under 200 ms).
//
// Matching: the points of interest and ways of the dense town's zoom-14 and zoom-16 tiles over
// a fixed square around its centre, read once with MFMapFile, matched with the benchmark theme
// (tests/data/mapsforge/theme/dense-town.xml) through a render callback that only counts its
// calls: with cold caches (a theme parsed anew per tile, the parse not timed), with warm caches
// (the same theme again), and the bare walk of the same top-level rules without the caches
// (MFRule::matchNode and matchWay). Prints ms per tile for the three and the share of cache
// hits (goal: warm matching at most half of the bare walk).
// Usage: QT_QPA_PLATFORM=offscreen bench_themeparsing [Qt Test options]

#include <QTest>
#include <QXmlStreamAttribute>
#include <QXmlStreamReader>

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "densetownsquare.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/reader/mfmapfile.h"
#include "mapsforge/reader/mfmapreadresult.h"
#include "mapsforge/render/mfpolylinecontainer.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfmatchingcachekey.h"
#include "mapsforge/theme/mfrendercallback.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfrenderthemehandler.h"
#include "mapsforge/theme/mfrenderthemeholder.h"
#include "mapsforge/theme/mfxmlrenderthememenucallback.h"
#include "mapsforge/theme/mfxmlrenderthemestylelayer.h"
#include "mapsforge/theme/mfxmlrenderthemestylemenu.h"
#include "support/testpaths.h"

namespace {

const QString MAP = testpaths::build(VORDANTHIS_TEST_MAPS "/dense-town.map");
const QString THEME = testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/theme/dense-town.xml");
const int TOP_LEVEL_RULES = 1000;

/// The generated theme: a style menu of ten layers, then 1,000 top-level rules with two
/// sub-rules each (one for ways, one for points of interest), every rule with two
/// instructions.
QByteArray largeTheme()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<rendertheme xmlns=\"http://mapsforge.org/renderTheme\" version=\"5\">\n"
                     "<stylemenu id=\"menu\" defaultlang=\"en\" defaultvalue=\"layer0\">\n";
    for (int layer = 0; layer < 10; ++layer) {
        xml += "<layer id=\"layer" + QByteArray::number(layer) + "\" enabled=\"true\"><name lang=\"en\" value=\"Layer "
               + QByteArray::number(layer) + "\"/>";
        for (int category = 0; category < 10; ++category)
            xml += "<cat id=\"c" + QByteArray::number(layer * 10 + category) + "\"/>";
        xml += "</layer>\n";
    }
    xml += "</stylemenu>\n";
    for (int rule = 0; rule < TOP_LEVEL_RULES; ++rule) {
        const QByteArray n = QByteArray::number(rule);
        xml += "<rule cat=\"c" + QByteArray::number(rule % 100) + "\" e=\"any\" k=\"key" + QByteArray::number(rule % 50)
               + "\" v=\"value" + n + "|other" + n + "\" zoom-min=\"" + QByteArray::number(10 + rule % 6) + "\">\n"
               + "  <area fill=\"#a0c0e0\" stroke=\"#405060\" stroke-width=\"0.5\"/>\n"
               + "  <line stroke=\"#303030\" stroke-width=\"1.5\" stroke-dasharray=\"4,2\"/>\n"
               + "  <rule e=\"way\" k=\"name\" v=\"*\" zoom-min=\"15\">\n"
               + "    <caption k=\"name\" font-size=\"11\" fill=\"#000000\" stroke=\"#ffffff\" stroke-width=\"2\"/>\n"
               + "    <pathText k=\"name\" font-size=\"10\" fill=\"#202020\"/>\n" + "  </rule>\n"
               + "  <rule e=\"node\" k=\"amenity\" v=\"a" + n + "\">\n" + "    <circle r=\"3\" fill=\"#ff0000\"/>\n"
               + "    <caption k=\"name\" dy=\"-8\" font-size=\"10\" fill=\"#000000\"/>\n" + "  </rule>\n"
               + "</rule>\n";
    }
    xml += "</rendertheme>\n";
    return xml;
}

class AllCategories : public MFXmlRenderThemeMenuCallback
{
public:
    QSet<QString> getCategories(const QSharedPointer<MFXmlRenderThemeStyleMenu> &styleMenu) override
    {
        QSet<QString> categories;
        for (const QSharedPointer<MFXmlRenderThemeStyleLayer> &layer : styleMenu->getLayers())
            categories.unite(layer->getCategories());
        return categories;
    }
};

/// Counts the calls and does nothing else.
class CountingCallback : public MFRenderCallback
{
public:
    void renderArea(const QSharedPointer<MFRenderContext> &, const QSharedPointer<MFPaint> &,
                    const QSharedPointer<MFPaint> &, int, const QSharedPointer<MFPolylineContainer> &) override
    {
        ++calls;
    }
    void renderAreaCaption(const QSharedPointer<MFRenderContext> &, MFDisplay, int, const QString &, float, float,
                           const QSharedPointer<MFPaint> &, const QSharedPointer<MFPaint> &, MFPosition, int,
                           const QSharedPointer<MFPolylineContainer> &) override
    {
        ++calls;
    }
    void renderAreaSymbol(const QSharedPointer<MFRenderContext> &, MFDisplay, int, const QSharedPointer<MFBitmap> &,
                          const QSharedPointer<MFPolylineContainer> &) override
    {
        ++calls;
    }
    void renderPointOfInterestCaption(const QSharedPointer<MFRenderContext> &, MFDisplay, int, const QString &, float,
                                      float, const QSharedPointer<MFPaint> &, const QSharedPointer<MFPaint> &,
                                      MFPosition, int, const MFRecordPointer<MFPointOfInterest> &) override
    {
        ++calls;
    }
    void renderPointOfInterestCircle(const QSharedPointer<MFRenderContext> &, float, const QSharedPointer<MFPaint> &,
                                     const QSharedPointer<MFPaint> &, int,
                                     const MFRecordPointer<MFPointOfInterest> &) override
    {
        ++calls;
    }
    void renderPointOfInterestSymbol(const QSharedPointer<MFRenderContext> &, MFDisplay, int,
                                     const QSharedPointer<MFBitmap> &,
                                     const MFRecordPointer<MFPointOfInterest> &) override
    {
        ++calls;
    }
    void renderWay(const QSharedPointer<MFRenderContext> &, const QSharedPointer<MFPaint> &, float, int,
                   const QSharedPointer<MFPolylineContainer> &) override
    {
        ++calls;
    }
    void renderWaySymbol(const QSharedPointer<MFRenderContext> &, MFDisplay, int, const QSharedPointer<MFBitmap> &,
                         float, bool, bool, float, float, bool, const QSharedPointer<MFPolylineContainer> &) override
    {
        ++calls;
    }
    void renderWayText(const QSharedPointer<MFRenderContext> &, MFDisplay, int, const QString &, float,
                       const QSharedPointer<MFPaint> &, const QSharedPointer<MFPaint> &, bool, float, float, bool,
                       const QSharedPointer<MFPolylineContainer> &) override
    {
        ++calls;
    }

    qint64 calls = 0;
};

/// What one tile hands the theme: its points of interest and its ways as the renderer sees them.
struct TileData {
    MFTile tile;
    QVector<MFRecordPointer<MFPointOfInterest>> pois;
    QVector<QSharedPointer<MFPolylineContainer>> ways;
};

} // namespace

class BenchThemeParsing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_largeTheme = m_dir.filePath(QStringLiteral("large.xml"));
        QFile file(m_largeTheme);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(largeTheme());
        file.close();

        MFMapFile mapFile(new QFile(MAP), QString());
        QVERIFY(mapFile.open());
        const MFLatLong centre = mapFile.boundingBox().getCenterPoint();
        for (const int zoomLevel : {14, 16}) {
            for (const MFTile &tile : denseTownSquareTiles(centre, zoomLevel)) {
                TileData data{tile, {}, {}};
                const QSharedPointer<MFMapReadResult> result = mapFile.readMapData(data.tile);
                QVERIFY(result);
                data.pois = result->pois;
                for (const MFRecordPointer<MFWay> &way : qAsConst(result->ways))
                    data.ways.append(QSharedPointer<MFPolylineContainer>::create(way, data.tile, data.tile));
                m_elements += data.pois.size() + data.ways.size();
                m_tiles.append(data);
            }
        }
        QVERIFY(m_elements > 0);
    }

    void parseTheme()
    {
        AllCategories callback;
        int rules = 0;
        QBENCHMARK
        {
            const auto source = QSharedPointer<MFExternalRenderTheme>::create(new QFile(m_largeTheme), &callback);
            QElapsedTimer timer;
            timer.start();
            const QSharedPointer<MFRenderTheme> theme =
                MFRenderThemeHandler::getRenderTheme(m_factory, m_displayModel, source);
            m_parseTime += timer.nsecsElapsed();
            ++m_parseRounds;
            rules = theme ? theme->getRules().size() : 0;
        }
        QCOMPARE(rules, TOP_LEVEL_RULES);
    }

    void bareReader()
    {
        qint64 attributes = 0;
        QBENCHMARK
        {
            QElapsedTimer timer;
            timer.start();
            QFile file(m_largeTheme);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QXmlStreamReader reader(&file);
            attributes = 0;
            while (!reader.atEnd()) {
                if (reader.readNext() != QXmlStreamReader::StartElement)
                    continue;
                const QString name = reader.name().toString();
                for (const QXmlStreamAttribute &attribute : reader.attributes())
                    attributes += attribute.name().toString().size() + attribute.value().toString().size();
                attributes += name.size();
            }
            m_bareTime += timer.nsecsElapsed();
            ++m_bareRounds;
        }
        QVERIFY(attributes > 0);
    }

    void matchCold()
    {
        QBENCHMARK
        {
            CountingCallback callback;
            for (const TileData &tile : qAsConst(m_tiles)) {
                const QSharedPointer<MFRenderTheme> theme = parseBenchmarkTheme();
                m_coldTime += matchTile(theme, tile, callback);
            }
            ++m_coldRounds;
        }
    }

    void matchWarm()
    {
        const QSharedPointer<MFRenderTheme> theme = parseBenchmarkTheme();
        CountingCallback warmUp;
        for (const TileData &tile : qAsConst(m_tiles))
            matchTile(theme, tile, warmUp);
        // Qt Test may run this function more than once; the counts add up over every run.
        QBENCHMARK
        {
            CountingCallback callback;
            for (const TileData &tile : qAsConst(m_tiles))
                m_warmTime += matchTile(theme, tile, callback);
            m_warmCalls += callback.calls;
            ++m_warmRounds;
        }
    }

    void bareRuleWalk()
    {
        const QSharedPointer<MFRenderTheme> theme = parseBenchmarkTheme();
        QBENCHMARK
        {
            for (const TileData &tile : qAsConst(m_tiles)) {
                const QSharedPointer<MFRenderContext> context = contextFor(tile.tile);
                CountingCallback callback;
                QElapsedTimer timer;
                timer.start();
                for (const MFRecordPointer<MFPointOfInterest> &poi : tile.pois) {
                    MFRenderInstructionList matching;
                    for (const QSharedPointer<MFRule> &rule : theme->getRules())
                        rule->matchNode(callback, context, matching, poi);
                }
                for (const QSharedPointer<MFPolylineContainer> &way : tile.ways) {
                    const MFClosedType closed = way->isClosedWay() ? MFClosedType::YES : MFClosedType::NO;
                    MFRenderInstructionList matching;
                    for (const QSharedPointer<MFRule> &rule : theme->getRules())
                        rule->matchWay(callback, way, tile.tile, closed, matching, context);
                }
                m_bareWalkTime += timer.nsecsElapsed();
                m_bareWalkCalls += callback.calls;
            }
            ++m_bareWalkRounds;
        }
    }

    void cleanupTestCase()
    {
        QTextStream out(stdout);
        if (m_parseRounds && m_bareRounds) {
            const double parse = m_parseTime / 1e6 / m_parseRounds;
            const double bare = m_bareTime / 1e6 / m_bareRounds;
            out << QStringLiteral("theme of %1 rules and %2 instructions with a style menu\n")
                       .arg(TOP_LEVEL_RULES * 3)
                       .arg(TOP_LEVEL_RULES * 6);
            out << QStringLiteral("  MFRenderThemeHandler: %1 ms (goal: under 200 ms)\n").arg(parse, 0, 'f', 2);
            out << QStringLiteral("  bare QXmlStreamReader pass: %1 ms\n").arg(bare, 0, 'f', 2);
            out << QStringLiteral("  ratio: %1 (goal: at most 4)\n").arg(parse / bare, 0, 'f', 2);
        }
        if (m_coldRounds && m_warmRounds && m_bareWalkRounds) {
            const double tiles = m_tiles.size();
            const double cold = m_coldTime / 1e6 / m_coldRounds / tiles;
            const double warm = m_warmTime / 1e6 / m_warmRounds / tiles;
            const double bare = m_bareWalkTime / 1e6 / m_bareWalkRounds / tiles;
            // Within a tile every key after its first element is a hit with cold caches; warm
            // caches that hold every key of the run hit always.
            int coldMisses = 0;
            QSet<MFMatchingCacheKey> allKeys;
            for (const TileData &tile : qAsConst(m_tiles)) {
                QSet<MFMatchingCacheKey> keys;
                for (const MFRecordPointer<MFPointOfInterest> &poi : tile.pois)
                    keys.insert(MFMatchingCacheKey(poi->tags, tile.tile.zoomLevel, MFClosedType::NO));
                for (const QSharedPointer<MFPolylineContainer> &way : tile.ways)
                    keys.insert(MFMatchingCacheKey(way->getTags(), tile.tile.zoomLevel,
                                                   way->isClosedWay() ? MFClosedType::YES : MFClosedType::NO));
                coldMisses += keys.size();
                allKeys.unite(keys);
            }
            out << QStringLiteral("matching %1 tiles at zoom 14 and 16, %2 elements\n")
                       .arg(m_tiles.size())
                       .arg(m_elements);
            out << QStringLiteral("  cold caches: %1 ms per tile, %2 % cache hits\n")
                       .arg(cold, 0, 'f', 3)
                       .arg(100.0 * (m_elements - coldMisses) / m_elements, 0, 'f', 1);
            out << QStringLiteral("  warm caches: %1 ms per tile, %2 distinct keys (cache of %3)\n")
                       .arg(warm, 0, 'f', 3)
                       .arg(allKeys.size())
                       .arg(MFRenderTheme::MATCHING_CACHE_SIZE);
            out << QStringLiteral("  bare rule walk: %1 ms per tile\n").arg(bare, 0, 'f', 3);
            out << QStringLiteral("  render calls per pass: %1 warm, %2 bare\n")
                       .arg(m_warmCalls / m_warmRounds)
                       .arg(m_bareWalkCalls / m_bareWalkRounds);
            out << QStringLiteral("  warm / bare: %1 (goal: at most 0.5)\n").arg(warm / bare, 0, 'f', 2);
        }
    }

private:
    QSharedPointer<MFRenderTheme> parseBenchmarkTheme()
    {
        return MFRenderThemeHandler::getRenderTheme(
            m_factory, m_displayModel, QSharedPointer<MFExternalRenderTheme>::create(new QFile(THEME), nullptr));
    }

    /// A context of a job at the tile; the theme is handed to the matching directly.
    QSharedPointer<MFRenderContext> contextFor(const MFTile &tile)
    {
        const auto job =
            QSharedPointer<MFRendererJob>::create(tile, nullptr, nullptr, m_displayModel, 1.0f, false, false);
        return QSharedPointer<MFRenderContext>::create(job, nullptr);
    }

    /// Nanoseconds the theme takes to match every element of the tile.
    qint64 matchTile(const QSharedPointer<MFRenderTheme> &theme, const TileData &tile, CountingCallback &callback)
    {
        const QSharedPointer<MFRenderContext> context = contextFor(tile.tile);
        QElapsedTimer timer;
        timer.start();
        for (const MFRecordPointer<MFPointOfInterest> &poi : tile.pois)
            theme->matchNode(callback, context, poi);
        for (const QSharedPointer<MFPolylineContainer> &way : tile.ways) {
            if (way->isClosedWay())
                theme->matchClosedWay(callback, context, way);
            else
                theme->matchLinearWay(callback, context, way);
        }
        return timer.nsecsElapsed();
    }

    QSharedPointer<QMFGraphicFactory> m_factory = QSharedPointer<QMFGraphicFactory>::create();
    QSharedPointer<MFDisplayModel> m_displayModel = QSharedPointer<MFDisplayModel>::create();
    QTemporaryDir m_dir;
    QString m_largeTheme;
    QVector<TileData> m_tiles;
    int m_elements = 0;
    qint64 m_parseTime = 0;
    int m_parseRounds = 0;
    qint64 m_bareTime = 0;
    int m_bareRounds = 0;
    qint64 m_coldTime = 0;
    int m_coldRounds = 0;
    qint64 m_warmTime = 0;
    int m_warmRounds = 0;
    qint64 m_bareWalkTime = 0;
    int m_bareWalkRounds = 0;
    qint64 m_warmCalls = 0;
    qint64 m_bareWalkCalls = 0;
};

QTEST_MAIN(BenchThemeParsing)
#include "bench_themeparsing.moc"
