#include <QFile>
#include <QTest>

#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/graphics/mfpointtextcontainer.h"
#include "mapsforge/graphics/mfsymbolcontainer.h"
#include "mapsforge/graphics/mfwaytextcontainer.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/reader/mfmapdatastore.h"
#include "mapsforge/reader/mfmapreadresult.h"
#include "mapsforge/reader/mfpointofinterest.h"
#include "mapsforge/reader/mfway.h"
#include "mapsforge/render/mfcirclecontainer.h"
#include "mapsforge/render/mfpolylinecontainer.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/render/mfwaylabelplacer.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfrendertheme.h"
#include "mapsforge/theme/mfrenderthemeholder.h"
#include "mapsforge/theme/mfstandardrenderer.h"
#include "support/testpaths.h"

namespace {

using Labels = QList<QSharedPointer<MFMapElementContainer>>;

/// Zoom 12, where stroke widths and offsets are not scaled.
const MFTile TILE(2200, 1342, 12, 256);

QString themeFile(const QString &name)
{
    return testpaths::source(VORDANTHIS_TEST_DATA "/mapsforge/theme/") + name;
}

/// The coordinate of a pixel of the test tile.
MFLatLong at(double x, double y)
{
    const MFPoint origin = TILE.getOrigin();
    return MFMercatorProjection::fromPixels(origin.x + x, origin.y + y, TILE.mapSize);
}

QSharedPointer<MFPointOfInterest> poi(const QVector<MFTag> &tags, double x, double y, int layer = 5)
{
    return QSharedPointer<MFPointOfInterest>::create(layer, tags, at(x, y));
}

QSharedPointer<MFWay> way(const QVector<MFTag> &tags, const QVector<MFPoint> &pixels, int layer = 5)
{
    QVector<MFLatLong> block;
    for (const MFPoint &pixel : pixels)
        block << at(pixel.x, pixel.y);
    return QSharedPointer<MFWay>::create(layer, tags, QVector<QVector<MFLatLong>>{block}, MFLatLong());
}

const QVector<MFPoint> SQUARE{MFPoint(20, 20), MFPoint(120, 20), MFPoint(120, 100), MFPoint(20, 100), MFPoint(20, 20)};
const QVector<MFPoint> ROAD{MFPoint(10, 200), MFPoint(240, 200)};

/// A data store that covers a chosen tile only, with a chosen start.
class CoveringStore : public MFMapDataStore
{
public:
    CoveringStore(const MFTile &covered, const MFLatLong &start, int startZoom)
        : covered(covered)
        , start(start)
        , startZoom(startZoom)
    {
    }

