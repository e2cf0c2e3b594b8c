#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "testitems.h"

namespace {

QString viewOrder(const SortedPlainItemList &view)
{
    QString result;
    for (int row = 0; row < view.rowCount(); ++row) {
        const PlainItem *item = view.get(row);
        result += item ? item->name() : QStringLiteral("-");
    }
    return result;
}

// A list of another class, which a view of PlainItemList does not accept as its source.
class OtherList : public QQmlObjectListModel<PlainItem>
{
    Q_OBJECT
public:
    using QQmlObjectListModel<PlainItem>::QQmlObjectListModel;
};

} // namespace

class TestQQmlSortFilterProxyModel : public QObject
{
    Q_OBJECT

private slots:
    void getAndIndexOf_data()
    {
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QVector<int>>("viewRowOfABC");

        QTest::newRow("ascending") << true << ""
                                   << "ABC" << QVector<int>{0, 1, 2};
        QTest::newRow("reverse") << false << ""
                                 << "CBA" << QVector<int>{2, 1, 0};
        QTest::newRow("filter hides B") << true << "x"
                                        << "AC" << QVector<int>{0, -1, 1};
    }

    void getAndIndexOf()
    {
        QFETCH(bool, ascending);
        QFETCH(QString, pattern);
        QFETCH(QString, order);
        QFETCH(QVector<int>, viewRowOfABC);

        PlainItemList list;
        const QList<PlainItem *> items{new PlainItem(QStringLiteral("Ax"), 1), new PlainItem(QStringLiteral("B"), 2),
                                       new PlainItem(QStringLiteral("Cx"), 3)};
        // Listed out of order, so the view's order is its own.
        list.append(QList<PlainItem *>{items.at(1), items.at(2), items.at(0)});
        SortedPlainItemList view(nullptr, ascending);
        QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setSourceModel(&list);
        view.setSearchPattern(pattern);

        QString shown;
        for (int row = 0; row < view.rowCount(); ++row)
            shown += view.get(row)->name().left(1);
        QCOMPARE(shown, order);
        QCOMPARE(view.get(-1), nullptr);
        QCOMPARE(view.get(view.rowCount()), nullptr);
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(view.indexOf(items.at(i)), viewRowOfABC.at(i));
        // The list itself still holds the hidden item.
        QCOMPARE(list.indexOf(items.at(1)), 0);
    }

    void followsListEditsAndItemChanges()
    {
        PlainItemList list;
        SortedPlainItemList view;
        view.setSourceModel(&list);
        QAbstractItemModelTester listTester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester viewTester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);

        auto *a = new PlainItem(QStringLiteral("a"), 5);
        auto *b = new PlainItem(QStringLiteral("b"), 1);
        auto *c = new PlainItem(QStringLiteral("c"), 3);
        list.append(QList<PlainItem *>{a, b, c});
        QCOMPARE(viewOrder(view), QStringLiteral("bca"));

        // A changed sort key moves the row at once.
        a->setValue(0);
        QCOMPARE(viewOrder(view), QStringLiteral("abc"));
        // A changed name re-filters at once.
        view.setSearchPattern(QStringLiteral("x"));
        QCOMPARE(viewOrder(view), QString());
        c->setName(QStringLiteral("cx"));
        QCOMPARE(viewOrder(view), QStringLiteral("cx"));
        view.setSearchPattern(QString());

        auto *d = new PlainItem(QStringLiteral("d"), 2);
        list.prepend(d);
        QCOMPARE(viewOrder(view), QStringLiteral("abdcx"));
        list.move(0, 3);
        QCOMPARE(viewOrder(view), QStringLiteral("abdcx"));
        list.remove(b);
        QCOMPARE(viewOrder(view), QStringLiteral("adcx"));
        QCOMPARE(view.indexOf(b), -1);
        view.setSortAscending(false);
        QCOMPARE(viewOrder(view), QStringLiteral("cxda"));
        list.clear();
        QCOMPARE(view.rowCount(), 0);
        QCOMPARE(view.get(0), nullptr);
    }

    void withoutSourceList()
    {
        SortedPlainItemList view;
        PlainItem item;
        QCOMPARE(view.get(0), nullptr);
        QCOMPARE(view.indexOf(&item), -1);

        // A source of another class is no list of this view.
        OtherList other;
        other.append(new PlainItem(QStringLiteral("A")));
        view.setSourceModel(&other);
        QCOMPARE(view.get(0), nullptr);
        QCOMPARE(view.indexOf(other.at(0)), -1);

        // A destroyed source list leaves an empty view.
        auto *list = new PlainItemList;
        auto *held = new PlainItem(QStringLiteral("A"));
        list->append(held);
        view.setSourceModel(list);
        QCOMPARE(view.get(0), held);
        delete list;
        QCOMPARE(view.get(0), nullptr);
        QCOMPARE(view.indexOf(&item), -1);
    }

    void destroyingViewLeavesList()
    {
        PlainItemList list;
        QPointer<PlainItem> item = new PlainItem(QStringLiteral("A"));
        list.append(item);
        {
            SortedPlainItemList view;
            view.setSourceModel(&list);
            QCOMPARE(view.get(0), item);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.at(0), item);
    }
};

QTEST_GUILESS_MAIN(TestQQmlSortFilterProxyModel)
#include "tst_qqmlsortfilterproxymodel.moc"
