// The track, segment, point, waypoint and overlay tables through the storage facade:
// creation, round trips across a restart (NULL for "no value"), bulk writes, owners,
// all-or-nothing saves and deletions, media files, and the waypoint queries.

#include <QFile>
#include <QGeoRectangle>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "core/storage/databasemanager.h"
#include "media/mediaentry.h"
#include "settings/globalsettings.h"
#include "storagetesthelpers.h"
#include "tracks/track.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/storedoverlayfactory.h"
#include "waypoints/trackwaypoint.h"

using namespace storagetest;

namespace {

TrackPoint *makePoint(double lat, double lon, double alt, qint64 ms, short bpm = 0)
{
    return new TrackPoint(QGeoCoordinate(lat, lon, alt), ms < 0 ? QDateTime() : QDateTime::fromMSecsSinceEpoch(ms),
                          1.5f, 90.0f, 3.25f, 200.0f, bpm, short(-2), 21.5f, 300.0f, 40.0f, short(-7), 12, 1013, 33);
}

/// A track of two segments (three and two points) and two waypoints.
Track *makeTrack()
{
    auto *track = new Track(QDateTime::fromMSecsSinceEpoch(1700000000000LL), "Tour", "desc", 0, 0, 4);
    auto *first = new TrackSegment(0, QDateTime(), 0, "first", "one");
    first->points() << makePoint(47.0, 11.0, 600.0, 1700000000000LL, 100)
                    << makePoint(47.001, 11.001, qQNaN(), 1700000010000LL, -1) << makePoint(47.002, 11.002, 610.0, -1);
    auto *second = new TrackSegment(0, QDateTime(), 0, "second", QString());
    second->update_color(QColor(10, 20, 30, 40));
    second->points() << makePoint(47.1, 11.1, 700.0, 1700000100000LL) << makePoint(47.2, 11.2, 0.0, 1700000200000LL);
    track->trackSegments()->append(QList<TrackSegment *>{first, second});
    auto *hut = new TrackWaypoint(QGeoCoordinate(47.05, 11.05, 650));
    hut->update_name("Hut");
    hut->media()->append(
        new MediaEntry(MediaEntry::MT_Audio, GlobalSettings::instance()->appRootPath() + "/media/hut.wav", true));
    auto *spring = new TrackWaypoint(QGeoCoordinate(47.15, 11.15));
    spring->update_name("Spring");
    spring->update_time(QDateTime());
    track->waypointsSource()->append(QList<TrackWaypoint *>{hut, spring});
    return track;
}

bool samePoint(const TrackPoint *a, const TrackPoint *b)
{
    const bool altitudes = (std::isnan(a->altitude()) && std::isnan(b->altitude())) || a->altitude() == b->altitude();
    return a->latitude() == b->latitude() && a->longitude() == b->longitude() && altitudes && a->time == b->time
           && a->speed == b->speed && a->course == b->course && a->distance == b->distance && a->watt == b->watt
           && a->bpm == b->bpm && a->cadence == b->cadence && a->temperature == b->temperature
           && a->lightintensity == b->lightintensity && a->humidity == b->humidity && a->heartBeats == b->heartBeats
           && a->calories == b->calories && a->airPressure == b->airPressure && a->steps == b->steps
           && a->dbRowId == b->dbRowId;
}

} // namespace

class TestTrackTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void tablesCreated();
    void completeTrackSurvivesRestart();
    void trackFieldsRoundTrip();
    void invalidColourAndTimeStoredAsNull();
    void bulkInsertGivesIdsInOrder();
    void updateKeepsIds();
    void equalTimesKeepStoredOrder();
    void pointsWithoutPositionLeftOut();
    void ownerMustBeStored_data();
    void ownerMustBeStored();
    void updateWithoutOwnerKeepsOwner();
    void failedCompleteSaveLeavesDatabaseAsItWas();
    void pointEditIsStoredAtOnce();
    void failedPointEditStoresNothing();
    void deleteTrackRemovesEverythingAtOnce();
    void failedDeleteKeepsEverything();
    void mediaFilesGoOnlyAfterCommitAndOnlyInsideDataFolder();
    void updateOfDeletedRowStoresNothing();
    void waypointQueries_data();
    void waypointQueries();
    void overlaysByKind();
    void overlayWaypointsByOwner();

private:
    QString path() const { return m_dir->filePath(QStringLiteral("maindb.sqlite")); }

    QScopedPointer<QTemporaryDir> m_dir;
    QString m_root;
};

void TestTrackTables::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisTest"));
    m_root = GlobalSettings::instance()->appRootPath();
}

