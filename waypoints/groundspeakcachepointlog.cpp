#include "waypoints/groundspeakcachepointlog.h"

namespace {
constexpr qint32 LOG_STREAM_VERSION = 1;
} // namespace

bool GroundSpeakCachePointLog::operator==(const GroundSpeakCachePointLog &other) const
{
    return id == other.id && time == other.time && type == other.type && finderId == other.finderId
           && finder == other.finder && text == other.text;
}

void GroundSpeakCachePointLog::registerMetaType()
{
    qRegisterMetaType<GroundSpeakCachePointLog>("GroundSpeakCachePointLog");
    qRegisterMetaTypeStreamOperators<GroundSpeakCachePointLog>("GroundSpeakCachePointLog");
    if (!QMetaType::hasRegisteredComparators<GroundSpeakCachePointLog>())
        QMetaType::registerEqualsComparator<GroundSpeakCachePointLog>();
}

QDataStream &operator<<(QDataStream &stream, const GroundSpeakCachePointLog &log)
{
    stream << LOG_STREAM_VERSION << qint32(log.id) << qint64(log.time) << log.type << qint32(log.finderId) << log.finder
           << log.text;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, GroundSpeakCachePointLog &log)
{
    qint32 version = 0;
    qint32 id = 0;
    qint64 time = 0;
    qint32 finderId = 0;
    stream >> version >> id >> time >> log.type >> finderId >> log.finder >> log.text;
    log.id = id;
    log.time = time;
    log.finderId = finderId;
    return stream;
}
