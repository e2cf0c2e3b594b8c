#include "tracks/trackmenus.h"

#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "tracks/trackloader.h"
#include "tracks/trackmanager.h"
#include "waypoints/trackwaypoint.h"

TrackMenus::TrackMenus(TrackManager *manager, TrackLoader *loader, DatabaseManager *database, GlobalSettings *settings)
    : m_manager(manager)
    , m_loader(loader)
    , m_database(database)
    , m_settings(settings)
{
}

void TrackMenus::createPopupMenuForListEntry(Track *) {}

void TrackMenus::createMenus(FontAwesomeSymbols *, Translator *) {}

void TrackMenus::showTrackOnMap(Track *track)
{
    m_loader->loadTrack(track, Track::LT_Track, m_settings ? m_settings->trackWaypointLimit() : -1, true);
    if (m_settings && !m_settings->desktopWindowMode())
        emit m_manager->requestAllSubViewsClose();
}

void TrackMenus::manageTrackWaypoints(Track *track)
{
    if (!track)
        return;
    // Listed afresh each time: a second request must not list the waypoints twice.
    if (!track->waypointsLoaded() && m_database) {
        track->waypointsSource()->clear();
        track->waypointsSource()->append(m_database->loadTrackWaypoints(track->dbRowId(), -1));
    }
    emit m_manager->requestShowManageTrackWaypoints(track, m_manager->mapCenter());
}
