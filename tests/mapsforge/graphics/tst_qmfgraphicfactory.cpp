#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/mfhillshadingbitmap.h"
#include "mapsforge/graphics/mftilebitmap.h"
#include "mapsforge/graphics/qmfbitmapinterface.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "support/testfiles.h"
#include "support/testimages.h"

namespace {

QImage imageOf(const QSharedPointer<MFBitmap> &bitmap)
{
    return *static_cast<QImage *>(bitmap->getImagePointer());
}

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The Qt graphic factory and its bitmaps: colours, plain, tile and hill-shading bitmaps,
// raster and SVG symbols at the sizes themes ask for, and theme image lookup confined to the
// theme's folder.
class TestQMFGraphicFactory : public QObject
{
    Q_OBJECT

private:
    QMFGraphicFactory m_factory;

private slots:
    void namedColors_data()
    {
        QTest::addColumn<int>("color");
        QTest::addColumn<quint32>("argb");
        QTest::newRow("black") << int(MFColor::BLACK) << 0xFF000000u;
        QTest::newRow("blue") << int(MFColor::BLUE) << 0xFF0000FFu;
        QTest::newRow("green") << int(MFColor::GREEN) << 0xFF00FF00u;
        QTest::newRow("red") << int(MFColor::RED) << 0xFFFF0000u;
        QTest::newRow("transparent") << int(MFColor::TRANSPARENT) << 0x00000000u;
        QTest::newRow("white") << int(MFColor::WHITE) << 0xFFFFFFFFu;
    }
    void namedColors()
    {
        QFETCH(int, color);
        QFETCH(quint32, argb);
        QCOMPARE(quint32(m_factory.createColor(MFColor(color))), argb);
    }

    void unknownNamedColorIsBlack()
    {
        QTest::ignoreMessage(QtWarningMsg, "createColor() invalid argument");
        QCOMPARE(quint32(m_factory.createColor(MFColor(6))), 0xFF000000u);
    }

    void packedColors_data()
    {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<quint32>("argb");
        QTest::newRow("plain") << 128 << 1 << 2 << 3 << 0x80010203u;
        QTest::newRow("red wraps at 256") << 255 << 300 << 0 << 0 << 0xFF2C0000u;
        QTest::newRow("negative wraps") << -1 << 0 << 0 << 256 << 0xFF000000u;
    }
    void packedColors()
    {
        QFETCH(int, alpha);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(quint32, argb);
        QCOMPARE(quint32(m_factory.createColor(alpha, red, green, blue)), argb);
    }

    void bitmaps_data()
    {
        QTest::addColumn<bool>("tile");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("format");
        QTest::newRow("plain opaque") << false << false << 0 << int(QImage::Format_RGB888);
        QTest::newRow("plain transparent") << false << true << 0 << int(QImage::Format_ARGB32);
        QTest::newRow("tile opaque") << true << false << 1 << int(QImage::Format_RGB888);
        QTest::newRow("tile transparent") << true << true << 1 << int(QImage::Format_ARGB32);
    }
    void bitmaps()
    {
        QFETCH(bool, tile);
        QFETCH(bool, transparent);
        QFETCH(int, kind);
        QFETCH(int, format);
        const QSharedPointer<MFBitmap> bitmap =
            tile ? QSharedPointer<MFBitmap>(m_factory.createTileBitmap(256, transparent))
                 : m_factory.createBitmap(256, 256, transparent);
        QCOMPARE(bitmap->getBitmapKind(), kind);
        QCOMPARE(bitmap->getWidth(), 256);
        QCOMPARE(bitmap->getHeight(), 256);
        QVERIFY(!bitmap->isNull());
        const QImage image = imageOf(bitmap);
        QCOMPARE(int(image.format()), format);
        QVERIFY(dynamic_cast<QMFBitmapInterface *>(bitmap.data()));
        QCOMPARE(dynamic_cast<QMFBitmapInterface *>(bitmap.data())->getImage(), bitmap->getImagePointer());
        if (transparent) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    QCOMPARE(qAlpha(image.pixel(x, y)), 0);
        }
    }

