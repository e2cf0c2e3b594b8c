#include "support/testimages.h"

#include <QBuffer>

QByteArray solidPng(const QColor &colour, int side, QImage::Format format)
{
    QImage image(side, side, format);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
