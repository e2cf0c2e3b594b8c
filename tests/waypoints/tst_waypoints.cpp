// Waypoint and overlay records: their stored maps, copies, and which media files may be
// removed from the disk.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "settings/globalsettings.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"

class TestWaypoints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void waypointMapRoundTrip();
    void emptyMapChangesNothing();
    void cloneCopiesFields();
    void insideFolder_data();
    void insideFolder();
    void overlayMapRoundTrip();
    void lists();

private:
    QTemporaryDir m_dir;
};

void TestWaypoints::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisTest"));
    QVERIFY(m_dir.isValid());
}

void TestWaypoints::waypointMapRoundTrip()
{
    const QString root = GlobalSettings::instance()->appRootPath();
    TrackWaypoint waypoint(QGeoCoordinate(1, 2));
    waypoint.update_wp_cat_id(9);
    waypoint.update_moveable(false);
    waypoint.update_specialFields({{"gc", 1}});
    waypoint.setMediaFiles({{root + "/media/a.jpg", 1}, {"/elsewhere/b.ogg", 2}});
    const QVariantMap map = waypoint.toMap();
    QCOMPARE(map.value("media").toList().first().toMap().value("mf"), QVariant("/::REPLACE_ME::/media/a.jpg"));
    TrackWaypoint copy;
    copy.loadFromMap(map);
    QCOMPARE(copy.wp_cat_id(), qlonglong(9));
    QVERIFY(!copy.moveable());
    QCOMPARE(copy.specialFields(), waypoint.specialFields());
    QCOMPARE(copy.mediaFiles(), waypoint.mediaFiles());
}

void TestWaypoints::emptyMapChangesNothing()
{
    TrackWaypoint waypoint;
    waypoint.loadFromMap(QVariantMap());
    QCOMPARE(waypoint.wp_cat_id(), qlonglong(-1));
    QVERIFY(waypoint.moveable());
    QVERIFY(waypoint.mediaFiles().isEmpty());
    QCOMPARE(waypoint.dbRowId(), qlonglong(-1));
    QCOMPARE(waypoint.waypointType(), AbstractWaypoint::WP_Track);
}

void TestWaypoints::cloneCopiesFields()
{
    TrackWaypoint waypoint(QGeoCoordinate(3, 4, 5));
    waypoint.update_name("n");
    waypoint.update_description("d");
    waypoint.update_wp_cat_id(2);
    waypoint.update_dbRowId(6);
    QScopedPointer<TrackWaypoint> copy(waypoint.clone());
    QCOMPARE(copy->position(), waypoint.position());
    QCOMPARE(copy->name(), QString("n"));
    QCOMPARE(copy->description(), QString("d"));
    QCOMPARE(copy->wp_cat_id(), qlonglong(2));
    QCOMPARE(copy->dbRowId(), qlonglong(-1));
}

void TestWaypoints::insideFolder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("inside");
    QTest::newRow("inside") << "data/media/a.jpg" << true;
    QTest::newRow("outside") << "other/a.jpg" << false;
    QTest::newRow("dot dot out") << "data/media/../../other/a.jpg" << false;
    QTest::newRow("name prefix") << "data_x/a.jpg" << false;
    QTest::newRow("link out") << "data/link.jpg" << false;
    QTest::newRow("missing") << "data/missing.jpg" << false;
}

void TestWaypoints::insideFolder()
{
    QFETCH(QString, file);
    QFETCH(bool, inside);
    const QString base = m_dir.path() + "/";
    QDir().mkpath(base + "data/media");
    QDir().mkpath(base + "other");
    QDir().mkpath(base + "data_x");
    for (const char *name : {"data/media/a.jpg", "other/a.jpg", "data_x/a.jpg"}) {
        QFile f(base + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QFile::link(base + "other/a.jpg", base + "data/link.jpg");
    QCOMPARE(AbstractComplexWaypoint::isInsideFolder(base + file, base + "data"), inside);
}

void TestWaypoints::overlayMapRoundTrip()
{
    const QString root = GlobalSettings::instance()->appRootPath();
    MapsforgePoiOverlay overlay;
    overlay.update_filename(root + "/o/x.poi");
    overlay.update_minZoomLevel(4);
    overlay.update_wp_cat_id(3);
    const QVariantMap map = overlay.toMap();
    QCOMPARE(map.value("filename"), QVariant("/::REPLACE_ME::/o/x.poi"));
    MapsforgePoiOverlay copy;
    copy.loadFromMap(map);
    QCOMPARE(copy.filename(), overlay.filename());
    QCOMPARE(copy.minZoomLevel(), 4);
    QCOMPARE(copy.wp_cat_id(), qlonglong(3));
    QCOMPARE(copy.overlayType(), AbstractOverlay::ET_Mapsforge);
}

void TestWaypoints::lists()
{
    AbstractOverlayList overlays;
    QAbstractItemModelTester tester(&overlays, QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto *bookmarks = new BookmarkOverlay();
    bookmarks->update_dbRowId(5);
    overlays.append(bookmarks);
    QCOMPARE(overlays.getOverlayWithId(5), bookmarks);
    QVERIFY(!overlays.getOverlayWithId(6));
    TrackWaypointList waypoints;
    QAbstractItemModelTester waypointTester(&waypoints, QAbstractItemModelTester::FailureReportingMode::QtTest);
    waypoints.append(new TrackWaypoint(QGeoCoordinate(1, 1)));
    QCOMPARE(waypoints.count(), 1);
}

QTEST_GUILESS_MAIN(TestWaypoints)
#include "tst_waypoints.moc"
