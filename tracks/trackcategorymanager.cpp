#include "tracks/trackcategorymanager.h"

TrackCategoryManager::TrackCategoryManager(DatabaseManager *database, QObject *parent)
    : CategoryManager(GenericCategory::CT_Track, database, parent)
{
}

TrackCategoryManager::~TrackCategoryManager() = default;

#include "moc_trackcategorymanager.cpp"
