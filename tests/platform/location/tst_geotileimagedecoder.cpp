#include <QBuffer>
#include <QImage>
#include <QTest>

#include "platform/location/geotileimagedecoder.h"
#include "support/testimages.h"

namespace {

QByteArray encoded(const char *format, int side = 8)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

// Tiles decode in the raster formats of tiles only, told from their first bytes; any other
// format Qt could read is no image, and the side bound holds before decoding.
class TestGeoTileImageDecoder : public QObject
{
    Q_OBJECT

private slots:
    void formats_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("result"); // a GeoTileImageDecoder::Result

        const int ok = GeoTileImageDecoder::R_Ok;
        const int notImage = GeoTileImageDecoder::R_NotImage;
        QTest::newRow("PNG") << encoded("PNG") << QByteArray("png") << ok;
        QTest::newRow("JPEG") << encoded("JPEG") << QByteArray("jpeg") << ok;
        QTest::newRow("BMP") << encoded("BMP") << QByteArray("bmp") << ok;
        QTest::newRow("GIF") << QByteArray::fromBase64("R0lGODlhAQABAIAAAP8AAAAAACH5BAAAAAAALAAAAAABAAEAAAICRAEAOw==")
                             << QByteArray("gif") << ok;
        // Told from its header; whether it decodes depends on the WebP plugin.
        QTest::newRow("WebP header") << QByteArray("RIFF\x1a\0\0\0WEBPVP8L", 16) << QByteArray("webp") << notImage;
        QTest::newRow("SVG") << solidSvg(Qt::red, 8, 8) << QByteArray() << notImage;
        QTest::newRow("TIFF") << greyTiff(8) << QByteArray() << notImage;
        QTest::newRow("XPM") << encoded("XPM") << QByteArray() << notImage;
        QTest::newRow("PPM") << encoded("PPM") << QByteArray() << notImage;
        QTest::newRow("ICO") << encoded("ICO") << QByteArray() << notImage;
        QTest::newRow("PNG signature, broken data")
            << QByteArray("\x89PNG\r\n\x1a\nbroken") << QByteArray("png") << notImage;
        QTest::newRow("HTML") << QByteArray("<html><body>log in</body></html>") << QByteArray() << notImage;
        QTest::newRow("empty") << QByteArray() << QByteArray() << notImage;
    }

    void formats()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, format);
        QFETCH(int, result);
        QCOMPARE(GeoTileImageDecoder::formatOf(bytes), format);
        QImage image;
        QCOMPARE(int(GeoTileImageDecoder::decode(bytes, 256, &image)), result);
        QCOMPARE(image.isNull(), result != GeoTileImageDecoder::R_Ok);
        QVERIFY(!GeoTileImageDecoder::declaresTooLarge(bytes, 256));
    }

    void sideBound()
    {
        const QByteArray large = blankGreyPng(2000);
        QVERIFY(GeoTileImageDecoder::declaresTooLarge(large, 1024));
        QImage image;
        QCOMPARE(GeoTileImageDecoder::decode(large, 1024, &image), GeoTileImageDecoder::R_TooLarge);
        QVERIFY(image.isNull());
        QCOMPARE(GeoTileImageDecoder::decode(large, 2000, &image), GeoTileImageDecoder::R_Ok);
        QCOMPARE(image.size(), QSize(2000, 2000));
    }
};

QTEST_GUILESS_MAIN(TestGeoTileImageDecoder)
#include "tst_geotileimagedecoder.moc"
