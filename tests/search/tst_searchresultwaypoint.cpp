// The waypoint of an online search result: its kind and defaults, the refused clone and the
// track waypoint made from it.

#include <QStandardPaths>
#include <QTest>

#include <memory>

#include "search/searchresultwaypoint.h"
#include "support/warningrecorder.h"
#include "waypoints/trackwaypoint.h"

class TestSearchResultWaypoint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void defaults()
    {
        SearchResultWaypoint waypoint(QGeoCoordinate(47.25, 11.5));
        QCOMPARE(waypoint.waypointType(), AbstractWaypoint::WP_SearchResult);
        QCOMPARE(waypoint.position(), QGeoCoordinate(47.25, 11.5));
        QVERIFY(!waypoint.moveable());
        QVERIFY(waypoint.name().isEmpty());
        QVERIFY(waypoint.visible());
        QCOMPARE(waypoint.iconAlign(), AbstractWaypoint::IA_Top);
        QCOMPARE(waypoint.preferredZIndex(), 2);
        QVERIFY(!waypoint.parent());
    }

    void cloneIsRefused_data()
    {
        QTest::addColumn<bool>("withTarget");
        QTest::newRow("target") << true;
        QTest::newRow("no target") << false;
    }

    void cloneIsRefused()
    {
        QFETCH(bool, withTarget);
        SearchResultWaypoint waypoint(QGeoCoordinate(47.25, 11.5));
        waypoint.update_name(QStringLiteral("Innsbruck"));
        TrackWaypoint target;
        target.update_name(QStringLiteral("Kept"));
        AbstractWaypoint *given = withTarget ? &target : nullptr;
        WarningRecorder warnings;
        QCOMPARE(waypoint.clone(given), given);
        QCOMPARE(warnings.warnings(), QStringList({"SearchResultWaypoint::clone() not supported."}));
        QCOMPARE(target.name(), QStringLiteral("Kept"));
        QVERIFY(!target.position().isValid());
    }

    void toTrackWaypoint()
    {
        SearchResultWaypoint waypoint(QGeoCoordinate(47.25, 11.5, 574));
        waypoint.update_name(QStringLiteral("Innsbruck, Tirol, Österreich"));
        waypoint.update_visible(false);
        const std::unique_ptr<TrackWaypoint> bookmark(waypoint.toTrackWaypoint());
        QVERIFY(bookmark);
        QVERIFY(!bookmark->parent());
        QCOMPARE(bookmark->waypointType(), AbstractWaypoint::WP_Track);
        QCOMPARE(bookmark->name(), QStringLiteral("Innsbruck, Tirol, Österreich"));
        QCOMPARE(bookmark->position(), QGeoCoordinate(47.25, 11.5, 574));
        QVERIFY(bookmark->description().isEmpty());
        QCOMPARE(bookmark->dbRowId(), qlonglong(-1));
        QVERIFY(bookmark->moveable());
        QVERIFY(bookmark->visible());
    }
};

QTEST_GUILESS_MAIN(TestSearchResultWaypoint)
#include "tst_searchresultwaypoint.moc"