    MFBoundingBox boundingBox() const override { return covered.getBoundingBox(); }
    void close() override {}
    qint64 getDataTimestamp(const MFTile &) const override { return 0; }
    QSharedPointer<MFMapReadResult> readMapData(const MFTile &) override { return nullptr; }
    QSharedPointer<MFMapReadResult> readPoiData(const MFTile &) override { return nullptr; }
    MFLatLong startPosition() const override { return start; }
    int startZoomLevel() const override { return startZoom; }
    bool supportsTile(const MFTile &tile) const override { return tile == covered; }

private:
    const MFTile covered;
    const MFLatLong start;
    const int startZoom;
};

/// One queued shape: "layer/level kind #colour dy", kind being the first tag value of a way
/// or "circle(x,y,r)".
QString describeShape(int layer, int level, const MFShapePaintContainer &shape)
{
    QString kind;
    if (const auto *polyline = dynamic_cast<const MFPolylineContainer *>(shape.shapeContainer.data()))
        kind = polyline->getTags().value(0).value;
    else if (const auto *circle = dynamic_cast<const MFCircleContainer *>(shape.shapeContainer.data()))
        kind = QStringLiteral("circle(%1,%2,%3)").arg(circle->point.x).arg(circle->point.y).arg(double(circle->radius));
    return QStringLiteral("%1/%2 %3 #%4 dy%5")
        .arg(layer)
        .arg(level)
        .arg(kind)
        .arg(uint(shape.paint->getColor()), 8, 16, QLatin1Char('0'))
        .arg(double(shape.dy));
}

/// Every queued shape, layer by layer and level by level, in the order queued.
QStringList shapes(const MFRenderContext &context)
{
    QStringList result;
    for (int layer = 0; layer < context.ways.size(); ++layer) {
        for (int level = 0; level < context.ways.at(layer).size(); ++level) {
            for (const MFShapePaintContainer &shape : context.ways.at(layer).at(level))
                result << describeShape(layer, level, shape);
        }
    }
    return result;
}

/// One label: "text@x,y" for a point text, "symbol@x,y theta centred" for a symbol.
QString describeLabel(const QSharedPointer<MFMapElementContainer> &label)
{
    const MFPoint position = label->getPosition();
    const QString where = QStringLiteral("@%1,%2").arg(position.x, 0, 'f', 3).arg(position.y, 0, 'f', 3);
    if (const auto text = label.dynamicCast<MFPointTextContainer>())
        return text->getText() + where;
    if (const auto text = label.dynamicCast<MFWayTextContainer>())
        return QStringLiteral("way text %1%2 to %3,%4")
            .arg(text->getText(), where)
            .arg(text->getEnd().x, 0, 'f', 3)
            .arg(text->getEnd().y, 0, 'f', 3);
    if (const auto symbol = label.dynamicCast<MFSymbolContainer>()) {
        return QStringLiteral("symbol%1 %2%3")
            .arg(where)
            .arg(double(symbol->getTheta()))
            .arg(symbol->isAlignCenter() ? QStringLiteral(" centred") : QString());
    }
    return QStringLiteral("other") + where;
}

QStringList labels(const Labels &list)
{
    QStringList result;
    for (const auto &label : list)
        result << describeLabel(label);
    return result;
}

QString pointLabel(const QString &name, const MFPoint &point)
{
    return QStringLiteral("%1@%2,%3").arg(name).arg(point.x, 0, 'f', 3).arg(point.y, 0, 'f', 3);
}

/// A read result made by a test: POIs and ways appended with <<.
class Data
{
public:
    Data &operator<<(const QSharedPointer<MFPointOfInterest> &poi)
    {
        m_result->pois << poi;
        return *this;
    }
    Data &operator<<(const QSharedPointer<MFWay> &way)
    {
        m_result->ways << way;
        return *this;
    }
    Data &water()
    {
        m_result->isWater = true;
        return *this;
    }
    operator QSharedPointer<MFMapReadResult>() const { return m_result; }

private:
    const QSharedPointer<MFMapReadResult> m_result{new MFMapReadResult};
};

} // namespace

// The standard renderer offers a tile's points of interest and ways to a parsed theme and
// turns the instructions' callbacks into queued shapes and labels of the render context.
class TestMFStandardRenderer : public QObject
{
    Q_OBJECT

private:
    QSharedPointer<MFGraphicFactory> m_factory = QSharedPointer<QMFGraphicFactory>::create();
    QSharedPointer<MFDisplayModel> m_displayModel = QSharedPointer<MFDisplayModel>::create();

    QSharedPointer<MFRenderThemeHolder> holder(const QString &themeName = QStringLiteral("renderer.xml"))
    {
        const auto source =
            themeName.isEmpty()
                ? QSharedPointer<MFExternalRenderTheme>()
                : QSharedPointer<MFExternalRenderTheme>::create(new QFile(themeFile(themeName)), nullptr);
        return QSharedPointer<MFRenderThemeHolder>::create(m_factory, source, m_displayModel);
    }

    QSharedPointer<MFRenderContext> context(const QSharedPointer<MFRenderThemeHolder> &themeHolder,
                                            const MFTile &tile = TILE)
    {
        const auto job =
            QSharedPointer<MFRendererJob>::create(tile, nullptr, themeHolder, m_displayModel, 1.0f, false, false);
        return QSharedPointer<MFRenderContext>::create(job, nullptr);
    }

    /// The context after the renderer matched the result with the test theme.
    QSharedPointer<MFRenderContext> render(const QSharedPointer<MFMapReadResult> &result, bool renderLabels = true)
    {
        MFStandardRenderer renderer(nullptr, m_factory, renderLabels, nullptr);
        const auto renderContext = context(holder());
        renderer.processReadMapData(renderContext, result);
        return renderContext;
    }

