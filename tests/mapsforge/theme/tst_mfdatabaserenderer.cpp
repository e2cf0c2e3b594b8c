#include <QTest>

#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/graphics/mftilebitmap.h"
#include "mapsforge/graphics/qmfbitmapinterface.h"
#include "mapsforge/labeltestsupport.h"
#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/reader/mfmapreadresult.h"
#include "mapsforge/reader/mfpointofinterest.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfshaperasterizer.h"
#include "mapsforge/render/mftilebasedlabelstore.h"
#include "mapsforge/theme/tilerenderertestsupport.h"
#include "support/testpaths.h"

namespace {

using Label = QSharedPointer<MFMapElementContainer>;
using LabelSet = MFDatabaseRenderer::LabelSet;

const MFTile TILE(35750, 22726, 16, 256);
const MFTile RIGHT(TILE.tileX + 1, TILE.tileY, 16, 256);
const MFTile BELOW_RIGHT(TILE.tileX + 1, TILE.tileY + 1, 16, 256);
const int GREY = int(0xFFC0C0C0u);
const int MAP_BACKGROUND = int(0xFFF8F8F8u);

QString themePath(const char *name)
{
    return testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/theme/") + QLatin1String(name);
}

// A label at (x, y) pixels from the tile's top-left corner.
Label label(const MFTile &tile, double x, double y, int priority = 1, double half = 5,
            MFDisplay display = MFDisplay::IFSPACE)
{
    const MFPoint origin = tile.getOrigin();
    return QSharedPointer<BoxLabel>::create(MFPoint(origin.x + x, origin.y + y), priority, half, display);
}

// A map store of chosen points of interest over a chosen box; counts its reads.
class FixedMapDataStore : public MFMapDataStore
{
public:
    MFBoundingBox boundingBox() const override { return box; }
    void close() override {}
    qint64 getDataTimestamp(const MFTile &) const override { return 1234; }
    QSharedPointer<MFMapReadResult> readMapData(const MFTile &) override
    {
        ++reads;
        auto result = QSharedPointer<MFMapReadResult>::create();
        result->pois = pois;
        return result;
    }
    QSharedPointer<MFMapReadResult> readPoiData(const MFTile &tile) override { return readMapData(tile); }
    MFLatLong startPosition() const override { return MFLatLong(); }
    int startZoomLevel() const override { return 0; }
    bool supportsTile(const MFTile &) const override { return covered; }

    // A labelled point (x, y) pixels from the tile's top-left corner.
    void addPoi(const MFTile &tile, double x, double y, const QString &name)
    {
        const qint64 mapSize = MFMercatorProjection::getMapSize(tile.zoomLevel, tile.tileSize);
        const MFPoint origin = tile.getOrigin();
        pois.append(QSharedPointer<MFPointOfInterest>::create(
            5,
            QVector<MFTag>{MFTag(QStringLiteral("label"), QStringLiteral("center")),
                           MFTag(QStringLiteral("name"), name)},
            MFLatLong(MFMercatorProjection::pixelYToLatitude(origin.y + y, mapSize),
                      MFMercatorProjection::pixelXToLongitude(origin.x + x, mapSize))));
    }

    MFBoundingBox box;
    bool covered = true;
    int reads = 0;
    QVector<MFRecordPointer<MFPointOfInterest>> pois;
};

QImage imageOf(const QSharedPointer<MFTileBitmap> &bitmap)
{
    auto *image = dynamic_cast<QMFBitmapInterface *>(bitmap.data());
    return image ? *image->getImage() : QImage();
}

// The renderer with its label pass open to the test.
class LabelPassRenderer : public MFDatabaseRenderer
{
public:
    using MFDatabaseRenderer::MFDatabaseRenderer;
    using MFDatabaseRenderer::processLabels;
};

} // namespace

// The tile renderer: the label pass with its record of labels crossing borders, the whole job
// with its backgrounds, the stop check, a missing theme and the optional label store.
class TestMFDatabaseRenderer : public QObject
{
    Q_OBJECT

private:
    QSharedPointer<QMFGraphicFactory> m_factory = QSharedPointer<QMFGraphicFactory>::create();
    QSharedPointer<MFDisplayModel> m_displayModel = QSharedPointer<MFDisplayModel>::create();
    QSharedPointer<MFCustomInMemoryTileCache> m_tileCache;
    QSharedPointer<LabelPassRenderer> m_renderer;

