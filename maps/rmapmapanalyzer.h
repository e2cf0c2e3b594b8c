#pragma once

#include <QString>

class MapFileObject;

/// Turns an RMap raster file (".rmap") into a map record, or brings a record up to date with
/// its file (RMapFile reads it). Static operations without state; each call opens its own
/// reader and closes it before returning. A record being refreshed belongs to the caller's
/// thread.
class RMapMapAnalyzer
{
public:
    RMapMapAnalyzer() = delete;

    /// The new record of the file at path (no parent, owned by the caller), with
    /// cacheDatabaseFile as its disk cache; null when the reader refuses the file, which may
    /// leave a text for the user in errorText (may be null).
    static MapFileObject *createMapFileObject(const QString &path, const QString &cacheDatabaseFile,
                                              QString *errorText);
    /// Rewrites the file-derived fields of map from its mapFilePath, its comments with the
    /// file's description; false, changing nothing, when the file cannot be opened.
    static bool refreshMapFileObject(MapFileObject *map);
};
