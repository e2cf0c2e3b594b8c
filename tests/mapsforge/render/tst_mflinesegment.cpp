#include <QTest>

#include "mapsforge/render/mflabellayout.h"
#include "mapsforge/render/mflinesegment.h"

Q_DECLARE_METATYPE(MFPoint)
Q_DECLARE_METATYPE(MFRectangle)

char *toString(const MFPoint &point)
{
    return QTest::toString(point.toString());
}

namespace {

const MFRectangle BOX(10, 20, 50, 60);

QString describe(const MFLineSegment &segment)
{
    return QStringLiteral("%1 %2-%3")
        .arg(segment.isValid() ? QStringLiteral("valid") : QStringLiteral("invalid"), segment.start.toString(),
             segment.end.toString());
}

// Berlin and Potsdam at zoom 10: columns 548 to 551, rows 335 to 338.
const MFBoundingBox AREA(52.0, 13.0, 52.6, 13.8);

} // namespace

// Straight pieces of ways in map pixels (clipping, points along them, pieces of them) and the
// tile ranges of label handling.
class TestMFLineSegment : public QObject
{
    Q_OBJECT

private slots:
    void clipToRectangle_data()
    {
        QTest::addColumn<MFPoint>("start");
        QTest::addColumn<MFPoint>("end");
        QTest::addColumn<QString>("clipped");
        QTest::newRow("diagonal through")
            << MFPoint(0, 0) << MFPoint(100, 100) << describe(MFLineSegment(MFPoint(20, 20), MFPoint(50, 50)));
        QTest::newRow("keeps direction") << MFPoint(100, 100) << MFPoint(0, 0)
                                         << describe(MFLineSegment(MFPoint(50, 50), MFPoint(20, 20)));
        QTest::newRow("wholly left") << MFPoint(0, 30) << MFPoint(5, 50) << describe(MFLineSegment());
        QTest::newRow("wholly above") << MFPoint(0, 0) << MFPoint(100, 10) << describe(MFLineSegment());
        QTest::newRow("across, no end inside")
            << MFPoint(0, 40) << MFPoint(100, 40) << describe(MFLineSegment(MFPoint(10, 40), MFPoint(50, 40)));
        QTest::newRow("end on an edge") << MFPoint(30, 30) << MFPoint(50, 60)
                                        << describe(MFLineSegment(MFPoint(30, 30), MFPoint(50, 60)));
        QTest::newRow("inside") << MFPoint(11, 21) << MFPoint(49, 59)
                                << describe(MFLineSegment(MFPoint(11, 21), MFPoint(49, 59)));
        QTest::newRow("vertical from below")
            << MFPoint(30, 100) << MFPoint(30, 40) << describe(MFLineSegment(MFPoint(30, 60), MFPoint(30, 40)));
    }
    void clipToRectangle()
    {
        QFETCH(MFPoint, start);
        QFETCH(MFPoint, end);
        QFETCH(QString, clipped);
        QCOMPARE(describe(MFLineSegment(start, end).clipToRectangle(BOX)), clipped);
    }

    void invalidSegment()
    {
        const MFLineSegment invalid;
        QVERIFY(!invalid.isValid());
        QCOMPARE(invalid.start, MFPoint(-1, -1));
        QCOMPARE(invalid.end, MFPoint(-1, -1));
        // Equality compares the ends only.
        QVERIFY(invalid == MFLineSegment(MFPoint(-1, -1), MFPoint(-1, -1)));
        QVERIFY(MFLineSegment(MFPoint(0, 0), MFPoint(1, 1)) != MFLineSegment(MFPoint(1, 1), MFPoint(0, 0)));
        QCOMPARE(qHash(MFLineSegment(MFPoint(3, 4), MFPoint(5, 6))),
                 qHash(MFLineSegment(MFPoint(3, 4), MFPoint(5, 6))));
    }

    void regionCodes_data()
    {
        QTest::addColumn<MFPoint>("point");
        QTest::addColumn<int>("code");
        QTest::newRow("inside") << MFPoint(30, 30) << 0;
        QTest::newRow("on the corner") << MFPoint(10, 20) << 0;
        QTest::newRow("left") << MFPoint(0, 30) << 1;
        QTest::newRow("right") << MFPoint(60, 30) << 2;
        QTest::newRow("below") << MFPoint(30, 70) << 4;
        QTest::newRow("above") << MFPoint(30, 0) << 8;
        QTest::newRow("above left") << MFPoint(0, 0) << 9;
        QTest::newRow("below right") << MFPoint(60, 70) << 6;
        QTest::newRow("NaN") << MFPoint(qQNaN(), qQNaN()) << 0;
    }
    void regionCodes()
    {
        QFETCH(MFPoint, point);
        QFETCH(int, code);
        QCOMPARE(MFLineSegment::regionCode(point, BOX), code);
    }

    void intersectsRectangle_data()
    {
        QTest::addColumn<MFPoint>("start");
        QTest::addColumn<MFPoint>("end");
        QTest::addColumn<bool>("bias");
        QTest::addColumn<bool>("result");
        QTest::newRow("inside") << MFPoint(20, 30) << MFPoint(40, 50) << false << true;
        QTest::newRow("beyond one edge") << MFPoint(0, 30) << MFPoint(5, 50) << true << false;
        QTest::newRow("crossing, bias true") << MFPoint(0, 40) << MFPoint(100, 40) << true << true;
        QTest::newRow("crossing, bias false") << MFPoint(0, 40) << MFPoint(100, 40) << false << false;
        QTest::newRow("missing past a corner, bias") << MFPoint(0, 30) << MFPoint(30, 0) << true << true;
    }
    void intersectsRectangle()
    {
        QFETCH(MFPoint, start);
        QFETCH(MFPoint, end);
        QFETCH(bool, bias);
        QFETCH(bool, result);
        QCOMPARE(MFLineSegment(start, end).intersectsRectangle(BOX, bias), result);
    }

