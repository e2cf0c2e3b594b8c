#pragma once

#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSharedPointer>

#include "mapsforge/core/mftile.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mfmapelementcontainer.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/reader/mfmapdatastore.h"
#include "mapsforge/render/mfcustominmemorytilecache.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/theme/mfdatabaserenderer.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfrenderthemeholder.h"

/// One rendering set-up as the Mapsforge provider makes it: a graphic factory, a display
/// model, a theme holder of a theme file, a map data store, a tile cache and a renderer with
/// both label flags, whose label passes are written down per tile (the last pass of a tile
/// wins).
class TileRendererSetup
{
public:
    TileRendererSetup(const QSharedPointer<MFMapDataStore> &store, const QString &themeFile)
        : factory(QSharedPointer<QMFGraphicFactory>::create())
        , displayModel(QSharedPointer<MFDisplayModel>::create())
        , holder(QSharedPointer<MFRenderThemeHolder>::create(
              factory, QSharedPointer<MFExternalRenderTheme>::create(new QFile(themeFile), nullptr), displayModel))
        , store(store)
        , tileCache(QSharedPointer<MFCustomInMemoryTileCache>::create())
    {
        makeRenderer(true, true);
    }

    void makeRenderer(bool renderLabels, bool cacheLabels)
    {
        renderer =
            QSharedPointer<MFDatabaseRenderer>::create(store, factory, tileCache, renderLabels, cacheLabels, nullptr);
        renderer->setLabelPassObserver([this](const MFTile &tile, const MFDatabaseRenderer::LabelSet &labels) {
            passes[tile] = labels;
            order.append(tile);
        });
    }

    QSharedPointer<MFRendererJob> job(const MFTile &tile, bool labelsOnly = false, bool transparent = true) const
    {
        return QSharedPointer<MFRendererJob>::create(tile, store, holder, displayModel, 1.0f, transparent, labelsOnly);
    }

    QSharedPointer<MFTileBitmap> render(const MFTile &tile, const MFDatabaseRenderer::StopCheck &stop = {})
    {
        return renderer->executeJob(job(tile), stop);
    }

    QSharedPointer<QMFGraphicFactory> factory;
    QSharedPointer<MFDisplayModel> displayModel;
    QSharedPointer<MFRenderThemeHolder> holder;
    QSharedPointer<MFMapDataStore> store;
    QSharedPointer<MFCustomInMemoryTileCache> tileCache;
    QSharedPointer<MFDatabaseRenderer> renderer;
    /// The labels of each tile's last label pass.
    QHash<MFTile, MFDatabaseRenderer::LabelSet> passes;
    /// The tiles in the order their label passes ran.
    QList<MFTile> order;
};

/// A block of size x size tiles from the top-left tile.
inline QList<MFTile> tileBlock(const MFTile &topLeft, int size)
{
    QList<MFTile> tiles;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column)
            tiles.append(MFTile(topLeft.tileX + column, topLeft.tileY + row, topLeft.zoomLevel, topLeft.tileSize));
    }
    return tiles;
}

/// An ALWAYS label clashes with nothing, not even itself.
inline bool isAlways(const QSharedPointer<MFMapElementContainer> &label)
{
    return !label->clashesWith(label);
}
