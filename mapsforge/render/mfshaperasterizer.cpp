#include "mapsforge/render/mfshaperasterizer.h"

#include <QList>

#include <algorithm>

#include "mapsforge/core/mftile.h"
#include "mapsforge/graphics/mfcanvas.h"
#include "mapsforge/graphics/mfgraphicfactory.h"
#include "mapsforge/graphics/mfgraphicutils.h"
#include "mapsforge/graphics/mfhillshadingbitmap.h"
#include "mapsforge/graphics/mfmapelementcontainer.h"
#include "mapsforge/graphics/mfpath.h"
#include "mapsforge/graphics/mfpixelutils.h"
#include "mapsforge/render/mfcirclecontainer.h"
#include "mapsforge/render/mfhillshadingcontainer.h"
#include "mapsforge/render/mfpolylinecontainer.h"
#include "mapsforge/render/mfrendercontext.h"
#include "mapsforge/render/mfrendererutils.h"
#include "mapsforge/render/mfshapepaintcontainer.h"

MFShapeRasterizer::MFShapeRasterizer(const QSharedPointer<MFGraphicFactory> &graphicFactory)
{
    canvas = graphicFactory->createCanvas();
    symbolMatrix = graphicFactory->createMatrix();
    path = graphicFactory->createPath();
}

void MFShapeRasterizer::setCanvasBitmap(const QSharedPointer<MFBitmap> &bitmap)
{
    canvas->setBitmap(bitmap);
}

void MFShapeRasterizer::fill(int color)
{
    if (MFGraphicUtils::getAlpha(color) > 0)
        canvas->fillColor(color);
}

void MFShapeRasterizer::fillOutsideAreas(int color, const MFRectangle &insideArea)
{
    canvas->setClipDifference(
        MFPixelUtils::truncatedPixel(insideArea.left), MFPixelUtils::truncatedPixel(insideArea.top),
        MFPixelUtils::truncatedPixel(insideArea.getWidth()), MFPixelUtils::truncatedPixel(insideArea.getHeight()));
    canvas->fillColor(color);
    canvas->resetClip();
}

void MFShapeRasterizer::drawWays(const QSharedPointer<MFRenderContext> &renderContext)
{
    const auto &layers = renderContext->ways;
    if (layers.isEmpty())
        return;
    const int levelsPerLayer = layers.first().size();
    for (const auto &levels : layers) {
        for (int level = 0; level < std::min(levelsPerLayer, int(levels.size())); ++level) {
            const QVector<MFShapePaintContainer> &shapes = levels[level];
            for (auto shape = shapes.crbegin(); shape != shapes.crend(); ++shape)
                drawShapePaintContainer(*shape);
        }
    }
}

void MFShapeRasterizer::drawShapePaintContainer(const MFShapePaintContainer &shapePaintContainer)
{
    MFShapeContainer *shape = shapePaintContainer.shapeContainer.data();
    if (!shape)
        return;
    switch (shape->getShapeType()) {
    case MFShapeType::CIRCLE: {
        const auto *circle = static_cast<MFCircleContainer *>(shape);
        // Rounded down like way vertices, so that a circle across a tile border meets itself.
        canvas->drawCircle(MFPixelUtils::tilePixel(circle->point.x), MFPixelUtils::tilePixel(circle->point.y),
                           MFPixelUtils::truncatedPixel(circle->radius), shapePaintContainer.paint);
        break;
    }
    case MFShapeType::POLYLINE: {
        auto *polyline = static_cast<MFPolylineContainer *>(shape);
        drawPath(shapePaintContainer, polyline->getCoordinatesRelativeToOrigin(), shapePaintContainer.dy);
        break;
    }
    case MFShapeType::HILLSHADING: {
        const auto *hillshading = static_cast<MFHillshadingContainer *>(shape);
        canvas->shadeBitmap(hillshading->bitmap, hillshading->hillRect, hillshading->tileRect, hillshading->magnitude);
        break;
    }
    }
}

void MFShapeRasterizer::drawPath(const MFShapePaintContainer &shapePaintContainer,
                                 const QVector<QVector<MFPoint>> &blocks, float dy)
{
    path->clear();
    for (const QVector<MFPoint> &block : blocks) {
        const QVector<MFPoint> points = dy == 0 ? block : MFRendererUtils::parallelPath(block, dy);
        if (points.size() < 2)
            continue;
        path->moveTo(float(points.first().x), float(points.first().y));
        for (int i = 1; i < points.size(); ++i)
            path->lineTo(float(MFPixelUtils::tilePixel(points[i].x)), float(MFPixelUtils::tilePixel(points[i].y)));
    }
    if (!path->isEmpty())
        canvas->drawPath(path, shapePaintContainer.paint);
}

void MFShapeRasterizer::drawMapElements(const QSet<QSharedPointer<MFMapElementContainer>> &elements, const MFTile &tile)
{
    QList<QSharedPointer<MFMapElementContainer>> ordered = elements.values();
    std::sort(ordered.begin(), ordered.end(), &MFMapElementContainer::lowerPriority);
    const MFPoint origin = tile.getOrigin();
    for (const auto &element : qAsConst(ordered))
        element->draw(canvas, origin, symbolMatrix, MFFilter::NONE);
}

void MFShapeRasterizer::destroy()
{
    canvas->destroy();
}
