#include "platform/location/geotileimagedecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace {

bool exceeds(const QSize &size, int maxSide)
{
    return size.isValid() && (size.width() > maxSide || size.height() > maxSide);
}

} // namespace

int GeoTileImageDecoder::maxSideFor(int tileSide)
{
    return qMax(1, tileSide) * MAX_SIDE_FACTOR;
}

bool GeoTileImageDecoder::declaresTooLarge(const QByteArray &bytes, int maxSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer);
    return exceeds(reader.size(), maxSide);
}

GeoTileImageDecoder::Result GeoTileImageDecoder::decode(const QByteArray &bytes, const QByteArray &format, int maxSide,
                                                        QImage *image)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return R_NotImage;
    // A wrong format hint falls back to detection from the content.
    QImageReader reader(&buffer, format);
    if (exceeds(reader.size(), maxSide))
        return R_TooLarge;
    return reader.read(image) && !image->isNull() ? R_Ok : R_NotImage;
}
