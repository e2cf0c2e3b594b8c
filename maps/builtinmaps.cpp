#include "maps/builtinmaps.h"

#include <QDateTime>
#include <QGeoCoordinate>
#include <QGeoRectangle>
#include <QVariantHash>

#include "maps/mapfileobject.h"

namespace {

const char *const OSM_TILE_SERVER = "http://tile.openstreetmap.org";
const char *const OSM_ATTRIBUTION = "© OpenStreetMap contributors\nhttps://www.openstreetmap.org/copyright";
const char *const OSM_DATA_ATTRIBUTION = "Data © OpenStreetMap contributors";
const char *const OPENSLOPEMAP_SERVER = "https://www.openslopemap.org/download";
const char *const WMFLABS_SERVER = "http://tiles.wmflabs.org";
const char *const OSM_WMS_SERVER = "http://129.206.228.72";

QString s_osmTileServerForTests;

QString osmTileTemplate()
{
    const QString server =
        s_osmTileServerForTests.isEmpty() ? QString::fromLatin1(OSM_TILE_SERVER) : s_osmTileServerForTests;
    return server + QStringLiteral("/{z}/{x}/{y}.png");
}

// A record with the defaults shared by every map made here.
MapFileObject *newMap(const QString &name, MapFileObject::MapType type, const QString &cacheFile, int minZoom,
                      int maxZoom, const QString &path, const QString &attribution,
                      MapFileObject::MapProjection projection = MapFileObject::EPSG_4326)
{
    return new MapFileObject(-1, type, QString(), name, QString(), cacheFile, true, 1.0f, 51.47, 0.0, 1, 51.47, 0.0,
                             minZoom, maxZoom, path, QString(), 0, QDateTime::currentMSecsSinceEpoch(), attribution,
                             100, QGeoRectangle(QGeoCoordinate(85, -180), QGeoCoordinate(-85, 180)), QString(),
                             QString(), QString(), QByteArray(), projection, nullptr);
}

void setUserAgent(MapFileObject *map, const QString &userAgent)
{
    QVariantHash headers;
    headers.insert(QStringLiteral("User-Agent"), userAgent);
    map->set_headers(headers);
}

} // namespace

QString builtInMapUserAgent(const QString &appVersion)
{
    return QStringLiteral("Vordanthis/") + appVersion;
}

void setBuiltInOsmTileServerForTests(const QString &baseUrl)
{
    s_osmTileServerForTests = baseUrl;
}

QList<MapFileObject *> createBuiltInMaps(const QString &cacheFolder, const QString &hillshaderName,
                                         const QString &reliefName, const QString &userAgent)
{
    MapFileObject *osm = newMap(QStringLiteral("OpenStreetMap"), MapFileObject::MapType_Online,
                                cacheFolder + QStringLiteral("osm.online.cache"), 0, 20, osmTileTemplate(),
                                QString::fromUtf8(OSM_ATTRIBUTION));
    setUserAgent(osm, userAgent);

    MapFileObject *hillshader = newMap(hillshaderName, MapFileObject::MapType_Hillshader,
                                       QStringLiteral("hillshader.offline.cache"), 10, 22, QString(), QString());
    hillshader->setDeletable(false);
    hillshader->setIsOverlay(true);

    MapFileObject *relief = newMap(reliefName, MapFileObject::MapType_Relief, QStringLiteral("relief.offline.cache"),
                                   10, 22, QString(), QString());
    relief->setDeletable(false);
    relief->setIsOverlay(true);

    return {osm, hillshader, relief};
}

