#pragma once

#include "tracks/categorymanager.h"

/// The waypoint categories (kind CT_Waypoint); the application manager owns the one instance.
class WaypointCategoryManager : public CategoryManager
{
    Q_OBJECT

public:
    explicit WaypointCategoryManager(DatabaseManager *database, QObject *parent = nullptr);
    ~WaypointCategoryManager() override;
};
