#include "tracks/sensormanager.h"

#include <QMutexLocker>
#include <QRandomGenerator>
#include <QTimer>

#include <cmath>

#include "core/storage/databasemanager.h"
#include "online/livetrackingmanager.h"
#include "settings/globalsettings.h"
#include "tracks/abstractsensorsource.h"
#include "tracks/abstractsensorsourcelist.h"
#include "tracks/defaultlocationsource.h"
#include "tracks/track.h"
#include "tracks/trackslogging.h"
#include "tracks/webserverlocationsource.h"
#include "ui/translator.h"

namespace {

// Held-back points beyond this many are not announced one by one: the path is rebuilt.
const int MAX_HELD_BACK_ANNOUNCEMENTS = 19;
const int TOKEN_WORDS = 4;

/// A value outside [minimum, maximum], or NaN, becomes 0.
float plausible(float value, float minimum, float maximum)
{
    return std::isnan(value) || value < minimum || value > maximum ? 0.0f : value;
}

} // namespace

SensorManager::SensorManager(LiveTrackingManager *liveTrackingManager, QObject *parent)
    : QObject(parent)
    , m_settings(GlobalSettings::instance())
    , m_liveTrackingManager(liveTrackingManager)
    , m_locationSensorList(new AbstractSensorSourceList(this))
{
    qRegisterMetaType<SensorManager::GpsState>("GpsState");
    qRegisterMetaType<QGeoPositionInfo>("QGeoPositionInfo");

    addSource(new DefaultLocationSource(this, this));
    addSource(new WebserverLocationSource(this, this));
    // Live tracking sends recorded positions: it asks whether the current source has any.
    if (m_liveTrackingManager) {
        const QPointer<SensorManager> guard(this);
        m_liveTrackingManager->setPositionSourceCheck(
            [guard]() { return guard && guard->m_currentSource && guard->m_currentSource->isAvailable(); });
    }

    if (m_settings) {
        connect(m_settings, &GlobalSettings::locationPluginTypeChanged, this, &SensorManager::switchLocationPlugin);
        switchLocationPlugin(m_settings->locationPluginType());
    }

    m_orientationSensor.setAlwaysOn(false);
    connect(&m_orientationSensor, &QSensor::userOrientationChanged, this, &SensorManager::onOrientationChanged);
    if (!m_orientationSensor.start())
        qCDebug(lcTracks) << "Orientation sensor is not supported.";

    m_compass.setAlwaysOn(false);
    m_compass.setAxesOrientationMode(QSensor::AutomaticOrientation);
    connect(&m_compass, &QSensor::readingChanged, this, &SensorManager::onCompassReadingChanged);
    update_isCompassSupported(m_compass.isConnectedToBackend());
    if (!m_isCompassSupported && !update_isCompassSupported(m_compass.connectToBackend()))
        qCDebug(lcTracks) << "Compass is not supported.";

    if (m_settings) {
        connect(m_settings, &GlobalSettings::showMagneticCompassChanged, this, [this](bool show) {
            if (show)
                startCompass();
        });
    }
}

SensorManager::~SensorManager()
{
    // A recording step in progress finishes first.
    m_recordingMutex.lock();
    m_recordingMutex.unlock();
}

template<typename T, typename Signal>
bool SensorManager::assign(T &member, const T &value, Signal changed)
{
    if (member == value)
        return false;
    member = value;
    emit(this->*changed)(member);
    return true;
}

void SensorManager::setDatabaseManager(DatabaseManager *database)
{
    m_database = database;
}

DatabaseManager *SensorManager::databaseManager() const
{
    return m_database;
}

void SensorManager::addSource(AbstractSensorSource *source)
{
    connect(source, &AbstractSensorSource::errorMessage, this, &SensorManager::onSourceError);
    connect(source, &AbstractSensorSource::isActiveChanged, this, &SensorManager::onSourceActiveChanged);
    m_locationSensorList->append(source);
}

bool SensorManager::update_orientationFixDegrees(int orientationFixDegrees)
{
    return assign(m_orientationFixDegrees, orientationFixDegrees, &SensorManager::orientationFixDegreesChanged);
}

bool SensorManager::update_gpsState(SensorManager::GpsState gpsState)
{
    return assign(m_gpsState, gpsState, &SensorManager::gpsStateChanged);
}

bool SensorManager::update_locationSensorList(AbstractSensorSourceList *locationSensorList)
{
    return assign(m_locationSensorList, locationSensorList, &SensorManager::locationSensorListChanged);
}

bool SensorManager::update_isTracking(bool isTracking)
{
    return assign(m_isTracking, isTracking, &SensorManager::isTrackingChanged);
}

