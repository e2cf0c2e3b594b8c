// The manager of a track's waypoint page on a temporary database: binding the view to the
// track, distances, calls without a track, saving, copying and deleting with the stored rows
// and media files, closing the page with the track on and off the map, the editor's titles.

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "media/mediaentry.h"
#include "media/mediaentrylist.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "tracks/track.h"
#include "tracks/tracksegmentlist.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"
#include "waypoints/sortedabstractwaypointlist.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"
#include "waypoints/trackwaypointmanager.h"
#include "waypointtestdatabase.h"

namespace {

QStringList viewNames(const TrackWaypointManager &manager)
{
    QStringList names;
    for (int i = 0; i < manager.sortedWaypoints()->rowCount(); ++i)
        names << manager.sortedWaypoints()->get(i)->name();
    return names;
}

} // namespace

class TestTrackWaypointManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        m_database = openSharedTestDatabase(m_dir);
        QVERIFY(m_database);
    }

    void init()
    {
        m_track =
            std::make_unique<Track>(QDateTime::currentDateTimeUtc(), QStringLiteral("Tour"), QString(), 0, 0.0f, -1);
        QVERIFY(m_database->saveTrack(m_track.get()));
        QVERIFY(m_track->dbRowId() > 0);
        for (const auto &entry : {qMakePair(QStringLiteral("Lake"), QGeoCoordinate(47.0, 11.0, 900)),
                                  qMakePair(QStringLiteral("Alm"), QGeoCoordinate(47.1, 11.0, 1400)),
                                  qMakePair(QStringLiteral("Summit"), QGeoCoordinate(47.2, 11.0, 2100))}) {
            auto *wp = new TrackWaypoint(entry.second);
            wp->update_name(entry.first);
            m_track->waypointsSource()->append(wp);
            QVERIFY(m_database->saveTrackWaypoint(wp, m_track->dbRowId()));
        }
    }

    void cleanup() { m_track.reset(); }

    // The view lists the track's waypoints sorted by name; the same track binds nothing
    // again, null empties the view.
    void binding()
    {
        TrackWaypointManager manager;
        QAbstractItemModelTester tester(manager.sortedWaypoints(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(manager.sortedWaypoints()->rowCount(), 0);
        QSignalSpy changed(&manager, &TrackWaypointManager::trackChanged);
        QVERIFY(manager.set_track(m_track.get()));
        QVERIFY(!manager.set_track(m_track.get()));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(viewNames(manager), (QStringList{"Alm", "Lake", "Summit"}));
        QCOMPARE(manager.sortedWaypoints()->sourceModel(), m_track->waypointsSource());

        Track other(QDateTime(), QStringLiteral("Other"), QString(), 0, 0.0f, -1);
        QVERIFY(manager.set_track(&other));
        QCOMPARE(manager.sortedWaypoints()->rowCount(), 0);
        QVERIFY(manager.set_track(m_track.get()));
        QCOMPARE(manager.sortedWaypoints()->rowCount(), 3);
        QVERIFY(manager.set_track(nullptr));
        QCOMPARE(manager.sortedWaypoints()->rowCount(), 0);

        // Without a track nothing happens.
        manager.set_referencePosition(QGeoCoordinate(47.0, 11.0));
        manager.unloadWaypoints();
        TrackWaypoint loose;
        manager.saveWaypoint(&loose);
        manager.cloneWaypoint(&loose);
        manager.deleteWaypoint(m_track->waypointsSource()->at(0));
        QCOMPARE(loose.dbRowId(), qlonglong(-1));
        QCOMPARE(m_track->waypointsSource()->count(), 3);
        QCOMPARE(m_track->waypointsSource()->at(0)->distanceToLocation(), 0.0);
    }

    // Binding computes the distances when the reference position is valid; later changes
    // of the position recompute them.
    void distances()
    {
        TrackWaypointManager manager;
        manager.set_track(m_track.get());
        QCOMPARE(m_track->waypointsSource()->at(2)->distanceToLocation(), 0.0);
        manager.set_track(nullptr);
        const QGeoCoordinate lake(47.0, 11.0);
        manager.set_referencePosition(lake);
        manager.set_track(m_track.get());
        const TrackWaypointList *list = m_track->waypointsSource();
        QCOMPARE(list->at(0)->distanceToLocation(), 0.0);
        QCOMPARE(list->at(2)->distanceToLocation(), lake.distanceTo(list->at(2)->position()));
        manager.set_referencePosition(QGeoCoordinate(47.2, 11.0));
        QCOMPARE(list->at(2)->distanceToLocation(), 0.0);
        manager.sortedWaypoints()->setSorting(SortedAbstractWaypointList::ST_DistanceFromLocation, true);
        QCOMPARE(viewNames(manager), (QStringList{"Summit", "Alm", "Lake"}));
    }

    // A new waypoint joins the list and the table on the first save only.
    void saveTwiceAppendsOnce()
    {
        TrackWaypointManager manager;
        manager.set_track(m_track.get());
        auto *wp = new TrackWaypoint(QGeoCoordinate(47.3, 11.0));
        wp->update_name(QStringLiteral("Hut"));
        manager.saveWaypoint(wp);
        QVERIFY(wp->dbRowId() > 0);
        QCOMPARE(wp->parent(), m_track->waypointsSource());
        wp->update_name(QStringLiteral("Hut 2"));
        manager.saveWaypoint(wp);
        QCOMPARE(m_track->waypointsSource()->count(), 4);
        QCOMPARE(stored(), (QStringList{"Alm", "Hut 2", "Lake", "Summit"}));
        QCOMPARE(viewNames(manager), (QStringList{"Alm", "Hut 2", "Lake", "Summit"}));
    }

    // A copy is stored and listed with " (2)" and its own media files; the source stays.
    void clone()
    {
        const QString folder = GlobalSettings::instance()->appRootPath() + QStringLiteral("/clone-test");
        QDir().mkpath(folder);
        const QString photo = folder + QStringLiteral("/photo.jpg");
        QFile file(photo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("jpg");
        file.close();
        TrackWaypointManager manager;
        manager.set_track(m_track.get());
        TrackWaypoint *summit = m_track->waypointsSource()->at(2);
        summit->media()->append(new MediaEntry(MediaEntry::MT_Image, photo, true));
        manager.saveWaypoint(summit);
        manager.cloneWaypoint(summit);
        QCOMPARE(m_track->waypointsSource()->count(), 4);
        TrackWaypoint *copy = m_track->waypointsSource()->at(3);
        QCOMPARE(copy->name(), QStringLiteral("Summit (2)"));
        QCOMPARE(copy->parent(), m_track->waypointsSource());
        QVERIFY(copy->dbRowId() > 0);
        QVERIFY(copy->dbRowId() != summit->dbRowId());
        QCOMPARE(summit->name(), QStringLiteral("Summit"));
        QCOMPARE(copy->media()->count(), 1);
        QVERIFY(copy->media()->at(0)->file() != photo);
        QVERIFY(QFile::exists(copy->media()->at(0)->file()));
        QCOMPARE(stored(), (QStringList{"Alm", "Lake", "Summit", "Summit (2)"}));

        // Deleting the copy removes its row and its own file only.
        QPointer<TrackWaypoint> guard(copy);
        const QString copyFile = copy->media()->at(0)->file();
        manager.deleteWaypoint(copy);
        QCOMPARE(m_track->waypointsSource()->count(), 3);
        TRY_VERIFY(!guard);
        QCOMPARE(stored(), (QStringList{"Alm", "Lake", "Summit"}));
        QVERIFY(!QFile::exists(copyFile));
        QVERIFY(QFile::exists(photo));
        QDir(folder).removeRecursively();
    }

    // Deleting a waypoint that is not listed deletes its row and leaves the list alone.
    void deleteUnlisted()
    {
        TrackWaypointManager manager;
        manager.set_track(m_track.get());
        TrackWaypoint *lake = m_track->waypointsSource()->at(0);
        TrackWaypoint loose;
        loose.update_dbRowId(lake->dbRowId());
        manager.deleteWaypoint(&loose);
        QCOMPARE(m_track->waypointsSource()->count(), 3);
        QCOMPARE(stored(), (QStringList{"Alm", "Summit"}));
    }

    // Closing the page drops the data of a track the map does not show only.
    void closePage_data()
    {
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("remaining");
        QTest::newRow("on the map") << int(Track::LT_Track) << 3;
        QTest::newRow("not on the map") << int(Track::LT_Unloaded) << 0;
    }
    void closePage()
    {
        QFETCH(int, loaded);
        QFETCH(int, remaining);
        m_track->update_loadedInMapType(Track::LoadedType(loaded));
        m_track->update_waypointsLoaded(true);
        TrackWaypointManager manager;
        manager.set_track(m_track.get());
        QSignalSpy close(&manager, &AbstractManager::requestCurrentSubViewClose);
        manager.handleClose(-1);
        QCOMPARE(close.count(), 1);
        QCOMPARE(m_track->waypointsSource()->count(), remaining);
        QCOMPARE(m_track->waypointsLoaded(), remaining > 0);
        QCOMPARE(manager.sortedWaypoints()->rowCount(), remaining);
    }

    // The editor's titles, and a new waypoint added through the editor.
    void editor()
    {
        TrackWaypointManager manager;
        manager.set_track(m_track.get());
        QCOMPARE(manager.getWaypointEditorTitle(true), Translator::instance()->strAddWaypoint());
        QCOMPARE(manager.getWaypointEditorTitle(false), Translator::instance()->strEditWaypoint());
        QSignalSpy editor(&manager, &AbstractManager::showFieldEdit);
        // No application manager here: the category field stays empty.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no waypoint category manager"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no waypoint category manager"));
        manager.addNewWaypoint(QGeoCoordinate(47.4, 11.1));
        QCOMPARE(editor.count(), 1);
        QCOMPARE(editor.first().at(0).toString(), QStringLiteral("Add waypoint"));
        QVERIFY(editor.first().at(4).toBool());
        delete editor.first().at(3).value<QObject *>();
        emit editor.first().at(1).value<GenericFieldList *>()->save();
        QCOMPARE(m_track->waypointsSource()->count(), 4);
        TrackWaypoint *added = m_track->waypointsSource()->at(3);
        QCOMPARE(added->position(), QGeoCoordinate(47.4, 11.1));
        QVERIFY(added->dbRowId() > 0);

        manager.createPopupMenuForListEntry(added);
        QCOMPARE(manager.popupMenuEntries()->count(), 2);
        manager.popupMenuEntries()->at(1)->trigger();
        QCOMPARE(editor.count(), 2);
        QCOMPARE(editor.last().at(0).toString(), QStringLiteral("Edit waypoint"));
        QVERIFY(!editor.last().at(4).toBool());
        delete editor.last().at(3).value<QObject *>();
        emit editor.last().at(1).value<GenericFieldList *>()->save();
    }

private:
    /// The names stored for the track, sorted.
    QStringList stored() const
    {
        QList<TrackWaypoint *> waypoints = m_database->loadTrackWaypoints(m_track->dbRowId(), -1);
        QStringList names;
        for (TrackWaypoint *wp : qAsConst(waypoints))
            names << wp->name();
        qDeleteAll(waypoints);
        names.sort();
        return names;
    }

    QTemporaryDir m_dir;
    DatabaseManager *m_database = nullptr;
    std::unique_ptr<Track> m_track;
};

QTEST_MAIN(TestTrackWaypointManager)
#include "tst_trackwaypointmanager.moc"
