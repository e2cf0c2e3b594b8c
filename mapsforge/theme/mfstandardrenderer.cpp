#include "mapsforge/theme/mfstandardrenderer.h"

#include <limits>

#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mftag.h"
#include "mapsforge/graphics/mfgraphicfactory.h"
#include "mapsforge/graphics/mfpointtextcontainer.h"
#include "mapsforge/graphics/mfsymbolcontainer.h"
#include "mapsforge/hillshading/mfhillshadingconfig.h"
#include "mapsforge/reader/mfmapdatastore.h"
#include "mapsforge/reader/mfmapreadresult.h"
#include "mapsforge/reader/mfpointofinterest.h"
#include "mapsforge/render/mfcirclecontainer.h"
#include "mapsforge/render/mfpolylinecontainer.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/render/mfshapepaintcontainer.h"
#include "mapsforge/render/mfwaylabelplacer.h"
#include "mapsforge/theme/mfrendertheme.h"

namespace {

using Label = QSharedPointer<MFMapElementContainer>;

/// The only tag of the sea way of an all-water tile, made once and only read afterwards.
const QVector<MFTag> &waterTags()
{
    static const QVector<MFTag> tags{MFTag(QStringLiteral("natural"), QStringLiteral("water"))};
    return tags;
}

/// The point's pixel on the whole map at the zoom level of the context's tile.
MFPoint absolutePixel(const QSharedPointer<MFRenderContext> &renderContext,
                      const MFRecordPointer<MFPointOfInterest> &poi)
{
    return MFMercatorProjection::getPixelAbsolute(poi->position, renderContext->rendererJob->tile.mapSize);
}

} // namespace

MFStandardRenderer::MFStandardRenderer(const QSharedPointer<MFMapDataStore> &mapDataStore,
                                       const QSharedPointer<MFGraphicFactory> &graphicFactory, bool renderLabels,
                                       const QSharedPointer<MFHillshadingConfig> &hillshadingConfig)
    : graphicFactory(graphicFactory)
    , mapDataStore(mapDataStore)
    , hillshadingConfig(hillshadingConfig)
    , renderLabels(renderLabels)
{
}

MFStandardRenderer::~MFStandardRenderer() = default;

void MFStandardRenderer::renderArea(const QSharedPointer<MFRenderContext> &renderContext,
                                    const QSharedPointer<MFPaint> &fill, const QSharedPointer<MFPaint> &stroke,
                                    int level, const QSharedPointer<MFPolylineContainer> &way)
{
    renderContext->addToCurrentDrawingLayer(level, MFShapePaintContainer(way, stroke, 0));
    renderContext->addToCurrentDrawingLayer(level, MFShapePaintContainer(way, fill, 0));
}

void MFStandardRenderer::renderAreaCaption(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display,
                                           int priority, const QString &caption, float horizontalOffset,
                                           float verticalOffset, const QSharedPointer<MFPaint> &fill,
                                           const QSharedPointer<MFPaint> &stroke, MFPosition position, int maxTextWidth,
                                           const QSharedPointer<MFPolylineContainer> &way)
{
    if (!renderLabels)
        return;
    const MFPoint anchor = way->getCenterAbsolute().offset(horizontalOffset, verticalOffset);
    renderContext->addLabel(Label(graphicFactory->createPointTextContainer(anchor, display, priority, caption, fill,
                                                                           stroke, nullptr, position, maxTextWidth)));
}

void MFStandardRenderer::renderAreaSymbol(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display,
                                          int priority, const QSharedPointer<MFBitmap> &symbol,
                                          const QSharedPointer<MFPolylineContainer> &way)
{
    if (!renderLabels)
        return;
    renderContext->addLabel(
        Label(QSharedPointer<MFSymbolContainer>::create(way->getCenterAbsolute(), display, priority, symbol, 0, true)));
}

void MFStandardRenderer::renderPointOfInterestCaption(const QSharedPointer<MFRenderContext> &renderContext,
                                                      MFDisplay display, int priority, const QString &caption,
                                                      float horizontalOffset, float verticalOffset,
                                                      const QSharedPointer<MFPaint> &fill,
                                                      const QSharedPointer<MFPaint> &stroke, MFPosition position,
                                                      int maxTextWidth, const MFRecordPointer<MFPointOfInterest> &poi)
{
    if (!renderLabels)
        return;
    const MFPoint anchor = absolutePixel(renderContext, poi).offset(horizontalOffset, verticalOffset);
    renderContext->addLabel(Label(graphicFactory->createPointTextContainer(anchor, display, priority, caption, fill,
                                                                           stroke, nullptr, position, maxTextWidth)));
}

