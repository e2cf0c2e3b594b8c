#include "media/trackstatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tracks/track.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

namespace {

constexpr double Largest = std::numeric_limits<double>::max();
// The time of a point without a valid time.
constexpr qint64 NoTime = std::numeric_limits<qint64>::min();

// One point's time as milliseconds since the epoch, or false when the point has none.
inline bool pointTime(const TrackPoint *point, qint64 &ms)
{
    if (!point->time.isValid())
        return false;
    ms = point->time.toMSecsSinceEpoch();
    return true;
}

// Running values of one pass; all start afresh in compute().
struct Pass {
    TrackStatistics &result;
    const int jitter;
    const int sectionDistance;

    double topSpeed = 0;
    double steepestRise = 0;
    double steepestFall = 0;
    double minAltitude = Largest;
    double maxAltitude = -Largest;
    double avgWatt = 0, minWatt = Largest, maxWatt = -Largest;
    short avgBpm = 0, minBpm = 32767, maxBpm = -32768;
    short avgCadence = 0, minCadence = 32767, maxCadence = -32768;
    double avgTemperature = 0, minTemperature = Largest, maxTemperature = -Largest;
    double avgLight = 0, minLight = Largest, maxLight = -Largest;
    double avgHumidity = 0, minHumidity = Largest, maxHumidity = -Largest;
    double avgAirPressure = 0;
    int minAirPressure = std::numeric_limits<int>::max();
    int maxAirPressure = std::numeric_limits<int>::min();
    bool segmentMet = false;
    bool startTimeSet = false;

    double sectionDistanceSoFar = 0;
    qint64 sectionTime = 0;
    double sectionTopSpeed = 0;
    double sectionRise = 0;
    double sectionFall = 0;

    void firstPoint(const TrackPoint *p)
    {
        const double divisor = segmentMet ? 2 : 1;
        avgWatt = (avgWatt + p->watt) / divisor;
        avgCadence = short((avgCadence + p->cadence) / divisor);
        avgTemperature = (avgTemperature + p->temperature) / divisor;
        avgLight = (avgLight + p->lightintensity) / divisor;
        avgHumidity = (avgHumidity + p->humidity) / divisor;
        avgAirPressure = (p->airPressure + avgAirPressure) / divisor;
    }

    // Climb and time of a moving step are measured from the last moving point that had an
    // altitude or a time, so a point without one loses nothing: its change counts at the next
    // point that has it.
    double altitudeAnchor = std::numeric_limits<double>::quiet_NaN();
    qint64 timeAnchor = NoTime;
    double distanceSinceAltitude = 0;

    void startAnchors(double altitude, qint64 ms)
    {
        altitudeAnchor = altitude;
        timeAnchor = ms;
        distanceSinceAltitude = 0;
    }

    // qMs is the point's time, or NoTime; qAltitude its altitude.
    void movingStep(const TrackPoint *q, double qAltitude, qint64 qMs, double d)
    {
        sectionDistanceSoFar += d;
        const qint64 dt = (timeAnchor == NoTime || qMs == NoTime) ? 0 : std::max<qint64>(0, qMs - timeAnchor);
        if (qMs != NoTime)
            timeAnchor = qMs;
        result.movingDuration += dt;
        sectionTime += dt;

        // The slope spans the distance since the altitude anchor.
        distanceSinceAltitude += d;
        const double slopeDistance = distanceSinceAltitude;
        const double h = qAltitude - altitudeAnchor;
        if (!std::isnan(qAltitude)) {
            altitudeAnchor = qAltitude;
            distanceSinceAltitude = 0;
        }
        if (h < 0) {
            const double s = -h / std::sqrt(slopeDistance * slopeDistance + h * h);
            result.descent += -h;
            result.descentTime += dt;
            result.distanceDown += d;
            sectionFall += -h;
            steepestFall = std::max(steepestFall, s);
        } else {
            // Level, ascending, or unknown (NaN) altitude change: the up side; an unknown
            // change adds no climb and leaves the steepest rise alone.
            result.ascentTime += dt;
            result.distanceUp += d;
            if (h >= 0) {
                result.ascent += h;
                sectionRise += h;
                if (slopeDistance != 0 || h != 0)
                    steepestRise = std::max(steepestRise, h / std::sqrt(slopeDistance * slopeDistance + h * h));
            }
        }
        topSpeed = std::max(topSpeed, double(q->speed));
        sectionTopSpeed = std::max(sectionTopSpeed, double(q->speed));
        avgWatt = (avgWatt + q->watt) * 0.5;
        avgCadence = short((avgCadence + q->cadence) * 0.5);
    }

