#include "tracks/tracksegment.h"

#include <cmath>

namespace {
constexpr double ALTITUDE_DISTANCE_STEP = 10.0;
constexpr double ALTITUDE_STEP = 5.0;
constexpr double MS_PER_HOUR = 3600000.0;
} // namespace

TrackSegment::TrackSegment(float distance, const QDateTime &time, qlonglong duration, const QString &name,
                           const QString &description, float avg_speed, float ascent, float descent, qlonglong dbRowId,
                           QObject *parent)
    : QObject(parent)
    , m_distance(distance)
    , m_time(time)
    , m_duration(duration)
    , m_name(name)
    , m_description(description)
    , m_avg_speed(avg_speed)
    , m_ascent(ascent)
    , m_descent(descent)
    , m_dbRowId(dbRowId)
{
}

TrackSegment::~TrackSegment()
{
    qDeleteAll(m_points);
}

void TrackSegment::updateStatistics()
{
    m_duration = 0;
    m_distance = 0;
    m_ascent = 0;
    m_descent = 0;
    float referenceAltitude = 0;
    if (m_points.isEmpty())
        m_time = QDateTime();
    if (m_points.size() >= 2)
        m_duration = m_points.last()->time.toMSecsSinceEpoch() - m_points.first()->time.toMSecsSinceEpoch();
    if (!m_points.isEmpty()) {
        m_time = m_points.first()->time;
        referenceAltitude = float(m_points.first()->altitude());
    }
    double accumulated = 0;
    for (const TrackPoint *point : qAsConst(m_points)) {
        m_distance += point->distance;
        accumulated += point->distance;
        if (accumulated < ALTITUDE_DISTANCE_STEP)
            continue;
        const double difference = point->altitude() - double(referenceAltitude);
        if (std::fabs(difference) >= ALTITUDE_STEP) {
            if (difference > 0)
                m_ascent += float(difference);
            else
                m_descent += float(std::fabs(difference));
            referenceAltitude = float(point->altitude());
            accumulated = 0;
        }
    }
    // A zero duration (one point, or all at one time) has no speed rather than an infinite one.
    if (m_time.isValid() && m_duration != 0)
        m_avg_speed = float((double(m_distance) / 1000.0) / (double(m_duration) / MS_PER_HOUR));
    else
        m_avg_speed = 0;
}

TrackSegment *TrackSegment::clone(bool keepDbRowIds) const
{
    auto *copy = new TrackSegment(m_distance, m_time, m_duration, m_name, m_description, m_avg_speed, m_ascent,
                                  m_descent, keepDbRowIds ? m_dbRowId : -1);
    copy->update_color(m_color);
    for (const TrackPoint *point : m_points)
        copy->m_points.append(point->clone(keepDbRowIds));
    return copy;
}

QList<TrackPoint *> TrackSegment::filterPointsByElevationStep(const QList<TrackPoint *> &points, double minDistance,
                                                              double minAltitudeDifference)
{
    QList<TrackPoint *> result;
    double accumulated = 0;
    double referenceAltitude = 0;
    for (TrackPoint *point : points) {
        accumulated += point->distance;
        if (accumulated >= minDistance && std::fabs(point->altitude() - referenceAltitude) >= minAltitudeDifference) {
            result.append(point);
            referenceAltitude = point->altitude();
            accumulated = 0;
        }
    }
    return result;
}

bool TrackSegment::update_distance(float distance)
{
    if (m_distance == distance)
        return false;
    m_distance = distance;
    emit distanceChanged(m_distance);
    return true;
}

bool TrackSegment::update_time(const QDateTime &time)
{
    if (m_time == time)
        return false;
    m_time = time;
    emit timeChanged(m_time);
    return true;
}

bool TrackSegment::update_duration(qlonglong duration)
{
    if (m_duration == duration)
        return false;
    m_duration = duration;
    emit durationChanged(m_duration);
    return true;
}

bool TrackSegment::update_name(const QString &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}

bool TrackSegment::update_description(const QString &description)
{
    if (m_description == description)
        return false;
    m_description = description;
    emit descriptionChanged(m_description);
    return true;
}

bool TrackSegment::update_avg_speed(float avg_speed)
{
    if (m_avg_speed == avg_speed)
        return false;
    m_avg_speed = avg_speed;
    emit avg_speedChanged(m_avg_speed);
    return true;
}

bool TrackSegment::update_ascent(float ascent)
{
    if (m_ascent == ascent)
        return false;
    m_ascent = ascent;
    emit ascentChanged(m_ascent);
    return true;
}

bool TrackSegment::update_descent(float descent)
{
    if (m_descent == descent)
        return false;
    m_descent = descent;
    emit descentChanged(m_descent);
    return true;
}

bool TrackSegment::update_dbRowId(qlonglong dbRowId)
{
    if (m_dbRowId == dbRowId)
        return false;
    m_dbRowId = dbRowId;
    emit dbRowIdChanged(m_dbRowId);
    return true;
}

bool TrackSegment::update_color(const QColor &color)
{
    if (m_color == color)
        return false;
    m_color = color;
    emit colorChanged(m_color);
    return true;
}

#include "moc_tracksegment.cpp"