bool SensorManager::update_isCourseTracking(bool isCourseTracking)
{
    return assign(m_isCourseTracking, isCourseTracking, &SensorManager::isCourseTrackingChanged);
}

bool SensorManager::update_isRecording(bool isRecording)
{
    return assign(m_isRecording, isRecording, &SensorManager::isRecordingChanged);
}

bool SensorManager::update_isCompassSupported(bool isCompassSupported)
{
    return assign(m_isCompassSupported, isCompassSupported, &SensorManager::isCompassSupportedChanged);
}

bool SensorManager::update_isCompassActive(bool isCompassActive)
{
    return assign(m_isCompassActive, isCompassActive, &SensorManager::isCompassActiveChanged);
}

void SensorManager::endPositionUsers()
{
    if (m_isCourseTracking)
        stopCourseTracking();
    if (m_isRecording)
        stopTrackRecording();
    if (m_isTracking)
        stopTracking();
}

void SensorManager::onSourceError(const QString &message)
{
    endPositionUsers();
    emit showErrorMessage(message);
}

void SensorManager::onSourceActiveChanged(bool isActive)
{
    if (!isActive)
        endPositionUsers();
}

void SensorManager::switchLocationPlugin(SensorConstants::SensorPluginType pluginType)
{
    if (m_currentSource)
        m_currentSource->deactivate();
    for (int i = 0; i < m_locationSensorList->count(); ++i) {
        AbstractSensorSource *source = m_locationSensorList->at(i);
        if (source->pluginType() == pluginType) {
            m_currentSource = source;
            source->activate();
            return;
        }
    }
    qCWarning(lcTracks) << "Plugin not found. This should never happen!";
}

void SensorManager::startLocationSource()
{
    if (!m_currentSource) {
        // The chosen kind has no source: the use ends again as if a source had failed at once.
        qCWarning(lcTracks) << "SensorManager: no position source of the chosen kind";
        onSourceError(Translator::instance()->strGPSError());
        return;
    }
    if (m_currentSource->isActive())
        return;
    update_gpsState(GS_Waiting);
    m_currentSource->start();
}

void SensorManager::stopLocationSource()
{
    update_gpsState(GS_Idle);
    if (m_currentSource)
        m_currentSource->stop();
}

void SensorManager::addPositionUser()
{
    if (m_currentSource && m_currentSource->isActive()) {
        // The source runs already: the new user gets the position at once.
        if (m_currentGeoPosition.isValid())
            emit currentGeoPositionChanged(m_currentGeoPosition);
        return;
    }
    startLocationSource();
}

void SensorManager::releasePositionWhenUnused()
{
    if (activeLocationListenersCount() == 0)
        stopLocationSource();
}

void SensorManager::startTracking()
{
    update_isTracking(true);
    addPositionUser();
}

void SensorManager::stopTracking()
{
    update_isTracking(false);
    releasePositionWhenUnused();
}

void SensorManager::startCourseTracking()
{
    update_isCourseTracking(true);
    addPositionUser();
}

void SensorManager::stopCourseTracking()
{
    update_isCourseTracking(false);
    releasePositionWhenUnused();
}

int SensorManager::activeLocationListenersCount() const
{
    return int(m_isTracking) + int(m_isCourseTracking) + int(m_isRecording);
}

bool SensorManager::updateGeoPosition(const QGeoPositionInfo &geoPosition)
{
    if (!geoPosition.isValid())
        return true;
    update_gpsState(GS_Ready);
    emit currentGeoPositionInfoChanged(geoPosition);
    assign(m_currentGeoPosition, geoPosition.coordinate(), &SensorManager::currentGeoPositionChanged);
    assign(m_timestamp, geoPosition.timestamp(), &SensorManager::timestampChanged);

    const auto attribute = [&geoPosition](QGeoPositionInfo::Attribute which, double absent) {
        return geoPosition.hasAttribute(which) ? geoPosition.attribute(which) : absent;
    };
    const float speed = float(attribute(QGeoPositionInfo::GroundSpeed, 0) * 3600 / 1000);
    const float altitude = float(geoPosition.coordinate().altitude());
    const float heading = float(attribute(QGeoPositionInfo::Direction, 0));
    const float accuracy = float(attribute(QGeoPositionInfo::HorizontalAccuracy, 100));

    assign(m_altitude, plausible(altitude, -10000, 100000), &SensorManager::altitudeChanged);
    assign(m_speed, plausible(speed, 0, 10000), &SensorManager::speedChanged);
    assign(m_heading, double(plausible(heading, 0, 360)), &SensorManager::headingChanged);
    assign(m_horizontalAccuracy, accuracy, &SensorManager::horizontalAccuracyChanged);

    return !m_isRecording || writeNewTrackPoint();
}

