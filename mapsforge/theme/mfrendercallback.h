#pragma once

#include <QSharedPointer>
#include <QString>

#include "mapsforge/graphics/mfdisplay.h"
#include "mapsforge/graphics/mfposition.h"
#include "mapsforge/reader/mfrecordpointer.h"

class MFBitmap;
class MFPaint;
class MFPointOfInterest;
class MFPolylineContainer;
class MFRenderContext;

/// The only way a render instruction produces output: what a matched instruction has
/// prepared (paints, a bitmap, a text, a drawing level, offsets) is handed here and turned
/// into the shapes and labels of the tile being rendered. The standard renderer implements
/// it; it is called on the renderer's thread while a tile is matched against the theme.
///
/// Every operation takes the render context of the job first and the way or point of
/// interest last. Shapes (areas, ways, circles) are always queued; labels (captions, symbols,
/// texts along ways) only when the renderer draws labels.
class MFRenderCallback
{
public:
    virtual ~MFRenderCallback() = default;

    /// "area": the way filled and outlined at the drawing level.
    virtual void renderArea(const QSharedPointer<MFRenderContext> &renderContext, const QSharedPointer<MFPaint> &fill,
                            const QSharedPointer<MFPaint> &stroke, int level,
                            const QSharedPointer<MFPolylineContainer> &way) = 0;
    /// "caption" on a way: a text label at the way's centre, moved by the offsets.
    virtual void renderAreaCaption(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display,
                                   int priority, const QString &caption, float horizontalOffset, float verticalOffset,
                                   const QSharedPointer<MFPaint> &fill, const QSharedPointer<MFPaint> &stroke,
                                   MFPosition position, int maxTextWidth,
                                   const QSharedPointer<MFPolylineContainer> &way) = 0;
    /// "symbol" on a way: the bitmap centred on the way's centre.
    virtual void renderAreaSymbol(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display, int priority,
                                  const QSharedPointer<MFBitmap> &symbol,
                                  const QSharedPointer<MFPolylineContainer> &way) = 0;
    /// "caption" on a point of interest, anchored at its position.
    virtual void renderPointOfInterestCaption(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display,
                                              int priority, const QString &caption, float horizontalOffset,
                                              float verticalOffset, const QSharedPointer<MFPaint> &fill,
                                              const QSharedPointer<MFPaint> &stroke, MFPosition position,
                                              int maxTextWidth, const MFRecordPointer<MFPointOfInterest> &poi) = 0;
    /// "circle": a circle of the radius around the point at the drawing level.
    virtual void renderPointOfInterestCircle(const QSharedPointer<MFRenderContext> &renderContext, float radius,
                                             const QSharedPointer<MFPaint> &fill, const QSharedPointer<MFPaint> &stroke,
                                             int level, const MFRecordPointer<MFPointOfInterest> &poi) = 0;
    /// "symbol" on a point of interest, centred on it.
    virtual void renderPointOfInterestSymbol(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display,
                                             int priority, const QSharedPointer<MFBitmap> &symbol,
                                             const MFRecordPointer<MFPointOfInterest> &poi) = 0;
    /// "line": the way stroked at the drawing level, shifted sideways by dy.
    virtual void renderWay(const QSharedPointer<MFRenderContext> &renderContext, const QSharedPointer<MFPaint> &stroke,
                           float dy, int level, const QSharedPointer<MFPolylineContainer> &way) = 0;
    /// "lineSymbol": the bitmap placed along the way.
    virtual void renderWaySymbol(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display, int priority,
                                 const QSharedPointer<MFBitmap> &symbol, float dy, bool alignCenter, bool repeat,
                                 float repeatGap, float repeatStart, bool rotate,
                                 const QSharedPointer<MFPolylineContainer> &way) = 0;
    /// "pathText": the text written along the way.
    virtual void renderWayText(const QSharedPointer<MFRenderContext> &renderContext, MFDisplay display, int priority,
                               const QString &text, float dy, const QSharedPointer<MFPaint> &fill,
                               const QSharedPointer<MFPaint> &stroke, bool repeat, float repeatGap, float repeatStart,
                               bool rotate, const QSharedPointer<MFPolylineContainer> &way) = 0;
};