void MFStandardRenderer::renderPointOfInterestCircle(const QSharedPointer<MFRenderContext> &renderContext, float radius,
                                                     const QSharedPointer<MFPaint> &fill,
                                                     const QSharedPointer<MFPaint> &stroke, int level,
                                                     const MFRecordPointer<MFPointOfInterest> &poi)
{
    const MFPoint centre =
        MFMercatorProjection::getPixelRelativeToTile(poi->position, renderContext->rendererJob->tile);
    renderContext->addToCurrentDrawingLayer(
        level, MFShapePaintContainer(QSharedPointer<MFCircleContainer>::create(centre, radius), stroke, 0));
    renderContext->addToCurrentDrawingLayer(
        level, MFShapePaintContainer(QSharedPointer<MFCircleContainer>::create(centre, radius), fill, 0));
}

void MFStandardRenderer::renderPointOfInterestSymbol(const QSharedPointer<MFRenderContext> &renderContext,
                                                     MFDisplay display, int priority,
                                                     const QSharedPointer<MFBitmap> &symbol,
                                                     const MFRecordPointer<MFPointOfInterest> &poi)
{
    if (!renderLabels)
        return;
    renderContext->addLabel(Label(QSharedPointer<MFSymbolContainer>::create(absolutePixel(renderContext, poi), display,
                                                                            priority, symbol, 0, true)));
}

void MFStandardRenderer::renderWay(const QSharedPointer<MFRenderContext> &renderContext,
                                   const QSharedPointer<MFPaint> &stroke, float dy, int level,
                                   const QSharedPointer<MFPolylineContainer> &way)
{
    renderContext->addToCurrentDrawingLayer(level, MFShapePaintContainer(way, stroke, dy));
}

void MFStandardRenderer::renderWaySymbol(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display,
                                         int priority, const QSharedPointer<MFBitmap> &symbol, float dy,
                                         bool alignCenter, bool repeat, float repeatGap, float repeatStart, bool rotate,
                                         const QSharedPointer<MFPolylineContainer> &way)
{
    if (!renderLabels)
        return;
    const MFRectangle area = MFTile::getBoundaryAbsolute(way->getUpperLeft(), way->getLowerRight());
    placeWithinBudget(renderContext, MFWayLabelPlacer::MAX_SYMBOLS_PER_WAY, [&](int room) {
        return MFWayLabelPlacer::placeSymbols(symbol, display, priority, dy, alignCenter, repeat, repeatGap,
                                              repeatStart, rotate, way->getCoordinatesAbsolute(), renderContext->labels,
                                              room, &area);
    });
}

void MFStandardRenderer::renderWayText(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display,
                                       int priority, const QString &text, float dy, const QSharedPointer<MFPaint> &fill,
                                       const QSharedPointer<MFPaint> &stroke, bool repeat, float repeatGap,
                                       float repeatStart, bool rotate, const QSharedPointer<MFPolylineContainer> &way)
{
    if (!renderLabels)
        return;
    placeWithinBudget(renderContext, std::numeric_limits<int>::max(), [&](int room) {
        return MFWayLabelPlacer::placeTexts(way->getUpperLeft(), way->getLowerRight(), text, display, priority, dy,
                                            fill, stroke, repeat, repeatGap, repeatStart, rotate,
                                            way->getCoordinatesAbsolute(), renderContext->labels, room);
    });
}

void MFStandardRenderer::placeWithinBudget(const QSharedPointer<MFRenderContext> &renderContext, int wanted,
                                           const std::function<int(int room)> &place)
{
    MFWorkBudget &budget = renderContext->budget;
    const int room = int(budget.room(MFWorkBudget::LABELS, wanted));
    const int placed = room > 0 ? place(room) : 0;
    budget.take(MFWorkBudget::LABELS, placed);
    if (placed >= room && room < wanted)
        budget.markSpent(MFWorkBudget::LABELS);
}

