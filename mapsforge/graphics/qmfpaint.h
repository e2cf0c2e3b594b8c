#pragma once

#include <QBrush>
#include <QFont>
#include <QPen>

#include "mapsforge/graphics/mfpaint.h"

/// A paint on a Qt pen (the stroke), brush (the fill) and font. A new paint fills and
/// outlines in black until setStyle chooses one of the two.
///
/// Dash lengths are kept in pixels and handed to the pen divided by the pen width (at least
/// 1), since the pen measures dashes in pen widths; they are set again at every change of
/// pattern or width, so the order of those two calls does not matter.
class QMFPaint : public MFPaint
{
public:
    QMFPaint();
    QMFPaint(const QMFPaint &other);
    QMFPaint &operator=(const QMFPaint &other) = delete;

    int getTextHeight(const QString &text) const override;
    int getTextWidth(const QString &text) const override;
    float getStrokeWidth() const override;
    bool isTransparent() const override;
    /// Stroke paints scale the texture to the pen width; fill paints take it unscaled.
    void setBitmapTexture(const QSharedPointer<MFBitmap> &bitmap) override;
    void setTextureShift(const MFPoint &origin) override;
    void setColor(MFColor color) override;
    void setColor(int color) override;
    int getColor() const override;
    void setDashPattern(const QVector<double> &dashes) override;
    void setStrokeCap(MFCap cap) override;
    void setStrokeJoin(MFJoin join) override;
    void setStrokeWidth(float width) override;
    /// FILL: no pen, solid brush; STROKE: solid pen, no brush (either drops a dash pattern).
    void setStyle(MFStyle style) override;
    void setTextAlign(MFAlign align) override;
    /// The pixel size of the font, truncated.
    void setTextSize(float size) override;
    /// Bold and italic from the style, the style hint from the family; the family name
    /// stays the application's default.
    void setTypeface(MFFontFamily family, MFFontStyle style) override;

    const QBrush &getBrush() const { return m_brush; }
    const QPen &getPen() const { return m_pen; }
    const QFont &getFont() const { return m_font; }
    MFAlign getTextAlign() const { return m_textAlign; }
    MFStyle getStyle() const { return m_style; }

private:
    void applyDashPattern();

    QBrush m_brush;
    QPen m_pen;
    QFont m_font;
    MFStyle m_style;
    MFAlign m_textAlign;
    QVector<qreal> m_dashPixels;
};
