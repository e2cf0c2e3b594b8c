#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

#include "mapsforge/graphics/mfcanvas.h"
#include "mapsforge/graphics/mffilter.h"

class QMFBitmapInterface;
class QMFPaint;

/// The canvas of the Mapsforge renderer on Qt painting: one QPainter on the image of the
/// bitmap set last. Paints, paths, matrices and bitmaps handed to it are the Qt ones of the
/// graphic factory.
///
/// Life of a canvas: the factory makes it without a bitmap; setBitmap ends painting on the
/// previous image, releases that bitmap and begins painting on the new one; destroy or the
/// destructor end painting and release the bitmap. Painting always ends before the bitmap it
/// paints into is released. Clip, transform and opacity persist between operations, except
/// where an operation saves and restores the painter (drawBitmap with a matrix,
/// drawTextRotated, drawTextInRect, shadeBitmap).
///
/// Without a usable bitmap every operation logs "Canvas is not correctly set up" and draws
/// nothing. A canvas belongs to one rasteriser on one thread and takes no lock; the static
/// colour filters work on their own copy and may run on any thread.
class QMFCanvas : public MFCanvas
{
public:
    QMFCanvas() = default;
    QMFCanvas(const QMFCanvas &) = delete;
    QMFCanvas &operator=(const QMFCanvas &) = delete;
    ~QMFCanvas() override;

    /// Blends the hillRect part of a grey shading bitmap into the tileRect part of the canvas
    /// (edges rounded to whole pixels). Without a bitmap it paints neutral grey over the tile
    /// rectangle, or over everything when that is the default rectangle. An opaque tile keeps
    /// each pixel's hue (shadeBitmapCombineInternal with the magnitude as alpha); a transparent
    /// one gets the shading as a layer: black with the grey as alpha at magnitude 0, else the
    /// inverted grey at the magnitude's opacity. Empty rectangles are logged and draw nothing.
    void shadeBitmap(const QSharedPointer<MFBitmap> &bitmap, const MFRectangle &hillRect, const MFRectangle &tileRect,
                     float magnitude) override;
    void drawBitmap(const QSharedPointer<MFBitmap> &bitmap, int left, int top, MFFilter filter) override;
    /// The matrix replaces the painter's transform for this call.
    void drawBitmap(const QSharedPointer<MFBitmap> &bitmap, const QSharedPointer<MFMatrix> &matrix,
                    MFFilter filter) override;
    void drawCircle(int x, int y, int radius, const QSharedPointer<MFPaint> &paint) override;
    void drawLine(int x1, int y1, int x2, int y2, const QSharedPointer<MFPaint> &paint) override;
    void drawPath(const QSharedPointer<MFPath> &path, const QSharedPointer<MFPaint> &paint) override;
    /// The text as a glyph path, so that the pen outlines and the brush fills it. A null
    /// text (after trimming) draws nothing. Without a transform on the painter the paint's
    /// kept image of the text is laid at whole pixels (QMFPaint::textImage).
    void drawText(const QString &text, int x, int y, const QSharedPointer<MFPaint> &paint) override;
    /// Turned to the line's direction about (x1, y1), centred along it and lifted by a third
    /// of the text height; laid from the paint's kept image of the text in that direction
    /// where it has one.
    void drawTextRotated(const QString &text, int x1, int y1, int x2, int y2,
                         const QSharedPointer<MFPaint> &paint) override;
    void fillColor(MFColor color) override;
    /// Painted over the target within the clip: a transparent colour changes nothing.
    void fillColor(int color) override;
    void resetClip() override;
    void setClip(int left, int top, int width, int height) override;
    void setClipDifference(int left, int top, int width, int height) override;

    void destroy() override;
    MFDimension getDimension() override;
    int getHeight() override;
    int getWidth() override;
    /// A bitmap that is not a Qt bitmap leaves the canvas without one.
    void setBitmap(const QSharedPointer<MFBitmap> &bitmap) override;

    /// True when a bitmap with an image is set; otherwise logs the warning.
    bool isValid() const;
    /// The text centred and word-wrapped into the rectangle, drawn twice: shifted one pixel
    /// right and down in the paint's brush colour, then in place with the paint's pen.
    void drawTextInRect(const QString &text, const QRectF &rect, const QSharedPointer<MFPaint> &paint);
    /// Blends the grey source into the target rectangle of the canvas: each pixel keeps its
    /// hue while its brightest channel moves to (255 - grey) x alpha + (1 - alpha) x itself.
    void shadeBitmapCombineInternal(const QImage &source, float alpha, const QRectF &target);

    /// A filtered copy: NONE (and any unknown value) a plain copy, GRAYSCALE grey,
    /// GRAYSCALE_INVERT grey then inverted, INVERT the colour channels inverted (alpha kept).
    static QImage applyFilter(const QImage &image, MFFilter filter);
    /// Turns an image of 3 or 4 bytes per pixel grey in place, (11 r + 16 g + 5 b) >> 5, alpha
    /// kept; other depths stay unchanged. Returns the image.
    static QImage &convertToGrayscale(QImage &image);

private:
    /// The Qt paint, with pen and brush set on the painter, when the canvas is valid and the
    /// paint would paint something; else null.
    const QMFPaint *preparePaint(const QSharedPointer<MFPaint> &paint);
    /// The image of the bound bitmap; only while valid.
    QImage &targetImage() const;
    /// Draws the image at the point of the painter's coordinates after the filter.
    void drawFilteredImage(const QPoint &point, const QImage &image, MFFilter filter);

    QSharedPointer<MFBitmap> m_bitmap;
    QMFBitmapInterface *m_target = nullptr;
    QPainter m_painter;
};