void TestTrackTables::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestTrackTables::tablesCreated()
{
    {
        DatabaseManager manager(path());
    }
    QCOMPARE(
        columns(path(), "TRACKS"),
        QStringList({"track_id", "track_name", "track_description", "track_time", "track_duration", "track_distance",
                     "track_cat_id", "track_color", "track_line_width", "track_opacity", "tack_texture",
                     "track_customstyling", "track_folder", "track_routing_instructions", "track_flags"}));
    QCOMPARE(columns(path(), "TRACK_SEGMENT"),
             QStringList({"segment_id", "seg_distance", "seg_time", "track_id", "seg_duration", "seg_name",
                          "seg_description", "seg_avgspeed", "seg_ascent", "seg_descent", "seg_color"}));
    QCOMPARE(columns(path(), "TRACK_POINT").size(), 19);
    QCOMPARE(columns(path(), "TRACK_WAYPOINTS").size(), 18);
    QCOMPARE(columns(path(), "OVERLAY_WAYPOINTS").value(1), QString("overlay_id"));
    QCOMPARE(declarations(path(), "OVERLAYS_2"),
             QStringList({"overlay_id INTEGER", "overlay_name TEXT", "overlay_type INTEGER", "overlay_date INTEGER",
                          "overlay_parameters BLOB"}));
    QCOMPARE(query(path(), "SELECT sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL ORDER BY name"),
             QStringList({"CREATE INDEX index_gencat_cat_type ON GENERIC_CATEGORY(cat_type)",
                          "CREATE INDEX index_poi_referenceIdOVERLAY_WAYPOINTS ON OVERLAY_WAYPOINTS(overlay_id, "
                          "poi_lat, poi_lon)",
                          "CREATE INDEX index_poi_referenceIdTRACK_WAYPOINTS ON TRACK_WAYPOINTS(track_id, poi_lat, "
                          "poi_lon)",
                          "CREATE UNIQUE INDEX index_sandbox ON SANDBOXING(sandbox_key)",
                          "CREATE INDEX index_seg_trackid ON TRACK_SEGMENT(track_id)",
                          "CREATE INDEX index_storage_type ON STORAGE_ENTRIES(storage_type)",
                          "CREATE INDEX index_tp_segid ON TRACK_POINT(segment_id, tp_time)"}));
}

void TestTrackTables::completeTrackSurvivesRestart()
{
    QScopedPointer<Track> track(makeTrack());
    track->set_reverse(true);
    track->set_routeStartPosition(QGeoCoordinate(47.001, 11.001));
    RoutingInstruction instruction(RoutingInstruction::RI_TurnRight, QGeoCoordinate(47, 11), "Right", "r.png");
    instruction.setDistance(42.5);
    track->setRoutingInstructions({instruction, RoutingInstruction()});
    {
        DatabaseManager manager(path());
        QVERIFY(manager.saveCompleteTrack(track.data()));
    }
    QVERIFY(track->dbRowId() > 0);
    DatabaseManager manager(path());
    bool ok = false;
    QList<Track *> tracks = manager.loadTracks(&ok);
    QVERIFY(ok);
    QCOMPARE(tracks.size(), 1);
    QScopedPointer<Track> loaded(tracks.first());
    QSignalSpy pointsLoaded(loaded.data(), &Track::trackPointsLoadedChanged);
    QVERIFY(manager.loadTrackDetails(loaded.data(), -1, true));
    QCOMPARE(pointsLoaded.count(), 1);
    QVERIFY(loaded->waypointsLoaded());

    QCOMPARE(loaded->name(), track->name());
    QCOMPARE(loaded->time(), track->time());
    QCOMPARE(loaded->cat_activity_id(), qlonglong(4));
    QVERIFY(loaded->reverse());
    QCOMPARE(loaded->routeStartPosition(), track->routeStartPosition());
    QCOMPARE(loaded->getRoutingInstructions(), track->getRoutingInstructions());
    QCOMPARE(loaded->trackSegments()->count(), 2);
    for (int s = 0; s < 2; ++s) {
        const TrackSegment *original = track->trackSegments()->at(s);
        const TrackSegment *copy = loaded->trackSegments()->at(s);
        QCOMPARE(copy->dbRowId(), original->dbRowId());
        QCOMPARE(copy->name(), original->name());
        QCOMPARE(copy->description(), original->description());
        QCOMPARE(copy->color(), original->color());
        QCOMPARE(copy->points().size(), original->points().size());
        // The stored values, before the load recomputed the distances between points; a
        // point without time sorts first.
        QList<TrackPoint *> stored = manager.loadSegmentPoints(copy->dbRowId());
        QCOMPARE(stored.size(), original->points().size());
        std::sort(stored.begin(), stored.end(), [](TrackPoint *a, TrackPoint *b) { return a->dbRowId < b->dbRowId; });
        for (int p = 0; p < stored.size(); ++p)
            QVERIFY2(samePoint(stored.at(p), original->points().at(p)), qPrintable(QString::number(p)));
        qDeleteAll(stored);
    }
    // "No altitude" and "no time" come back as such, never as sea level or 1970.
    QVERIFY(std::isnan(loaded->trackSegments()->at(0)->points().at(2)->altitude()));
    QVERIFY(!loaded->trackSegments()->at(0)->points().at(0)->time.isValid());
    QCOMPARE(loaded->trackSegments()->at(1)->points().at(1)->altitude(), 0.0);
    QCOMPARE(loaded->waypointsSource()->count(), 2);
    const TrackWaypoint *spring = loaded->waypointsSource()->at(1);
    QCOMPARE(spring->name(), QString("Spring"));
    QVERIFY(std::isnan(spring->position().altitude()));
    QVERIFY(!spring->time().isValid());
    QCOMPARE(loaded->waypointsSource()->at(0)->position(), QGeoCoordinate(47.05, 11.05, 650));
    const MediaEntryList *media = loaded->waypointsSource()->at(0)->media();
    QCOMPARE(media->count(), 1);
    QCOMPARE(media->at(0)->file(), m_root + "/media/hut.wav");
    QCOMPARE(media->at(0)->mediaType(), MediaEntry::MT_Audio);
}

