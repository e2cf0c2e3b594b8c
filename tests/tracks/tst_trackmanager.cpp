// The track manager: what its constructor makes and connects, the folders it keeps in step
// with the track list, and the small track operations, each with a database of its own.

#include <QAbstractItemModelTester>
#include <QGeoPositionInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "app/questionobject.h"
#include "app/textinputobject.h"
#include "core/storage/databasemanager.h"
#include "core/storage/storagetesthelpers.h"
#include "online/livetrackingmanager.h"
#include "search/routesearchmanager.h"
#include "settings/globalsettings.h"
#include "support/fakeelevationdataprovider.h"
#include "support/testwait.h"
#include "tracks/defaultlocationsource.h"
#include "tracks/genericcategorylist.h"
#include "tracks/sensormanager.h"
#include "tracks/sensortestsupport.h"
#include "tracks/sortedtracklist.h"
#include "tracks/trackcategorymanager.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackmanagertestsupport.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfolderlist.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/sortedgenericfolderlist.h"
#include "waypoints/trackwaypoint.h"

namespace {

const QDateTime START = trackmanagertest::startTime();
using trackmanagertest::line;

// The altitudes of the stored points of a track, in point order.
QVector<double> altitudes(const Track *track)
{
    QVector<double> values;
    for (const TrackPoint *point : track->getAllPoints())
        values.append(point->altitude());
    return values;
}

// The stored track owns its points: it is kept until they are read.
QVector<double> storedAltitudes(DatabaseManager *database, qlonglong trackId)
{
    const std::unique_ptr<Track> track = trackmanagertest::storedTrack(database, trackId);
    return altitudes(track.get());
}

} // namespace

class TestTrackManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        qRegisterMetaType<QuestionObject *>();
        qRegisterMetaType<TextInputObject *>();
        qRegisterMetaType<ListSelectionObject *>();
        qRegisterMetaType<ProgressObject *>();
        qRegisterMetaType<Track *>();
        qRegisterMetaType<QGeoCoordinate>();
        qRegisterMetaType<TrackManager::EditingMode>();
        m_settings = GlobalSettings::instance();
        QVERIFY(m_settings);
        // The rotation modes start the compass or course tracking: both run on fakes.
        DefaultLocationSource::setPlatformSourceFactory(sensortest::makeFakeSource);
        sensortest::useFakeCompass();
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_database = std::make_unique<DatabaseManager>(dbPath());
        QVERIFY(m_database->isOpen());
        trackmanagertest::resetTrackSettings(m_settings);
        m_manager = std::make_unique<TrackManager>(m_database.get());
        TRY_VERIFY(!m_manager->isLoadingTracks());
    }

    void cleanup()
    {
        AbstractElevationDataProvider::setFactory(nullptr);
        m_manager.reset();
        m_database.reset();
    }

    // Everything the constructor makes belongs to the manager and starts as the table says.
    void construction()
    {
        TrackManager *manager = m_manager.get();
        const QList<QObject *> owned = {manager->trackList(),           manager->trackListSource(),
                                        manager->loadedTracks(),        manager->trackCategoryManager(),
                                        manager->compassMenus(),        manager->sensorManager(),
                                        manager->routeSearchManager(),  manager->liveTrackingManager(),
                                        manager->mapPopupMenuEntries(), manager->trackFolders()};
        for (QObject *object : owned) {
            QVERIFY(object);
            QCOMPARE(object->parent(), manager);
        }
        QCOMPARE(QSet<QObject *>(owned.begin(), owned.end()).size(), owned.size());
        QCOMPARE(manager->trackList()->sourceModel(), manager->trackListSource());
        QCOMPARE(manager->trackListSource()->count(), 0);
        QCOMPARE(manager->loadedTracks()->count(), 0);
        QCOMPARE(manager->editingMode(), TrackManager::EM_Idle);
        QVERIFY(!manager->mapCenter().isValid());
        QCOMPARE(manager->compassMenus()->count(), 4);
        QCOMPARE(manager->rotationMode(), TrackManager::RM_Off);
        QVERIFY(!manager->isAltitudeProfileVisible());
        QCOMPARE(manager->mapPopupMenuEntries()->count(), 0);
        QCOMPARE(manager->routingProvider(), nullptr);
        QVERIFY(manager->trackCategoryManager()->sourceCategories()->count() > 0);
        QCOMPARE(manager->trackFolders()->storageType(), AbstractDatabaseStorageItem::ST_TrackFolder);
        QCOMPARE(manager->trackFolders()->sourceFolders()->at(0)->label(), QStringLiteral(" - "));
        QVERIFY(!manager->trackFolders()->sourceFolders()->at(0)->deletable());
        QCOMPARE(manager->trackFolders()->selectedIndex(), 0);
        QCOMPARE(manager->trackList()->folderId(), -1);
    }

    // The folder of lastSelectedTrackFolderId is selected at construction and filters the
    // track list; an id without a stored folder leaves the root selected and the filter open.
    void rememberedFolder_data()
    {
        QTest::addColumn<bool>("known");
        QTest::newRow("stored folder") << true;
        QTest::newRow("unknown folder") << false;
    }
    void rememberedFolder()
    {
        QFETCH(bool, known);
        const qlonglong alpine = storeFolder(QStringLiteral("Alpine"));
        m_settings->set_lastSelectedTrackFolderId(known ? alpine : alpine + 100);
        restart();
        QAbstractItemModelTester tester(m_manager->trackList(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        addTrack(QStringLiteral("Ridge"), alpine);
        addTrack(QStringLiteral("Lake"), -1);
        GenericFolder *selected = m_manager->trackFolders()->folders()->get(m_manager->trackFolders()->selectedIndex());
        QVERIFY(selected);
        QCOMPARE(selected->dbRowId(), known ? alpine : -1);
        QCOMPARE(m_manager->trackList()->folderId(), known ? alpine : -1);
        QCOMPARE(m_manager->trackList()->rowCount(), known ? 1 : 2);
    }

    // Heading and compass turn the map only in their own rotation mode; the orientation fix
    // is added to the heading without wrapping.
    void bearing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("compass");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<double>("bearing");
        QTest::newRow("GPS heading with fix") << int(TrackManager::RM_GPS) << false << 350.0 << true << 370.0;
        QTest::newRow("GPS ignores compass") << int(TrackManager::RM_GPS) << true << 90.0 << false << 0.0;
        QTest::newRow("compass reading") << int(TrackManager::RM_Compass) << true << 123.5 << true << 123.5;
        QTest::newRow("compass ignores heading") << int(TrackManager::RM_Compass) << false << 90.0 << false << 0.0;
        QTest::newRow("off heading") << int(TrackManager::RM_Off) << false << 90.0 << false << 0.0;
        QTest::newRow("off compass") << int(TrackManager::RM_Off) << true << 90.0 << false << 0.0;
        QTest::newRow("manual heading") << int(TrackManager::RM_Manual) << false << 90.0 << false << 0.0;
        QTest::newRow("manual compass") << int(TrackManager::RM_Manual) << true << 90.0 << false << 0.0;
    }
    void bearing()
    {
        QFETCH(int, mode);
        QFETCH(bool, compass);
        QFETCH(double, value);
        QFETCH(bool, emitted);
        QFETCH(double, bearing);
        SensorManager *sensors = m_manager->sensorManager();
        sensors->update_orientationFixDegrees(20);
        m_manager->update_rotationMode(TrackManager::RotationMode(mode));
        QSignalSpy spy(m_manager.get(), &TrackManager::changeMapBearing);
        if (compass)
            emit sensors->compassReadingChanged(value);
        else
            emit sensors->headingChanged(value);
        QCOMPARE(spy.count(), emitted ? 1 : 0);
        if (emitted)
            QCOMPARE(spy.first().first().toDouble(), bearing);
    }

    // A deleted folder: with its content kept, its tracks move to the root and are stored;
    // with its content deleted, its tracks off the map are deleted (those on the map stay);
    // tracks of other folders are left alone either way.
    void folderDeleted_data()
    {
        QTest::addColumn<bool>("deleteContent");
        QTest::newRow("content kept") << false;
        QTest::newRow("content deleted") << true;
    }
    void folderDeleted()
    {
        QFETCH(bool, deleteContent);
        const qlonglong alpine = storeFolder(QStringLiteral("Alpine"));
        const qlonglong coast = storeFolder(QStringLiteral("Coast"));
        restart();
        Track *stored = addTrack(QStringLiteral("Ridge"), alpine);
        Track *shown = addTrack(QStringLiteral("Summit"), alpine);
        Track *other = addTrack(QStringLiteral("Cliffs"), coast);
        show(shown, Track::LT_Track);
        const qlonglong storedId = stored->dbRowId();
        QPointer<Track> storedGuard(stored);

        emit m_manager->trackFolders()->folderDeleted(alpine, deleteContent);

        QCOMPARE(other->folderId(), coast);
        QCOMPARE(m_manager->trackListSource()->indexOf(shown) >= 0, true);
        if (deleteContent) {
            QCOMPARE(m_manager->trackListSource()->count(), 2);
            TRY_VERIFY(storedGuard.isNull());
            QCOMPARE(shown->folderId(), alpine);
            QVERIFY(!storedIdsOf().contains(storedId));
            QCOMPARE(storedIdsOf().size(), 2);
        } else {
            QCOMPARE(m_manager->trackListSource()->count(), 3);
            QCOMPARE(stored->folderId(), -1);
            QCOMPARE(shown->folderId(), -1);
            QCOMPARE(storedFolderOf(storedId), -1);
            QCOMPARE(storedFolderOf(shown->dbRowId()), -1);
        }
        QCOMPARE(storedFolderOf(other->dbRowId()), coast);
        verifyInvariant();
    }

    // A track whose rows cannot be deleted stays listed in its folder, with a warning,
    // instead of vanishing until the next start.
    void folderDeletedKeepsTrackWhoseRowsStay()
    {
        const qlonglong alpine = storeFolder(QStringLiteral("Alpine"));
        restart();
        Track *kept = addTrack(QStringLiteral("Ridge"), alpine);
        Track *gone = addTrack(QStringLiteral("Pass"), alpine);
        QPointer<Track> goneGuard(gone);
        storagetest::execute(dbPath(), QStringLiteral("CREATE TRIGGER keep_track BEFORE DELETE ON TRACKS WHEN "
                                                      "old.track_id = %1 BEGIN SELECT RAISE(ABORT, 'kept'); END;")
                                           .arg(kept->dbRowId()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Track not deleted with its folder")));
        emit m_manager->trackFolders()->folderDeleted(alpine, true);
        TRY_VERIFY(goneGuard.isNull());
        QCOMPARE(m_manager->trackListSource()->count(), 1);
        QCOMPARE(m_manager->trackListSource()->at(0), kept);
        QCOMPARE(kept->folderId(), alpine);
        QCOMPARE(storedIdsOf(), QList<qlonglong>({kept->dbRowId()}));
    }

    // A selected folder row filters the track list by its folder (the root row by its id
    // -1, which shows every track); a row without a folder leaves the filter alone.
    void folderSelection_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("expectedFolder");
        QTest::addColumn<int>("rows");
        QTest::newRow("folder") << "Alpine"
                                << "Alpine" << 1;
        QTest::newRow("root") << " - "
                              << " - " << 3;
        QTest::newRow("no row") << "-1"
                                << "Coast" << 2;
        QTest::newRow("past the end") << "99"
                                      << "Coast" << 2;
    }
    void folderSelection()
    {
        QFETCH(QString, row);
        QFETCH(QString, expectedFolder);
        QFETCH(int, rows);
        QMap<QString, qlonglong> ids{{QStringLiteral(" - "), -1}};
        ids.insert(QStringLiteral("Alpine"), storeFolder(QStringLiteral("Alpine")));
        ids.insert(QStringLiteral("Coast"), storeFolder(QStringLiteral("Coast")));
        restart();
        QAbstractItemModelTester tester(m_manager->trackList(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        addTrack(QStringLiteral("Ridge"), ids.value(QStringLiteral("Alpine")));
        addTrack(QStringLiteral("Cliffs"), ids.value(QStringLiteral("Coast")));
        addTrack(QStringLiteral("Dunes"), ids.value(QStringLiteral("Coast")));
        GenericFolderManager *folders = m_manager->trackFolders();
        folders->set_selectedIndex(rowOf(QStringLiteral("Coast")));
        QCOMPARE(m_manager->trackList()->folderId(), ids.value(QStringLiteral("Coast")));

        bool isNumber = false;
        const int number = row.toInt(&isNumber);
        folders->set_selectedIndex(isNumber ? number : rowOf(row));
        QCOMPARE(m_manager->trackList()->folderId(), ids.value(expectedFolder));
        QCOMPARE(m_manager->trackList()->rowCount(), rows);
    }

    // The folders' dialog requests come out as the manager's own.
    void folderDialogsRelayed()
    {
        GenericFolderManager *folders = m_manager->trackFolders();
        QSignalSpy message(m_manager.get(), &AbstractManager::showMessageDialog);
        QSignalSpy question(m_manager.get(), &AbstractManager::showQuestionDialog);
        QSignalSpy textInput(m_manager.get(), &AbstractManager::showTextInputDialog);
        QSignalSpy selection(m_manager.get(), &AbstractManager::showListSelectionDialog);
        QuestionObject questionObject(QStringLiteral("Q"), QString());
        TextInputObject textObject(QStringLiteral("T"), QString());
        ListSelectionObject selectionObject(QStringLiteral("L"), ListSelectionObject::SM_SingleSelection);
        emit folders->showMessageDialog(QStringLiteral("Title"), QStringLiteral("Text"));
        emit folders->showQuestionDialog(&questionObject);
        emit folders->showTextInputDialog(&textObject);
        emit folders->showListSelectionDialog(&selectionObject);
        QCOMPARE(message.count(), 1);
        QCOMPARE(message.first(), QVariantList({QStringLiteral("Title"), QStringLiteral("Text")}));
        QCOMPARE(question.count(), 1);
        QCOMPARE(question.first().first().value<QuestionObject *>(), &questionObject);
        QCOMPARE(textInput.count(), 1);
        QCOMPARE(textInput.first().first().value<TextInputObject *>(), &textObject);
        QCOMPARE(selection.count(), 1);
        QCOMPARE(selection.first().first().value<ListSelectionObject *>(), &selectionObject);
    }

    // Taking a track off the map clears its role, its place in the map lists and settings,
    // the route and edit settings that named it with the state that went with them, and its
    // data when asked.
    void unloadTrack_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("unloadData");
        QTest::newRow("route, data dropped") << int(Track::LT_Route) << true;
        QTest::newRow("edited track, data kept") << int(Track::LT_TrackEditing) << false;
        QTest::newRow("track, data kept") << int(Track::LT_Track) << false;
        QTest::newRow("track, data dropped") << int(Track::LT_Track) << true;
    }
    void unloadTrack()
    {
        QFETCH(int, role);
        QFETCH(bool, unloadData);
        Track *track = addTrack(QStringLiteral("Ridge"), -1, 3);
        Track *other = addTrack(QStringLiteral("Lake"), -1, 3);
        show(track, Track::LoadedType(role));
        show(other, Track::LT_Track);
        m_settings->loadedTrackIdsRef().append(track->dbRowId());
        const bool route = role == Track::LT_Route;
        const bool edited = role == Track::LT_TrackEditing;
        m_settings->update_lastRouteId(route ? track->dbRowId() : other->dbRowId());
        m_settings->update_lastEditTrackId(edited ? track->dbRowId() : other->dbRowId());
        m_manager->update_isAltitudeProfileVisible(true);
        m_manager->update_editingMode(TrackManager::EM_Editing);
        QSignalSpy removed(track, &Track::removeFromLoadedTrack);
        QSignalSpy loadedIdsChanged(m_settings, &GlobalSettings::loadedTrackIdsChanged);

        m_manager->unloadTrack(track, unloadData);

        QCOMPARE(track->loadedInMapType(), Track::LT_Unloaded);
        QCOMPARE(removed.count(), 1);
        QVERIFY(!m_manager->loadedTracks()->contains(track));
        QVERIFY(!m_settings->loadedTrackIds().contains(track->dbRowId()));
        QCOMPARE(loadedIdsChanged.count(), 0);
        QCOMPARE(m_settings->lastRouteId(), route ? -1 : other->dbRowId());
        QCOMPARE(m_manager->isAltitudeProfileVisible(), !route);
        QCOMPARE(m_settings->lastEditTrackId(), edited ? -1 : other->dbRowId());
        QCOMPARE(m_manager->editingMode(), edited ? TrackManager::EM_Idle : TrackManager::EM_Editing);
        QCOMPARE(track->trackPointsLoaded(), !unloadData);
        QCOMPARE(track->getTrackPointCount(), unloadData ? 0 : 3);
        QCOMPARE(other->loadedInMapType(), Track::LT_Track);
        QCOMPARE(other->getTrackPointCount(), 3);
        verifyInvariant();

        m_manager->unloadTrack(nullptr, true);
        verifyInvariant();
    }

    // Removing all tracks from the map keeps the recording track while a recording runs.
    void unloadAllTracks_data()
    {
        QTest::addColumn<bool>("recording");
        QTest::newRow("idle") << false;
        QTest::newRow("recording") << true;
    }
    void unloadAllTracks()
    {
        QFETCH(bool, recording);
        Track *plain = addTrack(QStringLiteral("Ridge"), -1, 2);
        Track *recorded = addTrack(QStringLiteral("Today"), -1, 2);
        Track *route = addTrack(QStringLiteral("Route"), -1, 2);
        Track *off = addTrack(QStringLiteral("Lake"), -1, 0);
        show(plain, Track::LT_Track);
        show(recorded, Track::LT_TrackRecording);
        show(route, Track::LT_Route);
        m_manager->update_editingMode(recording ? TrackManager::EM_Recording : TrackManager::EM_Idle);

        m_manager->unloadAllTracks();

        QCOMPARE(plain->loadedInMapType(), Track::LT_Unloaded);
        QCOMPARE(route->loadedInMapType(), Track::LT_Unloaded);
        QCOMPARE(off->loadedInMapType(), Track::LT_Unloaded);
        QVERIFY(!plain->trackPointsLoaded());
        QCOMPARE(recorded->loadedInMapType(), recording ? Track::LT_TrackRecording : Track::LT_Unloaded);
        QCOMPARE(recorded->trackPointsLoaded(), recording);
        QCOMPARE(m_manager->loadedTracks()->count(), recording ? 1 : 0);
        verifyInvariant();
    }

    // The map moves to the first point, or to the last of a reversed track; outside desktop
    // window mode the sub views close too.
    void gotoTrackStart_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<bool>("desktopWindowMode");
        QTest::addColumn<int>("expectedPoint");
        QTest::addColumn<bool>("closesViews");
        QTest::newRow("forward") << 3 << false << true << 0 << false;
        QTest::newRow("reversed") << 3 << true << true << 2 << false;
        QTest::newRow("single window") << 3 << false << false << 0 << true;
        QTest::newRow("no points") << 0 << false << false << -1 << false;
    }
    void gotoTrackStart()
    {
        QFETCH(int, points);
        QFETCH(bool, reverse);
        QFETCH(bool, desktopWindowMode);
        QFETCH(int, expectedPoint);
        QFETCH(bool, closesViews);
        Track *track = addTrack(QStringLiteral("Ridge"), -1, points);
        track->set_reverse(reverse);
        m_settings->set_desktopWindowMode(desktopWindowMode);
        QSignalSpy moved(m_manager.get(), &AbstractManager::moveMapCenter);
        QSignalSpy closed(m_manager.get(), &AbstractManager::requestAllSubViewsClose);
        m_manager->gotoTrackStart(track);
        QCOMPARE(moved.count(), expectedPoint >= 0 ? 1 : 0);
        if (expectedPoint >= 0)
            QCOMPARE(moved.first().first().value<QGeoCoordinate>(), line(points).at(expectedPoint));
        QCOMPARE(closed.count(), closesViews ? 1 : 0);
    }

    void gotoTrackStartOfNothing()
    {
        QSignalSpy moved(m_manager.get(), &AbstractManager::moveMapCenter);
        QTest::ignoreMessage(QtWarningMsg, "gotoTrackStart: track is nullptr");
        m_manager->gotoTrackStart(nullptr);
        QCOMPARE(moved.count(), 0);
    }

    // The chosen track is drawn on top: z 1 for it, 0 for the others on the map; a track not
    // on the map lifts nothing.
    void moveTrackToTop()
    {
        QList<Track *> tracks;
        for (const char *name : {"One", "Two", "Three"}) {
            tracks.append(addTrack(QString::fromLatin1(name), -1, 1));
            show(tracks.last(), Track::LT_Track);
        }
        tracks.first()->set_preferredZIndex(1);
        Track *off = addTrack(QStringLiteral("Off"), -1, 1);
        QSignalSpy thirdChanged(tracks.at(2), &Track::preferredZIndexChanged);

        m_manager->moveTrackToTop(tracks.at(1));
        QCOMPARE(zIndexes(tracks), QList<int>({0, 1, 0}));
        QCOMPARE(thirdChanged.count(), 0);

        m_manager->moveTrackToTop(off);
        QCOMPARE(zIndexes(tracks), QList<int>({0, 0, 0}));
        QCOMPARE(off->preferredZIndex(), 0);
        verifyInvariant();
    }

    // Finishing a drawing leaves the edited track on the map as the last edited one and ends
    // editing; lastEditTrackId keeps its value.
    void finishDrawing_data()
    {
        QTest::addColumn<bool>("known");
        QTest::newRow("edited track") << true;
        QTest::newRow("no such track") << false;
    }
    void finishDrawing()
    {
        QFETCH(bool, known);
        Track *track = addTrack(QStringLiteral("Drawn"), -1, 2);
        show(track, Track::LT_TrackEditing);
        const qlonglong editId = known ? track->dbRowId() : track->dbRowId() + 100;
        m_settings->update_lastEditTrackId(editId);
        m_manager->update_editingMode(TrackManager::EM_Editing);
        QSignalSpy mode(m_manager.get(), &TrackManager::editingModeChanged);

        m_manager->finishDrawing();

        QCOMPARE(track->loadedInMapType(), known ? Track::LT_TrackRecording : Track::LT_TrackEditing);
        QCOMPARE(m_manager->editingMode(), TrackManager::EM_Idle);
        QCOMPARE(mode.count(), 1);
        QCOMPARE(m_settings->lastEditTrackId(), editId);
        m_manager->finishDrawing();
        QCOMPARE(mode.count(), 1);
        verifyInvariant();
    }

    void durationText_data()
    {
        QTest::addColumn<qlonglong>("duration");
        QTest::addColumn<bool>("includeSeconds");
        QTest::addColumn<bool>("includeMS");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0LL << false << false << "00:00";
        QTest::newRow("milliseconds") << 5025678LL << false << true << "01:23:45.678";
        QTest::newRow("milliseconds win") << 5025678LL << true << true << "01:23:45.678";
        QTest::newRow("seconds") << 5025678LL << true << false << "01:23:45";
        QTest::newRow("minutes") << 5025678LL << false << false << "01:23";
        QTest::newRow("one day") << 86400000LL << true << false << "24:00:00";
        QTest::newRow("over a day, ms") << 90000000LL << false << true << "25:00:00.000";
        QTest::newRow("over a day, s") << 90000000LL << true << false << "25:00:00";
        QTest::newRow("over a day") << 90000000LL << false << false << "25:00";
        QTest::newRow("negative") << -1LL << true << true << "";
    }
    void durationText()
    {
        QFETCH(qlonglong, duration);
        QFETCH(bool, includeSeconds);
        QFETCH(bool, includeMS);
        QFETCH(QString, text);
        QCOMPARE(m_manager->getDurationAsString(duration, includeSeconds, includeMS), text);
    }

    // A dragged waypoint takes the new latitude and longitude, keeps its altitude and is
    // stored, also when it did not move.
    void updateTrackWaypointPosition()
    {
        Track *track = addTrack(QStringLiteral("Ridge"), -1, 1);
        auto *waypoint = new TrackWaypoint(QGeoCoordinate(47.0, 8.0, 1234.0));
        waypoint->update_name(QStringLiteral("Hut"));
        track->waypointsSource()->append(waypoint);
        QVERIFY(m_database->saveTrackWaypoint(waypoint, track->dbRowId()));
        QSignalSpy moved(waypoint, &AbstractWaypoint::positionChanged);

        m_manager->updateTrackWaypointPosition(waypoint, track, QGeoCoordinate(47.5, 8.5, 0.0));
        QCOMPARE(waypoint->position(), QGeoCoordinate(47.5, 8.5, 1234.0));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(storedWaypoint(track)->position(), QGeoCoordinate(47.5, 8.5, 1234.0));

        waypoint->update_name(QStringLiteral("Hut 2"));
        m_manager->updateTrackWaypointPosition(waypoint, track, QGeoCoordinate(47.5, 8.5));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(storedWaypoint(track)->name(), QStringLiteral("Hut 2"));

        m_manager->updateTrackWaypointPosition(nullptr, track, QGeoCoordinate(1, 1));
        m_manager->updateTrackWaypointPosition(waypoint, nullptr, QGeoCoordinate(1, 1));
        QCOMPARE(waypoint->position(), QGeoCoordinate(47.5, 8.5, 1234.0));
    }

    // The altitudes of the provider replace those of the points by index, except where it has
    // no data; they are stored, the track signals, and a toast reports success. A cancelled
    // answer changes nothing; a refused store shows the error with the track's name, and the
    // track holds the stored altitudes again. The progress always ends and the provider is
    // released; a track that is not on the map loses its data again.
    void fixTrackHeights_data()
    {
        QTest::addColumn<QVector<double>>("answer");
        QTest::addColumn<bool>("canceled");
        QTest::addColumn<bool>("onMap");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QVector<double>>("expected");
        const QVector<double> all{10, 20, 30};
        const QVector<double> before{100, 200, 300};
        QTest::newRow("every point") << all << false << true << false << all;
        QTest::newRow("fewer values") << QVector<double>{10} << false << true << false << QVector<double>{10, 200, 300};
        QTest::newRow("no data kept") << QVector<double>{10, -32768.0, 30} << false << true << false
                                      << QVector<double>{10, 200, 30};
        QTest::newRow("cancelled") << all << true << true << false << before;
        QTest::newRow("off the map") << all << false << false << false << all;
        QTest::newRow("not stored, on the map") << all << false << true << true << before;
        QTest::newRow("not stored, off the map") << all << false << false << true << before;
    }
    void fixTrackHeights()
    {
        QFETCH(QVector<double>, answer);
        QFETCH(bool, canceled);
        QFETCH(bool, onMap);
        QFETCH(bool, refused);
        QFETCH(QVector<double>, expected);
        QList<FakeElevationDataProvider *> created;
        AbstractElevationDataProvider::setFactory(FakeElevationDataProvider::factory(answer, canceled, &created));
        Track *track = addTrack(QStringLiteral("Ridge"), -1, 3);
        if (onMap)
            show(track, Track::LT_Track);
        else
            track->unloadData();
        if (refused)
            storagetest::execute(dbPath(), QStringLiteral("CREATE TRIGGER keep_points BEFORE UPDATE ON TRACK_POINT "
                                                          "BEGIN SELECT RAISE(ABORT, 'full'); END;"));
        QSignalSpy progressShown(m_manager.get(), &AbstractManager::showProgressDialog);
        QSignalSpy toast(m_manager.get(), &AbstractManager::showToast);
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        QSignalSpy updated(track, &Track::elevationDataUpdated);

        m_manager->fixTrackHeights(track);

        QCOMPARE(progressShown.count(), 1);
        QPointer<ProgressObject> progress = progressShown.first().first().value<ProgressObject *>();
        QVERIFY(progress);
        QCOMPARE(progress->parent(), m_manager.get());
        QVERIFY(!progress->cancelable());
        QCOMPARE(progress->title(), Translator::instance()->strProcessing());
        QCOMPARE(progress->message(), Translator::instance()->strFixingTrackHeightData());
        QSignalSpy finished(progress.data(), &ProgressObject::finished);
        QCOMPARE(created.size(), 1);
        QPointer<FakeElevationDataProvider> provider = created.first();
        QCOMPARE(provider->requests(), QList<QList<QGeoCoordinate>>({line(3)}));
        QVERIFY(!provider->silentMode());

        TRY_COMPARE(finished.count(), 1);
        TRY_VERIFY(progress.isNull());
        TRY_VERIFY(provider.isNull());
        QCOMPARE(toast.count(), canceled || refused ? 0 : 1);
        if (!canceled && !refused)
            QCOMPARE(toast.first(), QVariantList({Translator::instance()->strSuccess(), true, 3000}));
        QCOMPARE(messages.count(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(messages.first(), QVariantList({Translator::instance()->strError(),
                                                     QStringLiteral("The changes to 'Ridge' could not be saved; the "
                                                                    "track shows what is stored.")}));
        QCOMPARE(updated.count(), canceled ? 0 : 1);
        QCOMPARE(storedAltitudes(m_database.get(), track->dbRowId()), expected);
        QCOMPARE(track->trackPointsLoaded(), onMap);
        if (onMap)
            QCOMPARE(altitudes(track), expected);
    }

    // A track deleted before the answer: the answer only ends the progress and releases the
    // provider.
    void fixTrackHeightsOfDeletedTrack()
    {
        QList<FakeElevationDataProvider *> created;
        AbstractElevationDataProvider::setFactory(FakeElevationDataProvider::factory({10, 20, 30}, false, &created));
        Track *track = addTrack(QStringLiteral("Ridge"), -1, 3);
        const qlonglong trackId = track->dbRowId();
        QSignalSpy progressShown(m_manager.get(), &AbstractManager::showProgressDialog);
        QSignalSpy toast(m_manager.get(), &AbstractManager::showToast);
        m_manager->fixTrackHeights(track);
        QPointer<ProgressObject> progress = progressShown.value(0).value(0).value<ProgressObject *>();
        QVERIFY(progress);
        QSignalSpy finished(progress.data(), &ProgressObject::finished);
        QPointer<FakeElevationDataProvider> provider = created.value(0);
        m_manager->trackListSource()->remove(track);
        delete track;

        TRY_COMPARE(finished.count(), 1);
        TRY_VERIFY(progress.isNull());
        TRY_VERIFY(provider.isNull());
        QCOMPARE(toast.count(), 0);
        QCOMPARE(storedAltitudes(m_database.get(), trackId), QVector<double>({100, 200, 300}));
    }

    // Without points there is nothing to ask: no progress, no provider.
    void fixTrackHeightsWithoutPoints()
    {
        QList<FakeElevationDataProvider *> created;
        AbstractElevationDataProvider::setFactory(FakeElevationDataProvider::factory({10}, false, &created));
        Track *track = addTrack(QStringLiteral("Empty"), -1, 0);
        QSignalSpy progressShown(m_manager.get(), &AbstractManager::showProgressDialog);
        m_manager->fixTrackHeights(track);
        QCOMPARE(progressShown.count(), 0);
        QCOMPARE(created.size(), 0);
    }

    // A point appended to a track without segments first gets a new stored segment; the next
    // goes into the same segment. Nothing signals or recomputes.
    void navigateToPosition_data()
    {
        QTest::addColumn<bool>("hasPosition");
        QTest::newRow("from the current position") << true;
        QTest::newRow("from the map centre without a position") << false;
    }

    // "Navigate here" prepares a route search from where the user is; nothing is sent yet.
    void navigateToPosition()
    {
        QFETCH(bool, hasPosition);
        const QGeoCoordinate here(47.5, 8.5);
        const QGeoCoordinate centre(46.0, 7.0);
        const QGeoCoordinate target(47.6, 8.7);
        m_manager->update_mapCenter(centre);
        if (hasPosition)
            m_manager->sensorManager()->updateGeoPosition(QGeoPositionInfo(here, START));
        RouteSearchManager *search = m_manager->routeSearchManager();
        QSignalSpy progress(search, &AbstractManager::showProgressDialog);
        search->set_referencePosition(QGeoCoordinate(40.0, 5.0));
        m_manager->navigateToPosition(target);
        QVERIFY(search->isRouteSearchActive());
        QCOMPARE(search->waypoints()->count(), 2);
        QCOMPARE(search->waypoints()->at(0)->position(), hasPosition ? here : centre);
        QCOMPARE(search->waypoints()->at(1)->position(), target);
        QCOMPARE(search->routePath().path(), QList<QGeoCoordinate>({hasPosition ? here : centre, target}));
        QVERIFY(search->topMenus()->at(2)->visible());

        // A second request replaces the markers of the first.
        m_manager->navigateToPosition(centre);
        QCOMPARE(search->waypoints()->count(), 2);
        QCOMPARE(search->waypoints()->at(1)->position(), centre);
        QCOMPARE(progress.count(), 0);
    }

    void appendTrackPoint()
    {
        Track *track = addTrack(QStringLiteral("Ridge"), -1, 0);
        QSignalSpy added(track, &Track::trackPointAdded);
        QSignalSpy distance(track, &Track::distanceChanged);
        auto *first = new TrackPoint(QGeoCoordinate(47.0, 8.0, 500.0), START);
        m_manager->appendTrackPoint(track, first);
        QCOMPARE(track->trackSegments()->count(), 1);
        TrackSegment *segment = track->trackSegments()->at(0);
        QVERIFY(segment->dbRowId() >= 0);
        QCOMPARE(segment->points(), QList<TrackPoint *>({first}));
        QVERIFY(first->dbRowId >= 0);

        auto *second = new TrackPoint(QGeoCoordinate(47.001, 8.0, 510.0), START.addSecs(10));
        m_manager->appendTrackPoint(track, second);
        QCOMPARE(track->trackSegments()->count(), 1);
        QCOMPARE(segment->points(), QList<TrackPoint *>({first, second}));
        QCOMPARE(added.count(), 0);
        QCOMPARE(distance.count(), 0);
        QCOMPARE(storagetest::count(dbPath(), "TRACK_SEGMENT"), 1);
        QCOMPARE(storagetest::query(dbPath(), QStringLiteral("SELECT segment_id FROM TRACK_POINT")),
                 QStringList({QString::number(segment->dbRowId()), QString::number(segment->dbRowId())}));
    }

private:
    QString dbPath() const { return m_dir->filePath(QStringLiteral("maindb.sqlite")); }

    // A stored track folder; the manager under test lists it after restart().
    qlonglong storeFolder(const QString &label) { return trackmanagertest::storeFolder(m_database.get(), label); }

    // A new manager over the same database, as at the next start.
    void restart()
    {
        m_manager.reset();
        m_manager = std::make_unique<TrackManager>(m_database.get());
        TRY_VERIFY(!m_manager->isLoadingTracks());
    }

    int rowOf(const QString &label) const
    {
        SortedGenericFolderList *folders = m_manager->trackFolders()->folders();
        for (int row = 0; row < folders->rowCount(); ++row) {
            if (folders->get(row)->label() == label)
                return row;
        }
        return -1;
    }

    // A stored track with its points, in the source list, off the map.
    Track *addTrack(const QString &name, qlonglong folderId, int points = 0)
    {
        return trackmanagertest::storeTrack(m_database.get(), m_manager->trackListSource(), name, folderId, points);
    }

    // What loading a track does to the map lists and settings.
    void show(Track *track, Track::LoadedType role)
    {
        track->update_loadedInMapType(role);
        m_manager->loadedTracks()->append(track);
        m_settings->loadedTrackIdsRef().append(track->dbRowId());
    }

    void verifyInvariant()
    {
        TrackList *source = m_manager->trackListSource();
        for (int i = 0; i < source->count(); ++i) {
            Track *track = source->at(i);
            const bool shown = track->loadedInMapType() != Track::LT_Unloaded;
            QVERIFY2(m_manager->loadedTracks()->contains(track) == shown, qPrintable(track->name()));
            QVERIFY2(m_settings->loadedTrackIds().contains(track->dbRowId()) == shown, qPrintable(track->name()));
        }
    }

    QList<qlonglong> storedIdsOf()
    {
        QList<qlonglong> ids;
        const QString sql = QStringLiteral("SELECT track_id FROM TRACKS ORDER BY track_id");
        for (const QString &id : storagetest::query(dbPath(), sql))
            ids.append(id.toLongLong());
        return ids;
    }

    qlonglong storedFolderOf(qlonglong trackId)
    {
        const QString sql = QStringLiteral("SELECT track_folder FROM TRACKS WHERE track_id = %1").arg(trackId);
        return storagetest::query(dbPath(), sql).value(0, QStringLiteral("-99")).toLongLong();
    }

    std::unique_ptr<TrackWaypoint> storedWaypoint(Track *track)
    {
        QList<TrackWaypoint *> stored = m_database->loadTrackWaypoints(track->dbRowId(), -1);
        std::unique_ptr<TrackWaypoint> first(stored.value(0));
        qDeleteAll(stored.mid(1));
        return first;
    }

    static QList<int> zIndexes(const QList<Track *> &tracks)
    {
        QList<int> values;
        for (const Track *track : tracks)
            values.append(track->preferredZIndex());
        return values;
    }

    GlobalSettings *m_settings = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
    std::unique_ptr<TrackManager> m_manager;
};

QTEST_GUILESS_MAIN(TestTrackManager)
#include "tst_trackmanager.moc"
