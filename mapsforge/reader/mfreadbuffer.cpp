#include "mapsforge/reader/mfreadbuffer.h"

#include <QIODevice>

#include <charconv>
#include <cstring>
#include <limits>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/reader/mfbigendiandecoder.h"

namespace {

const QLatin1String COLOUR_KEY_PART(":colour");

/// The shortest text that reads back as the same float (123456.7f gives "123456.7").
QString shortestFloatText(float number)
{
    char text[32];
    const std::to_chars_result result = std::to_chars(text, text + sizeof(text), number);
    return QString::fromLatin1(text, int(result.ptr - text));
}

} // namespace

MFReadBuffer::MFReadBuffer(QIODevice *inputFile)
    : inputFile(inputFile)
{
}

bool MFReadBuffer::readFromFile(int length)
{
    if (length < 0 || length > MAXIMUM_BUFFER_SIZE) {
        qCWarning(lcMapsforge).nospace() << "invalid read length: " << length;
        return false;
    }
    if (length > bufferData.size())
        bufferData.append(QByteArray(length - bufferData.size(), '\0'));
    bufferPosition = 0;
    if (!inputFile)
        return false;
    qint64 total = 0;
    while (total < length) {
        const qint64 count = inputFile->read(bufferData.data() + total, length - total);
        if (count <= 0)
            break;
        total += count;
    }
    return total == length;
}

void MFReadBuffer::advance(qint64 count)
{
    const qint64 position = qint64(bufferPosition) + count;
    bufferPosition =
        int(qBound(qint64(std::numeric_limits<int>::min()), position, qint64(std::numeric_limits<int>::max())));
}

bool MFReadBuffer::available(qint64 count) const
{
    return bufferPosition >= 0 && qint64(bufferPosition) + count <= qint64(bufferData.size());
}

int MFReadBuffer::readByte()
{
    const int value = available(1) ? uchar(bufferData.at(bufferPosition)) : 0;
    advance(1);
    return value;
}

template<typename T>
T MFReadBuffer::readFixedWidth(T (*decode)(const QByteArray &, qint64))
{
    const T value = decode(bufferData, bufferPosition);
    advance(qint64(sizeof(T)));
    return value;
}

qint16 MFReadBuffer::readShort()
{
    return readFixedWidth(&MFBigEndianDecoder::getShort);
}

qint32 MFReadBuffer::readInt()
{
    return readFixedWidth(&MFBigEndianDecoder::getInt);
}

qint64 MFReadBuffer::readLong()
{
    return readFixedWidth(&MFBigEndianDecoder::getLong);
}

float MFReadBuffer::readFloat()
{
    const quint32 bits = quint32(readInt());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

qint32 MFReadBuffer::readVariableLength(bool isSigned)
{
    const int size = bufferData.size();
    if (bufferPosition < 0 || bufferPosition >= size) {
        advance(1);
        return 0;
    }
    const auto *data = reinterpret_cast<const uchar *>(bufferData.constData());
    quint32 value = 0;
    int shift = 0;
    while (data[bufferPosition] & 0x80) {
        if (shift < 32)
            value |= quint32(data[bufferPosition] & 0x7f) << shift;
        shift += 7;
        ++bufferPosition;
        if (bufferPosition >= size)
            return qint32(value);
    }
    const uchar last = data[bufferPosition++];
    if (!isSigned) {
        if (shift < 32)
            value |= quint32(last) << shift;
        return qint32(value);
    }
    if (shift < 32)
        value |= quint32(last & 0x3f) << shift;
    return (last & 0x40) ? qint32(0u - value) : qint32(value);
}

qint32 MFReadBuffer::readUnsignedInt()
{
    return readVariableLength(false);
}

qint32 MFReadBuffer::readSignedInt()
{
    return readVariableLength(true);
}

QString MFReadBuffer::readUTF8EncodedString(int length)
{
    if (length < 1 || !available(length)) {
        MF_WARNING_ONCE(warnings, "invalid string length: ") << length;
        return QString();
    }
    const char *start = bufferData.constData() + bufferPosition;
    const void *nul = std::memchr(start, '\0', size_t(length));
    const int textLength = nul ? int(static_cast<const char *>(nul) - start) : length;
    advance(length);
    return QString::fromUtf8(start, textLength);
}

QString MFReadBuffer::readUTF8EncodedString()
{
    return readUTF8EncodedString(readUnsignedInt());
}

QVector<MFTag> MFReadBuffer::readTags(const QVector<MFTag> &tagTable, int numberOfTags, bool *invalidTagId)
{
    QVector<MFTag> tags;
    bool hasPlaceholders = false;
    const bool valid = readTags(tagTable, numberOfTags, tags, hasPlaceholders);
    if (invalidTagId)
        *invalidTagId = !valid;
    return tags;
}

bool MFReadBuffer::readTags(const QVector<MFTag> &tagTable, int numberOfTags, QVector<MFTag> &tags,
                            bool &hasPlaceholders)
{
    tags.clear();
    if (!readTagIds(tagTable, numberOfTags, hasPlaceholders))
        return false;
    readTagValues(tagTable, tags);
    return true;
}

bool MFReadBuffer::readTagIds(const QVector<MFTag> &tagTable, int numberOfTags, bool &hasPlaceholders)
{
    tagIds.clear();
    hasPlaceholders = false;
    const int maxTag = tagTable.size();
    for (int i = 0; i < numberOfTags; ++i) {
        const int tagId = readUnsignedInt();
        if (tagId < 0 || tagId >= maxTag) {
            MF_WARNING_ONCE(warnings, "invalid tag ID: ") << tagId;
            return false;
        }
        tagIds.append(tagId);
        if (isPlaceholder(tagTable.at(tagId)))
            hasPlaceholders = true;
    }
    return true;
}

bool MFReadBuffer::isPlaceholder(const MFTag &tag)
{
    return tag.value.size() == 2 && tag.value.at(0) == QLatin1Char('%');
}

void MFReadBuffer::readTagValues(const QVector<MFTag> &tagTable, QVector<MFTag> &tags)
{
    if (tags.capacity() < tags.size() + tagIds.size())
        tags.reserve(tags.size() + tagIds.size());
    for (const int tagId : qAsConst(tagIds)) {
        const MFTag &tag = tagTable.at(tagId);
        if (!isPlaceholder(tag)) {
            tags.append(tag);
            continue;
        }
        QString value = tag.value;
        switch (tag.value.at(1).unicode()) {
        case 'b':
            // The map format stores a signed byte (an indoor "level=-1" is 0xFF).
            value = QString::number(qint8(readByte()));
            break;
        case 'h':
            value = QString::number(readShort());
            break;
        case 'i': {
            const qint32 number = readInt();
            if (tag.key.contains(COLOUR_KEY_PART))
                value = QLatin1Char('#') + QString::number(quint32(number), 16);
            else
                value = QString::number(number);
            break;
        }
        case 'f':
            value = shortestFloatText(readFloat());
            break;
        case 's':
            value = readUTF8EncodedString();
            break;
        default:
            break;
        }
        tags.append(MFTag(tag.key, value));
    }
}
