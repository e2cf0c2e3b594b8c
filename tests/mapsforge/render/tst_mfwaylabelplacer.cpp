#include <QRectF>
#include <QTest>

#include <cmath>

#include "mapsforge/graphics/mfsymbolcontainer.h"
#include "mapsforge/graphics/mfwaytextcontainer.h"
#include "mapsforge/instructiontestsupport.h"
#include "mapsforge/labeltestsupport.h"
#include "mapsforge/render/mfwaylabelplacer.h"

namespace {

using Label = QSharedPointer<MFMapElementContainer>;
using Polyline = QVector<MFPoint>;

QString number(double value)
{
    const double rounded = std::round(value * 1000) / 1000;
    return QString::number(rounded == 0 ? 0.0 : rounded);
}

// "x,y@theta" of each symbol.
QStringList symbols(const QList<Label> &labels)
{
    QStringList result;
    for (const Label &label : labels) {
        const auto *symbol = dynamic_cast<const MFSymbolContainer *>(label.data());
        if (!symbol) {
            result.append(QStringLiteral("not a symbol"));
            continue;
        }
        result.append(QStringLiteral("%1,%2@%3")
                          .arg(number(symbol->getPosition().x), number(symbol->getPosition().y),
                               number(double(symbol->getTheta()))));
    }
    return result;
}

// "x1,y1-x2,y2" of each way text.
QStringList texts(const QList<Label> &labels)
{
    QStringList result;
    for (const Label &label : labels) {
        const auto *text = dynamic_cast<const MFWayTextContainer *>(label.data());
        if (!text) {
            result.append(QStringLiteral("not a text"));
            continue;
        }
        result.append(QStringLiteral("%1,%2-%3,%4")
                          .arg(number(text->getPosition().x), number(text->getPosition().y), number(text->getEnd().x),
                               number(text->getEnd().y)));
    }
    return result;
}

QSharedPointer<MFPaint> paint(float textSize)
{
    const auto result = QSharedPointer<RecordingPaint>::create();
    result->textSize = textSize;
    return result;
}

// The label area of the text cases: four by four tiles, pixels (0, 0) to (1024, 1024).
const MFTile UPPER_LEFT(0, 0, 4, 256);
const MFTile LOWER_RIGHT(3, 3, 4, 256);

const double PI = 3.14159265358979323846;
const int MAX = MFWayLabelPlacer::MAX_SYMBOLS_PER_WAY;

} // namespace

Q_DECLARE_METATYPE(Polyline)

