// The sorted and filtered view of waypoints: each sort key in both directions with its chain
// of tie-breaks, unknown altitudes, locale-aware names, the search and cluster filters, and
// both kinds of source list.

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <cmath>

#include "models/qqmlobjectlistmodelbase.h"
#include "settings/globalsettings.h"
#include "testpoint.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/sortedabstractwaypointlist.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"

namespace {

struct PointSpec {
    const char *name;
    qint64 time;
    double distanceToLocation;
    float distance;
    double altitude;
};

// Small item sets, each listed in an order that no sort key gives.
const QHash<QString, QVector<PointSpec>> &itemSets()
{
    static const QHash<QString, QVector<PointSpec>> sets{
        {"basic", {{"Lake", 2, 100, 20, 900}, {"Cabin", 3, 200, 10, 500}, {"ABBEY", 1, 300, 30, 100}}},
        // One time for all: the date sort falls through distance to location, distance
        // from start, altitude and name.
        {"tie",
         {{"Bravo", 5, 2, 2, 2},
          {"Echo", 5, 1, 9, 9},
          {"Alpha", 5, 2, 2, 2},
          {"Delta", 5, 2, 1, 9},
          {"Charlie", 5, 2, 2, 1}}},
        // No altitudes: the altitude step orders nothing and passes nothing on.
        {"no altitude", {{"Cliff", 5, 1, 1, NAN}, {"Bay", 5, 1, 1, NAN}, {"Arch", 5, 1, 1, NAN}}},
        // Code-point order would be Birke, Zebra, apple, Äther.
        {"locale", {{"Zebra", 1, 1, 1, 1}, {"Äther", 1, 1, 1, 1}, {"Birke", 1, 1, 1, 1}, {"apple", 1, 1, 1, 1}}},
    };
    return sets;
}

template<typename W>
W *makePoint(const PointSpec &spec)
{
    auto *point = new W(QGeoCoordinate(47.0, 11.0, spec.altitude));
    point->update_name(QString::fromUtf8(spec.name));
    point->update_time(QDateTime::fromMSecsSinceEpoch(spec.time * 1000));
    point->update_distanceToLocation(spec.distanceToLocation);
    point->update_distance(spec.distance);
    return point;
}

void fill(AbstractWaypointList &list, const QString &set)
{
    for (const PointSpec &spec : itemSets().value(set))
        list.append(makePoint<TestPoint>(spec));
}

// A list filled with one item set and its view, checked by the model tester throughout.
struct ViewOfSet {
    explicit ViewOfSet(const QString &set)
    {
        view.setSourceModel(&list);
        fill(list, set);
    }

    AbstractWaypointList list;
    SortedAbstractWaypointList view;
    QAbstractItemModelTester tester{&view, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

QStringList shownNames(const SortedAbstractWaypointList &view)
{
    QStringList names;
    for (int row = 0; row < view.rowCount(); ++row) {
        const AbstractWaypoint *point = view.get(row);
        names << (point ? point->name() : QStringLiteral("<null>"));
    }
    return names;
}

} // namespace

class TestSortedAbstractWaypointList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void sorting_data();
    void sorting();
    void nanNeverOrders();
    void filter_data();
    void filter();
    void filterClustered();
    void getOutsideTheView();
    void setSortingWithoutSignals();
    void trackWaypointListSource();
    void sourceEditsAndChanges();
};

void TestSortedAbstractWaypointList::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisTest"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    qRegisterMetaType<SortedAbstractWaypointList::SortType>();
    GlobalSettings::instance();
}

