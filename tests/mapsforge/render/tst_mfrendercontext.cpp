#include <QTest>

#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/mfcanvas.h"
#include "mapsforge/graphics/mfhillshadingbitmap.h"
#include "mapsforge/graphics/mfmapelementcontainer.h"
#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/graphics/mfpath.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/reader/mfway.h"
#include "mapsforge/render/fixedthemeholder.h"
#include "mapsforge/render/mfcirclecontainer.h"
#include "mapsforge/render/mfgeometryutils.h"
#include "mapsforge/render/mfhillshadingcontainer.h"
#include "mapsforge/render/mfpolylinecontainer.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/render/mfrendererutils.h"
#include "mapsforge/render/mfshaperasterizer.h"

using Points = QVector<MFPoint>;
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(MFTile)

namespace {

// Every call of a path or canvas as one line of text, in one shared log.
using CallLog = QSharedPointer<QStringList>;

QString number(float value)
{
    return QString::number(double(value), 'g', 7);
}

class RecordingPath : public MFPath
{
public:
    void clear() override { m_calls.clear(); }
    void close() override { m_calls << QStringLiteral("close"); }
    bool isEmpty() const override { return m_calls.isEmpty(); }
    void lineTo(float x, float y) override { m_calls << QStringLiteral("lineTo %1 %2").arg(number(x), number(y)); }
    void moveTo(float x, float y) override { m_calls << QStringLiteral("moveTo %1 %2").arg(number(x), number(y)); }
    void setFillRule(MFFillRule) override {}

    QStringList m_calls;
};

// Paints are told apart by their colour, written as hex.
QString paintName(const QSharedPointer<MFPaint> &paint)
{
    return paint ? QString::number(quint32(paint->getColor()), 16) : QStringLiteral("none");
}

class RecordingCanvas : public MFCanvas
{
public:
    explicit RecordingCanvas(CallLog log)
        : m_log(std::move(log))
    {
    }

    void shadeBitmap(const QSharedPointer<MFBitmap> &bitmap, const MFRectangle &hillRect, const MFRectangle &tileRect,
                     float magnitude) override
    {
        *m_log << QStringLiteral("shadeBitmap %1 %2 %3 %4")
                      .arg(bitmap ? QStringLiteral("bitmap") : QStringLiteral("none"), hillRect.toString(),
                           tileRect.toString(), number(magnitude));
    }
    void drawBitmap(const QSharedPointer<MFBitmap> &, int, int, MFFilter) override { *m_log << "drawBitmap"; }
    void drawBitmap(const QSharedPointer<MFBitmap> &, const QSharedPointer<MFMatrix> &, MFFilter) override
    {
        *m_log << "drawBitmap";
    }
    void drawCircle(int x, int y, int radius, const QSharedPointer<MFPaint> &paint) override
    {
        *m_log << QStringLiteral("drawCircle %1 %2 %3 %4").arg(x).arg(y).arg(radius).arg(paintName(paint));
    }
    void drawLine(int, int, int, int, const QSharedPointer<MFPaint> &) override { *m_log << "drawLine"; }
    void drawPath(const QSharedPointer<MFPath> &path, const QSharedPointer<MFPaint> &paint) override
    {
        *m_log << QStringLiteral("drawPath %1: %2")
                      .arg(paintName(paint), static_cast<RecordingPath *>(path.data())->m_calls.join(", "));
    }
    void drawText(const QString &, int, int, const QSharedPointer<MFPaint> &) override { *m_log << "drawText"; }
    void drawTextRotated(const QString &, int, int, int, int, const QSharedPointer<MFPaint> &) override
    {
        *m_log << "drawTextRotated";
    }
    void fillColor(MFColor) override { *m_log << "fillColor named"; }
    void fillColor(int color) override { *m_log << QStringLiteral("fillColor %1").arg(quint32(color), 0, 16); }
    void resetClip() override { *m_log << "resetClip"; }
    void setClip(int left, int top, int width, int height) override
    {
        *m_log << QStringLiteral("setClip %1 %2 %3 %4").arg(left).arg(top).arg(width).arg(height);
    }
    void setClipDifference(int left, int top, int width, int height) override
    {
        *m_log << QStringLiteral("setClipDifference %1 %2 %3 %4").arg(left).arg(top).arg(width).arg(height);
    }
    void destroy() override { *m_log << "destroy"; }
    MFDimension getDimension() override { return MFDimension(); }
    int getHeight() override { return 0; }
    int getWidth() override { return 0; }
    void setBitmap(const QSharedPointer<MFBitmap> &) override { *m_log << "setBitmap"; }

private:
    CallLog m_log;
};

// The Qt factory whose canvases and paths record instead of drawing.
class RecordingFactory : public QMFGraphicFactory
{
public:
    QSharedPointer<MFCanvas> createCanvas() override { return QSharedPointer<RecordingCanvas>::create(log); }
    QSharedPointer<MFPath> createPath() override { return QSharedPointer<RecordingPath>::create(); }

