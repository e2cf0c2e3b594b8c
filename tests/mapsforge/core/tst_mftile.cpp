#include <QGeoRectangle>
#include <QTest>

#include <cmath>

#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mftile.h"

Q_DECLARE_METATYPE(MFBoundingBox)

// Tiles, coordinates and bounding boxes of the Mapsforge port.
class TestMFTile : public QObject
{
    Q_OBJECT

private:
    static constexpr double LAT_MAX = MFMercatorProjection::LATITUDE_MAX;
    static constexpr double LAT_MIN = MFMercatorProjection::LATITUDE_MIN;

private slots:
    void tileBoundingBox_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<double>("south");
        QTest::addColumn<double>("west");
        QTest::addColumn<double>("north");
        QTest::addColumn<double>("east");
        QTest::newRow("world") << 0 << 0 << 0 << LAT_MIN << -180.0 << LAT_MAX << 180.0;
        QTest::newRow("south-east corner at zoom 3") << 7 << 7 << 3 << LAT_MIN << 135.0 << -79.171335 << 180.0;
        QTest::newRow("north-west quarter") << 0 << 0 << 1 << 0.0 << -180.0 << LAT_MAX << 0.0;
        QTest::newRow("zoom 4 tile 3/5") << 3 << 5 << 4 << 40.979898 << -112.5 << 55.776573 << -90.0;
    }
    void tileBoundingBox()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, zoom);
        QFETCH(double, south);
        QFETCH(double, west);
        QFETCH(double, north);
        QFETCH(double, east);
        const MFTile tile(x, y, zoom, 256);
        const MFBoundingBox box = tile.getBoundingBox();
        QVERIFY(std::abs(box.minLatitude - south) < 1e-6);
        QCOMPARE(box.minLongitude, west);
        QVERIFY(std::abs(box.maxLatitude - north) < 1e-6);
        QCOMPARE(box.maxLongitude, east);
        QCOMPARE(tile.getBoundingBox(), box);
    }

    void tileNumbers()
    {
        const MFTile world(0, 0, 0, 256);
        QCOMPARE(world.mapSize, qint64(256));
        QVERIFY(world.isValid());
        QCOMPARE(world.getNeighbours().size(), 1);
        QCOMPARE(*world.getNeighbours().begin(), world);

        const MFTile corner(0, 0, 1, 256);
        const QSet<MFTile> neighbours = corner.getNeighbours();
        QCOMPARE(neighbours.size(), 3);
        QVERIFY(neighbours.contains(MFTile(1, 0, 1, 256)));
        QVERIFY(neighbours.contains(MFTile(1, 1, 1, 256)));
        QVERIFY(neighbours.contains(MFTile(0, 1, 1, 256)));

        QCOMPARE(MFTile::getMaxTileNumber(0), 0);
        QCOMPARE(MFTile::getMaxTileNumber(3), 7);
        QTest::ignoreMessage(QtWarningMsg, "zoomLevel must not be negative: -2");
        QCOMPARE(MFTile::getMaxTileNumber(-2), 0);

        const MFTile tile(3, 2, 2, 256);
        QCOMPARE(tile.getShiftX(MFTile(1, 1, 1, 256)), 1);
        QCOMPARE(tile.getShiftY(MFTile(1, 1, 1, 256)), 0);
        QCOMPARE(tile.getParent(), MFTile(1, 1, 1, 256));
        QCOMPARE(tile.getOrigin(), MFPoint(768, 512));
        QCOMPARE(tile.getBoundaryAbsolute(), MFRectangle(768, 512, 1024, 768));
        QCOMPARE(tile.getBoundaryRelative(), MFRectangle(0, 0, 256, 256));
    }

    void tileWarnings_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QString>("warning");
        QTest::newRow("column beyond the map") << 8 << 0 << 3 << "invalid tileX number on zoom level 3: 8";
        QTest::newRow("row beyond the map") << 0 << 9 << 3 << "invalid tileY number on zoom level 3: 9";
        QTest::newRow("negative column") << -1 << 5 << 3 << "tileX must not be negative: -1";
        QTest::newRow("negative row") << 1 << -5 << 3 << "tileY must not be negative: -5";
    }
    void tileWarnings()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, zoom);
        QFETCH(QString, warning);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        const MFTile tile(x, y, zoom, 256);
        QCOMPARE(tile.tileX, x);
        QCOMPARE(tile.tileY, y);
    }

    void tileHash()
    {
        const MFTile tile(5, 70000, 17, 256);
        quint32 expected = quint32(5 ^ (5 >> 16)) + 217u;
        expected = expected * 31u + quint32(70000 ^ (70000 >> 16));
        expected = expected * 31u + 17u;
        expected = expected * 31u + 256u;
        QCOMPARE(tile.hashCode(), expected);
        QCOMPARE(MFTile(5, 70000, 17, 256), tile);
        QVERIFY(MFTile(5, 70000, 17, 512) != tile);
    }

    void boxWarnings()
    {
        QTest::ignoreMessage(QtWarningMsg, "invalid latitude range: 10 5");
        const MFBoundingBox box(10, 0, 5, 1);
        QCOMPARE(box.minLatitude, 10.0);
        QTest::ignoreMessage(QtWarningMsg, "invalid longitude range: 3 1");
        MFBoundingBox(0, 3, 1, 1);
        QVERIFY(!MFBoundingBox().isValid());
        QVERIFY(MFBoundingBox(0, 0, 1, 1).isValid());
    }

    void boxExtensions_data()
    {
        QTest::addColumn<MFBoundingBox>("result");
        QTest::addColumn<MFBoundingBox>("expected");
        const MFBoundingBox box(0, 0, 10, 10);
        QTest::newRow("zero degrees") << box.extendDegrees(0, 0) << box;
        QTest::newRow("margin 1") << box.extendMargin(1.0f) << box;
        QTest::newRow("zero metres") << box.extendMeters(0) << box;
        QTest::newRow("margin 2") << box.extendMargin(2.0f) << MFBoundingBox(-5, -5, 15, 15);
        QTest::newRow("margin 0.5") << box.extendMargin(0.5f) << MFBoundingBox(2.5, 2.5, 7.5, 7.5);
        QTest::newRow("degrees") << box.extendDegrees(1, 2) << MFBoundingBox(-1, -2, 11, 12);
        QTest::newRow("to the pole") << box.extendCoordinates(90, 0) << MFBoundingBox(0, 0, LAT_MAX, 10);
        QTest::newRow("inside") << box.extendCoordinates(5, 5) << box;
        QTest::newRow("union") << box.extendBoundingBox(MFBoundingBox(-1, 5, 5, 20)) << MFBoundingBox(-1, 0, 10, 20);
    }
    void boxExtensions()
    {
        QFETCH(MFBoundingBox, result);
        QFETCH(MFBoundingBox, expected);
        QVERIFY2(result == expected, qPrintable(result.toString()));
    }

    void boxNegativeExtension()
    {
        QTest::ignoreMessage(QtWarningMsg, "BoundingBox extend operation does not accept negative values");
        MFBoundingBox(0, 0, 10, 10).extendMeters(-5);
    }

    void boxFromText()
    {
        QCOMPARE(MFBoundingBox::fromString(QStringLiteral("1,2,3,4,5")), MFBoundingBox(1, 2, 3, 4));
        QTest::ignoreMessage(QtWarningMsg,
                             "parseCoordinateString: number of tokens is smaller than numberOfCoordinates");
        QCOMPARE(MFBoundingBox::fromString(QStringLiteral("1,2,3")), MFBoundingBox());
    }

    void boxFromShape()
    {
        const QGeoRectangle rectangle(QGeoCoordinate(50, 10), QGeoCoordinate(40, 20));
        QCOMPARE(MFBoundingBox(rectangle), MFBoundingBox(40, 10, 50, 20));
    }

    void boxIntersections()
    {
        const MFBoundingBox box(0, 0, 10, 10);
        QVERIFY(box.intersects(MFBoundingBox(10, 10, 20, 20)));
        QVERIFY(!box.intersects(MFBoundingBox(11, 10, 20, 20)));
        QVERIFY(box.contains(10, 10));
        QVERIFY(!box.contains(std::nan(""), 5));
        const QList<QList<MFLatLong>> crossing{{MFLatLong(-5, 5), MFLatLong(15, 5)}};
        QVERIFY(box.intersectsArea(crossing));
        const QList<QList<MFLatLong>> apart{{MFLatLong(20, 20), MFLatLong(30, 30)}};
        QVERIFY(!box.intersectsArea(apart));
        QVERIFY(!box.intersectsArea(QList<QList<MFLatLong>>()));
        // The coordinate blocks of a way record, in vectors, are tested alike.
        QVERIFY(box.intersectsArea(QVector<QVector<MFLatLong>>{{MFLatLong(-5, 5), MFLatLong(15, 5)}}));
        QVERIFY(!box.intersectsArea(QVector<QVector<MFLatLong>>{{MFLatLong(20, 20), MFLatLong(30, 30)}}));
        QVERIFY(!box.intersectsArea(QVector<QVector<MFLatLong>>()));
        // A run of a way's nodes in a larger array: only the run counts.
        const MFLatLong nodes[]{MFLatLong(5, 5), MFLatLong(20, 20), MFLatLong(30, 30), MFLatLong(-5, 5),
                                MFLatLong(15, 5)};
        QVERIFY(!box.intersectsArea(nodes + 1, 2));
        QVERIFY(box.intersectsArea(nodes + 3, 2));
        QVERIFY(!box.intersectsArea(nodes, 0));
        QCOMPARE(box.getCenterPoint(), MFLatLong(5, 5));
    }

    void boxRelativeToTile()
    {
        const MFTile tile(0, 0, 1, 256);
        const MFRectangle rectangle = tile.getBoundingBox().getPositionRelativeToTile(tile);
        QVERIFY(std::abs(rectangle.left) < 1e-9);
        QVERIFY(std::abs(rectangle.top) < 1e-6);
        QVERIFY(std::abs(rectangle.right - 256) < 1e-9);
        QVERIFY(std::abs(rectangle.bottom - 256) < 1e-6);
    }

    void latLongFromString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("comma") << "52.5,13.4";
        QTest::newRow("semicolon") << "52.5;13.4";
        QTest::newRow("blank") << "52.5 13.4";
        QTest::newRow("colon") << "52.5:13.4";
    }
    void latLongFromString()
    {
        QFETCH(QString, text);
        QCOMPARE(MFLatLong::fromString(text), MFLatLong(52.5, 13.4));
    }

    void latLongInvalidText()
    {
        QTest::ignoreMessage(QtWarningMsg, "cannot read coordinate, not a valid format: 52.5, 13.4");
        const MFLatLong latLong = MFLatLong::fromString(QStringLiteral("52.5, 13.4"));
        QCOMPARE(latLong.latitude, -1000.0);
        QCOMPARE(latLong.longitude, -1000.0);
    }

    void latLongFromWkt()
    {
        const MFLatLong point(QStringLiteral("POINT (13.4 52.5)"));
        QCOMPARE(point.latitude, 52.5);
        QCOMPARE(point.longitude, 13.4);
        const MFLatLong negative(QStringLiteral("POINT (-13.4 52.5)"));
        QCOMPARE(negative.latitude, -1000.0);
    }

    void latLongEqualityAndHash()
    {
        QVERIFY(MFLatLong(0.0, 0.0) == MFLatLong(-0.0, 0.0));
        QVERIFY(MFLatLong(0.0, 0.0).hashCode() != MFLatLong(-0.0, 0.0).hashCode());
        QVERIFY(MFLatLong(std::nan(""), 0) != MFLatLong(std::nan(""), 0));
        QCOMPARE(MFLatLong(1, 2).compareTo(MFLatLong(1, 1)), 1);
        QCOMPARE(MFLatLong(1, 2).compareTo(MFLatLong(2, 1)), 1);
        QCOMPARE(MFLatLong(1, 1).compareTo(MFLatLong(2, 1)), -1);
        QCOMPARE(MFLatLong(1, 1).compareTo(MFLatLong(1, 1)), 0);
        QCOMPARE(MFLatLong(1.5, -2.25).toString(), QStringLiteral("(1.5,-2.25)"));
        QCOMPARE(MFLatLong::fromMicrodegrees(52500000, -13400000), MFLatLong(52.5, -13.4));
        QCOMPARE(MFLatLong(52.5, -13.4).getLongitudeE6(), -13400000);
        QVERIFY(!MFLatLong().isValid());
        QVERIFY(!MFLatLong(91, 0).isValid());
    }
};

QTEST_APPLESS_MAIN(TestMFTile)
#include "tst_mftile.moc"
