#pragma once

#include <QDateTime>
#include <QGeoCoordinate>

#include <cmath>
#include <limits>

#include "tracks/track.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

/// Builds synthetic tracks for the statistics tests: points walk east along the equator by a
/// given number of metres and milliseconds from the point before.
class TrackBuilder
{
public:
    static constexpr qint64 T0 = 1767225600000; // 2026-01-01T00:00:00Z

    explicit TrackBuilder(QObject *parent = nullptr)
        : m_track(new Track(QDateTime::fromMSecsSinceEpoch(T0, Qt::UTC), "t", QString(), 0, 0, 0))
    {
        m_track->setParent(parent);
    }

    Track *track() const { return m_track; }

    TrackBuilder &segment()
    {
        m_segment = new TrackSegment();
        m_track->trackSegments()->append(m_segment);
        return *this;
    }

    /// A point `meters` east of the last one, `ms` later; the first point of the track sits at
    /// 0/0 at T0. NaN altitude means none.
    TrackPoint *point(double meters, qint64 ms, double altitude = 100)
    {
        if (!m_segment)
            segment();
        m_position = m_position.atDistanceAndAzimuth(meters, 90);
        m_time += ms;
        QGeoCoordinate c(m_position.latitude(), m_position.longitude());
        if (!std::isnan(altitude))
            c.setAltitude(altitude);
        auto *p = new TrackPoint(c, QDateTime::fromMSecsSinceEpoch(m_time, Qt::UTC));
        m_segment->points().append(p);
        return p;
    }

    /// Moves the clock without a point (a pause between segments).
    TrackBuilder &wait(qint64 ms)
    {
        m_time += ms;
        return *this;
    }

private:
    Track *m_track;
    TrackSegment *m_segment = nullptr;
    QGeoCoordinate m_position{0, 0};
    qint64 m_time = T0;
};
