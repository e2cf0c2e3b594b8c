#pragma once

#include <QDataStream>
#include <QMetaType>
#include <QString>

/// One attribute of a geocache (an "attribute" of the GPX geocache extension): its id, the
/// include flag (1 or 0) and its text. A plain value kept in the attribute list of a
/// GroundSpeakCachePoint.
///
/// Stream record (a stored format, do not change): qint32 version (written as 1, not
/// checked on reading), qint32 id, qint32 inc, QString text.
class GroundSpeakCachePointAttribute
{
public:
    int id = 0;
    int inc = 0;
    QString text;

    bool operator==(const GroundSpeakCachePointAttribute &other) const;
    bool operator!=(const GroundSpeakCachePointAttribute &other) const { return !(*this == other); }

    /// Registers the meta type "GroundSpeakCachePointAttribute" with its stream operators and
    /// its comparison, so that attributes travel and compare inside QVariants. Safe to call
    /// more than once.
    static void registerMetaType();
};

Q_DECLARE_METATYPE(GroundSpeakCachePointAttribute)

QDataStream &operator<<(QDataStream &stream, const GroundSpeakCachePointAttribute &attribute);
QDataStream &operator>>(QDataStream &stream, GroundSpeakCachePointAttribute &attribute);
