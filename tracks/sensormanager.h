#pragma once

#include <QDateTime>
#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtSensors/QCompass>
#include <QtSensors/QOrientationSensor>

#include "settings/sensorconstants.h"
#include "tracks/abstractsensorsource.h"

class AbstractSensorSourceList;
class DatabaseManager;
class GlobalSettings;
class LiveTrackingManager;
class Track;
class TrackPoint;
class TrackSegment;

/// Where the user is, and the recording of it: owns the position sources and makes the one
/// of the setting locationPluginType current, turns every position update into the current
/// position values, starts the current source for the first user of the position (tracking,
/// course tracking, recording) and stops it after the last, records accepted positions into
/// the recording track, and runs the platform compass and orientation sensor.
///
/// Recording: each accepted position is stored in the database first, then appended to the
/// recording segment, added to the track's distance and duration, announced to the map
/// (Track::trackPointAdded) and handed to live tracking, in that order, so after a crash every
/// point the map showed is stored. A point the database refuses stays in memory; the first
/// refusal of a run (until a point is stored again or a recording starts) is logged once and
/// shown to the user (showErrorMessage). The storage facade comes from the owner
/// (setDatabaseManager); without it nothing is recorded.
///
/// Created and owned by the track manager; the sources are its children. GUI thread only;
/// the recording mutex serialises writeNewTrackPoint with the destructor and is not
/// recursive, so nothing reached from writeNewTrackPoint may call it again.
class SensorManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int orientationFixDegrees READ orientationFixDegrees NOTIFY orientationFixDegreesChanged)
    Q_PROPERTY(SensorManager::GpsState gpsState READ gpsState NOTIFY gpsStateChanged)
    Q_PROPERTY(AbstractSensorSourceList *locationSensorList READ locationSensorList NOTIFY locationSensorListChanged)
    Q_PROPERTY(float airPressure READ airPressure NOTIFY airPressureChanged)
    Q_PROPERTY(float lightIntensity READ lightIntensity NOTIFY lightIntensityChanged)
    Q_PROPERTY(float humidity READ humidity NOTIFY humidityChanged)
    Q_PROPERTY(float temperature READ temperature NOTIFY temperatureChanged)
    Q_PROPERTY(short heartRate READ heartRate NOTIFY heartRateChanged)
    Q_PROPERTY(short cadence READ cadence NOTIFY cadenceChanged)
    Q_PROPERTY(float watt READ watt NOTIFY wattChanged)
    Q_PROPERTY(short heartBeats READ heartBeats NOTIFY heartBeatsChanged)
    Q_PROPERTY(int calories READ calories NOTIFY caloriesChanged)
    Q_PROPERTY(int steps READ steps NOTIFY stepsChanged)
    Q_PROPERTY(QGeoCoordinate currentGeoPosition READ currentGeoPosition NOTIFY currentGeoPositionChanged)
    Q_PROPERTY(float speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(float altitude READ altitude NOTIFY altitudeChanged)
    Q_PROPERTY(double heading READ heading NOTIFY headingChanged)
    Q_PROPERTY(float horizontalAccuracy READ horizontalAccuracy NOTIFY horizontalAccuracyChanged)
    Q_PROPERTY(QDateTime timestamp READ timestamp NOTIFY timestampChanged)
    Q_PROPERTY(bool isTracking READ isTracking NOTIFY isTrackingChanged)
    Q_PROPERTY(bool isCourseTracking READ isCourseTracking NOTIFY isCourseTrackingChanged)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
    Q_PROPERTY(bool isCompassSupported READ isCompassSupported NOTIFY isCompassSupportedChanged)
    Q_PROPERTY(double compassReading READ compassReading NOTIFY compassReadingChanged)
    Q_PROPERTY(bool isCompassActive READ isCompassActive NOTIFY isCompassActiveChanged)

public:
    enum GpsState : int {
        GS_Idle = 0,
        GS_Waiting = 1,
        GS_Ready = 2
    };
    Q_ENUM(GpsState)

    SensorManager(LiveTrackingManager *liveTrackingManager, QObject *parent = nullptr);
    ~SensorManager() override;

    int orientationFixDegrees() const { return m_orientationFixDegrees; }
    SensorManager::GpsState gpsState() const { return m_gpsState; }
    AbstractSensorSourceList *locationSensorList() const { return m_locationSensorList; }
    // The sensor values: nothing feeds them yet, so they stay 0; every recorded point copies them.
    float airPressure() const { return m_airPressure; }
    float lightIntensity() const { return m_lightIntensity; }
    float humidity() const { return m_humidity; }
    float temperature() const { return m_temperature; }
    short heartRate() const { return m_heartRate; }
    short cadence() const { return m_cadence; }
    float watt() const { return m_watt; }
    short heartBeats() const { return m_heartBeats; }
    int calories() const { return m_calories; }
    int steps() const { return m_steps; }
    /// The coordinate of the last valid position update; invalid before the first.
    QGeoCoordinate currentGeoPosition() const { return m_currentGeoPosition; }
    /// Ground speed in km/h.
    float speed() const { return m_speed; }
    /// Altitude in metres.
    float altitude() const { return m_altitude; }
    /// Direction of travel in degrees.
    double heading() const { return m_heading; }
    /// Horizontal accuracy in metres (100 for an update without one).
    float horizontalAccuracy() const { return m_horizontalAccuracy; }
    QDateTime timestamp() const { return m_timestamp; }
    bool isTracking() const { return m_isTracking; }
    bool isCourseTracking() const { return m_isCourseTracking; }
    bool isRecording() const { return m_isRecording; }
    bool isCompassSupported() const { return m_isCompassSupported; }
    /// Compass azimuth in degrees, as the compass delivers it.
    double compassReading() const { return m_compassReading; }
    bool isCompassActive() const { return m_isCompassActive; }

    /// The source in use; null when the chosen kind has none.
    AbstractSensorSource *currentSource() const { return m_currentSource; }

    /// Recording starts tracking this long after it starts, unless tracking is on already.
    static constexpr int DefaultTrackingStartDelayMs = 500;
    /// Test seam: the delay of recordings started from now on.
    void setTrackingStartDelay(int milliseconds) { m_trackingStartDelayMs = milliseconds; }
    int trackingStartDelay() const { return m_trackingStartDelayMs; }
    /// Whether a recording's start of tracking still waits for its delay to run out.
    bool isTrackingStartPending() const { return m_pendingTrackingStarts > 0; }

    /// The storage facade into which recorded points go; set by the owner.
    void setDatabaseManager(DatabaseManager *database);
    DatabaseManager *databaseManager() const;

    /// Called by the application with true when it becomes active and false otherwise.
    void setApplicationActive(bool active);
    /// The program went to the background (its main window was minimised) or came back. With
    /// the setting stopTrackingAndCompassOnBackground on, going there stops position tracking
    /// and the compass, and coming back starts again what it stopped; a recording goes on.
    Q_INVOKABLE void setInBackground(bool background);

    /// A new point of the current position owned by the caller, or null without a valid
    /// position or, with applyFilter, when it lies too close in space or time to the last
    /// recorded point. msSincePrevious (optional) receives the time since that point (0
    /// without one, or when negative).
    TrackPoint *createTrackPointFromCurrentPosition(bool applyFilter, qint64 *msSincePrevious);

    /// A new token for the position endpoint: 128 random bits as 32 hex digits.
    Q_INVOKABLE static QString createLocationWebserverToken();
    /// What a sending device must request from the position endpoint (see
    /// WebserverLocationSource::requestTemplate).
    Q_INVOKABLE QString locationWebserverRequestTemplate() const;

public slots:
    bool update_orientationFixDegrees(int orientationFixDegrees);
    bool update_gpsState(SensorManager::GpsState gpsState);
    bool update_locationSensorList(AbstractSensorSourceList *locationSensorList);
    bool update_isTracking(bool isTracking);
    bool update_isCourseTracking(bool isCourseTracking);
    bool update_isRecording(bool isRecording);
    bool update_isCompassSupported(bool isCompassSupported);
    bool update_isCompassActive(bool isCompassActive);

    /// Begins recording into the track: into its last segment, or into a new stored one when
    /// it has none.
    void startTrackRecording(Track *track);
    /// Ends recording and stores the rows of the track and its recording segment.
    void stopTrackRecording();
    void startTracking();
    void stopTracking();
    void startCourseTracking();
    void stopCourseTracking();
    void startCompass();
    void stopCompass();
    /// Records the current position into the recording track (called by updateGeoPosition);
    /// false when it was to be recorded and could not be stored.
    bool writeNewTrackPoint();
    /// Makes the first source of that kind current; it starts when a user of the position asks.
    void switchLocationPlugin(SensorConstants::SensorPluginType pluginType);
    /// One position update from a source; invalid updates are ignored. False when the
    /// position was to be recorded and could not be stored.
    bool updateGeoPosition(const QGeoPositionInfo &geoPosition);
    /// Announces held-back points and refreshes the recording track's distance and duration.
    void processQueuedPoints();
    /// How many of tracking, course tracking and recording are on (0 to 3).
    int activeLocationListenersCount() const;
    /// Sends the current position to live tracking once; false (and a message) without a
    /// valid position.
    bool addCurrentPositionToLiveTracking();

signals:
    void orientationFixDegreesChanged(int orientationFixDegrees);
    void gpsStateChanged(SensorManager::GpsState gpsState);
    void locationSensorListChanged(AbstractSensorSourceList *locationSensorList);
    void airPressureChanged(float airPressure);
    void lightIntensityChanged(float lightIntensity);
    void humidityChanged(float humidity);
    void temperatureChanged(float temperature);
    void heartRateChanged(short heartRate);
    void cadenceChanged(short cadence);
    void wattChanged(float watt);
    void heartBeatsChanged(short heartBeats);
    void caloriesChanged(int calories);
    void stepsChanged(int steps);
    void currentGeoPositionChanged(const QGeoCoordinate &currentGeoPosition);
    void speedChanged(float speed);
    void altitudeChanged(float altitude);
    void headingChanged(double heading);
    void horizontalAccuracyChanged(float horizontalAccuracy);
    void timestampChanged(const QDateTime &timestamp);
    void isTrackingChanged(bool isTracking);
    void isCourseTrackingChanged(bool isCourseTracking);
    void isRecordingChanged(bool isRecording);
    void isCompassSupportedChanged(bool isCompassSupported);
    void compassReadingChanged(double compassReading);
    void isCompassActiveChanged(bool isCompassActive);
    /// An error text for the user.
    void showErrorMessage(const QString &message);
    /// Every valid position update, whole.
    void currentGeoPositionInfoChanged(const QGeoPositionInfo &geoPosition);

private:
    template<typename T, typename Signal>
    bool assign(T &member, const T &value, Signal changed);

    void addSource(AbstractSensorSource *source);
    /// Ends course tracking, recording and tracking, in that order.
    void endPositionUsers();
    void onSourceError(const QString &message);
    void onSourceActiveChanged(bool isActive);
    /// Starts the current source for a user of the position when it is not running; without
    /// a current source the use ends again at once with the position error.
    void startLocationSource();
    void stopLocationSource();
    /// A new user of the position: the position again when the source runs, else the start.
    void addPositionUser();
    /// Stops the source once no user of the position is left.
    void releasePositionWhenUnused();
    /// Logs and shows that a recorded point could not be stored, once per run of failures.
    void reportStoreFailure(const QString &error);
    void onCompassReadingChanged();
    void onOrientationChanged(int orientation);

    QPointer<GlobalSettings> m_settings;
    QPointer<DatabaseManager> m_database;
    QPointer<LiveTrackingManager> m_liveTrackingManager;
    QPointer<Track> m_recordingTrack;
    QPointer<TrackSegment> m_recordingSegment;
    QPointer<AbstractSensorSource> m_currentSource;
    /// Recorded points whose announcement is held back; not owned. Nothing fills it yet.
    QList<TrackPoint *> m_heldBackPoints;
    QMutex m_recordingMutex;
    QOrientationSensor m_orientationSensor;
    QCompass m_compass;

    int m_orientationFixDegrees = 0;
    SensorManager::GpsState m_gpsState = GS_Idle;
    AbstractSensorSourceList *m_locationSensorList = nullptr;
    float m_airPressure = 0;
    float m_lightIntensity = 0;
    float m_humidity = 0;
    float m_temperature = 0;
    short m_heartRate = 0;
    short m_cadence = 0;
    float m_watt = 0;
    short m_heartBeats = 0;
    int m_calories = 0;
    int m_steps = 0;
    QGeoCoordinate m_currentGeoPosition;
    float m_speed = 0;
    float m_altitude = 0;
    double m_heading = 0;
    float m_horizontalAccuracy = 1000;
    QDateTime m_timestamp;
    int m_trackingStartDelayMs = DefaultTrackingStartDelayMs;
    int m_pendingTrackingStarts = 0;
    bool m_isTracking = false;
    bool m_isCourseTracking = false;
    bool m_isRecording = false;
    /// A refused point has been reported, and no point was stored since.
    bool m_storeFailureReported = false;
    bool m_isCompassSupported = false;
    double m_compassReading = 0;
    bool m_isCompassActive = false;
    bool m_inBackground = false;
    // What going to the background stopped, started again on the way back.
    bool m_resumeTracking = false;
    bool m_resumeCompass = false;
};
