#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include "numberedtiles.h"
#include "platform/location/geomap.h"
#include "platform/location/geomapcircle.h"
#include "platform/location/geomapitemview.h"
#include "platform/location/geomapplugin.h"
#include "platform/location/geomappolyline.h"
#include "platform/location/geomapquickitem.h"
#include "platform/location/geoserviceregistry.h"
#include "platform/location/geotiledmap.h"
#include "support/testwait.h"
#include "testtileengine.h"

// Loads a GeoMap backed by the numbered test plugin into a window on the (virtual)
// display and checks the pixels of the grabbed frame.
class TestGeoMapRendering : public QObject
{
    Q_OBJECT
private:
    QQuickView *m_view = nullptr;

    GeoMap *map() const { return m_view->rootObject()->findChild<GeoMap *>(QStringLiteral("map")); }

    TestTileEngine *engine() const { return static_cast<TestTileEngine *>(map()->engine()); }

    void load(const QByteArray &body, bool expectReady = true)
    {
        delete m_view;
        m_view = new QQuickView;
        m_view->setResizeMode(QQuickView::SizeViewToRootObject);
        QQmlComponent component(m_view->engine());
        component.setData("import QtQuick 2.15\nimport QtPositioning 5.15\nimport test.location 1.0\n" + body, QUrl());
        QObject *root = component.create();
        QVERIFY2(root, qPrintable(component.errorString()));
        m_view->setContent(QUrl(), &component, root);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
        QVERIFY(map());
        QCOMPARE(map()->isMapReady(), expectReady);
    }

    QImage grab() { return m_view->grabWindow(); }

    static QColor pixel(const QImage &image, const QPointF &point) { return image.pixelColor(point.toPoint()); }

private slots:
    void initTestCase()
    {
        qmlRegisterType<GeoMap>("test.location", 1, 0, "GeoMap");
        qmlRegisterType<GeoMapPlugin>("test.location", 1, 0, "GeoMapPlugin");
        qmlRegisterType<GeoMapPolyline>("test.location", 1, 0, "GeoMapPolyline");
        qmlRegisterType<GeoMapCircle>("test.location", 1, 0, "GeoMapCircle");
        qmlRegisterType<GeoMapQuickItem>("test.location", 1, 0, "GeoMapQuickItem");
        qmlRegisterType<GeoMapItemView>("test.location", 1, 0, "GeoMapItemView");
        GeoServiceRegistry::registerFactory(std::make_unique<TestTileFactory>());
    }

    void cleanup()
    {
        delete m_view;
        m_view = nullptr;
    }

