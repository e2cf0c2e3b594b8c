#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QRegularExpressionMatchIterator>
#include <QStandardPaths>
#include <QTest>

#include "mapsforge/core/mflatlongutils.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/graphics/mftilebitmap.h"
#include "mapsforge/reader/mfmapfile.h"
#include "mapsforge/reader/mfmapreadresult.h"
#include "mapsforge/reader/mfpointofinterest.h"
#include "mapsforge/reader/mfway.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfrule.h"
#include "mapsforge/theme/mfrulevisitor.h"
#include "mapsforge/theme/ruledescription.h"
#include "mapsforge/theme/tilerenderertestsupport.h"
#include "osmarender/osmarenderresources.h"
#include "support/requiredtool.h"
#include "support/testpaths.h"
#include "support/warningrecorder.h"

namespace {

const QString THEME = QStringLiteral(":/osmarender/osmarender.xml");
const QString GOLDEN = testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/golden");
// Roads dotted with dashes of 0 and round caps.
const QString DOTTED_THEME = testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/theme/dotted-lines.xml");
// A pixel differs when one of its channels differs by more than this; a tile matches when at
// most MAX_DIFFERING of its pixels differ (anti-aliasing and text may move by a pixel).
const int CHANNEL_TOLERANCE = 40;
const double MAX_DIFFERING = 0.01;

QString mapPath(const QString &name)
{
    return testpaths::build(VORDANTHIS_TEST_MAPS "/") + name + QStringLiteral(".map");
}

QSharedPointer<MFMapDataStore> openMap(const QString &name)
{
    auto map = QSharedPointer<MFMapFile>::create(new QFile(mapPath(name)), QString());
    return map->open() ? map : nullptr;
}

// Every leaf rule of a theme with the rules above it, outermost first.
class LeafCollector : public MFRuleVisitor
{
public:
    void apply(MFRule &rule) override
    {
        path.append(&rule);
        if (rule.getSubRules().isEmpty())
            leaves.append(path);
        MFRuleVisitor::apply(rule);
        path.removeLast();
    }

    QList<MFRule *> path;
    QList<QList<MFRule *>> leaves;
};

// One element of the map as the rules see it: its tags, and for a way whether it is closed.
struct Element {
    bool node;
    MFClosedType closed;
    QVector<MFTag> tags;
};

bool accepts(const QList<MFRule *> &rules, const Element &element, int zoom)
{
    for (const MFRule *rule : rules) {
        const bool accepted =
            element.node ? rule->acceptsNode(element.tags, zoom) : rule->acceptsWay(element.tags, zoom, element.closed);
        if (!accepted)
            return false;
    }
    return true;
}

QString describe(const QList<MFRule *> &rules)
{
    QStringList parts;
    for (MFRule *rule : rules) {
        QSharedPointer<MFRule> shared(rule, [](MFRule *) {});
        parts.append(
            QStringLiteral("{%1 z%2-%3}").arg(describeTagTest(shared)).arg(rule->getZoomMin()).arg(rule->getZoomMax()));
    }
    return parts.join(QStringLiteral(" > "));
}

// A holder of the built-in theme, which parses it on first use.
QSharedPointer<MFRenderThemeHolder> builtInTheme()
{
    return QSharedPointer<MFRenderThemeHolder>::create(
        QSharedPointer<QMFGraphicFactory>::create(),
        QSharedPointer<MFExternalRenderTheme>::create(new QFile(THEME), nullptr),
        QSharedPointer<MFDisplayModel>::create());
}

QImage renderTile(TileRendererSetup &setup, const MFTile &tile)
{
    const QSharedPointer<MFTileBitmap> bitmap = setup.renderer->executeJob(setup.job(tile, false, false), {});
    if (!bitmap)
        return {};
    return static_cast<QImage *>(bitmap->getImagePointer())->convertToFormat(QImage::Format_RGB32);
}

// The share of pixels of two equal-sized images that differ by more than the tolerance.
double differingShare(const QImage &actual, const QImage &expected)
{
    qint64 differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const QRgb *a = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        const QRgb *e = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            if (qAbs(qRed(a[x]) - qRed(e[x])) > CHANNEL_TOLERANCE
                || qAbs(qGreen(a[x]) - qGreen(e[x])) > CHANNEL_TOLERANCE
                || qAbs(qBlue(a[x]) - qBlue(e[x])) > CHANNEL_TOLERANCE)
                ++differing;
        }
    }
    return double(differing) / (double(actual.width()) * actual.height());
}

} // namespace