    static MFPoint absolute(double x, double y) { return TILE.getOrigin().offset(x, y); }

private slots:
    void areaQueuesStrokeThenFill()
    {
        const auto context = render(Data() << way({MFTag("landuse", "forest")}, SQUARE));
        QCOMPARE(shapes(*context), (QStringList{"5/1 forest #ff008000 dy0", "5/1 forest #ff00ff00 dy0"}));
    }

    void circleQueuesTwoContainers()
    {
        const auto context = render(Data() << poi({MFTag("natural", "tree")}, 30.5, 40.25));
        QCOMPARE(shapes(*context),
                 (QStringList{"5/3 circle(30.5,40.25,5) #ff008000 dy0", "5/3 circle(30.5,40.25,5) #ff00ff00 dy0"}));
        const auto &queued = context->ways.at(5).at(3);
        QVERIFY(queued.at(0).shapeContainer != queued.at(1).shapeContainer);
    }

    void lineQueuesOnceWithItsOffset()
    {
        const auto context = render(Data() << way({MFTag("highway", "primary")}, ROAD));
        QCOMPARE(shapes(*context), QStringList{"5/2 primary #ffff0000 dy3"});
    }

    void layersClamped_data()
    {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("drawn");
        QTest::newRow("15") << 15 << 10;
        QTest::newRow("-1") << -1 << 0;
        QTest::newRow("7") << 7 << 7;
    }

    void layersClamped()
    {
        QFETCH(int, layer);
        QFETCH(int, drawn);
        const auto context = render(Data() << poi({MFTag("natural", "tree")}, 10, 10, layer)
                                           << way({MFTag("highway", "primary")}, ROAD, layer));
        for (const QString &shape : shapes(*context))
            QVERIFY2(shape.startsWith(QStringLiteral("%1/").arg(drawn)), qPrintable(shape));
        QCOMPARE(shapes(*context).size(), 3);
    }

    void labelsOffKeepsEveryShape()
    {
        const QSharedPointer<MFMapReadResult> data =
            Data() << poi({MFTag("natural", "tree")}, 10, 10)
                   << poi({MFTag("amenity", "cafe"), MFTag("name", "Corner")}, 50, 50)
                   << way({MFTag("landuse", "forest"), MFTag("name", "Wood")}, SQUARE)
                   << way({MFTag("highway", "primary"), MFTag("name", "Main"), MFTag("oneway", "yes")}, ROAD);
        const auto withLabels = render(data, true);
        const auto withoutLabels = render(data, false);
        QCOMPARE(shapes(*withoutLabels), shapes(*withLabels));
        QCOMPARE(shapes(*withoutLabels).size(), 5);
        QVERIFY(!withLabels->labels.isEmpty());
        QVERIFY(withoutLabels->labels.isEmpty());
    }

    void pointOfInterestLabels()
    {
        const auto context = render(Data() << poi({MFTag("amenity", "cafe"), MFTag("name", "Corner")}, 50, 60));
        const MFPoint pixel = MFMercatorProjection::getPixelAbsolute(at(50, 60), TILE.mapSize);
        QCOMPARE(labels(context->labels),
                 (QStringList{pointLabel(QStringLiteral("symbol"), pixel) + QStringLiteral(" 0 centred"),
                              pointLabel(QStringLiteral("Corner"), pixel.offset(0, -6))}));
    }

    void areaLabels()
    {
        const auto forest = way({MFTag("landuse", "forest"), MFTag("name", "Wood")}, SQUARE);
        const auto context = render(Data() << forest);
        const MFPoint centre = MFPolylineContainer(forest, TILE, TILE).getCenterAbsolute();
        QVERIFY(qAbs(centre.x - absolute(70, 60).x) < 1e-6);
        QCOMPARE(labels(context->labels),
                 (QStringList{pointLabel(QStringLiteral("Wood"), centre.offset(0, 4)),
                              pointLabel(QStringLiteral("symbol"), centre) + QStringLiteral(" 0 centred")}));
    }

    // The callbacks themselves move a caption's anchor by both offsets.
    void captionOffsets_data()
    {
        QTest::addColumn<float>("horizontal");
        QTest::addColumn<float>("vertical");
        QTest::newRow("none") << 0.0f << 0.0f;
        QTest::newRow("right and up") << 12.5f << -7.0f;
        QTest::newRow("left and down") << -3.0f << 9.5f;
    }

