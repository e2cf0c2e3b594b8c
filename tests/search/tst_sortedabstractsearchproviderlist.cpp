// The provider list and its sorted, filtered view as QML sees them: locale-aware order by
// name in both directions, a search pattern without regard to case, rows that follow renamed
// and removed providers, and get() outside the rows.

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "search/abstractsearchproviderlist.h"
#include "search/sortedabstractsearchproviderlist.h"
#include "testsearchproviders.h"

namespace {

QStringList shownNames(const SortedAbstractSearchProviderList &view)
{
    QStringList names;
    for (int row = 0; row < view.rowCount(); ++row)
        names << view.get(row)->name();
    return names;
}

void fill(AbstractSearchProviderList &list, const QStringList &names)
{
    for (const QString &name : names)
        list.append(new TestOfflineProvider(name));
}

} // namespace

class TestSortedAbstractSearchProviderList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sorting_data();
    void sorting();
    void filtering_data();
    void filtering();
    void getOutsideRows();
    void followsTheList();
};

void TestSortedAbstractSearchProviderList::initTestCase()
{
    // Locale-aware sorting, pinned to a locale that has a collation of its own.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestSortedAbstractSearchProviderList::sorting_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("ascending") << QStringList{"b", "A", "c"} << true << QStringList{"A", "b", "c"};
    QTest::newRow("descending") << QStringList{"b", "A", "c"} << false << QStringList{"c", "b", "A"};
    // Character codes would put every capital first.
    QTest::newRow("letters before codes")
        << QStringList{"Zulu", "alpha", "Éclair", "Bravo"} << true << QStringList{"alpha", "Bravo", "Éclair", "Zulu"};
}

void TestSortedAbstractSearchProviderList::sorting()
{
    QFETCH(QStringList, names);
    QFETCH(bool, ascending);
    QFETCH(QStringList, shown);
    AbstractSearchProviderList list;
    SortedAbstractSearchProviderList view;
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(view.sortType(), SortedAbstractSearchProviderList::ST_Name);
    QVERIFY(view.sortAscending());
    QVERIFY(view.searchPattern().isEmpty());
    view.setSourceModel(&list);
    fill(list, names);

    QSignalSpy directionChanged(&view, &SortedAbstractSearchProviderList::sortAscendingChanged);
    QSignalSpy typeChanged(&view, &SortedAbstractSearchProviderList::sortTypeChanged);
    view.set_sortAscending(ascending);
    view.set_sortType(SortedAbstractSearchProviderList::ST_Name);
    QCOMPARE(directionChanged.count(), ascending ? 0 : 1);
    QCOMPARE(typeChanged.count(), 0);
    QCOMPARE(shownNames(view), shown);
}

void TestSortedAbstractSearchProviderList::filtering_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("shown");
    const QStringList all{"Bookmarks", "OSM Nominatim", "Peaks"};
    QTest::newRow("empty pattern") << QString() << all;
    QTest::newRow("capitals") << QStringLiteral("NOMI") << QStringList{"OSM Nominatim"};
    QTest::newRow("small letters") << QStringLiteral("osm n") << QStringList{"OSM Nominatim"};
    QTest::newRow("in several names") << QStringLiteral("K") << QStringList{"Bookmarks", "Peaks"};
    QTest::newRow("no match") << QStringLiteral("Routing") << QStringList();
}

void TestSortedAbstractSearchProviderList::filtering()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, shown);
    AbstractSearchProviderList list;
    fill(list, {"Peaks", "OSM Nominatim", "Bookmarks"});
    SortedAbstractSearchProviderList view;
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.setSourceModel(&list);
    QSignalSpy patternChanged(&view, &SortedAbstractSearchProviderList::searchPatternChanged);
    view.set_searchPattern(pattern);
    QCOMPARE(patternChanged.count(), pattern.isEmpty() ? 0 : 1);
    QCOMPARE(shownNames(view), shown);
    view.set_searchPattern(QString());
    QCOMPARE(view.rowCount(), 3);
}

void TestSortedAbstractSearchProviderList::getOutsideRows()
{
    SortedAbstractSearchProviderList view;
    QVERIFY(!view.get(0));
    AbstractSearchProviderList list;
    fill(list, {"b", "A"});
    view.setSourceModel(&list);
    QCOMPARE(view.get(0)->name(), QStringLiteral("A"));
    QVERIFY(!view.get(-1));
    QVERIFY(!view.get(view.rowCount()));
    view.set_searchPattern(QStringLiteral("b"));
    QVERIFY(!view.get(1));
}

void TestSortedAbstractSearchProviderList::followsTheList()
{
    AbstractSearchProviderList list;
    SortedAbstractSearchProviderList view;
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.setSourceModel(&list);
    fill(list, {"b", "A", "c"});
    // Providers appended without a parent belong to the list.
    const QPointer<AbstractSearchProvider> first = list.at(0);
    QCOMPARE(first->parent(), &list);

    first->update_name(QStringLiteral("d"));
    QCOMPARE(shownNames(view), QStringList({"A", "c", "d"}));
    view.set_searchPattern(QStringLiteral("D"));
    list.at(1)->update_name(QStringLiteral("Dolomites"));
    QCOMPARE(shownNames(view), QStringList({"d", "Dolomites"}));

    list.clear();
    QCOMPARE(view.rowCount(), 0);
    QVERIFY(first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
}

QTEST_MAIN(TestSortedAbstractSearchProviderList)
#include "tst_sortedabstractsearchproviderlist.moc"
