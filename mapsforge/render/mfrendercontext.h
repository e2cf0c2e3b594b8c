#pragma once

#include <QList>
#include <QSharedPointer>
#include <QVector>

#include "mapsforge/render/mfshapepaintcontainer.h"
#include "mapsforge/render/mfworkbudget.h"

class MFMapElementContainer;
class MFRenderContextTheme;
class MFRendererJob;
class MFShapeRasterizer;

/// What rendering one tile collects before anything is drawn: the shapes, queued by drawing
/// layer (the map's layer, 0 to 10) and drawing level (the theme's), and the labels in the
/// order the instructions produced them.
///
/// Life of a context: the renderer makes one per job with the job's rasteriser; the
/// constructor takes the theme from the job's holder and scales it for the tile's zoom
/// level. Before the theme matches a point of interest or a way the renderer chooses its
/// layer with setDrawingLayers; the instructions then queue shapes at their level and add
/// labels, each within the job's budget of work (budget), which tells the theme when a kind is
/// spent. The rasteriser draws the shapes, the label pass picks the labels, and destroy ends
/// painting. A context belongs to the job's thread; nothing is locked.
///
/// Without a theme (a job without holder, or a source that yields none) every layer has one
/// level and nothing is scaled.
class MFRenderContext
{
public:
    static const int LAYERS = 11;

    MFRenderContext(const QSharedPointer<MFRendererJob> &rendererJob,
                    const QSharedPointer<MFShapeRasterizer> &canvasRasterer);
    MFRenderContext(const MFRenderContext &) = delete;
    MFRenderContext &operator=(const MFRenderContext &) = delete;

    /// Scales the theme's stroke widths by 1.5 to the power max(zoomLevel - 12, 0).
    void setScaleStrokeWidth(int zoomLevel);
    /// Shapes are added to the layer clamped into 0 to 10 from now on.
    void setDrawingLayers(int layer);
    /// Appends the shape to the level of the current layer. Before any setDrawingLayers, or
    /// with a level outside the theme's levels, the shape is dropped with a warning; once the
    /// budget of shapes is spent, without one.
    void addToCurrentDrawingLayer(int level, const MFShapePaintContainer &element);
    /// Appends the label to labels while the budget of labels lasts; false when it is spent.
    bool addLabel(const QSharedPointer<MFMapElementContainer> &label);
    /// Ends painting through the rasteriser.
    void destroy();

    /// Null when the job has no holder or the holder has no theme.
    QSharedPointer<MFRenderContextTheme> renderTheme;
    QSharedPointer<MFRendererJob> rendererJob;
    QSharedPointer<MFShapeRasterizer> canvasRasterer;
    /// Appended to by the render callbacks; read by the label pass.
    QList<QSharedPointer<MFMapElementContainer>> labels;
    /// The work the job may still do.
    MFWorkBudget budget;
    /// Layers, each with its level lists of shapes in the order they were added.
    QVector<QVector<QVector<MFShapePaintContainer>>> ways;

private:
    /// The element of ways shapes are added to; null until setDrawingLayers.
    QVector<QVector<MFShapePaintContainer>> *drawingLayers = nullptr;
};