    void everyPoint(const TrackPoint *x, double altitude)
    {
        if (x->bpm > 0) {
            avgBpm = short((x->bpm + avgBpm) / (avgBpm <= 0 ? 1 : 2));
            maxBpm = std::max(maxBpm, x->bpm);
            minBpm = std::min(minBpm, x->bpm);
        }
        if (!std::isnan(altitude)) {
            minAltitude = std::min(minAltitude, altitude);
            maxAltitude = std::max(maxAltitude, altitude);
        }
        minWatt = std::min(minWatt, double(x->watt));
        maxWatt = std::max(maxWatt, double(x->watt));
        minCadence = std::min(minCadence, x->cadence);
        maxCadence = std::max(maxCadence, x->cadence);
        minTemperature = std::min(minTemperature, double(x->temperature));
        maxTemperature = std::max(maxTemperature, double(x->temperature));
        minLight = std::min(minLight, double(x->lightintensity));
        maxLight = std::max(maxLight, double(x->lightintensity));
        minHumidity = std::min(minHumidity, double(x->humidity));
        maxHumidity = std::max(maxHumidity, double(x->humidity));
        minAirPressure = std::min(minAirPressure, x->airPressure);
        maxAirPressure = std::max(maxAirPressure, x->airPressure);
        result.totalHeartBeats += x->heartBeats;
        result.calories += x->calories;
        result.steps += x->steps;
    }

    // What a step carried beyond the section distance is not passed on to the next section.
    void checkSection()
    {
        if (sectionDistanceSoFar < sectionDistance)
            return;
        TrackStatistics::Section section;
        section.movingDistance = result.distanceUp + result.distanceDown;
        section.movingDuration = result.movingDuration;
        section.speed = sectionTime == 0 ? 0 : (sectionDistanceSoFar / 1000) / (sectionTime / 3600000.0);
        section.topSpeed = sectionTopSpeed;
        section.rise = sectionRise;
        section.fall = sectionFall;
        result.sections.append(section);
        sectionTime = 0;
        sectionTopSpeed = 0;
        sectionFall = 0;
        sectionRise = 0;
        sectionDistanceSoFar = 0;
    }

    void segment(const TrackSegment &segment)
    {
        const QList<TrackPoint *> &points = segment.points();
        result.pointCount += points.size();
        if (points.isEmpty())
            return;

        const TrackPoint *first = points.first();
        const TrackPoint *previous = first;
        qint64 firstMs = NoTime;
        qint64 firstValidMs = 0;
        qint64 lastValidMs = 0;
        const TrackPoint *lastValid = nullptr;
        if (pointTime(first, firstValidMs)) {
            firstMs = lastValidMs = firstValidMs;
            lastValid = first;
        }
        const double firstAltitude = first->altitude();
        startAnchors(firstAltitude, firstMs);
        if (!segmentMet && !startTimeSet) {
            result.startTime = first->time;
            startTimeSet = true;
        }
        firstPoint(first);
        everyPoint(first, firstAltitude);
        checkSection();

        for (int i = 1, n = points.size(); i < n; ++i) {
            const TrackPoint *q = points.at(i);
            qint64 qMs = NoTime;
            if (pointTime(q, qMs)) {
                if (!lastValid)
                    firstValidMs = qMs;
                lastValidMs = qMs;
                lastValid = q;
            } else {
                qMs = NoTime;
            }
            // The altitude is read once: the coordinate keeps it behind a pointer.
            const double qAltitude = q->altitude();
            const double d = q->distanceTo(*previous);
            if (d >= jitter)
                movingStep(q, qAltitude, qMs, d);
            avgTemperature = (avgTemperature + q->temperature) * 0.5;
            avgLight = (avgLight + q->lightintensity) * 0.5;
            avgHumidity = (avgHumidity + q->humidity) * 0.5;
            avgAirPressure = (q->airPressure + avgAirPressure) * 0.5;
            everyPoint(q, qAltitude);
            checkSection();
            previous = q;
        }

        if (lastValid) {
            result.finishTime = lastValid->time;
            // Not clamped: a segment whose times run backwards contributes a negative span.
            result.duration += lastValidMs - firstValidMs;
        }
        segmentMet = true;
    }

