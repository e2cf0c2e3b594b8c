// Importing and listing tracks through the track manager, each against a bare baseline:
// - importTrack: a generated GPX of 200,000 points (one segment, every point with lat, lon,
//   ele and time, five waypoints) imported through the manager's import: the job reads the
//   file, stores the track in one transaction and unloads it, its completion lists the track
//   and shows the closing toast; against bareImport, the same read plus a bare sqlite3 loop
//   that inserts the same rows (track, segment, points, waypoints) in one transaction into a
//   database of the same schema, then drops the points (goal: the import within 1.5 times
//   the bare path). Every run stores into a fresh database.
// - importMemory: the peak resident size during one import and during the bare path, above
//   the resident size before each, beside what the read track alone holds and the size of
//   the file (goal: the import's peak bounded by the track; the file is never held whole).
// - firstStage: a new track manager over 5,000 stored tracks without points until its track
//   list holds them all, against bareSelect, one bare SELECT of their rows; storageLoadTracks
//   is the storage facade's part of the stage alone (goal: the list shown well under 200 ms).
// Timings are QBENCHMARK results; at the end the median and the fastest of the runs of every
// call but the first, unmeasured one and their ratios are printed. Nothing is asserted on times.
// Usage: bench_trackimport [Qt Test options]   (e.g. -median 5)

#include <QTest>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <malloc.h>
#include <map>
#include <memory>
#include <vector>

#include "bench/tracks/trackbenchfiles.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "tracks/abstracttrackreader.h"
#include "tracks/genericcategory.h"
#include "tracks/sortedtracklist.h"
#include "tracks/track.h"
#include "tracks/trackcategorymanager.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"