void TestTrackTables::trackFieldsRoundTrip()
{
    Track track(QDateTime::fromMSecsSinceEpoch(1234567890123LL), "n", "d", 3600000, 1234.5f, 7, QColor(255, 255, 255),
                8, 0.25f, "tex");
    track.set_customStyling(true);
    track.set_folderId(12);
    {
        DatabaseManager manager(path());
        QSignalSpy spy(&track, &Track::dbRowIdChanged);
        QVERIFY(manager.saveTrack(&track));
        QVERIFY(manager.saveTrack(&track));
        QCOMPARE(spy.count(), 1);
    }
    QCOMPARE(query(path(), "SELECT track_color FROM TRACKS"), QStringList("-1"));
    DatabaseManager manager(path());
    QList<Track *> tracks = manager.loadTracks();
    QCOMPARE(tracks.size(), 1);
    QScopedPointer<Track> loaded(tracks.first());
    for (const char *name : {"name", "description", "time", "duration", "distance", "cat_activity_id", "color",
                             "line_width", "opacity", "texture", "dbRowId", "customStyling", "folderId", "reverse"})
        QVERIFY2(loaded->property(name) == track.property(name), name);
    QVERIFY(!loaded->trackPointsLoaded());
    QCOMPARE(loaded->trackSegments()->count(), 0);
}

void TestTrackTables::invalidColourAndTimeStoredAsNull()
{
    DatabaseManager manager(path());
    Track track(QDateTime(), "no colour", QString(), 0, 0, 0);
    QVERIFY(manager.saveTrack(&track));
    TrackSegment segment;
    QVERIFY(manager.saveTrackSegment(&segment, track.dbRowId()));
    QCOMPARE(query(path(), "SELECT quote(track_color) || ',' || quote(track_time) FROM TRACKS"),
             QStringList("NULL,NULL"));
    QCOMPARE(query(path(), "SELECT quote(seg_color) || ',' || quote(seg_time) FROM TRACK_SEGMENT"),
             QStringList("NULL,NULL"));
    QList<Track *> tracks = manager.loadTracks();
    QCOMPARE(tracks.size(), 1);
    QVERIFY(!tracks.first()->color().isValid());
    QVERIFY(!tracks.first()->time().isValid());
    QList<TrackSegment *> segments = manager.loadTrackSegments(track.dbRowId());
    QCOMPARE(segments.size(), 1);
    QVERIFY(!segments.first()->color().isValid());
    QVERIFY(!segments.first()->time().isValid());
    qDeleteAll(tracks);
    qDeleteAll(segments);
}

void TestTrackTables::bulkInsertGivesIdsInOrder()
{
    DatabaseManager manager(path());
    Track track(QDateTime::currentDateTime(), "t", QString(), 0, 0, 0);
    QVERIFY(manager.saveTrack(&track));
    TrackSegment segment;
    QVERIFY(manager.saveTrackSegment(&segment, track.dbRowId()));
    QList<TrackPoint *> points{makePoint(1, 1, 1, 3000), makePoint(2, 2, 2, 1000), makePoint(3, 3, 3, 2000)};
    QVERIFY(manager.insertTrackPoints(points, segment.dbRowId()));
    QCOMPARE(points.at(1)->dbRowId, points.at(0)->dbRowId + 1);
    QCOMPARE(points.at(2)->dbRowId, points.at(0)->dbRowId + 2);
    QList<TrackPoint *> loaded = manager.loadSegmentPoints(segment.dbRowId());
    QCOMPARE(loaded.size(), 3);
    QCOMPARE(loaded.at(0)->dbRowId, points.at(1)->dbRowId);
    QCOMPARE(loaded.at(2)->dbRowId, points.at(0)->dbRowId);
    QList<TrackPoint *> none;
    QVERIFY(manager.insertTrackPoints(none, segment.dbRowId()));
    qDeleteAll(points);
    qDeleteAll(loaded);
}

