#pragma once

#include <QString>

#include "genericonlinemap/tilemapsnapshot.h"
#include "support/testpaths.h"

// The Oruxmaps test maps (tests/data/oruxmaps/make_oruxmaps.py) as the engine receives them.

/// The full path of a file of the test maps ("utm/roads.xml").
inline QString oruxmapsTestPath(const QString &name)
{
    return testpaths::build(VORDANTHIS_TEST_ORUXMAPS) + QLatin1Char('/') + name;
}

/// A map of the given type (an Oruxmaps map unless said) on the file of the test maps.
inline TileMapSnapshot oruxmapsTestMap(const QString &name, int mapType = TileMapSnapshot::MT_Sqlite_Oruxmaps)
{
    TileMapSnapshot map;
    map.valid = true;
    map.dbRowId = 1;
    map.mapType = mapType;
    map.mapFilePath = name;
    map.fullMapFilePath = oruxmapsTestPath(name);
    map.minZoom = 0;
    map.maxZoom = 22;
    return map;
}
