#include "mapsforge/graphics/qmfhillshadingbitmap.h"

QMFHillshadingBitmap::QMFHillshadingBitmap(const QImage &image, int padding, const MFBoundingBox &area)
    : m_padding(padding)
    , m_area(area)
    , m_inner(new QMFBitmap(image))
{
}

QImage QMFHillshadingBitmap::invertedImage()
{
    QMutexLocker locker(&m_invertedMutex);
    // The key changes whenever the image is written to or replaced.
    const QImage &image = *m_inner->getImage();
    if (m_inverted.isNull() || m_invertedKey != image.cacheKey()) {
        m_inverted = image.copy();
        m_inverted.invertPixels(QImage::InvertRgba);
        m_invertedKey = image.cacheKey();
    }
    return m_inverted;
}
