#pragma once

#include <QByteArray>
#include <QtGlobal>

/// Big-endian decoding of the fixed-width integers of a map file from a byte array. Stateless.
/// A value whose bytes do not all lie inside the array decodes as 0: nothing outside the array
/// is ever read, whatever the offset.
class MFBigEndianDecoder
{
public:
    static qint16 getShort(const QByteArray &buffer, qint64 offset);
    static qint32 getInt(const QByteArray &buffer, qint64 offset);
    static qint64 getLong(const QByteArray &buffer, qint64 offset);
    /// A 40-bit unsigned value, the byte at the offset most significant (index entries).
    static qint64 getFiveBytesLong(const QByteArray &buffer, qint64 offset);
};