    void backgroundAndCompress_data()
    {
        QTest::addColumn<bool>("tile");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<quint32>("background");
        QTest::newRow("opaque tile") << true << false << 0xFF336699u;
        QTest::newRow("transparent tile") << true << true << 0xFF112233u;
        QTest::newRow("plain bitmap") << false << true << 0xFFFFFFFFu;
    }
    void backgroundAndCompress()
    {
        QFETCH(bool, tile);
        QFETCH(bool, transparent);
        QFETCH(quint32, background);
        const QSharedPointer<MFBitmap> bitmap =
            tile ? QSharedPointer<MFBitmap>(m_factory.createTileBitmap(32, transparent))
                 : m_factory.createBitmap(32, 32, transparent);
        bitmap->setBackgroundColor(int(background));
        QImage *image = static_cast<QImage *>(bitmap->getImagePointer());
        QCOMPARE(image->pixel(5, 5), QRgb(background));
        // A pattern, so that the read-back compares more than one colour.
        for (int i = 0; i < 32; ++i)
            image->setPixel(i, i, qRgba(i * 8, 255 - i * 8, 7, 255));
        if (transparent)
            image->setPixel(0, 31, qRgba(10, 20, 30, 128));

        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(bitmap->compress(&buffer));
        buffer.close();
        QVERIFY(png.startsWith("\x89PNG"));
        QBuffer input(&png);
        const QImage readBack = QImageReader(&input).read();
        QVERIFY(!readBack.isNull());
        const QImage::Format format = transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        QCOMPARE(readBack.convertToFormat(format), image->convertToFormat(format));
    }

    void scaleTo()
    {
        const QSharedPointer<MFBitmap> plain = m_factory.createBitmap(10, 10, true);
        plain->scaleTo(20, 30);
        QCOMPARE(plain->getWidth(), 20);
        QCOMPARE(plain->getHeight(), 30);
        const QSharedPointer<MFTileBitmap> tile = m_factory.createTileBitmap(256, false);
        tile->setBackgroundColor(int(0xFF00FF00u));
        tile->scaleTo(128, 128);
        QCOMPARE(tile->getWidth(), 128);
        QCOMPARE(imageOf(tile).pixel(64, 64), qRgb(0, 255, 0));
    }

    void expiration()
    {
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QSharedPointer<MFTileBitmap> tile = m_factory.createTileBitmap(16, true);
        QVERIFY(tile->getTimestamp() >= before);
        QVERIFY(tile->getTimestamp() <= QDateTime::currentMSecsSinceEpoch());
        QVERIFY(!tile->isExpired());
        tile->setExpiration(QDateTime::currentMSecsSinceEpoch() - 1);
        QVERIFY(tile->isExpired());
        tile->setExpiration(QDateTime::currentMSecsSinceEpoch() + 3600 * 1000);
        QVERIFY(!tile->isExpired());
        tile->setExpiration(0);
        QVERIFY(!tile->isExpired());
        tile->setTimestamp(42);
        QCOMPARE(tile->getTimestamp(), qint64(42));
    }

