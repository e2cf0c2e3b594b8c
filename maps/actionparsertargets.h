#pragma once

#include <QString>

#include "maps/mapmanager.h"

/// Where an action parser hands the files its commands bring: the map, overlay and style
/// imports and the reload of a map layer. The application manager implements it by
/// forwarding to its managers; tests give a recording one.
///
/// Life: the implementation is set on a parser before execute and must outlive the parser.
class ActionParserTargets
{
public:
    virtual ~ActionParserTargets() = default;

    /// Imports a downloaded map file; layer is the one the action asks it to be shown in.
    virtual void importMap(const QString &path, MapManager::Layer layer) = 0;
    /// Imports a downloaded POI file as an overlay, shown in the map when loadInMap is set.
    virtual void importOverlay(const QString &path, bool loadInMap) = 0;
    /// Imports a downloaded render theme as a style for layer.
    virtual void importStyle(const QString &path, MapManager::Layer layer) = 0;
    /// Draws layer again from its data (after new elevation data arrived).
    virtual void reloadLayer(MapManager::Layer layer) = 0;
};
