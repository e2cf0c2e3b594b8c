#pragma once

#include <QSharedPointer>
#include <QString>
#include <QVector>

#include "mapsforge/core/mfpoint.h"
#include "mapsforge/graphics/mfalign.h"
#include "mapsforge/graphics/mfcap.h"
#include "mapsforge/graphics/mfcolor.h"
#include "mapsforge/graphics/mffontfamily.h"
#include "mapsforge/graphics/mffontstyle.h"
#include "mapsforge/graphics/mfjoin.h"
#include "mapsforge/graphics/mfstyle.h"

class MFBitmap;

/// How shapes and texts are drawn: fill and stroke colour, stroke width, dashes, caps and
/// joins, a texture, and the font of texts. Colours are ARGB; lengths are pixels.
class MFPaint
{
public:
    virtual ~MFPaint() = default;

    /// The line height of the paint's font.
    virtual int getTextHeight(const QString &text) const = 0;
    /// The advance width of the text.
    virtual int getTextWidth(const QString &text) const = 0;
    virtual float getStrokeWidth() const = 0;
    /// True when nothing would be painted (fill and stroke fully transparent).
    virtual bool isTransparent() const = 0;
    /// The bitmap (not null) becomes the paint's texture.
    virtual void setBitmapTexture(const QSharedPointer<MFBitmap> &bitmap) = 0;
    /// Shifts the texture by the tile's origin in map pixels, so that the pattern continues
    /// across tile borders.
    virtual void setTextureShift(const MFPoint &origin) = 0;
    virtual void setColor(MFColor color) = 0;
    /// Fill and stroke colour.
    virtual void setColor(int color) = 0;
    /// The fill colour.
    virtual int getColor() const = 0;
    /// Dash and gap lengths in pixels.
    virtual void setDashPattern(const QVector<double> &dashes) = 0;
    virtual void setStrokeCap(MFCap cap) = 0;
    virtual void setStrokeJoin(MFJoin join) = 0;
    virtual void setStrokeWidth(float width) = 0;
    /// Fill only or stroke only.
    virtual void setStyle(MFStyle style) = 0;
    /// The horizontal alignment of texts drawn at a point.
    virtual void setTextAlign(MFAlign align) = 0;
    /// The font size in pixels.
    virtual void setTextSize(float size) = 0;
    virtual void setTypeface(MFFontFamily family, MFFontStyle style) = 0;
};