void MFStandardRenderer::processReadMapData(const QSharedPointer<MFRenderContext> &renderContext,
                                            const QSharedPointer<MFMapReadResult> &mapReadResult)
{
    if (!mapReadResult)
        return;
    const QSharedPointer<MFRenderTheme> theme = themeOf(renderContext);
    if (!theme)
        return;
    for (const MFRecordPointer<MFPointOfInterest> &poi : qAsConst(mapReadResult->pois))
        matchPointOfInterest(*theme, renderContext, poi);
    const MFTile &tile = renderContext->rendererJob->tile;
    for (const MFRecordPointer<MFWay> &way : qAsConst(mapReadResult->ways))
        matchWay(*theme, renderContext, QSharedPointer<MFPolylineContainer>::create(way, tile, tile));
    if (mapReadResult->isWater)
        renderWaterBackground(renderContext);
    theme->boundLabels(renderContext->labels);
}

void MFStandardRenderer::processPointOfInterest(const QSharedPointer<MFRenderContext> &renderContext,
                                                const MFRecordPointer<MFPointOfInterest> &poi)
{
    if (const QSharedPointer<MFRenderTheme> theme = themeOf(renderContext))
        matchPointOfInterest(*theme, renderContext, poi);
}

void MFStandardRenderer::processWay(const QSharedPointer<MFRenderContext> &renderContext,
                                    const QSharedPointer<MFPolylineContainer> &way)
{
    if (const QSharedPointer<MFRenderTheme> theme = themeOf(renderContext))
        matchWay(*theme, renderContext, way);
}

void MFStandardRenderer::renderWaterBackground(const QSharedPointer<MFRenderContext> &renderContext)
{
    const QSharedPointer<MFRenderTheme> theme = themeOf(renderContext);
    if (!theme)
        return;
    renderContext->setDrawingLayers(0);
    const MFTile &tile = renderContext->rendererJob->tile;
    const MFPoint origin = tile.getOrigin();
    QVector<MFPoint> ring = getTilePixelCoordinates(tile.tileSize);
    for (MFPoint &point : ring)
        point = point.offset(origin.x, origin.y);
    theme->matchClosedWay(*this, renderContext,
                          QSharedPointer<MFPolylineContainer>::create(ring, tile, tile, waterTags()));
}

bool MFStandardRenderer::tileHasMapContent(const QSharedPointer<MFRenderContext> &renderContext) const
{
    const QSharedPointer<MFRenderTheme> theme = themeOf(renderContext);
    if (!theme || !theme->hasMapBackgroundOutside())
        return true;
    return mapDataStore && mapDataStore->supportsTile(renderContext->rendererJob->tile);
}

QVector<MFPoint> MFStandardRenderer::getTilePixelCoordinates(int tileSize)
{
    return {MFPoint(0, 0), MFPoint(tileSize, 0), MFPoint(tileSize, tileSize), MFPoint(0, tileSize), MFPoint(0, 0)};
}

MFLatLong MFStandardRenderer::getStartPosition() const
{
    return mapDataStore ? mapDataStore->startPosition() : MFLatLong();
}

int MFStandardRenderer::getStartZoomLevel() const
{
    if (mapDataStore && mapDataStore->startZoomLevel() > 0)
        return mapDataStore->startZoomLevel();
    return 12;
}

void MFStandardRenderer::matchPointOfInterest(MFRenderTheme &theme,
                                              const QSharedPointer<MFRenderContext> &renderContext,
                                              const MFRecordPointer<MFPointOfInterest> &poi)
{
    renderContext->setDrawingLayers(poi->layer);
    theme.matchNode(*this, renderContext, poi);
    boundLabelsWhileMatching(theme, renderContext);
}

void MFStandardRenderer::matchWay(MFRenderTheme &theme, const QSharedPointer<MFRenderContext> &renderContext,
                                  const QSharedPointer<MFPolylineContainer> &way)
{
    renderContext->setDrawingLayers(way->getLayer());
    if (way->isClosedWay())
        theme.matchClosedWay(*this, renderContext, way);
    else
        theme.matchLinearWay(*this, renderContext, way);
    boundLabelsWhileMatching(theme, renderContext);
}

void MFStandardRenderer::boundLabelsWhileMatching(MFRenderTheme &theme,
                                                  const QSharedPointer<MFRenderContext> &renderContext)
{
    // Bounded in steps, so that the labels of a tile take at most twice the room of the bound.
    if (renderContext->labels.size() >= 2 * MFRenderTheme::MAX_LABELS_PER_TILE)
        theme.boundLabels(renderContext->labels);
}

QSharedPointer<MFRenderTheme> MFStandardRenderer::themeOf(const QSharedPointer<MFRenderContext> &renderContext)
{
    return renderContext->renderTheme.dynamicCast<MFRenderTheme>();
}
