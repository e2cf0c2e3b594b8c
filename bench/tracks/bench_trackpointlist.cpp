// Listing the points of a long track: every row of a track of 100,000 points in 1,000
// segments read through the point list model's data() (both roles), against a loop over
// getAllPoints() reading the same two values as variants, as data() returns them; prints both and their ratio (goal:
// the model within 2 times the loop, so that listing stays linear in the number of points). Usage: bench_trackpointlist
// [points] [segments] [rounds]   (defaults 100000 1000 5)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <limits>

#include "tracks/track.h"
#include "tracks/trackpoint.h"
#include "tracks/trackpointlistmodelwrapper.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

namespace {

int argument(int argc, char *argv[], int index, int fallback)
{
    return argc > index ? QString::fromLocal8Bit(argv[index]).toInt() : fallback;
}

// The fastest of rounds runs of work, in nanoseconds; sink keeps the reads alive.
template<typename Work>
qint64 fastest(int rounds, Work work, double *sink)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        *sink += work();
        best = std::min(best, timer.nsecsElapsed());
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int points = std::max(1, argument(argc, argv, 1, 100000));
    const int segments = std::max(1, argument(argc, argv, 2, 1000));
    const int rounds = std::max(1, argument(argc, argv, 3, 5));

    Track track(QDateTime::fromMSecsSinceEpoch(0), QStringLiteral("bench"), QString(), 0, 0, 0);
    const int perSegment = std::max(1, points / segments);
    int made = 0;
    for (int s = 0; s < segments && made < points; ++s) {
        auto *segment = new TrackSegment();
        for (int p = 0; p < perSegment && made < points; ++p, ++made)
            segment->points().append(new TrackPoint(QGeoCoordinate(47.0 + made * 1e-6, 11.0 + made * 1e-6)));
        track.trackSegments()->append(segment);
    }

    TrackPointListModelWrapper model(&track);
    double sink = 0;
    const qint64 modelNs = fastest(
        rounds,
        [&]() {
            double sum = 0;
            const int rows = model.rowCount();
            for (int row = 0; row < rows; ++row) {
                const QModelIndex index = model.index(row);
                sum += model.data(index, TrackPointListModelWrapper::LatitudeRole).toDouble();
                sum += model.data(index, TrackPointListModelWrapper::LongitudeRole).toDouble();
            }
            return sum;
        },
        &sink);
    const qint64 loopNs = fastest(
        rounds,
        [&]() {
            double sum = 0;
            for (const TrackPoint *point : track.getAllPoints()) {
                sum += QVariant(point->latitude()).toDouble();
                sum += QVariant(point->longitude()).toDouble();
            }
            return sum;
        },
        &sink);

    QTextStream out(stdout);
    out << "points " << made << " in " << track.trackSegments()->count() << " segments, best of " << rounds
        << " rounds\n";
    out << "point list model data(): " << modelNs / 1e6 << " ms (" << double(modelNs) / made << " ns per point)\n";
    out << "getAllPoints() loop:     " << loopNs / 1e6 << " ms (" << double(loopNs) / made << " ns per point)\n";
    out << "ratio model / loop: " << double(modelNs) / std::max<qint64>(1, loopNs) << " (goal: at most 2)\n";
    out << "checksum " << sink << "\n";
    return 0;
}