    CallLog log = CallLog::create();
};

// A label that writes its priority and the origin it is drawn at into the log.
class RecordingLabel : public MFMapElementContainer
{
public:
    RecordingLabel(int priority, CallLog log)
        : MFMapElementContainer(MFPoint(0, 0), MFDisplay::ALWAYS, priority)
        , m_log(std::move(log))
    {
    }
    void draw(const QSharedPointer<MFCanvas> &, const MFPoint &origin, const QSharedPointer<MFMatrix> &matrix,
              MFFilter filter) override
    {
        *m_log << QStringLiteral("label %1 at %2 %3 %4")
                      .arg(priority)
                      .arg(origin.toString())
                      .arg(matrix ? "matrix" : "no matrix")
                      .arg(filter == MFFilter::NONE ? "unfiltered" : "filtered");
    }

private:
    CallLog m_log;
};

const MFTile TILE(8529, 5467, 14, 256);

} // namespace

// The render context (layers, levels and their drawing order, misuse), the shape rasteriser
// on a recording canvas and, for the pixel cases, on the Qt canvas, polyline containers and
// the geometry helpers.
class TestMFRenderContext : public QObject
{
    Q_OBJECT

private:
    QSharedPointer<RecordingFactory> m_factory;

    QSharedPointer<MFRenderContext> context(const MFTile &tile, int themeLevels = 0)
    {
        QSharedPointer<MFRenderContextThemeHolder> holder;
        if (themeLevels > 0)
            holder = QSharedPointer<FixedThemeHolder>::create(QSharedPointer<FixedTheme>::create(themeLevels));
        const auto job = QSharedPointer<MFRendererJob>::create(tile, nullptr, holder, nullptr, 1.0f, true, false);
        return QSharedPointer<MFRenderContext>::create(job, QSharedPointer<MFShapeRasterizer>::create(m_factory));
    }

    QSharedPointer<MFPaint> paint(int color)
    {
        const auto result = m_factory->createPaint();
        result->setColor(color);
        return result;
    }

    // A polyline of one block given relative to the tile.
    static QSharedPointer<MFPolylineContainer> polyline(const MFTile &tile, const Points &relative)
    {
        const MFPoint origin = tile.getOrigin();
        Points absolute;
        for (const MFPoint &point : relative)
            absolute << point.offset(origin.x, origin.y);
        return QSharedPointer<MFPolylineContainer>::create(absolute, tile, tile, QVector<MFTag>());
    }

    // A way through the given absolute pixels at the tile's zoom level.
    static QSharedPointer<MFWay> wayThrough(const MFTile &tile, const QVector<Points> &blocks,
                                            const MFLatLong &labelPosition = MFLatLong())
    {
        QVector<QVector<MFLatLong>> latLongs;
        for (const Points &block : blocks) {
            QVector<MFLatLong> positions;
            for (const MFPoint &point : block)
                positions << MFMercatorProjection::fromPixels(point.x, point.y, tile.mapSize);
            latLongs << positions;
        }
        return QSharedPointer<MFWay>::create(3, QVector<MFTag>{MFTag("highway", "track")}, latLongs, labelPosition);
    }

    QStringList takeLog()
    {
        const QStringList result = *m_factory->log;
        m_factory->log->clear();
        return result;
    }

private slots:
    void init() { m_factory = QSharedPointer<RecordingFactory>::create(); }

