#include <QPainter>
#include <QPainterPathStroker>
#include <QRegularExpression>
#include <QTest>
#include <QtMath>

#include <cmath>
#include <limits>

#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/graphics/qmfmatrix.h"
#include "mapsforge/graphics/qmfpaint.h"
#include "mapsforge/graphics/qmfpath.h"
#include "support/testimages.h"
#include "support/warningrecorder.h"

Q_DECLARE_METATYPE(MFPoint)

namespace {

const QMFPaint &qt(const QSharedPointer<MFPaint> &paint)
{
    return *static_cast<const QMFPaint *>(paint.data());
}

int nonWhitePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    }
    return count;
}

QImage whiteImage()
{
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

} // namespace

// Paints, paths and matrices on Qt: the colours, widths, dashes, textures and fonts that
// themes set, and the transformations of the shape rasteriser.
class TestQMFPaint : public QObject
{
    Q_OBJECT

private:
    QMFGraphicFactory m_factory;

    QSharedPointer<MFBitmap> texture(int width, int height)
    {
        const QSharedPointer<MFBitmap> bitmap = m_factory.createBitmap(width, height, true);
        bitmap->setBackgroundColor(int(0xFF0000FFu));
        return bitmap;
    }

private slots:
    void defaults()
    {
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        QVERIFY(!paint->isTransparent());
        QCOMPARE(quint32(paint->getColor()), 0xFF000000u);
        QCOMPARE(paint->getStrokeWidth(), 1.0f);
        const QMFPaint &p = qt(paint);
        QCOMPARE(p.getPen().capStyle(), Qt::RoundCap);
        QCOMPARE(p.getPen().joinStyle(), Qt::RoundJoin);
        QCOMPARE(p.getPen().style(), Qt::SolidLine);
        QCOMPARE(p.getBrush().style(), Qt::SolidPattern);
        QVERIFY(p.getFont().kerning());
        QCOMPARE(p.getTextAlign(), MFAlign::CENTER);
        QCOMPARE(p.getStyle(), MFStyle::FILL);
    }

    void colors()
    {
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setColor(int(0x00FF0000u));
        QVERIFY(paint->isTransparent());
        paint->setColor(int(0x80102030u));
        QVERIFY(!paint->isTransparent());
        QCOMPARE(quint32(paint->getColor()), 0x80102030u);
        QCOMPARE(qt(paint).getPen().color().rgba(), 0x80102030u);
        paint->setColor(MFColor::TRANSPARENT);
        QVERIFY(paint->isTransparent());
        paint->setColor(MFColor::WHITE);
        QCOMPARE(quint32(paint->getColor()), 0xFFFFFFFFu);
        QTest::ignoreMessage(QtWarningMsg, "createColor() invalid argument");
        paint->setColor(MFColor(17));
        QCOMPARE(quint32(paint->getColor()), 0xFF000000u);
    }

    void styles()
    {
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setStyle(MFStyle::STROKE);
        QCOMPARE(qt(paint).getPen().style(), Qt::SolidLine);
        QCOMPARE(qt(paint).getBrush().style(), Qt::NoBrush);
        paint->setStyle(MFStyle::FILL);
        QCOMPARE(qt(paint).getPen().style(), Qt::NoPen);
        QCOMPARE(qt(paint).getBrush().style(), Qt::SolidPattern);
        paint->setStyle(MFStyle(4));
        QCOMPARE(qt(paint).getStyle(), MFStyle(4));
        QCOMPARE(qt(paint).getPen().style(), Qt::NoPen);
    }

