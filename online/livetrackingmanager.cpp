#include "online/livetrackingmanager.h"

LiveTrackingManager::LiveTrackingManager(QObject *parent)
    : AbstractListManager(parent)
{
}

LiveTrackingManager::~LiveTrackingManager() = default;

void LiveTrackingManager::createPopupMenuForListEntry(AbstractLiveTrackingService *)
{
}

void LiveTrackingManager::handleNewTrackPoint(TrackPoint *, bool)
{
}

bool LiveTrackingManager::update_activeSendingServicesCount(int activeSendingServicesCount)
{
    if (m_activeSendingServicesCount == activeSendingServicesCount)
        return false;
    m_activeSendingServicesCount = activeSendingServicesCount;
    emit activeSendingServicesCountChanged(m_activeSendingServicesCount);
    return true;
}

void LiveTrackingManager::createMenus(FontAwesomeSymbols *, Translator *)
{
}
