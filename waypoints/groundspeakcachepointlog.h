#pragma once

#include <QDataStream>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

/// One finder's log of a geocache (a "log" of the GPX geocache extension). A plain value
/// kept in the log list of a GroundSpeakCachePoint. `time` is in milliseconds since the
/// epoch; the reader takes the log's date and time of day as UTC.
///
/// Stream record (a stored format, do not change): qint32 version (written as 1, not
/// checked on reading), qint32 id, qint64 time, QString type, qint32 finderId,
/// QString finder, QString text.
class GroundSpeakCachePointLog
{
public:
    int id = 0;
    qint64 time = 0;
    QString type;
    int finderId = 0;
    QString finder;
    QString text;

    bool operator==(const GroundSpeakCachePointLog &other) const;
    bool operator!=(const GroundSpeakCachePointLog &other) const { return !(*this == other); }

    /// Registers the meta type "GroundSpeakCachePointLog" with its stream operators and its
    /// comparison, so that logs travel and compare inside QVariants. Safe to call more than
    /// once.
    static void registerMetaType();
};

Q_DECLARE_METATYPE(GroundSpeakCachePointLog)

QDataStream &operator<<(QDataStream &stream, const GroundSpeakCachePointLog &log);
QDataStream &operator>>(QDataStream &stream, GroundSpeakCachePointLog &log);
