#pragma once

#include <QString>

class MapFileObject;

/// Turns a Mapsforge vector map file (".map") into a map record, or brings a record up to
/// date with its file. Only the file's header is read (MFMapFile), so the cost does not grow
/// with the size of the map. Static operations without state: each call opens its own reader
/// and closes it before returning, so files may be analysed at once on several threads; a
/// record being refreshed belongs to the caller's thread.
class MapsforgeMapAnalyzer
{
public:
    MapsforgeMapAnalyzer() = delete;

    /// The new record of the file at path (no parent, owned by the caller), with
    /// cacheDatabaseFile as its disk cache; null when the reader refuses the file or the file
    /// does not hold what its header promises (MFMapFile::checkFile: a damaged or cut header, a
    /// file version other than 3 to 5, a box off the globe, another size, a missing body),
    /// which is logged with the file and the reason.
    static MapFileObject *createMapFileObject(const QString &path, const QString &cacheDatabaseFile);
    /// Rewrites the file-derived fields of map from its mapFilePath (never its type, name,
    /// path, cache or comments). False, changing nothing, when the file cannot be opened;
    /// true when it opened, also when a header older than version 3 left the record alone.
    static bool refreshMapFileObject(MapFileObject *map);
};
