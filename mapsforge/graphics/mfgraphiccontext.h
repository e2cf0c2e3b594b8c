#pragma once

#include <QSharedPointer>
#include <QString>

#include "mapsforge/core/mfrectangle.h"
#include "mapsforge/graphics/mfcolor.h"
#include "mapsforge/graphics/mffilter.h"

class MFBitmap;
class MFMatrix;
class MFPaint;
class MFPath;

/// The drawing operations of a canvas, in pixels of the target bitmap (origin top left,
/// y downwards).
class MFGraphicContext
{
public:
    virtual ~MFGraphicContext() = default;

    /// Blends the hillRect part of a grey shading bitmap into the tileRect part of the
    /// target with the magnitude; a null bitmap paints neutral grey.
    virtual void shadeBitmap(const QSharedPointer<MFBitmap> &bitmap, const MFRectangle &hillRect,
                             const MFRectangle &tileRect, float magnitude) = 0;
    /// The bitmap with its top left at (left, top), after the colour filter.
    virtual void drawBitmap(const QSharedPointer<MFBitmap> &bitmap, int left, int top, MFFilter filter) = 0;
    /// The bitmap at the origin of the matrix's coordinate system, after the colour filter.
    virtual void drawBitmap(const QSharedPointer<MFBitmap> &bitmap, const QSharedPointer<MFMatrix> &matrix,
                            MFFilter filter) = 0;
    virtual void drawCircle(int x, int y, int radius, const QSharedPointer<MFPaint> &paint) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2, const QSharedPointer<MFPaint> &paint) = 0;
    /// Stroke and fill of the path.
    virtual void drawPath(const QSharedPointer<MFPath> &path, const QSharedPointer<MFPaint> &paint) = 0;
    /// One line of text with its baseline starting at (x, y), centred on x when the paint
    /// is aligned to the centre.
    virtual void drawText(const QString &text, int x, int y, const QSharedPointer<MFPaint> &paint) = 0;
    /// The text along the line from (x1, y1) to (x2, y2), centred on it.
    virtual void drawTextRotated(const QString &text, int x1, int y1, int x2, int y2,
                                 const QSharedPointer<MFPaint> &paint) = 0;
    virtual void fillColor(MFColor color) = 0;
    /// Fills the whole target with the ARGB colour.
    virtual void fillColor(int color) = 0;
    virtual void resetClip() = 0;
    virtual void setClip(int left, int top, int width, int height) = 0;
    /// Clips to the whole target minus the rectangle.
    virtual void setClipDifference(int left, int top, int width, int height) = 0;
};