void SensorManager::startTrackRecording(Track *track)
{
    if (!track) {
        qCWarning(lcTracks) << "startTrackRecording: track is nullptr";
        return;
    }
    // Every recorded point must land in a stored segment of a stored track: the storage
    // refuses a point whose segment has no row.
    if (m_database && track->dbRowId() < 0)
        m_database->saveTrack(track);
    TrackSegmentList *segments = track->trackSegments();
    TrackSegment *segment = nullptr;
    if (segments->isEmpty()) {
        segment = new TrackSegment(0.0f, QDateTime(), 0, QString(), QString(), 0.0f, 0.0f, 0.0f, -1, nullptr);
        if (m_database)
            m_database->saveTrackSegment(segment, track->dbRowId());
        segments->append(segment);
    } else {
        segment = segments->at(segments->count() - 1);
        if (m_database && segment->dbRowId() < 0)
            m_database->saveTrackSegment(segment, track->dbRowId());
    }
    m_recordingTrack = track;
    m_recordingSegment = segment;
    m_storeFailureReported = false;
    update_isRecording(true);

    if (m_currentSource && m_settings)
        m_currentSource->setHQMode(m_settings->hqGpsMode());
    startLocationSource();

    if (!m_isTracking) {
        ++m_pendingTrackingStarts;
        QTimer::singleShot(m_trackingStartDelayMs, this, [this]() {
            --m_pendingTrackingStarts;
            if (m_isRecording)
                startTracking();
        });
    }
}

void SensorManager::stopTrackRecording()
{
    update_isRecording(false);
    if (m_recordingTrack && m_recordingSegment) {
        Track *track = m_recordingTrack;
        TrackSegment *segment = m_recordingSegment;
        m_recordingTrack.clear();
        m_recordingSegment.clear();
        if (m_database) {
            m_database->saveTrack(track);
            m_database->saveTrackSegment(segment, track->dbRowId());
        }
    }
    if (m_currentSource)
        m_currentSource->setHQMode(false);
    releasePositionWhenUnused();
}

TrackPoint *SensorManager::createTrackPointFromCurrentPosition(bool applyFilter, qint64 *msSincePrevious)
{
    if (!m_currentGeoPosition.isValid())
        return nullptr;
    const TrackPoint *previous = nullptr;
    if (m_recordingSegment && !m_recordingSegment->points().isEmpty())
        previous = m_recordingSegment->points().last();

    double distance = 0;
    if (previous) {
        distance = m_currentGeoPosition.distanceTo(previous->coordinate());
        if (applyFilter) {
            const int minDistance = m_settings ? m_settings->recordingMinLocationDistance() : 0;
            const int minInterval = m_settings ? m_settings->recordingMinLocationInterval() : 0;
            if (distance > 0 && distance < minDistance)
                return nullptr;
            if (m_timestamp.addMSecs(-minInterval) < previous->time)
                return nullptr;
        }
    }

    auto *point = new TrackPoint(m_currentGeoPosition, m_timestamp, m_speed, float(m_heading), float(distance), m_watt,
                                 m_heartRate, m_cadence, m_temperature, m_lightIntensity, m_humidity, m_heartBeats,
                                 m_calories, int(m_airPressure), m_steps, -1);
    if (msSincePrevious) {
        const qint64 elapsed = previous ? previous->time.msecsTo(point->time) : 0;
        *msSincePrevious = qMax<qint64>(0, elapsed);
    }
    return point;
}

bool SensorManager::writeNewTrackPoint()
{
    QMutexLocker locker(&m_recordingMutex);
    if (!m_recordingTrack || !m_recordingSegment || !m_database || !m_settings || !m_currentGeoPosition.isValid()) {
        qCWarning(lcTracks) << "Track, segment, settings, or DB nullptr or invalid position";
        return false;
    }
    if (m_horizontalAccuracy > m_settings->gpsMinimumAccuracy())
        return true;
    qint64 msSincePrevious = 0;
    TrackPoint *point = createTrackPointFromCurrentPosition(true, &msSincePrevious);
    if (!point)
        return true;

    // Stored before anything shows it, so that a crash loses no point the map has drawn. A
    // refused row is reported once (below); the point is still recorded in memory.
    QString error;
    const bool stored = m_database->saveTrackPoint(point, m_recordingSegment->dbRowId(), &error);
    m_recordingSegment->points().append(point);

    Track *track = m_recordingTrack;
    track->set_distance(track->distance() + point->distance);
    track->set_duration(track->duration() + msSincePrevious);

    if (!m_heldBackPoints.isEmpty()) {
        m_heldBackPoints.append(point);
        processQueuedPoints();
    } else {
        emit track->trackPointAdded(point->coordinate(), track->getTrackPointCount() - 1);
    }

    if (m_liveTrackingManager)
        m_liveTrackingManager->handleNewTrackPoint(point, false);

    // Told outside the lock: the message must not reach back into the recording.
    locker.unlock();
    if (stored)
        m_storeFailureReported = false;
    else
        reportStoreFailure(error);
    return stored;
}

