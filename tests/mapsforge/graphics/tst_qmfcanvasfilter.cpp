#include <QTest>

#include "mapsforge/graphics/qmfcanvas.h"

// The colour filters of the Qt canvas: night mode of the tile cache inverts whole tiles.
class TestQMFCanvasFilter : public QObject
{
    Q_OBJECT

private:
    static QImage sample(QImage::Format format)
    {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgba(200, 100, 50, 255));
        image.setPixel(1, 0, qRgba(255, 0, 0, 128));
        return image.convertToFormat(format);
    }

private slots:
    void filters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QRgb>("first");
        QTest::addColumn<QRgb>("second");
        QTest::newRow("none") << int(MFFilter::NONE) << qRgba(200, 100, 50, 255) << qRgba(255, 0, 0, 128);
        QTest::newRow("invert keeps alpha")
            << int(MFFilter::INVERT) << qRgba(55, 155, 205, 255) << qRgba(0, 255, 255, 128);
        QTest::newRow("grey") << int(MFFilter::GRAYSCALE) << qRgba(126, 126, 126, 255) << qRgba(87, 87, 87, 128);
        QTest::newRow("grey inverted") << int(MFFilter::GRAYSCALE_INVERT) << qRgba(129, 129, 129, 255)
                                       << qRgba(168, 168, 168, 128);
        QTest::newRow("unknown value copies") << 7 << qRgba(200, 100, 50, 255) << qRgba(255, 0, 0, 128);
    }
    void filters()
    {
        QFETCH(int, filter);
        QFETCH(QRgb, first);
        QFETCH(QRgb, second);
        const QImage original = sample(QImage::Format_ARGB32);
        const QImage filtered = QMFCanvas::applyFilter(original, MFFilter(filter));
        QCOMPARE(filtered.pixel(0, 0), first);
        QCOMPARE(filtered.pixel(1, 0), second);
        QCOMPARE(original, sample(QImage::Format_ARGB32));
    }

    void invertTwiceRestores()
    {
        const QImage original = sample(QImage::Format_ARGB32);
        const QImage twice =
            QMFCanvas::applyFilter(QMFCanvas::applyFilter(original, MFFilter::INVERT), MFFilter::INVERT);
        QCOMPARE(twice, original);
    }

    void greyOfThreeBytePixels()
    {
        QImage image = sample(QImage::Format_RGB888);
        QMFCanvas::convertToGrayscale(image);
        QCOMPARE(image.pixel(1, 0), qRgb(87, 87, 87));
    }

    void otherDepthsStayUnchanged()
    {
        QImage image = sample(QImage::Format_RGB16);
        const QImage before = image;
        QMFCanvas::convertToGrayscale(image);
        QCOMPARE(image, before);
    }
};

QTEST_APPLESS_MAIN(TestQMFCanvasFilter)
#include "tst_qmfcanvasfilter.moc"
