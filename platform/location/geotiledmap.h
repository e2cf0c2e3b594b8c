#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>

#include "platform/location/geocostcache.h"
#include "platform/location/geotiletexture.h"

class GeoTiledMappingEngine;

/// The tiles of one map view: which are visible, which it waits for, and the textures it
/// shows. Created by GeoTiledMappingEngine::createMap(); the map item owns it.
///
/// The map item calls setVisibleTiles() whenever its view changes. Each newly visible
/// tile is taken from the map's own textures or the engine's cache; the rest is
/// requested from the engine, and tiles that left the view are cancelled. When the
/// engine's tile version changes, every visible tile is requested again with the new
/// version while the old textures stay on screen until their successors arrive (a
/// successor that arrives empty or fails removes the old texture). A stand-in for a tile
/// comes only from textures of the tile's own map and version. When the visible set gains
/// tiles, evaluateCopyrights() is called with the whole visible set. Destroying the map
/// releases it from the engine. GUI thread only.
class GeoTiledMap : public QObject
{
    Q_OBJECT
public:
    enum TileState {
        TS_Missing, ///< not visible, or nothing known yet
        TS_Loading, ///< requested; an older texture may still be shown
        TS_Ready,   ///< its texture of the current version is there
        TS_Empty,   ///< the plugin answered with no data: nothing to draw
        TS_Failed   ///< the request failed: draw a lower zoom instead
    };
    Q_ENUM(TileState)

    GeoTiledMap(GeoTiledMappingEngine *engine, QObject *parent = nullptr);
    ~GeoTiledMap() override;

    GeoTiledMappingEngine *engine() const;
    /// The engine's current tile version (-1 without an engine).
    int tileVersion() const;

    /// The tiles of the current view, all of the current version.
    void setVisibleTiles(const QSet<GeoTileSpec> &tiles);
    QSet<GeoTileSpec> visibleTiles() const { return m_visible; }
    QSet<GeoTileSpec> requestedTiles() const { return m_requested; }

    TileState tileState(const GeoTileSpec &spec) const;
    /// The texture to draw for a visible spec: its own, or while it loads the texture of
    /// an older version of the same tile; null when there is none.
    GeoTileTexturePtr texture(const GeoTileSpec &spec) const;
    /// The nearest lower-zoom texture of the spec's map and version that covers the spec
    /// (from the map's textures or the cache); *levels receives the zoom difference. Null when
    /// none is known.
    GeoTileTexturePtr ancestorTexture(const GeoTileSpec &spec, int *levels);
    /// The stand-in to draw for a visible tile that has no texture: ancestorTexture() found
    /// once and kept until the tile arrives, the visible set or the tile version changes, or
    /// the textures are refreshed. A tile without any stand-in is looked up again only when
    /// a tile of a lower zoom arrives.
    GeoTileTexturePtr standInTexture(const GeoTileSpec &spec, int *levels);
    /// How often ancestorTexture() has searched (tests).
    int ancestorLookupCount() const { return m_ancestorLookups; }

    /// Drops every texture the map holds and takes the visible tiles again from the engine's
    /// cache, which may serve them differently now (night mode inverts them); tiles the
    /// cache no longer has are requested. The tile version and the cache stay as they are.
    void refreshTextures();

    /// The viewport in pixels; sets the cache's minimum texture budget to one screen.
    void setViewportSize(const QSize &size);

    /// Called by the engine: a requested tile arrived (texture null: the tile is empty).
    void tileFetched(const GeoTileSpec &spec, const GeoTileTexturePtr &texture);
    /// Called by the engine: a requested tile failed for good.
    void tileFailed(const GeoTileSpec &spec, const QString &errorString);

signals:
    /// A visible tile changed what is drawn for it.
    void tilesChanged();
    /// The copyright notice of the shown tiles changed.
    void copyrightsChanged(const QString &copyrightsHtml);
    /// The engine's tile version changed; the visible tiles have been re-requested.
    void tileVersionChanged(int version);

protected:
    /// Called when the visible set gained tiles; the base does nothing.
    virtual void evaluateCopyrights(const QSet<GeoTileSpec> &visibleTiles);

private:
    static GeoTileSpec slotKey(const GeoTileSpec &spec) { return spec.withVersion(-1); }
    void onTileVersionChanged(int version);
    void retire(const GeoTileSpec &key);
    void forgetStandIns();

    struct StandIn {
        GeoTileTexturePtr texture; ///< null: none was found
        int levels = 0;
    };

    QPointer<GeoTiledMappingEngine> m_engine;
    QSet<GeoTileSpec> m_visible;
    QSet<GeoTileSpec> m_requested;
    QSet<GeoTileSpec> m_empty;
    QSet<GeoTileSpec> m_failed;
    QHash<GeoTileSpec, GeoTileTexturePtr> m_textures;   ///< by slot key, for visible tiles
    GeoCostCache<GeoTileSpec, GeoTileTexture> m_recent; ///< by slot key, recently visible
    QHash<GeoTileSpec, StandIn> m_standIns;             ///< by spec, for visible tiles without texture
    int m_highestZoomWithoutStandIn = -1;               ///< -1: every tile has one
    int m_ancestorLookups = 0;
};