void TestTrackTables::updateKeepsIds()
{
    DatabaseManager manager(path());
    QScopedPointer<Track> track(makeTrack());
    QVERIFY(manager.saveCompleteTrack(track.data()));
    TrackSegment *segment = track->trackSegments()->at(0);
    const qlonglong segmentId = segment->dbRowId();
    QList<TrackPoint *> points = segment->points();
    const qlonglong firstId = points.first()->dbRowId;
    points.first()->setCoordinate(QGeoCoordinate(1.5, 2.5, qQNaN()));
    points.first()->bpm = -40;
    QVERIFY(manager.updateTrackPoints(points));
    QCOMPARE(points.first()->dbRowId, firstId);
    QCOMPARE(query(path(), QString("SELECT segment_id || ',' || quote(tp_alt) || ',' || tp_bpm FROM TRACK_POINT WHERE "
                                   "tp_id=%1")
                               .arg(firstId)),
             QStringList(QString("%1,NULL,-40").arg(segmentId)));
    segment->update_name("renamed");
    QVERIFY(manager.saveTrackSegment(segment, track->dbRowId()));
    QCOMPARE(segment->dbRowId(), segmentId);
    QCOMPARE(count(path(), "TRACK_SEGMENT"), 2);
    QCOMPARE(count(path(), "TRACK_POINT"), 5);
}

void TestTrackTables::equalTimesKeepStoredOrder()
{
    DatabaseManager manager(path());
    Track track(QDateTime::currentDateTime(), "t", QString(), 0, 0, 0);
    QVERIFY(manager.saveTrack(&track));
    TrackSegment segment;
    QVERIFY(manager.saveTrackSegment(&segment, track.dbRowId()));
    QList<TrackPoint *> points;
    for (int i = 0; i < 20; ++i)
        points.append(makePoint(i, i, i, i < 10 ? 5000 : 1000));
    QVERIFY(manager.insertTrackPoints(points, segment.dbRowId()));
    // An index scan in the other direction must not change the order of equal times.
    execute(path(), "DROP INDEX index_tp_segid; CREATE INDEX index_tp_segid ON TRACK_POINT(segment_id, tp_time DESC)");
    QList<TrackPoint *> loaded = manager.loadSegmentPoints(segment.dbRowId());
    QCOMPARE(loaded.size(), 20);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(loaded.at(i)->latitude(), double(i < 10 ? i + 10 : i - 10));
    qDeleteAll(points);
    qDeleteAll(loaded);
}

// One point edit: a point updated in place, a new one inserted, one deleted, the track and the
// segment rewritten, in one transaction.
void TestTrackTables::pointEditIsStoredAtOnce()
{
    DatabaseManager manager(path());
    Track track(QDateTime::currentDateTime(), "t", QString(), 0, 0, 0);
    QVERIFY(manager.saveTrack(&track));
    TrackSegment segment;
    QVERIFY(manager.saveTrackSegment(&segment, track.dbRowId()));
    QList<TrackPoint *> points{makePoint(1, 1, 1, 1000), makePoint(2, 2, 2, 2000)};
    QVERIFY(manager.insertTrackPoints(points, segment.dbRowId()));

    points.at(0)->distance = 42.0f;
    QScopedPointer<TrackPoint> added(makePoint(3, 3, 3, 3000));
    track.set_name(QStringLiteral("edited"));
    segment.update_distance(99.0f);
    QVERIFY(manager.saveTrackPointEdit(&track, &segment, {{points.at(0), -1}, {added.data(), segment.dbRowId()}},
                                       points.at(1)));
    QVERIFY(added->dbRowId > 0);
    QList<TrackPoint *> loaded = manager.loadSegmentPoints(segment.dbRowId());
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(loaded.at(0)->distance, 42.0f);
    QCOMPARE(loaded.at(1)->dbRowId, added->dbRowId);
    QList<Track *> tracks = manager.loadTracks();
    QCOMPARE(tracks.size(), 1);
    QCOMPARE(tracks.at(0)->name(), QStringLiteral("edited"));
    QList<TrackSegment *> segments = manager.loadTrackSegments(track.dbRowId());
    QCOMPARE(segments.size(), 1);
    QCOMPARE(segments.at(0)->distance(), 99.0f);
    qDeleteAll(points);
    qDeleteAll(loaded);
    qDeleteAll(tracks);
    qDeleteAll(segments);
}

