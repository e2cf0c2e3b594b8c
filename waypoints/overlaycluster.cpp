#include "waypoints/overlaycluster.h"

#include <QGeoPolygon>
#include <QHash>

OverlayCluster::OverlayCluster(const QGeoCoordinate &position, QObject *parent)
    : QObject(parent)
    , m_position(position)
    , m_selfPtr(this)
{
}

OverlayCluster::OverlayCluster(AbstractWaypoint *waypoint, QObject *parent)
    : QObject(parent)
    , m_selfPtr(this)
{
    if (waypoint) {
        m_position = waypoint->position();
        m_children.append(QPointer<AbstractWaypoint>(waypoint));
    }
    m_childCount = m_children.size();
}

OverlayCluster::OverlayCluster(const QList<AbstractWaypoint *> &waypoints, QObject *parent)
    : QObject(parent)
    , m_selfPtr(this)
{
    for (AbstractWaypoint *waypoint : waypoints)
        m_children.append(QPointer<AbstractWaypoint>(waypoint));
    m_childCount = m_children.size();
}

OverlayCluster::~OverlayCluster() = default;

void OverlayCluster::addItem(AbstractWaypoint *waypoint)
{
    m_children.append(QPointer<AbstractWaypoint>(waypoint));
    update_childCount(m_children.size());
}

void OverlayCluster::removeItem(AbstractWaypoint *waypoint)
{
    for (int i = 0; i < m_children.size(); ++i) {
        if (m_children.at(i).data() == waypoint) {
            m_children.removeAt(i);
            break;
        }
    }
    update_childCount(m_children.size());
}

void OverlayCluster::setItems(const QList<AbstractWaypoint *> &waypoints)
{
    m_children.clear();
    for (AbstractWaypoint *waypoint : waypoints)
        m_children.append(QPointer<AbstractWaypoint>(waypoint));
    update_childCount(m_children.size());
}

QList<AbstractWaypoint *> OverlayCluster::getItems() const
{
    QList<AbstractWaypoint *> items;
    for (const QPointer<AbstractWaypoint> &child : m_children) {
        if (child)
            items.append(child.data());
    }
    return items;
}

uint OverlayCluster::getPositionHash() const
{
    return qHash(m_position, 0);
}

QGeoShape OverlayCluster::getBoundingBox() const
{
    QGeoPolygon polygon;
    for (const QPointer<AbstractWaypoint> &child : m_children) {
        if (child)
            polygon.addCoordinate(child->position());
    }
    return polygon;
}

bool OverlayCluster::update_position(const QGeoCoordinate &position)
{
    if (m_position == position)
        return false;
    m_position = position;
    emit positionChanged(m_position);
    return true;
}

bool OverlayCluster::update_childCount(int childCount)
{
    if (m_childCount == childCount)
        return false;
    m_childCount = childCount;
    emit childCountChanged(m_childCount);
    return true;
}

bool OverlayCluster::update_selfPtr(OverlayCluster *selfPtr)
{
    if (m_selfPtr == selfPtr)
        return false;
    m_selfPtr = selfPtr;
    emit selfPtrChanged(m_selfPtr);
    return true;
}

#include "moc_overlaycluster.cpp"
