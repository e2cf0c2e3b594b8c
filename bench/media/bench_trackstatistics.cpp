// One statistics recalculation over a track of one segment with every sensor value set,
// against a bare loop that only adds up QGeoCoordinate::distanceTo between the same
// consecutive points; prints the pass alone, the whole recalculation of the manager (rows and
// section table included), the bare loop and the ratios, each the best of five runs taken in
// turns (goal: the pass within 1.5 times the bare loop, the whole recalculation under 200 ms).
// Usage: bench_trackstatistics [point count]   (default 1000000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <functional>

#include "media/statsmanager.h"
#include "media/trackstatistics.h"
#include "tracks/track.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

namespace {

Track *makeTrack(int count)
{
    auto *track = new Track(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC), "bench", QString(), 0, 0, 0);
    auto *segment = new TrackSegment();
    segment->points().reserve(count);
    const qint64 start = 1767225600000;
    for (int i = 0; i < count; ++i) {
        QGeoCoordinate c(47.0 + i * 4e-5, 8.5 + (i % 2) * 1e-5, 400 + (i % 500) * 0.3);
        auto *p = new TrackPoint(c, QDateTime::fromMSecsSinceEpoch(start + i * 1000LL, Qt::UTC));
        p->speed = 10 + i % 7;
        p->watt = 150 + i % 50;
        p->bpm = short(100 + i % 40);
        p->cadence = short(70 + i % 20);
        p->temperature = 12 + (i % 10) * 0.1f;
        p->lightintensity = 500 + i % 100;
        p->humidity = 0.5f;
        p->heartBeats = 2;
        p->calories = 1;
        p->airPressure = 950 + i % 10;
        p->steps = 2;
        segment->points().append(p);
    }
    track->trackSegments()->append(segment);
    return track;
}

qint64 elapsedNanoseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    Track *track = makeTrack(count);
    const QList<TrackPoint *> &points = track->trackSegments()->at(0)->points();

    double bareSum = 0;
    const auto bareLoop = [&] {
        double sum = 0;
        for (int i = 1; i < points.size(); ++i)
            sum += points.at(i)->distanceTo(*points.at(i - 1));
        bareSum = sum;
    };
    double passSum = 0;
    const auto statisticsPass = [&] {
        const TrackStatistics stats = TrackStatistics::compute(*track, 0, 1000);
        passSum = stats.distanceUp + stats.distanceDown;
    };
    // The three take turns in each of five runs, so that a slower phase of a shared machine
    // falls on all of them alike. A fresh manager each run; only the recalculation is timed,
    // not its construction or teardown.
    qint64 bare = std::numeric_limits<qint64>::max();
    qint64 pass = bare;
    qint64 manager = bare;
    for (int i = 0; i < 5; ++i) {
        bare = std::min(bare, elapsedNanoseconds(bareLoop));
        pass = std::min(pass, elapsedNanoseconds(statisticsPass));
        StatsManager statsManager;
        manager = std::min(manager, elapsedNanoseconds([&] { statsManager.set_track(track); }));
    }

    QTextStream out(stdout);
    out << "points: " << count << " (distance " << bareSum / 1000 << " km, pass " << passSum / 1000 << " km)\n";
    out << "bare distance loop: " << bare / 1e6 << " ms\n";
    out << "statistics pass:    " << pass / 1e6 << " ms (ratio " << double(pass) / bare << ")\n";
    out << "recalculation:      " << manager / 1e6 << " ms (ratio " << double(manager) / bare << ")\n";
    delete track;
    return 0;
}
