#pragma once

#include <QFile>
#include <QSharedPointer>
#include <QString>

#include "genericonlinemap/mapsforgetileproviderthread.h"
#include "genericonlinemap/tilemapsnapshot.h"
#include "mapsforge/core/mftile.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mftilebitmap.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/reader/mfmapfile.h"
#include "mapsforge/render/mfcustominmemorytilecache.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/theme/mfdatabaserenderer.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfrenderthemeholder.h"

// What the tests and the benchmark of the Mapsforge provider share: the snapshot of a map file
// and the tile renderer called directly, set up as the provider sets it up.
namespace mapsforgetiles {

/// The dense town's centre tile at zoom 16 (scripts/make-dense-town.py).
constexpr int CENTRE_X = 35141;
constexpr int CENTRE_Y = 22825;

/// A Mapsforge map of the catalogue over the file, zooms 0 to 22.
inline TileMapSnapshot mapSnapshot(qlonglong id, const QString &path)
{
    TileMapSnapshot map;
    map.valid = true;
    map.dbRowId = id;
    map.mapType = TileMapSnapshot::MT_Mapsforge;
    map.mapFilePath = path;
    map.fullMapFilePath = path;
    map.minZoom = 0;
    map.maxZoom = 22;
    return map;
}

/// The renderer of one map with the built-in theme, 256-px tiles, labels rendered and cached,
/// drawn on the calling thread.
class DirectRenderer
{
public:
    explicit DirectRenderer(const QString &path)
        : factory(QSharedPointer<QMFGraphicFactory>::create())
        , displayModel(QSharedPointer<MFDisplayModel>::create())
        , store(QSharedPointer<MFMapFile>::create(new QFile(path), QString()))
    {
        displayModel->setFixedTileSize(256);
        holder = QSharedPointer<MFRenderThemeHolder>::create(
            factory,
            QSharedPointer<MFExternalRenderTheme>::create(new QFile(MapsforgeTileProviderThread::builtInThemePath()),
                                                          nullptr),
            displayModel);
        opened = store->open();
        renderer = QSharedPointer<MFDatabaseRenderer>::create(
            store, factory, QSharedPointer<MFCustomInMemoryTileCache>::create(), true, true, nullptr);
        holder->get();
    }

    /// The tile drawn, before it is encoded.
    QSharedPointer<MFTileBitmap> draw(const MFTile &tile)
    {
        auto job = QSharedPointer<MFRendererJob>::create(tile, store, holder, displayModel, 1.0f, true, false);
        return renderer->executeJob(job);
    }

    bool opened = false;

private:
    QSharedPointer<QMFGraphicFactory> factory;
    QSharedPointer<MFDisplayModel> displayModel;
    QSharedPointer<MFMapFile> store;
    QSharedPointer<MFRenderThemeHolder> holder;
    QSharedPointer<MFDatabaseRenderer> renderer;
};

} // namespace mapsforgetiles
