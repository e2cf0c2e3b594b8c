// Moving one point of a long track while it is dragged on the map: updateTrackPoint on a
// track of 100,000 points in one segment (its distances, statistics and the stores of the
// point, its neighbour, the track and the segment on a temporary database), against one bare
// Track::updateStatistics(true) plus one saveTrackPoint over the same track. Each QBENCHMARK
// gives its own figure; ratio() prints the medians of both and their ratio (goal: within
// 1.5 times the bare work, so dragging stays smooth on long tracks).

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/storage/databasemanager.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

namespace {

constexpr int POINTS = 100000;
constexpr int MOVED = POINTS / 2;
constexpr int RATIO_ROUNDS = 30;

double medianMs(std::vector<qint64> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs.empty() ? 0.0 : runs[runs.size() / 2] / 1e6;
}

} // namespace

class BenchTrackPointMove : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<DatabaseManager> m_database;
    std::unique_ptr<TrackManager> m_manager;
    Track *m_track = nullptr;
    int m_step = 0;

    // The next position of the moved point: a little further each time, so every move stores.
    QGeoCoordinate nextPosition()
    {
        ++m_step;
        return QGeoCoordinate(47.0 + MOVED * 1e-5 + (m_step % 100) * 1e-6, 11.0 + MOVED * 1e-5, 500.0);
    }

    void moveThroughManager() { m_manager->updateTrackPoint(m_track, nextPosition(), MOVED); }

    void bareWork()
    {
        TrackPoint *point = m_track->getTrackPointAtIndex(MOVED);
        const QGeoCoordinate position = nextPosition();
        point->setLatitude(position.latitude());
        point->setLongitude(position.longitude());
        m_track->updateStatistics(true);
        m_database->saveTrackPoint(point, m_track->trackSegments()->at(0)->dbRowId());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_database = std::make_unique<DatabaseManager>(m_dir.filePath(QStringLiteral("maindb.sqlite")));
        QVERIFY(m_database->isOpen());
        m_manager = std::make_unique<TrackManager>(m_database.get());
        QTRY_VERIFY_WITH_TIMEOUT(!m_manager->isLoadingTracks(), 60000);
        m_track =
            new Track(QDateTime(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC), QStringLiteral("long"), QString(), 0, 0, -1);
        auto *segment = new TrackSegment();
        const QDateTime start = m_track->time();
        for (int i = 0; i < POINTS; ++i)
            segment->points().append(
                new TrackPoint(QGeoCoordinate(47.0 + i * 1e-5, 11.0 + i * 1e-5, 400.0), start.addSecs(i)));
        m_track->trackSegments()->append(segment);
        m_track->updatePointDistances();
        m_track->updateStatistics(true);
        m_track->update_trackPointsLoaded(true);
        QVERIFY(m_database->saveCompleteTrack(m_track));
        m_manager->trackListSource()->append(m_track);
    }

    void cleanupTestCase()
    {
        m_manager.reset();
        m_database.reset();
    }

    void updateTrackPoint()
    {
        QBENCHMARK
        {
            moveThroughManager();
        }
    }

    void bareStatisticsAndStore()
    {
        QBENCHMARK
        {
            bareWork();
        }
    }

    void ratio()
    {
        std::vector<qint64> moves;
        std::vector<qint64> bare;
        for (int round = 0; round < RATIO_ROUNDS; ++round) {
            QElapsedTimer timer;
            timer.start();
            moveThroughManager();
            moves.push_back(timer.nsecsElapsed());
            timer.restart();
            bareWork();
            bare.push_back(timer.nsecsElapsed());
        }
        const double moveMs = medianMs(moves);
        const double bareMs = medianMs(bare);
        QTextStream(stdout) << "updateTrackPoint " << moveMs << " ms, bare updateStatistics + saveTrackPoint " << bareMs
                            << " ms, ratio " << (bareMs > 0 ? moveMs / bareMs : 0.0) << " (goal: at most 1.5)\n";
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
    BenchTrackPointMove bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_trackpointmove.moc"
