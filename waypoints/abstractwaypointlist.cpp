#include "waypoints/abstractwaypointlist.h"

#include <QPointer>
#include <QVector>

void AbstractWaypointList::updateDistancesToLocation(const QGeoCoordinate &reference)
{
    // Receivers of the change signals may edit the list or delete items: the items are
    // taken first and each is visited only while it still exists.
    QVector<QPointer<AbstractWaypoint>> items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items.append(at(i));
    for (const QPointer<AbstractWaypoint> &item : qAsConst(items)) {
        if (item)
            item->updateDistanceToLocation(reference);
    }
}

#include "moc_abstractwaypointlist.cpp"
