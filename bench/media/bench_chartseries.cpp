// The track chart's series computation and the altitude profile's rebuild for one track at a
// chart width of 1000 px, against a bare loop that only adds up the points' distances; prints
// each, the best of five runs, and its ratio to the bare loop (goal: within 2 times the bare
// loop and under 50 ms each).
// Usage: bench_chartseries [point count]   (default 100000)

#include <QApplication>
#include <QStandardPaths>
#include <QTextStream>
#include <QtCharts/QLineSeries>

#include "bench/waypoints/fastestrun.h"
#include "media/altitudeprofilemanager.h"
#include "media/chartmanager.h"
#include "tracks/track.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

namespace {

constexpr int WIDTH = 1000;

Track *makeTrack(int count)
{
    auto *track = new Track(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC), "bench", QString(), 0, 0, 0);
    auto *segment = new TrackSegment();
    segment->points().reserve(count);
    const qint64 start = 1767225600000;
    for (int i = 0; i < count; ++i) {
        QGeoCoordinate c(47.0 + i * 4e-5, 8.5 + (i % 2) * 1e-5, 400 + (i % 500) * 0.3);
        segment->points().append(new TrackPoint(c, QDateTime::fromMSecsSinceEpoch(start + i * 1000LL, Qt::UTC)));
    }
    track->trackSegments()->append(segment);
    track->updatePointDistances();
    track->updateStatistics(true);
    return track;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    Track *track = makeTrack(count);

    double bareSum = 0;
    const auto none = [] {};
    const double bare = fastestRun(5, none, [&] {
        double sum = 0;
        const TrackSegmentList *segments = track->trackSegments();
        for (int s = 0; s < segments->count(); ++s) {
            for (const TrackPoint *point : segments->at(s)->points())
                sum += point->distance;
        }
        bareSum = sum;
    });

    ChartManager chart;
    chart.set_track(track);
    QtCharts::QLineSeries chartSeries;
    const double chartTime = fastestRun(5, none, [&] { chart.updateChartDataSeries(&chartSeries, 0, WIDTH); });

    AltitudeProfileManager profile;
    profile.set_track(track);
    QtCharts::QLineSeries profileSeries;
    const double profileTime = fastestRun(5, none, [&] { profile.updateElevationSeries(&profileSeries, WIDTH); });

    QTextStream out(stdout);
    out << "points: " << count << " (distance " << bareSum / 1000 << " km), width " << WIDTH << " px\n";
    out << "bare distance loop:    " << bare << " ms\n";
    out << "updateChartDataSeries: " << chartTime << " ms (ratio " << chartTime / bare << ", " << chartSeries.count()
        << " samples)\n";
    out << "updateElevationSeries: " << profileTime << " ms (ratio " << profileTime / bare << ", "
        << profileSeries.count() << " samples)\n";
    delete track;
    return 0;
}