// A step that fails (a point of a segment that is not stored) leaves every row as it was and
// the new point without a row id.
void TestTrackTables::failedPointEditStoresNothing()
{
    DatabaseManager manager(path());
    Track track(QDateTime::currentDateTime(), "t", QString(), 0, 0, 0);
    QVERIFY(manager.saveTrack(&track));
    TrackSegment segment;
    QVERIFY(manager.saveTrackSegment(&segment, track.dbRowId()));
    QList<TrackPoint *> points{makePoint(1, 1, 1, 1000), makePoint(2, 2, 2, 2000)};
    QVERIFY(manager.insertTrackPoints(points, segment.dbRowId()));

    QScopedPointer<TrackPoint> added(makePoint(3, 3, 3, 3000));
    QScopedPointer<TrackPoint> stray(makePoint(4, 4, 4, 4000));
    points.at(0)->distance = 42.0f;
    track.set_name(QStringLiteral("edited"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TRACK_POINT: segment 99 is not stored"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Points of track edited not saved"));
    QVERIFY(!manager.saveTrackPointEdit(
        &track, &segment, {{points.at(0), -1}, {added.data(), segment.dbRowId()}, {stray.data(), 99}}, points.at(1)));
    QCOMPARE(added->dbRowId, qlonglong(-1));
    QList<TrackPoint *> loaded = manager.loadSegmentPoints(segment.dbRowId());
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(loaded.at(0)->distance, 3.25f);
    QList<Track *> tracks = manager.loadTracks();
    QCOMPARE(tracks.at(0)->name(), QStringLiteral("t"));
    qDeleteAll(points);
    qDeleteAll(loaded);
    qDeleteAll(tracks);
}

void TestTrackTables::pointsWithoutPositionLeftOut()
{
    // Rows as older versions stored off-globe points and infinite altitudes.
    DatabaseManager manager(path());
    QScopedPointer<Track> track(makeTrack());
    QVERIFY(manager.saveCompleteTrack(track.data()));
    const TrackSegment *segment = track->trackSegments()->at(0);
    const QList<TrackPoint *> points = segment->points();
    execute(path(), QString("UPDATE TRACK_POINT SET tp_lat=NULL WHERE tp_id=%1").arg(points.at(0)->dbRowId));
    execute(path(), QString("UPDATE TRACK_POINT SET tp_alt=9e999 WHERE tp_id=%1").arg(points.at(1)->dbRowId));
    execute(path(), QString("UPDATE TRACK_POINT SET tp_lon=181 WHERE tp_id=%1").arg(points.at(2)->dbRowId));
    execute(path(), "UPDATE TRACK_WAYPOINTS SET poi_lat=NULL, poi_lon=NULL WHERE poi_name='Hut'");

    QList<TrackPoint *> loaded = manager.loadSegmentPoints(segment->dbRowId());
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first()->dbRowId, points.at(1)->dbRowId);
    QVERIFY(std::isnan(loaded.first()->altitude()));
    QList<TrackWaypoint *> waypoints = manager.loadTrackWaypoints(track->dbRowId(), -1);
    QCOMPARE(waypoints.size(), 2);
    for (const TrackWaypoint *waypoint : qAsConst(waypoints)) {
        if (waypoint->name() == QLatin1String("Hut"))
            QVERIFY(!waypoint->position().isValid());
        else
            QVERIFY(waypoint->position().isValid());
    }
    qDeleteAll(loaded);
    qDeleteAll(waypoints);
}

void TestTrackTables::ownerMustBeStored_data()
{
    QTest::addColumn<qlonglong>("owner");
    QTest::newRow("zero") << qlonglong(0);
    QTest::newRow("negative") << qlonglong(-1);
    QTest::newRow("unknown") << qlonglong(99);
}

void TestTrackTables::ownerMustBeStored()
{
    QFETCH(qlonglong, owner);
    DatabaseManager manager(path());
    QScopedPointer<TrackPoint> point(makePoint(1, 2, 3, 4));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TRACK_POINT: segment -?\\d+ is not stored"));
    QVERIFY(!manager.saveTrackPoint(point.data(), owner));
    QCOMPARE(point->dbRowId, qlonglong(-1));
    QList<TrackPoint *> points{point.data()};
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TRACK_POINT: segment -?\\d+ is not stored"));
    QVERIFY(!manager.insertTrackPoints(points, owner));
    TrackWaypoint waypoint(QGeoCoordinate(1, 2));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TRACK_WAYPOINTS: owner -?\\d+ is not stored"));
    QVERIFY(!manager.saveTrackWaypoint(&waypoint, owner));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^OVERLAY_WAYPOINTS: owner -?\\d+ is not stored"));
    QVERIFY(!manager.saveOverlayWaypoint(&waypoint, owner));
    TrackSegment segment;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TRACK_SEGMENT: track -?\\d+ is not stored"));
    QVERIFY(!manager.saveTrackSegment(&segment, owner));
    QCOMPARE(count(path(), "TRACK_POINT"), 0);
    QCOMPARE(count(path(), "TRACK_WAYPOINTS"), 0);
    QCOMPARE(count(path(), "OVERLAY_WAYPOINTS"), 0);
    QCOMPARE(count(path(), "TRACK_SEGMENT"), 0);
}