    // Dash lengths are pixels whatever the order of setting the pattern and the width; the
    // pen measures them in pen widths.
    void dashes_data()
    {
        QTest::addColumn<bool>("patternFirst");
        QTest::addColumn<float>("firstWidth");
        QTest::addColumn<float>("width");
        QTest::addColumn<QVector<qreal>>("penPattern");
        QTest::newRow("pattern on width 1, then width 2") << true << 1.0f << 2.0f << QVector<qreal>{5, 2.5};
        QTest::newRow("width 2, then pattern") << false << 1.0f << 2.0f << QVector<qreal>{5, 2.5};
        QTest::newRow("pattern on width 4") << true << 4.0f << 4.0f << QVector<qreal>{2.5, 1.25};
        QTest::newRow("pattern on width 2, then width 4") << true << 2.0f << 4.0f << QVector<qreal>{2.5, 1.25};
        QTest::newRow("width 4, then pattern") << false << 1.0f << 4.0f << QVector<qreal>{2.5, 1.25};
        QTest::newRow("thin pens count as 1") << true << 4.0f << 0.5f << QVector<qreal>{10, 5};
    }
    void dashes()
    {
        QFETCH(bool, patternFirst);
        QFETCH(float, firstWidth);
        QFETCH(float, width);
        QFETCH(QVector<qreal>, penPattern);
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setStyle(MFStyle::STROKE);
        paint->setStrokeWidth(firstWidth);
        if (patternFirst) {
            paint->setDashPattern({10, 5});
            paint->setStrokeWidth(width);
        } else {
            paint->setStrokeWidth(width);
            paint->setDashPattern({10, 5});
        }
        QCOMPARE(qt(paint).getPen().style(), Qt::CustomDashLine);
        QCOMPARE(qt(paint).getPen().dashPattern(), penPattern);
        QCOMPARE(paint->getStrokeWidth(), width);
    }

    void copiesAreIndependent()
    {
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setStyle(MFStyle::STROKE);
        paint->setColor(int(0xFF00FF00u));
        paint->setDashPattern({10, 5});
        paint->setTextAlign(MFAlign::LEFT);
        paint->setTextSize(20);
        const QSharedPointer<MFPaint> copy = m_factory.createPaint(paint);
        QCOMPARE(quint32(copy->getColor()), 0xFF00FF00u);
        QCOMPARE(qt(copy).getStyle(), MFStyle::STROKE);
        QCOMPARE(qt(copy).getTextAlign(), MFAlign::LEFT);
        QCOMPARE(qt(copy).getFont().pixelSize(), 20);
        // The copy keeps the pattern in pixels.
        copy->setStrokeWidth(2);
        QCOMPARE(qt(copy).getPen().dashPattern(), (QVector<qreal>{5, 2.5}));
        QCOMPARE(qt(paint).getPen().dashPattern(), (QVector<qreal>{10, 5}));
        copy->setColor(int(0xFFFF0000u));
        QCOMPARE(quint32(paint->getColor()), 0xFF00FF00u);
    }

    // Qt's dasher never ends on a dash that is not finite, and draws nothing where all lengths
    // are 0: such a pattern leaves the pen solid. A length of 0 is the shortest dash Qt draws (a
    // dot with round caps). An odd pattern gets the gap the pen would add, without the pen's
    // warning.
    void unusableDashes_data()
    {
        QTest::addColumn<QVector<double>>("pixels");
        QTest::addColumn<float>("width");
        QTest::addColumn<QVector<qreal>>("penPattern");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("NaN") << QVector<double>{nan, nan} << 2.0f << QVector<qreal>();
        QTest::newRow("infinite dash") << QVector<double>{infinity, 4} << 2.0f << QVector<qreal>();
        const qreal shortest = QMFPaint::SHORTEST_DASH_PIXELS / 2;
        QTest::newRow("gap of 0") << QVector<double>{4, 0} << 2.0f << QVector<qreal>{2, shortest};
        QTest::newRow("dash of 0") << QVector<double>{0, 6} << 2.0f << QVector<qreal>{shortest, 3};
        QTest::newRow("all 0") << QVector<double>{0, 0} << 2.0f << QVector<qreal>();
        QTest::newRow("negative dash") << QVector<double>{-4, 4} << 2.0f << QVector<qreal>();
        QTest::newRow("odd pattern") << QVector<double>{4, 2, 6} << 2.0f << QVector<qreal>{2, 1, 3, 1};
    }
    void unusableDashes()
    {
        QFETCH(QVector<double>, pixels);
        QFETCH(float, width);
        QFETCH(QVector<qreal>, penPattern);
        WarningRecorder recorder;
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setStyle(MFStyle::STROKE);
        paint->setStrokeWidth(width);
        paint->setDashPattern(pixels);
        // The pattern is applied again at every width.
        paint->setStrokeWidth(width);
        QCOMPARE(recorder.warnings(), QStringList());
        if (penPattern.isEmpty()) {
            QCOMPARE(qt(paint).getPen().style(), Qt::SolidLine);
        } else {
            QCOMPARE(qt(paint).getPen().style(), Qt::CustomDashLine);
            QCOMPARE(qt(paint).getPen().dashPattern(), penPattern);
        }
    }

