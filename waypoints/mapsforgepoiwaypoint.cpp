#include "waypoints/mapsforgepoiwaypoint.h"

#include "mapsforge/poi/mfabstractpoipersistencemanager.h"
#include "mapsforge/poi/mfpoicategory.h"
#include "mapsforge/poi/mfpoicategorymanager.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/waypointslogging.h"

MapsforgePoiWaypoint::MapsforgePoiWaypoint(QObject *parent)
    : AbstractWaypoint(WP_MapsforgePoi, QGeoCoordinate(), parent)
{
    setMoveableQuietly(false);
}

// The record goes before the category manager its categories point into.
MapsforgePoiWaypoint::~MapsforgePoiWaypoint()
{
    m_ptrPoi.reset();
}

MapsforgePoiWaypoint *MapsforgePoiWaypoint::fromPoi(const QSharedPointer<MFPoiPointOfInterest> &poi,
                                                    const QSharedPointer<MFPoiCategoryManager> &categories)
{
    auto *waypoint = new MapsforgePoiWaypoint();
    waypoint->m_categories = categories;
    waypoint->m_ptrPoi = poi;
    if (!poi)
        return waypoint;
    QString name = poi->getName();
    if (name.isEmpty()) {
        const MFPoiCategory *category = poi->getCategory();
        name = category ? category->getTitle() : QString();
    }
    waypoint->setNameQuietly(name);
    waypoint->setPositionQuietly(QGeoCoordinate(poi->getLatitude(), poi->getLongitude()));
    waypoint->m_rawData = MFAbstractPoiPersistenceManager::tagsToString(poi->getTags());
    return waypoint;
}

AbstractWaypoint *MapsforgePoiWaypoint::clone(AbstractWaypoint *target)
{
    qCWarning(lcWaypoints) << "MapsforgePoiWaypoint::clone() not supported.";
    return target;
}

TrackWaypoint *MapsforgePoiWaypoint::toTrackWaypoint()
{
    auto *waypoint = new TrackWaypoint(position());
    waypoint->update_name(name());
    waypoint->update_description(m_rawData);
    return waypoint;
}

bool MapsforgePoiWaypoint::update_ptrPoi(const QSharedPointer<MFPoiPointOfInterest> &ptrPoi)
{
    if (m_ptrPoi == ptrPoi)
        return false;
    m_ptrPoi = ptrPoi;
    emit ptrPoiChanged(m_ptrPoi);
    return true;
}

bool MapsforgePoiWaypoint::update_rawData(const QString &rawData)
{
    if (m_rawData == rawData)
        return false;
    m_rawData = rawData;
    emit rawDataChanged(m_rawData);
    return true;
}

#include "moc_mapsforgepoiwaypoint.cpp"
