#include "mapsforge/graphics/qmftilebitmap.h"

#include <QDateTime>

QMFTileBitmap::QMFTileBitmap(int width, int height, bool isTransparent)
    : m_timestamp(QDateTime::currentMSecsSinceEpoch())
    , m_expiration(0)
{
    m_image = blankImage(width, height, isTransparent);
}

QMFTileBitmap::QMFTileBitmap(QIODevice *stream, int tileSize, bool isTransparent)
    : m_timestamp(QDateTime::currentMSecsSinceEpoch())
    , m_expiration(0)
{
    m_image = readImage(stream, QSize(tileSize, tileSize));
    if (!m_image.isNull() && isTransparent && m_image.format() != QImage::Format_ARGB32)
        m_image = m_image.convertToFormat(QImage::Format_ARGB32);
}

bool QMFTileBitmap::compress(QIODevice *output)
{
    // Qt's PNG writer takes zlib's level as (100 - quality) * 9 / 91: 89 is level 1.
    return saveImage(output, 89);
}

int QMFTileBitmap::getHeight() const
{
    return m_image.height();
}

int QMFTileBitmap::getWidth() const
{
    return m_image.width();
}

void QMFTileBitmap::scaleTo(int width, int height)
{
    scaleImage(width, height);
}

void QMFTileBitmap::setBackgroundColor(int color)
{
    fillImage(color);
}

void *QMFTileBitmap::getImagePointer()
{
    return &m_image;
}

bool QMFTileBitmap::isNull() const
{
    return m_image.isNull();
}

bool QMFTileBitmap::isExpired() const
{
    return m_expiration != 0 && QDateTime::currentMSecsSinceEpoch() >= m_expiration;
}
