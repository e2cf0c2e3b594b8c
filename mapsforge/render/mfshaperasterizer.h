#pragma once

#include <QSet>
#include <QSharedPointer>
#include <QVector>

#include "mapsforge/core/mfpoint.h"
#include "mapsforge/core/mfrectangle.h"

class MFBitmap;
class MFCanvas;
class MFGraphicFactory;
class MFMapElementContainer;
class MFMatrix;
class MFPath;
class MFRenderContext;
class MFShapePaintContainer;
class MFTile;

/// Draws what a render context collected onto the tile bitmap: the shapes layer by layer
/// and level by level, then the labels that the label pass kept, in ascending priority.
///
/// One rasteriser per job, made with the job's render context and dropped with it after
/// destroy; its canvas has no bitmap until setCanvasBitmap. Belongs to the job's thread.
class MFShapeRasterizer
{
public:
    /// Canvas, matrix and path from the factory.
    explicit MFShapeRasterizer(const QSharedPointer<MFGraphicFactory> &graphicFactory);

    void setCanvasBitmap(const QSharedPointer<MFBitmap> &bitmap);
    /// Fills the bitmap with the ARGB colour; a fully transparent colour draws nothing.
    void fill(int color);
    /// Fills everything outside insideArea (edges truncated to whole pixels) with the colour,
    /// transparent or not.
    void fillOutsideAreas(int color, const MFRectangle &insideArea);
    /// The shapes of every layer from 0 to 10, level by level; within a level from the last
    /// added to the first, so what was added first ends up on top.
    void drawWays(const QSharedPointer<MFRenderContext> &renderContext);
    /// The labels in ascending priority, relative to the tile's origin.
    void drawMapElements(const QSet<QSharedPointer<MFMapElementContainer>> &elements, const MFTile &tile);
    /// Ends painting on the canvas.
    void destroy();

private:
    void drawShapePaintContainer(const MFShapePaintContainer &shapePaintContainer);
    /// Only the start of each block keeps its fraction; every further vertex is drawn on the
    /// whole pixel it lies in (rounded down, so that a line crossing a tile border meets
    /// itself on the neighbouring tile).
    void drawPath(const MFShapePaintContainer &shapePaintContainer, const QVector<QVector<MFPoint>> &blocks, float dy);

    QSharedPointer<MFCanvas> canvas;
    QSharedPointer<MFPath> path;
    QSharedPointer<MFMatrix> symbolMatrix;
};
