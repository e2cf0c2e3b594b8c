#pragma once

#include <QList>

#include "genericonlinemap/providertilerequest.h"
#include "genericonlinemap/tilemapsnapshot.h"
#include "genericonlinemap/tilepluginsettingssnapshot.h"
#include "genericonlinemap/tilestylesnapshot.h"
#include "platform/location/geotilespec.h"

/// What one pass of a provider thread's loop works with: the change flags and snapshots
/// taken under the thread's mutex at the start of the pass, and at most one request.
///
/// The snapshots are the values the fetcher handed over last (map, style, settings, the
/// maps of the catalogue, the tiles already in the disk cache); the provider reads them,
/// never the records. The change flags say whether the map or the style was handed over
/// anew since the previous pass; each is seen by exactly one pass.
struct TileProviderPass {
    /// A map was set since the last pass: open the source again.
    bool mapChanged = false;
    /// A style was set or reloaded since the last pass: apply it again.
    bool styleChanged = false;
    TileMapSnapshot map;
    TileStyleSnapshot style;
    QList<TileMapSnapshot> allMaps;
    QList<GeoTileSpec> cachedTiles;
    TilePluginSettingsSnapshot settings;
    /// The thread's tile version when the pass began (-1 before the first one).
    int tileVersion = -1;
    /// Which hand-over the snapshots and the version are from (kept by takePass()).
    quint64 snapshotGeneration = 0;
    /// Whether the pass took a request (started, so it must be answered).
    bool hasRequest = false;
    ProviderTileRequest request;
    /// Whether the queue held no other request when this pass took its own (or none).
    bool queueEmpty = true;

    /// Whether the request is of the pass's tile version (never while it is negative).
    bool requestHasCurrentVersion() const { return tileVersion >= 0 && request.spec.version() == tileVersion; }
};