    void layersAndLevels_data()
    {
        QTest::addColumn<int>("themeLevels");
        QTest::addColumn<int>("levels");
        QTest::newRow("no theme") << 0 << 1;
        QTest::newRow("theme of three levels") << 3 << 3;
    }
    void layersAndLevels()
    {
        QFETCH(int, themeLevels);
        QFETCH(int, levels);
        const auto renderContext = context(TILE, themeLevels);
        QCOMPARE(renderContext->ways.size(), 11);
        for (const auto &layer : renderContext->ways)
            QCOMPARE(layer.size(), levels);
        QCOMPARE(renderContext->renderTheme.isNull(), themeLevels == 0);
    }

    void holderWithoutThemeActsAsNoTheme()
    {
        const auto holder = QSharedPointer<FixedThemeHolder>::create();
        const auto job = QSharedPointer<MFRendererJob>::create(TILE, nullptr, holder, nullptr, 1.0f, true, false);
        const MFRenderContext renderContext(job, QSharedPointer<MFShapeRasterizer>::create(m_factory));
        QVERIFY(renderContext.renderTheme.isNull());
        QCOMPARE(renderContext.ways.size(), 11);
        QCOMPARE(renderContext.ways[10].size(), 1);
    }

    void themeIsScaledForTheJob_data()
    {
        QTest::addColumn<int>("zoomLevel");
        QTest::addColumn<float>("textScale");
        QTest::addColumn<QStringList>("scaled");
        QTest::newRow("zoom 12") << 12 << 1.0f << QStringList{"text 1 12", "stroke 1 12"};
        QTest::newRow("zoom 13, larger text") << 13 << 1.25f << QStringList{"text 1.25 13", "stroke 1.5 13"};
        QTest::newRow("zoom 20") << 20 << 1.0f << QStringList{"text 1 20", "stroke 25.62890625 20"};
    }
    void themeIsScaledForTheJob()
    {
        QFETCH(int, zoomLevel);
        QFETCH(float, textScale);
        QFETCH(QStringList, scaled);
        const auto theme = QSharedPointer<FixedTheme>::create(1);
        const auto holder = QSharedPointer<FixedThemeHolder>::create(theme);
        const MFTile tile(0, 0, zoomLevel, 256);
        const auto job = QSharedPointer<MFRendererJob>::create(tile, nullptr, holder, nullptr, textScale, true, false);
        const MFRenderContext renderContext(job, QSharedPointer<MFShapeRasterizer>::create(m_factory));
        QCOMPARE(theme->log, scaled);
    }

    void layersAreClamped_data()
    {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("drawnIn");
        QTest::newRow("-3") << -3 << 0;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("7") << 7 << 7;
        QTest::newRow("15") << 15 << 10;
    }
    void layersAreClamped()
    {
        QFETCH(int, layer);
        QFETCH(int, drawnIn);
        const auto renderContext = context(TILE);
        renderContext->setDrawingLayers(layer);
        renderContext->addToCurrentDrawingLayer(0, MFShapePaintContainer(polyline(TILE, {}), paint(1), 0));
        for (int i = 0; i < renderContext->ways.size(); ++i)
            QCOMPARE(renderContext->ways[i][0].size(), i == drawnIn ? 1 : 0);
    }

    void misuseDropsTheShape()
    {
        MapsforgeWarnings warnings;
        const auto renderContext = context(TILE, 2);
        const MFShapePaintContainer shape(polyline(TILE, {}), paint(1), 0);
        renderContext->addToCurrentDrawingLayer(0, shape);
        QCOMPARE(warnings.take(),
                 QStringList{QStringLiteral("addToCurrentDrawingLayer: no drawing layer set, shape dropped")});
        renderContext->setDrawingLayers(4);
        renderContext->addToCurrentDrawingLayer(2, shape);
        renderContext->addToCurrentDrawingLayer(-1, shape);
        QCOMPARE(
            warnings.take(),
            (QStringList{QStringLiteral("addToCurrentDrawingLayer: level 2 outside the 2 levels, shape dropped"),
                         QStringLiteral("addToCurrentDrawingLayer: level -1 outside the 2 levels, shape dropped")}));
        for (const auto &layer : renderContext->ways) {
            for (const auto &level : layer)
                QVERIFY(level.isEmpty());
        }
        renderContext->canvasRasterer->drawWays(renderContext);
        QVERIFY(takeLog().isEmpty());
    }

