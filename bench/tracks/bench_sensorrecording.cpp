// The cost of one recorded point: positions handed to the sensor manager while it records
// (each point stored on its own through the storage facade before it is appended and
// announced), against a bare sqlite3 loop that inserts the same rows with one prepared
// statement in autocommit mode; prints both per point and their ratio (goal: the recording
// within 1.5 times the bare loop).
// Usage: bench_sensorrecording [point count]   (default 500)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGeoPositionInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "tracks/sensormanager.h"
#include "tracks/track.h"

namespace {

const qint64 START_MS = 1700000000000LL;

QGeoPositionInfo positionAt(int i)
{
    QGeoPositionInfo info(QGeoCoordinate(47.0 + i * 1e-4, 11.0, 600.0),
                          QDateTime::fromMSecsSinceEpoch(START_MS + i * 1000LL));
    info.setAttribute(QGeoPositionInfo::GroundSpeed, 1.5);
    info.setAttribute(QGeoPositionInfo::Direction, 10);
    info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 5);
    return info;
}

const char *const BARE_INSERT =
    "INSERT INTO TRACK_POINT (segment_id, tp_lat, tp_lon, tp_alt, tp_time, tp_speed, tp_course, tp_distance, "
    "tp_watt, tp_bpm, tp_cadence, tp_temperature, tp_lightintensity, tp_humidity, tp_heartbeats, tp_calories, "
    "tp_airpressure, tp_steps) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

/// The same rows, each inserted on its own (autocommit), into a database made by the program.
qint64 bareLoop(const QString &path, qint64 segmentId, int count)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, BARE_INSERT, -1, &insert, nullptr);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        const QGeoPositionInfo info = positionAt(i);
        int column = 1;
        sqlite3_bind_int64(insert, column++, segmentId);
        sqlite3_bind_double(insert, column++, info.coordinate().latitude());
        sqlite3_bind_double(insert, column++, info.coordinate().longitude());
        sqlite3_bind_double(insert, column++, info.coordinate().altitude());
        sqlite3_bind_int64(insert, column++, info.timestamp().toMSecsSinceEpoch());
        sqlite3_bind_double(insert, column++, 5.4);
        sqlite3_bind_double(insert, column++, 10);
        sqlite3_bind_double(insert, column++, 11.1);
        for (int zero = 0; zero < 10; ++zero)
            sqlite3_bind_int(insert, column++, 0);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    const qint64 elapsed = timer.elapsed();
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return elapsed;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisBench"));
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    QTextStream out(stdout);
    QTemporaryDir dir;

    // The endpoint source on a free port stands for the receiver: nothing of this machine's
    // positioning is touched.
    GlobalSettings *settings = GlobalSettings::instance();
    settings->set_locationPluginType(SensorConstants::SPT_WebserverLocation);
    settings->set_locationWebserverPort(0);

    qint64 recordingMs = 0;
    {
        DatabaseManager database(dir.filePath(QStringLiteral("recording.sqlite")));
        SensorManager manager(nullptr);
        manager.setDatabaseManager(&database);
        Track track(QDateTime::currentDateTime(), QStringLiteral("bench"), QString(), 0, 0, 0);
        database.saveTrack(&track);
        manager.startTrackRecording(&track);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i)
            manager.updateGeoPosition(positionAt(i));
        recordingMs = timer.elapsed();
        manager.stopTrackRecording();
        if (track.getTrackPointCount() != count) {
            out << "recorded " << track.getTrackPointCount() << " of " << count << " points\n";
            return 1;
        }
    }

    qint64 bareMs = 0;
    {
        const QString path = dir.filePath(QStringLiteral("bare.sqlite"));
        qint64 segmentId = 0;
        {
            DatabaseManager database(path);
            Track track(QDateTime::currentDateTime(), QStringLiteral("bench"), QString(), 0, 0, 0);
            track.trackSegments()->append(new TrackSegment());
            database.saveCompleteTrack(&track);
            segmentId = track.trackSegments()->at(0)->dbRowId();
        }
        bareMs = bareLoop(path, segmentId, count);
    }

    const auto perPoint = [count](qint64 ms) { return QString::number(double(ms) / count, 'f', 3); };
    out << "points: " << count << "\n";
    out << "recording " << recordingMs << " ms, " << perPoint(recordingMs) << " ms per point\n";
    out << "bare      " << bareMs << " ms, " << perPoint(bareMs) << " ms per point\n";
    out << "ratio (recording / bare) " << QString::number(bareMs > 0 ? double(recordingMs) / bareMs : 0.0, 'f', 2)
        << "\n";
    return 0;
}