// Symbols repeated along ways and texts written along them: where they go, how they are
// turned, and which pieces of a way carry none.
class TestMFWayLabelPlacer : public QObject
{
    Q_OBJECT

private slots:
    void placeSymbols_data()
    {
        QTest::addColumn<Polyline>("way");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<float>("repeatGap");
        QTest::addColumn<float>("repeatStart");
        QTest::addColumn<bool>("rotate");
        QTest::addColumn<float>("dy");
        QTest::addColumn<QStringList>("placed");
        // At most this many symbols, and only those that reach into the area (when not null).
        QTest::addColumn<int>("maxSymbols");
        QTest::addColumn<QRectF>("area");
        const Polyline bend{MFPoint(0, 0), MFPoint(500, 0), MFPoint(500, 400)};
        const QString down = QStringLiteral("@") + number(PI / 2);
        QTest::newRow("repeated, turned")
            << bend << true << 200.0f << 30.0f << true << 0.0f
            << QStringList{"30,0@0", "230,0@0", "430,0@0", "500,130" + down, "500,330" + down} << MAX << QRectF();
        QTest::newRow("repeated, not turned")
            << bend << true << 200.0f << 30.0f << false << 0.0f
            << QStringList{"30,0@0", "230,0@0", "430,0@0", "500,130@0", "500,330@0"} << MAX << QRectF();
        QTest::newRow("once") << bend << false << 200.0f << 30.0f << true << 0.0f << QStringList{"30,0@0"} << MAX
                              << QRectF();
        QTest::newRow("short first segment")
            << Polyline{MFPoint(0, 0), MFPoint(30, 0), MFPoint(130, 0)} << true << 200.0f << 20.0f << false << 0.0f
            << QStringList{"50,0@0"} << MAX << QRectF();
        QTest::newRow("running west") << Polyline{MFPoint(500, 0), MFPoint(0, 0)} << true << 200.0f << 30.0f << true
                                      << 0.0f
                                      << QStringList{"470,0@" + number(PI), "270,0@" + number(PI), "70,0@" + number(PI)}
                                      << MAX << QRectF();
        QTest::newRow("beside the way") << Polyline{MFPoint(0, 0), MFPoint(500, 0)} << true << 200.0f << 30.0f << false
                                        << 5.0f << QStringList{"30,5@0", "230,5@0", "430,5@0"} << MAX << QRectF();
        QTest::newRow("no gap, one symbol") << Polyline{MFPoint(0, 0), MFPoint(500, 0)} << true << 0.5f << 30.0f
                                            << false << 0.0f << QStringList{"30,0@0"} << MAX << QRectF();
        QTest::newRow("too short") << Polyline{MFPoint(0, 0), MFPoint(60, 0)} << true << 200.0f << 30.0f << false
                                   << 0.0f << QStringList() << MAX << QRectF();
        QTest::newRow("one point") << Polyline{MFPoint(0, 0)} << true << 200.0f << 30.0f << false << 0.0f
                                   << QStringList() << MAX << QRectF();
        // A walk started before the way is taken up where the way begins, and goes on from
        // segment to segment, however far the numbers reach.
        QTest::newRow("started 3e38 pixels before the way")
            << Polyline{MFPoint(0, 0), MFPoint(500, 0), MFPoint(500, 400)} << true << 200.0f << -3e38f << false << 0.0f
            << QStringList{"152,0@0", "352,0@0", "500,52@0", "500,252@0"} << MAX << QRectF();
        QTest::newRow("at most two") << bend << true << 10.0f << 30.0f << false << 0.0f
                                     << QStringList{"30,0@0", "40,0@0"} << 2 << QRectF();
        // The arrow of 20 x 10 reaches 31 pixels from its point.
        QTest::newRow("near the area only") << bend << true << 200.0f << 30.0f << false << 0.0f
                                            << QStringList{"230,0@0"} << MAX << QRectF(100, -50, 200, 100);
    }
    void placeSymbols()
    {
        QFETCH(Polyline, way);
        QFETCH(bool, repeat);
        QFETCH(float, repeatGap);
        QFETCH(float, repeatStart);
        QFETCH(bool, rotate);
        QFETCH(float, dy);
        QFETCH(QStringList, placed);
        QFETCH(int, maxSymbols);
        QFETCH(QRectF, area);
        const QSharedPointer<MFBitmap> arrow = QSharedPointer<SizedBitmap>::create(20, 10);
        QList<Label> labels{QSharedPointer<MFSymbolContainer>::create(MFPoint(-9, -9), MFDisplay::NEVER, 0, arrow)};
        const MFRectangle box(area.left(), area.top(), area.right(), area.bottom());
        QCOMPARE(MFWayLabelPlacer::placeSymbols(arrow, MFDisplay::ALWAYS, 7, dy, true, repeat, repeatGap, repeatStart,
                                                rotate, {way, Polyline{MFPoint(1, 1), MFPoint(400, 1)}}, labels,
                                                maxSymbols, area.isNull() ? nullptr : &box),
                 placed.size());
        QCOMPARE(symbols(labels), QStringList{"-9,-9@0"} + placed);
        for (int i = 1; i < labels.size(); ++i) {
            const auto symbol = labels.at(i).staticCast<MFSymbolContainer>();
            QCOMPARE(symbol->getSymbol(), arrow);
            QCOMPARE(symbol->getPriority(), 7);
            QVERIFY(symbol->isAlignCenter());
            QVERIFY(!symbol->clashesWith(labels.at(0)));
        }
    }

