#include <QFontMetrics>
#include <QTest>

#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/mfcanvas.h"
#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/graphics/mfsymbolcontainer.h"
#include "mapsforge/graphics/mftilebitmap.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/graphics/qmfpaint.h"
#include "mapsforge/graphics/qmfpointtextcontainer.h"
#include "mapsforge/labeltestsupport.h"
#include "support/testimages.h"

Q_DECLARE_METATYPE(MFRectangle)

char *toString(const MFRectangle &rectangle)
{
    return QTest::toString(rectangle.toString());
}

// Captions at points: their boxes around the anchor, wrapping, the clash rules that keep one
// of two equal names close together, and where and how they are drawn on a tile.
class TestQMFPointTextContainer : public QObject
{
    Q_OBJECT

private:
    QMFGraphicFactory m_factory;

    QSharedPointer<MFPaint> paint(int size, quint32 color = 0xFF000000u)
    {
        const QSharedPointer<MFPaint> result = m_factory.createPaint();
        result->setTextSize(size);
        result->setColor(int(color));
        return result;
    }

    QSharedPointer<MFPointTextContainer> caption(const MFPoint &xy, const QString &text,
                                                 MFPosition position = MFPosition::BELOW,
                                                 MFDisplay display = MFDisplay::IFSPACE, int maxTextWidth = 1000)
    {
        return m_factory.createPointTextContainer(xy, display, 1, text, paint(10), QSharedPointer<MFPaint>(),
                                                  QSharedPointer<MFSymbolContainer>(), position, maxTextWidth);
    }

private slots:
    void boundary_data()
    {
        QTest::addColumn<int>("position");
        // Edges as multiples of the text's width W and height H, relative to the anchor.
        QTest::addColumn<QVector<double>>("edges");
        QTest::newRow("center") << int(MFPosition::CENTER) << QVector<double>{-0.5, -0.5, 0.5, 0.5};
        QTest::newRow("below") << int(MFPosition::BELOW) << QVector<double>{-0.5, 0, 0.5, 1};
        QTest::newRow("below left") << int(MFPosition::BELOW_LEFT) << QVector<double>{-1, 0, 0, 1};
        QTest::newRow("below right") << int(MFPosition::BELOW_RIGHT) << QVector<double>{0, 0, 1, 1};
        QTest::newRow("above") << int(MFPosition::ABOVE) << QVector<double>{-0.5, -1, 0.5, 0};
        QTest::newRow("above left") << int(MFPosition::ABOVE_LEFT) << QVector<double>{-1, -1, 0, 0};
        QTest::newRow("above right") << int(MFPosition::ABOVE_RIGHT) << QVector<double>{0, -1, 1, 0};
        QTest::newRow("left") << int(MFPosition::LEFT) << QVector<double>{-1, -0.5, 0, 0.5};
        QTest::newRow("right") << int(MFPosition::RIGHT) << QVector<double>{0, -0.5, 1, 0.5};
    }
    void boundary()
    {
        QFETCH(int, position);
        QFETCH(QVector<double>, edges);
        const auto container = caption(MFPoint(100, 200), QStringLiteral("Alpine Hut"), MFPosition(position));
        const double width = container->getTextWidth();
        const double height = container->getTextHeight();
        QVERIFY(width > 0 && height > 0);
        QCOMPARE(container->getBoundaryAbsolute(), MFRectangle(100 + edges[0] * width, 200 + edges[1] * height,
                                                               100 + edges[2] * width, 200 + edges[3] * height));
    }

    void autoPositionHasNoBoundary()
    {
        const auto container = caption(MFPoint(100, 200), QStringLiteral("Alpine Hut"), MFPosition::AUTO);
        QCOMPARE(container->getBoundaryAbsolute(), MFRectangle(99, 199, 99, 199));
    }

