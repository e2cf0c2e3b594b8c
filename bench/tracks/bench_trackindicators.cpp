// Rebuilding the direction arrows and the distance labels of a track of 100,000 points (labels
// every kilometre), against a bare loop that sums the point distances of getAllPoints(). The
// goal: the rebuild within 3 times the loop. Two spacings: points 10 m apart (about 1000 km:
// 833 arrows and 999 labels, where making and deleting the indicator objects dominates) and
// 1 m apart (about 100 km: 83 arrows and 99 labels, where the walks over the points do). Each
// round of the rebuild also deletes the indicators it replaced.

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <memory>

#include "tracks/track.h"
#include "tracks/trackdirectionindicatormodel.h"
#include "tracks/trackdistanceindicatormodel.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

namespace {

constexpr int POINTS = 100000;
constexpr int SEGMENTS = 10;

// Due north, step metres between points, in SEGMENTS segments.
std::unique_ptr<Track> makeTrack(double step)
{
    auto track = std::make_unique<Track>(QDateTime::fromMSecsSinceEpoch(0), QStringLiteral("bench"), QString(), 0,
                                         float(step * (POINTS - 1)), 0);
    for (int s = 0, made = 0; s < SEGMENTS; ++s) {
        auto *segment = new TrackSegment();
        for (int p = 0; p < POINTS / SEGMENTS; ++p, ++made) {
            auto *point = new TrackPoint(QGeoCoordinate(47.0 + made * step * 9e-6, 11.0));
            point->distance = made == 0 ? 0.0f : float(step);
            segment->points().append(point);
        }
        track->trackSegments()->append(segment);
    }
    return track;
}

} // namespace

class BenchTrackIndicators : public QObject
{
    Q_OBJECT

private slots:
    void rebuildBothModels_data() { spacings(); }

    void rebuildBothModels()
    {
        QFETCH(double, step);
        QFETCH(int, arrowCount);
        QFETCH(int, labelCount);
        const std::unique_ptr<Track> track = makeTrack(step);
        TrackDirectionIndicatorModel arrows(track.get());
        TrackDistanceIndicatorModel labels(track.get());
        QBENCHMARK
        {
            arrows.updateIndicators(false);
            labels.updateIndicators(false, 1000.0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(arrows.count(), arrowCount);
        QCOMPARE(labels.count(), labelCount);
    }

    void sumPointDistances_data() { spacings(); }

    void sumPointDistances()
    {
        QFETCH(double, step);
        const std::unique_ptr<Track> track = makeTrack(step);
        double sum = 0;
        QBENCHMARK
        {
            sum = 0;
            for (const TrackPoint *point : track->getAllPoints())
                sum += point->distance;
        }
        QCOMPARE(qRound(sum), qRound(step * (POINTS - 1)));
    }

private:
    static void spacings()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("arrowCount");
        QTest::addColumn<int>("labelCount");
        QTest::newRow("10 m apart") << 10.0 << 833 << 999;
        QTest::newRow("1 m apart") << 1.0 << 83 << 99;
    }
};

QTEST_GUILESS_MAIN(BenchTrackIndicators)
#include "bench_trackindicators.moc"
