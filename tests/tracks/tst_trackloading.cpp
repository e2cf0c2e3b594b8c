// The track manager's loading and importing: the start-up restore of the tracks that were on
// the map, loadTrack and editTrack, and the import of track files, each with a database and a
// data folder of its own.

#include <QDir>
#include <QFile>
#include <QFutureWatcherBase>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

#include "app/progressobject.h"
#include "core/storage/databasemanager.h"
#include "core/storage/storagetesthelpers.h"
#include "settings/globalsettings.h"
#include "support/testpaths.h"
#include "support/testwait.h"
#include "support/warningrecorder.h"
#include "tracks/genericcategory.h"
#include "tracks/sortedtracklist.h"
#include "tracks/trackcategorymanager.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackmanagertestsupport.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfolderlist.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/sortedgenericfolderlist.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"

namespace {

const QDateTime START = QDateTime(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC);

QString fixture(const QString &name)
{
    return testpaths::source(VORDANTHIS_TEST_DATA "/tracks/") + name;
}

QStringList namesOf(const TrackList *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->at(i)->name());
    return names;
}

QVariantList idList(std::initializer_list<qlonglong> ids)
{
    QVariantList list;
    for (qlonglong id : ids)
        list.append(id);
    return list;
}

} // namespace

class TestTrackLoading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        qRegisterMetaType<ProgressObject *>();
        qRegisterMetaType<Track *>();
        m_settings = GlobalSettings::instance();
        QVERIFY(m_settings);
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_database = std::make_unique<DatabaseManager>(m_dir->filePath(QStringLiteral("tracks.sqlite")));
        QVERIFY(m_database->isOpen());
        m_settings->update_lastRouteId(-1);
        m_settings->update_lastEditTrackId(-1);
        m_settings->set_loadedTrackIds(QVariantList());
        m_settings->set_lastSelectedTrackFolderId(-1);
        m_settings->set_desktopWindowMode(true);
        m_settings->set_importTrackSegmentsAsTracks(false);
        m_settings->set_createNewFolderFoTrackSegments(false);
        m_settings->set_defaultTrackWidth(7);
        m_settings->set_trackWaypointLimit(100);
        m_dataFolder = QDir(m_settings->appRootPath()).filePath(QStringLiteral("import-test"));
        QDir(m_dataFolder).removeRecursively();
        QVERIFY(QDir().mkpath(m_dataFolder));
    }

    void cleanup()
    {
        m_manager.reset();
        m_database.reset();
        QDir(m_dataFolder).removeRecursively();
    }

    // loadedTrackIds 5, 9, 12 without a stored 9: 5 and 12 come back in that order with their
    // points once, the setting loses 9 and one warning names it.
    void restoreSkipsMissingTrack()
    {
        const qlonglong first = storeTrack(QStringLiteral("First"), 3, 1);
        const qlonglong gone = storeTrack(QStringLiteral("Gone"), 2, 0);
        const qlonglong last = storeTrack(QStringLiteral("Last"), 4, 2);
        storagetest::execute(dbPath(), QStringLiteral("DELETE FROM TRACKS WHERE track_id = %1").arg(gone));
        m_settings->set_loadedTrackIds(idList({first, gone, last}));

        WarningRecorder warnings;
        start();
        const QStringList missing = warnings.warnings().filter(QStringLiteral("Track with id not found"));
        QCOMPARE(namesOf(m_manager->loadedTracks()), QStringList({QStringLiteral("First"), QStringLiteral("Last")}));
        QCOMPARE(m_settings->loadedTrackIds(), idList({first, last}));
        QCOMPARE(missing, QStringList{QStringLiteral("Track with id not found: %1").arg(gone)});
        Track *lastTrack = m_manager->loadedTracks()->at(1);
        QCOMPARE(lastTrack->getTrackPointCount(), 4);
        QCOMPARE(lastTrack->waypointsSource()->count(), 2);
        QVERIFY(lastTrack->trackPointsLoaded());
        QVERIFY(lastTrack->waypointsLoaded());
        QVERIFY(lastTrack->distance() > 0.0f);
        QCOMPARE(lastTrack->loadedInMapType(), Track::LT_Track);
    }

    // The roles come back from lastRouteId and lastEditTrackId; the route wins over the edited
    // track, and the folder of the last edited track is selected.
    void restoreRoles_data()
    {
        QTest::addColumn<bool>("route");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("role");
        QTest::newRow("plain") << false << false << int(Track::LT_Track);
        QTest::newRow("route") << true << false << int(Track::LT_Route);
        QTest::newRow("recording") << false << true << int(Track::LT_TrackRecording);
        QTest::newRow("both") << true << true << int(Track::LT_Route);
    }
    void restoreRoles()
    {
        QFETCH(bool, route);
        QFETCH(bool, edited);
        QFETCH(int, role);
        const qlonglong folderId = storeFolder(QStringLiteral("Alpine"));
        const qlonglong id = storeTrack(QStringLiteral("Tour"), 2, 0, folderId);
        m_settings->set_loadedTrackIds(idList({id}));
        if (route)
            m_settings->update_lastRouteId(id);
        if (edited)
            m_settings->update_lastEditTrackId(id);
        start();
        QCOMPARE(m_manager->loadedTracks()->count(), 1);
        QCOMPARE(int(m_manager->loadedTracks()->at(0)->loadedInMapType()), role);
        const bool folderSelected = role == int(Track::LT_TrackRecording);
        QCOMPARE(m_manager->trackFolders()->getSelectedFolderId(), folderSelected ? folderId : -1);
    }

    // No restored track: the list is shown and no second stage runs. A category id that no
    // stored category has becomes the default in memory; the row keeps its value.
    void emptyRestoreAndUnknownCategory()
    {
        const qlonglong id = storeTrack(QStringLiteral("Odd"), 2, 0);
        storagetest::execute(dbPath(),
                             QStringLiteral("UPDATE TRACKS SET track_cat_id = 9999 WHERE track_id = %1").arg(id));
        m_manager = std::make_unique<TrackManager>(m_database.get());
        bool stageRan = false;
        m_manager->setPointStageSeam([&stageRan](qlonglong) { stageRan = true; });
        TRY_VERIFY(!m_manager->isLoadingTracks());
        QVERIFY(!stageRan);
        QCOMPARE(namesOf(m_manager->trackListSource()), QStringList{QStringLiteral("Odd")});
        QCOMPARE(m_manager->loadedTracks()->count(), 0);
        Track *track = m_manager->trackListSource()->at(0);
        QCOMPARE(track->cat_activity_id(), m_manager->trackCategoryManager()->defaultCategory()->dbRowId());
        QVERIFY(!track->trackPointsLoaded());
        const QString sql = QStringLiteral("SELECT track_cat_id FROM TRACKS WHERE track_id = %1").arg(id);
        QCOMPARE(storagetest::query(dbPath(), sql), QStringList{QStringLiteral("9999")});
    }

    // The user loads a restored track while the second stage holds it (the stage waits at its
    // seam until the user's load is done, in either order of the two): the track ends with its
    // points and waypoints loaded once.
    void userLoadWhileStageHolds_data()
    {
        QTest::addColumn<bool>("beforeHandOver");
        QTest::newRow("stage read, not handed over") << true;
        QTest::newRow("stage handed over, not attached") << false;
    }
    void userLoadWhileStageHolds()
    {
        QFETCH(bool, beforeHandOver);
        const qlonglong id = storeTrack(QStringLiteral("Busy"), 5, 2);
        m_settings->set_loadedTrackIds(idList({id}));
        m_manager = std::make_unique<TrackManager>(m_database.get());
        QSemaphore arrived;
        QSemaphore go;
        m_manager->setPointStageSeam([&](qlonglong) {
            arrived.release();
            go.tryAcquire(1, 20000);
        });
        TRY_VERIFY(arrived.available() > 0);
        Track *track = m_manager->trackListSource()->getTrackWithId(id);
        QVERIFY(track);
        if (!beforeHandOver) {
            go.release();
            // The stage hands over and ends; its queued request is not yet delivered.
            QThreadPool::globalInstance()->waitForDone();
            QVERIFY(m_manager->isLoadingTracks());
        }
        m_manager->loadTrack(track, Track::LT_Route, -1, false);
        if (beforeHandOver)
            go.release();
        TRY_VERIFY(!m_manager->isLoadingTracks());
        QTest::qWait(20);
        QCOMPARE(track->getTrackPointCount(), 5);
        QCOMPARE(track->waypointsSource()->count(), 2);
        QCOMPARE(track->loadedInMapType(), Track::LT_Route);
        QCOMPARE(m_manager->loadedTracks()->count(), 1);
        QCOMPARE(m_settings->loadedTrackIds(), idList({id}));
    }

    // Editing a track without points makes one stored segment with one point at the map
    // centre; a track with points puts the cursor on its last point and stores nothing.
    void editTrack_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("cursor");
        QTest::newRow("empty track") << 0 << 0;
        QTest::newRow("track with points") << 3 << 2;
    }
    void editTrack()
    {
        QFETCH(int, points);
        QFETCH(int, cursor);
        const qlonglong previousId = storeTrack(QStringLiteral("Before"), 2, 0);
        const qlonglong id = storeTrack(QStringLiteral("Drawn"), points, 0);
        start();
        Track *previous = m_manager->trackListSource()->getTrackWithId(previousId);
        m_manager->loadTrack(previous, Track::LT_TrackRecording, -1, false);
        const QGeoCoordinate centre(46.9, 7.4, 540.0);
        m_manager->update_mapCenter(centre);
        const int storedBefore = storedPointCount();

        Track *track = m_manager->trackListSource()->getTrackWithId(id);
        m_manager->editTrack(track);
        QCOMPARE(previous->loadedInMapType(), Track::LT_Track);
        QCOMPARE(m_settings->lastEditTrackId(), id);
        QCOMPARE(track->loadedInMapType(), Track::LT_TrackEditing);
        QCOMPARE(m_manager->editingMode(), TrackManager::EM_Editing);
        QCOMPARE(track->drawingIndicatorInfo()->index(), cursor);
        QCOMPARE(track->trackSegments()->count(), 1);
        if (points == 0) {
            QCOMPARE(track->getTrackPointCount(), 1);
            QCOMPARE(track->drawingIndicatorInfo()->position(), centre);
            QCOMPARE(storedPointCount(), storedBefore + 1);
            QVERIFY(track->trackSegments()->at(0)->dbRowId() > 0);
        } else {
            QCOMPARE(track->getTrackPointCount(), points);
            QCOMPARE(storedPointCount(), storedBefore);
        }
    }

    // Loading a track twice changes only its role; waypoints listed for the waypoint manager
    // are listed once, also after a later full load.
    void loadTwiceAndWaypointsOnce()
    {
        const qlonglong id = storeTrack(QStringLiteral("Twice"), 3, 2);
        start();
        Track *track = m_manager->trackListSource()->getTrackWithId(id);
        QSignalSpy manage(m_manager.get(), &TrackManager::requestShowManageTrackWaypoints);
        m_manager->manageTrackWaypoints(track);
        m_manager->manageTrackWaypoints(track);
        QCOMPARE(manage.count(), 2);
        QCOMPARE(track->waypointsSource()->count(), 2);

        m_manager->loadTrack(track, Track::LT_Track, -1, false);
        m_manager->loadTrack(track, Track::LT_Route, -1, false);
        QCOMPARE(track->waypointsSource()->count(), 2);
        QCOMPARE(track->getTrackPointCount(), 3);
        QCOMPARE(track->loadedInMapType(), Track::LT_Route);
        QCOMPARE(m_manager->loadedTracks()->count(), 1);
        QCOMPARE(m_settings->loadedTrackIds(), idList({id}));
        QCOMPARE(m_settings->lastRouteId(), id);
    }

    // A recorder's KML imports with its points and times; a KML of which nothing can be read adds
    // no track, and the message names the file and why.
    void importKmlFiles()
    {
        start();
        const QString folder = QDir(m_dir->path()).filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(folder));
        const QStringList paths = {copy(QStringLiteral("kml/read_gxtrack.kml"), folder),
                                   copy(QStringLiteral("kml/read_nothing.kml"), folder)};
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        m_manager->importTracksAsync(paths);
        TRY_COMPARE(messages.count(), 1);
        QVERIFY2(messages.at(0).at(1).toString().contains(
                     QStringLiteral("read_nothing.kml: no track, route or point in the file")),
                 qPrintable(messages.at(0).at(1).toString()));
        QVERIFY(!messages.at(0).at(1).toString().contains(QStringLiteral("read_gxtrack.kml")));
        QCOMPARE(namesOf(m_manager->trackListSource()), QStringList{QStringLiteral("Morning ride")});
        Track *track = m_manager->trackListSource()->at(0);
        // 02:02:09 to 02:02:54.
        QCOMPARE(track->duration(), qlonglong(45000));
        m_manager->loadTrack(track, Track::LT_Track, -1, false);
        const QList<TrackPoint *> points = track->getAllPoints();
        QCOMPARE(points.size(), 4);
        QCOMPARE(points.first()->time, QDateTime(QDate(2010, 5, 28), QTime(2, 2, 9), Qt::UTC));
        QCOMPARE(points.last()->time, QDateTime(QDate(2010, 5, 28), QTime(2, 2, 54), Qt::UTC));
    }

    // Three files, one of them no track file: two tracks are added, the error names the bad
    // file. A file with a display colour gets the default width and custom styling.
    void importThreeFiles()
    {
        start();
        const QString folder = QDir(m_dir->path()).filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(folder));
        const QStringList paths = {copy(QStringLiteral("import/colored.gpx"), folder),
                                   copy(QStringLiteral("import/notes.txt"), folder),
                                   copy(QStringLiteral("import/plain.gpx"), folder)};
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        QSignalSpy progress(m_manager.get(), &AbstractManager::showProgressDialog);
        m_manager->importTracksAsync(paths);
        QCOMPARE(progress.count(), 1);
        TRY_COMPARE(messages.count(), 1);
        QCOMPARE(toasts.count(), 0);
        QVERIFY(messages.at(0).at(1).toString().contains(QStringLiteral("notes.txt")));
        QVERIFY(!messages.at(0).at(1).toString().contains(QStringLiteral("plain.gpx")));
        QCOMPARE(namesOf(m_manager->trackListSource()),
                 QStringList({QStringLiteral("Lakeside"), QStringLiteral("Meadow")}));
        Track *colored = m_manager->trackListSource()->at(0);
        Track *plain = m_manager->trackListSource()->at(1);
        QCOMPARE(colored->color(), QColor(Qt::red));
        QCOMPARE(colored->line_width(), 7);
        QVERIFY(colored->customStyling());
        QCOMPARE(plain->line_width(), 4);
        QVERIFY(!plain->customStyling());
        QVERIFY(!colored->trackPointsLoaded());
        QVERIFY(colored->dbRowId() > 0);
        QCOMPARE(colored->cat_activity_id(), m_manager->trackCategoryManager()->defaultCategory()->dbRowId());
        for (const QString &path : paths)
            QVERIFY(QFile::exists(path));
    }

    // Splitting off, on, and on into a new folder.
    void importSplit_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("newFolder");
        QTest::addColumn<QStringList>("names");
        const QStringList pieces = {QStringLiteral("Hike (Seg. 1)"), QStringLiteral("Ridge (Seg. 2)"),
                                    QStringLiteral("Hike (WP)")};
        QTest::newRow("off") << false << false << QStringList{QStringLiteral("Hike")};
        QTest::newRow("on") << true << false << pieces;
        QTest::newRow("on, new folder") << true << true << pieces;
    }
    void importSplit()
    {
        QFETCH(bool, split);
        QFETCH(bool, newFolder);
        QFETCH(QStringList, names);
        const qlonglong selected = storeFolder(QStringLiteral("Alpine"));
        m_settings->set_lastSelectedTrackFolderId(selected);
        m_settings->set_importTrackSegmentsAsTracks(split);
        m_settings->set_createNewFolderFoTrackSegments(newFolder);
        start();
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        m_manager->importTracksAsync({fixture(QStringLiteral("import/hike.gpx"))});
        TRY_COMPARE(toasts.count(), 1);
        QCOMPARE(namesOf(m_manager->trackListSource()), names);

        qlonglong expectedFolder = selected;
        if (newFolder) {
            GenericFolder *folder = m_manager->trackFolders()->getFolderForLabel(QStringLiteral("Hike"));
            QVERIFY(folder);
            QVERIFY(folder->dbRowId() > 0);
            expectedFolder = folder->dbRowId();
            QCOMPARE(m_manager->trackFolders()->getSelectedFolderId(), expectedFolder);
        }
        TrackList *tracks = m_manager->trackListSource();
        for (int i = 0; i < tracks->count(); ++i) {
            QCOMPARE(tracks->at(i)->folderId(), expectedFolder);
            QCOMPARE(storedFolderOf(tracks->at(i)->dbRowId()), expectedFolder);
        }
        if (split) {
            QCOMPARE(storedCount(QStringLiteral("TRACK_POINT"), tracks->at(0)->dbRowId()), 2);
            QCOMPARE(storedCount(QStringLiteral("TRACK_POINT"), tracks->at(1)->dbRowId()), 3);
            QCOMPARE(storedCount(QStringLiteral("TRACK_POINT"), tracks->at(2)->dbRowId()), 0);
            QCOMPARE(storedCount(QStringLiteral("TRACK_WAYPOINTS"), tracks->at(2)->dbRowId()), 2);
            QVERIFY(tracks->at(1)->distance() > 0.0f);
        }
    }

    // A file in the data folder goes only after its tracks were read and stored; a file that
    // failed (no track, read in part, store failed) stays, and so does every file outside.
    void importRemovesOnlyImportedDataFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("failStore");
        QTest::addColumn<bool>("removed");
        QTest::newRow("imported") << QStringLiteral("import/plain.gpx") << false << true;
        QTest::newRow("no track") << QStringLiteral("import/notes.txt") << false << false;
        QTest::newRow("read in part") << QStringLiteral("gpx/read_truncated.gpx") << false << false;
        QTest::newRow("store failed") << QStringLiteral("import/plain.gpx") << true << false;
    }
    void importRemovesOnlyImportedDataFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, failStore);
        QFETCH(bool, removed);
        start();
        if (failStore) {
            storagetest::execute(dbPath(), QStringLiteral("CREATE TRIGGER no_points BEFORE INSERT ON TRACK_POINT "
                                                          "BEGIN SELECT RAISE(ABORT, 'full'); END;"));
        }
        const QString path = copy(name, m_dataFolder);
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        m_manager->importTrackFile(path);
        TRY_COMPARE(messages.count() + toasts.count(), 1);
        QCOMPARE(QFile::exists(path), !removed);
        QCOMPARE(toasts.count(), removed ? 1 : 0);
        if (failStore) {
            QCOMPARE(m_manager->trackListSource()->count(), 0);
            QCOMPARE(storedCount(QStringLiteral("TRACKS"), -1), 0);
        }
    }

    // Files outside the data folder stay, also when their path runs through the data folder
    // with "../" or a symbolic link inside it points outside.
    void importKeepsFilesOutside()
    {
        start();
        const QString outside = QDir(m_dir->path()).filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(outside));
        const QString plain = copy(QStringLiteral("import/plain.gpx"), outside);
        const QString dotted = m_dataFolder + QStringLiteral("/../../../../../../../../../../..") + plain;
        const QString link = QDir(m_dataFolder).filePath(QStringLiteral("linked.gpx"));
        QVERIFY(QFile::link(plain, link));
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        m_manager->importTracksAsync({plain, dotted, link});
        TRY_COMPARE(toasts.count(), 1);
        QCOMPARE(m_manager->trackListSource()->count(), 3);
        QVERIFY(QFile::exists(plain));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // Picking no file changes nothing; picking files remembers their folder.
    void pickedFiles()
    {
        start();
        m_settings->update_lastTrackImportPath(QStringLiteral("/somewhere"));
        QSignalSpy progress(m_manager.get(), &AbstractManager::showProgressDialog);
        m_manager->importPickedTracks(QStringList());
        QCOMPARE(progress.count(), 0);
        QCOMPARE(m_settings->lastTrackImportPath(), QStringLiteral("/somewhere"));
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        m_manager->importPickedTracks({fixture(QStringLiteral("import/plain.gpx"))});
        QCOMPARE(progress.count(), 1);
        QCOMPARE(m_settings->lastTrackImportPath(), QFileInfo(fixture(QStringLiteral("import/plain.gpx"))).path());
        TRY_COMPARE(toasts.count(), 1);
    }

    // Two imports at once each end with their own outcome; destroying the manager while two
    // run waits for both (their tracks are stored) and takes their watchers with it.
    void concurrentImports()
    {
        m_settings->set_importTrackSegmentsAsTracks(true);
        m_settings->set_createNewFolderFoTrackSegments(true);
        start();
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        m_manager->importTracksAsync({fixture(QStringLiteral("import/hike.gpx"))});
        m_manager->importTracksAsync({fixture(QStringLiteral("import/plain.gpx"))});
        TRY_COMPARE(toasts.count(), 2);
        QCOMPARE(m_manager->trackListSource()->count(), 4);

        m_manager->importTracksAsync({fixture(QStringLiteral("import/hike.gpx"))});
        m_manager->importTracksAsync({fixture(QStringLiteral("import/colored.gpx"))});
        QList<QPointer<QObject>> watchers;
        for (QObject *child : m_manager->children()) {
            if (child->inherits("QFutureWatcherBase"))
                watchers.append(child);
        }
        QCOMPARE(watchers.size(), 2);
        m_manager.reset();
        for (const QPointer<QObject> &watcher : qAsConst(watchers))
            QVERIFY(watcher.isNull());
        QCOMPARE(storedCount(QStringLiteral("TRACKS"), -1), 8);
    }

