#include "waypoints/abstractwaypoint.h"

namespace {
const char *const KEY_SPECIAL_FIELDS = "specialfields";
const char *const KEY_MOVEABLE = "moveable";
} // namespace

AbstractWaypoint::AbstractWaypoint(WaypointType type, const QGeoCoordinate &position, QObject *parent)
    : QObject(parent), m_waypointType(type), m_position(position), m_time(QDateTime::currentDateTime())
{
}

AbstractWaypoint::~AbstractWaypoint() = default;

void AbstractWaypoint::loadFromMap(const QVariantMap &map)
{
    if (map.contains(QLatin1String(KEY_SPECIAL_FIELDS)))
        update_specialFields(map.value(QLatin1String(KEY_SPECIAL_FIELDS)).toMap());
    if (map.contains(QLatin1String(KEY_MOVEABLE)))
        update_moveable(map.value(QLatin1String(KEY_MOVEABLE)).toBool());
}

QVariantMap AbstractWaypoint::toMap() const
{
    QVariantMap map;
    map.insert(QLatin1String(KEY_SPECIAL_FIELDS), m_specialFields);
    map.insert(QLatin1String(KEY_MOVEABLE), m_moveable);
    return map;
}

bool AbstractWaypoint::update_waypointType(AbstractWaypoint::WaypointType waypointType)
{
    if (m_waypointType == waypointType)
        return false;
    m_waypointType = waypointType;
    emit waypointTypeChanged(m_waypointType);
    return true;
}

bool AbstractWaypoint::update_position(const QGeoCoordinate & position)
{
    if (m_position == position)
        return false;
    m_position = position;
    emit positionChanged(m_position);
    return true;
}

bool AbstractWaypoint::update_name(const QString & name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}

bool AbstractWaypoint::update_time(const QDateTime & time)
{
    if (m_time == time)
        return false;
    m_time = time;
    emit timeChanged(m_time);
    return true;
}

bool AbstractWaypoint::update_distance(float distance)
{
    if (m_distance == distance)
        return false;
    m_distance = distance;
    emit distanceChanged(m_distance);
    return true;
}

bool AbstractWaypoint::update_visible(bool visible)
{
    if (m_visible == visible)
        return false;
    m_visible = visible;
    emit visibleChanged(m_visible);
    return true;
}

bool AbstractWaypoint::update_icon(const QString & icon)
{
    if (m_icon == icon)
        return false;
    m_icon = icon;
    emit iconChanged(m_icon);
    return true;
}

bool AbstractWaypoint::update_specialFields(const QVariantMap & specialFields)
{
    if (m_specialFields == specialFields)
        return false;
    m_specialFields = specialFields;
    emit specialFieldsChanged(m_specialFields);
    return true;
}

bool AbstractWaypoint::update_moveable(bool moveable)
{
    if (m_moveable == moveable)
        return false;
    m_moveable = moveable;
    emit moveableChanged(m_moveable);
    return true;
}
