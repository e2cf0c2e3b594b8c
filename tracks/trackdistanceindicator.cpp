#include "tracks/trackdistanceindicator.h"

#include <cmath>

TrackDistanceIndicator::TrackDistanceIndicator(const QGeoCoordinate &position, double distance, QObject *parent)
    : QObject(parent)
    , m_position(position)
{
    // Written from a double, so that no distance overflows an integer; adding 0 turns a
    // truncated -0 into 0.
    m_label = QString::number(std::trunc(distance / 1000.0) + 0.0, 'f', 0);
}

bool TrackDistanceIndicator::update_label(const QString &label)
{
    if (m_label == label)
        return false;
    m_label = label;
    emit labelChanged(m_label);
    return true;
}

bool TrackDistanceIndicator::update_position(const QGeoCoordinate &position)
{
    if (m_position == position)
        return false;
    m_position = position;
    emit positionChanged(m_position);
    return true;
}

#include "moc_trackdistanceindicator.cpp"