    void captionOffsets()
    {
        QFETCH(float, horizontal);
        QFETCH(float, vertical);
        MFStandardRenderer renderer(nullptr, m_factory, true, nullptr);
        const auto renderContext = context(holder());
        const auto paint = m_factory->createPaint();
        const auto point = poi({}, 50, 60);
        const auto area = QSharedPointer<MFPolylineContainer>::create(way({}, SQUARE), TILE, TILE);
        renderer.renderPointOfInterestCaption(renderContext, MFDisplay::IFSPACE, 0, QStringLiteral("p"), horizontal,
                                              vertical, paint, nullptr, MFPosition::CENTER, 100, point);
        renderer.renderAreaCaption(renderContext, MFDisplay::IFSPACE, 0, QStringLiteral("a"), horizontal, vertical,
                                   paint, nullptr, MFPosition::CENTER, 100, area);
        const MFPoint pixel = MFMercatorProjection::getPixelAbsolute(point->position, TILE.mapSize);
        QCOMPARE(
            labels(renderContext->labels),
            (QStringList{pointLabel(QStringLiteral("p"), pixel.offset(horizontal, vertical)),
                         pointLabel(QStringLiteral("a"), area->getCenterAbsolute().offset(horizontal, vertical))}));
    }

    void wayLabelsPlacedAlongTheFirstPolyline()
    {
        const auto road = way({MFTag("highway", "primary"), MFTag("name", "Main"), MFTag("oneway", "yes")}, ROAD);
        const auto context = render(Data() << road);

        QSharedPointer<MFWayTextContainer> text;
        QSharedPointer<MFSymbolContainer> symbol;
        for (const auto &label : qAsConst(context->labels)) {
            if (!text)
                text = label.dynamicCast<MFWayTextContainer>();
            if (!symbol)
                symbol = label.dynamicCast<MFSymbolContainer>();
        }
        QVERIFY(text && symbol);

        // What the placement functions give on the way's absolute pixels with the theme's
        // parameters: "lineSymbol" first, then "pathText", as the rules list them.
        MFPolylineContainer polyline(road, TILE, TILE);
        Labels expected;
        MFWayLabelPlacer::placeSymbols(symbol->getSymbol(), MFDisplay::IFSPACE, 0, 0, true, true, 40, 10, true,
                                       polyline.getCoordinatesAbsolute(), expected);
        const int symbols = expected.size();
        MFWayLabelPlacer::placeTexts(TILE, TILE, QStringLiteral("Main"), MFDisplay::IFSPACE, 0, 0,
                                     text->getPaintFront(), text->getPaintBack(), true, 60, 10, true,
                                     polyline.getCoordinatesAbsolute(), expected);
        QVERIFY(symbols >= 4);
        QVERIFY(expected.size() > symbols);

        QStringList actual;
        for (const auto &label : qAsConst(context->labels))
            actual << describeLabel(label);
        QStringList placed;
        for (const auto &label : qAsConst(expected))
            placed << describeLabel(label);
        std::sort(actual.begin(), actual.end());
        std::sort(placed.begin(), placed.end());
        QCOMPARE(actual, placed);
    }

    void allWaterTileMatchesOneRing()
    {
        const auto context = render(Data().water());
        QCOMPARE(shapes(*context), (QStringList{"0/0 water #ff000080 dy0", "0/0 water #ff0000ff dy0"}));
        const auto &queued = context->ways.at(0).at(0);
        QCOMPARE(queued.at(0).shapeContainer, queued.at(1).shapeContainer);
        auto *ring = static_cast<MFPolylineContainer *>(queued.at(0).shapeContainer.data());
        QVERIFY(ring->isClosedWay());
        QCOMPARE(ring->getTags(), QVector<MFTag>{MFTag("natural", "water")});
        QCOMPARE(ring->getLayer(), 0);
        QCOMPARE(ring->getCoordinatesAbsolute(),
                 (QVector<QVector<MFPoint>>{
                     {absolute(0, 0), absolute(256, 0), absolute(256, 256), absolute(0, 256), absolute(0, 0)}}));
        QVERIFY(context->labels.isEmpty());
    }

