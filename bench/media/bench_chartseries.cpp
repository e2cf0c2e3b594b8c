// The track chart's series computation and the altitude profile's rebuild for one track at a
// chart width of 1000 px, each against a bare loop over the points that reads what it must read
// of every point: the chart over the distance needs each point's distance and altitude (for the
// climb between samples), over the time also each point's time; the profile only the distances
// (altitude and position of the sampled points alone), twice: its total comes before the
// sampling. Prints each, the best of five runs, and its ratio to its bare loop (goal: within 2
// times the bare loop and under 50 ms each).
// Usage: bench_chartseries [point count]   (default 100000)

#include <QApplication>
#include <QStandardPaths>
#include <QTextStream>
#include <QtCharts/QLineSeries>

#include "bench/waypoints/fastestrun.h"
#include "media/altitudeprofilemanager.h"
#include "media/chartmanager.h"
#include "settings/globalsettings.h"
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

    const TrackSegmentList *segments = track->trackSegments();
    double bareSum = 0;
    const auto none = [] {};
    const double bare = fastestRun(5, none, [&] {
        double sum = 0;
        for (int s = 0; s < segments->count(); ++s) {
            for (const TrackPoint *point : segments->at(s)->points())
                sum += point->distance;
        }
        bareSum = sum;
    });
    // Every distance twice, as the profile reads them: the total, then the walk that finds the
    // points due for a sample.
    int bareSamples = 0;
    const double bareTwice = fastestRun(5, none, [&] {
        double total = 0;
        for (int s = 0; s < segments->count(); ++s) {
            for (const TrackPoint *point : segments->at(s)->points())
                total += point->distance;
        }
        const double step = total / (WIDTH / 2);
        double mark = 0;
        double position = 0;
        int due = 0;
        for (int s = 0; s < segments->count(); ++s) {
            for (const TrackPoint *point : segments->at(s)->points()) {
                const double before = position;
                position += point->distance;
                if (before >= mark) {
                    mark += step;
                    ++due;
                }
            }
        }
        bareSamples = due;
    });
    // Distance, and the climb from point to point, as the chart over the distance reads them.
    double bareClimb = 0;
    const double bareAltitude = fastestRun(5, none, [&] {
        double sum = 0;
        double climb = 0;
        for (int s = 0; s < segments->count(); ++s) {
            double previous = 0;
            bool first = true;
            for (const TrackPoint *point : segments->at(s)->points()) {
                sum += point->distance;
                const double altitude = point->altitude();
                if (!first)
                    climb += altitude - previous;
                previous = altitude;
                first = false;
            }
        }
        bareSum = sum;
        bareClimb = climb;
    });
    // The same with the time from point to point, as the chart over the time reads them.
    qint64 bareElapsed = 0;
    const double bareTime = fastestRun(5, none, [&] {
        double sum = 0;
        double climb = 0;
        qint64 elapsed = 0;
        for (int s = 0; s < segments->count(); ++s) {
            double previous = 0;
            qint64 previousTime = 0;
            bool first = true;
            for (const TrackPoint *point : segments->at(s)->points()) {
                sum += point->distance;
                const double altitude = point->altitude();
                const qint64 time = point->time.toMSecsSinceEpoch();
                if (!first) {
                    climb += altitude - previous;
                    elapsed += time - previousTime;
                }
                previous = altitude;
                previousTime = time;
                first = false;
            }
        }
        bareSum = sum;
        bareClimb = climb;
        bareElapsed = elapsed;
    });

    GlobalSettings *settings = GlobalSettings::instance();
    ChartManager chart;
    chart.set_track(track);
    QtCharts::QLineSeries chartSeries;
    settings->set_chartXAxisMode(ChartConstants::X_Distance);
    const double chartTime = fastestRun(5, none, [&] { chart.updateChartDataSeries(&chartSeries, 0, WIDTH); });
    QtCharts::QLineSeries timeSeries;
    settings->set_chartXAxisMode(ChartConstants::X_Time);
    const double chartOverTime = fastestRun(5, none, [&] { chart.updateChartDataSeries(&timeSeries, 0, WIDTH); });
    settings->set_chartXAxisMode(ChartConstants::X_Distance);

    AltitudeProfileManager profile;
    profile.set_track(track);
    QtCharts::QLineSeries profileSeries;
    const double profileTime = fastestRun(5, none, [&] { profile.updateElevationSeries(&profileSeries, WIDTH); });

    QTextStream out(stdout);
    out << "points: " << count << " (distance " << bareSum / 1000 << " km), width " << WIDTH << " px\n";
    out << "samples due " << bareSamples << ", climb " << bareClimb << " m, " << bareElapsed / 1000 << " s\n";
    out << "bare distance loop:                  " << bare << " ms\n";
    out << "bare distance and altitude loop:     " << bareAltitude << " ms\n";
    out << "bare distance, altitude, time loop:  " << bareTime << " ms\n";
    out << "updateChartDataSeries over distance: " << chartTime << " ms (ratio " << chartTime / bareAltitude
        << " to the distance and altitude loop, " << chartSeries.count() << " samples)\n";
    out << "updateChartDataSeries over time:     " << chartOverTime << " ms (ratio " << chartOverTime / bareTime
        << " to the distance, altitude and time loop, " << timeSeries.count() << " samples)\n";
    out << "updateElevationSeries:               " << profileTime << " ms (ratio " << profileTime / bare
        << " to the distance loop, " << profileTime / bareTwice << " to two distance passes (" << bareTwice << " ms), "
        << profileSeries.count() << " samples)\n";
    delete track;
    return 0;
}
