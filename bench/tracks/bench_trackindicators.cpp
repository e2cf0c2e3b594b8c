// Rebuilding the direction arrows and the distance labels of a track of 100,000 points, 10 m
// apart (about 1000 km: 833 arrows, 999 labels at the default interval of 1 km), against a bare
// loop that sums the point distances of getAllPoints(). The goal: the rebuild within 3 times
// the loop, so that it stays one walk over the points. Each round of the rebuild also
// deletes the indicators it replaced.

#include <QCoreApplication>
#include <QEvent>
#include <QtTest>

#include <memory>

#include "tracks/track.h"
#include "tracks/trackdirectionindicatormodel.h"
#include "tracks/trackdistanceindicatormodel.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

class BenchTrackIndicators : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        constexpr int POINTS = 100000;
        constexpr int SEGMENTS = 10;
        constexpr double STEP = 10.0;
        m_track = std::make_unique<Track>(QDateTime::fromMSecsSinceEpoch(0), QStringLiteral("bench"), QString(), 0,
                                          float(STEP * (POINTS - 1)), 0);
        for (int s = 0, made = 0; s < SEGMENTS; ++s) {
            auto *segment = new TrackSegment();
            for (int p = 0; p < POINTS / SEGMENTS; ++p, ++made) {
                auto *point = new TrackPoint(QGeoCoordinate(47.0 + made * 9e-5, 11.0));
                point->distance = made == 0 ? 0.0f : float(STEP);
                segment->points().append(point);
            }
            m_track->trackSegments()->append(segment);
        }
    }

    void rebuildBothModels()
    {
        TrackDirectionIndicatorModel arrows(m_track.get());
        TrackDistanceIndicatorModel labels(m_track.get());
        QBENCHMARK
        {
            arrows.updateIndicators(false);
            labels.updateIndicators(false, 1000.0);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(arrows.count(), 833);
        QCOMPARE(labels.count(), 999);
    }

    void sumPointDistances()
    {
        double sum = 0;
        QBENCHMARK
        {
            sum = 0;
            for (const TrackPoint *point : m_track->getAllPoints())
                sum += point->distance;
        }
        QCOMPARE(qRound(sum), 999990);
    }

private:
    std::unique_ptr<Track> m_track;
};

QTEST_GUILESS_MAIN(BenchTrackIndicators)
#include "bench_trackindicators.moc"
