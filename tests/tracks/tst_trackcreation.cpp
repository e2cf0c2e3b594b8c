// New tracks of the track manager: an empty track, the new-track dialog, the route track of an
// accepted route search and the merge of the ticked tracks, each with a database of its own.

#include <QGeoPath>
#include <QLocale>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/textinputobject.h"
#include "core/storage/databasemanager.h"
#include "core/storage/storagetesthelpers.h"
#include "search/abstractonlineroutesearchprovider.h"
#include "search/abstractsearchproviderlist.h"
#include "search/routesearchmanager.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "tracks/sortedtracklist.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackmanagertestsupport.h"
#include "ui/translator.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/trackwaypoint.h"

using trackmanagertest::line;

namespace {

const QGeoCoordinate A(47.1, 8.1);
const QGeoCoordinate B(47.2, 8.2);

// The tables of the stored tracks, each with every one of its columns.
const QStringList TRACK_TABLES = {QStringLiteral("TRACKS"), QStringLiteral("TRACK_SEGMENT"),
                                  QStringLiteral("TRACK_POINT"), QStringLiteral("TRACK_WAYPOINTS")};

// A text of the system's short date-and-time format.
QString shortText(const QDateTime &time)
{
    return QLocale::system().toString(time, QLocale::ShortFormat);
}

QList<QGeoCoordinate> coordinatesOf(const Track *track)
{
    QList<QGeoCoordinate> coordinates;
    for (const TrackPoint *point : track->getAllPoints())
        coordinates.append(point->coordinate());
    return coordinates;
}

QList<int> segmentSizes(const Track *track)
{
    QList<int> sizes;
    for (int i = 0; i < track->trackSegments()->count(); ++i)
        sizes.append(track->trackSegments()->at(i)->points().size());
    return sizes;
}

QStringList waypointNames(const QList<TrackWaypoint *> &waypoints)
{
    QStringList names;
    for (const TrackWaypoint *waypoint : waypoints)
        names.append(waypoint->name());
    return names;
}

} // namespace

