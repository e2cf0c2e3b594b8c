#pragma once

#include <QSet>
#include <QSharedPointer>
#include <QWeakPointer>

#include <functional>

#include "mapsforge/render/mftiledependencies.h"
#include "mapsforge/theme/mfstandardrenderer.h"

class MFMapElementContainer;
class MFRenderContext;
class MFRenderContextThemeHolder;
class MFRendererJob;
class MFShapeRasterizer;
class MFTile;
class MFTileBitmap;
class MFTileCache;
class MFTileBasedLabelStore;

/// Renders whole tiles: reads a tile's data from the map data store, lets the theme turn it
/// into shapes and labels, draws hill shading, background and shapes, runs the label pass that
/// keeps labels whole across tile borders, draws the chosen labels and paints the area outside
/// the map.
///
/// Labels across borders: every label pass marks its tile as in progress and records, for each
/// neighbour not yet drawn, the labels that reach into it. A neighbour rendered later draws
/// those same objects and drops its own labels that would cut into a tile already drawn; a
/// tile rendered again (it left the caches) draws, besides, its own earlier labels that a
/// neighbour drawn since took over. A neighbour counts as drawn when its label pass ran since
/// the last resetTileDependencies (and the record still knows the tile), or when the tile
/// cache holds it. Where the record has let a drawn neighbour's label objects go, the pass
/// makes them again from their origins before choosing its own: it reads the tiles they came
/// from anew, labels only, and takes the same labels from the same places, so both sides of a
/// border show one whole label. A tile the cache holds from before the record began (drawn by
/// an earlier renderer) has no labels in the record: its neighbours keep out of it, and what it
/// drew across the border stays cut.
///
/// Life of a renderer: the provider thread makes one per opened map and calls executeJob for
/// every tile; when the tile version changes it calls resetTileDependencies and purges the
/// tile cache. The renderer, its record, its tile cache and its label store belong to that
/// thread; nothing is locked.
class MFDatabaseRenderer : public MFStandardRenderer
{
public:
    using LabelSet = QSet<QSharedPointer<MFMapElementContainer>>;
    /// Answers true when the caller wants the job to end now.
    using StopCheck = std::function<bool()>;
    /// Told, for each job whose label pass ran, the labels the pass chose for the tile.
    using LabelPassObserver = std::function<void(const MFTile &tile, const LabelSet &labels)>;

    /// The standard renderer gets the labels flag renderLabels || cacheLabels; the record of
    /// labels crossing tile borders is made only with renderLabels. The tile cache may be null.
    MFDatabaseRenderer(const QSharedPointer<MFMapDataStore> &mapDataStore,
                       const QSharedPointer<MFGraphicFactory> &graphicFactory,
                       const QSharedPointer<MFTileCache> &tileCache, bool renderLabels, bool cacheLabels,
                       const QSharedPointer<MFHillshadingConfig> &hillshadingConfig);
    /// Releases the record, the tile cache and the label store, then the standard renderer's
    /// members.
    ~MFDatabaseRenderer() override;

    /// Renders the job's tile; never null. stopRequested is asked after reading, after
    /// matching, after drawing the shapes and after the label pass; when it answers true the
    /// job ends at once with the background tile. A job whose holder yields no theme gets a
    /// plain tile of the display model's background colour: no data is read and no label pass
    /// runs.
    QSharedPointer<MFTileBitmap> executeJob(const QSharedPointer<MFRendererJob> &job,
                                            const StopCheck &stopRequested = {});
    /// Forgets every label recorded as crossing a border and every tile in progress.
    void resetTileDependencies();

    /// The store that receives each job's labels when the renderer does not draw them itself
    /// (cache labels without render labels); null by default.
    void setLabelStore(const QSharedPointer<MFTileBasedLabelStore> &store) { labelStore = store; }
    /// Test seam: told the labels each label pass chose.
    void setLabelPassObserver(const LabelPassObserver &observer) { labelPassObserver = observer; }
    /// Test seam: starts an empty record of labels crossing borders that keeps the labels of
    /// at most capacity tiles and at most forgottenCapacity tiles forgotten beyond them (see
    /// MFTileDependencies); nothing without render labels.
    void setTileRecordCapacity(int capacity, int forgottenCapacity);

protected:
    /// The label pass of the context's tile; the labels to draw on it.
    LabelSet processLabels(const QSharedPointer<MFRenderContext> &renderContext);
    /// A tile of the theme's outside colour (of the display model's background without a
    /// theme), left as the factory made it when that colour is fully transparent.
    QSharedPointer<MFTileBitmap> createBackgroundTile(const QSharedPointer<MFRenderContext> &renderContext);

private:
    /// Makes the labels of the origins again and adds them to labels, each origin once and not
    /// when labels holds it already; an origin outside what its tile now yields is skipped.
    void remakeForgottenLabels(const QSharedPointer<MFRendererJob> &job,
                               const QVector<MFTileDependencies::LabelOrigin> &origins,
                               MFTileDependencies::LabelOrigins &labels);
    /// The labels the theme makes for the tile with the job's settings, in the order it makes
    /// them; read and matched only, nothing is drawn.
    QList<QSharedPointer<MFMapElementContainer>> labelsMadeFor(const QSharedPointer<MFRendererJob> &job,
                                                               const MFTile &tile);
    /// Whether the context's theme is missing; warns once for each holder met in a row.
    bool themeMissing(const QSharedPointer<MFRenderContext> &renderContext);
    /// Draws what was read and matched; null when the job is labels-only or was stopped.
    QSharedPointer<MFTileBitmap> renderContent(const QSharedPointer<MFRenderContext> &renderContext,
                                               const QSharedPointer<MFShapeRasterizer> &rasterizer,
                                               const StopCheck &stopped);

    QSharedPointer<MFTileBasedLabelStore> labelStore;
    QSharedPointer<MFTileCache> tileCache;
    /// Null unless labels are rendered.
    QSharedPointer<MFTileDependencies> tileDependencies;
    /// Own label drawing; the standard renderer's flag also covers cached labels.
    bool drawLabels;
    /// The last holder that yielded no theme.
    QWeakPointer<MFRenderContextThemeHolder> holderWithoutTheme;
    bool warnedAboutTheme = false;
    LabelPassObserver labelPassObserver;
};
