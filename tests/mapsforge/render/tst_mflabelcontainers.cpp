#include <QImage>
#include <QTest>

#include <cmath>

#include "mapsforge/graphics/mfgraphicutils.h"
#include "mapsforge/graphics/mfsymbolcontainer.h"
#include "mapsforge/graphics/mftilebitmap.h"
#include "mapsforge/graphics/mfwaytextcontainer.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/instructiontestsupport.h"
#include "mapsforge/labeltestsupport.h"
#include "mapsforge/render/mfcirclecontainer.h"
#include "mapsforge/render/mflabellayout.h"
#include "support/testimages.h"

Q_DECLARE_METATYPE(MFPoint)
Q_DECLARE_METATYPE(MFRectangle)
Q_DECLARE_METATYPE(QSharedPointer<MFMapElementContainer>)

char *toString(const MFPoint &point)
{
    return QTest::toString(point.toString());
}

char *toString(const MFRectangle &rectangle)
{
    return QTest::toString(rectangle.toString());
}

namespace {

using Label = QSharedPointer<MFMapElementContainer>;

const double PI = 3.14159265358979323846;

bool nearlyEqual(const MFRectangle &a, const MFRectangle &b)
{
    return qAbs(a.left - b.left) < 1e-4 && qAbs(a.top - b.top) < 1e-4 && qAbs(a.right - b.right) < 1e-4
           && qAbs(a.bottom - b.bottom) < 1e-4;
}

QSharedPointer<MFBitmap> bitmap(int width = 20, int height = 10)
{
    return QSharedPointer<SizedBitmap>::create(width, height);
}

Label symbolAt(double x, double y, int priority, MFDisplay display = MFDisplay::IFSPACE,
               const QSharedPointer<MFBitmap> &symbol = bitmap())
{
    return Label(new MFSymbolContainer(MFPoint(x, y), display, priority, symbol));
}

QSharedPointer<MFPaint> paint(quint32 color, float textSize = 10)
{
    const auto result = QSharedPointer<RecordingPaint>::create();
    result->color = int(color);
    result->textSize = textSize;
    return result;
}

QStringList priorities(const QList<Label> &labels)
{
    QStringList result;
    for (const Label &label : labels)
        result.append(QString::number(label->getPriority()));
    return result;
}

} // namespace

// Symbol and way-text labels: their boxes, equality, drawing, and the choice of the labels of
// a tile that clash with no label of higher priority.
class TestMFLabelContainers : public QObject
{
    Q_OBJECT

private slots:
    void symbolBoxes_data()
    {
        QTest::addColumn<double>("theta");
        QTest::addColumn<bool>("alignCenter");
        QTest::addColumn<MFRectangle>("box");
        // A 20 x 10 symbol at (100, 100).
        QTest::newRow("corner") << 0.0 << false << MFRectangle(100, 100, 120, 110);
        QTest::newRow("centred") << 0.0 << true << MFRectangle(90, 95, 110, 105);
        QTest::newRow("centred, turned") << PI / 2 << true << MFRectangle(90, 95, 110, 105);
        QTest::newRow("corner, turned down") << PI / 2 << false << MFRectangle(90, 100, 100, 120);
        QTest::newRow("corner, turned west") << PI << false << MFRectangle(80, 90, 100, 100);
        QTest::newRow("corner, turned up") << -PI / 2 << false << MFRectangle(100, 80, 110, 100);
    }
    void symbolBoxes()
    {
        QFETCH(double, theta);
        QFETCH(bool, alignCenter);
        QFETCH(MFRectangle, box);
        MFSymbolContainer symbol(MFPoint(100, 100), MFDisplay::IFSPACE, 1, bitmap(), float(theta), alignCenter);
        QVERIFY2(nearlyEqual(symbol.getBoundaryAbsolute(), box), qPrintable(symbol.getBoundaryAbsolute().toString()));
        QVERIFY(symbol.intersects(box));
    }

