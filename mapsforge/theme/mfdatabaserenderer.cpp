#include "mapsforge/theme/mfdatabaserenderer.h"

#include <algorithm>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mftile.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mfgraphicfactory.h"
#include "mapsforge/graphics/mfmapelementcontainer.h"
#include "mapsforge/graphics/mftilebitmap.h"
#include "mapsforge/reader/mfmapdatastore.h"
#include "mapsforge/reader/mfmapreadresult.h"
#include "mapsforge/render/mflabellayout.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendercontextthemeholder.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/render/mfshaperasterizer.h"
#include "mapsforge/render/mftilebasedlabelstore.h"
#include "mapsforge/render/mftilecache.h"
#include "mapsforge/render/mftiledependencies.h"
#include "mapsforge/theme/mfrendertheme.h"

MFDatabaseRenderer::MFDatabaseRenderer(const QSharedPointer<MFMapDataStore> &mapDataStore,
                                       const QSharedPointer<MFGraphicFactory> &graphicFactory,
                                       const QSharedPointer<MFTileCache> &tileCache, bool renderLabels,
                                       bool cacheLabels, const QSharedPointer<MFHillshadingConfig> &hillshadingConfig)
    : MFStandardRenderer(mapDataStore, graphicFactory, renderLabels || cacheLabels, hillshadingConfig)
    , tileCache(tileCache)
    , drawLabels(renderLabels)
{
    if (renderLabels)
        tileDependencies = QSharedPointer<MFTileDependencies>::create();
}

MFDatabaseRenderer::~MFDatabaseRenderer() = default;

QSharedPointer<MFTileBitmap> MFDatabaseRenderer::executeJob(const QSharedPointer<MFRendererJob> &job,
                                                            const StopCheck &stopRequested)
{
    const auto stopped = [&stopRequested] { return stopRequested && stopRequested(); };
    const auto rasterizer = QSharedPointer<MFShapeRasterizer>::create(graphicFactory);
    const auto renderContext = QSharedPointer<MFRenderContext>::create(job, rasterizer);

    QSharedPointer<MFTileBitmap> bitmap;
    if (!themeMissing(renderContext) && tileHasMapContent(renderContext))
        bitmap = renderContent(renderContext, rasterizer, stopped);
    if (!bitmap)
        bitmap = createBackgroundTile(renderContext);
    renderContext->destroy();
    return bitmap;
}

QSharedPointer<MFTileBitmap> MFDatabaseRenderer::renderContent(const QSharedPointer<MFRenderContext> &renderContext,
                                                               const QSharedPointer<MFShapeRasterizer> &rasterizer,
                                                               const StopCheck &stopped)
{
    const QSharedPointer<MFRendererJob> &job = renderContext->rendererJob;
    const QSharedPointer<MFRenderTheme> theme = themeOf(renderContext);
    if (mapDataStore) {
        const QSharedPointer<MFMapReadResult> result = mapDataStore->readMapData(job->tile);
        if (stopped())
            return {};
        processReadMapData(renderContext, result);
        if (stopped())
            return {};
    }

    QSharedPointer<MFTileBitmap> bitmap;
    if (!job->labelsOnly) {
        theme->matchHillShadings(hillshadingConfig, renderContext);
        bitmap = graphicFactory->createTileBitmap(job->tile.tileSize, job->hasAlpha);
        if (!bitmap)
            return {};
        if (job->mapDataStore)
            bitmap->setTimestamp(job->mapDataStore->getDataTimestamp(job->tile));
        rasterizer->setCanvasBitmap(bitmap);
        if (!job->displayModel || job->displayModel->getBackgroundColor() != theme->getMapBackground())
            rasterizer->fill(theme->getMapBackground());
        rasterizer->drawWays(renderContext);
        if (stopped())
            return {};
    }

    if (renderLabels) {
        const LabelSet labels = processLabels(renderContext);
        if (labelPassObserver)
            labelPassObserver(job->tile, labels);
        if (stopped())
            return {};
        rasterizer->drawMapElements(labels, job->tile);
    }
    if (!drawLabels && labelStore)
        labelStore->storeLabels(job->tile, renderContext->labels);

    if (!job->labelsOnly && theme->hasMapBackgroundOutside() && mapDataStore) {
        const MFRectangle insideArea = mapDataStore->boundingBox().getPositionRelativeToTile(job->tile);
        rasterizer->fillOutsideAreas(theme->getMapBackgroundOutside(), insideArea);
    }
    return bitmap;
}

