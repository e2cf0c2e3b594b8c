#include "waypoints/abstractwaypoint.h"

#include <QFileInfo>

#include "settings/globalsettings.h"

namespace {
const char *const KEY_SPECIAL_FIELDS = "specialfields";
const char *const KEY_MOVEABLE = "moveable";
const char *const QRC_SCHEME = "qrc:";

// Whether an icon text names something the map can show: a "qrc:" address, or an
// existing file (":/" resources included).
bool isShowableIcon(const QString &icon)
{
    return icon.startsWith(QLatin1String(QRC_SCHEME)) || QFileInfo::exists(icon);
}
} // namespace

AbstractWaypoint::AbstractWaypoint(WaypointType type, const QGeoCoordinate &position, QObject *parent)
    : QObject(parent)
    , m_waypointType(type)
    , m_position(position)
    , m_time(QDateTime::currentDateTime())
{
    const int markerSize = GlobalSettings::instance()->waypointMarkerSize();
    m_iconWidth = markerSize;
    m_iconHeight = markerSize;
    connect(this, &AbstractWaypoint::iconChanged, this, &AbstractWaypoint::checkIcon);
}

AbstractWaypoint::~AbstractWaypoint() = default;

void AbstractWaypoint::loadFromMap(const QVariantMap &map)
{
    if (map.contains(QLatin1String(KEY_SPECIAL_FIELDS)))
        update_specialFields(map.value(QLatin1String(KEY_SPECIAL_FIELDS)).toMap());
    if (map.contains(QLatin1String(KEY_MOVEABLE)))
        m_moveable = map.value(QLatin1String(KEY_MOVEABLE)).toBool();
}

QVariantMap AbstractWaypoint::toMap() const
{
    QVariantMap map;
    map.insert(QLatin1String(KEY_SPECIAL_FIELDS), m_specialFields);
    map.insert(QLatin1String(KEY_MOVEABLE), m_moveable);
    return map;
}

void AbstractWaypoint::updateDistanceToLocation(const QGeoCoordinate &reference)
{
    update_distanceToLocation(m_position.distanceTo(reference));
}

void AbstractWaypoint::setDistanceToLocationQuietly(const QGeoCoordinate &reference)
{
    m_distanceToLocation = m_position.distanceTo(reference);
}

void AbstractWaypoint::handleIconChanged() {}

void AbstractWaypoint::handleIconChangedInternal()
{
    handleIconChanged();
}

void AbstractWaypoint::checkIcon(const QString &icon)
{
    // Emptying the icon emits iconChanged again, which runs this check (and
    // handleIconChanged) once more for the empty value before this call goes on.
    if (!icon.isEmpty() && !isShowableIcon(icon))
        update_icon(QString());
    handleIconChangedInternal();
}

bool AbstractWaypoint::update_waypointType(AbstractWaypoint::WaypointType waypointType)
{
    if (m_waypointType == waypointType)
        return false;
    m_waypointType = waypointType;
    emit waypointTypeChanged(m_waypointType);
    return true;
}

bool AbstractWaypoint::update_position(const QGeoCoordinate &position)
{
    if (m_position == position)
        return false;
    m_position = position;
    emit positionChanged(m_position);
    return true;
}

bool AbstractWaypoint::update_name(const QString &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}

bool AbstractWaypoint::update_time(const QDateTime &time)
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

bool AbstractWaypoint::update_icon(const QString &icon)
{
    if (m_icon == icon)
        return false;
    m_icon = icon;
    emit iconChanged(m_icon);
    return true;
}

bool AbstractWaypoint::update_specialFields(const QVariantMap &specialFields)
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

bool AbstractWaypoint::update_distanceToLocation(double distanceToLocation)
{
    if (m_distanceToLocation == distanceToLocation)
        return false;
    m_distanceToLocation = distanceToLocation;
    emit distanceToLocationChanged(m_distanceToLocation);
    return true;
}

bool AbstractWaypoint::update_iconWidth(int iconWidth)
{
    if (m_iconWidth == iconWidth)
        return false;
    m_iconWidth = iconWidth;
    emit iconWidthChanged(m_iconWidth);
    return true;
}

bool AbstractWaypoint::update_iconHeight(int iconHeight)
{
    if (m_iconHeight == iconHeight)
        return false;
    m_iconHeight = iconHeight;
    emit iconHeightChanged(m_iconHeight);
    return true;
}

bool AbstractWaypoint::update_iconAlign(AbstractWaypoint::IconAlign iconAlign)
{
    if (m_iconAlign == iconAlign)
        return false;
    m_iconAlign = iconAlign;
    emit iconAlignChanged(m_iconAlign);
    return true;
}

bool AbstractWaypoint::update_childOfCluster(bool childOfCluster)
{
    if (m_childOfCluster == childOfCluster)
        return false;
    m_childOfCluster = childOfCluster;
    emit childOfClusterChanged(m_childOfCluster);
    return true;
}

bool AbstractWaypoint::update_preferredZIndex(int preferredZIndex)
{
    if (m_preferredZIndex == preferredZIndex)
        return false;
    m_preferredZIndex = preferredZIndex;
    emit preferredZIndexChanged(m_preferredZIndex);
    return true;
}

bool waypointLessThan(const AbstractWaypoint *a, const AbstractWaypoint *b)
{
    const QGeoCoordinate left = a->position();
    const QGeoCoordinate right = b->position();
    return left.latitude() < right.latitude() && left.longitude() < right.longitude();
}

#include "moc_abstractwaypoint.cpp"
