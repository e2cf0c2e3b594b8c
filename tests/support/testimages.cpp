#include "support/testimages.h"

#include <QBuffer>
#include <zlib.h>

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

QRect darkPixelBounds(const QImage &image, int threshold)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(image.pixel(x, y)) < threshold)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

int largestChannelDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = qMax(largest, qMax(qMax(qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q))),
                                         qMax(qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q)))));
        }
    }
    return largest;
}

QByteArray solidSvg(const QColor &colour, int width, int height)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"%3\"/></svg>")
        .arg(width)
        .arg(height)
        .arg(colour.name())
        .toUtf8();
}

namespace {

void appendChunk(QByteArray *png, const char *type, const QByteArray &data)
{
    auto be32 = [](quint32 value) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((value >> (24 - 8 * i)) & 0xff);
        return bytes;
    };
    const QByteArray typed = QByteArray(type, 4) + data;
    png->append(be32(quint32(data.size())));
    png->append(typed);
    png->append(be32(quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size())))));
}

} // namespace

QByteArray blankGreyPng(int side)
{
    QByteArray header(13, '\0');
    for (int i = 0; i < 4; ++i) {
        header[i] = char((side >> (24 - 8 * i)) & 0xff);
        header[4 + i] = char((side >> (24 - 8 * i)) & 0xff);
    }
    header[8] = 8; // bit depth; colour type 0 (grey), deflate, no filter method, no interlace

    z_stream stream{};
    deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE);
    QByteArray row(side + 1, '\0'); // filter byte and the pixels
    QByteArray compressed;
    QByteArray out(1 << 16, '\0');
    for (int y = 0; y < side; ++y) {
        stream.next_in = reinterpret_cast<Bytef *>(row.data());
        stream.avail_in = uInt(row.size());
        const int flush = y + 1 == side ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, flush);
            compressed.append(out.constData(), out.size() - int(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(&png, "IHDR", header);
    appendChunk(&png, "IDAT", compressed);
    appendChunk(&png, "IEND", QByteArray());
    return png;
}

QByteArray greyTiff(int side)
{
    QByteArray tiff;
    const auto append16 = [&tiff](quint16 value) {
        tiff.append(char(value & 0xff));
        tiff.append(char(value >> 8));
    };
    const auto append32 = [&append16](quint32 value) {
        append16(quint16(value & 0xffff));
        append16(quint16(value >> 16));
    };
    enum : quint16 {
        Short = 3,
        Long = 4
    };
    const quint32 side32 = quint32(qMax(1, side));
    const struct {
        quint16 tag;
        quint16 type;
        quint32 value;
    } entries[] = {
        {256, Long, side32},          // width
        {257, Long, side32},          // height
        {258, Short, 8},              // bits per sample
        {259, Short, 1},              // no compression
        {262, Short, 1},              // black is zero
        {273, Long, 0},               // strip offset, set below
        {278, Long, side32},          // rows per strip
        {279, Long, side32 * side32}, // strip bytes
    };
    const quint32 count = sizeof(entries) / sizeof(entries[0]);
    const quint32 dataOffset = 8 + 2 + count * 12 + 4;
    tiff.append("II", 2);
    append16(42);
    append32(8);
    append16(quint16(count));
    for (const auto &entry : entries) {
        append16(entry.tag);
        append16(entry.type);
        append32(1);
        const quint32 value = entry.tag == 273 ? dataOffset : entry.value;
        if (entry.type == Short) {
            append16(quint16(value));
            append16(0);
        } else {
            append32(value);
        }
    }
    append32(0);
    tiff.append(QByteArray(int(side32 * side32), '\0'));
    return tiff;
}