void TestSortedAbstractWaypointList::sorting_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("sortType");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("expected");

    using S = SortedAbstractWaypointList;
    const QStringList byName{"ABBEY", "Cabin", "Lake"};
    const QStringList byDate{"ABBEY", "Lake", "Cabin"};
    const QStringList byStart{"Cabin", "Lake", "ABBEY"};
    const QStringList byLocation{"Lake", "Cabin", "ABBEY"};
    const QStringList byAltitude{"ABBEY", "Cabin", "Lake"};
    const QStringList listed{"Lake", "Cabin", "ABBEY"};
    const auto reversed = [](QStringList names) {
        std::reverse(names.begin(), names.end());
        return names;
    };
    QTest::newRow("name") << "basic" << int(S::ST_Name) << true << byName;
    QTest::newRow("name, desc.") << "basic" << int(S::ST_Name) << false << reversed(byName);
    QTest::newRow("date") << "basic" << int(S::ST_Date) << true << byDate;
    QTest::newRow("date, desc.") << "basic" << int(S::ST_Date) << false << reversed(byDate);
    QTest::newRow("distance from start") << "basic" << int(S::ST_DistanceFromStart) << true << byStart;
    QTest::newRow("distance from start, desc.")
        << "basic" << int(S::ST_DistanceFromStart) << false << reversed(byStart);
    QTest::newRow("distance from location") << "basic" << int(S::ST_DistanceFromLocation) << true << byLocation;
    QTest::newRow("distance from location, desc.")
        << "basic" << int(S::ST_DistanceFromLocation) << false << reversed(byLocation);
    QTest::newRow("altitude") << "basic" << int(S::ST_Altitude) << true << byAltitude;
    QTest::newRow("altitude, desc.") << "basic" << int(S::ST_Altitude) << false << reversed(byAltitude);
    QTest::newRow("unsorted") << "basic" << int(S::ST_Unsorted) << true << listed;
    QTest::newRow("unsorted, desc.") << "basic" << int(S::ST_Unsorted) << false << listed;
    QTest::newRow("unknown sort type") << "basic" << 7 << true << byName;

    const QStringList tieByDate{"Echo", "Delta", "Charlie", "Alpha", "Bravo"};
    QTest::newRow("ties: date") << "tie" << int(S::ST_Date) << true << tieByDate;
    QTest::newRow("ties: date, desc.") << "tie" << int(S::ST_Date) << false << reversed(tieByDate);
    QTest::newRow("ties: distance from location") << "tie" << int(S::ST_DistanceFromLocation) << true << tieByDate;
    QTest::newRow("ties: distance from start")
        << "tie" << int(S::ST_DistanceFromStart) << true << QStringList({"Delta", "Charlie", "Alpha", "Bravo", "Echo"});
    QTest::newRow("ties: altitude") << "tie" << int(S::ST_Altitude) << true
                                    << QStringList({"Charlie", "Alpha", "Bravo", "Delta", "Echo"});

    const QStringList noAltitudeListed{"Cliff", "Bay", "Arch"};
    QTest::newRow("no altitude: altitude") << "no altitude" << int(S::ST_Altitude) << true << noAltitudeListed;
    QTest::newRow("no altitude: altitude, desc.") << "no altitude" << int(S::ST_Altitude) << false << noAltitudeListed;
    QTest::newRow("no altitude: date") << "no altitude" << int(S::ST_Date) << true << noAltitudeListed;
    QTest::newRow("no altitude: name") << "no altitude" << int(S::ST_Name) << true << reversed(noAltitudeListed);

    QTest::newRow("locale-aware names") << "locale" << int(S::ST_Name) << true
                                        << QStringList({"apple", "Äther", "Birke", "Zebra"});
}

void TestSortedAbstractWaypointList::sorting()
{
    QFETCH(QString, set);
    QFETCH(int, sortType);
    QFETCH(bool, ascending);
    QFETCH(QStringList, expected);

    ViewOfSet fixture(set);
    SortedAbstractWaypointList &view = fixture.view;
    view.set_sortAscending(ascending);
    view.set_sortType(static_cast<SortedAbstractWaypointList::SortType>(sortType));
    QCOMPARE(shownNames(view), expected);
}

void TestSortedAbstractWaypointList::nanNeverOrders()
{
    TestPoint high(QGeoCoordinate(1, 1, 5));
    TestPoint unknown(QGeoCoordinate(1, 1));
    TestPoint otherUnknown(QGeoCoordinate(1, 1));
    high.update_name("a");
    unknown.update_name("b");
    otherUnknown.update_name("c");
    // One time for all, so that the date step passes on to the distances: made one after the
    // other, they may carry times a millisecond apart.
    unknown.update_time(high.time());
    otherUnknown.update_time(high.time());
    for (const int type : {SortedAbstractWaypointList::ST_Altitude, SortedAbstractWaypointList::ST_Date}) {
        QVERIFY(!SortedAbstractWaypointList::sortsBefore(&high, &unknown, type));
        QVERIFY(!SortedAbstractWaypointList::sortsBefore(&unknown, &high, type));
        QVERIFY(!SortedAbstractWaypointList::sortsBefore(&unknown, &otherUnknown, type));
        QVERIFY(!SortedAbstractWaypointList::sortsBefore(&otherUnknown, &unknown, type));
    }
    unknown.update_distanceToLocation(qQNaN());
    QVERIFY(!SortedAbstractWaypointList::sortsBefore(&high, &unknown, SortedAbstractWaypointList::ST_Date));
    QVERIFY(!SortedAbstractWaypointList::sortsBefore(&unknown, &high, SortedAbstractWaypointList::ST_Date));
    QVERIFY(SortedAbstractWaypointList::sortsBefore(&high, &unknown, SortedAbstractWaypointList::ST_Name));
}

