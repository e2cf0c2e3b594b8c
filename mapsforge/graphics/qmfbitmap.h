#pragma once

#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/qmfbitmapinterface.h"

/// A plain bitmap on a QImage: theme symbols, area patterns and SVG renderings.
class QMFBitmap : public QMFBitmapInterface, public MFBitmap
{
public:
    /// A copy of the image (shared until one side changes it).
    explicit QMFBitmap(const QImage &image);
    /// Transparent: ARGB32 filled with transparency; opaque: RGB888 with undefined pixels.
    QMFBitmap(int width, int height, bool isTransparent);
    /// A raster picture read from the stream and scaled to MFGraphicUtils::imageSize of
    /// the arguments; the image stays null when the stream cannot be read.
    QMFBitmap(QIODevice *stream, float scaleFactor, int width, int height, int percent);

    bool compress(QIODevice *output) override;
    void decrementRefCount() override {}
    int getHeight() const override;
    int getWidth() const override;
    void incrementRefCount() override {}
    /// Nothing when the image already has that size.
    void scaleTo(int width, int height) override;
    void setBackgroundColor(int color) override;
    void *getImagePointer() override;
    bool isNull() const override;
};
