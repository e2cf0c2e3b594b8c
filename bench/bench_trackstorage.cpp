// Saves and loads one track of many points (one segment, every sensor value set) through
// the storage facade, and writes and reads the same rows with a bare sqlite3 loop on one
// prepared statement in one transaction; prints both and their ratio (goal: the facade
// within 1.5 times the bare loop).
// Usage: bench_trackstorage [point count]   (default 100000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <cmath>

#include "core/storage/databasemanager.h"
#include "tracks/track.h"

namespace {

TrackPoint *point(int i)
{
    return new TrackPoint(QGeoCoordinate(47.0 + i * 1e-5, 11.0 + i * 1e-5, 600.0 + std::sin(i * 0.01) * 50),
                          QDateTime::fromMSecsSinceEpoch(1700000000000LL + i * 1000LL), 4.5f, 90.0f, 1.4f, 180.0f,
                          short(120 + i % 20), short(80), 18.5f, 1000.0f, 55.0f, short(3), 10 + i, 1013, i);
}

const char *const BARE_INSERT =
    "INSERT INTO TRACK_POINT (segment_id, tp_lat, tp_lon, tp_alt, tp_time, tp_speed, tp_course, tp_distance, "
    "tp_watt, tp_bpm, tp_cadence, tp_temperature, tp_lightintensity, tp_humidity, tp_heartbeats, tp_calories, "
    "tp_airpressure, tp_steps) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
const char *const BARE_SELECT =
    "SELECT tp_id, tp_lat, tp_lon, tp_alt, tp_time, tp_speed, tp_course, tp_distance, tp_watt, tp_bpm, tp_cadence, "
    "tp_temperature, tp_lightintensity, tp_humidity, tp_heartbeats, tp_calories, tp_airpressure, tp_steps FROM "
    "TRACK_POINT WHERE segment_id=? ORDER BY tp_time, tp_id";

/// The bare loop: the same rows into the same table, read back into the same objects.
qint64 bareLoop(const QString &path, const QList<TrackPoint *> &points, qint64 segmentId, qint64 *readMs)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, BARE_INSERT, -1, &insert, nullptr);
    for (TrackPoint *p : points) {
        int i = 1;
        sqlite3_bind_int64(insert, i++, segmentId);
        sqlite3_bind_double(insert, i++, p->latitude());
        sqlite3_bind_double(insert, i++, p->longitude());
        sqlite3_bind_double(insert, i++, p->altitude());
        sqlite3_bind_int64(insert, i++, p->time.toMSecsSinceEpoch());
        sqlite3_bind_double(insert, i++, p->speed);
        sqlite3_bind_double(insert, i++, p->course);
        sqlite3_bind_double(insert, i++, p->distance);
        sqlite3_bind_double(insert, i++, p->watt);
        sqlite3_bind_int(insert, i++, p->bpm);
        sqlite3_bind_int(insert, i++, p->cadence);
        sqlite3_bind_double(insert, i++, p->temperature);
        sqlite3_bind_double(insert, i++, p->lightintensity);
        sqlite3_bind_double(insert, i++, p->humidity);
        sqlite3_bind_int(insert, i++, p->heartBeats);
        sqlite3_bind_int(insert, i++, p->calories);
        sqlite3_bind_int(insert, i++, p->airPressure);
        sqlite3_bind_int(insert, i++, p->steps);
        sqlite3_step(insert);
        p->dbRowId = sqlite3_last_insert_rowid(db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    const qint64 writeMs = timer.restart();

    QList<TrackPoint *> loaded;
    sqlite3_stmt *select = nullptr;
    sqlite3_prepare_v2(db, BARE_SELECT, -1, &select, nullptr);
    sqlite3_bind_int64(select, 1, segmentId);
    while (sqlite3_step(select) == SQLITE_ROW) {
        auto *p = new TrackPoint();
        p->dbRowId = sqlite3_column_int64(select, 0);
        p->setLatitude(sqlite3_column_double(select, 1));
        p->setLongitude(sqlite3_column_double(select, 2));
        p->setAltitude(sqlite3_column_type(select, 3) == SQLITE_NULL ? qQNaN() : sqlite3_column_double(select, 3));
        p->time = sqlite3_column_type(select, 4) == SQLITE_NULL
                      ? QDateTime()
                      : QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(select, 4));
        p->speed = float(sqlite3_column_double(select, 5));
        p->course = float(sqlite3_column_double(select, 6));
        p->distance = float(sqlite3_column_double(select, 7));
        p->watt = float(sqlite3_column_double(select, 8));
        p->bpm = short(sqlite3_column_int(select, 9));
        p->cadence = short(sqlite3_column_int(select, 10));
        p->temperature = float(sqlite3_column_double(select, 11));
        p->lightintensity = float(sqlite3_column_double(select, 12));
        p->humidity = float(sqlite3_column_double(select, 13));
        p->heartBeats = short(sqlite3_column_int(select, 14));
        p->calories = sqlite3_column_int(select, 15);
        p->airPressure = sqlite3_column_int(select, 16);
        p->steps = sqlite3_column_int(select, 17);
        loaded.append(p);
    }
    sqlite3_finalize(select);
    *readMs = timer.elapsed();
    qDeleteAll(loaded);
    sqlite3_close(db);
    return writeMs;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisBench"));
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTextStream out(stdout);
    QTemporaryDir dir;

    qint64 facadeWrite = 0;
    qint64 facadeRead = 0;
    {
        DatabaseManager manager(dir.filePath(QStringLiteral("facade.sqlite")));
        Track track(QDateTime::currentDateTime(), QStringLiteral("bench"), QString(), 0, 0, 0);
        auto *segment = new TrackSegment();
        for (int i = 0; i < count; ++i)
            segment->points().append(point(i));
        track.trackSegments()->append(segment);
        QElapsedTimer timer;
        timer.start();
        if (!manager.saveCompleteTrack(&track))
            return 1;
        facadeWrite = timer.restart();
        QList<TrackPoint *> loaded = manager.loadSegmentPoints(segment->dbRowId());
        facadeRead = timer.elapsed();
        if (loaded.size() != count)
            return 1;
        qDeleteAll(loaded);
    }

    qint64 bareWrite = 0;
    qint64 bareRead = 0;
    {
        const QString path = dir.filePath(QStringLiteral("bare.sqlite"));
        qint64 segmentId = 0;
        {
            // Same schema, made by the program, and one stored segment to own the points.
            DatabaseManager manager(path);
            Track track(QDateTime::currentDateTime(), QStringLiteral("bench"), QString(), 0, 0, 0);
            auto *segment = new TrackSegment();
            track.trackSegments()->append(segment);
            manager.saveCompleteTrack(&track);
            segmentId = segment->dbRowId();
        }
        QList<TrackPoint *> points;
        for (int i = 0; i < count; ++i)
            points.append(point(i));
        bareWrite = bareLoop(path, points, segmentId, &bareRead);
        qDeleteAll(points);
    }

    const auto ratio = [](qint64 a, qint64 b) { return b > 0 ? double(a) / double(b) : 0.0; };
    out << "points: " << count << "\n";
    out << "save  facade " << facadeWrite << " ms, bare " << bareWrite << " ms, ratio "
        << QString::number(ratio(facadeWrite, bareWrite), 'f', 2) << "\n";
    out << "load  facade " << facadeRead << " ms, bare " << bareRead << " ms, ratio "
        << QString::number(ratio(facadeRead, bareRead), 'f', 2) << "\n";
    out << "total facade " << facadeWrite + facadeRead << " ms, bare " << bareWrite + bareRead << " ms, ratio "
        << QString::number(ratio(facadeWrite + facadeRead, bareWrite + bareRead), 'f', 2) << "\n";
    return 0;
}