void TestSortedAbstractWaypointList::filter_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << QString() << QStringList({"ABBEY", "Cabin", "Lake"});
    QTest::newRow("ab") << "ab" << QStringList({"ABBEY", "Cabin"});
    QTest::newRow("AB") << "AB" << QStringList({"ABBEY", "Cabin"});
    QTest::newRow("lake") << "lake" << QStringList({"Lake"});
    QTest::newRow("nothing") << "xyz" << QStringList();
}

void TestSortedAbstractWaypointList::filter()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, expected);

    ViewOfSet fixture("basic");
    AbstractWaypointList &list = fixture.list;
    SortedAbstractWaypointList &view = fixture.view;
    // A row without an item is never shown.
    list.append(QList<AbstractWaypoint *>{nullptr});
    QCOMPARE(list.count(), 4);
    QSignalSpy spy(&view, &SortedAbstractWaypointList::searchPatternChanged);
    QCOMPARE(view.set_searchPattern(pattern), !pattern.isEmpty());
    QCOMPARE(spy.count(), pattern.isEmpty() ? 0 : 1);
    QCOMPARE(shownNames(view), expected);
}

void TestSortedAbstractWaypointList::filterClustered()
{
    ViewOfSet fixture("basic");
    AbstractWaypointList &list = fixture.list;
    SortedAbstractWaypointList &view = fixture.view;
    AbstractWaypoint *cabin = list.at(1);
    AbstractWaypoint *lake = list.at(0);
    cabin->update_childOfCluster(true);
    QCOMPARE(shownNames(view), QStringList({"ABBEY", "Cabin", "Lake"}));

    QSignalSpy spy(&view, &SortedAbstractWaypointList::filterClusteredChanged);
    QVERIFY(view.set_filterClustered(true));
    QVERIFY(!view.set_filterClustered(true));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(shownNames(view), QStringList({"ABBEY", "Lake"}));

    lake->update_childOfCluster(true);
    QCOMPARE(shownNames(view), QStringList({"ABBEY"}));
    cabin->update_childOfCluster(false);
    QCOMPARE(shownNames(view), QStringList({"ABBEY", "Cabin"}));
    QCOMPARE(view.indexOf(cabin), 1);
    QCOMPARE(view.indexOf(lake), -1);

    QVERIFY(view.set_filterClustered(false));
    QCOMPARE(shownNames(view), QStringList({"ABBEY", "Cabin", "Lake"}));
}

void TestSortedAbstractWaypointList::getOutsideTheView()
{
    SortedAbstractWaypointList view;
    QVERIFY(!view.get(0));
    QCOMPARE(view.indexOf(nullptr), -1);
    AbstractWaypointList list;
    view.setSourceModel(&list);
    fill(list, "basic");
    QCOMPARE(view.get(0)->name(), QString("ABBEY"));
    QVERIFY(!view.get(-1));
    QVERIFY(!view.get(view.rowCount()));
    QVERIFY(!view.get(100));
}

