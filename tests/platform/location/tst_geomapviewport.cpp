#include <QTest>
#include <QtMath>

#include "platform/location/geomapviewport.h"

// Camera maths of the map item: coordinate round trips, the visible tile grid, regions.
class TestGeoMapViewport : public QObject
{
    Q_OBJECT

    static GeoMapViewport viewport(double zoom, const QGeoCoordinate &centre, double bearing = 0.0)
    {
        GeoMapViewport result;
        result.setSize(QSizeF(1920, 1080));
        result.setTileSize(256);
        result.setTileZoomRange(0, 22);
        result.setZoomLevel(zoom);
        result.setCenter(centre);
        result.setBearing(bearing);
        return result;
    }

private slots:
    void roundTripWithinAPixel_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<double>("bearing");
        const double bearings[] = {0.0, 37.0};
        for (int zoom = 0; zoom <= 20; ++zoom) {
            for (double bearing : bearings)
                QTest::addRow("zoom %d bearing %g", zoom, bearing) << zoom << bearing;
        }
    }
    void roundTripWithinAPixel()
    {
        QFETCH(int, zoom);
        QFETCH(double, bearing);
        const QGeoCoordinate centre(47.3769, 8.5417);
        const GeoMapViewport view = viewport(zoom + 0.3, centre, bearing);
        const QPointF points[] = {{0, 0}, {960, 540}, {1919, 1079}, {300, 900}};
        for (const QPointF &point : points) {
            // Beyond half a world from the centre the view shows another copy of the world.
            if (std::hypot(point.x() - 960, point.y() - 540) >= view.worldSize() / 2.0)
                continue;
            const QGeoCoordinate coordinate = view.toCoordinate(point);
            if (!coordinate.isValid())
                continue;
            const QPointF back = view.fromCoordinate(coordinate);
            QVERIFY2(
                std::hypot(back.x() - point.x(), back.y() - point.y()) < 1.0,
                qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(point.x()).arg(point.y()).arg(back.x()).arg(back.y())));
        }
        const QGeoCoordinate nearby = centre.atDistanceAndAzimuth(20.0 * (1 << (20 - zoom)), 120.0);
        const QGeoCoordinate back = view.toCoordinate(view.fromCoordinate(nearby));
        const double metresPerPixel = 40075016.0 * std::cos(qDegreesToRadians(centre.latitude())) / (256 << zoom);
        QVERIFY(back.distanceTo(nearby) < metresPerPixel);
    }

    void centreIsInTheMiddle()
    {
        const GeoMapViewport view = viewport(12.5, QGeoCoordinate(-33.9, 151.2), 45.0);
        const QPointF middle = view.fromCoordinate(QGeoCoordinate(-33.9, 151.2));
        QVERIFY(qAbs(middle.x() - 960) < 1e-6 && qAbs(middle.y() - 540) < 1e-6);
    }

    void visibleTilesCoverTheView_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("bearing");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("tileZoom");
        QTest::newRow("aligned 2x2") << 2.0 << QSizeF(512, 512) << 0.0 << 4 << 2;
        QTest::newRow("whole world at zoom 0, repeated sideways") << 0.0 << QSizeF(768, 256) << 0.0 << 3 << 0;
        QTest::newRow("fractional zoom uses the lower tiles") << 2.5 << QSizeF(512, 512) << 0.0 << 4 << 2;
        QTest::newRow("turned view needs more tiles") << 2.0 << QSizeF(512, 512) << 45.0 << 16 << 2;
        QTest::newRow("tile zoom capped, scaled up") << 25.0 << QSizeF(512, 512) << 0.0 << 4 << 22;
    }
    void visibleTilesCoverTheView()
    {
        QFETCH(double, zoom);
        QFETCH(QSizeF, size);
        QFETCH(double, bearing);
        GeoMapViewport view = viewport(zoom, QGeoCoordinate(0, 0), bearing);
        view.setSize(size);
        const QVector<GeoMapViewport::TileSlot> tiles = view.visibleTiles();
        QTEST(int(tiles.size()), "count");
        QTEST(view.tileZoom(), "tileZoom");
        for (const GeoMapViewport::TileSlot &slot : tiles) {
            QVERIFY(slot.wrappedX() >= 0 && slot.wrappedX() < (1 << slot.zoom));
            QVERIFY(slot.y >= 0 && slot.y < (1 << slot.zoom));
        }
    }

    void panAndZoomAroundAPoint()
    {
        GeoMapViewport view = viewport(10.0, QGeoCoordinate(50, 10));
        const QGeoCoordinate under = view.toCoordinate(QPointF(1500, 200));
        view.setCenter(view.centerPannedBy(100, -50));
        const QPointF moved = view.fromCoordinate(under);
        QVERIFY(qAbs(moved.x() - 1400) < 1e-6 && qAbs(moved.y() - 250) < 1e-6);

        const QPointF anchor = view.mercatorAt(QPointF(300, 700));
        view.setZoomLevel(13.25);
        view.setCenter(view.centerKeeping(anchor, QPointF(300, 700)));
        const QPointF kept = view.pointOfMercator(anchor);
        QVERIFY(qAbs(kept.x() - 300) < 1e-6 && qAbs(kept.y() - 700) < 1e-6);
    }

    void visibleRegionSpansTheCorners()
    {
        const GeoMapViewport view = viewport(10.0, QGeoCoordinate(50, 10));
        const QGeoRectangle region = view.visibleRegion();
        QVERIFY(region.contains(QGeoCoordinate(50, 10)));
        QVERIFY(region.contains(view.toCoordinate(QPointF(1, 1))));
        QVERIFY(region.contains(view.toCoordinate(QPointF(1919, 1079))));
        QVERIFY(!region.contains(QGeoCoordinate(50, 12)));
        const GeoMapViewport world = viewport(0.0, QGeoCoordinate(0, 0));
        QCOMPARE(world.visibleRegion().topLeft().longitude(), -180.0);
        QCOMPARE(world.visibleRegion().bottomRight().longitude(), 180.0);
    }

    void beyondThePolesIsInvalid()
    {
        const GeoMapViewport view = viewport(0.0, QGeoCoordinate(0, 0));
        QVERIFY(!view.toCoordinate(QPointF(960, 10)).isValid());
        QVERIFY(view.toCoordinate(QPointF(960, 540)).isValid());
    }
};

QTEST_GUILESS_MAIN(TestGeoMapViewport)
#include "tst_geomapviewport.moc"
