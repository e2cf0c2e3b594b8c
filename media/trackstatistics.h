#pragma once

#include <QDateTime>
#include <QVector>

class Track;

/// The statistics of one track, computed in one pass over its points (segment by segment,
/// point by point) by compute(). A plain value: StatsManager publishes it as properties and
/// rows; nothing here touches the user interface.
///
/// Motion: a step shorter than the jitter threshold is no movement; a moving step measures
/// its time and altitude change from the anchor (the last point that moved, or the segment's
/// first point). Gaps between segments count in no distance and no time. Sections of a fixed
/// distance close as the pass goes and run on across segments.
///
/// The sensor averages are running halvings (avg = (avg + value) / 2): the newest values
/// weigh most. A value group is valid only when its test holds; an invalid group's values
/// are meaningless and must not be shown.
///
/// Missing data: a step whose altitude difference is unknown counts as a level step (its
/// distance and time go to the up side) and adds no climb; a point without a valid time adds
/// no time, and a segment's duration runs from its first to its last valid time.
struct TrackStatistics {
    /// One closed section: the moving distance and time of the track when it closed, and the
    /// section's own speed, top speed, rise and fall.
    struct Section {
        double movingDistance = 0;
        qint64 movingDuration = 0;
        double speed = 0;
        double topSpeed = 0;
        double rise = 0;
        double fall = 0;
    };

    /// Runs the pass over every point of the track; sectionDistance of 0 or less closes a
    /// section after every point. The points are read without a lock.
    static TrackStatistics compute(const Track &track, int gpsJitterThreshold, int sectionDistance);

    int pointCount = 0;
    QDateTime startTime;
    QDateTime finishTime;
    double distanceUp = 0;
    double distanceDown = 0;
    qint64 duration = 0;
    qint64 movingDuration = 0;
    qint64 ascentTime = 0;
    qint64 descentTime = 0;
    double ascent = 0;
    double descent = 0;
    double avgSpeed = 0;
    double avgMovingSpeed = 0;
    double maxSpeed = 0;
    double avgSlopePercentUp = 0;
    double avgSlopePercentDown = 0;
    double maxSlopePercent = 0;
    double minSlopePercent = 0;
    int totalHeartBeats = 0;
    int calories = 0;
    int steps = 0;

    bool altitudeValid = false;
    double minAltitude = 0;
    double maxAltitude = 0;
    bool wattValid = false;
    double avgWatt = 0;
    double minWatt = 0;
    double maxWatt = 0;
    bool bpmValid = false;
    short avgBpm = 0;
    short minBpm = 0;
    short maxBpm = 0;
    bool cadenceValid = false;
    short avgCadence = 0;
    short minCadence = 0;
    short maxCadence = 0;
    bool temperatureValid = false;
    double avgTemperature = 0;
    double minTemperature = 0;
    double maxTemperature = 0;
    bool lightIntensityValid = false;
    double avgLightIntensity = 0;
    double minLightIntensity = 0;
    double maxLightIntensity = 0;
    /// Percent: the points' values times 100.
    bool humidityValid = false;
    double avgHumidity = 0;
    double minHumidity = 0;
    double maxHumidity = 0;
    bool airPressureValid = false;
    double avgAirPressure = 0;
    int minAirPressure = 0;
    int maxAirPressure = 0;

    QVector<Section> sections;
};
