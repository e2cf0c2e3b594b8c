#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/sortedkeyvalueitemlist.h"

namespace {

// The labels of the view's rows, in view order.
QString viewOrder(const SortedKeyValueItemList &view)
{
    QStringList labels;
    for (int row = 0; row < view.rowCount(); ++row)
        labels << view.get(row)->label();
    return labels.join(QLatin1Char(' '));
}

} // namespace

class TestKeyValueItemList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        qRegisterMetaType<SortedKeyValueItemList::SortType>();
    }

    void itemDefaultsAndCounter()
    {
        KeyValueItem first(QStringLiteral("Metric"), 0);
        KeyValueItem second(QStringLiteral("Imperial"), 1, this);
        QCOMPARE(first.label(), QStringLiteral("Metric"));
        QCOMPARE(first.value(), QVariant(0));
        QCOMPARE(first.checked(), false);
        QCOMPARE(second.parent(), this);
        QCOMPARE(second.insertionOrder(), first.insertionOrder() + 1);
        QVERIFY(!first.metaObject()->property(first.metaObject()->indexOfProperty("insertionOrder")).hasNotifySignal());
    }

    void itemSetters_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("same");
        QTest::addColumn<QVariant>("other");

        QTest::newRow("label") << QByteArray("update_label") << QByteArray("label") << QVariant("a") << QVariant("b");
        QTest::newRow("value") << QByteArray("update_value") << QByteArray("value") << QVariant(3) << QVariant(4);
        QTest::newRow("value of another type equal")
            << QByteArray("update_value") << QByteArray("value") << QVariant(3.0) << QVariant(QStringLiteral("x"));
        QTest::newRow("checked") << QByteArray("set_checked") << QByteArray("checked") << QVariant(false)
                                 << QVariant(true);
    }

    void itemSetters()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, same);
        QFETCH(QVariant, other);

        KeyValueItem item(QStringLiteral("a"), 3);
        const QMetaProperty meta = item.metaObject()->property(item.metaObject()->indexOfProperty(property));
        QSignalSpy spy(&item, meta.notifySignal());
        auto call = [&](const QVariant &value) {
            bool result = false;
            const QVariant &converted = value;
            bool invoked = false;
            if (property == "label")
                invoked = QMetaObject::invokeMethod(&item, slot, Q_RETURN_ARG(bool, result),
                                                    Q_ARG(QString, converted.toString()));
            else if (property == "value")
                invoked =
                    QMetaObject::invokeMethod(&item, slot, Q_RETURN_ARG(bool, result), Q_ARG(QVariant, converted));
            else
                invoked =
                    QMetaObject::invokeMethod(&item, slot, Q_RETURN_ARG(bool, result), Q_ARG(bool, converted.toBool()));
            return invoked && result;
        };
        QVERIFY(!call(same));
        QCOMPARE(spy.count(), 0);
        QVERIFY(call(other));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(item.property(property), other);
        QCOMPARE(spy.at(0).at(0), other);
        QVERIFY(!call(other));
        QCOMPARE(spy.count(), 1);
    }

    void checkedIsWritable()
    {
        KeyValueItem item(QStringLiteral("a"), 1);
        QSignalSpy spy(&item, &KeyValueItem::checkedChanged);
        QVERIFY(item.setProperty("checked", true));
        QCOMPARE(item.checked(), true);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!item.setProperty("label", QStringLiteral("b")));
    }

    void listOwnsParentlessItems()
    {
        auto list = std::make_unique<KeyValueItemList>();
        QAbstractItemModelTester tester(list.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QPointer<KeyValueItem> owned = new KeyValueItem(QStringLiteral("a"), 1);
        KeyValueItem kept(QStringLiteral("b"), 2, this);
        list->append(owned.data());
        list->append(&kept);
        QCOMPARE(owned->parent(), list.get());
        QCOMPARE(kept.parent(), this);
        QCOMPARE(list->count(), 2);
        list.reset();
        QVERIFY(owned.isNull());
    }

    void indexOfValue_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QVariant>("wanted");
        QTest::addColumn<int>("row");

        QTest::newRow("int") << QVariantList{1, 3, 5} << QVariant(3) << 1;
        QTest::newRow("first of two") << QVariantList{7, 3, 3} << QVariant(3) << 1;
        QTest::newRow("absent") << QVariantList{1, 2} << QVariant(9) << -1;
        QTest::newRow("empty list") << QVariantList() << QVariant(1) << -1;
        QTest::newRow("string") << QVariantList{QStringLiteral("EPSG:4326"), QStringLiteral("EPSG:3857")}
                                << QVariant(QStringLiteral("EPSG:3857")) << 1;
        QTest::newRow("int finds double") << QVariantList{2.5, 3.0} << QVariant(3) << 1;
        QTest::newRow("invalid finds invalid") << QVariantList{1, QVariant()} << QVariant() << 1;
    }

    void indexOfValue()
    {
        QFETCH(QVariantList, values);
        QFETCH(QVariant, wanted);
        QFETCH(int, row);

        KeyValueItemList list;
        for (const QVariant &value : values)
            list.append(new KeyValueItem(value.toString(), value));
        QCOMPARE(list.indexOfValue(wanted), row);
    }

    void sortedViewDefaults()
    {
        SortedKeyValueItemList view;
        QCOMPARE(view.sortType(), SortedKeyValueItemList::ST_Name);
        QCOMPARE(view.sortAscending(), true);
        QVERIFY(view.searchPattern().isEmpty());
        QCOMPARE(view.sortColumn(), 0);
        QCOMPARE(view.sortOrder(), Qt::AscendingOrder);
        QCOMPARE(view.get(0), nullptr);
    }

    void sorting_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("sortType");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("order");

        const QStringList ba{QStringLiteral("b"), QStringLiteral("a")};
        QTest::newRow("name") << ba << QVariantList{1, 2} << int(SortedKeyValueItemList::ST_Name) << true
                              << QStringLiteral("a b");
        QTest::newRow("name descending") << ba << QVariantList{1, 2} << int(SortedKeyValueItemList::ST_Name) << false
                                         << QStringLiteral("b a");
        QTest::newRow("order") << ba << QVariantList{1, 2} << int(SortedKeyValueItemList::ST_Order) << true
                               << QStringLiteral("b a");
        QTest::newRow("order descending")
            << ba << QVariantList{1, 2} << int(SortedKeyValueItemList::ST_Order) << false << QStringLiteral("a b");
        QTest::newRow("value ints") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QVariantList{10, 9}
                                    << int(SortedKeyValueItemList::ST_Value) << true << QStringLiteral("b a");
        QTest::newRow("value strings") << QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}
                                       << QVariantList{QStringLiteral("m"), QStringLiteral("c"), QStringLiteral("t")}
                                       << int(SortedKeyValueItemList::ST_Value) << true << QStringLiteral("y x z");
        QTest::newRow("unknown type sorts by name") << ba << QVariantList{1, 2} << 7 << true << QStringLiteral("a b");
        QTest::newRow("type 999 sorts by name") << ba << QVariantList{1, 2} << 999 << true << QStringLiteral("a b");
    }

    void sorting()
    {
        QFETCH(QStringList, labels);
        QFETCH(QVariantList, values);
        QFETCH(int, sortType);
        QFETCH(bool, ascending);
        QFETCH(QString, order);

        KeyValueItemList list;
        for (int i = 0; i < labels.size(); ++i)
            list.append(new KeyValueItem(labels.at(i), values.at(i)));
        SortedKeyValueItemList view;
        QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setSourceModel(&list);
        QSignalSpy typeSpy(&view, &SortedKeyValueItemList::sortTypeChanged);
        view.set_sortType(static_cast<SortedKeyValueItemList::SortType>(sortType));
        view.set_sortAscending(ascending);
        QCOMPARE(view.sortOrder(), ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        QCOMPARE(viewOrder(view), order);
        QCOMPARE(typeSpy.count(), sortType == SortedKeyValueItemList::ST_Name ? 0 : 1);
    }

    void sortFollowsListEdits()
    {
        KeyValueItemList list;
        SortedKeyValueItemList view;
        QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setSourceModel(&list);
        list.append(new KeyValueItem(QStringLiteral("m"), 1));
        KeyValueItem *late = new KeyValueItem(QStringLiteral("z"), 2);
        list.append(late);
        list.append(new KeyValueItem(QStringLiteral("a"), 3));
        QCOMPARE(viewOrder(view), QStringLiteral("a m z"));
        late->update_label(QStringLiteral("b"));
        QCOMPARE(viewOrder(view), QStringLiteral("a b m"));
    }

    void filtering_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");

        QTest::newRow("empty shows all") << QString() << QStringLiteral("Kilometres Miles Nautical miles");
        QTest::newRow("label ignoring case") << QStringLiteral("MIL") << QStringLiteral("Miles Nautical miles");
        QTest::newRow("value text only") << QStringLiteral("1852") << QStringLiteral("Nautical miles");
        QTest::newRow("value string ignoring case") << QStringLiteral("km") << QStringLiteral("Kilometres");
        QTest::newRow("none") << QStringLiteral("parsec") << QString();
    }

    void filtering()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, shown);

        KeyValueItemList list;
        list.append(new KeyValueItem(QStringLiteral("Miles"), 1609));
        list.append(new KeyValueItem(QStringLiteral("Kilometres"), QStringLiteral("KM")));
        list.append(new KeyValueItem(QStringLiteral("Nautical miles"), 1852));
        SortedKeyValueItemList view;
        QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setSourceModel(&list);
        QSignalSpy spy(&view, &SortedKeyValueItemList::searchPatternChanged);
        QCOMPARE(view.set_searchPattern(pattern), !pattern.isEmpty());
        QCOMPARE(viewOrder(view), shown);
        QCOMPARE(spy.count(), pattern.isEmpty() ? 0 : 1);
        QVERIFY(!view.set_searchPattern(pattern));
        view.set_searchPattern(QString());
        QCOMPARE(view.rowCount(), 3);
    }

    void getOutsideTheView()
    {
        KeyValueItemList list;
        list.append(new KeyValueItem(QStringLiteral("a"), 1));
        SortedKeyValueItemList view;
        view.setSourceModel(&list);
        QCOMPARE(view.get(0), list.at(0));
        QCOMPARE(view.get(-1), nullptr);
        QCOMPARE(view.get(1), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestKeyValueItemList)
#include "tst_keyvalueitemlist.moc"
