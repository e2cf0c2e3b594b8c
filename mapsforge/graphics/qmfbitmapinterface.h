#pragma once

#include <QImage>

class QIODevice;

/// The holder of the QImage inside every Qt bitmap. It is the first base of each of them,
/// so that the canvas and the paints can turn any bitmap of the renderer back into its
/// image (a cross-cast from MFBitmap). Bitmaps are deleted through MFBitmap, never through
/// this holder.
///
/// Images from outside (theme symbols, encoded tiles) are bounded: a picture whose header or
/// requested size exceeds MAX_IMAGE_SIDE on a side is not decoded.
class QMFBitmapInterface
{
public:
    static constexpr int MAX_IMAGE_SIDE = 4096;

    virtual QImage *getImage();
    virtual void setImage(const QImage &image);
    virtual int getHeight() const;
    virtual int getWidth() const;

    /// Whether an image of that size may be made from outside data.
    static bool isWithinImageLimit(double width, double height);

protected:
    QMFBitmapInterface() = default;
    ~QMFBitmapInterface() = default;

    /// A new image: ARGB32 filled with transparency, or RGB888 with undefined pixels.
    static QImage blankImage(int width, int height, bool isTransparent);
    /// Decodes the stream (format from its content), scaled by the reader when scaledSize
    /// is valid. Gives a null image, with a warning, when the picture cannot be read or is
    /// too large.
    static QImage readImage(QIODevice *stream, const QSize &scaledSize = QSize());

    /// PNG with the quality of the writer (-1 its default, 100 no compression).
    bool saveImage(QIODevice *output, int quality) const;
    void scaleImage(int width, int height);
    /// Paints the ARGB colour over the whole image.
    void fillImage(int color);

    QImage m_image;
};
