#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/mfhillshadingbitmap.h"
#include "mapsforge/graphics/mfmatrix.h"
#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/graphics/mfpath.h"
#include "mapsforge/graphics/qmfcanvas.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/graphics/qmfpaint.h"
#include "support/testimages.h"

Q_DECLARE_METATYPE(MFRectangle)

namespace {

const char NOT_SET_UP[] = "Canvas is not correctly set up";

QImage imageOf(const QSharedPointer<MFBitmap> &bitmap)
{
    return *static_cast<QImage *>(bitmap->getImagePointer());
}

// A text as a glyph path built at its place and drawn with the paint's pen and brush, turned
// about (x1, y1) when the line has a direction: the plain way of drawing a label.
void drawPlainText(QPainter &painter, const QString &text, const QPoint &from, const QPoint &to, const QMFPaint &paint,
                   bool turned)
{
    painter.save();
    painter.setPen(paint.getPen());
    painter.setBrush(paint.getBrush());
    QPointF origin(from.x() - paint.getTextWidth(text) / 2.0f, from.y());
    if (turned) {
        const QPoint d = to - from;
        QTransform turn;
        turn.translate(from.x(), from.y());
        turn.rotateRadians(std::atan2(double(d.y()), double(d.x())));
        turn.translate(-from.x(), -from.y());
        painter.setWorldTransform(turn);
        const int offset = int(std::hypot(double(d.x()), double(d.y())) - paint.getTextWidth(text)) / 2;
        origin = QPointF(from.x() + offset, from.y() + paint.getTextHeight(text) / 3);
    }
    QPainterPath glyphs;
    glyphs.addText(origin, paint.getFont(), text);
    painter.drawPath(glyphs);
    painter.restore();
}

// A bitmap that is not one of the Qt bitmaps.
class ForeignBitmap : public MFBitmap
{
public:
    ForeignBitmap()
        : MFBitmap(0)
    {
    }
    bool compress(QIODevice *) override { return false; }
    void decrementRefCount() override {}
    int getHeight() const override { return 4; }
    int getWidth() const override { return 4; }
    void incrementRefCount() override {}
    void scaleTo(int, int) override {}
    void setBackgroundColor(int) override {}
    void *getImagePointer() override { return nullptr; }
    bool isNull() const override { return true; }
};

} // namespace

// The Qt canvas: drawing into a bound bitmap, texts at their baselines, clips, the
// hill-shading blend pixel for pixel, and a canvas without a bitmap that draws nothing.
class TestQMFCanvas : public QObject
{
    Q_OBJECT

private:
    QMFGraphicFactory m_factory;

    // An opaque (RGB888) or transparent (ARGB32) bitmap bound to a new canvas.
    QSharedPointer<MFCanvas> canvasOn(QSharedPointer<MFBitmap> &bitmap, int width, int height, bool transparent,
                                      quint32 background = 0xFFFFFFFFu)
    {
        bitmap = m_factory.createBitmap(width, height, transparent);
        if (!transparent)
            bitmap->setBackgroundColor(int(background));
        const QSharedPointer<MFCanvas> canvas = m_factory.createCanvas();
        canvas->setBitmap(bitmap);
        return canvas;
    }

    QSharedPointer<MFPaint> textPaint(MFAlign align)
    {
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setTextSize(20);
        paint->setTextAlign(align);
        return paint;
    }

    // A uniform grey shading of the given size.
    QSharedPointer<MFBitmap> shading(int width, int height, int grey)
    {
        return m_factory.createMonoBitmap(width, height, QByteArray(width * height, char(grey)), 0, MFBoundingBox());
    }