void SensorManager::reportStoreFailure(const QString &error)
{
    if (m_storeFailureReported)
        return;
    m_storeFailureReported = true;
    qCWarning(lcTracks).noquote() << "Recording: points cannot be saved:" << error;
    emit showErrorMessage(Translator::instance()->strRecordingPointsNotSaved().arg(error));
}

void SensorManager::processQueuedPoints()
{
    if (!m_recordingTrack) {
        qCWarning(lcTracks) << "track is null in processQueuedPoints()";
        return;
    }
    Track *track = m_recordingTrack;
    if (m_heldBackPoints.size() > MAX_HELD_BACK_ANNOUNCEMENTS) {
        emit track->trackReloadPath();
    } else {
        const int first = track->getTrackPointCount() - m_heldBackPoints.size();
        for (int i = 0; i < m_heldBackPoints.size(); ++i)
            emit track->trackPointAdded(m_heldBackPoints.at(i)->coordinate(), first + i);
    }
    m_heldBackPoints.clear();
    emit track->distanceChanged(track->distance());
    emit track->durationChanged(track->duration());
}

bool SensorManager::addCurrentPositionToLiveTracking()
{
    if (!m_liveTrackingManager)
        return true;
    TrackPoint *point = createTrackPointFromCurrentPosition(false, nullptr);
    if (!point) {
        emit showErrorMessage(Translator::instance()->strErrorNoValidPositionAvailable());
        return false;
    }
    m_liveTrackingManager->handleNewTrackPoint(point, true);
    delete point;
    return true;
}

void SensorManager::startCompass()
{
    update_isCompassActive(true);
    if (m_compass.isActive())
        return;
    if (!m_compass.start()) {
        update_isCompassActive(false);
        emit showErrorMessage(Translator::instance()->strCompassError());
    }
}

void SensorManager::stopCompass()
{
    update_isCompassActive(false);
    m_compass.stop();
}

void SensorManager::onCompassReadingChanged()
{
    if (QCompassReading *reading = m_compass.reading())
        assign(m_compassReading, double(reading->azimuth()), &SensorManager::compassReadingChanged);
}

void SensorManager::onOrientationChanged(int orientation)
{
    update_orientationFixDegrees(orientation);
    qCDebug(lcTracks).nospace() << "Orientation changed: " << orientation;
}

void SensorManager::setApplicationActive(bool active)
{
    if (m_currentSource)
        m_currentSource->setApplicationActive(active);
    if (!active)
        return;
    if (m_isTracking && m_currentGeoPosition.isValid())
        emit currentGeoPositionChanged(m_currentGeoPosition);
    if (m_settings && m_settings->showMagneticCompass())
        startCompass();
}

void SensorManager::setInBackground(bool background)
{
    if (m_inBackground == background)
        return;
    m_inBackground = background;
    if (!background) {
        if (m_resumeTracking && !m_isTracking)
            startTracking();
        if (m_resumeCompass && !m_isCompassActive)
            startCompass();
        m_resumeTracking = false;
        m_resumeCompass = false;
        return;
    }
    if (!m_settings || !m_settings->stopTrackingAndCompassOnBackground())
        return;
    m_resumeTracking = m_isTracking;
    m_resumeCompass = m_isCompassActive;
    if (m_resumeTracking)
        stopTracking();
    if (m_resumeCompass)
        stopCompass();
}

QString SensorManager::createLocationWebserverToken()
{
    quint32 words[TOKEN_WORDS];
    QRandomGenerator::system()->fillRange(words);
    QString token;
    for (quint32 word : words)
        token += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return token;
}

QString SensorManager::locationWebserverRequestTemplate() const
{
    for (int i = 0; i < m_locationSensorList->count(); ++i) {
        if (auto *source = qobject_cast<WebserverLocationSource *>(m_locationSensorList->at(i)))
            return source->requestTemplate();
    }
    return QString();
}

#include "moc_sensormanager.cpp"