    // Past the bound of a kind of work the job adds no more of it, keeps what it has, and tells
    // the theme once.
    void workWithinTheBudget()
    {
        const auto theme = QSharedPointer<FixedTheme>::create(1);
        const auto job = QSharedPointer<MFRendererJob>::create(
            TILE, nullptr, QSharedPointer<FixedThemeHolder>::create(theme), nullptr, 1.0f, true, false);
        const auto renderContext =
            QSharedPointer<MFRenderContext>::create(job, QSharedPointer<MFShapeRasterizer>::create(m_factory));
        theme->log.clear();
        renderContext->budget.setBound(MFWorkBudget::SHAPES, 3);
        renderContext->budget.setBound(MFWorkBudget::LABELS, 2);
        renderContext->setDrawingLayers(0);
        const MFShapePaintContainer shape(polyline(TILE, {MFPoint(0, 0), MFPoint(9, 9)}), paint(1), 0);
        for (int i = 0; i < 5; ++i)
            renderContext->addToCurrentDrawingLayer(0, shape);
        QCOMPARE(renderContext->ways.at(0).at(0).size(), 3);
        const auto label = QSharedPointer<RecordingLabel>::create(1, m_factory->log);
        QVERIFY(renderContext->addLabel(label));
        QVERIFY(renderContext->addLabel(label));
        QVERIFY(!renderContext->addLabel(label));
        QVERIFY(!renderContext->addLabel(label));
        QCOMPARE(renderContext->labels.size(), 2);
        QCOMPARE(renderContext->budget.room(MFWorkBudget::IMAGE_BYTES, 10), qint64(10));
        QCOMPARE(theme->log, (QStringList{QStringLiteral("spent %1 3").arg(int(MFWorkBudget::SHAPES)),
                                          QStringLiteral("spent %1 2").arg(int(MFWorkBudget::LABELS))}));
    }

    // Layer by layer, level by level, and within a level the last added first.
    void drawingOrder()
    {
        const auto renderContext = context(TILE, 2);
        const auto shape = polyline(TILE, {MFPoint(0, 0), MFPoint(10, 10)});
        renderContext->setDrawingLayers(1);
        renderContext->addToCurrentDrawingLayer(0, MFShapePaintContainer(shape, paint(0x11), 0));
        renderContext->setDrawingLayers(0);
        renderContext->addToCurrentDrawingLayer(1, MFShapePaintContainer(shape, paint(0x21), 0));
        renderContext->addToCurrentDrawingLayer(0, MFShapePaintContainer(shape, paint(0x31), 0));
        renderContext->addToCurrentDrawingLayer(0, MFShapePaintContainer(shape, paint(0x32), 0));
        renderContext->canvasRasterer->drawWays(renderContext);
        QStringList paints;
        for (const QString &call : takeLog())
            paints << call.section(QLatin1Char(':'), 0, 0);
        QCOMPARE(paints, (QStringList{"drawPath 32", "drawPath 31", "drawPath 21", "drawPath 11"}));
    }

    void drawPath_data()
    {
        QTest::addColumn<MFTile>("tile");
        QTest::addColumn<Points>("points");
        QTest::addColumn<float>("dy");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("fractions after the start dropped")
            << MFTile(0, 0, 14, 256) << Points{MFPoint(0.7, 0.7), MFPoint(10.6, 0.2), MFPoint(20.9, 5.5)} << 0.0f
            << "drawPath 1: moveTo 0.7 0.7, lineTo 10 0, lineTo 20 5";
        // Beyond the left and top border vertices round down, onto the neighbour's pixels.
        QTest::newRow("negative positions round down")
            << TILE << Points{MFPoint(-20.5, -3.5), MFPoint(-0.7, -0.2), MFPoint(30.2, 40.9)} << 0.0f
            << "drawPath 1: moveTo -20.5 -3.5, lineTo -1 -1, lineTo 30 40";
        QTest::newRow("moved sideways") << TILE << Points{MFPoint(0, 0), MFPoint(10, 0)} << 2.0f
                                        << "drawPath 1: moveTo 0 2, lineTo 10 2";
        QTest::newRow("one point") << TILE << Points{MFPoint(5.5, 5.5)} << 0.0f << QString();
        QTest::newRow("one point moved sideways") << TILE << Points{MFPoint(5.5, 5.5)} << 3.0f << QString();
    }
    void drawPath()
    {
        QFETCH(MFTile, tile);
        QFETCH(Points, points);
        QFETCH(float, dy);
        QFETCH(QString, drawn);
        const auto renderContext = context(tile);
        renderContext->setDrawingLayers(0);
        renderContext->addToCurrentDrawingLayer(0, MFShapePaintContainer(polyline(tile, points), paint(1), dy));
        renderContext->canvasRasterer->drawWays(renderContext);
        QCOMPARE(takeLog(), drawn.isNull() ? QStringList() : QStringList{drawn});
    }