    void waterAfterThePointsAndWays()
    {
        const auto context = render(Data().water() << way({MFTag("landuse", "forest")}, SQUARE, 0), false);
        QCOMPARE(shapes(*context), (QStringList{"0/0 water #ff000080 dy0", "0/0 water #ff0000ff dy0",
                                                "0/1 forest #ff008000 dy0", "0/1 forest #ff00ff00 dy0"}));
    }

    void nothingMatched()
    {
        MFStandardRenderer renderer(nullptr, m_factory, true, nullptr);
        const QSharedPointer<MFMapReadResult> data = Data().water() << poi({MFTag("natural", "tree")}, 10, 10)
                                                                    << way({MFTag("landuse", "forest")}, SQUARE);

        const auto nullResult = context(holder());
        renderer.processReadMapData(nullResult, nullptr);
        QCOMPARE(shapes(*nullResult), QStringList());

        const auto withoutTheme = context(holder(QString()));
        QVERIFY(!withoutTheme->renderTheme);
        renderer.processReadMapData(withoutTheme, data);
        renderer.processPointOfInterest(withoutTheme, data->pois.first());
        renderer.processWay(withoutTheme, QSharedPointer<MFPolylineContainer>::create(data->ways.first(), TILE, TILE));
        renderer.renderWaterBackground(withoutTheme);
        QCOMPARE(shapes(*withoutTheme), QStringList());
        QVERIFY(withoutTheme->labels.isEmpty());
    }

    void tileHasMapContent_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("content");
        for (const QString &theme : {QStringLiteral("renderer.xml"), QString()}) {
            const QString name = theme.isEmpty() ? QStringLiteral("no theme") : QStringLiteral("no outside");
            QTest::addRow("%s, covering store", qPrintable(name)) << theme << "covering" << true;
            QTest::addRow("%s, other store", qPrintable(name)) << theme << "other" << true;
            QTest::addRow("%s, no store", qPrintable(name)) << theme << "" << true;
        }
        QTest::newRow("outside, covering store") << "renderer-outside.xml"
                                                 << "covering" << true;
        QTest::newRow("outside, other store") << "renderer-outside.xml"
                                              << "other" << false;
        QTest::newRow("outside, no store") << "renderer-outside.xml"
                                           << "" << false;
    }

    void tileHasMapContent()
    {
        QFETCH(QString, theme);
        QFETCH(QString, store);
        QFETCH(bool, content);
        QSharedPointer<MFMapDataStore> dataStore;
        if (!store.isEmpty())
            dataStore =
                QSharedPointer<CoveringStore>::create(store == "covering" ? TILE : TILE.getRight(), MFLatLong(), 0);
        const MFStandardRenderer renderer(dataStore, m_factory, true, nullptr);
        QCOMPARE(renderer.tileHasMapContent(context(holder(theme))), content);
    }

    void queries()
    {
        const MFStandardRenderer withoutStore(nullptr, m_factory, true, nullptr);
        QVERIFY(!withoutStore.getMapDataStore());
        QCOMPARE(withoutStore.getStartPosition(), MFLatLong());
        QCOMPARE(withoutStore.getStartPosition().latitude, -1000.0);
        QCOMPARE(withoutStore.getStartZoomLevel(), 12);
        QCOMPARE(withoutStore.getZoomLevelMax(), 22);

        const auto store = QSharedPointer<CoveringStore>::create(TILE, MFLatLong(47.5, 8.25), 15);
        const MFStandardRenderer withStore(store, m_factory, true, nullptr);
        QCOMPARE(withStore.getMapDataStore(), store.staticCast<MFMapDataStore>());
        QCOMPARE(withStore.getStartPosition(), MFLatLong(47.5, 8.25));
        QCOMPARE(withStore.getStartZoomLevel(), 15);

        const MFStandardRenderer zoomZero(QSharedPointer<CoveringStore>::create(TILE, MFLatLong(), 0), m_factory, true,
                                          nullptr);
        QCOMPARE(zoomZero.getStartZoomLevel(), 12);
    }

    void tilePixelCoordinates()
    {
        QCOMPARE(MFStandardRenderer::getTilePixelCoordinates(512),
                 (QVector<MFPoint>{MFPoint(0, 0), MFPoint(512, 0), MFPoint(512, 512), MFPoint(0, 512), MFPoint(0, 0)}));
    }
};

QTEST_MAIN(TestMFStandardRenderer)
#include "tst_mfstandardrenderer.moc"
