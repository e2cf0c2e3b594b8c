#include "mapsforge/graphics/qmfbitmapinterface.h"

#include <QImageReader>
#include <QPainter>

#include "mapsforge/core/mapsforgelogging.h"

QImage *QMFBitmapInterface::getImage()
{
    return &m_image;
}

void QMFBitmapInterface::setImage(const QImage &image)
{
    m_image = image;
}

int QMFBitmapInterface::getHeight() const
{
    return m_image.height();
}

int QMFBitmapInterface::getWidth() const
{
    return m_image.width();
}

bool QMFBitmapInterface::isWithinImageLimit(double width, double height)
{
    // Written so that NaN is outside.
    return width <= MAX_IMAGE_SIDE && height <= MAX_IMAGE_SIDE;
}

QImage QMFBitmapInterface::blankImage(int width, int height, bool isTransparent)
{
    if (!isTransparent)
        return QImage(width, height, QImage::Format_RGB888);
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage QMFBitmapInterface::readImage(QIODevice *stream, const QSize &scaledSize)
{
    QImage image;
    QImageReader reader(stream);
    const QSize size = reader.size();
    if ((size.isValid() && !isWithinImageLimit(size.width(), size.height()))
        || (scaledSize.isValid() && !isWithinImageLimit(scaledSize.width(), scaledSize.height()))) {
        qCWarning(lcMapsforge).nospace() << "image too large: " << size << " scaled to " << scaledSize;
    } else {
        if (scaledSize.isValid())
            reader.setScaledSize(scaledSize);
        image = reader.read();
    }
    if (image.isNull())
        qCWarning(lcMapsforge) << "Error loading QMFBitmap from inputStream";
    return image;
}

bool QMFBitmapInterface::saveImage(QIODevice *output, int quality) const
{
    return m_image.save(output, "png", quality);
}

void QMFBitmapInterface::scaleImage(int width, int height)
{
    m_image = m_image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void QMFBitmapInterface::fillImage(int color)
{
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    painter.fillRect(m_image.rect(), QBrush(QColor::fromRgba(QRgb(color))));
    painter.end();
}