    // A one-way arrow on a road running west: the bitmap is turned about its corner, and the
    // box it clashes with is where its pixels are.
    void turnedSymbolIsDrawnInsideItsBox()
    {
        QMFGraphicFactory factory;
        const QSharedPointer<MFBitmap> tile = factory.createTileBitmap(256, false);
        tile->setBackgroundColor(int(0xFFFFFFFFu));
        const QSharedPointer<MFCanvas> canvas = factory.createCanvas();
        canvas->setBitmap(tile);
        const QSharedPointer<MFBitmap> arrow = factory.createBitmap(20, 10, false);
        arrow->setBackgroundColor(int(0xFF000000u));

        MFSymbolContainer symbol(MFPoint(1124, 612), MFDisplay::IFSPACE, 1, arrow, float(PI), false);
        symbol.draw(canvas, MFPoint(1024, 512), factory.createMatrix(), MFFilter::NONE);
        canvas->destroy();

        const QImage &image = *static_cast<QImage *>(tile->getImagePointer());
        const QRect drawn = darkPixelBounds(image);
        QVERIFY2(
            qAbs(drawn.left() - 80) <= 1 && qAbs(drawn.top() - 90) <= 1 && qAbs(drawn.right() - 99) <= 1
                && qAbs(drawn.bottom() - 99) <= 1,
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
        // One pixel row through the middle: dark left of the anchor, white right of it.
        for (int x = 82; x < 98; ++x)
            QCOMPARE(qRed(image.pixel(x, 95)), 0);
        for (int x = 101; x < 125; ++x)
            QCOMPARE(qRed(image.pixel(x, 95)), 255);
        const MFRectangle box = symbol.getBoundaryAbsolute().shift(MFPoint(-1024, -512));
        QVERIFY2(box.left <= drawn.left() && box.top <= drawn.top() && box.right >= drawn.right()
                     && box.bottom >= drawn.bottom(),
                 qPrintable(box.toString()));
    }

    void symbolEquality()
    {
        const QSharedPointer<MFBitmap> shared = bitmap();
        const MFSymbolContainer a(MFPoint(5, 5), MFDisplay::IFSPACE, 3, shared);
        const MFSymbolContainer b(MFPoint(5, 5), MFDisplay::ALWAYS, 3, shared, 1.0f, true);
        const MFSymbolContainer otherBitmap(MFPoint(5, 5), MFDisplay::IFSPACE, 3, bitmap());
        const MFSymbolContainer otherPriority(MFPoint(5, 5), MFDisplay::IFSPACE, 4, shared);
        QVERIFY(a.equals(&a));
        QVERIFY(a.equals(&b));
        QCOMPARE(a.hashCode(), b.hashCode());
        QVERIFY(!a.equals(&otherBitmap));
        QVERIFY(a.hashCode() != otherBitmap.hashCode());
        QVERIFY(!a.equals(&otherPriority));
        QVERIFY(!a.equals(nullptr));
        MFWayTextContainer text(MFPoint(5, 5), MFPoint(50, 5), MFDisplay::IFSPACE, 3, QStringLiteral("A"),
                                paint(0xFF000000u), QSharedPointer<MFPaint>(), 10);
        QVERIFY(!a.equals(&text));
    }

    void symbolKeepsItsBitmapReferenced()
    {
        const QSharedPointer<SizedBitmap> shared = QSharedPointer<SizedBitmap>::create(4, 4);
        {
            const MFSymbolContainer symbol(MFPoint(5, 5), MFDisplay::IFSPACE, 3, shared);
            QCOMPARE(shared->references, 1);
        }
        QCOMPARE(shared->references, 0);
    }

    void wayTextBoxes_data()
    {
        QTest::addColumn<MFPoint>("start");
        QTest::addColumn<MFPoint>("end");
        QTest::addColumn<MFRectangle>("box");
        QTest::newRow("horizontal") << MFPoint(10, 50) << MFPoint(110, 50) << MFRectangle(10, 40, 110, 60);
        QTest::newRow("rising") << MFPoint(10, 60) << MFPoint(110, 40) << MFRectangle(10, 30, 110, 70);
        QTest::newRow("vertical") << MFPoint(50, 110) << MFPoint(50, 10) << MFRectangle(50, 0, 50, 120);
    }
    void wayTextBoxes()
    {
        QFETCH(MFPoint, start);
        QFETCH(MFPoint, end);
        QFETCH(MFRectangle, box);
        MFWayTextContainer text(start, end, MFDisplay::IFSPACE, 1, QStringLiteral("Weg"), paint(0xFF000000u),
                                QSharedPointer<MFPaint>(), 20);
        QCOMPARE(text.getBoundaryAbsolute(), box);
        QCOMPARE(text.getBoundaryAbsolute(), box);
        QCOMPARE(text.getPosition(), start);
    }

    // A road name on a vertical piece of road keeps its box of no width: labels over it clash
    // with it, and it reaches into the tiles it crosses.
    void verticalWayTextClashes()
    {
        const Label text(new MFWayTextContainer(MFPoint(50, 10), MFPoint(50, 110), MFDisplay::IFSPACE, 1,
                                                QStringLiteral("Weg"), paint(0xFF000000u), QSharedPointer<MFPaint>(),
                                                20));
        const Label over = symbolAt(45, 60, 2);
        const Label beside = symbolAt(51, 60, 2);
        QVERIFY(text->clashesWith(over));
        QVERIFY(over->clashesWith(text));
        QVERIFY(!text->clashesWith(beside));
        QVERIFY(text->intersects(MFRectangle(0, 100, 256, 356)));
        QVERIFY(!text->intersects(MFRectangle(0, 121, 256, 377)));
        QList<Label> labels{text, over};
        QCOMPARE(priorities(MFLabelLayout::collisionFreeByPriority(labels)), QStringList{"2"});
    }

    void collisionFreeByPriority_data()
    {
        QTest::addColumn<QList<Label>>("labels");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("empty") << QList<Label>() << QStringList() << QStringList();
        QTest::newRow("all overlapping") << QList<Label>{symbolAt(0, 0, 1), symbolAt(5, 5, 7), symbolAt(10, 5, 3)}
                                         << QStringList{"7"} << QStringList{"7", "3", "1"};
        // Boxes (0, 0, 20, 10) and (20, 10, 40, 20) touch at a corner.
        QTest::newRow("touching") << QList<Label>{symbolAt(0, 0, 1), symbolAt(20, 10, 2)} << QStringList{"2"}
                                  << QStringList{"2", "1"};
        QTest::newRow("apart") << QList<Label>{symbolAt(0, 0, 1), symbolAt(21, 0, 2), symbolAt(0, 11, 3)}
                               << QStringList{"3", "2", "1"} << QStringList{"3", "2", "1"};
        QTest::newRow("always kept, keeps none out")
            << QList<Label>{symbolAt(0, 0, 1, MFDisplay::ALWAYS), symbolAt(5, 5, 9, MFDisplay::ALWAYS),
                            symbolAt(3, 3, 5)}
            << QStringList{"9", "5", "1"} << QStringList{"9", "5", "1"};
        QTest::newRow("lower overlapping ones dropped")
            << QList<Label>{symbolAt(0, 0, 4), symbolAt(15, 0, 3), symbolAt(30, 0, 2), symbolAt(100, 0, 1)}
            << QStringList{"4", "2", "1"} << QStringList{"4", "3", "2", "1"};
    }
    void collisionFreeByPriority()
    {
        QFETCH(QList<Label>, labels);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, sorted);
        QCOMPARE(priorities(MFLabelLayout::collisionFreeByPriority(labels)), kept);
        QCOMPARE(priorities(labels), sorted);
    }

