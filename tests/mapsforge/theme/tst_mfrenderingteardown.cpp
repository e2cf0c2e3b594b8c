#include <QFile>
#include <QTest>

#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/reader/mfmapreadresult.h"
#include "mapsforge/reader/mfpointofinterest.h"
#include "mapsforge/reader/mfway.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/render/mftilebasedlabelstore.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mflinesymbol.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfrenderthemeholder.h"
#include "mapsforge/theme/mfstandardrenderer.h"
#include "support/testpaths.h"

namespace {

const MFTile TILE(2200, 1342, 12, 256);

MFLatLong at(double x, double y)
{
    const MFPoint origin = TILE.getOrigin();
    return MFMercatorProjection::fromPixels(origin.x + x, origin.y + y, TILE.mapSize);
}

/// A tile's worth of data for the test theme: a tree, a named cafe, a named forest and a
/// named one-way primary road, on sea.
QSharedPointer<MFMapReadResult> tileData()
{
    auto result = QSharedPointer<MFMapReadResult>::create();
    result->pois << QSharedPointer<MFPointOfInterest>::create(5, QVector<MFTag>{MFTag("natural", "tree")}, at(10, 10))
                 << QSharedPointer<MFPointOfInterest>::create(
                        5, QVector<MFTag>{MFTag("amenity", "cafe"), MFTag("name", "Corner")}, at(50, 60));
    const QVector<MFLatLong> square{at(20, 20), at(120, 20), at(120, 100), at(20, 100), at(20, 20)};
    const QVector<MFLatLong> road{at(10, 200), at(240, 200)};
    result->ways << QSharedPointer<MFWay>::create(5, QVector<MFTag>{MFTag("landuse", "forest"), MFTag("name", "Wood")},
                                                  QVector<QVector<MFLatLong>>{square}, MFLatLong())
                 << QSharedPointer<MFWay>::create(
                        5, QVector<MFTag>{MFTag("highway", "primary"), MFTag("name", "Main"), MFTag("oneway", "yes")},
                        QVector<QVector<MFLatLong>>{road}, MFLatLong());
    result->isWater = true;
    return result;
}

/// Every instruction of the rule tree, depth first.
void collectInstructions(const QList<QSharedPointer<MFRule>> &rules, MFRenderInstructionList &instructions)
{
    for (const QSharedPointer<MFRule> &rule : rules) {
        instructions << rule->getRenderInstructions();
        collectInstructions(rule->getSubRules(), instructions);
    }
}

/// A theme parsed from the test theme, a renderer and the context of one rendered tile,
/// each droppable on its own, with weak references to what they made.
struct Rendering {
    QSharedPointer<MFRenderThemeHolder> holder;
    QSharedPointer<MFStandardRenderer> renderer;
    QSharedPointer<MFRenderContext> context;

