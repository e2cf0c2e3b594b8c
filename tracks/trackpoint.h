#pragma once

#include <QDateTime>
#include <QGeoCoordinate>

/// One position of a track with its time, motion and sensor values and its database row
/// id. A value class on the heap, referred to by pointer and owned by the segment that
/// holds it; the fields are read and written directly and signal nothing.
///
/// The altitude is that of the coordinate: NaN when unknown. An invalid time means that
/// the point has none.
class TrackPoint : public QGeoCoordinate
{
    Q_GADGET
    Q_PROPERTY(QDateTime time MEMBER time)
    Q_PROPERTY(float speed MEMBER speed)
    Q_PROPERTY(float course MEMBER course)
    Q_PROPERTY(float distance MEMBER distance)
    Q_PROPERTY(float watt MEMBER watt)
    Q_PROPERTY(short bpm MEMBER bpm)
    Q_PROPERTY(short cadence MEMBER cadence)
    Q_PROPERTY(float temperature MEMBER temperature)
    Q_PROPERTY(float lightintensity MEMBER lightintensity)
    Q_PROPERTY(float humidity MEMBER humidity)
    Q_PROPERTY(short heartBeats MEMBER heartBeats)
    Q_PROPERTY(int calories MEMBER calories)
    Q_PROPERTY(int airPressure MEMBER airPressure)
    Q_PROPERTY(int steps MEMBER steps)
    Q_PROPERTY(qlonglong dbRowId MEMBER dbRowId)

public:
    TrackPoint(const QGeoCoordinate &coordinate = QGeoCoordinate(), const QDateTime &time = QDateTime(),
               float speed = 0, float course = 0, float distance = 0, float watt = 0, short bpm = 0, short cadence = 0,
               float temperature = 0, float lightintensity = 0, float humidity = 0, short heartBeats = 0,
               int calories = 0, int airPressure = 0, int steps = 0, qlonglong dbRowId = -1);
    virtual ~TrackPoint();

    TrackPoint(const TrackPoint &) = default;
    TrackPoint &operator=(const TrackPoint &) = default;

    /// A new point owned by the caller with every field; the row id only when asked (else -1).
    TrackPoint *clone(bool keepDbRowId) const;
    /// Sets latitude, longitude and altitude; the other fields stay.
    void setCoordinate(const QGeoCoordinate &coordinate);
    QGeoCoordinate coordinate() const { return QGeoCoordinate(latitude(), longitude(), altitude()); }

    QDateTime time;
    float speed = 0;
    float course = 0;
    float distance = 0;
    float watt = 0;
    short bpm = 0;
    short cadence = 0;
    float temperature = 0;
    float lightintensity = 0;
    float humidity = 0;
    short heartBeats = 0;
    int calories = 0;
    int airPressure = 0;
    int steps = 0;
    qlonglong dbRowId = -1;
};

/// The ordering predicate of the routing search trees: by latitude alone. Whenever both the
/// latitude and the longitude of a are less than those of b, a comes first, as the trees
/// need; unlike "both less" it is a strict weak order, so standard sorts may use it.
/// Points of equal latitude are equivalent.
bool trackPointLessThan(const TrackPoint *a, const TrackPoint *b);
