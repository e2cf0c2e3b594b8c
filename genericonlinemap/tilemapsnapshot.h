#pragma once

#include <QList>
#include <QString>
#include <QVariantHash>

class MapFileObject;
class MapPluginGlobalSettings;

/// The values of one map record that the tile plugin reads, copied on the GUI thread at
/// each engine operation. The plugin's components and its worker threads read only such
/// copies, never the record, which the catalogue may change or delete at any time.
struct TileMapSnapshot {
    /// The map kinds, numbered as the catalogue stores them (MapFileObject::MapType).
    enum MapType {
        MT_Online = 0,
        MT_Mapsforge = 1,
        MT_Sqlite_MBTiles = 2,
        MT_Online_Overlay = 3,
        MT_MapsforgeMultimap = 4,
        MT_WMS = 5,
        MT_Sqlite_Locus = 6,
        MT_Hillshader = 7,
        MT_Relief = 8,
        MT_RMap = 9,
        MT_Sqlite_Oruxmaps = 10,
        MT_LastEntry = 11
    };

    /// The coordinate systems of WMS bounding boxes (MapFileObject::MapProjection).
    enum MapProjection {
        MP_EPSG_4326 = 0,
        MP_EPSG_900913 = 1
    };

    /// False for "no map".
    bool valid = false;
    qlonglong dbRowId = -1;
    int mapType = -1;
    /// URL template of online and WMS maps; the stored file path of offline maps.
    QString mapFilePath;
    /// The file path made absolute by the settings (offline maps).
    QString fullMapFilePath;
    int minZoom = 0;
    int maxZoom = 0;
    QString userAgent;
    QVariantHash headers;
    int mapProjection = MP_EPSG_4326;
    bool supportsCaching = false;
    int cacheSize = 0;
    QString cacheDatabaseFile;
    QString preferedLanguage;
    int mapsforgeMultiMapDataPolicy = 2;
    QVariantHash flags2;
    /// The member maps of a Mapsforge multi-map.
    QList<qlonglong> multiMapIds;

    /// The values of the record (GUI thread); a null record gives "no map". Paths are made
    /// absolute with the settings.
    static TileMapSnapshot fromMap(const MapFileObject *map, MapPluginGlobalSettings *settings);

    bool isOnline() const { return mapType == MT_Online || mapType == MT_Online_Overlay; }
    bool isWms() const { return mapType == MT_WMS; }
    /// Whether the map gets a disk tile cache: it allows caching, with a positive size, and
    /// names its cache file (SQLite would open an empty name as a private temporary file).
    bool usesDiskCache() const { return valid && supportsCaching && cacheSize > 0 && !cacheDatabaseFile.isEmpty(); }
};