    void symbolDrawing_data()
    {
        QTest::addColumn<MFPoint>("position");
        QTest::addColumn<double>("theta");
        QTest::addColumn<bool>("alignCenter");
        QTest::addColumn<QStringList>("matrix");
        // A 20 x 10 symbol on the tile whose origin is (100, 200).
        QTest::newRow("corner") << MFPoint(130, 240) << 0.0 << false
                                << QStringList{"reset", "translate(30,40)", "rotate(0)"};
        QTest::newRow("fraction rounded down")
            << MFPoint(110.9, 240.5) << 0.0 << false << QStringList{"reset", "translate(10,40)", "rotate(0)"};
        QTest::newRow("negative fraction rounded down")
            << MFPoint(99.1, 199.5) << 0.0 << false << QStringList{"reset", "translate(-1,-1)", "rotate(0)"};
        QTest::newRow("centred, not turned")
            << MFPoint(130, 240) << 0.0 << true << QStringList{"reset", "translate(20,35)", "rotate(0)"};
        QTest::newRow("centred, turned about its centre")
            << MFPoint(130, 240) << 1.5 << true << QStringList{"reset", "translate(20,35)", "rotate(1.5,10,5)"};
        QTest::newRow("corner, turned about its corner")
            << MFPoint(130, 240) << 1.5 << false << QStringList{"reset", "translate(30,40)", "rotate(1.5)"};
    }
    void symbolDrawing()
    {
        QFETCH(MFPoint, position);
        QFETCH(double, theta);
        QFETCH(bool, alignCenter);
        QFETCH(QStringList, matrix);
        const QSharedPointer<MFBitmap> symbolBitmap = bitmap();
        MFSymbolContainer symbol(position, MFDisplay::IFSPACE, 1, symbolBitmap, float(theta), alignCenter);
        auto *canvas = new LabelRecordingCanvas();
        const QSharedPointer<MFCanvas> shared(canvas);
        const auto recording = QSharedPointer<RecordingMatrix>::create();
        recording->operations.append(QStringLiteral("left over"));
        symbol.draw(shared, MFPoint(100, 200), recording, MFFilter::INVERT);
        QCOMPARE(canvas->calls.size(), 1);
        QCOMPARE(canvas->calls.at(0).operation, QStringLiteral("drawBitmap"));
        QCOMPARE(canvas->calls.at(0).bitmap, symbolBitmap.data());
        QCOMPARE(canvas->calls.at(0).filter, MFFilter::INVERT);
        QCOMPARE(canvas->calls.at(0).matrix, QStringList{"left over"} + matrix);
    }

