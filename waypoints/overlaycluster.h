#pragma once

#include <QGeoCoordinate>
#include <QGeoShape>
#include <QList>
#include <QObject>
#include <QPointer>

#include "waypoints/abstractwaypoint.h"

/// One cluster marker of the map: a position and the overlay waypoints drawn inside it.
/// The children are held through guards and never deleted by the cluster; childCount is the
/// number of children added, destroyed waypoints included, while getItems() and
/// getBoundingBox() skip the destroyed ones. selfPtr lets QML pass the cluster on.
class OverlayCluster : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QGeoCoordinate position READ position NOTIFY positionChanged)
    Q_PROPERTY(int childCount READ childCount NOTIFY childCountChanged)
    Q_PROPERTY(OverlayCluster *selfPtr READ selfPtr NOTIFY selfPtrChanged)

public:
    /// A cluster at position without children.
    explicit OverlayCluster(const QGeoCoordinate &position, QObject *parent = nullptr);
    /// A cluster of one waypoint at its position; a null waypoint gives no child and an
    /// invalid position.
    explicit OverlayCluster(AbstractWaypoint *waypoint, QObject *parent = nullptr);
    /// A cluster of the waypoints, at an invalid position.
    explicit OverlayCluster(const QList<AbstractWaypoint *> &waypoints, QObject *parent = nullptr);
    ~OverlayCluster() override;

    QGeoCoordinate position() const { return m_position; }
    int childCount() const { return m_childCount; }
    OverlayCluster *selfPtr() const { return m_selfPtr; }

    /// Appends a child (a null one too).
    void addItem(AbstractWaypoint *waypoint);
    /// Removes the first child that refers to waypoint.
    void removeItem(AbstractWaypoint *waypoint);
    /// Replaces all children.
    void setItems(const QList<AbstractWaypoint *> &waypoints);
    /// The children whose waypoints still exist, in order.
    QList<AbstractWaypoint *> getItems() const;
    /// qHash of the position with seed 0: clusters at the same place have the same hash.
    uint getPositionHash() const;

    /// A polygon through the positions of the existing children, in child order.
    Q_INVOKABLE QGeoShape getBoundingBox() const;

public slots:
    bool update_position(const QGeoCoordinate &position);
    bool update_childCount(int childCount);
    bool update_selfPtr(OverlayCluster *selfPtr);

signals:
    void positionChanged(const QGeoCoordinate &position);
    void childCountChanged(int childCount);
    void selfPtrChanged(OverlayCluster *selfPtr);

private:
    QGeoCoordinate m_position;
    int m_childCount = 0;
    OverlayCluster *m_selfPtr = nullptr;
    QList<QPointer<AbstractWaypoint>> m_children;
};