    void pointAlong_data()
    {
        QTest::addColumn<MFPoint>("start");
        QTest::addColumn<MFPoint>("end");
        QTest::addColumn<double>("distance");
        QTest::addColumn<MFPoint>("point");
        QTest::newRow("vertical upwards") << MFPoint(0, 10) << MFPoint(0, 0) << 5.0 << MFPoint(0, 5);
        QTest::newRow("vertical downwards") << MFPoint(0, 0) << MFPoint(0, 10) << 5.0 << MFPoint(0, 5);
        QTest::newRow("vertical, from the upper end") << MFPoint(0, 10) << MFPoint(0, 0) << 2.0 << MFPoint(0, 2);
        QTest::newRow("westwards") << MFPoint(10, 0) << MFPoint(0, 0) << 5.0 << MFPoint(5, 0);
        QTest::newRow("diagonal") << MFPoint(0, 0) << MFPoint(30, 40) << 10.0 << MFPoint(6, 8);
        QTest::newRow("beyond the end") << MFPoint(0, 0) << MFPoint(10, 0) << 15.0 << MFPoint(15, 0);
        QTest::newRow("negative, only its size") << MFPoint(0, 0) << MFPoint(10, 0) << -3.0 << MFPoint(3, 0);
        QTest::newRow("length 0") << MFPoint(4, 4) << MFPoint(4, 4) << 1.0 << MFPoint(4, 5);
    }
    void pointAlong()
    {
        QFETCH(MFPoint, start);
        QFETCH(MFPoint, end);
        QFETCH(double, distance);
        QFETCH(MFPoint, point);
        const MFPoint along = MFLineSegment(start, end).pointAlong(distance);
        QVERIFY2(qAbs(along.x - point.x) < 1e-9 && qAbs(along.y - point.y) < 1e-9, qPrintable(along.toString()));
    }

    void piecesOfSegments()
    {
        const MFLineSegment segment(MFPoint(0, 0), MFPoint(10, 0));
        QCOMPARE(segment.length(), 10.0);
        QCOMPARE(describe(segment.subSegment(2, 3)), describe(MFLineSegment(MFPoint(2, 0), MFPoint(5, 0))));
        QCOMPARE(describe(segment.reverse()), describe(MFLineSegment(MFPoint(10, 0), MFPoint(0, 0))));
        const MFLineSegment towards(MFPoint(0, 0), MFPoint(30, 40), 25.0);
        QCOMPARE(describe(towards), describe(MFLineSegment(MFPoint(0, 0), MFPoint(15, 20))));
        QCOMPARE(MFLineSegment(MFPoint(0, 0), MFPoint(3, 4)).length(), 5.0);
    }

    void tilesInRange()
    {
        const MFTile tile(548, 335, 10, 256);
        QCOMPARE(MFLabelLayout::tilesInRange(tile, tile), QSet<MFTile>{tile});
        QVERIFY(MFLabelLayout::tilesInRange(tile, MFTile(547, 336, 10, 256)).isEmpty());
        QVERIFY(MFLabelLayout::tilesInRange(tile, MFTile(549, 334, 10, 256)).isEmpty());
        const QSet<MFTile> square = MFLabelLayout::tilesInRange(tile, MFTile(549, 336, 12, 512));
        QCOMPARE(square,
                 (QSet<MFTile>{tile, MFTile(549, 335, 10, 256), MFTile(548, 336, 10, 256), MFTile(549, 336, 10, 256)}));
    }

    void tilesOfABoundingBox()
    {
        QCOMPARE(MFLabelLayout::upperLeftTile(AREA, 10, 512), MFTile(548, 335, 10, 512));
        QCOMPARE(MFLabelLayout::lowerRightTile(AREA, 10, 512), MFTile(551, 338, 10, 512));
        const QSet<MFTile> tiles = MFLabelLayout::tilesInBoundingBox(AREA, 10, 512);
        QCOMPARE(tiles.size(), 16);
        QVERIFY(tiles.contains(MFTile(550, 337, 10, 512)));

        const QList<MFTilePosition> positions =
            MFLabelLayout::tilePositions(AREA, 10, MFPoint(548 * 256.0, 335 * 256.0), 256);
        QCOMPARE(positions.size(), 16);
        QCOMPARE(positions.at(0).tile, MFTile(548, 335, 10, 256));
        QCOMPARE(positions.at(0).point, MFPoint(0, 0));
        QCOMPARE(positions.at(1).tile, MFTile(549, 335, 10, 256));
        QCOMPARE(positions.at(1).point, MFPoint(256, 0));
        QCOMPARE(positions.at(4).tile, MFTile(548, 336, 10, 256));
        QCOMPARE(positions.at(4).point, MFPoint(0, 256));
        QCOMPARE(positions.last().tile, MFTile(551, 338, 10, 256));
        QCOMPARE(positions.last().point, MFPoint(768, 768));
    }
};

QTEST_APPLESS_MAIN(TestMFLineSegment)
#include "tst_mflinesegment.moc"
