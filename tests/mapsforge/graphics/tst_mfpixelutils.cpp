#include <QTest>

#include <cmath>
#include <limits>

#include "mapsforge/graphics/mfpixelutils.h"

// Whole pixels of tile-relative positions: a label or vertex on a tile border lands on the
// same map pixel on both neighbouring tiles.
class TestMFPixelUtils : public QObject
{
    Q_OBJECT

private slots:
    void tilePixel_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("pixel");
        QTest::newRow("whole") << 12.0 << 12;
        QTest::newRow("fraction") << 10.9 << 10;
        QTest::newRow("left tile of a border") << 255.4 << 255;
        QTest::newRow("right tile of the same border") << -0.6 << -1;
        QTest::newRow("negative fraction") << -0.9 << -1;
        QTest::newRow("negative whole") << -3.0 << -3;
        QTest::newRow("far beyond int") << 1e300 << std::numeric_limits<int>::max();
        QTest::newRow("far below int") << -1e300 << std::numeric_limits<int>::min();
        QTest::newRow("NaN") << std::nan("") << 0;
    }
    void tilePixel()
    {
        QFETCH(double, position);
        QFETCH(int, pixel);
        QCOMPARE(MFPixelUtils::tilePixel(position), pixel);
    }

    void truncatedPixel_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("pixel");
        QTest::newRow("fraction") << 10.9 << 10;
        QTest::newRow("negative fraction toward zero") << -0.5 << 0;
        QTest::newRow("negative") << -7.9 << -7;
        QTest::newRow("far beyond int") << 1e300 << std::numeric_limits<int>::max();
        QTest::newRow("far below int") << -1e300 << std::numeric_limits<int>::min();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << std::numeric_limits<int>::max();
        QTest::newRow("NaN") << std::nan("") << 0;
    }
    void truncatedPixel()
    {
        QFETCH(double, value);
        QFETCH(int, pixel);
        QCOMPARE(MFPixelUtils::truncatedPixel(value), pixel);
    }

    void bothTilesMeet()
    {
        // One map pixel column seen from two neighbouring 256-pixel tiles.
        const double mapX = 511.4;
        QCOMPARE(MFPixelUtils::tilePixel(mapX - 256.0) + 256, MFPixelUtils::tilePixel(mapX - 512.0) + 512);
    }
};

QTEST_GUILESS_MAIN(TestMFPixelUtils)
#include "tst_mfpixelutils.moc"