    void exactTilesAtTheirPlaces_data()
    {
        QTest::addColumn<qreal>("bearing");
        QTest::addColumn<int>("imageSize");
        QTest::newRow("north up") << 0.0 << 256;
        QTest::newRow("south up") << 180.0 << 256;
        QTest::newRow("small images scaled into place") << 0.0 << 128;
    }
    void exactTilesAtTheirPlaces()
    {
        QFETCH(qreal, bearing);
        QFETCH(int, imageSize);
        load("Item { width: 512; height: 512\n"
             "  GeoMapPlugin { id: testPlugin; name: \"testtiles\" }\n"
             "  GeoMap { objectName: \"map\"; anchors.fill: parent; plugin: testPlugin }\n"
             "}\n");
        engine()->fetcher()->imageSize = imageSize;
        map()->setCenter(QGeoCoordinate(0.0, 0.0));
        map()->setZoomLevel(2.0);
        map()->setBearing(bearing);
        TRY_VERIFY(map()->tilesComplete());

        // Zoom 2 over 512 px: the four middle tiles (x, y in 1..2) fill the view exactly.
        const QImage frame = grab();
        const bool flipped = bearing == 180.0;
        for (int y = 1; y <= 2; ++y) {
            for (int x = 1; x <= 2; ++x) {
                QPointF centre((x - 1) * 256 + 128, (y - 1) * 256 + 128);
                if (flipped)
                    centre = QPointF(512, 512) - centre;
                const QColor expected = NumberedTiles::colourOf(2, x, y);
                const QColor actual = pixel(frame, centre);
                QVERIFY2(NumberedTiles::near(actual, expected),
                         qPrintable(QStringLiteral("tile %1/%2: %3 instead of %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(actual.name(), expected.name())));
            }
        }
    }

    void lowerZoomStandsInWhileLoading()
    {
        load("Item { width: 512; height: 512\n"
             "  GeoMapPlugin { id: testPlugin; name: \"testtiles\" }\n"
             "  GeoMap { objectName: \"map\"; anchors.fill: parent; plugin: testPlugin; zoomLevel: 1 }\n"
             "}\n");
        map()->setCenter(QGeoCoordinate(0.0, 0.0));
        TRY_VERIFY(map()->tilesComplete());

        engine()->fetcher()->mode = TestTileFetcher::M_Manual;
        map()->setZoomLevel(2.0);
        TRY_COMPARE(engine()->fetcher()->activeCount(), 4);
        QTest::qWait(50);
        QVERIFY(!map()->tilesComplete());

        // Tile 2/1/1 is the lower-right quarter of 1/0/0, and so on.
        const QImage frame = grab();
        const struct {
            QPointF point;
            int x, y;
        } expectations[] = {{{128, 128}, 0, 0}, {{384, 128}, 1, 0}, {{128, 384}, 0, 1}, {{384, 384}, 1, 1}};
        for (const auto &expectation : expectations) {
            const QColor expected = NumberedTiles::colourOf(1, expectation.x, expectation.y);
            QVERIFY2(NumberedTiles::near(pixel(frame, expectation.point), expected),
                     qPrintable(pixel(frame, expectation.point).name() + " instead of " + expected.name()));
        }

        for (const QPointer<TestTileReply> &reply : engine()->fetcher()->replies) {
            if (reply && !reply->isFinished())
                reply->finishWith(NumberedTiles::encoded(reply->tileSpec()));
        }
        TRY_VERIFY(map()->tilesComplete());
        TRY_VERIFY(NumberedTiles::near(pixel(grab(), QPointF(128, 128)), NumberedTiles::colourOf(2, 1, 1)));
    }

    void standInsAreFoundOncePerMissingTile()
    {
        load("Item { width: 1792; height: 1024\n"
             "  GeoMapPlugin { id: testPlugin; name: \"testtiles\" }\n"
             "  GeoMap { objectName: \"map\"; anchors.fill: parent; plugin: testPlugin; zoomLevel: 2 }\n"
             "}\n");
        map()->setCenter(QGeoCoordinate(0.0, 0.0));
        TRY_VERIFY(map()->tilesComplete());

        engine()->fetcher()->mode = TestTileFetcher::M_Manual;
        map()->setZoomLevel(3.0);
        TRY_VERIFY(engine()->fetcher()->activeCount() >= 30);
        const int missing = engine()->fetcher()->activeCount();
        QTest::qWait(50);
        GeoTiledMap *tiled = map()->tiledMap();
        QVERIFY(tiled);
        const int lookupsBefore = tiled->ancestorLookupCount();

        QImage frame;
        for (int redraw = 0; redraw < 100; ++redraw) {
            map()->polish();
            frame = grab();
        }
        QVERIFY2(tiled->ancestorLookupCount() - lookupsBefore <= missing,
                 qPrintable(QStringLiteral("%1 look-ups for %2 missing tiles")
                                .arg(tiled->ancestorLookupCount() - lookupsBefore)
                                .arg(missing)));

        // The stand-ins are the quarters of the zoom-2 tiles, as while any tile loads.
        const QPointF centre(896, 512);
        const struct {
            QPointF offset;
            int x, y;
        } expectations[] = {{{-128, -128}, 1, 1}, {{128, -128}, 2, 1}, {{-128, 128}, 1, 2}, {{128, 128}, 2, 2}};
        for (const auto &expectation : expectations) {
            const QColor expected = NumberedTiles::colourOf(2, expectation.x, expectation.y);
            const QColor actual = pixel(frame, centre + expectation.offset);
            QVERIFY2(NumberedTiles::near(actual, expected),
                     qPrintable(actual.name() + " instead of " + expected.name()));
        }

        // A tile that arrives replaces its stand-in in the next frame.
        for (const QPointer<TestTileReply> &reply : engine()->fetcher()->replies) {
            if (reply && !reply->isFinished() && reply->tileSpec().x() == 3 && reply->tileSpec().y() == 3)
                reply->finishWith(NumberedTiles::encoded(reply->tileSpec()));
        }
        TRY_VERIFY(NumberedTiles::near(pixel(grab(), centre + QPointF(-128, -128)), NumberedTiles::colourOf(3, 3, 3)));
        QVERIFY(NumberedTiles::near(pixel(grab(), centre + QPointF(128, 128)), NumberedTiles::colourOf(2, 2, 2)));
    }

    void panAndWheelMoveTheCamera()
    {
        load("Item { width: 512; height: 512\n"
             "  GeoMapPlugin { id: testPlugin; name: \"testtiles\" }\n"
             "  GeoMap { objectName: \"map\"; anchors.fill: parent; plugin: testPlugin; zoomLevel: 3 }\n"
             "}\n");
        map()->setCenter(QGeoCoordinate(10.0, 10.0));
        const QGeoCoordinate under = map()->toCoordinate(QPointF(300, 200));

        QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(m_view, QPoint(300 - step * 10, 200 + step * 5), 30);
        // Held still before the release: no flick.
        QTest::mouseRelease(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 250), 250);
        TRY_VERIFY(!map()->isMoving());
        const QPointF moved = map()->fromCoordinate(under, false);
        QVERIFY2(qAbs(moved.x() - 200) < 1.0 && qAbs(moved.y() - 250) < 1.0,
                 qPrintable(QStringLiteral("%1,%2").arg(moved.x()).arg(moved.y())));

        const QGeoCoordinate pointed = map()->toCoordinate(QPointF(100, 400));
        QWheelEvent wheel(QPointF(100, 400), m_view->mapToGlobal(QPoint(100, 400)), QPoint(), QPoint(0, 240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_view, &wheel);
        TRY_VERIFY(!map()->isMoving());
        QCOMPARE(map()->zoomLevel(), 4.0);
        const QPointF still = map()->fromCoordinate(pointed, false);
        QVERIFY(qAbs(still.x() - 100) < 1.0 && qAbs(still.y() - 400) < 1.0);
    }

    void flickKeepsMovingAfterRelease()
    {
        load("Item { width: 512; height: 512\n"
             "  GeoMapPlugin { id: testPlugin; name: \"testtiles\" }\n"
             "  GeoMap { objectName: \"map\"; anchors.fill: parent; plugin: testPlugin; zoomLevel: 5 }\n"
             "}\n");
        const QGeoCoordinate under = map()->toCoordinate(QPointF(400, 256));
        QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 256));
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(m_view, QPoint(400 - step * 20, 256), 10);
        QTest::mouseRelease(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 256), 5);
        QVERIFY(map()->isMoving());
        TRY_VERIFY(!map()->isMoving());
        const QPointF landed = map()->fromCoordinate(under, false);
        QVERIFY2(landed.x() < 290.0, qPrintable(QString::number(landed.x())));
        QVERIFY(qAbs(landed.y() - 256) < 1.0);
    }