    void derive()
    {
        TrackStatistics &r = result;
        const double km = (r.distanceDown + r.distanceUp) / 1000;
        r.avgMovingSpeed = r.movingDuration == 0 ? 0 : km / (r.movingDuration / 3600000.0);
        r.avgSpeed = r.duration <= 0 ? 0 : km / (r.duration / 3600000.0);
        r.maxSpeed = std::max(topSpeed, r.avgMovingSpeed);
        const double avgRise = (r.ascent > 0 && r.distanceUp > 0)
                                   ? r.ascent / std::sqrt(r.ascent * r.ascent + r.distanceUp * r.distanceUp)
                                   : 0;
        const double avgFall = (r.descent > 0 && r.distanceDown > 0)
                                   ? r.descent / std::sqrt(r.descent * r.descent + r.distanceDown * r.distanceDown)
                                   : 0;
        r.avgSlopePercentUp = 100 * avgRise;
        r.avgSlopePercentDown = 100 * avgFall;
        r.maxSlopePercent = 100 * steepestRise;
        r.minSlopePercent = 100 * steepestFall;

        r.altitudeValid = std::abs(minAltitude) < 100000;
        if (r.altitudeValid) {
            r.maxAltitude = maxAltitude;
            r.minAltitude = minAltitude;
        }
        r.wattValid = std::abs(maxWatt) < 10000;
        if (r.wattValid) {
            r.maxWatt = maxWatt;
            r.minWatt = minWatt;
            r.avgWatt = avgWatt;
        }
        r.bpmValid = std::abs(minBpm) <= 999 && maxBpm > 0;
        if (r.bpmValid) {
            r.maxBpm = maxBpm;
            r.minBpm = minBpm;
            r.avgBpm = avgBpm;
        }
        r.cadenceValid = std::abs(minCadence) <= 999;
        if (r.cadenceValid) {
            r.maxCadence = maxCadence;
            r.minCadence = minCadence;
            r.avgCadence = avgCadence;
        }
        r.temperatureValid = maxTemperature > -Largest;
        if (r.temperatureValid) {
            r.maxTemperature = maxTemperature;
            r.minTemperature = minTemperature;
            r.avgTemperature = avgTemperature;
        }
        r.lightIntensityValid = maxLight >= 1;
        if (r.lightIntensityValid) {
            r.maxLightIntensity = maxLight;
            r.minLightIntensity = minLight;
            r.avgLightIntensity = avgLight;
        }
        r.humidityValid = maxHumidity > 0;
        if (r.humidityValid) {
            r.maxHumidity = maxHumidity * 100;
            r.minHumidity = minHumidity * 100;
            r.avgHumidity = avgHumidity * 100;
        }
        r.airPressureValid = maxAirPressure > 0;
        if (r.airPressureValid) {
            r.maxAirPressure = maxAirPressure;
            r.minAirPressure = minAirPressure;
            r.avgAirPressure = avgAirPressure;
        }
    }
};

} // namespace

TrackStatistics TrackStatistics::compute(const Track &track, int gpsJitterThreshold, int sectionDistance)
{
    TrackStatistics result;
    Pass pass{result, gpsJitterThreshold, sectionDistance};
    if (const TrackSegmentList *segments = track.trackSegments()) {
        for (int i = 0, n = segments->count(); i < n; ++i) {
            if (const TrackSegment *segment = segments->at(i))
                pass.segment(*segment);
        }
    }
    pass.derive();
    return result;
}