void TestSortedAbstractWaypointList::setSortingWithoutSignals()
{
    ViewOfSet fixture("basic");
    SortedAbstractWaypointList &view = fixture.view;
    QCOMPARE(view.sortType(), SortedAbstractWaypointList::ST_Name);
    QVERIFY(view.sortAscending());
    QSignalSpy typeSpy(&view, &SortedAbstractWaypointList::sortTypeChanged);
    QSignalSpy directionSpy(&view, &SortedAbstractWaypointList::sortAscendingChanged);
    view.setSorting(SortedAbstractWaypointList::ST_Altitude, false);
    QCOMPARE(shownNames(view), QStringList({"Lake", "Cabin", "ABBEY"}));
    QCOMPARE(view.sortType(), SortedAbstractWaypointList::ST_Altitude);
    QVERIFY(!view.sortAscending());
    QCOMPARE(typeSpy.count(), 0);
    QCOMPARE(directionSpy.count(), 0);

    QVERIFY(view.set_sortType(SortedAbstractWaypointList::ST_Date));
    QCOMPARE(typeSpy.count(), 1);
    QCOMPARE(typeSpy.first().first().value<SortedAbstractWaypointList::SortType>(),
             SortedAbstractWaypointList::ST_Date);
    QCOMPARE(shownNames(view), QStringList({"Cabin", "Lake", "ABBEY"}));
}

void TestSortedAbstractWaypointList::trackWaypointListSource()
{
    TrackWaypointList list;
    SortedAbstractWaypointList view;
    view.setSourceModel(&list);
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const PointSpec &spec : itemSets().value("basic"))
        list.append(makePoint<TrackWaypoint>(spec));
    QCOMPARE(shownNames(view), QStringList({"ABBEY", "Cabin", "Lake"}));
    QCOMPARE(view.indexOf(list.at(0)), 2);
    QVERIFY(qobject_cast<TrackWaypoint *>(view.get(0)));

    view.set_sortType(SortedAbstractWaypointList::ST_DistanceFromStart);
    QCOMPARE(shownNames(view), QStringList({"Cabin", "Lake", "ABBEY"}));
    view.set_searchPattern("ab");
    QCOMPARE(shownNames(view), QStringList({"Cabin", "ABBEY"}));

    // Item changes that the list reports sort and filter their rows again.
    list.at(2)->update_distance(1.0f);
    QCOMPARE(shownNames(view), QStringList({"ABBEY", "Cabin"}));
    list.at(0)->update_name("Lake Abbot");
    QCOMPARE(shownNames(view), QStringList({"ABBEY", "Cabin", "Lake Abbot"}));
}

void TestSortedAbstractWaypointList::sourceEditsAndChanges()
{
    // Every row of the view shows the item of the source row it maps to.
    const auto matchesSource = [](const SortedAbstractWaypointList &view) {
        const auto *source = qobject_cast<const QQmlObjectListModelBase *>(view.sourceModel());
        for (int row = 0; row < view.rowCount(); ++row) {
            if (!source || view.get(row) != source->get(view.mapToSource(view.index(row, 0)).row()))
                return false;
        }
        return true;
    };
    auto *list = new AbstractWaypointList;
    SortedAbstractWaypointList view;
    view.setSourceModel(list);
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    fill(*list, "basic");
    list->move(0, 2);
    QCOMPARE(list->at(0)->name(), QString("ABBEY"));
    QVERIFY(matchesSource(view));
    QCOMPARE(shownNames(view), QStringList({"ABBEY", "Cabin", "Lake"}));
    list->remove(1);
    QVERIFY(matchesSource(view));
    QCOMPARE(shownNames(view), QStringList({"ABBEY", "Cabin"}));
    list->insert(0, makePoint<TestPoint>({"Delta", 1, 1, 1, 1}));
    QVERIFY(matchesSource(view));
    QCOMPARE(shownNames(view), QStringList({"ABBEY", "Cabin", "Delta"}));

    // Another source, then none left.
    TrackWaypointList other;
    other.append(makePoint<TrackWaypoint>({"Zenith", 1, 1, 1, 1}));
    view.setSourceModel(&other);
    QCOMPARE(shownNames(view), QStringList({"Zenith"}));
    list->clear();
    QCOMPARE(shownNames(view), QStringList({"Zenith"}));
    view.setSourceModel(list);
    QCOMPARE(view.rowCount(), 0);
    list->append(makePoint<TestPoint>({"Echo", 1, 1, 1, 1}));
    QCOMPARE(shownNames(view), QStringList({"Echo"}));
    delete list;
    QCOMPARE(view.rowCount(), 0);
    QVERIFY(!view.get(0));
    view.setSourceModel(&other);
    QVERIFY(matchesSource(view));
    QCOMPARE(shownNames(view), QStringList({"Zenith"}));
}

QTEST_GUILESS_MAIN(TestSortedAbstractWaypointList)
#include "tst_sortedabstractwaypointlist.moc"