// The built-in theme: it parses and renders without a warning, is well-formed XML, uses every
// symbol it ships, has a map feature for every rule, and draws the golden tiles (with one tile of
// a theme of dotted lines beside them).
class TestOsmarenderTheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initOsmarenderResources(); }

    void parsesWithoutWarnings()
    {
        WarningRecorder recorder;
        const QSharedPointer<MFRenderThemeHolder> holder = builtInTheme();
        const QSharedPointer<MFRenderTheme> theme = holder->get();
        QVERIFY(theme);
        QVERIFY2(recorder.warnings().isEmpty(), qPrintable(recorder.warnings().join('\n')));
        QVERIFY(theme->getMapBackground() != theme->getMapBackgroundOutside());
        QVERIFY(!theme->getRules().isEmpty());
    }

    void wellFormed()
    {
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        QVERIFY2(!xmllint.isEmpty(), "xmllint (libxml2-utils) is not installed");
        QProcess process;
        process.start(xmllint,
                      {QStringLiteral("--noout"), testpaths::source(VORDANTHIS_OSMARENDER_DIR "/osmarender.xml")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
        QCOMPARE(process.exitCode(), 0);
    }

    // Every "src" names a symbol that exists, and every symbol is named by some "src".
    void symbolsUsedAndPresent()
    {
        QFile file(THEME);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString xml = QString::fromUtf8(file.readAll());
        QSet<QString> referenced;
        QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("src=\"([^\"]+)\"")).globalMatch(xml);
        while (it.hasNext()) {
            const QString source = it.next().captured(1);
            QVERIFY2(QFile::exists(QStringLiteral(":/osmarender/") + source), qPrintable(source));
            referenced.insert(source);
        }
        const QStringList files = QDir(QStringLiteral(":/osmarender/symbols")).entryList(QDir::Files);
        QVERIFY(!files.isEmpty());
        QStringList unused;
        for (const QString &name : files) {
            if (!referenced.contains(QStringLiteral("symbols/") + name))
                unused.append(name);
        }
        QCOMPARE(unused, QStringList());
    }

    // Every leaf rule matches at least one element of the dense town at some zoom from 8 to 18.
    void everyRuleMatchesTheDenseTown()
    {
        REQUIRE_INSTALLED(QFile::exists(mapPath(QStringLiteral("dense-town"))),
                          QStringLiteral("dense-town.map of the map writer (osmosis)"));
        const QSharedPointer<MFMapDataStore> store = openMap(QStringLiteral("dense-town"));
        QVERIFY(store);
        const QSharedPointer<MFRenderThemeHolder> holder = builtInTheme();
        const QSharedPointer<MFRenderTheme> theme = holder->get();
        QVERIFY(theme);
        LeafCollector collector;
        for (const QSharedPointer<MFRule> &rule : theme->getRules())
            collector.apply(*rule);
        QVERIFY(collector.leaves.size() > 50);

        QVector<bool> matched(collector.leaves.size(), false);
        const MFBoundingBox box = store->boundingBox();
        for (int zoom = 8; zoom <= 18; ++zoom) {
            const MFTile upperLeft(MFMercatorProjection::longitudeToTileX(box.minLongitude, zoom),
                                   MFMercatorProjection::latitudeToTileY(box.maxLatitude, zoom), zoom, 256);
            const MFTile lowerRight(MFMercatorProjection::longitudeToTileX(box.maxLongitude, zoom),
                                    MFMercatorProjection::latitudeToTileY(box.minLatitude, zoom), zoom, 256);
            const QSharedPointer<MFMapReadResult> result = store->readMapData(upperLeft, lowerRight);
            QVERIFY(result);
            QList<Element> elements;
            for (const auto &poi : result->pois)
                elements.append({true, MFClosedType::ANY, poi->tags});
            for (const auto &way : result->ways) {
                const bool closed = !way->latLongs.isEmpty() && MFLatLongUtils::isClosedWay(way->latLongs.first());
                elements.append({false, closed ? MFClosedType::YES : MFClosedType::NO, way->tags});
            }
            for (int leaf = 0; leaf < collector.leaves.size(); ++leaf) {
                for (int element = 0; !matched[leaf] && element < elements.size(); ++element)
                    matched[leaf] = accepts(collector.leaves[leaf], elements[element], zoom);
            }
        }
        QStringList unmatched;
        for (int leaf = 0; leaf < collector.leaves.size(); ++leaf) {
            if (!matched[leaf])
                unmatched.append(describe(collector.leaves[leaf]));
        }
        QVERIFY2(unmatched.isEmpty(), qPrintable(QStringLiteral("rules that match nothing:\n") + unmatched.join('\n')));
    }

    void goldenTiles_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("map");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // The dense town as a whole, its centre, the forest with the peak and the hut, the sea
        // bay and the station; the border map's block at three zooms (the edge of its data
        // shows at zoom 13).
        const struct {
            const char *map;
            int zoom, x, y;
        } tiles[] = {
            {"dense-town", 11, 1098, 713},    {"dense-town", 13, 4392, 2853},   {"dense-town", 15, 17570, 11412},
            {"dense-town", 15, 17570, 11411}, {"dense-town", 15, 17569, 11414}, {"dense-town", 17, 70282, 45650},
            {"dense-town", 17, 70282, 45644}, {"dense-town", 17, 70282, 45655}, {"border", 13, 4468, 2840},
            {"border", 15, 17874, 11362},     {"border", 17, 71498, 45450}};
        for (const auto &tile : tiles) {
            QTest::addRow("%s-%d-%d-%d", tile.map, tile.zoom, tile.x, tile.y)
                << THEME << QString::fromLatin1(tile.map) << tile.zoom << tile.x << tile.y;
        }
        // A theme of dotted lines, which shows dots where the dashes are 0 long.
        QTest::newRow("dotted-border-15-17874-11362") << DOTTED_THEME << "border" << 15 << 17874 << 11362;
    }

    // Each tile matches its golden image, named as its row (regenerated only by
    // golden/regenerate.sh, which runs this test with VORDANTHIS_WRITE_GOLDEN set); on a
    // mismatch the actual tile is written beside the golden one. Rendering logs no warning.
    void goldenTiles()
    {
        QFETCH(QString, theme);
        QFETCH(QString, map);
        QFETCH(int, zoom);
        QFETCH(int, x);
        QFETCH(int, y);
        if (map == QLatin1String("dense-town"))
            REQUIRE_INSTALLED(QFile::exists(mapPath(map)),
                              QStringLiteral("dense-town.map of the map writer (osmosis)"));
        const QSharedPointer<MFMapDataStore> store = openMap(map);
        QVERIFY(store);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        WarningRecorder recorder;
        TileRendererSetup setup(store, theme);
        const QImage actual = renderTile(setup, MFTile(x, y, zoom, 256));
        QVERIFY2(recorder.warnings().isEmpty(), qPrintable(recorder.warnings().join('\n')));
        QCOMPARE(actual.size(), QSize(256, 256));

        const QString goldenPath = GOLDEN + QLatin1Char('/') + name + QStringLiteral(".png");
        if (qEnvironmentVariableIsSet("VORDANTHIS_WRITE_GOLDEN")) {
            QVERIFY(actual.save(goldenPath, "PNG", 0));
            return;
        }
        const QImage expected = QImage(goldenPath).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!expected.isNull(), qPrintable(QStringLiteral("no golden tile ") + goldenPath));
        QCOMPARE(expected.size(), actual.size());
        const double share = differingShare(actual, expected);
        if (share > MAX_DIFFERING) {
            const QString actualPath = GOLDEN + QLatin1Char('/') + name + QStringLiteral(".actual.png");
            actual.save(actualPath, "PNG");
            QFAIL(qPrintable(QStringLiteral("%1 differs from the golden tile in %2 % of its pixels: compare %3 with %4")
                                 .arg(name)
                                 .arg(share * 100.0, 0, 'f', 2)
                                 .arg(actualPath, goldenPath)));
        }
    }
};

QTEST_MAIN(TestOsmarenderTheme)
#include "tst_osmarendertheme.moc"
