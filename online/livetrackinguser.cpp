#include "online/livetrackinguser.h"

namespace {
template<typename T>
bool assign(T &member, const T &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}
} // namespace

LiveTrackingUser::LiveTrackingUser(QObject *parent)
    : QObject(parent)
{
}

LiveTrackingUser::~LiveTrackingUser() = default;

bool LiveTrackingUser::update_userId(const QString &userId)
{
    if (!assign(m_userId, userId))
        return false;
    emit userIdChanged(m_userId);
    return true;
}

bool LiveTrackingUser::update_name(const QString &name)
{
    if (!assign(m_name, name))
        return false;
    emit nameChanged(m_name);
    return true;
}

bool LiveTrackingUser::update_coordinate(const QGeoCoordinate &coordinate)
{
    if (!assign(m_coordinate, coordinate))
        return false;
    emit coordinateChanged(m_coordinate);
    return true;
}

bool LiveTrackingUser::update_time(const QDateTime &time)
{
    if (!assign(m_time, time))
        return false;
    emit timeChanged(m_time);
    return true;
}

bool LiveTrackingUser::update_path(const QGeoPath &path)
{
    if (!assign(m_path, path))
        return false;
    emit pathChanged(m_path);
    return true;
}

#include "moc_livetrackinguser.cpp"
