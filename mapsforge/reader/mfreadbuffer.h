#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include "mapsforge/core/mftag.h"
#include "mapsforge/reader/mfwarningonce.h"

class QIODevice;

/// The byte buffer through which every part of a map file is decoded: one fill reads a run of
/// bytes from the file, then the read operations hand out big-endian integers, the
/// variable-length integers VBE-U and VBE-S, length-prefixed UTF-8 strings and tag lists with
/// their placeholder values, each advancing the read position by the bytes it consumed.
///
/// No read ever leaves the buffer: a read whose bytes lie outside it yields 0 (a string: null)
/// and advances as if it had read them. The buffer only grows, so reading blocks of a map file
/// allocates nothing once the largest block has been seen. A fault of the data read (a string
/// or a tag id out of bounds) is logged once for the buffer, however often its block is read.
/// Owned by one map file and used by its thread only; the file is not owned.
class MFReadBuffer
{
public:
    /// The largest run one fill accepts.
    static constexpr int MAXIMUM_BUFFER_SIZE = 8000000;

    explicit MFReadBuffer(QIODevice *inputFile);

    /// Fills the buffer with the next `length` bytes of the file, from its current position, and
    /// sets the read position to 0. True when exactly `length` bytes arrived. A length above
    /// MAXIMUM_BUFFER_SIZE (or below 0) is refused with a warning and changes nothing.
    bool readFromFile(int length);

    /// Unsigned byte; 0 at or past the end.
    int readByte();
    qint16 readShort();
    qint32 readInt();
    qint64 readLong();
    /// The four bytes of an int32 as an IEEE 754 single.
    float readFloat();
    /// VBE-U as a 32-bit signed integer (negative results are invalid to the callers). A value
    /// cut off by the end of the buffer returns the bits gathered so far and leaves the position
    /// at the end. Groups beyond 32 bits are dropped.
    qint32 readUnsignedInt();
    /// VBE-S: like VBE-U, the last byte giving six bits and the sign (bit 6).
    qint32 readSignedInt();
    /// The text of the next `length` bytes, up to the first NUL among them; the position
    /// advances by `length`. A length below 1 or beyond the end logs "invalid string length: "
    /// and returns a null text without moving.
    QString readUTF8EncodedString(int length);
    /// A VBE-U length followed by the text.
    QString readUTF8EncodedString();

    /// `numberOfTags` VBE-U ids into the tag table, then the placeholder values of those tags
    /// ("%b", "%h", "%i", "%f", "%s"); the tags in the order of their ids. A bad id logs
    /// "invalid tag ID: " and gives an empty list, the position just after it. An empty list
    /// thus means no tags or a bad id; `invalidTagId`, when given, tells which.
    QVector<MFTag> readTags(const QVector<MFTag> &tagTable, int numberOfTags, bool *invalidTagId = nullptr);
    /// As readTags, into `tags` (emptied first, its capacity kept, so that a reader of many
    /// records reuses one vector); false on a bad id. `hasPlaceholders` tells whether any tag
    /// took a value from the buffer; without one, `tags` are copies of the table's entries for
    /// the ids getTagIds() gives.
    bool readTags(const QVector<MFTag> &tagTable, int numberOfTags, QVector<MFTag> &tags, bool &hasPlaceholders);
    /// The first half of readTags: the ids (getTagIds()) and whether any of them takes a value
    /// from the buffer; false on a bad id. readTagValues must follow before anything else is
    /// read when `hasPlaceholders`; without placeholders it reads nothing and may be left out.
    bool readTagIds(const QVector<MFTag> &tagTable, int numberOfTags, bool &hasPlaceholders);
    /// The second half of readTags: appends the tags of the ids just read to `tags`, reading the
    /// placeholder values.
    void readTagValues(const QVector<MFTag> &tagTable, QVector<MFTag> &tags);
    /// Whether the table's tag takes its value from the record ("%b", "%h", "%i", "%f", "%s").
    static bool isPlaceholder(const MFTag &tag);
    /// The tag ids of the last tag list read.
    const QVector<int> &getTagIds() const { return tagIds; }

    int getBufferPosition() const { return bufferPosition; }
    void setBufferPosition(int position) { bufferPosition = position; }
    void skipBytes(int count) { advance(count); }
    /// The size of the buffer: the largest fill so far, not the last one.
    int getBufferSize() const { return bufferData.size(); }

private:
    // Moves the position, saturating at the limits of int.
    void advance(qint64 count);
    // Whether `count` bytes from the position lie inside the buffer.
    bool available(qint64 count) const;
    qint32 readVariableLength(bool isSigned);
    // Decodes sizeof(T) bytes at the position (0 outside the buffer) and advances past them.
    template<typename T>
    T readFixedWidth(T (*decode)(const QByteArray &, qint64));

    QByteArray bufferData;
    int bufferPosition = 0;
    QIODevice *inputFile;
    QVector<int> tagIds;
    // Each cause of a warning is logged once for the buffer's map.
    MFWarningOnce warnings;
};
