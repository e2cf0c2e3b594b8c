#include "tracks/trackpoint.h"

TrackPoint::TrackPoint(const QGeoCoordinate &coordinate, const QDateTime &time, float speed, float course,
                       float distance, float watt, short bpm, short cadence, float temperature, float lightintensity,
                       float humidity, short heartBeats, int calories, int airPressure, int steps, qlonglong dbRowId)
    : QGeoCoordinate(coordinate.latitude(), coordinate.longitude(), coordinate.altitude())
    , time(time)
    , speed(speed)
    , course(course)
    , distance(distance)
    , watt(watt)
    , bpm(bpm)
    , cadence(cadence)
    , temperature(temperature)
    , lightintensity(lightintensity)
    , humidity(humidity)
    , heartBeats(heartBeats)
    , calories(calories)
    , airPressure(airPressure)
    , steps(steps)
    , dbRowId(dbRowId)
{
}

TrackPoint::~TrackPoint() = default;

TrackPoint *TrackPoint::clone(bool keepDbRowId) const
{
    auto *copy = new TrackPoint(*this);
    if (!keepDbRowId)
        copy->dbRowId = -1;
    return copy;
}

void TrackPoint::setCoordinate(const QGeoCoordinate &coordinate)
{
    setLatitude(coordinate.latitude());
    setLongitude(coordinate.longitude());
    setAltitude(coordinate.altitude());
}

bool trackPointLessThan(const TrackPoint *a, const TrackPoint *b)
{
    return a->latitude() < b->latitude();
}

#include "moc_trackpoint.cpp"
