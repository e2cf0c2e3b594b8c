#include "tracks/waypointcategorymanager.h"

WaypointCategoryManager::WaypointCategoryManager(QObject *parent)
    : CategoryManager(GenericCategory::CT_Waypoint, parent)
{
}

WaypointCategoryManager::~WaypointCategoryManager() = default;