    QSharedPointer<LabelPassRenderer> makeRenderer(bool renderLabels = true, bool cacheLabels = true)
    {
        m_tileCache = QSharedPointer<MFCustomInMemoryTileCache>::create();
        return QSharedPointer<LabelPassRenderer>::create(nullptr, m_factory, m_tileCache, renderLabels, cacheLabels,
                                                         nullptr);
    }

    // The label pass of the tile over the labels as its own.
    LabelSet pass(const MFTile &tile, const QList<Label> &labels)
    {
        const auto job =
            QSharedPointer<MFRendererJob>::create(tile, nullptr, nullptr, m_displayModel, 1.0f, true, false);
        const auto context =
            QSharedPointer<MFRenderContext>::create(job, QSharedPointer<MFShapeRasterizer>::create(m_factory));
        context->labels = labels;
        return m_renderer->processLabels(context);
    }

private slots:
    void init() { m_renderer = makeRenderer(); }

    void firstTileDrawsAllAndRecordsCrossing()
    {
        const Label inside = label(TILE, 128, 128, 1);
        const Label crossing = label(TILE, 254, 100, 1);
        const Label corner = label(TILE, 254, 254, 1);
        const Label weaker = label(TILE, 250, 104, 0);
        QCOMPARE(pass(TILE, {inside, crossing, corner, weaker}), LabelSet({inside, crossing, corner}));
        // The neighbours receive the very objects that reach into them.
        QCOMPARE(pass(RIGHT, {}), LabelSet({crossing, corner}));
        QCOMPARE(pass(BELOW_RIGHT, {}), LabelSet({corner}));
    }

    void neighbourDropsOwnCrossingLabels()
    {
        const Label crossing = label(TILE, 254, 100, 1);
        pass(TILE, {crossing});
        const Label strongerIntoTile = label(RIGHT, 2, 200, 99);
        const Label clashingInherited = label(RIGHT, 6, 100, 99);
        const Label own = label(RIGHT, 128, 128, 1);
        QCOMPARE(pass(RIGHT, {strongerIntoTile, clashingInherited, own}), LabelSet({crossing, own}));
    }

    void alwaysLabelsAcrossBorders()
    {
        const Label always = label(TILE, 254, 100, 1, 5, MFDisplay::ALWAYS);
        const Label plain = label(TILE, 254, 30, 1);
        pass(TILE, {always, plain});
        // An inherited ALWAYS label removes no current label, and a current ALWAYS label is not
        // removed by an inherited one.
        const Label underAlways = label(RIGHT, 6, 100, 1);
        const Label ownAlways = label(RIGHT, 6, 30, 1, 5, MFDisplay::ALWAYS);
        QCOMPARE(pass(RIGHT, {underAlways, ownAlways}), LabelSet({always, plain, underAlways, ownAlways}));
    }

    void labelWhollyOnANeighbourIsLeftToIt()
    {
        const Label onNeighbour = label(TILE, 300, 100, 50);
        QCOMPARE(pass(TILE, {onNeighbour}), LabelSet());
        QCOMPARE(pass(RIGHT, {}), LabelSet());
    }

    void resetForgetsUnlessTheCacheHoldsTheTile()
    {
        const Label crossing = label(TILE, 254, 100, 1);
        pass(TILE, {crossing});
        m_renderer->resetTileDependencies();
        const Label intoTile = label(RIGHT, 2, 200, 1);
        QCOMPARE(pass(RIGHT, {intoTile}), LabelSet({intoTile}));

        m_renderer->resetTileDependencies();
        m_tileCache->insertTile(TILE);
        const Label again = label(RIGHT, 2, 200, 1);
        QCOMPARE(pass(RIGHT, {again}), LabelSet());
    }

    void secondRenderingInheritsFromTilesRenderedSince()
    {
        const Label fromRight = label(RIGHT, 2, 200, 1);
        QCOMPARE(pass(RIGHT, {fromRight}), LabelSet({fromRight}));
        QVERIFY(pass(TILE, {}).contains(fromRight));
        // The tile is rendered again (it left the caches): every neighbour since the reset counts.
        const Label crossingAgain = label(TILE, 254, 30, 9);
        const Label inside = label(TILE, 100, 100, 1);
        QCOMPARE(pass(TILE, {crossingAgain, inside}), LabelSet({fromRight, inside}));
    }

    void secondRenderingKeepsOwnLabelsNeighboursTookOver()
    {
        const Label crossing = label(TILE, 254, 100, 1);
        const Label inside = label(TILE, 100, 100, 1);
        QCOMPARE(pass(TILE, {crossing, inside}), LabelSet({crossing, inside}));
        QCOMPARE(pass(RIGHT, {}), LabelSet({crossing}));
        // Rendered again: the right neighbour shows the first crossing label, so the tile draws
        // that object rather than its new copy.
        const Label insideAgain = label(TILE, 100, 100, 1);
        QCOMPARE(pass(TILE, {label(TILE, 254, 100, 1), insideAgain}), LabelSet({crossing, insideAgain}));
    }

