#include "mapsforge/graphics/qmfbitmap.h"

#include <cmath>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/graphics/mfgraphicutils.h"

QMFBitmap::QMFBitmap(const QImage &image)
    : MFBitmap(0)
{
    m_image = image;
}

QMFBitmap::QMFBitmap(int width, int height, bool isTransparent)
    : MFBitmap(0)
{
    m_image = blankImage(width, height, isTransparent);
}

QMFBitmap::QMFBitmap(QIODevice *stream, float scaleFactor, int width, int height, int percent)
    : MFBitmap(0)
{
    QImage image = readImage(stream);
    if (image.isNull())
        return;
    const QPair<double, double> size =
        MFGraphicUtils::imageSize(image.width(), image.height(), scaleFactor, width, height, percent);
    const double scaledWidth = std::round(size.first);
    const double scaledHeight = std::round(size.second);
    if (qMin(scaledWidth, scaledHeight) > 0) {
        if (!isWithinImageLimit(scaledWidth, scaledHeight)) {
            qCWarning(lcMapsforge).nospace() << "image too large: " << size.first << " x " << size.second;
            return;
        }
        image = image.scaled(int(scaledWidth), int(scaledHeight), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    m_image = image;
}

bool QMFBitmap::compress(QIODevice *output)
{
    return saveImage(output, -1);
}

int QMFBitmap::getHeight() const
{
    return m_image.height();
}

int QMFBitmap::getWidth() const
{
    return m_image.width();
}

void QMFBitmap::scaleTo(int width, int height)
{
    if (m_image.width() == width && m_image.height() == height)
        return;
    scaleImage(width, height);
}

void QMFBitmap::setBackgroundColor(int color)
{
    fillImage(color);
}

void *QMFBitmap::getImagePointer()
{
    return &m_image;
}

bool QMFBitmap::isNull() const
{
    return m_image.isNull();
}
