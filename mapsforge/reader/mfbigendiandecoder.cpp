#include "mapsforge/reader/mfbigendiandecoder.h"

namespace {

// The unsigned value of `width` bytes at the offset, or 0 when they do not all lie in the buffer.
quint64 readBigEndian(const QByteArray &buffer, qint64 offset, int width)
{
    if (offset < 0 || offset > qint64(buffer.size()) - width)
        return 0;
    const auto *bytes = reinterpret_cast<const uchar *>(buffer.constData()) + offset;
    quint64 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

} // namespace

qint16 MFBigEndianDecoder::getShort(const QByteArray &buffer, qint64 offset)
{
    return qint16(quint16(readBigEndian(buffer, offset, 2)));
}

qint32 MFBigEndianDecoder::getInt(const QByteArray &buffer, qint64 offset)
{
    return qint32(quint32(readBigEndian(buffer, offset, 4)));
}

qint64 MFBigEndianDecoder::getLong(const QByteArray &buffer, qint64 offset)
{
    return qint64(readBigEndian(buffer, offset, 8));
}

qint64 MFBigEndianDecoder::getFiveBytesLong(const QByteArray &buffer, qint64 offset)
{
    return qint64(readBigEndian(buffer, offset, 5));
}
