#include "waypoints/groundspeakcachepointattribute.h"

namespace {
constexpr qint32 ATTRIBUTE_STREAM_VERSION = 1;
} // namespace

bool GroundSpeakCachePointAttribute::operator==(const GroundSpeakCachePointAttribute &other) const
{
    return id == other.id && inc == other.inc && text == other.text;
}

void GroundSpeakCachePointAttribute::registerMetaType()
{
    qRegisterMetaType<GroundSpeakCachePointAttribute>("GroundSpeakCachePointAttribute");
    qRegisterMetaTypeStreamOperators<GroundSpeakCachePointAttribute>("GroundSpeakCachePointAttribute");
    if (!QMetaType::hasRegisteredComparators<GroundSpeakCachePointAttribute>())
        QMetaType::registerEqualsComparator<GroundSpeakCachePointAttribute>();
}

QDataStream &operator<<(QDataStream &stream, const GroundSpeakCachePointAttribute &attribute)
{
    stream << ATTRIBUTE_STREAM_VERSION << qint32(attribute.id) << qint32(attribute.inc) << attribute.text;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, GroundSpeakCachePointAttribute &attribute)
{
    qint32 version = 0;
    qint32 id = 0;
    qint32 inc = 0;
    stream >> version >> id >> inc >> attribute.text;
    attribute.id = id;
    attribute.inc = inc;
    return stream;
}
