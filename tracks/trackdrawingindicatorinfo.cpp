#include "tracks/trackdrawingindicatorinfo.h"

bool TrackDrawingIndicatorInfo::update_position(const QGeoCoordinate &position)
{
    if (m_position == position)
        return false;
    m_position = position;
    emit positionChanged(m_position);
    return true;
}

bool TrackDrawingIndicatorInfo::update_index(int index)
{
    if (m_index == index)
        return false;
    m_index = index;
    emit indexChanged(m_index);
    return true;
}

#include "moc_trackdrawingindicatorinfo.cpp"
