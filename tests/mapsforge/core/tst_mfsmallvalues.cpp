#include <QTest>

#include <cmath>
#include <limits>

#include "mapsforge/core/mfdimension.h"
#include "mapsforge/core/mfnumberutils.h"
#include "mapsforge/core/mfpoint.h"
#include "mapsforge/core/mfrectangle.h"
#include "mapsforge/core/mftag.h"

// Point, rectangle, dimension and tag values of the Mapsforge port.
class TestMFSmallValues : public QObject
{
    Q_OBJECT

private slots:
    void rectangleWarnings_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("right");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("valid");
        QTest::newRow("left beyond right") << 10.0 << 0.0 << 5.0 << 0.0 << "left: 10, right: 5" << false;
        QTest::newRow("top below bottom") << 0.0 << 10.0 << 5.0 << 0.0 << "top: 10, bottom: 0" << false;
        QTest::newRow("both wrong: one warning") << 10.0 << 10.0 << 5.0 << 0.0 << "left: 10, right: 5" << false;
        QTest::newRow("fine") << 0.0 << 0.0 << 5.0 << 5.0 << QString() << true;
        QTest::newRow("empty is no warning but invalid") << 1.0 << 1.0 << 1.0 << 1.0 << QString() << false;
    }
    void rectangleWarnings()
    {
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, right);
        QFETCH(double, bottom);
        QFETCH(QString, warning);
        QFETCH(bool, valid);
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        const MFRectangle rectangle(left, top, right, bottom);
        QCOMPARE(rectangle.left, left);
        QCOMPARE(rectangle.top, top);
        QCOMPARE(rectangle.right, right);
        QCOMPARE(rectangle.bottom, bottom);
        QCOMPARE(rectangle.isValid(), valid);
    }

    void rectangleGeometry()
    {
        const MFRectangle a(0, 0, 10, 10);
        QVERIFY(a.intersects(MFRectangle(10, 10, 20, 20)));
        QVERIFY(!a.intersects(MFRectangle(10.5, 10, 20, 20)));
        QVERIFY(a.contains(MFPoint(10, 10)));
        QVERIFY(!a.contains(MFPoint(10.01, 10)));
        QCOMPARE(a.getWidth(), 10.0);
        QCOMPARE(a.getHeight(), 10.0);
        QCOMPARE(a.getCenter(), MFPoint(5, 5));
        QCOMPARE(a.expand(1), MFRectangle(-1, -1, 11, 11));
        QCOMPARE(a.enlarge(1, 2, 3, 4), MFRectangle(-1, -2, 13, 14));
        QCOMPARE(a.shift(MFPoint(0, 0)), a);
        QCOMPARE(a.shift(MFPoint(2, 3)), MFRectangle(2, 3, 12, 13));
        QCOMPARE(MFRectangle(), MFRectangle(-1, -1, -1, -1));
    }

    void rectangleShiftByNaN()
    {
        const MFRectangle shifted = MFRectangle(0, 0, 10, 10).shift(MFPoint(std::nan(""), 0));
        QVERIFY(std::isnan(shifted.left));
        QVERIFY(std::isnan(shifted.right));
        QVERIFY(!shifted.isValid());
    }

    void circleAgainstRectangle_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("intersects");
        QTest::newRow("inside") << 5.0 << 5.0 << 0.1 << true;
        QTest::newRow("beside an edge, reaching") << 12.0 << 5.0 << 2.0 << true;
        QTest::newRow("beside an edge, short") << 12.0 << 5.0 << 1.9 << false;
        QTest::newRow("beyond a corner, reaching") << 11.0 << 11.0 << 1.5 << true;
        QTest::newRow("beyond a corner, short") << 11.0 << 11.0 << 1.4 << false;
    }
    void circleAgainstRectangle()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, radius);
        QFETCH(bool, intersects);
        QCOMPARE(MFRectangle(0, 0, 10, 10).intersectsCircle(x, y, radius), intersects);
    }

    void pointEqualityAndHash()
    {
        QVERIFY(MFPoint(0.0, 1.0) != MFPoint(-0.0, 1.0));
        QVERIFY(MFPoint() == MFPoint());
        QVERIFY(!MFPoint().isValid());
        QVERIFY(MFPoint(1, 2).isValid());
        QCOMPARE(MFPoint(1.5, 2.5).hashCode(), MFPoint(1.5, 2.5).hashCode());
        const quint32 expected = 31u * (31u + mfFoldDouble(1.5)) + mfFoldDouble(2.5);
        QCOMPARE(MFPoint(1.5, 2.5).hashCode(), expected);
        QCOMPARE(qHash(MFPoint(1.5, 2.5)), expected);
    }

    void pointOperations()
    {
        QCOMPARE(MFPoint(1, 2).offset(0, 0), MFPoint(1, 2));
        QCOMPARE(MFPoint(1, 2).offset(1, -1), MFPoint(2, 1));
        QCOMPARE(MFPoint(0, 0).distance(MFPoint(3, 4)), 5.0);
        QCOMPARE(MFPoint(2, 0).compareTo(MFPoint(1, 5)), 1);
        QCOMPARE(MFPoint(1, 0).compareTo(MFPoint(1, 5)), -1);
        QCOMPARE(MFPoint(1, 5).compareTo(MFPoint(1, 5)), 0);
        QVERIFY(MFPoint(1, 0) < MFPoint(1, 5));
    }

    void dimension()
    {
        QTest::ignoreMessage(QtWarningMsg, "width must not be negative: -1");
        const MFDimension negative(-1, -1);
        QCOMPARE(negative.width, -1);
        QCOMPARE(negative.height, -1);
        QTest::ignoreMessage(QtWarningMsg, "height must not be negative: -2");
        MFDimension(3, -2);
        QCOMPARE(MFDimension(4, 6).getCenter(), MFPoint(2, 3));
        QCOMPARE(MFDimension(4, 6), MFDimension(4, 6));
        QCOMPARE(MFDimension(4, 6).hashCode(), uint(31 * (31 + 4) + 6));
        QCOMPARE(MFDimension().width, -1);
    }

    void tagFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("key and value") << "name=Main Street"
                                       << "name"
                                       << "Main Street";
        QTest::newRow("first separator only") << "a=b=c"
                                              << "a"
                                              << "b=c";
        QTest::newRow("no separator") << "oneway"
                                      << "oneway"
                                      << "oneway";
        QTest::newRow("empty key") << "=x"
                                   << ""
                                   << "x";
    }
    void tagFromText()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const MFTag tag(text);
        QCOMPARE(tag.key, key);
        QCOMPARE(tag.value, value);
        QVERIFY(tag.isSet());
    }

    void tagEquality()
    {
        QVERIFY(MFTag(QString(), QStringLiteral("a")) != MFTag(QString(), QStringLiteral("b")));
        QVERIFY(MFTag(QString(), QStringLiteral("a")) == MFTag(QStringLiteral(""), QStringLiteral("a")));
        QVERIFY(MFTag(QStringLiteral("Key"), QStringLiteral("v")) != MFTag(QStringLiteral("key"), QStringLiteral("v")));
        QVERIFY(!MFTag().isSet());
        QVERIFY(MFTag(QStringLiteral(""), QString()).isSet());
        QCOMPARE(MFTag(QStringLiteral(""), QStringLiteral("")).hashCode(), 961u);
        QCOMPARE(MFTag().hashCode(), 961u);
        QCOMPARE(MFTag(QStringLiteral("k"), QStringLiteral("v")).toString(), QStringLiteral("key: k, value: v"));
    }

    void bitPatterns()
    {
        QCOMPARE(MFNumberUtils::doubleToBits(1.0), qint64(0x3ff0000000000000LL));
        QCOMPARE(MFNumberUtils::floatToBits(1.0f), qint32(0x3f800000));
        QVERIFY(MFNumberUtils::doubleToBits(0.0) != MFNumberUtils::doubleToBits(-0.0));
        QCOMPARE(mfFoldDouble(1.0), quint32(0x3ff00000));
    }
};

QTEST_APPLESS_MAIN(TestMFSmallValues)
#include "tst_mfsmallvalues.moc"