class TestTrackCreation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<TextInputObject *>();
        qRegisterMetaType<QGeoCoordinate>();
        qRegisterMetaType<QList<RoutingInstruction>>();
        m_settings = GlobalSettings::instance();
        QVERIFY(m_settings);
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_database = std::make_unique<DatabaseManager>(dbPath());
        QVERIFY(m_database->isOpen());
        trackmanagertest::resetTrackSettings(m_settings);
        m_settings->set_trackWaypointLimit(1000);
        m_alpine = trackmanagertest::storeFolder(m_database.get(), QStringLiteral("Alpine"));
        m_manager = std::make_unique<TrackManager>(m_database.get());
        TRY_VERIFY(!m_manager->isLoadingTracks());
    }

    void cleanup()
    {
        m_manager.reset();
        m_database.reset();
    }

    // A new track is stored with one segment (holding the first point when there is one),
    // listed in the selected folder with its details, and not shown.
    void createTrack_data()
    {
        QTest::addColumn<QGeoCoordinate>("firstPoint");
        QTest::newRow("without a first point") << QGeoCoordinate();
        QTest::newRow("with a first point") << QGeoCoordinate(47.3, 8.4, 512.0);
    }
    void createTrack()
    {
        QFETCH(QGeoCoordinate, firstPoint);
        m_manager->trackFolders()->setSelectedFolderId(m_alpine);
        const QDateTime before = QDateTime::currentDateTime();
        Track *track = m_manager->createTrack(QStringLiteral("Ridge"), firstPoint);
        const QDateTime after = QDateTime::currentDateTime();

        QVERIFY(track);
        QCOMPARE(m_manager->trackListSource()->count(), 1);
        QCOMPARE(m_manager->trackListSource()->at(0), track);
        QCOMPARE(track->name(), QStringLiteral("Ridge"));
        QVERIFY(track->time() >= before && track->time() <= after);
        QCOMPARE(track->folderId(), m_alpine);
        QCOMPARE(track->cat_activity_id(), 0LL);
        QCOMPARE(track->line_width(), 4);
        QVERIFY(!track->color().isValid());
        QVERIFY(track->dbRowId() >= 0);
        QVERIFY(track->trackPointsLoaded());
        QVERIFY(track->waypointsLoaded());
        QCOMPARE(track->loadedInMapType(), Track::LT_Unloaded);
        QCOMPARE(m_manager->loadedTracks()->count(), 0);
        QCOMPARE(track->trackSegments()->count(), 1);
        QVERIFY(track->trackSegments()->at(0)->dbRowId() >= 0);
        const QList<QGeoCoordinate> expected =
            firstPoint.isValid() ? QList<QGeoCoordinate>{firstPoint} : QList<QGeoCoordinate>{};
        QCOMPARE(coordinatesOf(track), expected);
        if (firstPoint.isValid()) {
            const TrackPoint *point = track->getAllPoints().first();
            QVERIFY(point->time >= before && point->time <= after);
            QVERIFY(point->dbRowId >= 0);
        }

        std::unique_ptr<Track> stored = storedCopy(track->dbRowId());
        QCOMPARE(stored->trackSegments()->count(), 1);
        QCOMPARE(coordinatesOf(stored.get()), expected);
    }

    // The dialog asks for a name, the current time preset; OK makes the track with its first
    // point at the given position and puts it into editing, Cancel makes nothing.
    void newTrackDialog_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << true;
        QTest::newRow("cancelled") << false;
    }
    void newTrackDialog()
    {
        QFETCH(bool, accepted);
        const QGeoCoordinate position(47.25, 8.25, 0.0);
        QSignalSpy requests(m_manager.get(), &AbstractManager::showTextInputDialog);
        QSignalSpy moved(m_manager.get(), &AbstractManager::moveMapCenter);
        const QDateTime before = QDateTime::currentDateTime();
        m_manager->showNewTrackDialog(position);
        const QDateTime after = QDateTime::currentDateTime();

        QCOMPARE(requests.count(), 1);
        QPointer<TextInputObject> input = requests.first().first().value<TextInputObject *>();
        QVERIFY(input);
        QCOMPARE(input->parent(), m_manager.get());
        QCOMPARE(input->title(), Translator::instance()->strDrawTrack());
        QCOMPARE(input->message(), Translator::instance()->strTrackName());
        QVERIFY2(input->inputText() == shortText(before) || input->inputText() == shortText(after),
                 qPrintable(input->inputText()));
        QCOMPARE(m_manager->trackListSource()->count(), 0);

        emit input->finished(accepted ? QuestionObject::R_Ok : QuestionObject::R_Cancel, QStringLiteral("Ridge walk"));
        TRY_VERIFY(input.isNull());

        if (!accepted) {
            QCOMPARE(m_manager->trackListSource()->count(), 0);
            QCOMPARE(storagetest::count(dbPath(), "TRACKS"), 0);
            QCOMPARE(m_manager->editingMode(), TrackManager::EM_Idle);
            return;
        }
        QCOMPARE(m_manager->trackListSource()->count(), 1);
        Track *track = m_manager->trackListSource()->at(0);
        QCOMPARE(track->name(), QStringLiteral("Ridge walk"));
        QCOMPARE(coordinatesOf(track), QList<QGeoCoordinate>({position}));
        QCOMPARE(track->loadedInMapType(), Track::LT_TrackEditing);
        QVERIFY(m_manager->loadedTracks()->contains(track));
        QCOMPARE(m_manager->editingMode(), TrackManager::EM_Editing);
        QCOMPARE(m_settings->lastEditTrackId(), track->dbRowId());
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first().first().value<QGeoCoordinate>(), position);
    }

    // A route accepted in the route search becomes a stored track: one segment of 120 points
    // a second apart, the markers as its own waypoints, the route's instructions; it takes the
    // previous route's place on the map and the map goes to its start.
    void routeFromRouteSearch()
    {
        Track *previous =
            trackmanagertest::storeTrack(m_database.get(), m_manager->trackListSource(), "Old route", -1, 3);
        m_manager->loadTrack(previous, Track::LT_Route, 1000, false);
        QCOMPARE(m_settings->lastRouteId(), previous->dbRowId());
        m_manager->trackFolders()->setSelectedFolderId(m_alpine);

        RouteSearchManager *search = m_manager->routeSearchManager();
        search->startRouteSearch(A, B);
        QCOMPARE(search->waypoints()->count(), 2);
        QList<QPointer<AbstractWaypoint>> markers{search->waypoints()->at(0), search->waypoints()->at(1)};
        auto *provider = qobject_cast<AbstractOnlineRouteSearchProvider *>(search->providersSource()->at(0));
        QVERIFY(provider);
        const QList<QGeoCoordinate> path = line(120);
        RoutingInstruction turn;
        turn.setText(QStringLiteral("Turn left"));
        emit provider->searchFinished(QGeoPath(path), {turn});
        QVERIFY(search->routeAvailable());

        QSignalSpy inputs(search, &AbstractManager::showTextInputDialog);
        QSignalSpy moved(m_manager.get(), &AbstractManager::moveMapCenter);
        entryTitled(search->topMenus(), Translator::instance()->strOk())->trigger();
        QCOMPARE(inputs.count(), 1);
        auto *input = inputs.first().first().value<TextInputObject *>();
        const QDateTime before = QDateTime::currentDateTime();
        emit input->finished(QuestionObject::R_Ok, QStringLiteral("Over the pass"));
        const QDateTime after = QDateTime::currentDateTime();

        QCOMPARE(m_manager->trackListSource()->count(), 2);
        Track *route = m_manager->trackListSource()->at(1);
        QCOMPARE(route->name(), QStringLiteral("Over the pass"));
        QCOMPARE(route->folderId(), m_alpine);
        QVERIFY(route->dbRowId() >= 0);
        QCOMPARE(route->trackSegments()->count(), 1);
        QCOMPARE(coordinatesOf(route), path);
        const QList<TrackPoint *> points = route->getAllPoints();
        QVERIFY(points.first()->time >= before && points.first()->time <= after);
        for (int i = 1; i < points.size(); ++i)
            QCOMPARE(points.at(i - 1)->time.msecsTo(points.at(i)->time), qint64(1000));
        QCOMPARE(route->duration(), 119000LL);
        QVERIFY(route->distance() > 0);
        QCOMPARE(route->getRoutingInstructions().size(), 1);
        QCOMPARE(route->getRoutingInstructions().first().text(), QStringLiteral("Turn left"));

        QCOMPARE(route->waypointsSource()->count(), 2);
        QCOMPARE(route->waypointsSource()->at(0)->position(), A);
        QCOMPARE(route->waypointsSource()->at(1)->position(), B);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(route->waypointsSource()->at(i) != markers.at(i).data());
            QVERIFY(route->waypointsSource()->at(i)->dbRowId() >= 0);
        }

        QCOMPARE(route->loadedInMapType(), Track::LT_Route);
        QCOMPARE(m_settings->lastRouteId(), route->dbRowId());
        QCOMPARE(m_manager->loadedTracks()->count(), 1);
        QCOMPARE(m_manager->loadedTracks()->at(0), route);
        QCOMPARE(previous->loadedInMapType(), Track::LT_Unloaded);
        QVERIFY(!previous->trackPointsLoaded());
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first().first().value<QGeoCoordinate>(), path.first());

        // The route search deletes its markers; the track keeps its copies.
        QVERIFY(!search->isRouteSearchActive());
        TRY_VERIFY(markers.at(0).isNull() && markers.at(1).isNull());
        QCOMPARE(route->waypointsSource()->count(), 2);

        // Stored with its instructions and its waypoints.
        std::unique_ptr<Track> stored = storedCopy(route->dbRowId());
        QCOMPARE(coordinatesOf(stored.get()), path);
        QCOMPARE(stored->waypointsSource()->count(), 2);
        const QList<Track *> listed = m_database->loadTracks();
        for (Track *track : listed) {
            if (track->dbRowId() == route->dbRowId()) {
                QCOMPARE(track->getRoutingInstructions().size(), 1);
                QCOMPARE(track->getRoutingInstructions().first().text(), QStringLiteral("Turn left"));
            }
        }
        qDeleteAll(listed);
    }

    // The merge dialog asks for a name, "New track" preset; only OK merges.
    void mergeDialog_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << true;
        QTest::newRow("cancelled") << false;
    }
    void mergeDialog()
    {
        QFETCH(bool, accepted);
        Track *ticked = trackmanagertest::storeTrack(m_database.get(), m_manager->trackListSource(), "A", -1, 2);
        ticked->set_checked(true);
        QSignalSpy requests(m_manager.get(), &AbstractManager::showTextInputDialog);
        QVERIFY(QMetaObject::invokeMethod(m_manager.get(), "mergeSelectedTracks"));
        QCOMPARE(requests.count(), 1);
        QPointer<TextInputObject> input = requests.first().first().value<TextInputObject *>();
        QVERIFY(input);
        QCOMPARE(input->parent(), m_manager.get());
        QCOMPARE(input->title(), Translator::instance()->strMergeSelected());
        QCOMPARE(input->message(), Translator::instance()->strName());
        QCOMPARE(input->inputText(), Translator::instance()->strNewTrack());

        emit input->finished(accepted ? QuestionObject::R_Ok : QuestionObject::R_Cancel, QStringLiteral("Both"));
        TRY_VERIFY(input.isNull());
        QCOMPARE(m_manager->trackListSource()->count(), accepted ? 2 : 1);
        QCOMPARE(storagetest::count(dbPath(), "TRACKS"), accepted ? 2 : 1);
        if (accepted)
            QCOMPARE(m_manager->trackListSource()->at(1)->name(), QStringLiteral("Both"));
    }

    // The ticked tracks among the rows shown, in the order shown, make the merged track: the
    // first one's time, the first category above 0, their segments and waypoints in turn. It
    // is stored and listed without its details; the ticked tracks stay as they were.
    void merge_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<bool>("alpineOnly");
        QTest::addColumn<QStringList>("onMap");
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<qlonglong>("category");
        QTest::addColumn<QList<int>>("segments");
        QTest::addColumn<QStringList>("waypoints");
        const QDateTime eight = QDateTime(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC);
        const QDateTime nine = eight.addSecs(3600);
        QTest::newRow("nothing ticked") << QStringList() << true << false << QStringList() << QDateTime() << 0LL
                                        << QList<int>() << QStringList();
        QTest::newRow("A then B") << QStringList{"A", "B"} << true << false << QStringList() << eight << 7LL
                                  << QList<int>{2, 3} << QStringList{"A1", "B1", "B2"};
        QTest::newRow("B then A, newest first") << QStringList{"A", "B"} << false << false << QStringList() << nine
                                                << 7LL << QList<int>{3, 2} << QStringList{"B1", "B2", "A1"};
        QTest::newRow("B hidden by the folder filter") << QStringList{"A", "B"} << true << true << QStringList()
                                                       << eight << 0LL << QList<int>{2} << QStringList{"A1"};
        QTest::newRow("A on the map") << QStringList{"A", "B"} << true << false << QStringList{"A"} << eight << 7LL
                                      << QList<int>{2, 3} << QStringList{"A1", "B1", "B2"};
        QTest::newRow("C not ticked") << QStringList{"B"} << true << false << QStringList() << nine << 7LL
                                      << QList<int>{3} << QStringList{"B1", "B2"};
    }
    void merge()
    {
        QFETCH(QStringList, ticked);
        QFETCH(bool, ascending);
        QFETCH(bool, alpineOnly);
        QFETCH(QStringList, onMap);
        QFETCH(QDateTime, time);
        QFETCH(qlonglong, category);
        QFETCH(QList<int>, segments);
        QFETCH(QStringList, waypoints);
        const QDateTime eight = QDateTime(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC);
        QMap<QString, Track *> tracks;
        tracks.insert("A", mergeSource("A", m_alpine, 0, eight, 2, {"A1"}));
        tracks.insert("B", mergeSource("B", -1, 7, eight.addSecs(3600), 3, {"B1", "B2"}));
        tracks.insert("C", mergeSource("C", -1, 3, eight.addSecs(7200), 1, {"C1"}));
        for (const QString &name : ticked)
            tracks.value(name)->set_checked(true);
        for (const QString &name : onMap)
            m_manager->loadTrack(tracks.value(name), Track::LT_Track, 1000, false);
        m_manager->trackList()->setSorting(SortedTrackList::ST_Date, ascending);
        // The selected folder filters the list and receives the merged track.
        if (alpineOnly)
            m_manager->trackFolders()->setSelectedFolderId(m_alpine);
        QMap<QString, QStringList> storedBefore;
        for (const QString &table : TRACK_TABLES)
            storedBefore.insert(table, dumpTable(table));

        Track *merged = mergeChecked(QStringLiteral("Merged"));

        QCOMPARE(m_manager->trackListSource()->count(), 4);
        QCOMPARE(m_manager->trackListSource()->at(3), merged);
        QCOMPARE(merged->name(), QStringLiteral("Merged"));
        QCOMPARE(merged->time(), time);
        QCOMPARE(merged->cat_activity_id(), category);
        QCOMPARE(merged->folderId(), alpineOnly ? m_alpine : -1LL);
        QVERIFY(merged->dbRowId() >= 0);
        QVERIFY(!merged->trackPointsLoaded());
        QVERIFY(!merged->waypointsLoaded());
        QCOMPARE(merged->trackSegments()->count(), 0);
        QCOMPARE(merged->loadedInMapType(), Track::LT_Unloaded);

        std::unique_ptr<Track> stored = storedCopy(merged->dbRowId());
        QCOMPARE(segmentSizes(stored.get()), segments);
        QStringList storedNames;
        for (int i = 0; i < stored->waypointsSource()->count(); ++i)
            storedNames.append(stored->waypointsSource()->at(i)->name());
        QCOMPARE(storedNames, waypoints);

        // The merged rows come after the rows that were there; those stay as they were.
        for (const QString &table : TRACK_TABLES) {
            const QStringList after = dumpTable(table);
            QCOMPARE(after.mid(0, storedBefore.value(table).size()), storedBefore.value(table));
        }
        // Tracks on the map keep their details; the others drop those loaded for the merge.
        for (auto entry = tracks.cbegin(); entry != tracks.cend(); ++entry) {
            const bool shown = onMap.contains(entry.key());
            QCOMPARE(entry.value()->trackPointsLoaded(), shown);
            QCOMPARE(entry.value()->trackSegments()->count(), shown ? 1 : 0);
        }
    }

    // A track on the map holds at most trackWaypointLimit waypoints: holding that many, its
    // stored waypoints are merged, all of them; below the limit it holds them all already.
    void mergeTakesEveryWaypoint_data()
    {
        QTest::addColumn<int>("storedWaypoints");
        QTest::addColumn<bool>("onMap");
        QTest::addColumn<int>("inMemory");
        QTest::newRow("on the map, at the limit") << 1500 << true << 1000;
        QTest::newRow("on the map, below the limit") << 999 << true << 999;
        QTest::newRow("off the map") << 1500 << false << 0;
    }
    void mergeTakesEveryWaypoint()
    {
        QFETCH(int, storedWaypoints);
        QFETCH(bool, onMap);
        QFETCH(int, inMemory);
        QStringList names;
        for (int i = 0; i < storedWaypoints; ++i)
            names.append(QStringLiteral("W%1").arg(i));
        Track *track = mergeSource("Many", -1, 0, trackmanagertest::startTime(), 2, names);
        track->set_checked(true);
        if (onMap)
            m_manager->loadTrack(track, Track::LT_Track, m_settings->trackWaypointLimit(), false);
        QCOMPARE(track->waypointsSource()->count(), inMemory);

        Track *merged = mergeChecked(QStringLiteral("Merged"));

        const QList<TrackWaypoint *> stored = m_database->loadTrackWaypoints(merged->dbRowId(), -1);
        const QStringList storedNames = waypointNames(stored);
        qDeleteAll(stored);
        QCOMPARE(storedNames.size(), storedWaypoints);
        QCOMPARE(QSet<QString>(storedNames.begin(), storedNames.end()), QSet<QString>(names.begin(), names.end()));
        QCOMPARE(track->waypointsSource()->count(), inMemory);
        QCOMPARE(storagetest::count(dbPath(), "TRACK_WAYPOINTS"), 2 * storedWaypoints);
    }

