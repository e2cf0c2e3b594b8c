#include "tracks/waypointcategorymanager.h"

WaypointCategoryManager::WaypointCategoryManager(DatabaseManager *database, QObject *parent)
    : CategoryManager(GenericCategory::CT_Waypoint, database, parent)
{
}

WaypointCategoryManager::~WaypointCategoryManager() = default;

#include "moc_waypointcategorymanager.cpp"
