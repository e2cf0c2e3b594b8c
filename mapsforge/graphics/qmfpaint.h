#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QTransform>

class QPainter;

#include "mapsforge/graphics/mfpaint.h"
#include "mapsforge/graphics/qmftextmemo.h"

/// A paint on a Qt pen (the stroke), brush (the fill) and font. A new paint fills and
/// outlines in black until setStyle chooses one of the two.
///
/// Dash lengths are kept in pixels and handed to the pen divided by the pen width (at least
/// 1), since the pen measures dashes in pen widths; they are set again at every change of
/// pattern or width, so the order of those two calls does not matter. A pattern with a length
/// that is not finite or below 0, or whose lengths are all 0, is not applied (the pen draws
/// solid); a length of 0 becomes the shortest dash Qt draws (SHORTEST_DASH_PIXELS), so that a
/// dash of 0 with round caps is a dot, as themes mean it; an odd pattern gets the gap of one pen
/// width the pen would add.
///
/// Text is measured, outlined and stroked through the font engine and the stroker, which is
/// slow, so a paint keeps what it measured and drew per text: widths, glyph outlines, the
/// outlines of their halo strokes and images of drawn texts, in the text memo it shares with
/// the other paints of its graphic factory under one budget of bytes (QMFTextMemo). A change
/// of font forgets all of them, a change of the pen's shape the halo outlines and images.
/// Images are kept per colour, so a colour changed for a moment (a filtered tile) only adds
/// entries. A paint belongs to the theme of one thread and, like the theme, takes no lock of
/// its own: the memo, read and filled from const members, locks itself.
class QMFPaint : public MFPaint
{
public:
    /// A paint whose texts are kept in the memo.
    explicit QMFPaint(const QSharedPointer<QMFTextMemo> &memo);
    /// A copy that shares the other's memo, under keys of its own.
    QMFPaint(const QMFPaint &other);
    QMFPaint &operator=(const QMFPaint &other) = delete;

    int getTextHeight(const QString &text) const override;
    int getTextWidth(const QString &text) const override;
    float getStrokeWidth() const override;
    bool isTransparent() const override;
    /// Stroke paints scale the texture to the pen width (at most the image limit on a side),
    /// once for each image and width; fill paints take it unscaled.
    void setBitmapTexture(const QSharedPointer<MFBitmap> &bitmap) override;
    void setTextureShift(const MFPoint &origin) override;
    void setColor(MFColor color) override;
    void setColor(int color) override;
    int getColor() const override;
    void setDashPattern(const QVector<double> &dashes) override;
    void setStrokeCap(MFCap cap) override;
    void setStrokeJoin(MFJoin join) override;
    /// The pen's width, at most MAX_PEN_WIDTH; a width below 0 or not a number leaves the pen
    /// as it is, as Qt would, without Qt's warning.
    void setStrokeWidth(float width) override;
    /// FILL: no pen, solid brush; STROKE: solid pen, no brush (either drops a dash pattern).
    void setStyle(MFStyle style) override;
    void setTextAlign(MFAlign align) override;
    /// The pixel size of the font, truncated and clamped to the int range; a size that is not
    /// above 0 (NaN too) leaves the font as it is, with Qt's warning.
    void setTextSize(float size) override;
    /// Bold and italic from the style, the style hint from the family; the family name
    /// stays the application's default.
    void setTypeface(MFFontFamily family, MFFontStyle style) override;

    /// The widest pen Qt takes, in pixels.
    static constexpr qreal MAX_PEN_WIDTH = 32767;
    /// The length a dash of 0 pixels is drawn with: Qt's dasher draws nothing for a dash of 0.
    static constexpr qreal SHORTEST_DASH_PIXELS = 1.0 / 64;
    /// Texts drawn larger than this many pixels are not kept as images.
    static constexpr int MAX_TEXT_IMAGE_PIXELS = 64 * 1024;

    /// A text drawn with the paint into an image of its own, and the offset of the image's
    /// top-left pixel from the whole pixel the text's origin lies in.
    struct TextImage {
        QImage image;
        QPoint topLeft;
    };

    /// The glyph outlines of the text in the paint's font, the baseline starting at (0, 0), as
    /// QPainterPath::addText makes them.
    QPainterPath textPath(const QString &text) const;
    /// True when stroking a path with the pen paints the same as filling the pen's outline of
    /// it with the pen's brush: a solid pen wider than one pixel (thinner and cosmetic pens
    /// take the painter's own thin-line rasteriser, dashes its dasher).
    bool hasStrokeOutline() const;
    /// The outline of the pen's stroke around textPath(text); only when hasStrokeOutline().
    QPainterPath textStrokeOutline(const QString &text) const;
    /// Fills the glyph outlines of the text with the brush, then outlines them with the pen
    /// (by filling textStrokeOutline where that paints the same), the baseline starting at
    /// the origin in the painter's coordinates.
    void drawText(QPainter &painter, const QString &text, const QPointF &origin) const;
    /// What drawText paints at the origin, turned by the rotation about (0, 0), as a
    /// premultiplied image to be laid over the target with its top-left pixel at topLeft from
    /// (0, 0); a null image when the pen or brush is not a plain colour or the text would
    /// cover more than MAX_TEXT_IMAGE_PIXELS. Laid at whole pixels, it covers the same as
    /// drawText with that rotation about the whole pixel would.
    TextImage textImage(const QString &text, const QTransform &rotation, const QPointF &origin) const;

    const QBrush &getBrush() const { return m_brush; }
    const QPen &getPen() const { return m_pen; }
    const QFont &getFont() const { return m_font; }
    MFAlign getTextAlign() const { return m_textAlign; }
    MFStyle getStyle() const { return m_style; }

private:
    void applyDashPattern();
    /// Forgets the halo outlines and the images; called at each change of the pen's shape.
    void penShapeChanged();
    /// Forgets every measured and outlined text; called at each change of the font.
    void fontChanged();

    /// The memo's key of the text for what depends on the font (width, glyphs) or also on the
    /// pen (halo outline, image).
    QMFTextMemo::Key memoKey(QMFTextMemo::Kind kind, const QString &text) const;

    QBrush m_brush;
    QPen m_pen;
    QFont m_font;
    MFStyle m_style;
    MFAlign m_textAlign;
    QVector<qreal> m_dashPixels;
    /// The image a stroke texture was scaled from (QImage::cacheKey) and the side it was
    /// scaled to; 0 without one.
    qint64 m_strokeTextureSource = 0;
    int m_strokeTextureSide = 0;
    mutable int m_textHeight = -1;
    QSharedPointer<QMFTextMemo> m_memo;
    /// The memo's owner keys of what depends on the font, and of what also depends on the pen.
    quint64 m_fontOwner;
    quint64 m_penOwner;
};
