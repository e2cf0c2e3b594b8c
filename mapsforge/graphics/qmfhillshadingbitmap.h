#pragma once

#include <QMutex>

#include <memory>

#include "mapsforge/graphics/mfhillshadingbitmap.h"
#include "mapsforge/graphics/qmfbitmap.h"
#include "mapsforge/graphics/qmfbitmapinterface.h"

/// The grey shading of one elevation cell on Qt. The image lives in an inner plain bitmap,
/// to which every image and bitmap operation is forwarded, so that the canvas, the PNG
/// writer and the merging of neighbouring cells all see it; this object's own image stays
/// null.
///
/// Drawn on transparent tiles, the shading is laid over inverted: invertedImage() inverts the
/// cell once and keeps the result until the image changes, instead of once per tile. It may
/// be called from several render threads at once (guarded by its own mutex).
class QMFHillshadingBitmap : public QMFBitmapInterface, public MFHillshadingBitmap
{
public:
    QMFHillshadingBitmap(const QImage &image, int padding, const MFBoundingBox &area);

    QImage *getImage() override { return m_inner->getImage(); }
    void setImage(const QImage &image) override { m_inner->setImage(image); }
    int getHeight() const override { return m_inner->getHeight(); }
    int getWidth() const override { return m_inner->getWidth(); }

    bool compress(QIODevice *output) override { return m_inner->compress(output); }
    void decrementRefCount() override { m_inner->decrementRefCount(); }
    void incrementRefCount() override { m_inner->incrementRefCount(); }
    void scaleTo(int width, int height) override { m_inner->scaleTo(width, height); }
    void setBackgroundColor(int color) override { m_inner->setBackgroundColor(color); }
    void *getImagePointer() override { return m_inner->getImagePointer(); }
    bool isNull() const override { return m_inner->isNull(); }

    MFBoundingBox getArea() const override { return m_area; }
    int getPadding() const override { return m_padding; }

    /// The image with every channel inverted (alpha included), made on first use and again
    /// after the image changed.
    QImage invertedImage();

private:
    int m_padding;
    MFBoundingBox m_area;
    std::unique_ptr<QMFBitmap> m_inner;
    QMutex m_invertedMutex;
    QImage m_inverted;
    /// The cache key of the image m_inverted was made from.
    qint64 m_invertedKey = 0;
};
