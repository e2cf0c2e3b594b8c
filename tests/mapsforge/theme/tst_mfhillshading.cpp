#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "elevation/elevationtestfiles.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/graphics/mfhillshadingbitmap.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/hillshading/mfhgtcache.h"
#include "mapsforge/hillshading/mfhillshadingconfig.h"
#include "mapsforge/hillshading/mfmemorycachinghgtreadertilesource.h"
#include "mapsforge/hillshading/mfshadetilesource.h"
#include "mapsforge/hillshading/mfsimpleshadingalgorithm.h"
#include "mapsforge/render/mfhillshadingcontainer.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/render/mfshaperasterizer.h"
#include "mapsforge/theme/mfhillshading.h"

namespace {

constexpr int DATA = 100;
constexpr int PADDING = 1;

// Answers a bitmap of DATA x DATA data pixels for the cells it holds, null for the others,
// and records every question.
class FakeShadeTileSource : public MFShadeTileSource
{
public:
    void prepare() override {}
    QSharedPointer<MFHillshadingBitmap> getHillshadingBitmap(int latitude, int longitude, double, double) override
    {
        asked << qMakePair(latitude, longitude);
        if (!cells.contains(qMakePair(latitude, longitude)))
            return {};
        QMFGraphicFactory factory;
        const int side = DATA + 2 * PADDING;
        return factory.createMonoBitmap(DATA, DATA, QByteArray(side * side, char(100)), PADDING,
                                        MFBoundingBox(latitude, longitude, latitude + 1, longitude + 1));
    }
    void refreshCache(bool) override {}
    void setShadingAlgorithm(const QSharedPointer<MFShadingAlgorithm> &) override {}
    void setDemFolder(const QString &) override {}
    void setInterpolationOverlap(bool) override {}
    void rebuildCache() override {}

    QSet<QPair<int, int>> cells;
    QList<QPair<int, int>> asked;
};

struct Patch {
    bool hasBitmap;
    float magnitude;
    MFRectangle hillRect;
    MFRectangle tileRect;
};

QSharedPointer<MFRenderContext> contextFor(const MFTile &tile)
{
    auto factory = QSharedPointer<QMFGraphicFactory>::create();
    auto job = QSharedPointer<MFRendererJob>::create(tile, nullptr, nullptr, nullptr, 1.0f, true, false);
    return QSharedPointer<MFRenderContext>::create(job, QSharedPointer<MFShapeRasterizer>::create(factory));
}

// The patches queued at the layer and level, in the order they were added.
QList<Patch> patchesOf(const MFRenderContext &context, int layer, int level)
{
    QList<Patch> patches;
    for (const MFShapePaintContainer &shape : context.ways.at(layer).at(level)) {
        const auto *container = static_cast<const MFHillshadingContainer *>(shape.shapeContainer.data());
        patches << Patch{!container->bitmap.isNull(), container->magnitude, container->hillRect, container->tileRect};
    }
    return patches;
}

int patchCount(const MFRenderContext &context)
{
    int count = 0;
    for (const auto &layer : context.ways)
        for (const auto &level : layer)
            count += level.size();
    return count;
}

MFTile tileAt(double latitude, double longitude, int zoom)
{
    return MFTile(MFMercatorProjection::longitudeToTileX(longitude, zoom),
                  MFMercatorProjection::latitudeToTileY(latitude, zoom), zoom, 256);
}

struct TileEdges {
    double top, left, bottom, right;
};

TileEdges edgesOf(const MFTile &tile)
{
    const MFPoint origin = tile.getOrigin();
    const auto ox = qint64(origin.x);
    const auto oy = qint64(origin.y);
    return {MFMercatorProjection::pixelYToLatitude(double(oy), tile.mapSize),
            MFMercatorProjection::pixelXToLongitude(double(ox), tile.mapSize),
            MFMercatorProjection::pixelYToLatitude(double(oy + tile.tileSize), tile.mapSize),
            MFMercatorProjection::pixelXToLongitude(double(ox + tile.tileSize), tile.mapSize)};
}

bool near(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

} // namespace

// The hill-shading instruction over a configuration, the configuration's cells next to the
// antimeridian, and the tile source's cache rule.
class TestMFHillshading : public QObject
{
    Q_OBJECT

private slots:
    void tileInsideOneCell()
    {
        auto source = QSharedPointer<FakeShadeTileSource>::create();
        source->cells << qMakePair(47, 11);
        auto config = QSharedPointer<MFHillshadingConfig>::create(QString(), nullptr, source, nullptr);
        const MFTile tile = tileAt(47.5, 11.5, 12);
        auto context = contextFor(tile);
        MFHillshading(5, 17, 64, 3, false, 0, nullptr).render(context, config);

        const QList<Patch> patches = patchesOf(*context, 3, 0);
        QCOMPARE(patches.size(), 1);
        QCOMPARE(patchCount(*context), 1);
        const TileEdges e = edgesOf(tile);
        const double w = DATA, h = DATA, p = PADDING;
        const MFRectangle expectedHill(p + (e.left - 11) * w, p + (48 - e.top) * h, w + p - (12 - e.right) * w,
                                       h + p - (e.bottom - 47) * h);
        QVERIFY(patches.first().hasBitmap);
        QCOMPARE(patches.first().hillRect.toString(), expectedHill.toString());
        QCOMPARE(patches.first().tileRect, MFRectangle(0, 0, 256, 256));
        // The share of the bitmap is the tile's share of the cell.
        QVERIFY(near(patches.first().hillRect.getWidth(), (e.right - e.left) * w));
        QVERIFY(std::abs(patches.first().magnitude - 64.0f / 255.0f) < 1e-6f);
    }

