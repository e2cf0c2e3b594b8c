#include "tracks/trackloader.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QtConcurrent>

#include <algorithm>

#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "tracks/genericcategory.h"
#include "tracks/genericcategorylist.h"
#include "tracks/trackcatalogue.h"
#include "tracks/trackcategorymanager.h"
#include "tracks/tracklist.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "tracks/trackslogging.h"
#include "waypoints/trackwaypoint.h"

namespace {

void deleteDetails(const QList<TrackSegment *> &segments, const QList<TrackWaypoint *> &waypoints)
{
    qDeleteAll(segments);
    qDeleteAll(waypoints);
}

} // namespace

TrackLoader::TrackLoader(TrackManager *manager, TrackCatalogue *catalogue, DatabaseManager *database,
                         GlobalSettings *settings)
    : m_manager(manager)
    , m_catalogue(catalogue)
    , m_database(database)
    , m_settings(settings)
{
    QObject::connect(&m_trackLoadWatcher, &QFutureWatcher<QList<Track *>>::finished, m_manager,
                     [this] { onTracksLoaded(); });
    QObject::connect(&m_pointLoadWatcher, &QFutureWatcher<void>::finished, m_manager,
                     [this] { m_startupLoadRunning = false; });
}

TrackLoader::~TrackLoader()
{
    m_trackLoadWatcher.waitForFinished();
    m_pointLoadWatcher.waitForFinished();
    // The tracks of a first stage whose completion never ran belong to nobody else.
    if (!m_tracksListed)
        qDeleteAll(m_trackLoadWatcher.future().result());
    for (const HeldDetails &held : qAsConst(m_heldDetails))
        deleteDetails(held.segments, held.waypoints);
}

void TrackLoader::start()
{
    m_startupLoadRunning = true;
    // The first loading stage gets the category ids as values: the category list belongs to
    // the GUI thread.
    TrackCategoryManager *categoryManager = m_manager->trackCategoryManager();
    QSet<qlonglong> categoryIds;
    GenericCategoryList *categories = categoryManager->sourceCategories();
    for (int i = 0; i < categories->count(); ++i)
        categoryIds.insert(categories->at(i)->dbRowId());
    GenericCategory *defaultCategory = categoryManager->defaultCategory();
    const qlonglong defaultCategoryId = defaultCategory ? defaultCategory->dbRowId() : -1;
    m_trackLoadWatcher.setFuture(QtConcurrent::run(
        [this, categoryIds, defaultCategoryId] { return loadAllTracks(categoryIds, defaultCategoryId); }));
}

bool TrackLoader::isLoadingTracks() const
{
    return m_startupLoadRunning;
}

void TrackLoader::setPointStageSeam(std::function<void(qlonglong)> seam)
{
    m_pointStageSeam = std::move(seam);
}

void TrackLoader::unloadTrack(Track *track, bool unloadData)
{
    if (!track)
        return;
    track->update_loadedInMapType(Track::LT_Unloaded);
    emit track->removeFromLoadedTrack();
    m_manager->loadedTracks()->remove(track);

    const qlonglong trackId = track->dbRowId();
    if (m_settings) {
        if (m_settings->lastRouteId() == trackId) {
            m_settings->update_lastRouteId(-1);
            m_manager->update_isAltitudeProfileVisible(false);
        }
        if (m_settings->lastEditTrackId() == trackId) {
            m_settings->update_lastEditTrackId(-1);
            m_manager->update_editingMode(TrackManager::EM_Idle);
        }
        QVariantList &loadedIds = m_settings->loadedTrackIdsRef();
        loadedIds.erase(std::remove_if(loadedIds.begin(), loadedIds.end(),
                                       [trackId](const QVariant &id) { return id.toLongLong() == trackId; }),
                        loadedIds.end());
    }

    if (unloadData)
        track->unloadData();
}

void TrackLoader::unloadAllTracks()
{
    // A copy: unloading changes no row of the source list, but the walk must not depend on it.
    TrackList *source = m_manager->trackListSource();
    QList<Track *> tracks;
    for (int i = 0; i < source->count(); ++i)
        tracks.append(source->at(i));
    for (Track *track : qAsConst(tracks)) {
        if (!track || track->loadedInMapType() == Track::LT_Unloaded)
            continue;
        if (m_manager->editingMode() == TrackManager::EM_Recording
            && track->loadedInMapType() == Track::LT_TrackRecording)
            continue;
        unloadTrack(track, true);
    }
}

void TrackLoader::gotoTrackStart(Track *track)
{
    if (!track) {
        qCWarning(lcTracks) << "gotoTrackStart: track is nullptr";
        return;
    }
    const QList<TrackPoint *> points = track->getAllPoints();
    if (points.isEmpty())
        return;
    const TrackPoint *start = track->reverse() ? points.last() : points.first();
    emit m_manager->moveMapCenter(start->coordinate());
    if (m_settings && !m_settings->desktopWindowMode())
        emit m_manager->requestAllSubViewsClose();
}

