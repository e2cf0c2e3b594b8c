#include "waypoints/overlaymanager.h"

#include "tracks/waypointcategorymanager.h"
#include "waypoints/abstractoverlaylist.h"

OverlayManager::OverlayManager(AbstractManager *appManager, WaypointCategoryManager *waypointCategoryManager,
                               QObject *parent)
    : AbstractListManager(parent)
    , m_overlaysSource(new AbstractOverlayList(this))
    , m_appManager(appManager)
    , m_waypointCategoryManager(waypointCategoryManager)
{
}

OverlayManager::~OverlayManager() = default;

void OverlayManager::importOverlayAsync(const QString &, bool)
{
}

void OverlayManager::createPopupMenuForListEntry(AbstractOverlay *)
{
}

void OverlayManager::addBookmark(AbstractWaypoint *, const QGeoCoordinate &)
{
}

void OverlayManager::manageBookmarks()
{
}

void OverlayManager::unloadAllOverlays()
{
}

void OverlayManager::createMenus(FontAwesomeSymbols *, Translator *)
{
}
