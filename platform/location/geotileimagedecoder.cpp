#include "platform/location/geotileimagedecoder.h"

#include <QBuffer>
#include <QImageReader>

#include <memory>

namespace {

bool exceeds(const QSize &size, int maxSide)
{
    return size.isValid() && (size.width() > maxSide || size.height() > maxSide);
}

/// A reader of the data in its tile format only (no detection, no other handler); null when
/// the data is in no tile format.
std::unique_ptr<QImageReader> tileReader(QBuffer *buffer, const QByteArray &bytes)
{
    const QByteArray format = GeoTileImageDecoder::formatOf(bytes);
    buffer->setData(bytes);
    if (format.isEmpty() || !buffer->open(QIODevice::ReadOnly))
        return nullptr;
    auto reader = std::make_unique<QImageReader>(buffer, format);
    reader->setAutoDetectImageFormat(false);
    return reader;
}

} // namespace

int GeoTileImageDecoder::maxSideFor(int tileSide)
{
    return qMax(1, tileSide) * MAX_SIDE_FACTOR;
}

QByteArray GeoTileImageDecoder::formatOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QByteArrayLiteral("webp");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (bytes.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    return QByteArray();
}

bool GeoTileImageDecoder::declaresTooLarge(const QByteArray &bytes, int maxSide)
{
    QBuffer buffer;
    const std::unique_ptr<QImageReader> reader = tileReader(&buffer, bytes);
    return reader && exceeds(reader->size(), maxSide);
}

GeoTileImageDecoder::Result GeoTileImageDecoder::decode(const QByteArray &bytes, int maxSide, QImage *image)
{
    QBuffer buffer;
    const std::unique_ptr<QImageReader> reader = tileReader(&buffer, bytes);
    if (!reader)
        return R_NotImage;
    if (exceeds(reader->size(), maxSide))
        return R_TooLarge;
    return reader->read(image) && !image->isNull() ? R_Ok : R_NotImage;
}