void TrackLoader::moveTrackToTop(Track *track)
{
    TrackList *shownTracks = m_manager->loadedTracks();
    for (int i = 0; i < shownTracks->count(); ++i) {
        Track *shown = shownTracks->at(i);
        if (shown)
            shown->set_preferredZIndex(shown == track ? 1 : 0);
    }
}

// Start-up, first stage (worker): the tracks are new and private to the stage until they
// are returned; the category ids come as values.
QList<Track *> TrackLoader::loadAllTracks(const QSet<qlonglong> &categoryIds, qlonglong defaultCategoryId)
{
    QList<Track *> tracks;
    if (DatabaseManager *database = m_database.data())
        tracks = database->loadTracks();
    for (Track *track : qAsConst(tracks)) {
        // Kept in memory only: the row stays as it is.
        if (!categoryIds.contains(track->cat_activity_id()) && track->cat_activity_id() != defaultCategoryId)
            track->set_cat_activity_id(defaultCategoryId);
        track->moveToThread(m_manager->thread());
    }
    return tracks;
}

// Completion of the first stage (GUI thread): lists the tracks, corrects loadedTrackIds and
// hands the restored tracks' row ids to the second stage.
void TrackLoader::onTracksLoaded()
{
    m_manager->trackListSource()->append(m_trackLoadWatcher.result());
    m_tracksListed = true;

    QList<QPair<qlonglong, Track *>> toLoad;
    if (m_settings) {
        const QVariantList walked = m_settings->loadedTrackIds();
        QVariantList corrected = walked;
        QMutexLocker locker(&m_heldMutex);
        for (const QVariant &value : walked) {
            const qlonglong trackId = value.toLongLong();
            Track *track = m_manager->trackListSource()->getTrackWithId(trackId);
            if (!track) {
                qCWarning(lcTracks).noquote() << QStringLiteral("Track with id not found: %1").arg(trackId);
                corrected.removeOne(value);
                continue;
            }
            if (m_heldDetails.contains(trackId))
                continue;
            HeldDetails &held = m_heldDetails[trackId];
            held.track = track;
            toLoad.append(qMakePair(trackId, track));
        }
        locker.unlock();
        if (corrected != walked)
            m_settings->set_loadedTrackIds(corrected);
    }

    if (toLoad.isEmpty()) {
        m_startupLoadRunning = false;
        return;
    }
    const int waypointLimit = m_settings ? m_settings->trackWaypointLimit() : -1;
    m_pointLoadWatcher.setFuture(
        QtConcurrent::run([this, toLoad, waypointLimit] { loadPointsOfTracks(toLoad, waypointLimit); }));
}

// Start-up, second stage (worker): reads into new objects only and never touches the
// tracks; what it read waits in m_heldDetails until loadTrackInternal attaches it. A track
// claimed meanwhile is skipped, and what was read for it is dropped.
void TrackLoader::loadPointsOfTracks(const QList<QPair<qlonglong, Track *>> &tracks, int waypointLimit)
{
    DatabaseManager *database = m_database.data();
    for (const auto &entry : tracks) {
        const qlonglong trackId = entry.first;
        {
            QMutexLocker locker(&m_heldMutex);
            if (!m_heldDetails.contains(trackId))
                continue;
        }
        QList<TrackSegment *> segments;
        QList<TrackWaypoint *> waypoints;
        if (database) {
            segments = database->loadTrackSegments(trackId);
            for (TrackSegment *segment : qAsConst(segments))
                segment->points().append(database->loadSegmentPoints(segment->dbRowId()));
            waypoints = database->loadTrackWaypoints(trackId, waypointLimit);
        }
        if (m_pointStageSeam)
            m_pointStageSeam(trackId);

        QMutexLocker locker(&m_heldMutex);
        auto held = m_heldDetails.find(trackId);
        if (held == m_heldDetails.end()) {
            locker.unlock();
            deleteDetails(segments, waypoints);
            continue;
        }
        for (TrackSegment *segment : qAsConst(segments))
            segment->moveToThread(m_manager->thread());
        for (TrackWaypoint *waypoint : qAsConst(waypoints))
            waypoint->moveToThread(m_manager->thread());
        held->segments = segments;
        held->waypoints = waypoints;
        held->ready = true;
        locker.unlock();
        emit m_manager->requestTrackLoadInternal(entry.second);
    }
}

bool TrackLoader::claimHeldTrack(qlonglong trackId)
{
    QMutexLocker locker(&m_heldMutex);
    auto held = m_heldDetails.find(trackId);
    if (held == m_heldDetails.end())
        return false;
    const HeldDetails details = *held;
    m_heldDetails.erase(held);
    locker.unlock();
    deleteDetails(details.segments, details.waypoints);
    return true;
}