QList<MapFileObject *> createPredefinedOnlineMaps(const QString &cacheFolder, const QString &userAgent,
                                                  const QString &thunderforestApiKey)
{
    struct Row {
        const char *name;
        MapFileObject::MapType type;
        QString path;
        const char *cacheFile;
        const char *attribution;
        int minZoom;
        int maxZoom;
        bool overlay;
        MapFileObject::MapProjection projection;
    };
    const QString wmflabs = QString::fromLatin1(WMFLABS_SERVER);
    const QString wms = QString::fromLatin1(OSM_WMS_SERVER);
    const QString slope = QString::fromLatin1(OPENSLOPEMAP_SERVER);
    const auto online = MapFileObject::MapType_Online;
    const auto epsg4326 = MapFileObject::EPSG_4326;
    const QVector<Row> rows = {
        {"OpenStreetMap", online, osmTileTemplate(), "osm.online.cache", OSM_ATTRIBUTION, 0, 20, false, epsg4326},
        {"OpenCycleMap", online,
         QStringLiteral("http://tile.thunderforest.com/cycle/{z}/{x}/{y}.png?apikey=") + thunderforestApiKey,
         "opencyclemap.online.cache", "Maps © Thunderforest\nData © OpenStreetMap contributors", 0, 20, false,
         epsg4326},
        {"OpenSeaMap", online, QStringLiteral("http://tiles.openseamap.org/seamark/{z}/{x}/{y}.png"),
         "openseamap.online.cache", OSM_DATA_ATTRIBUTION, 0, 20, true, epsg4326},
        {"Wikimedia Labs Hillshade", online, wmflabs + QStringLiteral("/hillshading/{z}/{x}/{y}.png"),
         "wmflabs-hillshade.online.cache", OSM_DATA_ATTRIBUTION, 0, 20, true, epsg4326},
        {"Wikimedia Labs Hike&Bike 2", online, wmflabs + QStringLiteral("/hikebike/{z}/{x}/{y}.png"),
         "wmflabs-hikebike.online.cache", OSM_DATA_ATTRIBUTION, 0, 20, false, epsg4326},
        {"OSM-WMS Hillshade (Europe)", MapFileObject::MapType_WMS,
         wms
             + QStringLiteral("/cached/hillshade?LAYERS=europe_wms%3Ahs_srtm_europa&STYLES=&SRS=EPSG:4326"
                              "&FORMAT=image%2Fpng&TRANSPARENT=true&SERVICE=WMS&VERSION=1.1.1&REQUEST=GetMap"
                              "&BBOX={minlon},{minlat},{maxlon},{maxlat}&WIDTH={ts}&HEIGHT={ts}"),
         "osmwms-hillshade.online.cache", OSM_DATA_ATTRIBUTION, 0, 20, true, epsg4326},
        {"OSM-WMS", MapFileObject::MapType_WMS,
         wms
             + QStringLiteral("/cached/osm?LAYERS=osm_auto:all&STYLES=&SRS=EPSG:900913&FORMAT=image%2Fpng"
                              "&SERVICE=WMS&VERSION=1.1.1&REQUEST=GetMap&BBOX={minlon},{minlat},{maxlon},{maxlat}"
                              "&WIDTH={ts}&HEIGHT={ts}"),
         "osmwms.online.cache", OSM_DATA_ATTRIBUTION, 0, 20, false, MapFileObject::EPSG_900913},
        {"OpenSlopeMap Classic (low resolution)", online,
         slope + QStringLiteral("/mbtiles/OSloMap_LR_AlpsEast_15/{z}/{x}/{y}.png"),
         "openslopemaplralpseast.online.cache", "OpenSlopeMap", 8, 15, false, epsg4326},
        {"OpenSlopeMap Classic (high resolution)", online,
         slope + QStringLiteral("/mbtiles/OSloMap_HR_AlpsEast_16/{z}/{x}/{y}.png"),
         "openslopemaphralpseast.online.cache", "OpenSlopeMap", 8, 16, false, epsg4326},
        {"OpenSlopeMap Overlay (medium resolution)", online,
         slope + QStringLiteral("/mbtiles/OSloOVERLAY_MR_AlpsEast_16/{z}/{x}/{y}.png"),
         "openslopemaoverlaymrralpseast.online.cache", "OpenSlopeMap", 8, 15, true, epsg4326},
        {"OpenSlopeMap Overlay (ultrahigh resolution)", online,
         slope + QStringLiteral("/mbtiles/OSloOVERLAY_UHR_AlpsEast_16/{z}/{x}/{y}.png"),
         "openslopemaoverlayuhrralpseast.online.cache", "OpenSlopeMap", 8, 15, true, epsg4326},
        {"OpenTopoMap", online, QStringLiteral("https://tile.opentopomap.org/{z}/{x}/{y}.png"),
         "opentopomap.online.cache", OSM_DATA_ATTRIBUTION, 0, 20, false, epsg4326},
    };

    QList<MapFileObject *> maps;
    for (const Row &row : rows) {
        MapFileObject *map =
            newMap(QString::fromUtf8(row.name), row.type, cacheFolder + QLatin1String(row.cacheFile), row.minZoom,
                   row.maxZoom, row.path, QString::fromUtf8(row.attribution), row.projection);
        setUserAgent(map, userAgent);
        if (row.overlay)
            map->setIsOverlay(true);
        maps.append(map);
    }
    maps.at(1)->set_comments(QStringLiteral("An API key of your own can be obtained on the account page of "
                                            "Thunderforest: https://manage.thunderforest.com"));
    return maps;
}