    void tileAcrossTheParallel_data()
    {
        QTest::addColumn<bool>("withFiles");
        QTest::addColumn<bool>("always");
        QTest::addColumn<int>("expected");
        QTest::newRow("files") << true << false << 2;
        QTest::newRow("files, always") << true << true << 2;
        QTest::newRow("no files") << false << false << 0;
        QTest::newRow("no files, always: grey cells") << false << true << 2;
    }
    void tileAcrossTheParallel()
    {
        QFETCH(bool, withFiles);
        QFETCH(bool, always);
        QFETCH(int, expected);
        auto source = QSharedPointer<FakeShadeTileSource>::create();
        if (withFiles)
            source->cells << qMakePair(46, 11) << qMakePair(47, 11);
        auto config = QSharedPointer<MFHillshadingConfig>::create(QString(), nullptr, source, nullptr);
        const MFTile tile = tileAt(47.0, 11.3, 9);
        const TileEdges e = edgesOf(tile);
        QVERIFY(e.top > 47 && e.bottom < 47 && e.left > 11 && e.right < 12);
        auto context = contextFor(tile);
        MFHillshading(5, 17, 200, 0, always, 0, nullptr).render(context, config);

        const QList<Patch> patches = patchesOf(*context, 0, 0);
        QCOMPARE(patches.size(), expected);
        if (expected == 0)
            return;
        const double row47 = MFMercatorProjection::latitudeToPixelY(47.0, tile.mapSize) - tile.getOrigin().y;
        // South to north: the cell of 46° first.
        QCOMPARE(patches.at(0).tileRect, MFRectangle(0, row47, 256, 256));
        QCOMPARE(patches.at(1).tileRect, MFRectangle(0, 0, 256, row47));
        for (const Patch &patch : patches) {
            QCOMPARE(patch.hasBitmap, withFiles);
            if (!withFiles)
                QCOMPARE(patch.hillRect, MFRectangle());
        }
        if (withFiles) {
            // The southern cell's share ends at its northern edge, the northern one's starts at its southern edge.
            QCOMPARE(patches.at(0).hillRect.top, double(PADDING));
            QCOMPARE(patches.at(1).hillRect.bottom, double(DATA + PADDING));
        }
    }

    void magnitude_data()
    {
        QTest::addColumn<int>("magnitude");
        QTest::addColumn<float>("expected");
        QTest::newRow("64") << 64 << 64.0f / 255.0f;
        QTest::newRow("200") << 200 << 200.0f / 255.0f;
        QTest::newRow("255") << 255 << 1.0f;
        QTest::newRow("1000") << 1000 << 1.0f;
        QTest::newRow("0") << 0 << 0.0f;
        QTest::newRow("negative") << -20 << 0.0f;
    }
    void magnitude()
    {
        QFETCH(int, magnitude);
        QFETCH(float, expected);
        auto source = QSharedPointer<FakeShadeTileSource>::create();
        auto config = QSharedPointer<MFHillshadingConfig>::create(QString(), nullptr, source, nullptr);
        QCOMPARE(config->getMagnitudeScaleFactor(), 1.0f);
        auto context = contextFor(tileAt(47.5, 11.5, 12));
        MFHillshading(5, 17, qint16(magnitude), 0, true, 0, nullptr).render(context, config);
        const QList<Patch> patches = patchesOf(*context, 0, 0);
        QCOMPARE(patches.size(), 1);
        QVERIFY(std::abs(patches.first().magnitude - expected) < 1e-6f);
        QCOMPARE(MFHillshading::effectiveMagnitude(std::nanf(""), 1.0f), 0.0f);
    }