void TestTrackTables::updateWithoutOwnerKeepsOwner()
{
    DatabaseManager manager(path());
    QScopedPointer<Track> track(makeTrack());
    QVERIFY(manager.saveCompleteTrack(track.data()));
    TrackPoint *point = track->trackSegments()->at(1)->points().first();
    point->speed = 99;
    QVERIFY(manager.saveTrackPoint(point, 0));
    TrackWaypoint *waypoint = track->waypointsSource()->at(0);
    waypoint->update_name("moved");
    QVERIFY(manager.saveTrackWaypoint(waypoint, -1));
    QCOMPARE(query(path(),
                   QString("SELECT segment_id || ',' || tp_speed FROM TRACK_POINT WHERE tp_id=%1").arg(point->dbRowId)),
             QStringList(QString("%1,99").arg(track->trackSegments()->at(1)->dbRowId())));
    QCOMPARE(query(path(), "SELECT track_id || ',' || poi_name FROM TRACK_WAYPOINTS ORDER BY poi_id").value(0),
             QString("%1,moved").arg(track->dbRowId()));
}

void TestTrackTables::failedCompleteSaveLeavesDatabaseAsItWas()
{
    DatabaseManager manager(path());
    QScopedPointer<Track> stored(makeTrack());
    QVERIFY(manager.saveCompleteTrack(stored.data()));
    const QStringList tables{"TRACKS", "TRACK_SEGMENT", "TRACK_POINT", "TRACK_WAYPOINTS"};
    QHash<QString, QStringList> before;
    for (const QString &table : tables)
        before[table] = dump(path(), table, columns(path(), table));
    execute(path(), "CREATE TRIGGER refuse BEFORE INSERT ON TRACK_WAYPOINTS BEGIN SELECT RAISE(ABORT, 'refused'); "
                    "END;");
    QScopedPointer<Track> track(makeTrack());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Exception Occured: .*refused"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQLite result code: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^core/storage/waypointdatabasehandler,\\d+$"));
    QTest::ignoreMessage(QtWarningMsg, "Track Tour not saved; nothing stored");
    QVERIFY(!manager.saveCompleteTrack(track.data()));
    for (const QString &table : tables)
        QCOMPARE(dump(path(), table, columns(path(), table)), before[table]);
    QCOMPARE(track->dbRowId(), qlonglong(-1));
    QCOMPARE(track->trackSegments()->at(1)->dbRowId(), qlonglong(-1));
    QCOMPARE(track->trackSegments()->at(1)->points().last()->dbRowId, qlonglong(-1));
    QCOMPARE(track->waypointsSource()->at(0)->dbRowId(), qlonglong(-1));
    execute(path(), "DROP TRIGGER refuse");
    QVERIFY(manager.saveCompleteTrack(track.data()));
    QCOMPARE(count(path(), "TRACKS"), 2);
}

void TestTrackTables::deleteTrackRemovesEverythingAtOnce()
{
    DatabaseManager manager(path());
    QScopedPointer<Track> kept(makeTrack());
    QScopedPointer<Track> track(makeTrack());
    QVERIFY(manager.saveCompleteTrack(kept.data()));
    QVERIFY(manager.saveCompleteTrack(track.data()));
    QVERIFY(manager.deleteTrack(track.data()));
    QCOMPARE(count(path(), "TRACKS"), 1);
    QCOMPARE(count(path(), "TRACK_SEGMENT"), 2);
    QCOMPARE(count(path(), "TRACK_POINT"), 5);
    QCOMPARE(count(path(), "TRACK_WAYPOINTS"), 2);
    QCOMPARE(query(path(), "SELECT DISTINCT track_id FROM TRACK_SEGMENT"),
             QStringList(QString::number(kept->dbRowId())));
}