    void wayTextDrawing_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("halo");
        QTest::newRow("no filter") << int(MFFilter::NONE) << true;
        QTest::newRow("grayscale") << int(MFFilter::GRAYSCALE) << true;
        QTest::newRow("grayscale, no halo") << int(MFFilter::GRAYSCALE) << false;
        QTest::newRow("inverted") << int(MFFilter::INVERT) << true;
    }
    void wayTextDrawing()
    {
        QFETCH(int, filter);
        QFETCH(bool, halo);
        const quint32 red = 0xFFD02010u;
        const quint32 yellow = 0xC0F0E020u;
        const QSharedPointer<MFPaint> front = paint(red);
        const QSharedPointer<MFPaint> back = halo ? paint(yellow) : QSharedPointer<MFPaint>();
        MFWayTextContainer text(MFPoint(99.1, 210.9), MFPoint(180.5, 199.5), MFDisplay::IFSPACE, 1,
                                QStringLiteral("Weg"), front, back, 10);
        auto *canvas = new LabelRecordingCanvas();
        const QSharedPointer<MFCanvas> shared(canvas);
        text.draw(shared, MFPoint(100, 200), QSharedPointer<RecordingMatrix>::create(), MFFilter(filter));

        const auto colour = [filter](quint32 argb) {
            return filter == int(MFFilter::NONE) ? argb
                                                 : quint32(MFGraphicUtils::filterColor(int(argb), MFFilter(filter)));
        };
        QVector<LabelDrawCall> expected;
        if (halo)
            expected.append({QStringLiteral("drawTextRotated"),
                             QStringLiteral("Weg"),
                             -1,
                             10,
                             80,
                             -1,
                             back.data(),
                             colour(yellow),
                             nullptr,
                             MFFilter::NONE,
                             {}});
        expected.append({QStringLiteral("drawTextRotated"),
                         QStringLiteral("Weg"),
                         -1,
                         10,
                         80,
                         -1,
                         front.data(),
                         colour(red),
                         nullptr,
                         MFFilter::NONE,
                         {}});
        QCOMPARE(canvas->calls.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const LabelDrawCall &call = canvas->calls.at(i);
            QCOMPARE(call.paint, expected.at(i).paint);
            QCOMPARE(call.color, expected.at(i).color);
            QCOMPARE(call.text, expected.at(i).text);
            QCOMPARE(QVector<int>({call.x1, call.y1, call.x2, call.y2}),
                     QVector<int>({expected.at(i).x1, expected.at(i).y1, expected.at(i).x2, expected.at(i).y2}));
        }
        if (filter != int(MFFilter::NONE))
            QVERIFY(colour(red) != red);
        QCOMPARE(quint32(front->getColor()), red);
        if (halo)
            QCOMPARE(quint32(back->getColor()), yellow);
    }

    void circle()
    {
        const MFCircleContainer circle(MFPoint(3.5, 4.5), 7.5f);
        QCOMPARE(circle.getShapeType(), MFShapeType::CIRCLE);
        QCOMPARE(circle.point, MFPoint(3.5, 4.5));
        QCOMPARE(circle.radius, 7.5f);
    }
};

QTEST_MAIN(TestMFLabelContainers)
#include "tst_mflabelcontainers.moc"
