#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "genericonlinemap/mappluginglobalsettings.h"
#include "genericonlinemap/tilemapsnapshot.h"
#include "genericonlinemap/tilestylesnapshot.h"
#include "platform/location/geoservicefactory.h"
#include "platform/location/geotiledmappingengine.h"

class MapFileObject;
class MapStyleObject;
class QGeoCustomTileCache;
class QGeoTileFetcherGenericOnlineMap;

/// The mapping engine of the "genericonlinemap" plugin, one per map item. It owns a
/// QGeoTileFetcherGenericOnlineMap and a QGeoCustomTileCache and is driven by the map
/// catalogue through five operations: set map and style, set style, unload, reload style,
/// reload map.
///
/// Life: created by the plugin's factory (the map item asks for it); announces itself with
/// a MapInitializedEvent (created) carrying its "mapId" parameter, starts without a map
/// (every tile is answered empty), and announces its end with a MapInitializedEvent
/// (destroyed) before it releases its members.
///
/// Each operation runs on the GUI thread and, in this order: copies the map, style and
/// settings values it needs into plain snapshots (the only thing the fetcher, the cache
/// and their worker threads read), cancels every pending request, raises the process-wide
/// tile version (shared by all engines, 0 at start, +1 per operation), hands the new
/// version to the cache and then to the fetcher, and finally to the map view, which
/// requests its visible tiles again with it.
///
/// Settings: the process-wide pointer set by setGlobalSettings() at start-up; while there
/// is none (or it was deleted) engines read the defaults of DefaultMapPluginGlobalSettings.
class QGeoTiledMappingManagerEngineGenericOnlineMap : public GeoTiledMappingEngine
{
    Q_OBJECT
public:
    QGeoTiledMappingManagerEngineGenericOnlineMap(const QVariantMap &parameters,
                                                  GeoServiceFactory::Error *error = nullptr,
                                                  QString *errorString = nullptr);
    ~QGeoTiledMappingManagerEngineGenericOnlineMap() override;

    /// Replaces the process-wide settings pointer (start-up calls it once).
    static void setGlobalSettings(MapPluginGlobalSettings *settings);
    /// The settings that engines read: the pointer given, else the defaults.
    static MapPluginGlobalSettings *globalSettings();
    /// The process-wide tile version (0 until the first operation of any engine); raised on the
    /// GUI thread, readable from any thread.
    static int currentTileVersion();

    void setMap(MapFileObject *map, MapStyleObject *style, const QList<MapFileObject *> &allMaps);
    void setStyle(MapStyleObject *style);
    /// The same operations with values already copied (tools and tests without records);
    /// the current map and style records then read null.
    void setMap(const TileMapSnapshot &map, const TileStyleSnapshot &style, const QList<TileMapSnapshot> &allMaps);
    void setStyle(const TileStyleSnapshot &style);
    void unloadMap();
    /// Takes the current style record's values anew (an edit since setStyle() counts).
    void reloadStyle();
    /// Takes the current map record's values anew (an edit since setMap() counts).
    void reloadMap();

    QString getMapId() const { return m_mapId; }
    /// The current map record; null without one or when it was deleted.
    MapFileObject *getCurrentMap() const;
    /// The current style record; null without one or when it was deleted.
    MapStyleObject *getCurrentStyle() const;
    QString getCopyright() const { return m_copyrightText; }

    QGeoTileFetcherGenericOnlineMap *fetcher() const;
    QGeoCustomTileCache *cache() const;

    GeoTiledMap *createMap() override;

signals:
    /// An open error of a map or style file, with its text (the catalogue shows it).
    void mapError(const QString &message);
    /// A tile of the online map could not be fetched from host, or one arrived; see
    /// QGeoTileFetcherGenericOnlineMap's signals of the same meaning.
    void tileTransferFailed(const QString &host, int networkError, int httpStatus);
    void tileTransferSucceeded();

private:
    static int raiseTileVersion();
    void postInitializedEvent(bool destroyed);
    /// Makes map the current record; the disk tier of the cache follows its cache size
    /// and its deletion (the tier reads no record itself).
    void followMapRecord(MapFileObject *map);

    QString m_copyrightText;
    QString m_mapId;
    QPointer<MapFileObject> m_currentMap;
    QPointer<MapStyleObject> m_currentStyle;
};
