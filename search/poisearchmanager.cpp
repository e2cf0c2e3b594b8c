#include "search/poisearchmanager.h"

PoiSearchManager::PoiSearchManager(OverlayManager *overlayManager, QObject *parent)
    : AbstractListManager(parent)
    , m_overlayManager(overlayManager)
{
}

PoiSearchManager::~PoiSearchManager() = default;

void PoiSearchManager::createPopupMenuForListEntry(AbstractWaypoint *)
{
}

void PoiSearchManager::reloadSearchProviders()
{
}

void PoiSearchManager::createMenus(FontAwesomeSymbols *, Translator *)
{
}