    void cacheLabelsWithoutRenderLabelsOnlyThins()
    {
        m_renderer = makeRenderer(false, true);
        const Label crossing = label(TILE, 254, 100, 2);
        const Label weaker = label(TILE, 250, 104, 1);
        QCOMPARE(pass(TILE, {crossing, weaker}), LabelSet({crossing}));
        QCOMPARE(pass(RIGHT, {}), LabelSet());
        const Label intoTile = label(RIGHT, 2, 100, 1);
        QCOMPARE(pass(RIGHT, {intoTile}), LabelSet({intoTile}));
    }

    void transparentTileKeepsTransparentPixels()
    {
        const auto store = QSharedPointer<FixedMapDataStore>::create();
        TileRendererSetup setup(store, themePath("tile-renderer.xml"));
        QImage image = imageOf(setup.render(TILE));
        QCOMPARE(qAlpha(image.pixel(10, 10)), 0);
        QCOMPARE(setup.render(TILE)->getTimestamp(), qint64(1234));

        setup.displayModel->setBackgroundColor(int(0xFF000000u));
        image = imageOf(setup.render(TILE));
        QCOMPARE(image.pixel(10, 10), 0xFFEEEEEEu);
    }

    void tileOutsideTheMapIsPlain()
    {
        const auto store = QSharedPointer<FixedMapDataStore>::create();
        store->covered = false;
        store->addPoi(TILE, 128, 128, QStringLiteral("Nowhere"));
        TileRendererSetup setup(store, themePath("border-labels.xml"));
        const QImage image = imageOf(setup.render(TILE));
        QCOMPARE(store->reads, 0);
        QVERIFY(setup.order.isEmpty());
        for (int y = 0; y < 256; y += 15) {
            for (int x = 0; x < 256; x += 15)
                QCOMPARE(image.pixel(x, y), quint32(GREY));
        }
    }

    void outsideTheBoxIsPaintedOverLabels()
    {
        const auto store = QSharedPointer<FixedMapDataStore>::create();
        const qint64 mapSize = MFMercatorProjection::getMapSize(16, 256);
        const MFPoint origin = TILE.getOrigin();
        // The map ends at the middle of the tile; a caption straddles its edge.
        store->box = MFBoundingBox(MFMercatorProjection::pixelYToLatitude(origin.y + 512, mapSize),
                                   MFMercatorProjection::pixelXToLongitude(origin.x - 256, mapSize),
                                   MFMercatorProjection::pixelYToLatitude(origin.y - 256, mapSize),
                                   MFMercatorProjection::pixelXToLongitude(origin.x + 128, mapSize));
        store->addPoi(TILE, 128, 100, QStringLiteral("Straddling the edge of the map"));
        TileRendererSetup setup(store, themePath("border-labels.xml"));
        const QImage image = imageOf(setup.render(TILE));
        QCOMPARE(setup.passes.value(TILE).size(), 1);
        QCOMPARE(image.pixel(20, 200), quint32(MAP_BACKGROUND));
        for (int y = 0; y < 256; ++y) {
            for (int x = 129; x < 256; ++x) {
                if (image.pixel(x, y) != quint32(GREY))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 not overpainted").arg(x).arg(y)));
            }
        }
        // Left of the edge the caption was drawn.
        bool drawn = false;
        for (int x = 60; x < 128 && !drawn; ++x)
            drawn = image.pixel(x, 100) != quint32(MAP_BACKGROUND) && image.pixel(x, 100) != quint32(GREY);
        QVERIFY(drawn);
    }

    void labelsOnlyJob()
    {
        const auto store = QSharedPointer<FixedMapDataStore>::create();
        store->addPoi(TILE, 128, 128, QStringLiteral("Label only"));
        TileRendererSetup setup(store, themePath("border-labels.xml"));
        MapsforgeWarnings warnings;
        const QImage image = imageOf(setup.renderer->executeJob(setup.job(TILE, true)));
        QCOMPARE(setup.passes.value(TILE).size(), 1);
        QCOMPARE(image.pixel(128, 128), quint32(GREY));
    }

