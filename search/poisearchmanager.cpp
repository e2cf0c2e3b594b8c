#include "search/poisearchmanager.h"

#include "waypoints/abstractwaypointlist.h"

PoiSearchManager::PoiSearchManager(OverlayManager *overlayManager, QObject *parent)
    : AbstractListManager(parent)
    , m_overlayManager(overlayManager)
    , m_waypointsSource(new AbstractWaypointList(this))
{
}

PoiSearchManager::~PoiSearchManager() = default;

void PoiSearchManager::createPopupMenuForListEntry(AbstractWaypoint *) {}

void PoiSearchManager::reloadSearchProviders() {}

void PoiSearchManager::createMenus(FontAwesomeSymbols *, Translator *) {}
