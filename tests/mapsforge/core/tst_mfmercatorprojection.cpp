#include <QTest>

#include <cmath>
#include <limits>

#include "mapsforge/core/mflatlongutils.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mftile.h"

Q_DECLARE_METATYPE(MFLatLong)

// The Mercator projection and the coordinate utilities of the Mapsforge port.
class TestMFMercatorProjection : public QObject
{
    Q_OBJECT

private:
    static bool near(double actual, double expected, double tolerance)
    {
        return std::abs(actual - expected) <= tolerance;
    }

private slots:
    void mapSize_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("tileSize");
        QTest::addColumn<qint64>("size");
        QTest::newRow("world") << 0 << 256 << qint64(256);
        QTest::newRow("zoom 20") << 20 << 256 << qint64(268435456);
        QTest::newRow("beyond 32 bits") << 22 << 512 << qint64(2147483648LL);
    }
    void mapSize()
    {
        QFETCH(int, zoom);
        QFETCH(int, tileSize);
        QFETCH(qint64, size);
        QCOMPARE(MFMercatorProjection::getMapSize(zoom, tileSize), size);
    }

    void degreesToPixels_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("latitude");
        QTest::addColumn<double>("pixel");
        QTest::newRow("north pole clamps") << 90.0 << true << 0.0;
        QTest::newRow("south pole clamps") << -90.0 << true << 256.0;
        QTest::newRow("equator") << 0.0 << true << 128.0;
        QTest::newRow("Mercator limit") << MFMercatorProjection::LATITUDE_MAX << true << 0.0;
        QTest::newRow("beyond the date line, not clamped") << 190.0 << false << 263.111111;
        QTest::newRow("west edge") << -180.0 << false << 0.0;
        QTest::newRow("east edge") << 180.0 << false << 256.0;
    }
    void degreesToPixels()
    {
        QFETCH(double, value);
        QFETCH(bool, latitude);
        QFETCH(double, pixel);
        const double actual = latitude ? MFMercatorProjection::latitudeToPixelY(value, qint64(256))
                                       : MFMercatorProjection::longitudeToPixelX(value, qint64(256));
        QVERIFY2(near(actual, pixel, 1e-5), qPrintable(QString::number(actual, 'f', 9)));
    }

    void pixelsToDegrees()
    {
        QTest::ignoreMessage(QtWarningMsg, "invalid pixelX coordinate 256: 300");
        QCOMPARE(MFMercatorProjection::pixelXToLongitude(300, 256), 241.875);
        QVERIFY(near(MFMercatorProjection::pixelYToLatitude(0, 256), MFMercatorProjection::LATITUDE_MAX, 1e-9));
        QVERIFY(near(MFMercatorProjection::pixelYToLatitude(256, 256), MFMercatorProjection::LATITUDE_MIN, 1e-9));
        const MFLatLong centre = MFMercatorProjection::fromPixels(128, 128, 256);
        QVERIFY(near(centre.latitude, 0, 1e-12));
        QVERIFY(near(centre.longitude, 0, 1e-12));
    }

    void tileNumbers_data()
    {
        QTest::addColumn<double>("pixel");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("tile");
        QTest::newRow("before the map") << -5.0 << 3 << 0;
        QTest::newRow("beyond the map") << 5000.0 << 3 << 7;
        QTest::newRow("on a border") << 256.0 << 1 << 1;
        QTest::newRow("inside") << 511.0 << 2 << 1;
    }
    void tileNumbers()
    {
        QFETCH(double, pixel);
        QFETCH(int, zoom);
        QFETCH(int, tile);
        QCOMPARE(MFMercatorProjection::pixelToTile(pixel, zoom, 256), tile);
    }

    void coordinateToTile()
    {
        QCOMPARE(MFMercatorProjection::longitudeToTileX(13.4, 10), 550);
        QCOMPARE(MFMercatorProjection::latitudeToTileY(52.5, 10), 335);
        QCOMPARE(MFMercatorProjection::longitudeToTileX(180, 4), 15);
        QCOMPARE(MFMercatorProjection::latitudeToTileY(-90, 4), 15);
        QCOMPARE(MFMercatorProjection::tileXToLongitude(8, 4), 0.0);
        QCOMPARE(MFMercatorProjection::longitudeToTileXWithScaleFactor(13.4, 1024.0), 550);
    }

    void pixelRelativeToTile()
    {
        const MFTile tile(1, 1, 1, 256);
        const MFPoint pixel = MFMercatorProjection::getPixelRelativeToTile(MFLatLong(0, 0), tile);
        QVERIFY(near(pixel.x, 0, 1e-9));
        QVERIFY(near(pixel.y, 0, 1e-9));
        const MFTile big(0, 0, 0, 512);
        const MFPoint middle = MFMercatorProjection::getPixelRelativeToTile(MFLatLong(0, 90), big);
        QVERIFY(near(middle.x, 384, 1e-9));
        QVERIFY(near(middle.y, 256, 1e-9));
    }

    void distances_data()
    {
        QTest::addColumn<MFLatLong>("first");
        QTest::addColumn<MFLatLong>("second");
        QTest::addColumn<double>("spherical");
        QTest::addColumn<double>("vincenty");
        QTest::newRow("one degree east") << MFLatLong(0, 0) << MFLatLong(0, 1) << 111319.49 << 111319.49;
        QTest::newRow("one degree north") << MFLatLong(0, 0) << MFLatLong(1, 0) << 111319.49 << 110574.39;
        QTest::newRow("same point") << MFLatLong(10, 10) << MFLatLong(10, 10) << 0.0 << 0.0;
        QTest::newRow("nearly antipodal: no convergence") << MFLatLong(0, 0) << MFLatLong(0.5, 179.7) << -1.0 << 0.0;
    }
    void distances()
    {
        QFETCH(MFLatLong, first);
        QFETCH(MFLatLong, second);
        QFETCH(double, spherical);
        QFETCH(double, vincenty);
        if (spherical >= 0)
            QVERIFY(near(MFLatLongUtils::sphericalDistance(first, second), spherical, 0.01));
        QVERIFY2(near(MFLatLongUtils::vincentyDistance(first, second), vincenty, 0.01),
                 qPrintable(QString::number(MFLatLongUtils::vincentyDistance(first, second), 'f', 3)));
    }

    void destinationPoint()
    {
        const MFLatLong destination = MFLatLongUtils::destinationPoint(MFLatLong(0, 0), 111319.49, 90.0f);
        QVERIFY(near(destination.latitude, 0, 1e-6));
        QVERIFY(near(destination.longitude, 1, 1e-6));
    }

    void spans()
    {
        QVERIFY(near(MFLatLongUtils::latitudeDistance(1000), 0.008983, 1e-6));
        QVERIFY(near(MFLatLongUtils::longitudeDistance(1000, 60), 2 * MFLatLongUtils::latitudeDistance(1000), 1e-9));
        QCOMPARE(MFLatLongUtils::minimumSphericalDistance({}, MFLatLong(0, 0)), 1.7976931348623157e308);
    }

    void polygons()
    {
        const QVector<MFLatLong> square{MFLatLong(0, 0), MFLatLong(0, 10), MFLatLong(10, 10), MFLatLong(10, 0)};
        QVERIFY(MFLatLongUtils::contains(square, MFLatLong(5, 5)));
        QVERIFY(!MFLatLongUtils::contains(square, MFLatLong(15, 5)));
        QVERIFY(!MFLatLongUtils::contains({}, MFLatLong(5, 5)));
        QVERIFY(!MFLatLongUtils::isClosedWay(square));
        QVERIFY(MFLatLongUtils::isClosedWay(square + QVector<MFLatLong>{MFLatLong(0, 0)}));
    }

    void zoomForBounds()
    {
        const MFBoundingBox world(MFMercatorProjection::LATITUDE_MIN, -180, MFMercatorProjection::LATITUDE_MAX, 180);
        QCOMPARE(int(MFLatLongUtils::zoomForBounds(MFDimension(256, 256), world, 256)), 0);
        QCOMPARE(int(MFLatLongUtils::zoomForBounds(MFDimension(1024, 1024), world, 256)), 2);
    }

    void segments()
    {
        QCOMPARE(MFLatLongUtils::nearestSegmentPoint(0, 0, 10, 0, 5, 5), MFPoint(5, 0));
        QCOMPARE(MFLatLongUtils::nearestSegmentPoint(0, 0, 10, 0, -3, 1), MFPoint(0, 0));
        QCOMPARE(MFLatLongUtils::nearestSegmentPoint(0, 0, 10, 0, 13, 1), MFPoint(10, 0));
        QCOMPARE(MFLatLongUtils::distanceSegmentPoint(0, 0, 10, 0, 5, 5), 5.0);
    }

    void coordinateTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVector<double>>("values");
        QTest::newRow("empty parts dropped") << "1,,2" << QVector<double>{1, 2};
        QTest::newRow("not a number") << "a,2" << QVector<double>{0, 2};
        QTest::newRow("more than needed") << "1,2,3" << QVector<double>{1, 2};
    }
    void coordinateTexts()
    {
        QFETCH(QString, text);
        QFETCH(QVector<double>, values);
        QCOMPARE(MFLatLongUtils::parseCoordinateString(text, 2), values);
    }

    void tooFewCoordinates()
    {
        QTest::ignoreMessage(QtWarningMsg,
                             "parseCoordinateString: number of tokens is smaller than numberOfCoordinates");
        QVERIFY(MFLatLongUtils::parseCoordinateString(QStringLiteral("1"), 2).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestMFMercatorProjection)
#include "tst_mfmercatorprojection.moc"
