#pragma once

#include <QDataStream>
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariantList>

/// The geocache details that a GPX waypoint carries in its geocache extension element:
/// identity and state, owner, type, container, ratings, descriptions, hints, attributes and
/// logs. The track file reader fills one and puts it into the waypoint's `specialFields`
/// under SPECIAL_FIELDS_KEY, so it travels with the waypoint and is stored inside the
/// waypoint's serialised map.
///
/// A copyable value. `attributes` holds QVariants of GroundSpeakCachePointAttribute and
/// `logs` QVariants of GroundSpeakCachePointLog, in document order.
///
/// Stream record (a stored format, do not change): qint32 version (written as 1, not
/// checked on reading), qint32 id, bool available, bool archived, QString name, placedBy,
/// owner, qint32 ownerId, QString type, container, QVariantList attributes, float
/// difficulty, float terrain (both through the stream's float operator, so 8 bytes at the
/// default double precision), QString country, state, shortDescription, longDescription,
/// encodedHints, QVariantList logs. The meta types must be registered (registerMetaType())
/// before a QVariant holding a record is streamed.
class GroundSpeakCachePoint
{
public:
    /// The key of the record in a waypoint's `specialFields`, and the name of its meta type.
    static constexpr const char *SPECIAL_FIELDS_KEY = "GroundSpeakCachePoint";

    GroundSpeakCachePoint() = default;
    GroundSpeakCachePoint(const GroundSpeakCachePoint &) = default;
    GroundSpeakCachePoint &operator=(const GroundSpeakCachePoint &) = default;
    virtual ~GroundSpeakCachePoint();

    int id = 0;
    bool available = true;
    bool archived = false;
    QString name;
    QString placedBy;
    QString owner;
    int ownerId = 0;
    QString type;
    QString container;
    QVariantList attributes;
    float difficulty = 0.0f;
    float terrain = 0.0f;
    QString country;
    QString state;
    QString shortDescription;
    QString longDescription;
    QString encodedHints;
    QVariantList logs;

    bool operator==(const GroundSpeakCachePoint &other) const;
    bool operator!=(const GroundSpeakCachePoint &other) const { return !(*this == other); }

    /// True exactly when the text is "true" in any mix of upper and lower case.
    static bool parseBoolString(QStringView text);

    /// Registers the meta types "GroundSpeakCachePoint", "GroundSpeakCachePointAttribute" and
    /// "GroundSpeakCachePointLog", in this order, each with its stream operators and its
    /// comparison. Called once at start-up, before anything loads waypoints; safe to call
    /// more than once.
    static void registerMetaType();
};

Q_DECLARE_METATYPE(GroundSpeakCachePoint)

QDataStream &operator<<(QDataStream &stream, const GroundSpeakCachePoint &point);
QDataStream &operator>>(QDataStream &stream, GroundSpeakCachePoint &point);
