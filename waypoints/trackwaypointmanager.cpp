#include "waypoints/trackwaypointmanager.h"

#include "core/storage/databasemanager.h"
#include "tracks/track.h"
#include "ui/translator.h"
#include "waypoints/sortedabstractwaypointlist.h"
#include "waypoints/trackwaypointlist.h"

TrackWaypointManager::TrackWaypointManager(QObject *parent)
    : AbstractComplexWaypointManager(parent)
    , m_database(DatabaseManager::instance())
{
    connect(this, &TrackWaypointManager::trackChanged, this, &TrackWaypointManager::bindTrack);
    updateMenus();
}

TrackWaypointManager::~TrackWaypointManager() = default;

void TrackWaypointManager::bindTrack()
{
    if (!m_track) {
        sortedWaypoints()->setSourceModel(nullptr);
        return;
    }
    sortedWaypoints()->setSourceModel(m_track->waypointsSource());
    if (referencePosition().isValid())
        updateDistancesToReferencePosition();
}

void TrackWaypointManager::addNewWaypoint(const QGeoCoordinate &position)
{
    showWaypointEditor(new TrackWaypoint(position));
}

QString TrackWaypointManager::getWaypointEditorTitle(bool isNew)
{
    return isNew ? Translator::instance()->strAddWaypoint() : Translator::instance()->strEditWaypoint();
}

void TrackWaypointManager::updateDistancesToReferencePosition()
{
    if (!m_track)
        return;
    TrackWaypointList *waypoints = m_track->waypointsSource();
    for (int i = 0; i < waypoints->count(); ++i)
        waypoints->at(i)->updateDistanceToLocation(referencePosition());
}

void TrackWaypointManager::unloadWaypoints()
{
    if (m_track && m_track->loadedInMapType() == Track::LT_Unloaded)
        m_track->unloadData();
}

void TrackWaypointManager::deleteWaypoint(TrackWaypoint *wp)
{
    if (!m_track || !wp)
        return;
    if (m_database)
        m_database->deleteTrackWaypoint(wp);
    m_track->waypointsSource()->remove(wp);
}

void TrackWaypointManager::cloneWaypoint(TrackWaypoint *wp)
{
    if (!m_track || !wp)
        return;
    auto *copy = qobject_cast<TrackWaypoint *>(wp->clone(nullptr));
    if (!copy)
        return;
    copy->update_name(copy->name() + QLatin1String(CLONE_SUFFIX));
    if (m_database)
        m_database->saveTrackWaypoint(copy, m_track->dbRowId());
    m_track->waypointsSource()->append(copy);
}

void TrackWaypointManager::saveWaypoint(TrackWaypoint *wp)
{
    if (!m_track || !wp)
        return;
    if (wp->dbRowId() < 0)
        m_track->waypointsSource()->append(wp);
    if (m_database)
        m_database->saveTrackWaypoint(wp, m_track->dbRowId());
}

void TrackWaypointManager::createPopupMenuForListEntry(TrackWaypoint *wp)
{
    createWaypointPopupMenu(wp);
}

bool TrackWaypointManager::set_track(Track *track)
{
    if (m_track == track)
        return false;
    m_track = track;
    emit trackChanged(track);
    return true;
}

#include "moc_trackwaypointmanager.cpp"
