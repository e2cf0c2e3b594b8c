// The sorted style list of the styles page: by name or by the time a style was added, ties by
// name in both directions, the search without regard to case, sorting without signals, rows
// past the end; and the request object of the style-layer dialog.

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "maps/mapsforgestylesettings.h"
#include "maps/mapstyleobject.h"
#include "maps/mapstyleobjectlist.h"
#include "maps/sortedmapstyleobjectlist.h"
#include "maps/stylelayerselectionobject.h"

namespace {

struct StyleSpec {
    QString name;
    qlonglong added;
};

void fill(MapStyleObjectList &list, const QList<StyleSpec> &specs)
{
    QList<MapStyleObject *> styles;
    for (const StyleSpec &spec : specs)
        styles << new MapStyleObject(-1, QStringLiteral("/t.xml"), spec.added, MapFileObject::MapType_Mapsforge,
                                     spec.name, QString());
    list.append(styles);
}

QString viewOrder(const SortedMapStyleObjectList &view)
{
    QStringList names;
    for (int row = 0; row < view.rowCount(); ++row)
        names << view.get(row)->name();
    return names.join(QLatin1String(", "));
}

// Two pairs of styles added at the same time, listed out of every order.
const QList<StyleSpec> &styles()
{
    static const QList<StyleSpec> list{
        {"Hiking", 300}, {"alpine", 100}, {"Elevate", 300}, {"Cycle", 200}, {"Winter", 100},
    };
    return list;
}

} // namespace

class TestSortedMapStyleObjectList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qRegisterMetaType<SortedMapStyleObjectList::SortType>();
    }

    void newViewSortsByName()
    {
        MapStyleObjectList list;
        fill(list, styles());
        SortedMapStyleObjectList view;
        QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setSourceModel(&list);
        QCOMPARE(view.searchPattern(), QString());
        QCOMPARE(view.sortType(), SortedMapStyleObjectList::ST_Name);
        QVERIFY(view.sortAscending());
        QCOMPARE(viewOrder(view), QStringLiteral("alpine, Cycle, Elevate, Hiking, Winter"));
    }

    void sortOrders_data()
    {
        QTest::addColumn<int>("sortType");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("order");
        QTest::newRow("name") << int(SortedMapStyleObjectList::ST_Name) << true
                              << "alpine, Cycle, Elevate, Hiking, Winter";
        QTest::newRow("name descending") << int(SortedMapStyleObjectList::ST_Name) << false
                                         << "Winter, Hiking, Elevate, Cycle, alpine";
        QTest::newRow("added, ties by name")
            << int(SortedMapStyleObjectList::ST_Added) << true << "alpine, Winter, Cycle, Elevate, Hiking";
        QTest::newRow("added descending, ties reversed")
            << int(SortedMapStyleObjectList::ST_Added) << false << "Hiking, Elevate, Cycle, Winter, alpine";
    }
    void sortOrders()
    {
        QFETCH(int, sortType);
        QFETCH(bool, ascending);
        QFETCH(QString, order);
        MapStyleObjectList list;
        fill(list, styles());
        SortedMapStyleObjectList view;
        QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setSourceModel(&list);
        QSignalSpy typeChanged(&view, &SortedMapStyleObjectList::sortTypeChanged);
        view.set_sortType(SortedMapStyleObjectList::SortType(sortType));
        view.set_sortAscending(ascending);
        QCOMPARE(viewOrder(view), order);
        QCOMPARE(typeChanged.count(), sortType == SortedMapStyleObjectList::ST_Name ? 0 : 1);

        // The same through setSorting, which signals nothing.
        SortedMapStyleObjectList quiet;
        quiet.setSourceModel(&list);
        QSignalSpy quietType(&quiet, &SortedMapStyleObjectList::sortTypeChanged);
        QSignalSpy quietAscending(&quiet, &SortedMapStyleObjectList::sortAscendingChanged);
        quiet.setSorting(SortedMapStyleObjectList::SortType(sortType), ascending);
        QCOMPARE(viewOrder(quiet), order);
        QCOMPARE(quiet.sortType(), SortedMapStyleObjectList::SortType(sortType));
        QCOMPARE(quiet.sortAscending(), ascending);
        QCOMPARE(quietType.count(), 0);
        QCOMPARE(quietAscending.count(), 0);
    }

    void search_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("order");
        QTest::newRow("empty shows all") << QString() << "alpine, Cycle, Elevate, Hiking, Winter";
        QTest::newRow("capitals find lower case") << "ALP"
                                                  << "alpine";
        QTest::newRow("inside a name") << "i"
                                       << "alpine, Hiking, Winter";
        QTest::newRow("nothing") << "xyz"
                                 << "";
    }
    void search()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, order);
        MapStyleObjectList list;
        fill(list, styles());
        SortedMapStyleObjectList view;
        QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setSourceModel(&list);
        QSignalSpy changed(&view, &SortedMapStyleObjectList::searchPatternChanged);
        view.set_searchPattern(QStringLiteral("something"));
        view.set_searchPattern(pattern);
        QCOMPARE(viewOrder(view), order);
        QVERIFY(!view.set_searchPattern(pattern));
        QCOMPARE(changed.count(), 2);
    }

    void followsTheList()
    {
        MapStyleObjectList list;
        fill(list, styles());
        SortedMapStyleObjectList view;
        QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setSourceModel(&list);
        view.set_sortType(SortedMapStyleObjectList::ST_Added);
        fill(list, {{"Base", 100}});
        QCOMPARE(viewOrder(view), QStringLiteral("alpine, Base, Winter, Cycle, Elevate, Hiking"));
        list.at(0)->set_timeModified(50);
        QCOMPARE(viewOrder(view), QStringLiteral("Hiking, alpine, Base, Winter, Cycle, Elevate"));
        list.at(0)->set_name(QStringLiteral("Zz"));
        view.resort();
        QCOMPARE(view.get(0)->name(), QStringLiteral("Zz"));
    }

    void rowsOutsideTheView()
    {
        MapStyleObjectList list;
        SortedMapStyleObjectList view;
        QVERIFY(!view.get(0));
        view.setSourceModel(&list);
        fill(list, styles());
        QVERIFY(!view.get(-1));
        QVERIFY(!view.get(view.rowCount()));
        QVERIFY(view.get(view.rowCount() - 1));
    }

    // The dialog's request object carries a style's settings without owning them.
    void selectionObjectLeavesSettings()
    {
        MapStyleObject style(1, QStringLiteral("/t.xml"), 0, MapFileObject::MapType_Mapsforge, QStringLiteral("T"),
                             QStringLiteral("walk"));
        QPointer<MapsforgeStyleSettings> settings = style.mapsforgeSettings();
        auto *selection = new StyleLayerSelectionObject(settings);
        QCOMPARE(selection->layerSettings(), settings.data());
        QSignalSpy changed(selection, &StyleLayerSelectionObject::layerSettingsChanged);
        QVERIFY(!selection->update_layerSettings(settings));
        QCOMPARE(changed.count(), 0);
        delete selection;
        QVERIFY(settings);
        QCOMPARE(settings->selectedLayerId(), QStringLiteral("walk"));
    }
};

QTEST_GUILESS_MAIN(TestSortedMapStyleObjectList)
#include "tst_sortedmapstyleobjectlist.moc"
