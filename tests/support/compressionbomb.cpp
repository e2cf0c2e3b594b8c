#include "compressionbomb.h"

#include <zlib.h>

namespace {

constexpr uLong CHUNK = 1024 * 1024;

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (24 - 8 * i)) & 0xff);
    return bytes;
}

QByteArray littleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xff);
    return bytes;
}

// Compresses one chunk of zeros and flushes to a byte boundary.
QByteArray deflateChunk(z_stream *stream, QByteArray *zeros)
{
    QByteArray compressed;
    QByteArray out(64 * 1024, '\0');
    stream->next_in = reinterpret_cast<Bytef *>(zeros->data());
    stream->avail_in = uInt(zeros->size());
    do {
        stream->next_out = reinterpret_cast<Bytef *>(out.data());
        stream->avail_out = uInt(out.size());
        deflate(stream, Z_SYNC_FLUSH);
        compressed.append(out.constData(), out.size() - int(stream->avail_out));
    } while (stream->avail_out == 0);
    return compressed;
}

} // namespace

QByteArray compressionBomb(BombEncoding encoding, qint64 inflatedBytes)
{
    const qint64 chunks = qMax<qint64>(2, (inflatedBytes + qint64(CHUNK) - 1) / qint64(CHUNK));
    QByteArray zeros(int(CHUNK), '\0');
    z_stream stream{};
    const int windowBits = encoding == BombEncoding::Gzip ? 15 + 16 : 15;
    deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    // The first chunk carries the header and a literal to copy from; every later chunk only
    // copies from the zeros before it, so its blocks decode the same wherever they stand.
    QByteArray bomb = deflateChunk(&stream, &zeros);
    const QByteArray repeated = deflateChunk(&stream, &zeros);
    deflateEnd(&stream);
    bomb.reserve(int(bomb.size() + repeated.size() * (chunks - 1) + 16));
    for (qint64 i = 1; i < chunks; ++i)
        bomb += repeated;
    bomb += QByteArray("\x03\x00", 2); // an empty final block

    const Bytef *data = reinterpret_cast<const Bytef *>(zeros.constData());
    if (encoding == BombEncoding::Gzip) {
        const uLong chunkCrc = crc32(0, data, uInt(CHUNK));
        uLong crc = chunkCrc;
        for (qint64 i = 1; i < chunks; ++i)
            crc = crc32_combine(crc, chunkCrc, z_off_t(CHUNK));
        bomb += littleEndian32(quint32(crc));
        bomb += littleEndian32(quint32(quint64(chunks) * CHUNK));
    } else {
        const uLong chunkAdler = adler32(1, data, uInt(CHUNK));
        uLong adler = chunkAdler;
        for (qint64 i = 1; i < chunks; ++i)
            adler = adler32_combine(adler, chunkAdler, z_off_t(CHUNK));
        bomb += bigEndian32(quint32(adler));
    }
    return bomb;
}