// Attaches what the second stage read and gives the track back its role. A track claimed
// in the meantime (loaded by the user) or deleted has no ready entry any more: nothing then.
void TrackLoader::loadTrackInternal(Track *track)
{
    HeldDetails details;
    bool found = false;
    {
        QMutexLocker locker(&m_heldMutex);
        for (auto held = m_heldDetails.begin(); held != m_heldDetails.end(); ++held) {
            if (held->ready && held->track && held->track.data() == track) {
                details = *held;
                m_heldDetails.erase(held);
                found = true;
                break;
            }
        }
    }
    if (!found)
        return;

    // Waypoints listed by the waypoint manager action are replaced by the full load.
    if (track->trackSegments()->count() > 0 || track->waypointsSource()->count() > 0)
        track->unloadData();
    track->trackSegments()->append(details.segments);
    track->waypointsSource()->append(details.waypoints);
    track->update_waypointsLoaded(true);
    track->update_trackPointsLoaded(true);
    track->updatePointDistances();
    track->updateStatistics(true);

    const int waypointLimit = m_settings ? m_settings->trackWaypointLimit() : -1;
    const qlonglong trackId = track->dbRowId();
    if (m_settings && trackId == m_settings->lastRouteId()) {
        loadTrack(track, Track::LT_Route, waypointLimit, false);
    } else if (m_settings && trackId == m_settings->lastEditTrackId()) {
        loadTrack(track, Track::LT_TrackRecording, waypointLimit, false);
        m_catalogue->selectFolderOfTrack(track);
    } else {
        loadTrack(track, Track::LT_Track, waypointLimit, false);
    }
}

void TrackLoader::ensureTrackDetails(Track *track, int waypointLimit)
{
    claimHeldTrack(track->dbRowId());
    if (track->waypointsLoaded() != track->trackPointsLoaded()) {
        qCWarning(lcTracks) << "WARNING: waypoints or track points are loaded but not both";
        track->unloadData();
    }
    if (track->trackPointsLoaded())
        return;
    // Waypoints listed by the waypoint manager action are replaced by the full load.
    if (track->trackSegments()->count() > 0 || track->waypointsSource()->count() > 0)
        track->unloadData();
    if (m_database)
        m_database->loadTrackDetails(track, waypointLimit, true);
}

void TrackLoader::loadTrack(Track *track, Track::LoadedType type, int waypointLimit, bool gotoStart)
{
    if (!track)
        return;
    ensureTrackDetails(track, waypointLimit);

    const qlonglong trackId = track->dbRowId();
    switch (type) {
    case Track::LT_TrackEditing: {
        if (m_settings)
            m_settings->update_lastEditTrackId(trackId);
        TrackSegmentList *segments = track->trackSegments();
        if (segments->count() == 0) {
            auto *segment = new TrackSegment();
            if (m_database)
                m_database->saveTrackSegment(segment, trackId);
            segments->append(segment);
        }
        TrackSegment *last = segments->at(segments->count() - 1);
        TrackPoint *point = nullptr;
        if (last->points().isEmpty()) {
            point = new TrackPoint(QGeoCoordinate(), QDateTime::currentDateTime());
            const QGeoCoordinate center = m_manager->mapCenter();
            point->setCoordinate(QGeoCoordinate(center.latitude(), center.longitude(), center.altitude()));
            if (m_database)
                m_database->saveTrackPoint(point, last->dbRowId());
            last->points().append(point);
        } else {
            point = last->points().last();
        }
        TrackDrawingIndicatorInfo *cursor = track->drawingIndicatorInfo();
        cursor->update_index(track->getIndexForTrackPoint(point));
        cursor->update_position(point->coordinate());
        m_manager->update_editingMode(TrackManager::EM_Editing);
        break;
    }
    case Track::LT_TrackRecording:
        if (m_settings)
            m_settings->update_lastEditTrackId(trackId);
        break;
    case Track::LT_Route:
        if (m_settings)
            m_settings->update_lastRouteId(trackId);
        break;
    case Track::LT_Track:
    case Track::LT_Unloaded:
        break;
    }

    if (m_settings) {
        QVariantList &loadedIds = m_settings->loadedTrackIdsRef();
        const bool listed = std::any_of(loadedIds.cbegin(), loadedIds.cend(),
                                        [trackId](const QVariant &id) { return id.toLongLong() == trackId; });
        if (!listed)
            loadedIds.append(trackId);
    }
    track->update_loadedInMapType(type);
    TrackList *shownTracks = m_manager->loadedTracks();
    if (!shownTracks->contains(track))
        shownTracks->append(track);
    if (gotoStart)
        gotoTrackStart(track);
}