    void measuredWithTheBackPaint()
    {
        const QSharedPointer<MFPaint> front = paint(10);
        const QSharedPointer<MFPaint> back = paint(30);
        const auto container =
            m_factory.createPointTextContainer(MFPoint(0, 0), MFDisplay::IFSPACE, 1, QStringLiteral("Hut"), front, back,
                                               QSharedPointer<MFSymbolContainer>(), MFPosition::CENTER, 1000);
        QCOMPARE(container->getTextWidth(), back->getTextWidth(QStringLiteral("Hut")));
        QCOMPARE(container->getTextHeight(), back->getTextHeight(QStringLiteral("Hut")));
        QVERIFY(container->getTextHeight() > front->getTextHeight(QStringLiteral("Hut")));
    }

    void wrapping()
    {
        const QString text = QStringLiteral("Alpine Hut");
        const int width = paint(10)->getTextWidth(text);
        const int height = paint(10)->getTextHeight(text);

        const auto oneLine = caption(MFPoint(100, 200), text, MFPosition::BELOW_RIGHT, MFDisplay::IFSPACE, width);
        QCOMPARE(oneLine->getBoundaryAbsolute(), MFRectangle(100, 200, 100 + width, 200 + height));

        const auto wrapped = caption(MFPoint(100, 200), text, MFPosition::BELOW_RIGHT, MFDisplay::IFSPACE, width - 1);
        const MFRectangle box = wrapped->getBoundaryAbsolute();
        QVERIFY2(box.getWidth() > 0 && box.getWidth() <= width - 1, qPrintable(box.toString()));
        QVERIFY2(box.getHeight() >= 2 * height - 2, qPrintable(box.toString()));
    }

    void clashes_data()
    {
        QTest::addColumn<QString>("otherText");
        QTest::addColumn<double>("distance");
        QTest::addColumn<int>("display");
        QTest::addColumn<bool>("clash");
        const int ifSpace = int(MFDisplay::IFSPACE);
        const int always = int(MFDisplay::ALWAYS);
        // Anchors one above the other; boxes of one line below each anchor stay apart.
        QTest::newRow("same text 30 px apart") << QStringLiteral("Alm") << 30.0 << ifSpace << true;
        QTest::newRow("same text 60 px apart") << QStringLiteral("Alm") << 60.0 << ifSpace << false;
        QTest::newRow("same text just under 50 px") << QStringLiteral("Alm") << 49.9 << ifSpace << true;
        QTest::newRow("same text 50 px apart") << QStringLiteral("Alm") << 50.0 << ifSpace << false;
        QTest::newRow("letter case differs") << QStringLiteral("ALM") << 30.0 << ifSpace << false;
        QTest::newRow("other text 30 px apart") << QStringLiteral("Hut") << 30.0 << ifSpace << false;
        QTest::newRow("other text overlapping") << QStringLiteral("Hut") << 3.0 << ifSpace << true;
        QTest::newRow("always, same text close") << QStringLiteral("Alm") << 30.0 << always << true;
        QTest::newRow("always, other text overlapping") << QStringLiteral("Hut") << 3.0 << always << false;
    }
    void clashes()
    {
        QFETCH(QString, otherText);
        QFETCH(double, distance);
        QFETCH(int, display);
        QFETCH(bool, clash);
        const auto first = caption(MFPoint(100, 100), QStringLiteral("Alm"), MFPosition::BELOW, MFDisplay(display));
        const auto second = caption(MFPoint(100, 100 + distance), otherText, MFPosition::BELOW, MFDisplay(display));
        QVERIFY(first->getTextHeight() < 30);
        QCOMPARE(first->clashesWith(second), clash);
        QCOMPARE(second->clashesWith(first), clash);
    }

    void equality()
    {
        const auto first = caption(MFPoint(100, 100), QStringLiteral("Alm"));
        const auto second = caption(MFPoint(100, 100), QStringLiteral("Alm"));
        QVERIFY(first->equals(second.data()));
        QVERIFY(!first->equals(caption(MFPoint(100, 100), QStringLiteral("alm")).data()));
        QVERIFY(!first->equals(nullptr));
        QCOMPARE(first->hashCode(), second->hashCode());
        const uint base = (MFPoint(100, 100).hashCode() + 217u) * 31u + 1u;
        QCOMPARE(first->hashCode(), 31u * base + qHash(QStringLiteral("Alm"), 0));
        QSet<QSharedPointer<MFMapElementContainer>> labels{first, second};
        QCOMPARE(labels.size(), 2);
    }