    void missingThemeGivesAPlainTile()
    {
        const auto store = QSharedPointer<FixedMapDataStore>::create();
        store->addPoi(TILE, 128, 128, QStringLiteral("Unseen"));
        TileRendererSetup setup(store, themePath("absent.xml"));
        setup.displayModel->setBackgroundColor(int(0xFF102030u));
        MapsforgeWarnings warnings;
        QImage image = imageOf(setup.render(TILE));
        QCOMPARE(image.pixel(30, 30), 0xFF102030u);
        setup.render(RIGHT);
        QCOMPARE(store->reads, 0);
        QVERIFY(setup.order.isEmpty());
        const auto rendererWarnings = [&warnings] {
            return warnings.take().filter(QStringLiteral("render theme missing")).size();
        };
        QCOMPARE(rendererWarnings(), 1);

        const auto otherHolder = QSharedPointer<MFRenderThemeHolder>::create(
            setup.factory, QSharedPointer<MFExternalRenderTheme>::create(new QFile(themePath("absent.xml")), nullptr),
            setup.displayModel);
        setup.renderer->executeJob(
            QSharedPointer<MFRendererJob>::create(TILE, store, otherHolder, setup.displayModel, 1.0f, true, false));
        QCOMPARE(rendererWarnings(), 1);
        setup.render(TILE);
        QCOMPARE(rendererWarnings(), 1);
    }

    void stopCheck_data()
    {
        QTest::addColumn<int>("stopAt");
        QTest::newRow("after reading") << 1;
        QTest::newRow("after matching") << 2;
        QTest::newRow("after drawing shapes") << 3;
        QTest::newRow("after the label pass") << 4;
    }

    void stopCheck()
    {
        QFETCH(int, stopAt);
        const auto store = QSharedPointer<FixedMapDataStore>::create();
        store->addPoi(TILE, 250, 128, QStringLiteral("On the border"));
        TileRendererSetup setup(store, themePath("border-labels.xml"));
        int asked = 0;
        const QImage image = imageOf(setup.render(TILE, [&asked, stopAt] { return ++asked == stopAt; }));
        QCOMPARE(asked, stopAt);
        QCOMPARE(store->reads, 1);
        for (int y = 0; y < 256; y += 15) {
            for (int x = 0; x < 256; x += 15)
                QCOMPARE(image.pixel(x, y), quint32(GREY));
        }
        QCOMPARE(setup.order.size(), stopAt == 4 ? 1 : 0);

        // A label pass that did not run marked nothing: the neighbour keeps its own label that
        // reaches back into the tile. After a label pass, the neighbour draws the tile's label
        // instead.
        store->pois.clear();
        store->addPoi(RIGHT, 4, 60, QStringLiteral("Reaching back"));
        setup.render(RIGHT);
        const LabelSet onRight = setup.passes.value(RIGHT);
        QCOMPARE(onRight.size(), 1);
        const double expectedX = stopAt == 4 ? TILE.getOrigin().x + 250 : RIGHT.getOrigin().x + 4;
        QCOMPARE(qRound((*onRight.cbegin())->getPosition().x), qRound(expectedX));
    }

    void labelStoreReceivesLabelsWhenTheyAreNotDrawn()
    {
        const auto store = QSharedPointer<FixedMapDataStore>::create();
        store->addPoi(TILE, 128, 128, QStringLiteral("Stored"));
        TileRendererSetup setup(store, themePath("border-labels.xml"));
        const auto labelStore = QSharedPointer<MFTileBasedLabelStore>::create(10);
        setup.renderer->setLabelStore(labelStore);
        setup.render(TILE);
        QCOMPARE(labelStore->getVersion(), 0);

        setup.makeRenderer(false, true);
        setup.renderer->setLabelStore(labelStore);
        setup.render(TILE);
        QCOMPARE(labelStore->getVersion(), 1);
        QCOMPARE(labelStore->getVisibleLabels(QSet<MFTile>{TILE}).size(), 1);
    }

    void hundredTilesAndTeardown()
    {
        const auto store = QSharedPointer<FixedMapDataStore>::create();
        store->addPoi(TILE, 250, 128, QStringLiteral("Repeated"));
        auto setup = std::make_unique<TileRendererSetup>(store, themePath("border-labels.xml"));
        for (int index = 0; index < 100; ++index)
            QVERIFY(setup->render(MFTile(TILE.tileX + index % 10, TILE.tileY + index / 10, 16, 256)));
        QCOMPARE(setup->order.size(), 100);
        QWeakPointer<MFDatabaseRenderer> renderer = setup->renderer;
        setup.reset();
        QVERIFY(!renderer.toStrongRef());
    }
};

QTEST_MAIN(TestMFDatabaseRenderer)
#include "tst_mfdatabaserenderer.moc"