private:
    QString dbPath() const { return m_dir->filePath(QStringLiteral("tracks.sqlite")); }

    void start()
    {
        m_manager = std::make_unique<TrackManager>(m_database.get());
        TRY_VERIFY(!m_manager->isLoadingTracks());
    }

    qlonglong storeFolder(const QString &label) { return trackmanagertest::storeFolder(m_database.get(), label); }

    qlonglong storeTrack(const QString &name, int points, int waypoints, qlonglong folderId = -1)
    {
        Track track(START, name, QString(), 0, 0, -1);
        track.set_folderId(folderId);
        if (points > 0) {
            auto *segment = new TrackSegment();
            for (int i = 0; i < points; ++i)
                segment->points().append(
                    new TrackPoint(QGeoCoordinate(47.0 + i * 0.01, 8.0, 500.0 + i), START.addSecs(i)));
            track.trackSegments()->append(segment);
        }
        for (int i = 0; i < waypoints; ++i) {
            auto *waypoint = new TrackWaypoint();
            waypoint->update_name(QStringLiteral("WP %1").arg(i));
            waypoint->update_position(QGeoCoordinate(47.5, 8.5 + i * 0.01));
            track.waypointsSource()->append(waypoint);
        }
        if (!m_database->saveCompleteTrack(&track))
            return -1;
        return track.dbRowId();
    }

    QString copy(const QString &name, const QString &folder)
    {
        const QString target = QDir(folder).filePath(QFileInfo(name).fileName());
        QFile::remove(target);
        if (!QFile::copy(fixture(name), target))
            return QString();
        return target;
    }

    int storedPointCount()
    {
        return storagetest::query(dbPath(), QStringLiteral("SELECT COUNT(*) FROM TRACK_POINT")).value(0).toInt();
    }

    // Rows of a table: every row (trackId -1), or the points or waypoints of one track.
    int storedCount(const QString &table, qlonglong trackId)
    {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
        if (table == QLatin1String("TRACK_POINT"))
            sql += QStringLiteral(" WHERE segment_id IN (SELECT segment_id FROM TRACK_SEGMENT WHERE track_id = %1)")
                       .arg(trackId);
        else if (table == QLatin1String("TRACK_WAYPOINTS"))
            sql += QStringLiteral(" WHERE track_id = %1").arg(trackId);
        return storagetest::query(dbPath(), sql).value(0).toInt();
    }

    qlonglong storedFolderOf(qlonglong trackId)
    {
        const QString sql = QStringLiteral("SELECT track_folder FROM TRACKS WHERE track_id = %1").arg(trackId);
        return storagetest::query(dbPath(), sql).value(0, QStringLiteral("-99")).toLongLong();
    }

    GlobalSettings *m_settings = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
    std::unique_ptr<TrackManager> m_manager;
    QString m_dataFolder;
};

QTEST_GUILESS_MAIN(TestTrackLoading)
#include "tst_trackloading.moc"
