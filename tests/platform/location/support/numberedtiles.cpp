#include "numberedtiles.h"

#include <QBuffer>

QColor NumberedTiles::colourOf(int zoom, int x, int y)
{
    return QColor(20 + (zoom * 11) % 220, 20 + (x * 47) % 220, 20 + (y * 29) % 220);
}

QImage NumberedTiles::image(const GeoTileSpec &spec, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colourOf(spec));
    return image;
}

QByteArray NumberedTiles::encoded(const GeoTileSpec &spec, int size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image(spec, size).save(&buffer, "PNG");
    return bytes;
}

bool NumberedTiles::near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}