void TestTrackTables::failedDeleteKeepsEverything()
{
    DatabaseManager manager(path());
    QScopedPointer<Track> track(makeTrack());
    QVERIFY(manager.saveCompleteTrack(track.data()));
    execute(path(), "CREATE TRIGGER refuse BEFORE DELETE ON TRACKS BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Exception Occured: .*refused"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQLite result code: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^core/storage/abstractdatabasemanager,\\d+$"));
    QVERIFY(!manager.deleteTrack(track.data()));
    QCOMPARE(count(path(), "TRACKS"), 1);
    QCOMPARE(count(path(), "TRACK_SEGMENT"), 2);
    QCOMPARE(count(path(), "TRACK_POINT"), 5);
    QCOMPARE(count(path(), "TRACK_WAYPOINTS"), 2);
}

void TestTrackTables::mediaFilesGoOnlyAfterCommitAndOnlyInsideDataFolder()
{
    QDir().mkpath(m_root + "/media");
    const QString inside = m_root + "/media/photo.jpg";
    const QString outside = m_dir->filePath("outside.jpg");
    const QString sneaky = m_root + "/media/../../" + QFileInfo(m_root).dir().dirName() + "_x.jpg";
    const QString linked = m_root + "/media/link.jpg";
    for (const QString &file : {inside, outside, QFileInfo(sneaky).absoluteFilePath()}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(outside, linked));
    DatabaseManager manager(path());
    QScopedPointer<Track> track(makeTrack());
    for (const QString &file : {inside, outside, sneaky, linked})
        track->waypointsSource()->at(0)->media()->append(new MediaEntry(MediaEntry::MT_Image, file, true));
    QVERIFY(manager.saveCompleteTrack(track.data()));

    // A deletion that fails keeps the files with the rows.
    execute(path(), "CREATE TRIGGER refuse BEFORE DELETE ON TRACKS BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Exception Occured: .*refused"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQLite result code: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^core/storage/abstractdatabasemanager,\\d+$"));
    QVERIFY(!manager.deleteTrack(track.data()));
    QVERIFY(QFile::exists(inside));
    execute(path(), "DROP TRIGGER refuse");

    for (const QString &kept : {outside, sneaky, linked})
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Media file outside the data folder kept: " + kept));
    QVERIFY(manager.deleteTrack(track.data()));
    QVERIFY(!QFile::exists(inside));
    QVERIFY(QFile::exists(outside));
    QVERIFY(QFile::exists(sneaky));
    QVERIFY(QFileInfo(linked).isSymLink());
    QFile::remove(QFileInfo(sneaky).absoluteFilePath());
}

void TestTrackTables::updateOfDeletedRowStoresNothing()
{
    DatabaseManager manager(path());
    QScopedPointer<Track> track(makeTrack());
    QVERIFY(manager.saveCompleteTrack(track.data()));
    BookmarkOverlay overlay;
    QVERIFY(manager.saveOverlay(&overlay));
    execute(path(), "DELETE FROM TRACKS; DELETE FROM TRACK_SEGMENT; DELETE FROM TRACK_POINT; DELETE FROM "
                    "TRACK_WAYPOINTS; DELETE FROM OVERLAYS_2");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TRACKS: no row \\d+ to update"));
    QVERIFY(!manager.saveTrack(track.data()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^OVERLAYS_2: no row \\d+ to update"));
    QVERIFY(!manager.saveOverlay(&overlay));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TRACK_WAYPOINTS: no row \\d+ to update"));
    QVERIFY(!manager.saveTrackWaypoint(track->waypointsSource()->at(0), -1));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TRACK_POINT: no row \\d+ to update"));
    QVERIFY(!manager.saveTrackPoint(track->trackSegments()->at(0)->points().first(), -1));
    QList<TrackPoint *> points = track->trackSegments()->at(1)->points();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TRACK_POINT: no row \\d+ to update"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^TRACK_POINT: no row \\d+ to update"));
    QVERIFY(!manager.updateTrackPoints(points));
    for (const char *table : {"TRACKS", "OVERLAYS_2", "TRACK_WAYPOINTS", "TRACK_POINT"})
        QCOMPARE(count(path(), table), 0);
}

void TestTrackTables::waypointQueries_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QGeoShape>("area");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("names");
    const QGeoShape none;
    QTest::newRow("all") << 0 << none << QString() << QStringList({"Alps", "Fiji", "Hotel", "Hut", "Samoa"});
    QTest::newRow("limit") << 2 << none << QString() << QStringList({"", ""});
    QTest::newRow("area with exact bounds")
        << 0 << QGeoShape(QGeoRectangle(QGeoCoordinate(47, 10), QGeoCoordinate(46, 11))) << QString()
        << QStringList({"Alps", "Hut"});
    QTest::newRow("area across the 180th meridian")
        << 0 << QGeoShape(QGeoRectangle(QGeoCoordinate(-10, 170), QGeoCoordinate(-20, -170))) << QString()
        << QStringList({"Fiji", "Samoa"});
    QTest::newRow("search") << 0 << none << QString("%ho%") << QStringList({"Hotel"});
    QTest::newRow("search in description") << 0 << none << QString("%island%") << QStringList({"Fiji", "Samoa"});
    QTest::newRow("empty search") << 0 << none << QString("") << QStringList({"Alps", "Hut"});
    QTest::newRow("area and search") << 0
                                     << QGeoShape(QGeoRectangle(QGeoCoordinate(-10, 170), QGeoCoordinate(-20, -170)))
                                     << QString("S%") << QStringList({"Samoa"});
}

void TestTrackTables::waypointQueries()
{
    QFETCH(int, limit);
    QFETCH(QGeoShape, area);
    QFETCH(QString, search);
    QFETCH(QStringList, names);
    DatabaseManager manager(path());
    BookmarkOverlay overlay;
    BookmarkOverlay other;
    QVERIFY(manager.saveOverlay(&overlay));
    QVERIFY(manager.saveOverlay(&other));
    QList<TrackWaypoint *> waypoints;
    const QList<std::tuple<const char *, const char *, double, double>> rows{{"Fiji", "island", -17.7, 178.0},
                                                                             {"Samoa", "island", -13.8, -172.0},
                                                                             {"Alps", "", 46.5, 10.5},
                                                                             {"Hut", "", 47.0, 11.0},
                                                                             {"Hotel", "x", 30.0, 20.0}};
    for (const auto &row : rows) {
        auto *waypoint = new TrackWaypoint(QGeoCoordinate(std::get<2>(row), std::get<3>(row)));
        waypoint->update_name(std::get<0>(row));
        waypoint->update_description(std::get<1>(row));
        waypoints.append(waypoint);
    }
    QVERIFY(manager.saveOverlayWaypoints(waypoints, overlay.dbRowId()));
    TrackWaypoint foreign(QGeoCoordinate(46.5, 10.5));
    foreign.update_name("Hut");
    QVERIFY(manager.saveOverlayWaypoint(&foreign, other.dbRowId()));
    bool ok = false;
    QList<TrackWaypoint *> loaded = manager.loadOverlayWaypoints(overlay.dbRowId(), limit, area, search, &ok);
    QVERIFY(ok);
    QStringList loadedNames;
    for (const TrackWaypoint *waypoint : loaded)
        loadedNames << (limit > 0 ? QString() : waypoint->name());
    loadedNames.sort();
    QCOMPARE(loadedNames, names);
    qDeleteAll(loaded);
    qDeleteAll(waypoints);
}

void TestTrackTables::overlaysByKind()
{
    {
        DatabaseManager manager(path());
        MapsforgePoiOverlay poi;
        poi.update_name("POIs");
        poi.update_filename(m_root + "/overlays/alps.poi");
        poi.update_uniqueOverlayId("u-7");
        poi.update_maxZoomLevel(17);
        QSignalSpy spy(&poi, &AbstractOverlay::dbRowIdChanged);
        QVERIFY(manager.saveOverlay(&poi));
        QCOMPARE(spy.count(), 1);
        BookmarkOverlay zero;
        zero.update_dbRowId(0);
        QVERIFY(manager.saveOverlay(&zero));
        QVERIFY(zero.dbRowId() > 0);
    }
    execute(path(),
            "INSERT INTO OVERLAYS_2 (overlay_name, overlay_type, overlay_date) VALUES ('a', 2, 0), ('b', 7, 0)");
    DatabaseManager manager(path());
    manager.setOverlayFactory(&StoredOverlayFactory::create);
    QTest::ignoreMessage(QtWarningMsg, "DB: AbstractOverlay object is nullptr");
    QTest::ignoreMessage(QtWarningMsg, "DB: AbstractOverlay object is nullptr");
    QList<AbstractOverlay *> overlays = manager.loadOverlays();
    QCOMPARE(overlays.size(), 2);
    auto *poi = qobject_cast<MapsforgePoiOverlay *>(overlays.first());
    QVERIFY(poi);
    QCOMPARE(poi->name(), QString("POIs"));
    QCOMPARE(poi->filename(), m_root + "/overlays/alps.poi");
    QCOMPARE(poi->uniqueOverlayId(), QString("u-7"));
    QCOMPARE(poi->maxZoomLevel(), 17);
    QVERIFY(qobject_cast<BookmarkOverlay *>(overlays.last()));
    QCOMPARE(count(path(), "OVERLAYS_2"), 4);
    qDeleteAll(overlays);
}

void TestTrackTables::overlayWaypointsByOwner()
{
    DatabaseManager manager(path());
    BookmarkOverlay overlay;
    QVERIFY(manager.saveOverlay(&overlay));
    QList<TrackWaypoint *> waypoints{new TrackWaypoint(QGeoCoordinate(1, 1)), new TrackWaypoint(QGeoCoordinate(2, 2))};
    waypoints.first()->update_dbRowId(77);
    QVERIFY(manager.saveOverlayWaypoints(waypoints, overlay.dbRowId()));
    QVERIFY(waypoints.first()->dbRowId() != 77);
    QVERIFY(manager.deleteOverlay(&overlay));
    QCOMPARE(count(path(), "OVERLAY_WAYPOINTS"), 2);
    QVERIFY(manager.deleteOverlayWaypoints(overlay.dbRowId()));
    QCOMPARE(count(path(), "OVERLAY_WAYPOINTS"), 0);
    qDeleteAll(waypoints);
}

QTEST_GUILESS_MAIN(TestTrackTables)
#include "tst_tracktables.moc"
