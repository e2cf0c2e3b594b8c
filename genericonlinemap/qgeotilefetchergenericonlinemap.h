#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QPointer>

#include "genericonlinemap/mappluginglobalsettings.h"
#include "genericonlinemap/tilemapsnapshot.h"
#include "genericonlinemap/tilepluginsettingssnapshot.h"
#include "genericonlinemap/tileproviderclass.h"
#include "genericonlinemap/tilestylesnapshot.h"
#include "platform/location/geotilefetcher.h"

class AbstractTileProviderThread;
class GeoTiledMapReply;
class MapRequestQueue;
class QGeoMapReplyGenericOnlineMap;

/// The tile fetcher of one mapping engine: answers each tile spec with a reply.
///
/// - no map, or a spec of another tile version than the engine's last operation: the
///   empty finished reply (no data, no error);
/// - limitMapsToZoomLevels on and the zoom outside the map's range: a transparent PNG of
///   mapsforgeTileSize pixels, finished at once;
/// - online and online-overlay maps: a GET of the filled URL template; WMS maps: the same
///   with the tile's bounding box; both through the network access manager of the server's
///   origin (getOriginNetworkAccessManager()) with the map's User-Agent and headers,
///   following redirects (the map's headers only within the first origin), with an
///   inactivity time-out, an overall deadline and a byte limit;
/// - offline kinds: a provider reply filled by the engine's provider thread, while the
///   thread has the fetcher's tile version; a kind without a row in the provider table,
///   or a thread of another version, gets the empty finished reply.
/// Every request it takes is answered: a pending reply finishes when its transfer ends,
/// is aborted or times out. The engine calls the operations below at each of its own
/// operations, after cancelAllRequests(). Each operation snapshots the settings for the
/// worker threads.
///
/// The provider thread: at most one, a child of the fetcher, of the class that the
/// provider table names for the current map's kind. setMap() keeps it while the next map
/// needs the same class and otherwise deletes it (which waits for the tile it produces)
/// and creates one of the needed class; an online map or unloadMap() deletes it. Its open
/// errors leave as mapError().
///
/// Locking: a non-recursive mutex held by every operation (all on the GUI thread); none
/// of them calls another locked one. Lock order: this mutex before the provider thread's,
/// before the request queue's.
class QGeoTileFetcherGenericOnlineMap : public GeoTileFetcher
{
    Q_OBJECT
public:
    QGeoTileFetcherGenericOnlineMap(MapPluginGlobalSettings *settings, GeoTiledMappingEngine *engine);
    ~QGeoTileFetcherGenericOnlineMap() override;

    /// Never null; the caller (the fetcher base) owns the reply.
    GeoTiledMapReply *getTileImage(const GeoTileSpec &spec) override;

    void setMap(const TileMapSnapshot &map, const TileStyleSnapshot &style, int tileVersion,
                const QList<TileMapSnapshot> &allMaps, const QList<GeoTileSpec> &cachedTiles);
    void setStyle(const TileStyleSnapshot &style, int tileVersion, const QList<GeoTileSpec> &cachedTiles);
    void unloadMap(int tileVersion);
    /// The style snapshot is taken anew by the engine; the provider thread reloads it.
    void reloadStyle(int tileVersion, const TileStyleSnapshot &style);
    /// The map snapshot is taken anew by the engine; the provider thread takes it with the
    /// version at once, so requests of that version are served without delay.
    void reloadMap(int tileVersion, const TileMapSnapshot &map);
    /// Without a provider thread aborts every pending reply (each finishes; network
    /// replies without data). With one, the thread aborts its queued replies and the rest
    /// of the request queue is forgotten: the reply in production finishes with its answer.
    void cancelAllRequests();

    /// Replaces the provider class of a map kind in this fetcher's provider table; an
    /// invalid class removes the row. For tools and tests: the built-in rows are set at
    /// construction. Takes effect at the next setMap().
    void setProviderClass(int mapType, const TileProviderClass &providerClass);
    /// The current provider thread, null for online maps and without a map.
    AbstractTileProviderThread *providerThread() const;

    /// Time-out of a transfer in which no data arrives, in ms (default 20000).
    void setTransferTimeout(int milliseconds);
    int transferTimeout() const { return m_transferTimeout; }
    /// The longest a whole tile transfer may take, redirects included, in ms (default
    /// 60000; 0: none). A server that sends a byte now and then never reaches the
    /// inactivity time-out, but reaches this.
    void setTransferDeadline(int milliseconds);
    int transferDeadline() const { return m_transferDeadline; }

    MapRequestQueue *requestQueue() const { return m_requestQueue; }
    int tileVersion() const;
    TileMapSnapshot currentMap() const;
    TileStyleSnapshot currentStyle() const;
    TilePluginSettingsSnapshot settingsSnapshot() const;

signals:
    /// An open error of the provider thread's map or style file.
    void mapError(const QString &message);
    /// A tile transfer from host failed: the network error (a QNetworkReply::NetworkError)
    /// and the HTTP status (0 without one), as QGeoMapReplyGenericOnlineMap reports them. Each
    /// failed attempt counts, a retry too; a tile the server does not have (404, 410) and an
    /// aborted transfer do not.
    void tileTransferFailed(const QString &host, int networkError, int httpStatus);
    /// A tile transfer brought a tile.
    void tileTransferSucceeded();

private:
    GeoTiledMapReply *getOnlineTile(const GeoTileSpec &spec);
    GeoTiledMapReply *getWmsTile(const GeoTileSpec &spec);
    GeoTiledMapReply *getProviderTile(const GeoTileSpec &spec);
    GeoTiledMapReply *emptyReply(const GeoTileSpec &spec);
    /// An empty (fully transparent) tile; the encoded image is kept under m_mutex.
    GeoTiledMapReply *transparentTile(const GeoTileSpec &spec);
    GeoTiledMapReply *sendRequest(const GeoTileSpec &spec, const QString &url);
    /// Reports how a finished transfer from host ended (tileTransferFailed or -Succeeded).
    void reportTransfer(const QGeoMapReplyGenericOnlineMap *reply, const QString &host);
    MapPluginGlobalSettings *settings() const;
    /// Stops and deletes the provider thread; it finishes the requests it still holds.
    void deleteProviderThread();

    mutable QMutex m_mutex;
    QByteArray m_transparentTile;
    int m_transparentTileSide = 0;
    QPointer<MapPluginGlobalSettings> m_settings;
    MapRequestQueue *m_requestQueue;
    TileMapSnapshot m_map;
    TileStyleSnapshot m_style;
    QList<TileMapSnapshot> m_allMaps;
    QList<GeoTileSpec> m_cachedTiles;
    TilePluginSettingsSnapshot m_settingsSnapshot;
    int m_tileVersion = -1;
    int m_transferTimeout = 20000;
    int m_transferDeadline = 60000;
    QHash<int, TileProviderClass> m_providerClasses;
    AbstractTileProviderThread *m_providerThread = nullptr;
};