    void zoomRange_data()
    {
        QTest::addColumn<bool>("withConfig");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("expected");
        QTest::newRow("below the range") << true << 4 << 0;
        QTest::newRow("above the range") << true << 18 << 0;
        QTest::newRow("lowest zoom of the range") << true << 5 << 1;
        QTest::newRow("no configuration, below") << false << 2 << 1;
        QTest::newRow("no configuration, above") << false << 20 << 1;
    }
    void zoomRange()
    {
        QFETCH(bool, withConfig);
        QFETCH(int, zoom);
        QFETCH(int, expected);
        auto source = QSharedPointer<FakeShadeTileSource>::create();
        source->cells << qMakePair(47, 11);
        QSharedPointer<MFHillshadingConfig> config;
        if (withConfig)
            config = QSharedPointer<MFHillshadingConfig>::create(QString(), nullptr, source, nullptr);
        // At zoom 5 the tile holds several cells; the source answers only one of them.
        auto context = contextFor(tileAt(47.5, 11.5, zoom));
        MFHillshading(5, 17, 100, 2, true, 0, nullptr).render(context, config);
        if (expected == 0) {
            QCOMPARE(patchCount(*context), 0);
            return;
        }
        const QList<Patch> patches = patchesOf(*context, 2, 0);
        QVERIFY(patches.size() >= expected);
        if (!withConfig) {
            QCOMPARE(patches.size(), 1);
            QVERIFY(!patches.first().hasBitmap);
            QCOMPARE(patches.first().tileRect, MFRectangle());
            QCOMPARE(patches.first().hillRect, MFRectangle());
            QCOMPARE(patches.first().magnitude, 100.0f);
        }
    }

    void antimeridian_data()
    {
        QTest::addColumn<int>("longitude");
        QTest::addColumn<int>("retried");
        QTest::newRow("180 is W180") << 180 << -180;
        QTest::newRow("181") << 181 << -179;
        QTest::newRow("-181") << -181 << 179;
        QTest::newRow("179: its own place") << 179 << 999;
        QTest::newRow("-180: its own place") << -180 << 999;
        QTest::newRow("far from it") << 11 << 999;
    }
    void antimeridian()
    {
        QFETCH(int, longitude);
        QFETCH(int, retried);
        auto source = QSharedPointer<FakeShadeTileSource>::create();
        source->cells << qMakePair(10, -180) << qMakePair(10, -179) << qMakePair(10, 179);
        MFHillshadingConfig config(QString(), nullptr, source, nullptr);
        const bool found = !config.getShadingTile(10, longitude, 100, 100).isNull();
        if (retried == 999) {
            QCOMPARE(source->asked.size(), 1);
            QCOMPARE(found, source->cells.contains(qMakePair(10, longitude)));
        } else {
            QCOMPARE(source->asked, (QList<QPair<int, int>>{qMakePair(10, longitude), qMakePair(10, retried)}));
            QVERIFY(found);
        }
    }

    void antimeridianTile()
    {
        // The easternmost tile reaches 180°: its cell there is drawn from the file "W180".
        auto source = QSharedPointer<FakeShadeTileSource>::create();
        source->cells << qMakePair(10, -180);
        auto config = QSharedPointer<MFHillshadingConfig>::create(QString(), nullptr, source, nullptr);
        const int zoom = 8;
        const MFTile tile(MFTile::getMaxTileNumber(zoom), MFMercatorProjection::latitudeToTileY(10.5, zoom), zoom, 256);
        auto context = contextFor(tile);
        MFHillshading(5, 17, 200, 0, false, 0, nullptr).render(context, config);
        QVERIFY(source->asked.contains(qMakePair(10, 180)));
        const QList<Patch> patches = patchesOf(*context, 0, 0);
        QCOMPARE(patches.size(), 1);
        QVERIFY(patches.first().hasBitmap);
        // Only the tile's eastern edge: zero width, which the canvas rejects.
        QCOMPARE(patches.first().tileRect.left, 256.0);
    }