    void placeTexts_data()
    {
        QTest::addColumn<Polyline>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<float>("repeatGap");
        QTest::addColumn<float>("dy");
        QTest::addColumn<QStringList>("placed");
        // Texts are 10 pixels per letter and 10 pixels high; the extra width is 10.
        const QString ten = QStringLiteral("Hauptstr.1");
        QTest::newRow("centred on a segment") << Polyline{MFPoint(100, 100), MFPoint(500, 100)} << ten << true << 50.0f
                                              << 0.0f << QStringList{"250,100-350,100"};
        QTest::newRow("drawn east to west") << Polyline{MFPoint(500, 100), MFPoint(100, 100)} << ten << true << 50.0f
                                            << 0.0f << QStringList{"250,100-350,100"};
        QTest::newRow("rising to the left") << Polyline{MFPoint(400, 100), MFPoint(100, 500)} << ten << true << 50.0f
                                            << 0.0f << QStringList{"220,340-280,260"};
        QTest::newRow("partly outside the area") << Polyline{MFPoint(900, 100), MFPoint(1300, 100)} << ten << true
                                                 << 50.0f << 0.0f << QStringList{"912,100-1012,100"};
        QTest::newRow("too little inside the area")
            << Polyline{MFPoint(950, 100), MFPoint(1350, 100)} << ten << true << 50.0f << 0.0f << QStringList();
        QTest::newRow("outside the area")
            << Polyline{MFPoint(1100, 100), MFPoint(1500, 100)} << ten << true << 50.0f << 0.0f << QStringList();
        QTest::newRow("segments too short") << Polyline{MFPoint(100, 100), MFPoint(200, 100), MFPoint(300, 100)} << ten
                                            << true << 50.0f << 0.0f << QStringList();
        Polyline steps;
        for (int x = 100; x <= 1000; x += 100)
            steps.append(MFPoint(x, 500));
        QTest::newRow("every third segment") << steps << QStringLiteral("Gasse") << true << 300.0f << 0.0f
                                             << QStringList{"125,500-175,500", "425,500-475,500", "725,500-775,500"};
        QTest::newRow("next segment") << steps << QStringLiteral("Gasse") << true << 50.0f << 0.0f
                                      << QStringList{"125,500-175,500", "225,500-275,500", "325,500-375,500",
                                                     "425,500-475,500", "525,500-575,500", "625,500-675,500",
                                                     "725,500-775,500", "825,500-875,500", "925,500-975,500"};
        QTest::newRow("once") << steps << QStringLiteral("Gasse") << false << 300.0f << 0.0f
                              << QStringList{"125,500-175,500"};
        QTest::newRow("beside the way") << Polyline{MFPoint(100, 100), MFPoint(500, 100)} << ten << true << 50.0f
                                        << 5.0f << QStringList{"250,105-350,105"};
    }
    void placeTexts()
    {
        QFETCH(Polyline, way);
        QFETCH(QString, text);
        QFETCH(bool, repeat);
        QFETCH(float, repeatGap);
        QFETCH(float, dy);
        QFETCH(QStringList, placed);
        const QSharedPointer<MFPaint> fill = paint(10);
        QList<Label> labels;
        MFWayLabelPlacer::placeTexts(UPPER_LEFT, LOWER_RIGHT, text, MFDisplay::IFSPACE, 4, dy, fill,
                                     QSharedPointer<MFPaint>(), repeat, repeatGap, 10.0f, false, {way}, labels);
        QCOMPARE(texts(labels), placed);
        for (const Label &label : qAsConst(labels)) {
            const auto wayText = label.staticCast<MFWayTextContainer>();
            QCOMPARE(wayText->getText(), text);
            QCOMPARE(wayText->getPaintFront(), fill);
            QVERIFY(!wayText->getPaintBack());
            QCOMPARE(wayText->getPriority(), 4);
            QCOMPARE(wayText->getBoundaryAbsolute().getHeight(),
                     qAbs(wayText->getEnd().y - wayText->getPosition().y) + 10.0);
        }
    }

    // With a halo the text is measured with the halo's paint.
    void measuredWithTheHalo()
    {
        const QSharedPointer<MFPaint> fill = paint(10);
        const QSharedPointer<MFPaint> wide = paint(20);
        const Polyline way{MFPoint(100, 100), MFPoint(300, 100)};
        QList<Label> labels;
        MFWayLabelPlacer::placeTexts(UPPER_LEFT, LOWER_RIGHT, QStringLiteral("Hauptstr.1"), MFDisplay::IFSPACE, 4, 0,
                                     fill, wide, false, 50, 10, false, {way}, labels);
        QVERIFY(labels.isEmpty());
        MFWayLabelPlacer::placeTexts(UPPER_LEFT, LOWER_RIGHT, QStringLiteral("Hauptstr"), MFDisplay::IFSPACE, 4, 0,
                                     fill, wide, false, 50, 10, false, {way}, labels);
        QCOMPARE(texts(labels), QStringList{"120,100-280,100"});
        const auto wayText = labels.first().staticCast<MFWayTextContainer>();
        QCOMPARE(wayText->getPaintFront(), fill);
        QCOMPARE(wayText->getPaintBack(), wide);
        QCOMPARE(wayText->getBoundaryAbsolute(), MFRectangle(120, 90, 280, 110));
    }
};

QTEST_APPLESS_MAIN(TestMFWayLabelPlacer)
#include "tst_mfwaylabelplacer.moc"