    void childrenDrawnInTheRightPlaces_data()
    {
        QTest::addColumn<qreal>("bearing");
        QTest::newRow("north up") << 0.0;
        QTest::newRow("east up") << 90.0;
    }
    void childrenDrawnInTheRightPlaces()
    {
        QFETCH(qreal, bearing);
        // Zoom 2 over 512 px centred on (0, 0): longitude 90 lies 256 px east of the centre,
        // one pixel is about 39 km at the equator.
        load("Item { width: 512; height: 512\n"
             "  GeoMapPlugin { id: testPlugin; name: \"testtiles\" }\n"
             "  GeoMap { objectName: \"map\"; anchors.fill: parent; plugin: testPlugin; zoomLevel: 2\n"
             "    center: QtPositioning.coordinate(0, 0)\n"
             "    GeoMapPolyline { objectName: \"line\"; lineWidth: 9; lineColor: \"#ff00ff\"\n"
             "      path: [QtPositioning.coordinate(0, -80), QtPositioning.coordinate(0, 20),\n"
             "             { latitude: 0, longitude: 80 }] }\n"
             "    GeoMapCircle { center: QtPositioning.coordinate(-45, -45); radius: 1500000\n"
             "      color: \"#00ff00\"; borderWidth: 0 }\n"
             "    GeoMapQuickItem { coordinate: QtPositioning.coordinate(45, 45); anchorPoint: Qt.point(5, 5)\n"
             "      sourceItem: Rectangle { width: 11; height: 11; color: \"#0000ff\" } }\n"
             "  }\n"
             "}\n");
        map()->setBearing(bearing);
        TRY_VERIFY(map()->tilesComplete());
        QTest::qWait(50);
        const QImage frame = grab();

        const QPointF centre(256, 256);
        auto rotated = [&](const QPointF &offset) {
            const double angle = qDegreesToRadians(-bearing);
            return centre
                   + QPointF(offset.x() * std::cos(angle) - offset.y() * std::sin(angle),
                             offset.x() * std::sin(angle) + offset.y() * std::cos(angle));
        };
        const QColor magenta("#ff00ff");
        for (double along : {-200.0, -100.0, 0.0, 150.0}) {
            QVERIFY2(NumberedTiles::near(pixel(frame, rotated(QPointF(along, 0))), magenta, 8),
                     qPrintable(pixel(frame, rotated(QPointF(along, 0))).name()));
            QVERIFY(NumberedTiles::near(pixel(frame, rotated(QPointF(along, 3))), magenta, 8));
            QVERIFY(!NumberedTiles::near(pixel(frame, rotated(QPointF(along, 12))), magenta, 40));
        }
        // The circle around (-45, -45) and the marker at (45, 45), both from their coordinates.
        const QPointF circleCentre = map()->fromCoordinate(QGeoCoordinate(-45, -45));
        QVERIFY(NumberedTiles::near(pixel(frame, circleCentre), QColor("#00ff00"), 8));
        QVERIFY(NumberedTiles::near(pixel(frame, circleCentre + QPointF(20, 0)), QColor("#00ff00"), 8));
        QVERIFY(!NumberedTiles::near(pixel(frame, circleCentre + QPointF(90, 0)), QColor("#00ff00"), 40));
        const QPointF marker = map()->fromCoordinate(QGeoCoordinate(45, 45));
        QVERIFY(NumberedTiles::near(pixel(frame, marker), QColor("#0000ff"), 8));
        QVERIFY(NumberedTiles::near(pixel(frame, marker + QPointF(4, -4)), QColor("#0000ff"), 8));
        QVERIFY(!NumberedTiles::near(pixel(frame, marker + QPointF(9, 0)), QColor("#0000ff"), 40));
    }