void MFDatabaseRenderer::resetTileDependencies()
{
    if (tileDependencies)
        tileDependencies->clear();
}

void MFDatabaseRenderer::setTileRecordCapacity(int capacity, int forgottenCapacity)
{
    if (tileDependencies)
        tileDependencies = QSharedPointer<MFTileDependencies>::create(capacity, forgottenCapacity);
}

MFDatabaseRenderer::LabelSet MFDatabaseRenderer::processLabels(const QSharedPointer<MFRenderContext> &renderContext)
{
    QList<QSharedPointer<MFMapElementContainer>> &currentLabels = renderContext->labels;
    if (!tileDependencies) {
        // Labels cached without being rendered: no record, so only the tile's own labels are
        // thinned.
        const auto ordered = MFLabelLayout::collisionFreeByPriority(currentLabels);
        return LabelSet(ordered.cbegin(), ordered.cend());
    }

    const QSharedPointer<MFRendererJob> &job = renderContext->rendererJob;
    const MFTile &tile = job->tile;
    // The origin of an own label: its place in the list as the theme made it.
    QHash<const MFMapElementContainer *, int> ownIndex;
    ownIndex.reserve(currentLabels.size());
    for (int index = 0; index < currentLabels.size(); ++index)
        ownIndex.insert(currentLabels.at(index).data(), index);

    QSet<MFTile> neighbours = tile.getNeighbours();
    LabelSet undrawable;
    MFTileDependencies::LabelOrigins handedIn;
    QVector<MFTileDependencies::LabelOrigin> forgotten;
    tileDependencies->addTileInProgress(tile);

    for (auto neighbour = neighbours.begin(); neighbour != neighbours.end();) {
        const bool drawn = tileDependencies->isTileInProgress(*neighbour)
                           || (tileCache && tileCache->containsKey(job->otherTile(*neighbour)));
        if (!drawn) {
            tileDependencies->removeTileData(*neighbour);
            ++neighbour;
            continue;
        }
        // Part of these is on screen already: they are drawn whatever their priority. Those the
        // neighbour handed this tile, and, when this tile is drawn again, its own that reached
        // into the neighbour before it was drawn and that it took over.
        for (const MFTile &from : {*neighbour, tile}) {
            const MFTile &to = from == tile ? *neighbour : tile;
            const MFTileDependencies::LabelOrigins kept = tileDependencies->getOverlappingElements(from, to);
            for (auto label = kept.cbegin(); label != kept.cend(); ++label)
                handedIn.insert(label.key(), label.value());
            forgotten += tileDependencies->getForgottenElements(from, to);
        }
        // Own labels reaching into a drawn tile would be cut off at its border.
        const MFRectangle neighbourBox = neighbour->getBoundaryAbsolute();
        for (const auto &label : qAsConst(currentLabels)) {
            if (label->intersects(neighbourBox))
                undrawable.insert(label);
        }
        neighbour = neighbours.erase(neighbour);
    }
    remakeForgottenLabels(job, forgotten, handedIn);
    LabelSet labelsToDraw(handedIn.keyBegin(), handedIn.keyEnd());

    // An own label that does not reach into this tile lies wholly on a neighbour, whose own
    // copy of it is drawn there. Kept here, it would be handed to that neighbour as well, and
    // two tiles beside it could hand it two copies of one label.
    const MFRectangle tileBox = tile.getBoundaryAbsolute();
    currentLabels.erase(std::remove_if(currentLabels.begin(), currentLabels.end(),
                                       [&undrawable, &tileBox](const auto &label) {
                                           return undrawable.contains(label) || !label->intersects(tileBox);
                                       }),
                        currentLabels.end());

    QList<QSharedPointer<MFMapElementContainer>> ordered = MFLabelLayout::collisionFreeByPriority(currentLabels);
    ordered.erase(std::remove_if(ordered.begin(), ordered.end(),
                                 [&labelsToDraw](const QSharedPointer<MFMapElementContainer> &label) {
                                     for (const auto &drawn : qAsConst(labelsToDraw)) {
                                         if (drawn->clashesWith(label))
                                             return true;
                                     }
                                     return false;
                                 }),
                  ordered.end());
    labelsToDraw.unite(LabelSet(ordered.cbegin(), ordered.cend()));

    for (const MFTile &neighbour : qAsConst(neighbours)) {
        tileDependencies->removeTileData(tile, neighbour);
        const MFRectangle neighbourBox = neighbour.getBoundaryAbsolute();
        for (const auto &label : qAsConst(labelsToDraw)) {
            if (!label->intersects(neighbourBox))
                continue;
            const auto handed = handedIn.constFind(label);
            tileDependencies->addOverlappingElement(
                tile, neighbour, label,
                handed != handedIn.constEnd()
                    ? handed.value()
                    : MFTileDependencies::LabelOrigin{tile.tileX, tile.tileY, ownIndex.value(label.data(), -1)});
        }
    }
    return labelsToDraw;
}

