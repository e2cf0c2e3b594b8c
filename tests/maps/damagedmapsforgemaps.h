#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtEndian>

/// Damaged copies of an intact Mapsforge map file, as a cut download, a disk fault or a careless
/// writer leaves them, with the start of the reason the import gives for refusing each.
namespace damagedmaps {

// Fixed offsets of the header's first fields: magic text (20 bytes), remaining header size
// (int32), file version (int32), file size (int64), map date (int64), then the bounding box as
// minimum latitude, minimum longitude, maximum latitude and maximum longitude (int32 each, in
// microdegrees).
constexpr int REMAINING_HEADER_SIZE = 20;
constexpr int FILE_VERSION = 24;
constexpr int MIN_LATITUDE = 44;
constexpr int MAX_LATITUDE = 52;

struct Damage {
    const char *row;
    const char *key;
    /// How the import's warning about the file goes on after "map file refused, ".
    const char *reason;
};

inline const QVector<Damage> &damages()
{
    static const QVector<Damage> all = {
        {"file version 6", "version-6", "its file version 6 is not one of 3 to 5"},
        {"file version 2", "version-2", "its file version 2 is not one of 3 to 5"},
        {"the magic text alone", "magic-only", "its header cannot be read"},
        {"cut after 30 bytes", "cut-30", "its header cannot be read"},
        {"a header whose size leaves out its last fields", "header-size-70", "its header cannot be read"},
        {"the header alone, no body", "no-body", "its size of "},
        {"the body overwritten with zeros", "zeroed-body", "the sub-file of zoom levels "},
        {"a latitude of 91 degrees", "latitude-91", "its bounding box "},
        {"a box turned inside out", "inverted-box", "its bounding box "},
        {"one byte more than the header gives", "one-byte-more", "its size of "},
    };
    return all;
}

inline void putInt32(QByteArray &data, int offset, qint32 value)
{
    qToBigEndian(value, data.data() + offset);
}

inline qint32 int32At(const QByteArray &data, int offset)
{
    return qFromBigEndian<qint32>(data.constData() + offset);
}

/// The map's bytes with the damage of key; empty for an unknown key.
inline QByteArray damaged(QByteArray data, const QString &key)
{
    const int headerEnd = 24 + int32At(data, REMAINING_HEADER_SIZE);
    if (key == QLatin1String("version-6") || key == QLatin1String("version-2")) {
        putInt32(data, FILE_VERSION, key.endsWith(QLatin1Char('6')) ? 6 : 2);
    } else if (key == QLatin1String("magic-only")) {
        data.truncate(20);
    } else if (key == QLatin1String("cut-30")) {
        data.truncate(30);
    } else if (key == QLatin1String("header-size-70")) {
        putInt32(data, REMAINING_HEADER_SIZE, 70);
    } else if (key == QLatin1String("no-body")) {
        data.truncate(headerEnd);
    } else if (key == QLatin1String("zeroed-body")) {
        data.replace(headerEnd, data.size() - headerEnd, QByteArray(data.size() - headerEnd, '\0'));
    } else if (key == QLatin1String("latitude-91")) {
        putInt32(data, MAX_LATITUDE, 91000000);
    } else if (key == QLatin1String("inverted-box")) {
        const qint32 minimum = int32At(data, MIN_LATITUDE);
        putInt32(data, MIN_LATITUDE, int32At(data, MAX_LATITUDE));
        putInt32(data, MAX_LATITUDE, minimum);
    } else if (key == QLatin1String("one-byte-more")) {
        data.append('\0');
    } else {
        return QByteArray();
    }
    return data;
}

} // namespace damagedmaps
