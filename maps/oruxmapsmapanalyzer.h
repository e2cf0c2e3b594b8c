#pragma once

#include <QString>

class MapFileObject;

/// Turns an Oruxmaps map folder, given by its calibration XML file, into a map record, or
/// brings a record up to date with it (OruxmapsSqliteFile reads the calibration and the tile
/// database beside it). Static operations without state; each call opens its own reader and
/// releases it before returning. A record being refreshed belongs to the caller's thread.
class OruxmapsMapAnalyzer
{
public:
    OruxmapsMapAnalyzer() = delete;

    /// The new record of the map (no parent, owned by the caller), with cacheDatabaseFile as
    /// its disk cache; null when the reader refuses the calibration or its database, which
    /// may leave a text for the user in errorText (may be null).
    static MapFileObject *createMapFileObject(const QString &calibrationPath, const QString &cacheDatabaseFile,
                                              QString *errorText);
    /// Rewrites the file-derived fields of map from its mapFilePath and empties its comments;
    /// false, changing nothing, when the map cannot be opened.
    static bool refreshMapFileObject(MapFileObject *map);
};