private:
    QString dbPath() const { return m_dir->filePath(QStringLiteral("maindb.sqlite")); }

    // A stored, listed track off the map, with its points and named waypoints, its details
    // dropped as after the start-up load.
    Track *mergeSource(const QString &name, qlonglong folderId, qlonglong category, const QDateTime &time, int points,
                       const QStringList &waypointNames)
    {
        Track *track =
            trackmanagertest::storeTrack(m_database.get(), m_manager->trackListSource(), name, folderId, points, time);
        track->set_cat_activity_id(category);
        m_database->saveTrack(track);
        QList<TrackWaypoint *> waypoints;
        for (const QString &waypointName : waypointNames) {
            auto *waypoint = new TrackWaypoint(QGeoCoordinate(47.0, 8.0));
            waypoint->update_name(waypointName);
            waypoints.append(waypoint);
        }
        m_database->saveTrackWaypoints(waypoints, track->dbRowId());
        qDeleteAll(waypoints);
        track->unloadData();
        return track;
    }

    // The merge as the dialog's OK starts it.
    Track *mergeChecked(const QString &name)
    {
        QSignalSpy requests(m_manager.get(), &AbstractManager::showTextInputDialog);
        QMetaObject::invokeMethod(m_manager.get(), "mergeSelectedTracks");
        auto *input = requests.value(0).value(0).value<TextInputObject *>();
        if (!input)
            return nullptr;
        const int before = m_manager->trackListSource()->count();
        emit input->finished(QuestionObject::R_Ok, name);
        TrackList *source = m_manager->trackListSource();
        return source->count() == before + 1 ? source->at(before) : nullptr;
    }

    std::unique_ptr<Track> storedCopy(qlonglong trackId)
    {
        return trackmanagertest::storedTrack(m_database.get(), trackId);
    }

    QStringList dumpTable(const QString &table) const
    {
        return storagetest::dump(dbPath(), table, storagetest::columns(dbPath(), table));
    }

    static MenuInfoItem *entryTitled(MenuInfoItemList *menu, const QString &title)
    {
        for (int i = 0; i < menu->count(); ++i) {
            if (menu->at(i)->title() == title)
                return menu->at(i);
        }
        return nullptr;
    }

    GlobalSettings *m_settings = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
    std::unique_ptr<TrackManager> m_manager;
    qlonglong m_alpine = -1;
};

QTEST_GUILESS_MAIN(TestTrackCreation)
#include "tst_trackcreation.moc"