    QWeakPointer<MFRenderTheme> theme;
    QWeakPointer<MFPaint> paint;
    QWeakPointer<MFShapeContainer> shape;
    QWeakPointer<MFMapElementContainer> label;
    QWeakPointer<MFGraphicFactory> factory;
};

Rendering renderTile()
{
    Rendering rendering;
    const auto factory = QSharedPointer<QMFGraphicFactory>::create();
    const auto displayModel = QSharedPointer<MFDisplayModel>::create();
    const auto source = QSharedPointer<MFExternalRenderTheme>::create(
        new QFile(testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/theme/renderer.xml")), nullptr);
    rendering.holder = QSharedPointer<MFRenderThemeHolder>::create(factory, source, displayModel);
    rendering.renderer = QSharedPointer<MFStandardRenderer>::create(nullptr, factory, true, nullptr);
    const auto job =
        QSharedPointer<MFRendererJob>::create(TILE, nullptr, rendering.holder, displayModel, 1.0f, false, false);
    rendering.context = QSharedPointer<MFRenderContext>::create(job, nullptr);
    rendering.renderer->processReadMapData(rendering.context, tileData());

    rendering.theme = rendering.holder->get();
    const MFShapePaintContainer &water = rendering.context->ways.at(0).at(0).first();
    rendering.paint = water.paint;
    rendering.shape = water.shapeContainer;
    rendering.label = rendering.context->labels.first();
    rendering.factory = factory;
    return rendering;
}

} // namespace

// Rendering objects hold one another only through shared references: whatever is dropped
// first, the rest stays usable, and once everything is dropped nothing is left.
class TestMFRenderingTeardown : public QObject
{
    Q_OBJECT

private slots:
    void dropInAnyOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("theme first") << "theme renderer context";
        QTest::newRow("renderer first") << "renderer context theme";
        QTest::newRow("context first") << "context theme renderer";
        QTest::newRow("context, renderer, theme") << "context renderer theme";
    }

    void dropInAnyOrder()
    {
        QFETCH(QString, order);
        Rendering rendering = renderTile();
        QVERIFY(rendering.theme && rendering.paint && rendering.shape && rendering.label);
        QCOMPARE(rendering.context->labels.size() > 3, true);
        for (const QString &what : order.split(' ')) {
            if (what == "theme")
                rendering.holder.reset();
            else if (what == "renderer")
                rendering.renderer.reset();
            else
                rendering.context.reset();
        }
        QVERIFY(rendering.theme.isNull());
        QVERIFY(rendering.paint.isNull());
        QVERIFY(rendering.shape.isNull());
        QVERIFY(rendering.label.isNull());
        QVERIFY(rendering.factory.isNull());
    }

    void queuedPaintOutlivesItsTheme()
    {
        Rendering rendering = renderTile();
        QVector<MFShapePaintContainer> shapes = rendering.context->ways.at(0).at(0);
        rendering.context.reset();
        rendering.renderer.reset();
        rendering.holder.reset();
        QVERIFY(rendering.theme.isNull());

        QCOMPARE(shapes.size(), 2);
        QCOMPARE(uint(shapes.at(0).paint->getColor()), 0xff000080u);
        QCOMPARE(uint(shapes.at(1).paint->getColor()), 0xff0000ffu);
        QCOMPARE(shapes.at(0).paint->getStrokeWidth(), 1.0f);
        QVERIFY(!rendering.paint.isNull());

        shapes.clear();
        QVERIFY(rendering.paint.isNull());
        QVERIFY(rendering.shape.isNull());
    }

    void labelsOutliveTheTileInTheStore()
    {
        Rendering rendering = renderTile();
        MFTileBasedLabelStore store(4);
        store.storeLabels(TILE, rendering.context->labels);
        rendering = Rendering{QSharedPointer<MFRenderThemeHolder>(),
                              QSharedPointer<MFStandardRenderer>(),
                              QSharedPointer<MFRenderContext>(),
                              rendering.theme,
                              rendering.paint,
                              rendering.shape,
                              rendering.label,
                              rendering.factory};
        QVERIFY(rendering.theme.isNull());
        QVERIFY(rendering.paint.isNull());
        QVERIFY(store.getVisibleLabels(TILE, TILE).contains(rendering.label.toStrongRef()));
        store.clear();
        QVERIFY(rendering.label.isNull());
    }

    void unusedInstructionsReleasedCleanly()
    {
        const auto factory = QSharedPointer<QMFGraphicFactory>::create();
        const auto source = QSharedPointer<MFExternalRenderTheme>::create(
            new QFile(testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/theme/renderer.xml")), nullptr);
        auto holder =
            QSharedPointer<MFRenderThemeHolder>::create(factory, source, QSharedPointer<MFDisplayModel>::create());
        QWeakPointer<MFRenderTheme> theme = holder->get();
        MFRenderInstructionList instructions;
        collectInstructions(theme.toStrongRef()->getRules(), instructions);
        QList<QWeakPointer<MFRenderInstruction>> released;
        bool lineSymbol = false;
        for (const auto &instruction : qAsConst(instructions)) {
            lineSymbol = lineSymbol || instruction.dynamicCast<MFLineSymbol>();
            released << instruction;
        }
        QVERIFY(lineSymbol);
        instructions.clear();
        holder.reset();
        QVERIFY(theme.isNull());
        for (const auto &instruction : qAsConst(released))
            QVERIFY(instruction.isNull());
    }
};

QTEST_MAIN(TestMFRenderingTeardown)
#include "tst_mfrenderingteardown.moc"