namespace {

constexpr int IMPORT_POINTS = 200000;
constexpr int STAGE_TRACKS = 5000;

const char *const BARE_TRACK_INSERT =
    "INSERT INTO TRACKS (track_name, track_description, track_time, track_duration, track_distance, track_cat_id, "
    "track_line_width, track_opacity, track_customstyling, track_folder) VALUES(?,?,?,?,?,?,?,?,?,?)";
const char *const BARE_SEGMENT_INSERT =
    "INSERT INTO TRACK_SEGMENT (seg_distance, seg_time, track_id, seg_duration, seg_name) VALUES(?,?,?,?,?)";
const char *const BARE_POINT_INSERT =
    "INSERT INTO TRACK_POINT (segment_id, tp_lat, tp_lon, tp_alt, tp_time, tp_speed, tp_course, tp_distance, "
    "tp_watt, tp_bpm, tp_cadence, tp_temperature, tp_lightintensity, tp_humidity, tp_heartbeats, tp_calories, "
    "tp_airpressure, tp_steps) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
const char *const BARE_WAYPOINT_INSERT =
    "INSERT INTO TRACK_WAYPOINTS (track_id, poi_name, poi_desc, poi_lat, poi_lon, poi_alt, poi_time) "
    "VALUES(?,?,?,?,?,?,?)";
const char *const BARE_TRACKS_SELECT =
    "SELECT track_id, track_name, track_description, track_time, track_duration, track_distance, track_cat_id, "
    "track_color, track_line_width, track_opacity, tack_texture, track_customstyling, track_folder, "
    "track_routing_instructions, track_flags FROM TRACKS";
// Copies of the first stored track with names and times of their own.
const char *const STAGE_COPIES =
    "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
    "INSERT INTO TRACKS (track_name, track_description, track_time, track_duration, track_distance, track_cat_id, "
    "track_color, track_line_width, track_opacity, tack_texture, track_customstyling, track_folder, "
    "track_routing_instructions, track_flags) "
    "SELECT 'Tour ' || i, track_description, track_time + i * 3600000, track_duration, track_distance + i, "
    "track_cat_id, track_color, track_line_width, track_opacity, tack_texture, track_customstyling, track_folder, "
    "track_routing_instructions, track_flags FROM n, TRACKS WHERE track_id = %2";

std::unique_ptr<Track> readTrack(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    std::unique_ptr<AbstractTrackReader> reader(AbstractTrackReader::create(path, true));
    return std::unique_ptr<Track>(reader->read(&file, QFileInfo(path).completeBaseName(), -1));
}

void bindText(sqlite3_stmt *statement, int column, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, column, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

void bindTime(sqlite3_stmt *statement, int column, const QDateTime &time)
{
    if (time.isValid())
        sqlite3_bind_int64(statement, column, time.toMSecsSinceEpoch());
    else
        sqlite3_bind_null(statement, column);
}

void bindPoint(sqlite3_stmt *insert, const TrackPoint *p, sqlite3_int64 segmentId)
{
    int i = 1;
    sqlite3_bind_int64(insert, i++, segmentId);
    sqlite3_bind_double(insert, i++, p->latitude());
    sqlite3_bind_double(insert, i++, p->longitude());
    if (std::isnan(p->altitude()))
        sqlite3_bind_null(insert, i++);
    else
        sqlite3_bind_double(insert, i++, p->altitude());
    bindTime(insert, i++, p->time);
    sqlite3_bind_double(insert, i++, double(p->speed));
    sqlite3_bind_double(insert, i++, double(p->course));
    sqlite3_bind_double(insert, i++, double(p->distance));
    sqlite3_bind_double(insert, i++, double(p->watt));
    sqlite3_bind_int(insert, i++, p->bpm);
    sqlite3_bind_int(insert, i++, p->cadence);
    sqlite3_bind_double(insert, i++, double(p->temperature));
    sqlite3_bind_double(insert, i++, double(p->lightintensity));
    sqlite3_bind_double(insert, i++, double(p->humidity));
    sqlite3_bind_int(insert, i++, p->heartBeats);
    sqlite3_bind_int(insert, i++, p->calories);
    sqlite3_bind_int(insert, i++, p->airPressure);
    sqlite3_bind_int(insert, i++, p->steps);
}

/// The bare path: the same read, the same rows inserted in one transaction on prepared
/// statements, then the points dropped as the import unloads them. True when every row went in.
bool storeBare(sqlite3 *db, const QString &gpx)
{
    std::unique_ptr<Track> track = readTrack(gpx);
    if (!track)
        return false;
    bool ok = sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, BARE_TRACK_INSERT, -1, &statement, nullptr);
    bindText(statement, 1, track->name());
    bindText(statement, 2, track->description());
    bindTime(statement, 3, track->time());
    sqlite3_bind_int64(statement, 4, track->duration());
    sqlite3_bind_double(statement, 5, double(track->distance()));
    sqlite3_bind_int64(statement, 6, track->cat_activity_id());
    sqlite3_bind_int(statement, 7, track->line_width());
    sqlite3_bind_double(statement, 8, double(track->opacity()));
    sqlite3_bind_int(statement, 9, track->customStyling() ? 1 : 0);
    sqlite3_bind_int64(statement, 10, track->folderId());
    ok = sqlite3_step(statement) == SQLITE_DONE && ok;
    sqlite3_finalize(statement);
    const sqlite3_int64 trackId = sqlite3_last_insert_rowid(db);

    TrackSegmentList *segments = track->trackSegments();
    for (int s = 0; s < segments->count(); ++s) {
        TrackSegment *segment = segments->at(s);
        sqlite3_prepare_v2(db, BARE_SEGMENT_INSERT, -1, &statement, nullptr);
        sqlite3_bind_double(statement, 1, double(segment->distance()));
        bindTime(statement, 2, segment->time());
        sqlite3_bind_int64(statement, 3, trackId);
        sqlite3_bind_int64(statement, 4, segment->duration());
        bindText(statement, 5, segment->name());
        ok = sqlite3_step(statement) == SQLITE_DONE && ok;
        sqlite3_finalize(statement);
        const sqlite3_int64 segmentId = sqlite3_last_insert_rowid(db);

        sqlite3_prepare_v2(db, BARE_POINT_INSERT, -1, &statement, nullptr);
        for (TrackPoint *point : segment->points()) {
            bindPoint(statement, point, segmentId);
            ok = sqlite3_step(statement) == SQLITE_DONE && ok;
            point->dbRowId = sqlite3_last_insert_rowid(db);
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
    }

    TrackWaypointList *waypoints = track->waypointsSource();
    sqlite3_prepare_v2(db, BARE_WAYPOINT_INSERT, -1, &statement, nullptr);
    for (int w = 0; w < waypoints->count(); ++w) {
        const TrackWaypoint *waypoint = waypoints->at(w);
        sqlite3_bind_int64(statement, 1, trackId);
        bindText(statement, 2, waypoint->name());
        bindText(statement, 3, waypoint->description());
        sqlite3_bind_double(statement, 4, waypoint->position().latitude());
        sqlite3_bind_double(statement, 5, waypoint->position().longitude());
        sqlite3_bind_double(statement, 6, waypoint->position().altitude());
        bindTime(statement, 7, waypoint->time());
        ok = sqlite3_step(statement) == SQLITE_DONE && ok;
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    ok = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    track->unloadData();
    return ok;
}

sqlite3 *openBare(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    return db;
}

qint64 countRows(const QString &path, const char *sql)
{
    sqlite3 *db = openBare(path);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    const qint64 count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

void removeDatabase(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

/// Runs the event loop until the manager's start-up load has ended.
void waitForStartup(TrackManager *manager)
{
    while (manager->isLoadingTracks())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

/// Imports the file through the manager and runs the event loop until the import has shown
/// its toast (true) or its error.
bool importThroughManager(TrackManager *manager, const QString &gpx)
{
    QEventLoop loop;
    bool succeeded = false;
    QObject::connect(manager, &AbstractManager::showToast, &loop, [&loop, &succeeded] {
        succeeded = true;
        loop.quit();
    });
    QObject::connect(manager, &AbstractManager::showMessageDialog, &loop, &QEventLoop::quit);
    manager->importTracksAsync({gpx});
    loop.exec();
    return succeeded;
}

/// The resident size above the start and its peak while work runs, in kilobytes; freed
/// memory the allocator kept is given back before each reading.
struct Resident {
    qint64 peakKb = 0;
    qint64 heldKb = 0;
};

template<typename Work>
Resident measureResident(Work work)
{
    malloc_trim(0);
    const qint64 before = trackbench::statusKilobytes("VmRSS");
    trackbench::resetPeakResident();
    work();
    Resident resident;
    resident.peakKb = trackbench::statusKilobytes("VmHWM") - before;
    malloc_trim(0);
    resident.heldKb = trackbench::statusKilobytes("VmRSS") - before;
    return resident;
}

double medianMs(std::vector<qint64> nanoseconds)
{
    if (nanoseconds.empty())
        return 0.0;
    std::sort(nanoseconds.begin(), nanoseconds.end());
    return nanoseconds[nanoseconds.size() / 2] / 1e6;
}

/// The fastest run: on a shared machine the one least disturbed by others.
double fastestMs(const std::vector<qint64> &nanoseconds)
{
    return nanoseconds.empty() ? 0.0 : *std::min_element(nanoseconds.begin(), nanoseconds.end()) / 1e6;
}

} // namespace

class BenchTrackImport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_gpx;
    QString m_stagePath;
    std::unique_ptr<DatabaseManager> m_stageDatabase;
    int m_round = 0;
    // The timed runs of every call of a benchmark function, in nanoseconds, by function.
    std::map<QString, std::vector<std::vector<qint64>>> m_runs;
    bool m_newCall = false;

    QString freshDatabase() { return m_dir.filePath(QStringLiteral("import%1.sqlite").arg(++m_round)); }

    /// Times one run of a benchmark body; a new call of the function starts a new list.
    template<typename Work>
    void record(Work work)
    {
        QElapsedTimer timer;
        timer.start();
        work();
        const qint64 elapsed = timer.nsecsElapsed();
        std::vector<std::vector<qint64>> &calls = m_runs[QString::fromLatin1(QTest::currentTestFunction())];
        if (m_newCall || calls.empty()) {
            calls.emplace_back();
            m_newCall = false;
        }
        calls.back().push_back(elapsed);
    }

    /// The runs of a function without those of its first call when it was called more than
    /// once: Qt Test runs a benchmark once unmeasured before it measures.
    std::vector<qint64> measuredRuns(const QString &name)
    {
        const std::vector<std::vector<qint64>> &calls = m_runs[name];
        std::vector<qint64> runs;
        for (size_t call = calls.size() > 1 ? 1 : 0; call < calls.size(); ++call)
            runs.insert(runs.end(), calls[call].begin(), calls[call].end());
        return runs;
    }

    /// A database the program made (its schema, indexes and categories), closed again.
    static void createDatabase(const QString &path, qlonglong *defaultCategoryId = nullptr)
    {
        DatabaseManager database(path);
        TrackManager manager(&database);
        waitForStartup(&manager);
        if (defaultCategoryId) {
            GenericCategory *category = manager.trackCategoryManager()->defaultCategory();
            *defaultCategoryId = category ? category->dbRowId() : -1;
        }
    }

    void printRatio(QTextStream &out, const QString &name, const QString &baseline, const QString &goal)
    {
        const std::vector<qint64> runs = measuredRuns(name);
        const std::vector<qint64> baseRuns = measuredRuns(baseline);
        const auto ratio = [](double ms, double baseMs) { return baseMs > 0.0 ? ms / baseMs : 0.0; };
        out << name << " / " << baseline << ": ratio of the medians " << ratio(medianMs(runs), medianMs(baseRuns))
            << ", of the fastest runs " << ratio(fastestMs(runs), fastestMs(baseRuns)) << " (" << goal << ")\n";
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        GlobalSettings *settings = GlobalSettings::instance();
        QVERIFY(settings);
        settings->set_loadedTrackIds(QVariantList());
        settings->update_lastRouteId(-1);
        settings->update_lastEditTrackId(-1);
        settings->set_lastSelectedTrackFolderId(-1);
        settings->set_importTrackSegmentsAsTracks(false);

        // Outside the data folder, so that the import keeps the file.
        m_gpx = m_dir.filePath(QStringLiteral("import.gpx"));
        QVERIFY(trackbench::generateGpx(m_gpx, IMPORT_POINTS));
        QVERIFY(!settings->isInDataRoot(m_gpx, true));
        const std::unique_ptr<Track> track = readTrack(m_gpx);
        QVERIFY(track);
        QCOMPARE(track->getTrackPointCount(), IMPORT_POINTS);

        // One track stored through the facade, the others copied from its row.
        m_stagePath = m_dir.filePath(QStringLiteral("stage.sqlite"));
        qlonglong categoryId = -1;
        createDatabase(m_stagePath, &categoryId);
        qlonglong firstId = -1;
        {
            DatabaseManager database(m_stagePath);
            Track first(QDateTime(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC), QStringLiteral("Tour 1"),
                        QStringLiteral("A day out"), 5400000, 12500.0f, categoryId);
            QVERIFY(database.saveTrack(&first));
            firstId = first.dbRowId();
        }
        sqlite3 *db = openBare(m_stagePath);
        const QByteArray copies = QString::fromLatin1(STAGE_COPIES).arg(STAGE_TRACKS).arg(firstId).toUtf8();
        QCOMPARE(sqlite3_exec(db, copies.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        QCOMPARE(countRows(m_stagePath, "SELECT COUNT(*) FROM TRACKS"), qint64(STAGE_TRACKS));
        m_stageDatabase = std::make_unique<DatabaseManager>(m_stagePath);
    }

    void init() { m_newCall = true; }

    // Memory first, while the process is small.
    void importMemory()
    {
        // What the read track alone holds, kept alive until the reading.
        std::unique_ptr<Track> read;
        const Resident holding = measureResident([this, &read] { read = readTrack(m_gpx); });
        read.reset();

        const QString importPath = freshDatabase();
        createDatabase(importPath);
        bool imported = false;
        Resident importing;
        {
            DatabaseManager database(importPath);
            TrackManager manager(&database);
            waitForStartup(&manager);
            importing = measureResident([&] { imported = importThroughManager(&manager, m_gpx); });
        }
        QVERIFY(imported);
        removeDatabase(importPath);

        const QString barePath = freshDatabase();
        createDatabase(barePath);
        bool stored = false;
        sqlite3 *db = openBare(barePath);
        const Resident bare = measureResident([&] { stored = storeBare(db, m_gpx); });
        sqlite3_close(db);
        QVERIFY(stored);
        removeDatabase(barePath);

        QTextStream out(stdout);
        out << "GPX of " << IMPORT_POINTS << " points, " << QFileInfo(m_gpx).size() / 1024 << " kB\n"
            << "  read track alone: peak " << holding.peakKb << " kB, held " << holding.heldKb << " kB\n"
            << "  import through the manager: peak " << importing.peakKb << " kB above the start, " << importing.heldKb
            << " kB kept after it (the listed track without its points, the database cache)\n"
            << "  bare read and insert: peak " << bare.peakKb << " kB\n";
        out.flush();
    }

    void importTrack()
    {
        const QString path = freshDatabase();
        createDatabase(path);
        auto database = std::make_unique<DatabaseManager>(path);
        auto manager = std::make_unique<TrackManager>(database.get());
        waitForStartup(manager.get());
        int imported = 0;
        int runs = 0;
        QBENCHMARK
        {
            record([&] { imported += importThroughManager(manager.get(), m_gpx) ? 1 : 0; });
            ++runs;
        }
        QCOMPARE(imported, runs);
        QCOMPARE(manager->trackListSource()->count(), runs);
        QVERIFY(QFile::exists(m_gpx));
        manager.reset();
        database.reset();
        QCOMPARE(countRows(path, "SELECT COUNT(*) FROM TRACK_POINT"), qint64(runs) * IMPORT_POINTS);
        removeDatabase(path);
    }

    void bareImport()
    {
        const QString path = freshDatabase();
        createDatabase(path);
        sqlite3 *db = openBare(path);
        int stored = 0;
        int runs = 0;
        QBENCHMARK
        {
            record([&] { stored += storeBare(db, m_gpx) ? 1 : 0; });
            ++runs;
        }
        sqlite3_close(db);
        QCOMPARE(stored, runs);
        QCOMPARE(countRows(path, "SELECT COUNT(*) FROM TRACK_POINT"), qint64(runs) * IMPORT_POINTS);
        removeDatabase(path);
    }

    void firstStage()
    {
        // Managers of earlier runs go after the timing.
        std::vector<std::unique_ptr<TrackManager>> managers;
        QBENCHMARK
        {
            record([&] {
                managers.push_back(std::make_unique<TrackManager>(m_stageDatabase.get()));
                waitForStartup(managers.back().get());
            });
        }
        QCOMPARE(managers.back()->trackListSource()->count(), STAGE_TRACKS);
        QCOMPARE(managers.back()->trackList()->rowCount(), STAGE_TRACKS);
    }

    void storageLoadTracks()
    {
        std::vector<QList<Track *>> loaded;
        QBENCHMARK
        {
            record([&] { loaded.push_back(m_stageDatabase->loadTracks()); });
        }
        QCOMPARE(loaded.back().size(), STAGE_TRACKS);
        for (const QList<Track *> &tracks : loaded)
            qDeleteAll(tracks);
    }

    void bareSelect()
    {
        sqlite3 *db = openBare(m_stagePath);
        int rows = 0;
        qint64 touched = 0;
        QBENCHMARK
        {
            record([&] {
                rows = 0;
                sqlite3_stmt *select = nullptr;
                sqlite3_prepare_v2(db, BARE_TRACKS_SELECT, -1, &select, nullptr);
                while (sqlite3_step(select) == SQLITE_ROW) {
                    ++rows;
                    for (int column = 0; column < sqlite3_column_count(select); ++column) {
                        if (sqlite3_column_type(select, column) == SQLITE_TEXT
                            || sqlite3_column_type(select, column) == SQLITE_BLOB)
                            touched += sqlite3_column_bytes(select, column);
                        else
                            touched += sqlite3_column_int64(select, column);
                    }
                }
                sqlite3_finalize(select);
            });
        }
        sqlite3_close(db);
        QCOMPARE(rows, STAGE_TRACKS);
        QVERIFY(touched != 0);
    }

    void cleanupTestCase()
    {
        m_stageDatabase.reset();
        QTextStream out(stdout);
        out << "measured runs:\n";
        for (const auto &calls : m_runs) {
            const std::vector<qint64> runs = measuredRuns(calls.first);
            out << "  " << calls.first << ": median " << medianMs(runs) << " ms, fastest " << fastestMs(runs) << " ms, "
                << runs.size() << " runs\n";
        }
        printRatio(out, QStringLiteral("importTrack"), QStringLiteral("bareImport"),
                   QStringLiteral("goal: at most 1.5"));
        printRatio(out, QStringLiteral("firstStage"), QStringLiteral("bareSelect"),
                   QStringLiteral("no goal; the stage itself: well under 200 ms"));
        out.flush();
    }
};

// A private HOME: the managers write their settings and data folder below it.
int main(int argc, char *argv[])
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral(".config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral(".local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath(QStringLiteral(".cache")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisBench"));
    BenchTrackImport bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_trackimport.moc"