    // Qt's pen ignores a width beyond its range, with a warning at every call: the widest pen
    // is taken, and a negative width or one that is no number leaves the pen as it is.
    void strokeWidthsWithinThePen_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("penWidth");
        QTest::newRow("2") << 2.0f << 2.0f;
        QTest::newRow("40,000") << 40000.0f << float(QMFPaint::MAX_PEN_WIDTH);
        QTest::newRow("-3") << -3.0f << 5.0f;
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 5.0f;
    }
    void strokeWidthsWithinThePen()
    {
        QFETCH(float, width);
        QFETCH(float, penWidth);
        WarningRecorder recorder;
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setStyle(MFStyle::STROKE);
        paint->setStrokeWidth(5);
        paint->setStrokeWidth(width);
        QCOMPARE(paint->getStrokeWidth(), penWidth);
        QCOMPARE(recorder.warnings(), QStringList());
    }

    void styleDropsDashes()
    {
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setDashPattern({10, 5});
        paint->setStyle(MFStyle::STROKE);
        paint->setStrokeWidth(3);
        QCOMPARE(qt(paint).getPen().style(), Qt::SolidLine);
        QVERIFY(qt(paint).getPen().dashPattern().isEmpty());
    }

    void capsAndJoins_data()
    {
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("penCap");
        QTest::addColumn<int>("join");
        QTest::addColumn<int>("penJoin");
        QTest::newRow("butt, bevel") << int(MFCap::BUTT) << int(Qt::FlatCap) << int(MFJoin::BEVEL)
                                     << int(Qt::BevelJoin);
        QTest::newRow("round, miter") << int(MFCap::ROUND) << int(Qt::RoundCap) << int(MFJoin::MITER)
                                      << int(Qt::MiterJoin);
        QTest::newRow("square, round") << int(MFCap::SQUARE) << int(Qt::SquareCap) << int(MFJoin::ROUND)
                                       << int(Qt::RoundJoin);
        QTest::newRow("unknown values change nothing") << 3 << int(Qt::SquareCap) << -1 << int(Qt::BevelJoin);
    }
    void capsAndJoins()
    {
        QFETCH(int, cap);
        QFETCH(int, penCap);
        QFETCH(int, join);
        QFETCH(int, penJoin);
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setStrokeCap(MFCap::SQUARE);
        paint->setStrokeJoin(MFJoin::BEVEL);
        if (cap == 3) {
            QTest::ignoreMessage(QtWarningMsg, "unknown cap: 3");
            QTest::ignoreMessage(QtWarningMsg, "unknown join: -1");
        }
        paint->setStrokeCap(MFCap(cap));
        paint->setStrokeJoin(MFJoin(join));
        QCOMPARE(int(qt(paint).getPen().capStyle()), penCap);
        QCOMPARE(int(qt(paint).getPen().joinStyle()), penJoin);
    }

    void fonts()
    {
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setTextSize(12.9f);
        QCOMPARE(qt(paint).getFont().pixelSize(), 12);

        paint->setTypeface(MFFontFamily::SERIF, MFFontStyle::BOLD);
        QCOMPARE(qt(paint).getFont().weight(), 75);
        QCOMPARE(qt(paint).getFont().styleHint(), QFont::Serif);
        QCOMPARE(qt(paint).getFont().styleStrategy(), QFont::PreferAntialias);
        paint->setTypeface(MFFontFamily::SERIF, MFFontStyle::ITALIC);
        QCOMPARE(qt(paint).getFont().weight(), 75);
        QVERIFY(qt(paint).getFont().italic());
        paint->setTypeface(MFFontFamily::MONOSPACE, MFFontStyle::NORMAL);
        QCOMPARE(qt(paint).getFont().weight(), 50);
        QVERIFY(!qt(paint).getFont().italic());
        QCOMPARE(qt(paint).getFont().styleHint(), QFont::Monospace);
        paint->setTypeface(MFFontFamily::SANS_SERIF, MFFontStyle::BOLD_ITALIC);
        QCOMPARE(qt(paint).getFont().weight(), 75);
        QVERIFY(qt(paint).getFont().italic());
        QCOMPARE(qt(paint).getFont().styleHint(), QFont::SansSerif);
        paint->setTypeface(MFFontFamily::DEFAULT, MFFontStyle::BOLD);
        QCOMPARE(qt(paint).getFont().styleHint(), QFont::AnyStyle);

        QTest::ignoreMessage(QtWarningMsg, "unknown font style: 4");
        QTest::ignoreMessage(QtWarningMsg, "unknown font family: 9");
        paint->setTypeface(MFFontFamily(9), MFFontStyle(4));
        QCOMPARE(qt(paint).getFont().weight(), 75);
        QCOMPARE(qt(paint).getFont().styleHint(), QFont::AnyStyle);
    }

    // Sizes scaled by factors a theme gives: beyond int they are clamped, and a size that is not
    // above 0 is refused by Qt, the font keeping its size.
    void textSizesOutOfRange_data()
    {
        QTest::addColumn<float>("size");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 12;
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << std::numeric_limits<int>::max();
        QTest::newRow("-infinite") << -std::numeric_limits<float>::infinity() << 12;
        QTest::newRow("1e38") << 1e38f << std::numeric_limits<int>::max();
        QTest::newRow("-1") << -1.0f << 12;
    }
    void textSizesOutOfRange()
    {
        QFETCH(float, size);
        QFETCH(int, pixelSize);
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setTextSize(12);
        if (pixelSize == 12)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^QFont::setPixelSize: Pixel size <= 0"));
        paint->setTextSize(size);
        QCOMPARE(qt(paint).getFont().pixelSize(), pixelSize);
    }

    void textMetrics()
    {
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setTextSize(20);
        const QFontMetrics metrics(qt(paint).getFont());
        QCOMPARE(paint->getTextHeight(QStringLiteral("x")), metrics.height());
        QCOMPARE(paint->getTextHeight(QString()), metrics.height());
        QCOMPARE(paint->getTextWidth(QStringLiteral("Hütte")), metrics.horizontalAdvance(QStringLiteral("Hütte")));
        QVERIFY(paint->getTextWidth(QStringLiteral("Hütte am See")) > paint->getTextWidth(QStringLiteral("Hütte")));
        QCOMPARE(paint->getTextWidth(QString()), 0);
        paint->setTextSize(40);
        QVERIFY(paint->getTextHeight(QStringLiteral("x")) > metrics.height());
    }

    void textMemosFollowTheFont()
    {
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setTextSize(20);
        const QString text = QStringLiteral("Hütte am See");
        const int narrow = paint->getTextWidth(text);
        const QRectF small = qt(paint).textPath(text).boundingRect();
        QCOMPARE(paint->getTextWidth(text), narrow);
        paint->setTextSize(40);
        QCOMPARE(paint->getTextWidth(text), QFontMetrics(qt(paint).getFont()).horizontalAdvance(text));
        QVERIFY(paint->getTextWidth(text) > narrow);
        QVERIFY(qt(paint).textPath(text).boundingRect().width() > small.width() * 1.5);
        paint->setTypeface(MFFontFamily::MONOSPACE, MFFontStyle::BOLD);
        QCOMPARE(paint->getTextWidth(text), QFontMetrics(qt(paint).getFont()).horizontalAdvance(text));
        QCOMPARE(paint->getTextHeight(text), QFontMetrics(qt(paint).getFont()).height());
        // The outlines lie at the baseline's start, as addText makes them.
        QPainterPath expected;
        expected.addText(QPointF(0, 0), qt(paint).getFont(), text);
        QCOMPARE(qt(paint).textPath(text), expected);
    }

    void textWidthsOfManyTexts()
    {
        // A memo far too small for the texts, so that entries are dropped while measuring.
        const QSharedPointer<MFPaint> paint(new QMFPaint(QSharedPointer<QMFTextMemo>::create(16 * 1024)));
        paint->setTextSize(12);
        const QFontMetrics metrics(qt(paint).getFont());
        for (int i = 0; i < 4106; i += 7) {
            const QString text = QString::number(i);
            QCOMPARE(paint->getTextWidth(text), metrics.horizontalAdvance(text));
        }
        QCOMPARE(paint->getTextWidth(QStringLiteral("0")), metrics.horizontalAdvance(QStringLiteral("0")));
    }

    void memosOfAllPaintsShareOneBudget()
    {
        // A theme's paints with a per-zoom copy each, every one measuring, outlining and drawing
        // texts of its own: far more than the memo's budget, which they all share.
        const auto memo = QSharedPointer<QMFTextMemo>::create(1024 * 1024);
        QList<QSharedPointer<MFPaint>> paints;
        for (int i = 0; i < 32; ++i) {
            const QSharedPointer<MFPaint> paint(new QMFPaint(memo));
            paint->setStyle(MFStyle::STROKE);
            paint->setStrokeWidth(3);
            paint->setTextSize(float(12 + i % 8));
            paints << paint << QSharedPointer<MFPaint>(new QMFPaint(qt(paint)));
        }
        int peak = 0;
        for (const QSharedPointer<MFPaint> &paint : qAsConst(paints)) {
            const QFontMetrics metrics(qt(paint).getFont());
            for (int i = 0; i < 40; ++i) {
                const QString text = QStringLiteral("Hütte %1").arg(i);
                QCOMPARE(paint->getTextWidth(text), metrics.horizontalAdvance(text));
                QVERIFY(!qt(paint).textStrokeOutline(text).isEmpty());
                QVERIFY(!qt(paint).textImage(text, QTransform(), QPointF(0.5, 0.5)).image.isNull());
                peak = qMax(peak, memo->bytes());
            }
        }
        QVERIFY2(peak <= 1024 * 1024, qPrintable(QString::number(peak)));
        QVERIFY(peak > 512 * 1024);

        // The factory's paints and their copies all fill the factory's one memo.
        QMFGraphicFactory factory;
        const QSharedPointer<MFPaint> paint = factory.createPaint();
        paint->setTextSize(14);
        paint->getTextWidth(QStringLiteral("Hütte"));
        const int first = factory.textMemo()->bytes();
        QVERIFY(first > 0);
        factory.createPaint(paint)->getTextWidth(QStringLiteral("Hütte"));
        QVERIFY(factory.textMemo()->bytes() > first);
    }

    void strokeOutlines_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<bool>("dashed");
        QTest::addColumn<bool>("outline");
        QTest::newRow("wide solid pen") << 3.0f << false << true;
        QTest::newRow("pen of one pixel") << 1.0f << false << false;
        QTest::newRow("cosmetic pen") << 0.0f << false << false;
        QTest::newRow("dashed pen") << 3.0f << true << false;
    }
    void strokeOutlines()
    {
        QFETCH(float, width);
        QFETCH(bool, dashed);
        QFETCH(bool, outline);
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setStyle(MFStyle::STROKE);
        paint->setStrokeWidth(width);
        if (dashed)
            paint->setDashPattern({4, 2});
        QCOMPARE(qt(paint).hasStrokeOutline(), outline);
    }

    void strokeOutlineFollowsThePen()
    {
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setStyle(MFStyle::STROKE);
        paint->setTextSize(20);
        paint->setStrokeWidth(2);
        const QString text = QStringLiteral("Hütte");
        const QRectF thin = qt(paint).textStrokeOutline(text).boundingRect();
        QVERIFY(thin.contains(qt(paint).textPath(text).boundingRect()));
        paint->setStrokeWidth(8);
        const QRectF wide = qt(paint).textStrokeOutline(text).boundingRect();
        QVERIFY(wide.width() >= thin.width() + 5);
        QCOMPARE(qt(paint).textStrokeOutline(text),
                 QPainterPathStroker(qt(paint).getPen()).createStroke(qt(paint).textPath(text)));
    }

    // An image of a text laid at whole pixels covers what drawing it there covers, within
    // the rounding of blending twice (into the image, then onto the target).
    void textImages_data()
    {
        QTest::addColumn<float>("strokeWidth");
        QTest::addColumn<qreal>("degrees");
        QTest::addColumn<QPointF>("origin");
        QTest::newRow("fill") << 0.0f << 0.0 << QPointF(0, 0);
        QTest::newRow("fill, half a pixel on") << 0.0f << 0.0 << QPointF(0.5, 0);
        QTest::newRow("halo") << 3.0f << 0.0 << QPointF(0.5, 0);
        QTest::newRow("thin halo") << 1.0f << 0.0 << QPointF(0, 0);
        QTest::newRow("turned fill") << 0.0f << 30.0 << QPointF(7, 5);
        QTest::newRow("turned halo") << 3.0f << -120.0 << QPointF(-3, 5);
    }
    void textImages()
    {
        QFETCH(float, strokeWidth);
        QFETCH(qreal, degrees);
        QFETCH(QPointF, origin);
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setTextSize(18);
        paint->setColor(int(0xFF2A5C8Au));
        if (strokeWidth > 0) {
            paint->setStyle(MFStyle::STROKE);
            paint->setStrokeWidth(strokeWidth);
        }
        const QString text = QStringLiteral("Hütte am See");
        QTransform rotation;
        rotation.rotate(degrees);
        const QPoint pivot(70, 60);

        QImage direct = whiteImage();
        QPainter painter(&direct);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        painter.setWorldTransform(rotation * QTransform::fromTranslate(pivot.x(), pivot.y()));
        qt(paint).drawText(painter, text, origin);
        painter.end();

        const QMFPaint::TextImage drawn = qt(paint).textImage(text, rotation, origin);
        QVERIFY(!drawn.image.isNull());
        QImage laid = whiteImage();
        painter.begin(&laid);
        painter.drawImage(pivot + drawn.topLeft, drawn.image);
        painter.end();

        QVERIFY(nonWhitePixels(direct) > 50);
        QVERIFY2(largestChannelDifference(direct, laid) <= 3,
                 qPrintable(QString::number(largestChannelDifference(direct, laid))));
        // Kept: asked again, the same image.
        QCOMPARE(qt(paint).textImage(text, rotation, origin).image.cacheKey(), drawn.image.cacheKey());
        // Per colour: another colour draws anew.
        paint->setColor(int(0xFFFF0000u));
        const QImage red = qt(paint).textImage(text, rotation, origin).image;
        QVERIFY(red.cacheKey() != drawn.image.cacheKey());
    }

    void noTextImages()
    {
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setTextSize(18);
        QVERIFY(qt(paint).textImage(QString(1000, QLatin1Char('W')), QTransform(), QPointF()).image.isNull());
        paint->setBitmapTexture(texture(16, 16));
        QVERIFY(qt(paint).textImage(QStringLiteral("W"), QTransform(), QPointF()).image.isNull());
    }

    void fillTexture()
    {
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setBitmapTexture(texture(256, 128));
        const QBrush brush = qt(paint).getBrush();
        QCOMPARE(brush.style(), Qt::TexturePattern);
        QCOMPARE(brush.textureImage().size(), QSize(256, 128));
        QCOMPARE(brush.textureImage().pixel(3, 3), qRgb(0, 0, 255));
    }

    void strokeTexture()
    {
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setStyle(MFStyle::STROKE);
        paint->setStrokeWidth(8.7f);
        paint->setBitmapTexture(texture(32, 16));
        const QBrush brush = qt(paint).getPen().brush();
        QCOMPARE(brush.style(), Qt::TexturePattern);
        QCOMPARE(brush.textureImage().size(), QSize(8, 4));
        QCOMPARE(qt(paint).getBrush().style(), Qt::NoBrush);
    }

    // The texture continues across tile borders: it is moved by minus the tile's origin,
    // modulo its size, on the brush that draws it.
    void textureShift_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<MFPoint>("origin");
        QTest::addColumn<QPointF>("shift");
        QTest::newRow("fill") << int(MFStyle::FILL) << MFPoint(300, 0) << QPointF(-44, 0);
        QTest::newRow("stroke") << int(MFStyle::STROKE) << MFPoint(300, 0) << QPointF(-44, 0);
        QTest::newRow("both axes") << int(MFStyle::FILL) << MFPoint(513.7, 1030) << QPointF(-1, -6);
        QTest::newRow("far east at a high zoom")
            << int(MFStyle::FILL) << MFPoint(4294967296.0 + 300, 0) << QPointF(-44, 0);
    }
    void textureShift()
    {
        QFETCH(int, style);
        QFETCH(MFPoint, origin);
        QFETCH(QPointF, shift);
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setStyle(MFStyle(style));
        paint->setStrokeWidth(256);
        paint->setBitmapTexture(texture(256, 256));
        paint->setTextureShift(origin);
        const QBrush brush = style == int(MFStyle::STROKE) ? qt(paint).getPen().brush() : qt(paint).getBrush();
        QCOMPARE(brush.transform(), QTransform::fromTranslate(shift.x(), shift.y()));
    }

    void textureShiftWithoutTexture()
    {
        const QSharedPointer<MFPaint> paint = m_factory.createPaint();
        paint->setTextureShift(MFPoint(300, 0));
        QVERIFY(qt(paint).getBrush().transform().isIdentity());
    }

    void paths()
    {
        const QSharedPointer<MFPath> path = m_factory.createPath();
        QVERIFY(path->isEmpty());
        path->moveTo(0, 0);
        path->lineTo(10, 0);
        path->lineTo(10, 10);
        path->close();
        QVERIFY(!path->isEmpty());
        const QPainterPath &painterPath = static_cast<QMFPath *>(path.data())->getPath();
        QCOMPARE(painterPath.elementCount(), 4);
        QCOMPARE(painterPath.fillRule(), Qt::OddEvenFill);
        path->setFillRule(MFFillRule::NON_ZERO);
        QCOMPARE(painterPath.fillRule(), Qt::WindingFill);
        QTest::ignoreMessage(QtWarningMsg, "setFillRule(): unkown fillRule 5");
        path->setFillRule(MFFillRule(5));
        QCOMPARE(painterPath.fillRule(), Qt::WindingFill);
        path->setFillRule(MFFillRule::EVEN_ODD);
        QCOMPARE(painterPath.fillRule(), Qt::OddEvenFill);
        path->setFillRule(MFFillRule::NON_ZERO);
        path->clear();
        QVERIFY(path->isEmpty());
        QCOMPARE(static_cast<QMFPath *>(path.data())->getPath().fillRule(), Qt::OddEvenFill);
    }

    void matrices_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QPointF>("mapped");
        QTest::newRow("rotate about a pivot") << 0 << QPointF(20, 10) << QPointF(10, 20);
        QTest::newRow("rotate about the origin") << 1 << QPointF(10, 0) << QPointF(0, 10);
        QTest::newRow("scale about a pivot") << 2 << QPointF(20, 10) << QPointF(30, 10);
        QTest::newRow("scale about the origin") << 3 << QPointF(20, 10) << QPointF(40, 30);
        QTest::newRow("translate") << 4 << QPointF(20, 10) << QPointF(25, 3);
        QTest::newRow("translate, then rotate in the moved system") << 5 << QPointF(10, 0) << QPointF(5, 10);
        QTest::newRow("reset") << 6 << QPointF(20, 10) << QPointF(20, 10);
    }
    void matrices()
    {
        QFETCH(int, operation);
        QFETCH(QPointF, point);
        QFETCH(QPointF, mapped);
        const QSharedPointer<MFMatrix> matrix = m_factory.createMatrix();
        const float quarter = float(M_PI / 2);
        switch (operation) {
        case 0:
            matrix->rotate(quarter, 10, 10);
            break;
        case 1:
            matrix->rotate(quarter);
            break;
        case 2:
            matrix->scale(2, 3, 10, 10);
            break;
        case 3:
            matrix->scale(2, 3);
            break;
        case 4:
            matrix->translate(5, -7);
            break;
        case 5:
            matrix->translate(5, 0);
            matrix->rotate(quarter);
            break;
        case 6:
            matrix->rotate(quarter);
            matrix->reset();
            break;
        }
        const QPointF result = static_cast<QMFMatrix *>(matrix.data())->getTransform().map(point);
        QVERIFY2(std::abs(result.x() - mapped.x()) < 1e-4 && std::abs(result.y() - mapped.y()) < 1e-4,
                 qPrintable(QStringLiteral("(%1, %2)").arg(result.x()).arg(result.y())));
    }
};

QTEST_MAIN(TestQMFPaint)
#include "tst_qmfpaint.moc"