void MFDatabaseRenderer::remakeForgottenLabels(const QSharedPointer<MFRendererJob> &job,
                                               const QVector<MFTileDependencies::LabelOrigin> &origins,
                                               MFTileDependencies::LabelOrigins &labels)
{
    if (origins.isEmpty())
        return;
    // A label one neighbour still hands in as an object, or two forgotten ones both name, is
    // made once.
    QSet<MFTileDependencies::LabelOrigin> present;
    for (const MFTileDependencies::LabelOrigin &origin : qAsConst(labels))
        present.insert(origin);
    QHash<QPair<int, int>, QList<QSharedPointer<MFMapElementContainer>>> madeFor;
    for (const MFTileDependencies::LabelOrigin &origin : origins) {
        if (present.contains(origin))
            continue;
        const QPair<int, int> numbers(origin.tileX, origin.tileY);
        auto made = madeFor.find(numbers);
        if (made == madeFor.end()) {
            const MFTile originTile(origin.tileX, origin.tileY, job->tile.zoomLevel, job->tile.tileSize);
            made = madeFor.insert(numbers, labelsMadeFor(job, originTile));
        }
        if (origin.index < 0 || origin.index >= made->size())
            continue;
        labels.insert(made->at(origin.index), origin);
        present.insert(origin);
    }
}

QList<QSharedPointer<MFMapElementContainer>> MFDatabaseRenderer::labelsMadeFor(const QSharedPointer<MFRendererJob> &job,
                                                                               const MFTile &tile)
{
    const auto labelsJob = QSharedPointer<MFRendererJob>::create(
        tile, job->mapDataStore, job->renderThemeHolder, job->displayModel, job->textScale, job->hasAlpha, true);
    const auto renderContext = QSharedPointer<MFRenderContext>::create(labelsJob, QSharedPointer<MFShapeRasterizer>());
    if (mapDataStore && themeOf(renderContext) && tileHasMapContent(renderContext))
        processReadMapData(renderContext, mapDataStore->readMapData(tile));
    return renderContext->labels;
}

QSharedPointer<MFTileBitmap>
MFDatabaseRenderer::createBackgroundTile(const QSharedPointer<MFRenderContext> &renderContext)
{
    const QSharedPointer<MFRendererJob> &job = renderContext->rendererJob;
    const QSharedPointer<MFTileBitmap> bitmap = graphicFactory->createTileBitmap(job->tile.tileSize, job->hasAlpha);
    renderContext->canvasRasterer->setCanvasBitmap(bitmap);
    if (const QSharedPointer<MFRenderTheme> theme = themeOf(renderContext))
        renderContext->canvasRasterer->fill(theme->getMapBackgroundOutside());
    else if (job->displayModel)
        renderContext->canvasRasterer->fill(job->displayModel->getBackgroundColor());
    return bitmap;
}

bool MFDatabaseRenderer::themeMissing(const QSharedPointer<MFRenderContext> &renderContext)
{
    if (themeOf(renderContext))
        return false;
    const QSharedPointer<MFRenderContextThemeHolder> &holder = renderContext->rendererJob->renderThemeHolder;
    if (!warnedAboutTheme || holderWithoutTheme.toStrongRef() != holder) {
        qCWarning(lcMapsforge) << "render theme missing: tiles are drawn without map data";
        holderWithoutTheme = holder;
        warnedAboutTheme = true;
    }
    return true;
}