    void baseline_data()
    {
        QTest::addColumn<int>("position");
        // The baseline below the anchor in halves of the text height.
        QTest::addColumn<int>("halfHeights");
        QTest::newRow("below") << int(MFPosition::BELOW) << 2;
        QTest::newRow("below left") << int(MFPosition::BELOW_LEFT) << 2;
        QTest::newRow("center") << int(MFPosition::CENTER) << 1;
        QTest::newRow("right") << int(MFPosition::RIGHT) << 1;
        QTest::newRow("above") << int(MFPosition::ABOVE) << 0;
        QTest::newRow("auto") << int(MFPosition::AUTO) << 0;
    }
    void baseline()
    {
        QFETCH(int, position);
        QFETCH(int, halfHeights);
        const auto container = caption(MFPoint(1100, 2040), QStringLiteral("Alm"), MFPosition(position));
        LabelRecordingCanvas *canvas = new LabelRecordingCanvas();
        const QSharedPointer<MFCanvas> shared(canvas);
        container->draw(shared, MFPoint(1024, 1792), m_factory.createMatrix(), MFFilter::NONE);
        QCOMPARE(canvas->calls.size(), 1);
        QCOMPARE(canvas->calls[0].x1, 76);
        QCOMPARE(canvas->calls[0].y1, 248 + int(halfHeights * container->getTextHeight() / 2.0f));
    }

