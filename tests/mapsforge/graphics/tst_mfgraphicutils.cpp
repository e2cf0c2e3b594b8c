#include <QTest>

#include "mapsforge/graphics/mfgraphicutils.h"

// The colour and size helpers of the portable renderer.
class TestMFGraphicUtils : public QObject
{
    Q_OBJECT

private slots:
    void getAlpha_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<int>("alpha");
        QTest::newRow("opaque") << 0xFF102030u << 255;
        QTest::newRow("half") << 0x80FF0000u << 128;
        QTest::newRow("transparent") << 0x00FFFFFFu << 0;
    }
    void getAlpha()
    {
        QFETCH(quint32, color);
        QFETCH(int, alpha);
        QCOMPARE(MFGraphicUtils::getAlpha(int(color)), alpha);
    }

    void imageSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("percent");
        QTest::addColumn<double>("expectedWidth");
        QTest::addColumn<double>("expectedHeight");
        // A 10 x 20 picture.
        QTest::newRow("scaled picture") << 0 << 0 << 2.0f << 100 << 20.0 << 40.0;
        QTest::newRow("scaled picture at 50 %") << 0 << 0 << 2.0f << 50 << 10.0 << 20.0;
        QTest::newRow("width keeps the ratio") << 30 << 0 << 2.0f << 100 << 30.0 << 60.0;
        QTest::newRow("height keeps the ratio") << 0 << 30 << 2.0f << 100 << 15.0 << 30.0;
        QTest::newRow("both given") << 7 << 9 << 2.0f << 100 << 7.0 << 9.0;
        QTest::newRow("both given at 200 %") << 7 << 9 << 2.0f << 200 << 14.0 << 18.0;
    }
    void imageSize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(float, scale);
        QFETCH(int, percent);
        QFETCH(double, expectedWidth);
        QFETCH(double, expectedHeight);
        const QPair<double, double> size = MFGraphicUtils::imageSize(10, 20, scale, width, height, percent);
        QCOMPARE(size.first, expectedWidth);
        QCOMPARE(size.second, expectedHeight);
    }

    void filterColor_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("none") << int(MFFilter::NONE) << 0x80FF0000u << 0x80FF0000u;
        QTest::newRow("grey of red") << int(MFFilter::GRAYSCALE) << 0x80FF0000u << 0x80363636u;
        QTest::newRow("grey inverted") << int(MFFilter::GRAYSCALE_INVERT) << 0x80FF0000u << 0x80C9C9C9u;
        QTest::newRow("invert") << int(MFFilter::INVERT) << 0x80FF0000u << 0x8000FFFFu;
        QTest::newRow("invert keeps transparent alpha") << int(MFFilter::INVERT) << 0x00102030u << 0x00EFDFCFu;
        QTest::newRow("unknown value") << 9 << 0x80FF0000u << 0x80FF0000u;
    }
    void filterColor()
    {
        QFETCH(int, filter);
        QFETCH(quint32, color);
        QFETCH(quint32, expected);
        QCOMPARE(quint32(MFGraphicUtils::filterColor(int(color), MFFilter(filter))), expected);
    }
};

QTEST_GUILESS_MAIN(TestMFGraphicUtils)
#include "tst_mfgraphicutils.moc"
