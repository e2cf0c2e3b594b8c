#include "mapsforge/render/mfrendercontext.h"

#include <cmath>

#include <algorithm>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/render/mfrendererjob.h"
#include "mapsforge/render/mfrendercontexttheme.h"
#include "mapsforge/render/mfrendercontextthemeholder.h"
#include "mapsforge/render/mfshaperasterizer.h"

MFRenderContext::MFRenderContext(const QSharedPointer<MFRendererJob> &rendererJob,
                                 const QSharedPointer<MFShapeRasterizer> &canvasRasterer)
    : rendererJob(rendererJob)
    , canvasRasterer(canvasRasterer)
    , budget([this](MFWorkBudget::Kind kind, qint64 bound) {
        if (renderTheme)
            renderTheme->workBudgetSpent(kind, bound);
    })
{
    const int zoomLevel = rendererJob->tile.zoomLevel;
    if (rendererJob->renderThemeHolder) {
        renderTheme = rendererJob->renderThemeHolder->getContextTheme();
        if (renderTheme)
            renderTheme->scaleTextSize(rendererJob->textScale, zoomLevel);
    }
    const int levels = renderTheme ? std::max(0, renderTheme->getLevels()) : 1;
    ways.fill(QVector<QVector<MFShapePaintContainer>>(levels), LAYERS);
    setScaleStrokeWidth(zoomLevel);
}

void MFRenderContext::setScaleStrokeWidth(int zoomLevel)
{
    if (!renderTheme)
        return;
    const double factor = std::pow(1.5, std::max(zoomLevel - 12, 0));
    renderTheme->scaleStrokeWidth(float(factor), rendererJob->tile.zoomLevel);
}

void MFRenderContext::setDrawingLayers(int layer)
{
    drawingLayers = &ways[std::max(0, std::min(layer, LAYERS - 1))];
}

void MFRenderContext::addToCurrentDrawingLayer(int level, const MFShapePaintContainer &element)
{
    if (!drawingLayers) {
        qCWarning(lcMapsforge) << "addToCurrentDrawingLayer: no drawing layer set, shape dropped";
        return;
    }
    if (level < 0 || level >= drawingLayers->size()) {
        qCWarning(lcMapsforge) << "addToCurrentDrawingLayer: level" << level << "outside the" << drawingLayers->size()
                               << "levels, shape dropped";
        return;
    }
    if (budget.take(MFWorkBudget::SHAPES))
        (*drawingLayers)[level].append(element);
}

bool MFRenderContext::addLabel(const QSharedPointer<MFMapElementContainer> &label)
{
    if (!budget.take(MFWorkBudget::LABELS))
        return false;
    labels.append(label);
    return true;
}

void MFRenderContext::destroy()
{
    if (canvasRasterer)
        canvasRasterer->destroy();
}