    void negativePositionsRoundDown_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("pixel");
        // One label at map x 511.4 seen from the tile at 256 and from the tile at 512.
        QTest::newRow("left tile") << 511.4 - 256 << 255;
        QTest::newRow("right tile") << 511.4 - 512 << -1;
        QTest::newRow("further left") << -20.5 << -21;
    }
    void negativePositionsRoundDown()
    {
        QFETCH(double, x);
        QFETCH(int, pixel);
        const auto container = caption(MFPoint(x, -0.25), QStringLiteral("Alm"), MFPosition::ABOVE);
        LabelRecordingCanvas *canvas = new LabelRecordingCanvas();
        const QSharedPointer<MFCanvas> shared(canvas);
        container->draw(shared, MFPoint(0, 0), m_factory.createMatrix(), MFFilter::NONE);
        QCOMPARE(canvas->calls.size(), 1);
        QCOMPARE(canvas->calls[0].x1, pixel);
        QCOMPARE(canvas->calls[0].y1, -1);
    }

    void haloUnderTextWithFilter()
    {
        const QSharedPointer<MFPaint> front = paint(10, 0xFFFFFFFFu);
        const QSharedPointer<MFPaint> back = paint(10, 0xFF102030u);
        back->setStyle(MFStyle::STROKE);
        const auto container =
            m_factory.createPointTextContainer(MFPoint(50, 50), MFDisplay::IFSPACE, 1, QStringLiteral("Alm"), front,
                                               back, QSharedPointer<MFSymbolContainer>(), MFPosition::CENTER, 1000);
        LabelRecordingCanvas *canvas = new LabelRecordingCanvas();
        const QSharedPointer<MFCanvas> shared(canvas);
        container->draw(shared, MFPoint(0, 0), m_factory.createMatrix(), MFFilter::INVERT);
        QCOMPARE(canvas->calls.size(), 2);
        QCOMPARE(canvas->calls[0].paint, back.data());
        QCOMPARE(canvas->calls[0].color, 0xFFEFDFCFu);
        QCOMPARE(canvas->calls[1].paint, front.data());
        QCOMPARE(canvas->calls[1].color, 0xFF000000u);
        QCOMPARE(quint32(front->getColor()), 0xFFFFFFFFu);
        QCOMPARE(quint32(back->getColor()), 0xFF102030u);

        container->draw(shared, MFPoint(0, 0), m_factory.createMatrix(), MFFilter::NONE);
        QCOMPARE(canvas->calls[3].color, 0xFFFFFFFFu);
    }

    void invertedWhiteTextOnTile()
    {
        const QSharedPointer<MFBitmap> tile = m_factory.createTileBitmap(64, false);
        tile->setBackgroundColor(int(0xFFFFFFFFu));
        const QSharedPointer<MFCanvas> canvas = m_factory.createCanvas();
        canvas->setBitmap(tile);
        const QSharedPointer<MFPaint> white = paint(16, 0xFFFFFFFFu);
        const auto container = m_factory.createPointTextContainer(
            MFPoint(32, 32), MFDisplay::IFSPACE, 1, QStringLiteral("HH"), white, QSharedPointer<MFPaint>(),
            QSharedPointer<MFSymbolContainer>(), MFPosition::CENTER, 1000);
        container->draw(canvas, MFPoint(0, 0), m_factory.createMatrix(), MFFilter::INVERT);
        const QRect dark = darkPixelBounds(*static_cast<QImage *>(tile->getImagePointer()), 64);
        QVERIFY(dark.width() > 10 && dark.height() > 8);
        QCOMPARE(quint32(white->getColor()), 0xFFFFFFFFu);
    }

    void transparentDrawsNothing_data()
    {
        QTest::addColumn<quint32>("front");
        QTest::addColumn<int>("back");
        QTest::addColumn<int>("calls");
        QTest::newRow("transparent front alone") << 0x00000000u << -1 << 0;
        QTest::newRow("transparent front and back") << 0x00000000u << 0 << 0;
        QTest::newRow("visible halo draws both") << 0x00000000u << 1 << 2;
    }
    void transparentDrawsNothing()
    {
        QFETCH(quint32, front);
        QFETCH(int, back);
        QFETCH(int, calls);
        const QSharedPointer<MFPaint> backPaint =
            back < 0 ? QSharedPointer<MFPaint>() : paint(10, back ? 0xFFFFFFFFu : 0x00FFFFFFu);
        const auto container = m_factory.createPointTextContainer(
            MFPoint(50, 50), MFDisplay::IFSPACE, 1, QStringLiteral("Alm"), paint(10, front), backPaint,
            QSharedPointer<MFSymbolContainer>(), MFPosition::CENTER, 1000);
        LabelRecordingCanvas *canvas = new LabelRecordingCanvas();
        const QSharedPointer<MFCanvas> shared(canvas);
        container->draw(shared, MFPoint(0, 0), m_factory.createMatrix(), MFFilter::NONE);
        QCOMPARE(canvas->calls.size(), calls);
    }

    void wrappedTextDrawnInItsBox()
    {
        const QSharedPointer<MFBitmap> tile = m_factory.createTileBitmap(256, false);
        tile->setBackgroundColor(int(0xFFFFFFFFu));
        const QSharedPointer<MFCanvas> canvas = m_factory.createCanvas();
        canvas->setBitmap(tile);
        const QString text = QStringLiteral("Upper Alpine Hut");
        const auto container = m_factory.createPointTextContainer(
            MFPoint(1152, 1128), MFDisplay::IFSPACE, 1, text, paint(14), QSharedPointer<MFPaint>(),
            QSharedPointer<MFSymbolContainer>(), MFPosition::BELOW, 80);
        QVERIFY(container->getTextWidth() > 80);
        container->draw(canvas, MFPoint(1024, 1024), m_factory.createMatrix(), MFFilter::NONE);
        const MFRectangle box = container->getBoundaryAbsolute();
        const QRectF onTile(box.left - 1024, box.top - 1024, box.getWidth(), box.getHeight());
        const QRect dark = darkPixelBounds(*static_cast<QImage *>(tile->getImagePointer()));
        QVERIFY(!dark.isNull());
        // Inside the box, widened by the one-pixel shadow and antialiasing.
        QVERIFY2(
            onTile.adjusted(-1, -1, 2, 2).contains(QRectF(dark)),
            qPrintable(QStringLiteral("%1 %2 %3 %4").arg(dark.x()).arg(dark.y()).arg(dark.width()).arg(dark.height())));
        QVERIFY(dark.height() > container->getTextHeight());
    }
};

QTEST_MAIN(TestQMFPointTextContainer)
#include "tst_qmfpointtextcontainer.moc"
