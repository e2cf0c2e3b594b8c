#include "tracks/trackdirectionindicator.h"

TrackDirectionIndicator::TrackDirectionIndicator(const QGeoCoordinate &position, double rotation, QObject *parent)
    : QObject(parent)
    , m_rotation(rotation)
    , m_position(position)
{
}

bool TrackDirectionIndicator::update_rotation(double rotation)
{
    if (m_rotation == rotation)
        return false;
    m_rotation = rotation;
    emit rotationChanged(m_rotation);
    return true;
}

bool TrackDirectionIndicator::update_position(const QGeoCoordinate &position)
{
    if (m_position == position)
        return false;
    m_position = position;
    emit positionChanged(m_position);
    return true;
}

#include "moc_trackdirectionindicator.cpp"