    // A map destroyed with items inside: items declared in it go with it, an item that lives on
    // (a child of the map only as an item) learns that it has no map any more. The sanitizer
    // build checks that nothing touches the map as a GeoMap once that part of it is gone.
    void mapDestroyedWithItemsInside()
    {
        load("Item { width: 256; height: 256\n"
             "  GeoMapPlugin { id: testPlugin; name: \"testtiles\" }\n"
             "  GeoMap { objectName: \"map\"; anchors.fill: parent; plugin: testPlugin; zoomLevel: 2\n"
             "    GeoMapCircle { objectName: \"declared\"; center: QtPositioning.coordinate(0, 0); radius: 1000 }\n"
             "    GeoMapItemView { model: 2; delegate: GeoMapCircle { center: QtPositioning.coordinate(index, 0); "
             "radius: 10 } }\n"
             "  }\n"
             "}\n");
        GeoMap *geoMap = map();
        QPointer<GeoMapCircle> declared = geoMap->findChild<GeoMapCircle *>(QStringLiteral("declared"));
        QVERIFY(declared);
        QCOMPARE(declared->map(), geoMap);

        GeoMapCircle survivor;
        QSignalSpy mapChanges(&survivor, &GeoMapItemBase::mapChanged);
        survivor.setParentItem(geoMap);
        QCOMPARE(survivor.map(), geoMap);
        QCOMPARE(mapChanges.count(), 1);

        delete geoMap;
        QVERIFY(declared.isNull());
        QCOMPARE(survivor.map(), nullptr);
        QCOMPARE(survivor.parentItem(), nullptr);
        QCOMPARE(mapChanges.count(), 2);
        QCOMPARE(mapChanges.last().at(0).value<GeoMap *>(), nullptr);
    }

    void itemViewMakesOneDelegatePerRow()
    {
        load("Item { width: 512; height: 512\n"
             "  GeoMapPlugin { id: testPlugin; name: \"testtiles\" }\n"
             "  ListModel { id: places; objectName: \"places\"\n"
             "    ListElement { lat: 10; lon: 20 }\n"
             "    ListElement { lat: -30; lon: 40 } }\n"
             "  GeoMap { objectName: \"map\"; anchors.fill: parent; plugin: testPlugin; zoomLevel: 2\n"
             "    GeoMapItemView { objectName: \"view\"; model: places\n"
             "      delegate: GeoMapQuickItem { coordinate: QtPositioning.coordinate(lat, lon)\n"
             "        property int row: index\n"
             "        sourceItem: Rectangle { width: 4; height: 4 } } }\n"
             "  }\n"
             "}\n");
        auto *view = m_view->rootObject()->findChild<GeoMapItemView *>(QStringLiteral("view"));
        QVERIFY(view);
        QCOMPARE(view->count(), 2);
        auto *second = qobject_cast<GeoMapQuickItem *>(view->itemAt(1));
        QVERIFY(second);
        QCOMPARE(second->parentItem(), map());
        QCOMPARE(second->coordinate(), QGeoCoordinate(-30, 40));
        QCOMPARE(second->property("row").toInt(), 1);
        const QPointF expected = map()->fromCoordinate(QGeoCoordinate(-30, 40), false);
        QVERIFY(qAbs(second->x() - expected.x()) < 0.5 && qAbs(second->y() - expected.y()) < 0.5);

        QObject *model = m_view->rootObject()->findChild<QObject *>(QStringLiteral("places"));
        QQmlExpression removal(qmlContext(model), model, QStringLiteral("remove(0)"));
        removal.evaluate();
        QVERIFY(!removal.hasError());
        QCOMPARE(view->count(), 1);
        auto *first = qobject_cast<GeoMapQuickItem *>(view->itemAt(0));
        QCOMPARE(first->coordinate(), QGeoCoordinate(-30, 40));
        QCOMPARE(first->property("row").toInt(), 0);
        QQmlExpression change(qmlContext(model), model, QStringLiteral("setProperty(0, 'lat', 5)"));
        change.evaluate();
        QVERIFY(!change.hasError());
        QCOMPARE(first->coordinate(), QGeoCoordinate(5, 40));
    }

