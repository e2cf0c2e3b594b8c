#pragma once

#include <QString>

#include "maps/mapmanager.h"

/// Map import for the map manager (importMapAsync): a map file that reaches the program
/// becomes a map of the catalogue and shows in a layer. No file is imported yet: the call
/// does nothing.
///
/// Life: made and owned by the map manager. GUI thread only.
class MapImporter
{
public:
    /// See MapManager::importMapAsync.
    void importMapAsync(const QString &filePath, MapManager::Layer layer);
};
