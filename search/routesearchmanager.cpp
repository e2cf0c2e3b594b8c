#include "search/routesearchmanager.h"

RouteSearchManager::RouteSearchManager(QObject *parent)
    : AbstractManager(parent)
{
}

RouteSearchManager::~RouteSearchManager() = default;

bool RouteSearchManager::update_isRouteSearchActive(bool isRouteSearchActive)
{
    if (m_isRouteSearchActive == isRouteSearchActive)
        return false;
    m_isRouteSearchActive = isRouteSearchActive;
    emit isRouteSearchActiveChanged(m_isRouteSearchActive);
    return true;
}

void RouteSearchManager::createMenus(FontAwesomeSymbols *, Translator *)
{
}
