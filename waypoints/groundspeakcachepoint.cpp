#include "waypoints/groundspeakcachepoint.h"

#include <QLatin1String>

#include "waypoints/groundspeakcachepointattribute.h"
#include "waypoints/groundspeakcachepointlog.h"

namespace {
constexpr qint32 STREAM_VERSION = 1;
} // namespace

GroundSpeakCachePoint::~GroundSpeakCachePoint() = default;

bool GroundSpeakCachePoint::operator==(const GroundSpeakCachePoint &other) const
{
    return id == other.id && available == other.available && archived == other.archived && name == other.name
           && placedBy == other.placedBy && owner == other.owner && ownerId == other.ownerId && type == other.type
           && container == other.container && attributes == other.attributes && difficulty == other.difficulty
           && terrain == other.terrain && country == other.country && state == other.state
           && shortDescription == other.shortDescription && longDescription == other.longDescription
           && encodedHints == other.encodedHints && logs == other.logs;
}

bool GroundSpeakCachePoint::parseBoolString(QStringView text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void GroundSpeakCachePoint::registerMetaType()
{
    qRegisterMetaType<GroundSpeakCachePoint>(SPECIAL_FIELDS_KEY);
    qRegisterMetaTypeStreamOperators<GroundSpeakCachePoint>(SPECIAL_FIELDS_KEY);
    if (!QMetaType::hasRegisteredComparators<GroundSpeakCachePoint>())
        QMetaType::registerEqualsComparator<GroundSpeakCachePoint>();
    GroundSpeakCachePointAttribute::registerMetaType();
    GroundSpeakCachePointLog::registerMetaType();
}

QDataStream &operator<<(QDataStream &stream, const GroundSpeakCachePoint &point)
{
    stream << STREAM_VERSION << qint32(point.id) << point.available << point.archived << point.name << point.placedBy
           << point.owner << qint32(point.ownerId) << point.type << point.container << point.attributes
           << point.difficulty << point.terrain << point.country << point.state << point.shortDescription
           << point.longDescription << point.encodedHints << point.logs;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, GroundSpeakCachePoint &point)
{
    qint32 version = 0;
    qint32 id = 0;
    qint32 ownerId = 0;
    stream >> version >> id >> point.available >> point.archived >> point.name >> point.placedBy >> point.owner
        >> ownerId >> point.type >> point.container >> point.attributes >> point.difficulty >> point.terrain
        >> point.country >> point.state >> point.shortDescription >> point.longDescription >> point.encodedHints
        >> point.logs;
    point.id = id;
    point.ownerId = ownerId;
    return stream;
}