    void encodedTiles_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<int>("format");
        QTest::newRow("transparent tile from an opaque picture")
            << solidPng(Qt::red, 512, QImage::Format_RGB888) << true << int(QImage::Format_ARGB32);
        QTest::newRow("transparent tile") << solidPng(Qt::red, 512) << true << int(QImage::Format_ARGB32);
        QTest::newRow("opaque tile keeps the reader's format")
            << solidPng(Qt::red, 512, QImage::Format_RGB888) << false << int(QImage::Format_RGB32);
    }
    void encodedTiles()
    {
        QFETCH(QByteArray, png);
        QFETCH(bool, transparent);
        QFETCH(int, format);
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const QSharedPointer<MFTileBitmap> tile = m_factory.createTileBitmap(&buffer, 256, transparent);
        QCOMPARE(tile->getWidth(), 256);
        QCOMPARE(tile->getHeight(), 256);
        QCOMPARE(int(imageOf(tile).format()), format);
        QCOMPARE(imageOf(tile).pixel(100, 100), qRgb(255, 0, 0));
    }

    void resourceBitmaps_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("size");
        // A 16 x 16 picture.
        QTest::newRow("scale 2") << 2.0f << 0 << 0 << 100 << QSize(32, 32);
        QTest::newRow("scale 2 at 50 %") << 2.0f << 0 << 0 << 50 << QSize(16, 16);
        QTest::newRow("width 24") << 2.0f << 24 << 0 << 100 << QSize(24, 24);
        QTest::newRow("height 12") << 1.0f << 0 << 12 << 100 << QSize(12, 12);
        QTest::newRow("both") << 1.0f << 20 << 10 << 100 << QSize(20, 10);
        QTest::newRow("percent 0 keeps the picture") << 1.0f << 0 << 0 << 0 << QSize(16, 16);
    }
    void resourceBitmaps()
    {
        QFETCH(float, scale);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, percent);
        QFETCH(QSize, size);
        QByteArray png = solidPng(Qt::blue, 16);
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const QSharedPointer<MFBitmap> bitmap =
            m_factory.createResourceBitmap(&buffer, scale, width, height, percent, 0);
        QCOMPARE(bitmap->getBitmapKind(), 0);
        QCOMPARE(QSize(bitmap->getWidth(), bitmap->getHeight()), size);
        QCOMPARE(imageOf(bitmap).pixel(size.width() / 2, size.height() / 2), qRgb(0, 0, 255));
    }

    void unreadablePictures_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("firstWarning");
        QTest::newRow("not an image") << QByteArray("no picture at all") << 0 << QString();
        QTest::newRow("empty") << QByteArray() << 0 << QString();
        QTest::newRow("picture larger than the limit")
            << pngOf(QImage(QMFBitmapInterface::MAX_IMAGE_SIDE + 1, 1, QImage::Format_RGB32)) << 0
            << "image too large: .*";
        QTest::newRow("size asked larger than the limit")
            << solidPng(Qt::blue, 16) << 100000 << "image too large: 100000 x 100000";
    }
    void unreadablePictures()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, width);
        QFETCH(QString, firstWarning);
        QBuffer buffer(&data);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        if (!firstWarning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + firstWarning + QLatin1Char('$')));
        if (width == 0)
            QTest::ignoreMessage(QtWarningMsg, "Error loading QMFBitmap from inputStream");
        const QSharedPointer<MFBitmap> bitmap = m_factory.createResourceBitmap(&buffer, 1.0f, width, 0, 100, 0);
        QVERIFY(bitmap->isNull());
        QCOMPARE(bitmap->getWidth(), 0);
    }

    void unreadableTile()
    {
        QByteArray data("garbage");
        QBuffer buffer(&data);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QTest::ignoreMessage(QtWarningMsg, "Error loading QMFBitmap from inputStream");
        const QSharedPointer<MFTileBitmap> tile = m_factory.createTileBitmap(&buffer, 256, true);
        QVERIFY(tile->isNull());
        QVERIFY(!tile->isExpired());
    }

    void svgSymbols_data()
    {
        QTest::addColumn<QSize>("drawing");
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("size");
        QTest::newRow("area of 20 x 20") << QSize(40, 10) << 1.0f << 0 << 0 << 100 << QSize(40, 10);
        QTest::newRow("display scale 1.5") << QSize(40, 10) << 1.5f << 0 << 0 << 100 << QSize(60, 15);
        QTest::newRow("large drawing shrinks") << QSize(200, 200) << 1.0f << 0 << 0 << 100 << QSize(20, 20);
        QTest::newRow("width given") << QSize(40, 10) << 1.0f << 30 << 0 << 100 << QSize(30, 8);
        QTest::newRow("both given at 50 %") << QSize(40, 10) << 1.0f << 30 << 30 << 50 << QSize(15, 15);
    }
    void svgSymbols()
    {
        QFETCH(QSize, drawing);
        QFETCH(float, scale);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, percent);
        QFETCH(QSize, size);
        QByteArray svg = solidSvg(Qt::red, drawing.width(), drawing.height());
        QBuffer buffer(&svg);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const QSharedPointer<MFBitmap> bitmap = m_factory.renderSvg(&buffer, scale, width, height, percent, 0);
        QCOMPARE(bitmap->getBitmapKind(), 0);
        QCOMPARE(QSize(bitmap->getWidth(), bitmap->getHeight()), size);
        const QImage image = imageOf(bitmap);
        QCOMPARE(image.format(), QImage::Format_ARGB32);
        QCOMPARE(image.pixel(size.width() / 2, size.height() / 2), qRgb(255, 0, 0));
    }

    void invalidSvgs_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("warning");
        QTest::newRow("not SVG") << QByteArray("<svg><rect") << 0 << "Svg is invalid: .*";
        QTest::newRow("size asked too large") << solidSvg(Qt::red, 40, 10) << 100000 << "Svg size is invalid: .*";
        QTest::newRow("document too large")
            << QByteArray(int(QMFGraphicFactory::MAX_SVG_BYTES) + 1, ' ') << 0 << "Svg is too large: .*";
    }
    void invalidSvgs()
    {
        QFETCH(QByteArray, svg);
        QFETCH(int, width);
        QFETCH(QString, warning);
        QBuffer buffer(&svg);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + warning + QLatin1Char('$')));
        const QSharedPointer<MFBitmap> bitmap = m_factory.renderSvg(&buffer, 1.0f, width, 0, 100, 0);
        QVERIFY(bitmap->isNull());
    }

    // An SVG document whose one image, 20 x 20, shows href (an image for each of hrefs separated
    // by spaces).
    static QByteArray svgShowing(const QString &href)
    {
        QString image = QStringLiteral("<rect width=\"20\" height=\"20\" fill=\"#0000ff\"/>");
        if (!href.isNull()) {
            image.clear();
            const QStringList hrefs = href.split(QLatin1Char(' '));
            for (const QString &shown : hrefs)
                image += QStringLiteral("<image width=\"20\" height=\"20\" xlink:href=\"%1\"/>").arg(shown);
        }
        return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                              "width=\"20\" height=\"20\">%1</svg>")
            .arg(image)
            .toUtf8();
    }

    void svgReferences_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<QString>("warning");
        QImage blue(4, 4, QImage::Format_ARGB32);
        blue.fill(Qt::blue);
        const QString pngData = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngOf(blue).toBase64());
        const QString outside = QStringLiteral("^Svg refers to a file outside itself, not drawn: .*");
        QTest::newRow("absolute path") << "ABSOLUTE" << false << outside;
        QTest::newRow("relative name") << "outside.png" << false << outside;
        QTest::newRow("file URL") << "file://ABSOLUTE" << false << outside;
        QTest::newRow("http URL") << "http://127.0.0.1:9/outside.png" << false << outside;
        QTest::newRow("embedded PNG") << pngData << true << QString();
        QTest::newRow("no image") << QString() << true << QString();
        // Qt decodes an embedded image at the size its header declares.
        QTest::newRow("embedded PNG declaring 16,000 x 16,000")
            << QStringLiteral("data:image/png;base64,") + QString::fromLatin1(blankGreyPng(16000).toBase64()) << false
            << "^Svg holds an image of unknown or too large size, not drawn: .*: 16000 x 16000$";
        const auto svgData = [](const QString &href) {
            return QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svgShowing(href).toBase64());
        };
        QTest::newRow("embedded SVG showing an embedded PNG") << svgData(pngData) << true << QString();
        QTest::newRow("embedded SVG showing a file") << svgData(QStringLiteral("/outside.png")) << false << outside;
        QTest::newRow("embedded SVG showing an embedded PNG of 16,000 x 16,000")
            << svgData(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(blankGreyPng(16000).toBase64()))
            << false << "^Svg holds an image of unknown or too large size, not drawn: .*: 16000 x 16000$";
        QTest::newRow("embedded SVG nested too deep") << svgData(svgData(svgData(svgData(svgData(pngData))))) << false
                                                      << "^Svg holds images nested too deep, not drawn: .*";
        // Each within the limit, all of them together beyond what one image may hold.
        const QString grey3000 =
            QStringLiteral("data:image/png;base64,") + QString::fromLatin1(blankGreyPng(3000).toBase64());
        const QString beyondAll =
            QStringLiteral("^Svg holds images of more than 16777216 pixels in all, not drawn: .*$");
        QTest::newRow("two embedded PNGs of 3000 x 3000")
            << grey3000 + QLatin1Char(' ') + grey3000 << false << beyondAll;
        QTest::newRow("embedded SVG showing a PNG of 3000 x 3000 beside another")
            << svgData(grey3000) + QLatin1Char(' ') + grey3000 << false << beyondAll;
    }
    void svgReferences()
    {
        // An SVG symbol of a downloaded theme must not show images from elsewhere on the disk:
        // Qt would draw a PNG named by path or by a name relative to the working folder. Nor
        // may it hide an image that decodes to more than the image limit.
        QFETCH(QString, href);
        QFETCH(bool, drawn);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage blue(4, 4, QImage::Format_ARGB32);
        blue.fill(Qt::blue);
        const QString outside = dir.filePath(QStringLiteral("outside.png"));
        QVERIFY(blue.save(outside, "PNG"));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        href.replace(QLatin1String("ABSOLUTE"), outside);

        QByteArray svg = svgShowing(href);
        QBuffer buffer(&svg);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        const QSharedPointer<MFBitmap> bitmap = m_factory.renderSvg(&buffer, 1.0f, 0, 0, 100, 0);
        QVERIFY(QDir::setCurrent(previous));
        QCOMPARE(bitmap->isNull(), !drawn);
        if (drawn)
            QCOMPARE(imageOf(bitmap).pixel(10, 10), qRgb(0, 0, 255));
    }

    void monoBitmap()
    {
        // 2 x 1 data pixels with a border of 1: a 4 x 3 image, row by row from the buffer.
        QByteArray buffer;
        for (int i = 0; i < 12; ++i)
            buffer.append(char(i * 20));
        const MFBoundingBox area(47, 11, 48, 12);
        const QSharedPointer<MFHillshadingBitmap> bitmap = m_factory.createMonoBitmap(2, 1, buffer, 1, area);
        QCOMPARE(bitmap->getBitmapKind(), 2);
        QCOMPARE(bitmap->getPadding(), 1);
        QCOMPARE(bitmap->getArea(), area);
        QCOMPARE(bitmap->getWidth(), 4);
        QCOMPARE(bitmap->getHeight(), 3);
        auto *qtBitmap = dynamic_cast<QMFBitmapInterface *>(bitmap.data());
        QVERIFY(qtBitmap);
        const QImage *image = qtBitmap->getImage();
        QCOMPARE(static_cast<void *>(const_cast<QImage *>(image)), bitmap->getImagePointer());
        QCOMPARE(qtBitmap->getWidth(), 4);
        QCOMPARE(image->format(), QImage::Format_Grayscale8);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                QCOMPARE(int(image->constScanLine(y)[x]), (y * 4 + x) * 20);

        // Every operation reaches the inner image.
        qtBitmap->setImage(QImage(6, 5, QImage::Format_Grayscale8));
        QCOMPARE(bitmap->getWidth(), 6);
        bitmap->scaleTo(8, 8);
        QCOMPARE(qtBitmap->getHeight(), 8);
        QByteArray png;
        QBuffer output(&png);
        QVERIFY(output.open(QIODevice::WriteOnly));
        QVERIFY(bitmap->compress(&output));
        QVERIFY(png.startsWith("\x89PNG"));
    }

    void monoBitmapShortBuffer_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("padding");
        QTest::addColumn<int>("bytes");
        QTest::newRow("one byte short") << 2 << 1 << 11;
        QTest::newRow("empty buffer") << 2 << 1 << 0;
        QTest::newRow("negative size") << -5 << 1 << 12;
    }
    void monoBitmapShortBuffer()
    {
        QFETCH(int, width);
        QFETCH(int, padding);
        QFETCH(int, bytes);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^createMonoBitmap\\(\\): buffer of \\d+ bytes does not hold"));
        const QSharedPointer<MFHillshadingBitmap> bitmap =
            m_factory.createMonoBitmap(width, 1, QByteArray(bytes, '\x7f'), padding, MFBoundingBox());
        QVERIFY(bitmap->isNull());
        QCOMPARE(bitmap->getPadding(), padding);
    }

    void findResourceFile_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("archiveAsRoot");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("refused");
        QTest::newRow("symbol of the theme") << "symbols/a.png" << false << true << false;
        QTest::newRow("missing file") << "symbols/none.png" << false << false << false;
        QTest::newRow("dot-dot out of the theme") << "../x.png" << false << false << true;
        QTest::newRow("absolute path outside") << "<root>/outside.png" << false << false << false;
        QTest::newRow("link leaving the theme") << "link-out/outside.png" << false << false << true;
        QTest::newRow("shared folder without the archive as root") << "../shared/x.svg" << false << false << true;
        QTest::newRow("shared folder of the archive") << "../shared/x.svg" << true << true << false;
        QTest::newRow("dot-dot out of the archive") << "../../outside.png" << true << false << true;
    }
    void findResourceFile()
    {
        QFETCH(QString, src);
        QFETCH(bool, archiveAsRoot);
        QFETCH(bool, found);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path();
        const QString archive = root + "/styles/archive";
        const QString theme = archive + "/theme";
        QVERIFY(writeTestFile(theme + "/symbols/a.png", solidPng(Qt::red, 4)));
        QVERIFY(writeTestFile(archive + "/x.png", solidPng(Qt::red, 4)));
        QVERIFY(writeTestFile(archive + "/shared/x.svg", solidSvg(Qt::red, 4, 4)));
        QVERIFY(writeTestFile(root + "/outside.png", solidPng(Qt::red, 4)));
        QVERIFY(QFile::link(root, theme + "/link-out"));
        src.replace("<root>", root);

        QMFGraphicFactory factory;
        if (archiveAsRoot)
            factory.setResourceRoot(archive);
        QCOMPARE(factory.resourceRoot(), archiveAsRoot ? archive : QString());
        if (refused)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^findResourceFile\\(\\): .* lies outside "));
        const std::unique_ptr<QFile> file(factory.findResourceFile(theme, src));
        QCOMPARE(bool(file), found);
        if (file) {
            QCOMPARE(file->fileName(), theme + QDir::separator() + src);
            QVERIFY(!file->isOpen());
            QVERIFY(file->open(QIODevice::ReadOnly));
        }
        QVERIFY(!QFile::exists(theme + "/symbols/none.png"));
    }
};

QTEST_MAIN(TestQMFGraphicFactory)
#include "tst_qmfgraphicfactory.moc"
