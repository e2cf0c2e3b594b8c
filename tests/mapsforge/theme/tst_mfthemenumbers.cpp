#include <QSet>
#include <QTest>

#include "mapsforge/theme/mfthemenumbers.h"
#include "mapsforge/theme/mfxmlutils.h"
#include "support/warningrecorder.h"

// The table of accepted ranges every number of a render theme is read through: the text read
// as its row's kind, numbers outside the range clamped or dropping their instruction, numbers
// that are not finite refused, and each cause of a warning logged once per theme.
class TestMFThemeNumbers : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("refused");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("within the range") << "line"
                                          << "stroke-width"
                                          << "2.5" << 0.0 << 2.5 << false << QStringList();
        QTest::newRow("above: clamped") << "line"
                                        << "stroke-width"
                                        << "5000" << 0.0 << 1024.0 << false
                                        << QStringList{"Attribute 'stroke-width' must not be > 1024"};
        QTest::newRow("below: clamped") << "lineSymbol"
                                        << "repeat-start"
                                        << "-3e38" << 30.0 << -65536.0 << false
                                        << QStringList{"Attribute 'repeat-start' must not be < -65536"};
        QTest::newRow("negative where none should be: kept")
            << "circle"
            << "r"
            << "-2" << 0.0 << -2.0 << false << QStringList{"Attribute 'r' must not be negative: -2"};
        QTest::newRow("not a number: refused")
            << "pathText"
            << "repeat-gap"
            << "nan" << 50.0 << 50.0 << false << QStringList{"Attribute 'repeat-gap' must be a finite number: nan"};
        QTest::newRow("beyond float: refused")
            << "caption"
            << "font-size"
            << "1e39" << 0.0 << 0.0 << false << QStringList{"Attribute 'font-size' must be a finite number: 1e39"};
        QTest::newRow("no number") << "caption"
                                   << "dy"
                                   << "wide" << 7.0 << 0.0 << false << QStringList();
        QTest::newRow("outside: the instruction left out")
            << "symbol"
            << "symbol-width"
            << "5000" << 0.0 << 0.0 << true
            << QStringList{
                   "Attribute 'symbol-width' must lie within -4096 and 4096, the instruction is left out: 5000"};
        QTest::newRow("16 bits, then clamped")
            << "hillshading"
            << "magnitude"
            << "70000" << 64.0 << 255.0 << false << QStringList{"Attribute 'magnitude' must not be > 255"};
        QTest::newRow("16 bits within the range") << "hillshading"
                                                  << "magnitude"
                                                  << "65537" << 64.0 << 1.0 << false << QStringList();
        QTest::newRow("the low 8 bits") << "rule"
                                        << "zoom-max"
                                        << "300" << 0.0 << 44.0 << false << QStringList();
        QTest::newRow("beyond int") << "symbol"
                                    << "priority"
                                    << "99999999999" << 0.0 << 0.0 << false << QStringList();
        QTest::newRow("unknown to the table") << "line"
                                              << "width"
                                              << "1e30" << 0.0 << double(1e30f) << false << QStringList();
    }
    void read()
    {
        QFETCH(QString, element);
        QFETCH(QString, attribute);
        QFETCH(QString, text);
        QFETCH(double, refused);
        QFETCH(double, expected);
        QFETCH(bool, dropped);
        QFETCH(QStringList, warnings);
        WarningRecorder recorder;
        bool drop = false;
        QCOMPARE(MFThemeNumbers::read(element, attribute, text, refused, &drop), expected);
        QCOMPARE(drop, dropped);
        QCOMPARE(recorder.warnings(), warnings);
    }

    // While a theme is parsed (a warning log lives), each cause is logged once: an attribute of
    // one kind of element, outside its range on one side.
    void eachCauseOncePerTheme()
    {
        WarningRecorder recorder;
        {
            const MFXmlUtils::WarningLog log;
            for (int i = 0; i < 1000; ++i) {
                MFThemeNumbers::read(u"line", u"stroke-width", QString::number(2000 + i));
                MFThemeNumbers::read(u"area", u"stroke-width", QString::number(2000 + i));
                MFThemeNumbers::read(u"line", u"stroke-width", QStringLiteral("-%1").arg(2000 + i));
            }
        }
        QCOMPARE(recorder.take(), QStringList({"Attribute 'stroke-width' must not be > 1024",
                                               "Attribute 'stroke-width' must not be > 1024",
                                               "Attribute 'stroke-width' must not be < -1024"}));
        // Without a log, every time.
        MFThemeNumbers::read(u"line", u"stroke-width", QStringLiteral("2000"));
        MFThemeNumbers::read(u"line", u"stroke-width", QStringLiteral("2000"));
        QCOMPARE(recorder.take().size(), 2);
    }

    // Each attribute of each element has one row, whose range holds what it clamps to.
    void oneRowForEachAttribute()
    {
        QSet<QString> seen;
        for (const MFThemeNumbers::Range &range : MFThemeNumbers::table()) {
            QVERIFY(range.min <= range.max);
            const QStringList elements = QString::fromLatin1(range.elements).split(QLatin1Char(' '));
            for (const QString &element : elements) {
                const QString key = element + QLatin1Char(' ') + QLatin1String(range.attribute);
                QVERIFY2(!seen.contains(key), qPrintable(key));
                seen.insert(key);
                QCOMPARE(MFThemeNumbers::find(element, QString::fromLatin1(range.attribute)), &range);
            }
        }
        QVERIFY(!MFThemeNumbers::find(u"line", u"width"));
    }
};

QTEST_MAIN(TestMFThemeNumbers)
#include "tst_mfthemenumbers.moc"
