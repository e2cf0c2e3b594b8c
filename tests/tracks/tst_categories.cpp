// Waypoint and track categories, their fields maps and copies, and the sorted view.

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include "settings/globalsettings.h"
#include "tracks/genericcategorylist.h"
#include "tracks/sortedgenericcategorylist.h"
#include "tracks/trackcategory.h"
#include "tracks/waypointcategory.h"

class TestCategories : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void waypointFields_data();
    void waypointFields();
    void trackFieldsEmpty();
    void cloneLeavesRowId();
    void sortedView();
};

void TestCategories::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisTest"));
}

void TestCategories::waypointFields_data()
{
    const QString root = GlobalSettings::instance()->appRootPath();
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("resource") << "qrc:/images/hut.png"
                              << "qrc:/images/hut.png"
                              << "qrc:/images/hut.png";
    QTest::newRow("data root") << root + "/icons/a.png"
                               << "/::REPLACE_ME::/icons/a.png" << root + "/icons/a.png";
    QTest::newRow("empty") << ""
                           << "" << WaypointCategory::DEFAULT_ICON;
}

void TestCategories::waypointFields()
{
    QFETCH(QString, icon);
    QFETCH(QString, stored);
    QFETCH(QString, loaded);
    WaypointCategory category("Hut", icon);
    const QVariantMap fields = category.getFields();
    QCOMPARE(fields, QVariantMap({{"icon", stored}}));
    WaypointCategory copy{QString(), QString()};
    QSignalSpy spy(&copy, &WaypointCategory::iconFileChanged);
    copy.loadFields(fields);
    QCOMPARE(copy.iconFile(), loaded);
    QCOMPARE(spy.count(), 0);
    WaypointCategory missing{QString(), QString()};
    missing.loadFields(QVariantMap());
    QCOMPARE(missing.iconFile(), QString(WaypointCategory::DEFAULT_ICON));
}

void TestCategories::trackFieldsEmpty()
{
    TrackCategory category("Hiking");
    QCOMPARE(category.categoryType(), GenericCategory::CT_Track);
    QVERIFY(category.getFields().isEmpty());
}

void TestCategories::cloneLeavesRowId()
{
    WaypointCategory category("Hut", "qrc:/a.png");
    category.update_dbRowId(4);
    QScopedPointer<GenericCategory> copy(category.clone());
    QCOMPARE(copy->dbRowId(), qlonglong(-1));
    QCOMPARE(copy->name(), QString("Hut"));
    QCOMPARE(static_cast<WaypointCategory *>(copy.data())->iconFile(), QString("qrc:/a.png"));
    TrackCategory track("Ski");
    TrackCategory target("x");
    QCOMPARE(track.clone(&target), &target);
    QCOMPARE(target.name(), QString("Ski"));
}

void TestCategories::sortedView()
{
    GenericCategoryList list;
    SortedGenericCategoryList view;
    view.setSourceModel(&list);
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester listTester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.append(new TrackCategory("Summit"));
    list.append(new TrackCategory("Hotel"));
    list.append(new TrackCategory("Alpine"));
    QCOMPARE(view.get(0)->name(), QString("Alpine"));
    QCOMPARE(view.get(2)->name(), QString("Summit"));
    QVERIFY(!view.get(-1));
    QVERIFY(!view.get(3));

    view.set_searchPattern("hot");
    QCOMPARE(view.rowCount(), 1);
    QCOMPARE(view.get(0)->name(), QString("Hotel"));
    view.set_searchPattern(QString());

    QSignalSpy spy(&view, &SortedGenericCategoryList::sortAscendingChanged);
    view.changeSorting(SortedGenericCategoryList::ST_Name, false);
    QCOMPARE(spy.count(), 0);
    QVERIFY(!view.sortAscending());
    QCOMPARE(view.get(0)->name(), QString("Summit"));
    QVERIFY(view.set_sortAscending(true));
    QCOMPARE(view.get(0)->name(), QString("Alpine"));
}

QTEST_GUILESS_MAIN(TestCategories)
#include "tst_categories.moc"
