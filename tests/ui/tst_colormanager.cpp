#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QTest>

#include "ui/colormanager.h"
#include "ui/colorobject.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/sortedkeyvalueitemlist.h"

class TestColorManager : public QObject
{
    Q_OBJECT

private slots:
    void palette_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("colour");

        QTest::newRow("1 blue") << 0 << QColor(0, 0, 255);
        QTest::newRow("4 dark grey") << 3 << QColor(128, 128, 128);
        QTest::newRow("10 dark yellow") << 9 << QColor(128, 128, 0);
        QTest::newRow("11 black") << 10 << QColor(0, 0, 0);
        QTest::newRow("12 white") << 11 << QColor(255, 255, 255);
        QTest::newRow("13 pink") << 12 << QColor(255, 105, 180);
        QTest::newRow("20") << 19 << QColor(27, 161, 226);
        QTest::newRow("35 last") << 34 << QColor(135, 121, 78);
    }

    void palette()
    {
        QFETCH(int, row);
        QFETCH(QColor, colour);
        ColorManager manager;
        KeyValueItemList *colours = manager.colors();
        QCOMPARE(colours->count(), 35);
        QCOMPARE(colours->parent(), &manager);
        const KeyValueItem *item = colours->at(row);
        QVERIFY(item->label().isEmpty());
        QCOMPARE(item->value().userType(), int(QMetaType::QColor));
        QCOMPARE(item->value().value<QColor>(), colour);
        QCOMPARE(item->parent(), colours);
    }

    void paletteKeepsItsOrderSorted()
    {
        ColorManager manager;
        QAbstractItemModelTester tester(manager.colors(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        SortedKeyValueItemList view;
        view.setSourceModel(manager.colors());
        view.set_sortType(SortedKeyValueItemList::ST_Order);
        QCOMPARE(view.rowCount(), 35);
        for (int row = 0; row < 35; ++row)
            QCOMPARE(view.get(row), manager.colors()->at(row));
        QSet<QRgb> distinct;
        for (int row = 0; row < 35; ++row)
            distinct.insert(manager.colors()->at(row)->value().value<QColor>().rgb());
        QCOMPARE(distinct.size(), 35);
    }

    void requestObject()
    {
        ColorObject request;
        QVERIFY(request.title().isEmpty());
        QVERIFY(!request.color().isValid());
        QSignalSpy colourSpy(&request, &ColorObject::colorChanged);
        QSignalSpy titleSpy(&request, &ColorObject::titleChanged);
        QVERIFY(request.set_color(QColor(Qt::red)));
        QVERIFY(!request.set_color(QColor(Qt::red)));
        QVERIFY(request.update_title(QStringLiteral("Colour")));
        QVERIFY(!request.update_title(QStringLiteral("Colour")));
        QCOMPARE(colourSpy.count(), 1);
        QCOMPARE(titleSpy.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestColorManager)
#include "tst_colormanager.moc"