    void blocksOfOnePointAddNothing()
    {
        const auto renderContext = context(TILE);
        const auto origin = TILE.getOrigin();
        const auto shifted =
            wayThrough(TILE, {{origin.offset(5.5, 5.5)}, {origin.offset(0.5, 0.5), origin.offset(20.5, 8.5)}});
        renderContext->setDrawingLayers(0);
        renderContext->addToCurrentDrawingLayer(
            0, MFShapePaintContainer(QSharedPointer<MFPolylineContainer>::create(shifted, TILE, TILE), paint(1), 0));
        renderContext->canvasRasterer->drawWays(renderContext);
        const QStringList log = takeLog();
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.first().startsWith("drawPath 1: moveTo 0.5") && log.first().count("moveTo") == 1,
                 qPrintable(log.first()));
    }

    void circlesAndHillShading()
    {
        const auto renderContext = context(TILE);
        renderContext->setDrawingLayers(0);
        const auto bitmap = m_factory->createMonoBitmap(2, 2, QByteArray(4, '\0'), 0, MFBoundingBox());
        renderContext->addToCurrentDrawingLayer(
            0, MFShapePaintContainer(QSharedPointer<MFHillshadingContainer>::create(
                                         bitmap, 0.25f, MFRectangle(1, 2, 3, 4), MFRectangle(0, 0, 256, 128)),
                                     nullptr, 0));
        renderContext->addToCurrentDrawingLayer(
            0, MFShapePaintContainer(QSharedPointer<MFCircleContainer>::create(MFPoint(-0.7, 3.9), 4.8f), paint(7), 0));
        renderContext->canvasRasterer->drawWays(renderContext);
        QCOMPARE(takeLog(),
                 (QStringList{"drawCircle -1 3 4 7", "shadeBitmap bitmap " + MFRectangle(1, 2, 3, 4).toString() + " "
                                                         + MFRectangle(0, 0, 256, 128).toString() + " 0.25"}));
    }

    void parallelPath_data()
    {
        QTest::addColumn<Points>("points");
        QTest::addColumn<double>("distance");
        QTest::addColumn<Points>("expected");
        QTest::newRow("straight") << Points{MFPoint(0, 0), MFPoint(10, 0)} << 2.0
                                  << Points{MFPoint(0, 2), MFPoint(10, 2)};
        QTest::newRow("repeated point") << Points{MFPoint(0, 0), MFPoint(0, 0), MFPoint(10, 0)} << 2.0
                                        << Points{MFPoint(0, 0), MFPoint(0, 2), MFPoint(10, 2)};
        QTest::newRow("right angle") << Points{MFPoint(0, 0), MFPoint(10, 0), MFPoint(10, 10)} << 2.0
                                     << Points{MFPoint(0, 2), MFPoint(8, 2), MFPoint(8, 10)};
        QTest::newRow("turning straight back") << Points{MFPoint(0, 0), MFPoint(10, 0), MFPoint(0, 0)} << 2.0
                                               << Points{MFPoint(0, 2), MFPoint(10, 2), MFPoint(0, -2)};
        QTest::newRow("one point") << Points{MFPoint(3, 4)} << 2.0 << Points{MFPoint(3, 4)};
        QTest::newRow("no points") << Points{} << 2.0 << Points{};
    }
    void parallelPath()
    {
        QFETCH(Points, points);
        QFETCH(double, distance);
        QFETCH(Points, expected);
        const Points moved = MFRendererUtils::parallelPath(points, distance);
        QCOMPARE(moved.size(), expected.size());
        for (int i = 0; i < moved.size(); ++i) {
            QVERIFY2(qFuzzyCompare(1 + moved[i].x, 1 + expected[i].x)
                         && qFuzzyCompare(1 + moved[i].y, 1 + expected[i].y),
                     qPrintable(QString::number(i) + ": " + moved[i].toString()));
        }
    }

    void fill_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QStringList>("drawn");
        QTest::newRow("transparent") << 0x00FF0000u << QStringList();
        QTest::newRow("half transparent") << 0x80FF0000u << QStringList{"fillColor 80ff0000"};
    }
    void fill()
    {
        QFETCH(quint32, color);
        QFETCH(QStringList, drawn);
        MFShapeRasterizer rasterizer(m_factory);
        rasterizer.fill(int(color));
        QCOMPARE(takeLog(), drawn);
    }

    void fillOutsideAreas()
    {
        MFShapeRasterizer rasterizer(m_factory);
        rasterizer.fillOutsideAreas(int(0x00123456), MFRectangle(10.9, -0.5, 10.9 + 100.7, -0.5 + 50.2));
        QCOMPARE(takeLog(), (QStringList{"setClipDifference 10 0 100 50", "fillColor 123456", "resetClip"}));
    }

    void transparentFillLeavesTheTile()
    {
        QMFGraphicFactory factory;
        const auto bitmap = factory.createBitmap(8, 8, false);
        bitmap->setBackgroundColor(int(0xFFFFFFFFu));
        MFShapeRasterizer rasterizer(QSharedPointer<QMFGraphicFactory>::create());
        rasterizer.setCanvasBitmap(bitmap);
        rasterizer.fill(int(0x00FF0000u));
        rasterizer.destroy();
        QCOMPARE(static_cast<QImage *>(bitmap->getImagePointer())->pixel(4, 4), 0xFFFFFFFFu);
    }

    void centerOfBoundingBox()
    {
        QCOMPARE(MFGeometryUtils::calculateCenterOfBoundingBox({MFPoint(0, 0), MFPoint(10, 4), MFPoint(2, 8)}),
                 MFPoint(5, 4));
        QVERIFY(!MFGeometryUtils::calculateCenterOfBoundingBox({}).isValid());
    }

    void closedWays_data()
    {
        QTest::addColumn<double>("gap");
        QTest::addColumn<bool>("closed");
        QTest::newRow("exactly closed") << 0.0 << true;
        QTest::newRow("within 1e-9 degrees") << 5e-10 << true;
        QTest::newRow("1e-6 degrees apart") << 1e-6 << false;
    }
    void closedWays()
    {
        QFETCH(double, gap);
        QFETCH(bool, closed);
        const QVector<MFLatLong> ring{MFLatLong(47, 8), MFLatLong(47.001, 8), MFLatLong(47.001, 8.001),
                                      MFLatLong(47 + gap, 8)};
        const auto way =
            QSharedPointer<MFWay>::create(0, QVector<MFTag>(), QVector<QVector<MFLatLong>>{ring}, MFLatLong());
        QCOMPARE(MFPolylineContainer(way, TILE, TILE).isClosedWay(), closed);

        // The sea area counts only exact equality.
        const Points sea{MFPoint(0, 0), MFPoint(256, 0), MFPoint(256, 256), MFPoint(0, gap)};
        QCOMPARE(MFPolylineContainer(sea, TILE, TILE, QVector<MFTag>()).isClosedWay(), gap == 0.0);
    }

    void coordinatesAreComputedOnceAndTheWayReleased()
    {
        const MFPoint origin = TILE.getOrigin();
        const Points absolute{origin.offset(10.25, 20.5), origin.offset(100.75, 30.5), origin.offset(60.5, 90.25)};
        auto way = wayThrough(TILE, {absolute});
        const QWeakPointer<MFWay> weakWay = way;
        MFPolylineContainer container(way, TILE, TILE);
        way.reset();
        QVERIFY(!weakWay.isNull());
        QCOMPARE(container.getTags(), QVector<MFTag>{MFTag("highway", "track")});
        QCOMPARE(container.getLayer(), 3);

        const auto &first = container.getCoordinatesAbsolute();
        QVERIFY(weakWay.isNull());
        QCOMPARE(first.size(), 1);
        for (int i = 0; i < absolute.size(); ++i) {
            QVERIFY(std::abs(first[0][i].x - absolute[i].x) < 1e-6);
            QVERIFY(std::abs(first[0][i].y - absolute[i].y) < 1e-6);
        }
        QCOMPARE(container.getCoordinatesAbsolute().constData(), first.constData());
        const auto &relative = container.getCoordinatesRelativeToOrigin();
        QVERIFY(std::abs(relative[0][1].x - 100.75) < 1e-6);
        QVERIFY(std::abs(relative[0][1].y - 30.5) < 1e-6);
        const MFPoint center = container.getCenterAbsolute();
        QVERIFY(std::abs(center.x - (origin.x + 55.5)) < 1e-6);
        QVERIFY(std::abs(center.y - (origin.y + 55.375)) < 1e-6);
    }

    void labelPositionIsTheCenter()
    {
        const MFLatLong label(47.5, 8.5);
        MFPolylineContainer container(wayThrough(TILE, {{MFPoint(0, 0), MFPoint(10, 10)}}, label), TILE, TILE);
        QCOMPARE(container.getCenterAbsolute(), MFMercatorProjection::getPixelAbsolute(label, TILE.mapSize));
    }

    void labelsInAscendingPriority()
    {
        MFShapeRasterizer rasterizer(m_factory);
        QSet<QSharedPointer<MFMapElementContainer>> labels;
        for (int priority : {5, -2, 40, 0, 12})
            labels.insert(QSharedPointer<RecordingLabel>::create(priority, m_factory->log));
        rasterizer.drawMapElements(labels, TILE);
        const QString at = " at " + TILE.getOrigin().toString() + " matrix unfiltered";
        QCOMPARE(takeLog(),
                 (QStringList{"label -2" + at, "label 0" + at, "label 5" + at, "label 12" + at, "label 40" + at}));
    }

    void destroyEndsPainting()
    {
        const auto renderContext = context(TILE);
        renderContext->destroy();
        QCOMPARE(takeLog(), QStringList{"destroy"});
    }

    // A way across the border of two neighbouring tiles, drawn on each, matches the same
    // way drawn once on an image as wide as both.
    void waysMeetAcrossTileBorders()
    {
        const auto factory = QSharedPointer<QMFGraphicFactory>::create();
        const MFTile left = TILE;
        const MFTile right = TILE.getRight();
        const MFPoint origin = left.getOrigin();
        const auto way = [&] {
            return wayThrough(left, {{origin.offset(180.4, 20.4), origin.offset(250.4, 100.4),
                                      origin.offset(300.4, 150.4), origin.offset(250.4, 230.4)}});
        };
        const auto stroke = factory->createPaint();
        stroke->setColor(MFColor::BLACK);
        stroke->setStyle(MFStyle::STROKE);
        stroke->setStrokeWidth(1.5f);

        const auto render = [&](const MFTile &tile, int width) {
            const auto bitmap = factory->createBitmap(width, 256, false);
            bitmap->setBackgroundColor(int(0xFFFFFFFFu));
            const auto job = QSharedPointer<MFRendererJob>::create(tile, nullptr, nullptr, nullptr, 1.0f, false, false);
            const auto renderContext =
                QSharedPointer<MFRenderContext>::create(job, QSharedPointer<MFShapeRasterizer>::create(factory));
            renderContext->setDrawingLayers(0);
            renderContext->addToCurrentDrawingLayer(
                0, MFShapePaintContainer(QSharedPointer<MFPolylineContainer>::create(way(), tile, tile), stroke, 0));
            renderContext->canvasRasterer->setCanvasBitmap(bitmap);
            renderContext->canvasRasterer->drawWays(renderContext);
            renderContext->destroy();
            return static_cast<QImage *>(bitmap->getImagePointer())->convertToFormat(QImage::Format_RGB32);
        };
        const QImage leftImage = render(left, 256);
        const QImage rightImage = render(right, 256);
        const QImage both = render(left, 512);

        int inked = 0;
        for (int y = 0; y < 256; ++y) {
            QCOMPARE(qGray(leftImage.pixel(255, y)), qGray(both.pixel(255, y)));
            QCOMPARE(qGray(rightImage.pixel(0, y)), qGray(both.pixel(256, y)));
            if (qGray(rightImage.pixel(0, y)) < 128)
                ++inked;
        }
        QVERIFY(inked > 0);
    }
};

QTEST_MAIN(TestMFRenderContext)
#include "tst_mfrendercontext.moc"
