#include "tracks/trackcategorymanager.h"

TrackCategoryManager::TrackCategoryManager(QObject *parent)
    : CategoryManager(GenericCategory::CT_Track, parent)
{
}

TrackCategoryManager::~TrackCategoryManager() = default;