    void sourceCache()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        QVERIFY(first.isValid() && second.isValid());
        const QStringList plateau{QStringLiteral("--side"),  QStringLiteral("11"),     QStringLiteral("--pattern"),
                                  QStringLiteral("plateau"), QStringLiteral("--base"), QStringLiteral("500")};
        QVERIFY(elevationtest::makeHgtFiles({QStringList{first.filePath(QStringLiteral("N47E011.hgt"))} + plateau,
                                             QStringList{second.filePath(QStringLiteral("N10E020.hgt"))} + plateau}));
        auto algorithm = QSharedPointer<MFSimpleShadingAlgorithm>::create(0.1, 0.666);
        auto factory = QSharedPointer<QMFGraphicFactory>::create();
        MFMemoryCachingHgtReaderTileSource source(first.path(), algorithm, factory);
        QVERIFY(source.getCurrentCache().isNull());
        QVERIFY(source.isInterpolationOverlap());

        QVERIFY(source.getHillshadingBitmap(47, 11, 100, 100));
        const QSharedPointer<MFHgtCache> cache = source.getCurrentCache();
        QVERIFY(cache);

        // The same folder keeps the cache, and so does the same algorithm object.
        source.setDemFolder(first.path());
        source.setShadingAlgorithm(algorithm);
        source.refreshCache(false);
        QCOMPARE(source.getCurrentCache(), cache);

        // Another folder is crawled at the next request, not before.
        source.setDemFolder(second.path());
        QCOMPARE(source.getCurrentCache(), cache);
        QVERIFY(!source.getHillshadingBitmap(47, 11, 100, 100));
        QVERIFY(source.getCurrentCache() != cache);
        QVERIFY(source.getHillshadingBitmap(10, 20, 100, 100));

        // A new file is found only by a new cache.
        QVERIFY(elevationtest::makeHgt(second.filePath(QStringLiteral("N11E020.hgt")), plateau));
        QVERIFY(!source.getHillshadingBitmap(11, 20, 100, 100));
        const QSharedPointer<MFHgtCache> before = source.getCurrentCache();
        source.rebuildCache();
        QVERIFY(source.getCurrentCache() != before);
        QVERIFY(source.getHillshadingBitmap(11, 20, 100, 100));

        // An equal algorithm that is another object, and another overlap, build new caches.
        const QSharedPointer<MFHgtCache> last = source.getCurrentCache();
        source.setShadingAlgorithm(QSharedPointer<MFSimpleShadingAlgorithm>::create(0.1, 0.666));
        source.refreshCache(false);
        QVERIFY(source.getCurrentCache() != last);
        source.setInterpolationOverlap(false);
        source.refreshCache(false);
        QVERIFY(!source.getCurrentCache()->isInterpolationOverlap());

        // Without folder or algorithm there is no cache.
        source.setDemFolder(QString());
        QVERIFY(!source.getHillshadingBitmap(10, 20, 100, 100));
        QVERIFY(source.getCurrentCache().isNull());
        source.setDemFolder(second.path());
        source.setShadingAlgorithm({});
        QVERIFY(!source.getHillshadingBitmap(10, 20, 100, 100));
        QVERIFY(source.getCurrentCache().isNull());
    }

    void configOwnSource()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        auto algorithm = QSharedPointer<MFSimpleShadingAlgorithm>::create(0.1, 0.666);
        MFHillshadingConfig config(dir.path(), QSharedPointer<QMFGraphicFactory>::create(), nullptr, algorithm);
        auto *source = dynamic_cast<MFMemoryCachingHgtReaderTileSource *>(config.getTileSource().data());
        QVERIFY(source);
        QCOMPARE(source->getDemFolder(), dir.path());
        QCOMPARE(source->getAlgorithm(), algorithm);
        config.setInterpolationOverlap(false);
        QVERIFY(!source->isInterpolationOverlap());
        QVERIFY(source->getCurrentCache().isNull());
        config.prepareTileSource();
        QVERIFY(source->getCurrentCache());
    }
};

QTEST_GUILESS_MAIN(TestMFHillshading)
#include "tst_mfhillshading.moc"
