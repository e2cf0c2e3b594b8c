#pragma once

#include <QDateTime>
#include <QGeoCoordinate>
#include <QVector>

#include <numeric>

#include "tracks/track.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

// Synthetic tracks for the indicator tests: the indicators read the stored distances of a
// track and its points, not the geometry, so the steps are given as numbers.
namespace indicatortest {

/// The coordinate of point index of a synthetic track: due north from 47, 8, 0.001 degrees
/// apart, so every step has the azimuth 0.
inline QGeoCoordinate pointAt(int index)
{
    return QGeoCoordinate(47.0 + index * 0.001, 8.0);
}

/// A track with one point more than steps, each point carrying the step before it as its
/// distance (the first 0), and length as its stored distance (the sum of the steps when NaN).
/// The points are split over two segments when split is set: the indicators count across them.
inline Track *makeTrack(const QVector<double> &steps, double length = qQNaN(), bool split = false)
{
    auto *track =
        new Track(QDateTime(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC), QStringLiteral("synthetic"), QString(), 0, 0, -1);
    track->set_distance(float(qIsNaN(length) ? std::accumulate(steps.begin(), steps.end(), 0.0) : length));
    const int splitAt = split ? (steps.size() + 1) / 2 : steps.size() + 1;
    TrackSegment *segment = nullptr;
    for (int i = 0; i <= steps.size(); ++i) {
        if (!segment || i == splitAt) {
            segment = new TrackSegment();
            track->trackSegments()->append(segment);
        }
        auto *point = new TrackPoint(pointAt(i));
        point->distance = i == 0 ? 0.0f : float(steps.at(i - 1));
        segment->points().append(point);
    }
    track->update_trackPointsLoaded(true);
    track->update_waypointsLoaded(true);
    return track;
}

/// count equal steps of step metres.
inline QVector<double> steps(int count, double step)
{
    return QVector<double>(count, step);
}

} // namespace indicatortest