    static QRgb pixelAt(const QSharedPointer<MFBitmap> &bitmap, int x, int y) { return imageOf(bitmap).pixel(x, y); }

private slots:
    void combine_data()
    {
        QTest::addColumn<QRgb>("pixel");
        QTest::addColumn<int>("shade");
        QTest::addColumn<float>("alpha");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("black pixel, s 0") << qRgb(0, 0, 0) << 0 << 0.5f << qRgb(127, 127, 127);
        QTest::newRow("coloured pixel keeps its hue") << qRgb(200, 100, 50) << 128 << 0.5f << qRgb(163, 81, 40);
        QTest::newRow("alpha 0 keeps the pixel") << qRgb(200, 100, 50) << 0 << 0.0f << qRgb(200, 100, 50);
        QTest::newRow("alpha 1, s 255 is black") << qRgb(200, 100, 50) << 255 << 1.0f << qRgb(0, 0, 0);
        QTest::newRow("alpha 1, s 0 is brightest") << qRgb(200, 100, 50) << 0 << 1.0f << qRgb(255, 127, 63);
    }
    void combine()
    {
        QFETCH(QRgb, pixel);
        QFETCH(int, shade);
        QFETCH(float, alpha);
        QFETCH(QRgb, expected);
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 3, 2, false, pixel);
        QImage source(3, 2, QImage::Format_Grayscale8);
        source.fill(shade);
        static_cast<QMFCanvas *>(canvas.data())->shadeBitmapCombineInternal(source, alpha, QRectF(0, 0, 3, 2));
        QCOMPARE(pixelAt(bitmap, 0, 0), expected);
        QCOMPARE(pixelAt(bitmap, 2, 1), expected);
    }

    void combineRejectsSmallSource()
    {
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 4, 4, false);
        QImage source(2, 4, QImage::Format_Grayscale8);
        source.fill(0);
        QTest::ignoreMessage(QtWarningMsg, "shadeBitmapCombineInternal: source target size problem");
        static_cast<QMFCanvas *>(canvas.data())->shadeBitmapCombineInternal(source, 1.0f, QRectF(0, 0, 4, 4));
        QCOMPARE(pixelAt(bitmap, 0, 0), qRgb(255, 255, 255));
    }

    void shadeWithoutBitmap_data()
    {
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<MFRectangle>("tileRect");
        QTest::addColumn<int>("firstGrey");
        QTest::addColumn<int>("lastGrey");
        QTest::newRow("default rectangle, opaque") << false << MFRectangle() << 0 << 15;
        QTest::newRow("default rectangle, transparent") << true << MFRectangle() << 0 << 15;
        // Left 2.6 rounds to 3; the width 9.7 - 2 rounds to 8: columns 3 to 10.
        QTest::newRow("tile rectangle") << false << MFRectangle(2.6, 0, 9.7, 16) << 3 << 10;
    }
    void shadeWithoutBitmap()
    {
        QFETCH(bool, transparent);
        QFETCH(MFRectangle, tileRect);
        QFETCH(int, firstGrey);
        QFETCH(int, lastGrey);
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 16, 16, transparent);
        canvas->shadeBitmap(QSharedPointer<MFBitmap>(), MFRectangle(), tileRect, 0.7f);
        const QImage image = imageOf(bitmap);
        const QRgb untouched = transparent ? qRgba(0, 0, 0, 0) : qRgb(255, 255, 255);
        for (int x = 0; x < 16; ++x)
            QCOMPARE(image.pixel(x, 8), x >= firstGrey && x <= lastGrey ? qRgb(127, 127, 127) : untouched);
        // The clip was the blend's own.
        canvas->fillColor(int(0xFF000000u));
        QCOMPARE(imageOf(bitmap).pixel(0, 0), qRgb(0, 0, 0));
    }

    void shadeRejectsEmptyRectangles()
    {
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 8, 8, false);
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^atr \\( QRectF\\(2,0 0x8\\) \\) or asr \\( QRectF\\(0,0 "
                                                            "8x8\\) \\) are invalid\\.$")));
        canvas->shadeBitmap(shading(8, 8, 0), MFRectangle(2, 0, 2, 8), MFRectangle(0, 0, 8, 8), 1.0f);
        QCOMPARE(darkPixelBounds(imageOf(bitmap)), QRect());

        QTest::ignoreMessage(QtWarningMsg, "shadeBitmap(): bitmap is not of correct type");
        canvas->shadeBitmap(QSharedPointer<MFBitmap>(new ForeignBitmap()), MFRectangle(0, 0, 4, 4),
                            MFRectangle(0, 0, 8, 8), 1.0f);
    }

    void shadeOpaque_data()
    {
        QTest::addColumn<MFRectangle>("hillRect");
        QTest::addColumn<MFRectangle>("tileRect");
        QTest::addColumn<int>("firstShaded");
        QTest::newRow("whole tile") << MFRectangle(0, 0, 8, 8) << MFRectangle(0, 0, 8, 8) << 0;
        QTest::newRow("magnified quarter") << MFRectangle(2, 2, 6, 6) << MFRectangle(0, 0, 8, 8) << 0;
        QTest::newRow("right half") << MFRectangle(0, 0, 4, 8) << MFRectangle(4, 0, 8, 8) << 4;
    }
    void shadeOpaque()
    {
        QFETCH(MFRectangle, hillRect);
        QFETCH(MFRectangle, tileRect);
        QFETCH(int, firstShaded);
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 8, 8, false, qRgb(200, 100, 50));
        canvas->shadeBitmap(shading(8, 8, 128), hillRect, tileRect, 0.5f);
        const QImage image = imageOf(bitmap);
        for (int x = 0; x < 8; ++x)
            QCOMPARE(image.pixel(x, 5), x >= firstShaded ? qRgb(163, 81, 40) : qRgb(200, 100, 50));
    }

    void shadeTransparent_data()
    {
        QTest::addColumn<float>("magnitude");
        QTest::addColumn<int>("grey");
        QTest::addColumn<int>("alpha");
        // Without magnitude the grey value becomes the alpha of black.
        QTest::newRow("magnitude 0") << 0.0f << 0 << 200;
        // Otherwise the inverted grey is laid over with the magnitude as opacity.
        QTest::newRow("magnitude 0.5") << 0.5f << 55 << 128;
    }
    void shadeTransparent()
    {
        QFETCH(float, magnitude);
        QFETCH(int, grey);
        QFETCH(int, alpha);
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 8, 8, true);
        canvas->shadeBitmap(shading(8, 8, 200), MFRectangle(0, 0, 8, 8), MFRectangle(0, 4, 8, 8), magnitude);
        const QImage image = imageOf(bitmap);
        QCOMPARE(image.pixel(3, 2), qRgba(0, 0, 0, 0));
        const QRgb shaded = image.pixel(3, 6);
        QVERIFY2(qAbs(qAlpha(shaded) - alpha) <= 1, qPrintable(QString::number(qAlpha(shaded))));
        QVERIFY2(qAbs(qRed(shaded) - grey) <= 1 && qRed(shaded) == qGreen(shaded) && qGreen(shaded) == qBlue(shaded),
                 qPrintable(QString::number(shaded, 16)));
    }

    void drawTextNullAndEmpty()
    {
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 60, 40, false);
        canvas->drawText(QString(), 10, 30, textPaint(MFAlign::LEFT));
        canvas->drawText(QStringLiteral(""), 10, 30, textPaint(MFAlign::LEFT));
        canvas->drawText(QStringLiteral("   "), 10, 30, textPaint(MFAlign::LEFT));
        QCOMPARE(darkPixelBounds(imageOf(bitmap)), QRect());
    }

    void drawTextAlignment_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("centred");
        QTest::newRow("left") << int(MFAlign::LEFT) << false;
        QTest::newRow("right") << int(MFAlign::RIGHT) << false;
        QTest::newRow("center") << int(MFAlign::CENTER) << true;
    }
    void drawTextAlignment()
    {
        QFETCH(int, align);
        QFETCH(bool, centred);
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 300, 100, false);
        const QSharedPointer<MFPaint> paint = textPaint(MFAlign(align));
        const QString text = QStringLiteral("HHHH");
        canvas->drawText(text, 150, 60, paint);
        const QRect bounds = darkPixelBounds(imageOf(bitmap));
        const int start = centred ? 150 - paint->getTextWidth(text) / 2 : 150;
        // The glyphs begin a side bearing after the start and rest on the baseline.
        QVERIFY2(bounds.left() >= start - 1 && bounds.left() <= start + 4, qPrintable(QString::number(bounds.left())));
        QVERIFY2(bounds.bottom() == 59 || bounds.bottom() == 60, qPrintable(QString::number(bounds.bottom())));
        QVERIFY(bounds.width() > paint->getTextWidth(text) - 8 && bounds.width() <= paint->getTextWidth(text));
    }

    // Labels drawn through the canvas (from the paints' kept outlines and images) look like
    // glyph paths drawn in place: a halo under the text, straight and turned, twice in a row.
    void drawTextLikeGlyphPaths_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<float>("haloWidth");
        QTest::newRow("straight, even width") << QPoint(80, 50) << QPoint(80, 50) << 3.0f;
        QTest::newRow("straight, thin halo") << QPoint(81, 50) << QPoint(81, 50) << 1.0f;
        QTest::newRow("along a line") << QPoint(20, 60) << QPoint(150, 20) << 3.0f;
        QTest::newRow("upwards") << QPoint(80, 110) << QPoint(80, 5) << 2.5f;
    }
    void drawTextLikeGlyphPaths()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(float, haloWidth);
        const bool turned = from != to;
        const QSharedPointer<MFPaint> halo = textPaint(MFAlign::CENTER);
        halo->setStyle(MFStyle::STROKE);
        halo->setStrokeWidth(haloWidth);
        halo->setColor(int(0xFFFFFFFFu));
        const QSharedPointer<MFPaint> fill = textPaint(MFAlign::CENTER);
        fill->setColor(int(0xFF2A5C8Au));
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 180, 120, true);
        canvas->fillColor(int(0xFFD0C8B0u));
        const QString text = QStringLiteral("Am Hang 7");

        QImage expected = imageOf(bitmap).copy();
        QPainter painter(&expected);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        for (const auto &paint : {halo, fill})
            drawPlainText(painter, text, from, to, *static_cast<const QMFPaint *>(paint.data()), turned);
        painter.end();

        for (int round = 0; round < 2; ++round) {
            const QSharedPointer<MFCanvas> fresh = canvasOn(bitmap, 180, 120, true);
            fresh->fillColor(int(0xFFD0C8B0u));
            for (const auto &paint : {halo, fill}) {
                if (turned)
                    fresh->drawTextRotated(text, from.x(), from.y(), to.x(), to.y(), paint);
                else
                    fresh->drawText(text, from.x(), from.y(), paint);
            }
            const int difference = largestChannelDifference(imageOf(bitmap), expected);
            QVERIFY2(difference <= 4, qPrintable(QString::number(difference)));
        }
        const QRect drawn = darkPixelBounds(imageOf(bitmap));
        QVERIFY(qMax(drawn.width(), drawn.height()) > 20);
    }

    void drawTextInAChangedColour()
    {
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 120, 80, false);
        const QSharedPointer<MFPaint> paint = textPaint(MFAlign::LEFT);
        paint->setColor(int(0xFF0000FFu));
        canvas->drawText(QStringLiteral("HH"), 10, 30, paint);
        paint->setColor(int(0xFFFF0000u));
        canvas->drawText(QStringLiteral("HH"), 10, 70, paint);
        const QImage image = imageOf(bitmap);
        const auto rowsWith = [&image](QRgb colour) {
            QSet<int> rows;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixel(x, y) == colour)
                        rows.insert(y / 40);
                }
            }
            return rows;
        };
        QCOMPARE(rowsWith(qRgb(0, 0, 255)), QSet<int>{0});
        QCOMPARE(rowsWith(qRgb(255, 0, 0)), QSet<int>{1});
    }

    void drawTextRotated_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("along x") << QPoint(0, 0) << QPoint(100, 0);
        QTest::newRow("along x, moved") << QPoint(20, 50) << QPoint(120, 50);
        QTest::newRow("downwards") << QPoint(60, 10) << QPoint(60, 110);
    }
    void drawTextRotated()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 200, 200, false);
        const QSharedPointer<MFPaint> paint = textPaint(MFAlign::CENTER);
        const QString text = QStringLiteral("HHH");
        const int width = paint->getTextWidth(text);
        const int lift = paint->getTextHeight(text) / 3;
        const int offset = (100 - width) / 2;
        canvas->drawTextRotated(text, from.x(), from.y(), to.x(), to.y(), paint);
        const QRect bounds = darkPixelBounds(imageOf(bitmap));
        QVERIFY(!bounds.isNull());
        if (from.y() == to.y()) {
            // The baseline starts at (x1 + offset, y1 + text height / 3).
            QVERIFY2(qAbs(bounds.left() - (from.x() + offset)) <= 3, qPrintable(QString::number(bounds.left())));
            QVERIFY2(qAbs(bounds.bottom() + 1 - (from.y() + lift)) <= 1, qPrintable(QString::number(bounds.bottom())));
        } else {
            // Turned by a quarter about (x1, y1): the text runs down, its baseline left of x1.
            QVERIFY2(qAbs(bounds.top() - (from.y() + offset)) <= 3, qPrintable(QString::number(bounds.top())));
            QVERIFY2(qAbs(bounds.left() - (from.x() - lift)) <= 1, qPrintable(QString::number(bounds.left())));
            QVERIFY(bounds.height() > bounds.width());
        }
    }

    // A text whose ends lie at the ends of the int range (far off the tile) draws nothing, and
    // its length overflows no int.
    void drawTextRotatedFarAway_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        const int low = std::numeric_limits<int>::min();
        const int high = std::numeric_limits<int>::max();
        QTest::newRow("across the range") << QPoint(low, 0) << QPoint(high, 0);
        QTest::newRow("backwards across the range") << QPoint(high, low) << QPoint(low, high);
        QTest::newRow("at the high end") << QPoint(high, high) << QPoint(high - 100, high);
    }
    void drawTextRotatedFarAway()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 200, 200, false);
        canvas->drawTextRotated(QStringLiteral("HHH"), from.x(), from.y(), to.x(), to.y(), textPaint(MFAlign::CENTER));
        QVERIFY(darkPixelBounds(imageOf(bitmap)).isNull());
    }

    void clips()
    {
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 20, 20, false);
        canvas->setClipDifference(5, 5, 10, 10);
        canvas->fillColor(MFColor::RED);
        QImage image = imageOf(bitmap);
        QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(4, 10), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(15, 15), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(5, 5), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(14, 14), qRgb(255, 255, 255));

        canvas->setClip(0, 0, 3, 3);
        canvas->fillColor(MFColor::BLUE);
        image = imageOf(bitmap);
        QCOMPARE(image.pixel(2, 2), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(3, 3), qRgb(255, 0, 0));

        canvas->resetClip();
        canvas->fillColor(int(0x00FFFFFFu));
        QCOMPARE(imageOf(bitmap).pixel(10, 10), qRgb(255, 255, 255));
        canvas->fillColor(MFColor::GREEN);
        QCOMPARE(imageOf(bitmap).pixel(10, 10), qRgb(0, 255, 0));
    }

    void shapes()
    {
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 40, 40, false);
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        canvas->drawCircle(10, 10, 4, paint);
        canvas->drawLine(0, 30, 39, 30, paint);
        const QSharedPointer<MFPath> path = m_factory.createPath();
        path->moveTo(25, 2);
        path->lineTo(38, 2);
        path->lineTo(38, 15);
        path->close();
        canvas->drawPath(path, paint);
        const QSharedPointer<MFPaint> invisible = m_factory.createPaint();
        invisible->setColor(MFColor::TRANSPARENT);
        canvas->drawCircle(10, 20, 4, invisible);
        const QImage image = imageOf(bitmap);
        QCOMPARE(image.pixel(10, 10), qRgb(0, 0, 0));
        // An antialiased line of one pixel between two pixel rows covers half of each.
        QVERIFY(qRed(image.pixel(20, 30)) < 160 && qRed(image.pixel(20, 29)) < 160);
        QCOMPARE(image.pixel(36, 5), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(26, 12), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(10, 20), qRgb(255, 255, 255));
    }

    void bitmaps()
    {
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 20, 20, false);
        const QSharedPointer<MFBitmap> red = m_factory.createBitmap(2, 2, false);
        red->setBackgroundColor(int(0xFFFF0000u));
        canvas->drawBitmap(red, 3, 4, MFFilter::NONE);
        canvas->drawBitmap(red, 8, 4, MFFilter::INVERT);
        const QSharedPointer<MFMatrix> matrix = m_factory.createMatrix();
        matrix->translate(12, 14);
        canvas->drawBitmap(red, matrix, MFFilter::GRAYSCALE);
        const QImage image = imageOf(bitmap);
        QCOMPARE(image.pixel(4, 5), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(5, 5), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(9, 5), qRgb(0, 255, 255));
        QCOMPARE(image.pixel(13, 15), qRgb(87, 87, 87));
        QCOMPARE(image.pixel(14, 16), qRgb(255, 255, 255));

        QTest::ignoreMessage(QtWarningMsg, "Bitmap is not of type QMFBitmap");
        canvas->drawBitmap(QSharedPointer<MFBitmap>(), 0, 0, MFFilter::NONE);
        QTest::ignoreMessage(QtWarningMsg, "Bitmap is not of type QMFBitmap or matrix is not of type QMFMatrix");
        canvas->drawBitmap(red, QSharedPointer<MFMatrix>(), MFFilter::NONE);
        QCOMPARE(imageOf(bitmap), image);
    }

    void withoutBitmap()
    {
        const QSharedPointer<MFCanvas> canvas = m_factory.createCanvas();
        QTest::ignoreMessage(QtWarningMsg, NOT_SET_UP);
        QCOMPARE(canvas->getWidth(), 0);
        QTest::ignoreMessage(QtWarningMsg, NOT_SET_UP);
        QCOMPARE(canvas->getHeight(), 0);
        QTest::ignoreMessage(QtWarningMsg, NOT_SET_UP);
        QTest::ignoreMessage(QtWarningMsg, NOT_SET_UP);
        QCOMPARE(canvas->getDimension(), MFDimension(0, 0));
        QTest::ignoreMessage(QtWarningMsg, NOT_SET_UP);
        canvas->setBitmap(QSharedPointer<MFBitmap>(new ForeignBitmap()));
        QTest::ignoreMessage(QtWarningMsg, NOT_SET_UP);
        canvas->fillColor(MFColor::RED);
    }

    void drawingAfterDestroy()
    {
        QSharedPointer<MFBitmap> bitmap;
        const QSharedPointer<MFCanvas> canvas = canvasOn(bitmap, 20, 20, false);
        QCOMPARE(canvas->getDimension(), MFDimension(20, 20));
        canvas->destroy();
        QVERIFY(!imageOf(bitmap).paintingActive());
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        QTest::ignoreMessage(QtWarningMsg, NOT_SET_UP);
        canvas->fillColor(MFColor::BLACK);
        QTest::ignoreMessage(QtWarningMsg, NOT_SET_UP);
        canvas->drawLine(0, 0, 19, 19, paint);
        QTest::ignoreMessage(QtWarningMsg, NOT_SET_UP);
        canvas->drawText(QStringLiteral("A"), 5, 15, paint);
        QTest::ignoreMessage(QtWarningMsg, NOT_SET_UP);
        canvas->setClip(0, 0, 5, 5);
        QTest::ignoreMessage(QtWarningMsg, NOT_SET_UP);
        canvas->shadeBitmap(QSharedPointer<MFBitmap>(), MFRectangle(), MFRectangle(), 1.0f);
        QCOMPARE(darkPixelBounds(imageOf(bitmap)), QRect());
    }

    void rebindingEndsPaintingFirst()
    {
        QSharedPointer<MFBitmap> first;
        const QSharedPointer<MFCanvas> canvas = canvasOn(first, 10, 10, false);
        QVERIFY(static_cast<QImage *>(first->getImagePointer())->paintingActive());
        QTest::ignoreMessage(QtWarningMsg, NOT_SET_UP);
        canvas->setBitmap(QSharedPointer<MFBitmap>());
        QVERIFY(!static_cast<QImage *>(first->getImagePointer())->paintingActive());

        const QSharedPointer<MFBitmap> second = m_factory.createBitmap(6, 4, true);
        canvas->setBitmap(second);
        QCOMPARE(canvas->getDimension(), MFDimension(6, 4));
        canvas->fillColor(MFColor::BLACK);
        QCOMPARE(imageOf(second).pixel(5, 3), qRgb(0, 0, 0));
        QCOMPARE(imageOf(first).pixel(5, 3), qRgb(255, 255, 255));
        first.clear();
        canvas->setBitmap(m_factory.createBitmap(3, 3, true));
        QVERIFY(!static_cast<QImage *>(second->getImagePointer())->paintingActive());
    }
};

QTEST_MAIN(TestQMFCanvas)
#include "tst_qmfcanvas.moc"