    // Views inside the delegates of a view (one per row of a list, say): when the map goes with
    // them, each drops its delegates quietly instead of making them again in a context that
    // is gone.
    void nestedItemViewsGoQuietlyWithTheirMap()
    {
        load("Item { width: 512; height: 512\n"
             "  GeoMapPlugin { id: testPlugin; name: \"testtiles\" }\n"
             "  GeoMap { objectName: \"map\"; anchors.fill: parent; plugin: testPlugin; zoomLevel: 2\n"
             "    GeoMapItemView { objectName: \"outer\"; model: 2\n"
             "      delegate: GeoMapItemView { property int outerRow: index; model: 3\n"
             "        delegate: GeoMapCircle { objectName: \"inner\"; radius: 10\n"
             "          center: QtPositioning.coordinate(outerRow * 10, index * 10) } } }\n"
             "  }\n"
             "}\n");
        QCOMPARE(m_view->rootObject()->findChildren<GeoMapCircle *>(QStringLiteral("inner")).size(), 6);
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
                if (type != QtDebugMsg && type != QtInfoMsg)
                    warnings << message;
            });
        delete m_view->rootObject();
        QCoreApplication::processEvents();
        qInstallMessageHandler(previous);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.mid(0, 4).join('\n')));
    }

    void overlayLayerShowsTheMapBelowAndPassesInput()
    {
        load("Item { width: 512; height: 512\n"
             "  GeoMapPlugin { id: mainPlugin; name: \"testtiles\"; parameters: ({\"mapId\": \"main\"}) }\n"
             "  GeoMapPlugin { id: overlayPlugin; name: \"testtiles\"\n"
             "    parameters: ({\"mapId\": \"overlay\", \"empty\": true}) }\n"
             "  GeoMap { id: mainMap; objectName: \"map\"; anchors.fill: parent; plugin: mainPlugin; zoomLevel: 2 }\n"
             "  GeoMap { objectName: \"overlay\"; anchors.fill: parent; plugin: overlayPlugin; overlayLayer: true\n"
             "    center: mainMap.center; zoomLevel: mainMap.zoomLevel; bearing: mainMap.bearing }\n"
             "}\n");
        auto *overlay = m_view->rootObject()->findChild<GeoMap *>(QStringLiteral("overlay"));
        QVERIFY(overlay);
        QCOMPARE(overlay->engine()->parameters().value("mapId").toString(), QStringLiteral("overlay"));
        map()->setCenter(QGeoCoordinate(0, 0));
        TRY_VERIFY(map()->tilesComplete() && overlay->tilesComplete());
        QVERIFY(NumberedTiles::near(pixel(grab(), QPointF(128, 128)), NumberedTiles::colourOf(2, 1, 1)));

        QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
        QTest::mouseMove(m_view, QPoint(250, 300), 20);
        QTest::mouseRelease(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(250, 300), 250);
        TRY_VERIFY(!map()->isMoving());
        QVERIFY(map()->center().longitude() > 1.0);
        QCOMPARE(overlay->center(), map()->center());
    }

    void missingPluginStaysQuiet()
    {
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
                if (type != QtDebugMsg && type != QtInfoMsg)
                    warnings << message;
            });
        load("Item { width: 100; height: 100\n"
             "  GeoMapPlugin { id: nothing; name: \"notregistered\"; parameters: ({\"mapId\": \"main\"}) }\n"
             "  GeoMap { objectName: \"map\"; anchors.fill: parent; plugin: nothing }\n"
             "}\n",
             false);
        QTest::qWait(100);
        qInstallMessageHandler(previous);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }
};

QTEST_MAIN(TestGeoMapRendering)
#include "tst_geomaprendering.moc"
