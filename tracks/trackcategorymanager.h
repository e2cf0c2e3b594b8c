#pragma once

#include "tracks/categorymanager.h"

/// The track categories (kind CT_Track); the track manager owns the one instance.
class TrackCategoryManager : public CategoryManager
{
    Q_OBJECT

public:
    explicit TrackCategoryManager(DatabaseManager *database, QObject *parent = nullptr);
    ~TrackCategoryManager() override;
};
