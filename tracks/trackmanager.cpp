#include "tracks/trackmanager.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QtConcurrent>

#include <algorithm>

#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "app/questionobject.h"
#include "app/textinputobject.h"
#include "core/storage/databasemanager.h"
#include "elevation/abstractelevationdataprovider.h"
#include "genericonlinemap/utils.h"
#include "media/statshelperobject.h"
#include "online/livetrackingmanager.h"
#include "search/routesearchmanager.h"
#include "settings/globalsettings.h"
#include "tracks/abstracttrackreader.h"
#include "tracks/genericcategory.h"
#include "tracks/genericcategorylist.h"
#include "tracks/sensormanager.h"
#include "tracks/sortedtracklist.h"
#include "tracks/trackcategorymanager.h"
#include "tracks/tracklist.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "tracks/trackslogging.h"
#include "ui/fontawesomesymbols.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/sortedgenericfolderlist.h"
#include "waypoints/trackwaypoint.h"

namespace {

// How long the toast after a height fix or an import stays, in milliseconds.
constexpr int SUCCESS_TOAST_DURATION = 3000;

void deleteDetails(const QList<TrackSegment *> &segments, const QList<TrackWaypoint *> &waypoints)
{
    qDeleteAll(segments);
    qDeleteAll(waypoints);
}

template<typename T, typename Signal>
bool assign(TrackManager *manager, T &member, const T &value, Signal changed)
{
    if (member == value)
        return false;
    member = value;
    emit(manager->*changed)(member);
    return true;
}

} // namespace

// Construction follows a fixed order: the lists and the category manager, the plain values,
// the route-search and live-tracking managers and the folders, the source of the sorted view,
// the sensor manager (which needs the live-tracking manager), then the connections, the
// remembered folder and the menus.
TrackManager::TrackManager(DatabaseManager *database, QObject *parent)
    : AbstractListManager(parent)
    , m_database(database)
{
    m_trackList = new SortedTrackList(this);
    m_trackListSource = new TrackList(this);
    m_loadedTracks = new TrackList(this);
    m_trackCategoryManager = new TrackCategoryManager(database, this);

    m_compassMenus = new MenuInfoItemList(this);

    m_routeSearchManager = new RouteSearchManager(this);
    m_liveTrackingManager = new LiveTrackingManager(this);
    m_mapPopupMenuEntries = new MenuInfoItemList(this);
    m_trackFolders = new GenericFolderManager(AbstractDatabaseStorageItem::ST_TrackFolder, true, database, this);

    m_trackList->setSourceModel(m_trackListSource);

    m_sensorManager = new SensorManager(m_liveTrackingManager, this);

    connect(m_sensorManager, &SensorManager::headingChanged, this, &TrackManager::onHeadingChanged);
    connect(m_sensorManager, &SensorManager::compassReadingChanged, this, &TrackManager::onCompassReadingChanged);
    connect(this, &TrackManager::requestTrackLoadInternal, this, &TrackManager::loadTrackInternal);
    connect(&m_trackLoadWatcher, &QFutureWatcher<QList<Track *>>::finished, this, &TrackManager::onTracksLoaded);
    m_startupLoadRunning = true;

    // The first loading stage gets the category ids as values: the category list belongs to
    // the GUI thread.
    QSet<qlonglong> categoryIds;
    GenericCategoryList *categories = m_trackCategoryManager->sourceCategories();
    for (int i = 0; i < categories->count(); ++i)
        categoryIds.insert(categories->at(i)->dbRowId());
    GenericCategory *defaultCategory = m_trackCategoryManager->defaultCategory();
    const qlonglong defaultCategoryId = defaultCategory ? defaultCategory->dbRowId() : -1;
    m_trackLoadWatcher.setFuture(QtConcurrent::run(
        [this, categoryIds, defaultCategoryId] { return loadAllTracks(categoryIds, defaultCategoryId); }));
    // QML handles only the last overload of a signal; the helper object carries nothing the
    // statistics page needs, so the request with one is repeated without it.
    connect(this, qOverload<Track *, StatsHelperObject *>(&TrackManager::showStatisticsForTrack), this,
            [this](Track *track, StatsHelperObject *) { emit showStatisticsForTrack(track); });
    connect(this, qOverload<Track *>(&TrackManager::showChartForTrack), this,
            [this](Track *track) { emit showChartForTrack(track, nullptr); });

    connect(&m_pointLoadWatcher, &QFutureWatcher<void>::finished, this, [this] { m_startupLoadRunning = false; });
    connect(m_trackFolders, &GenericFolderManager::folderDeleted, this, &TrackManager::onFolderDeleted);
    connect(m_trackFolders, &GenericFolderManager::selectedIndexChanged, this, &TrackManager::onFolderSelected);
    connect(m_trackFolders, &GenericFolderManager::showMessageDialog, this, &AbstractManager::showMessageDialog);
    connect(m_trackFolders, &GenericFolderManager::showQuestionDialog, this, &AbstractManager::showQuestionDialog);
    connect(m_trackFolders, &GenericFolderManager::showTextInputDialog, this, &AbstractManager::showTextInputDialog);
    connect(m_trackFolders, &GenericFolderManager::showListSelectionDialog, this,
            &AbstractManager::showListSelectionDialog);

    if (m_globalSettings)
        m_trackFolders->setSelectedFolderId(m_globalSettings->lastSelectedTrackFolderId());

    updateMenus();
}

TrackManager::~TrackManager()
{
    m_trackLoadWatcher.waitForFinished();
    m_pointLoadWatcher.waitForFinished();
    // An import may wait for a folder that only this thread creates: serve such requests
    // while waiting.
    for (QFutureWatcher<QList<Track *>> *watcher : qAsConst(m_trackImportWatchers)) {
        while (!watcher->future().isFinished()) {
            serveFolderRequests();
            QMutexLocker locker(&m_folderMutex);
            if (m_folderRequests.isEmpty())
                m_folderServed.wait(&m_folderMutex, 10);
        }
    }
    // Tracks of jobs whose completion never ran belong to nobody else: they are stored, and
    // go with the manager.
    if (!m_tracksListed)
        qDeleteAll(m_trackLoadWatcher.future().result());
    for (QFutureWatcher<QList<Track *>> *watcher : qAsConst(m_trackImportWatchers))
        qDeleteAll(watcher->future().result());
    qDeleteAll(m_trackImportWatchers);
    m_trackImportWatchers.clear();
    for (const HeldDetails &held : qAsConst(m_heldDetails))
        deleteDetails(held.segments, held.waypoints);
}

void TrackManager::importTrackFile(const QString &filePath)
{
    importTracksAsync(QStringList{filePath});
}

bool TrackManager::isLoadingTracks() const
{
    return m_startupLoadRunning;
}

void TrackManager::setPointStageSeam(std::function<void(qlonglong)> seam)
{
    m_pointStageSeam = std::move(seam);
}

void TrackManager::toggleTracking() {}

void TrackManager::createPopupMenuForListEntry(Track *) {}

QString TrackManager::getDurationAsString(qlonglong duration, bool includeSeconds, bool includeMS) const
{
    return formatDuration(duration, includeSeconds, includeMS);
}

void TrackManager::updateTrackWaypointPosition(TrackWaypoint *wp, Track *track, const QGeoCoordinate &position)
{
    if (!wp || !track)
        return;
    QGeoCoordinate moved = wp->position();
    moved.setLatitude(position.latitude());
    moved.setLongitude(position.longitude());
    wp->update_position(moved);
    if (m_database)
        m_database->saveTrackWaypoint(wp, track->dbRowId());
}

void TrackManager::unloadTrack(Track *track, bool unloadData)
{
    if (!track)
        return;
    track->update_loadedInMapType(Track::LT_Unloaded);
    emit track->removeFromLoadedTrack();
    m_loadedTracks->remove(track);

    const qlonglong trackId = track->dbRowId();
    if (m_globalSettings) {
        if (m_globalSettings->lastRouteId() == trackId) {
            m_globalSettings->update_lastRouteId(-1);
            update_isAltitudeProfileVisible(false);
        }
        if (m_globalSettings->lastEditTrackId() == trackId) {
            m_globalSettings->update_lastEditTrackId(-1);
            update_editingMode(EM_Idle);
        }
        QVariantList &loadedIds = m_globalSettings->loadedTrackIdsRef();
        loadedIds.erase(std::remove_if(loadedIds.begin(), loadedIds.end(),
                                       [trackId](const QVariant &id) { return id.toLongLong() == trackId; }),
                        loadedIds.end());
    }

    if (unloadData)
        track->unloadData();
}

void TrackManager::unloadAllTracks()
{
    // A copy: unloading changes no row of the source list, but the walk must not depend on it.
    QList<Track *> tracks;
    for (int i = 0; i < m_trackListSource->count(); ++i)
        tracks.append(m_trackListSource->at(i));
    for (Track *track : qAsConst(tracks)) {
        if (!track || track->loadedInMapType() == Track::LT_Unloaded)
            continue;
        if (m_editingMode == EM_Recording && track->loadedInMapType() == Track::LT_TrackRecording)
            continue;
        unloadTrack(track, true);
    }
}

void TrackManager::gotoTrackStart(Track *track)
{
    if (!track) {
        qCWarning(lcTracks) << "gotoTrackStart: track is nullptr";
        return;
    }
    const QList<TrackPoint *> points = track->getAllPoints();
    if (points.isEmpty())
        return;
    const TrackPoint *start = track->reverse() ? points.last() : points.first();
    emit moveMapCenter(start->coordinate());
    if (m_globalSettings && !m_globalSettings->desktopWindowMode())
        emit requestAllSubViewsClose();
}

void TrackManager::moveTrackToTop(Track *track)
{
    for (int i = 0; i < m_loadedTracks->count(); ++i) {
        Track *shown = m_loadedTracks->at(i);
        if (shown)
            shown->set_preferredZIndex(shown == track ? 1 : 0);
    }
}

void TrackManager::finishDrawing()
{
    Track *track = m_globalSettings ? m_trackListSource->getTrackWithId(m_globalSettings->lastEditTrackId()) : nullptr;
    if (track)
        track->update_loadedInMapType(Track::LT_TrackRecording);
    update_editingMode(EM_Idle);
}

// Life of a height fix: the points (loaded first when needed) are asked of a new elevation
// provider; its one answer applies the altitudes by point index, stores them and ends the
// progress. The track is held by a guarded pointer, since it may be deleted while the
// provider works; the provider is this manager's child until it is released.
void TrackManager::fixTrackHeights(Track *track)
{
    if (!track)
        return;
    ensureTrackDetails(track, -1);

    QList<QGeoCoordinate> coordinates;
    for (const TrackPoint *point : track->getAllPoints())
        coordinates.append(point->coordinate());
    if (coordinates.isEmpty())
        return;

    Translator *texts = Translator::instance();
    auto *progress = new ProgressObject(texts->strProcessing(), texts->strFixingTrackHeightData(), this);
    progress->update_cancelable(false);
    emit showProgressDialog(progress);

    AbstractElevationDataProvider *provider = createElevationDataProvider(true, false);
    const QPointer<Track> guard(track);
    if (!provider) {
        qCWarning(lcTracks) << "fixTrackHeights: no elevation data provider";
        finishHeightFix(guard, progress, nullptr);
        return;
    }
    connect(provider, &AbstractElevationDataProvider::altitudeDataReady, this,
            [this, guard, progress, provider](const QVector<double> &altitudeData, const QList<QGeoCoordinate> &,
                                              bool canceled) {
                if (!canceled && guard) {
                    QList<TrackPoint *> points = guard->getAllPoints();
                    const int count = qMin(points.size(), altitudeData.size());
                    for (int i = 0; i < count; ++i) {
                        if (altitudeData.at(i) != AbstractElevationDataProvider::NO_DATA)
                            points.at(i)->setAltitude(altitudeData.at(i));
                    }
                    if (m_database)
                        m_database->updateTrackPoints(points);
                    emit guard->elevationDataUpdated();
                    emit showToast(Translator::instance()->strSuccess(), true, SUCCESS_TOAST_DURATION);
                }
                finishHeightFix(guard, progress, provider);
            });
    provider->getAltitudeAsync(coordinates);
}

void TrackManager::finishHeightFix(Track *track, ProgressObject *progress, AbstractElevationDataProvider *provider)
{
    emit progress->finished();
    progress->deleteLater();
    if (provider) {
        provider->disconnect(this);
        provider->deleteLater();
    }
    if (track && track->loadedInMapType() == Track::LT_Unloaded)
        track->unloadData();
}

void TrackManager::appendTrackPoint(Track *track, TrackPoint *point)
{
    if (!track || !point)
        return;
    TrackSegmentList *segments = track->trackSegments();
    if (segments->count() == 0) {
        auto *segment = new TrackSegment();
        if (m_database)
            m_database->saveTrackSegment(segment, track->dbRowId());
        segments->append(segment);
    }
    TrackSegment *last = segments->at(segments->count() - 1);
    if (m_database)
        m_database->saveTrackPoint(point, last->dbRowId());
    last->points().append(point);
}

bool TrackManager::update_trackList(SortedTrackList *trackList)
{
    return assign(this, m_trackList, trackList, &TrackManager::trackListChanged);
}

bool TrackManager::update_trackListSource(TrackList *trackListSource)
{
    return assign(this, m_trackListSource, trackListSource, &TrackManager::trackListSourceChanged);
}

bool TrackManager::update_loadedTracks(TrackList *loadedTracks)
{
    return assign(this, m_loadedTracks, loadedTracks, &TrackManager::loadedTracksChanged);
}

bool TrackManager::update_trackCategoryManager(TrackCategoryManager *trackCategoryManager)
{
    return assign(this, m_trackCategoryManager, trackCategoryManager, &TrackManager::trackCategoryManagerChanged);
}

bool TrackManager::update_editingMode(TrackManager::EditingMode editingMode)
{
    return assign(this, m_editingMode, editingMode, &TrackManager::editingModeChanged);
}

bool TrackManager::update_mapCenter(const QGeoCoordinate &mapCenter)
{
    return assign(this, m_mapCenter, mapCenter, &TrackManager::mapCenterChanged);
}

bool TrackManager::update_compassMenus(MenuInfoItemList *compassMenus)
{
    return assign(this, m_compassMenus, compassMenus, &TrackManager::compassMenusChanged);
}

bool TrackManager::update_sensorManager(SensorManager *sensorManager)
{
    return assign(this, m_sensorManager, sensorManager, &TrackManager::sensorManagerChanged);
}

bool TrackManager::update_rotationMode(TrackManager::RotationMode rotationMode)
{
    return assign(this, m_rotationMode, rotationMode, &TrackManager::rotationModeChanged);
}

bool TrackManager::update_isAltitudeProfileVisible(bool isAltitudeProfileVisible)
{
    return assign(this, m_isAltitudeProfileVisible, isAltitudeProfileVisible,
                  &TrackManager::isAltitudeProfileVisibleChanged);
}

bool TrackManager::update_routeSearchManager(RouteSearchManager *routeSearchManager)
{
    return assign(this, m_routeSearchManager, routeSearchManager, &TrackManager::routeSearchManagerChanged);
}

bool TrackManager::update_liveTrackingManager(LiveTrackingManager *liveTrackingManager)
{
    return assign(this, m_liveTrackingManager, liveTrackingManager, &TrackManager::liveTrackingManagerChanged);
}

bool TrackManager::update_mapPopupMenuEntries(MenuInfoItemList *mapPopupMenuEntries)
{
    return assign(this, m_mapPopupMenuEntries, mapPopupMenuEntries, &TrackManager::mapPopupMenuEntriesChanged);
}

bool TrackManager::update_trackFolders(GenericFolderManager *trackFolders)
{
    return assign(this, m_trackFolders, trackFolders, &TrackManager::trackFoldersChanged);
}

bool TrackManager::update_routingProvider(AbstractRoutingProvider *routingProvider)
{
    return assign(this, m_routingProvider, routingProvider, &TrackManager::routingProviderChanged);
}

void TrackManager::navigateToPosition(const QGeoCoordinate &coord)
{
    QGeoCoordinate start = m_sensorManager ? m_sensorManager->currentGeoPosition() : QGeoCoordinate();
    if (!start.isValid())
        start = m_mapCenter;
    m_routeSearchManager->startRouteSearch(start, coord);
}

void TrackManager::createMenus(FontAwesomeSymbols *, Translator *)
{
    addCloseMenuEntry();
}

// Start-up, first stage (worker): the tracks are new and private to the stage until they
// are returned; the category ids come as values.
QList<Track *> TrackManager::loadAllTracks(const QSet<qlonglong> &categoryIds, qlonglong defaultCategoryId)
{
    QList<Track *> tracks;
    if (DatabaseManager *database = m_database.data())
        tracks = database->loadTracks();
    for (Track *track : qAsConst(tracks)) {
        // Kept in memory only: the row stays as it is.
        if (!categoryIds.contains(track->cat_activity_id()) && track->cat_activity_id() != defaultCategoryId)
            track->set_cat_activity_id(defaultCategoryId);
        track->moveToThread(thread());
    }
    return tracks;
}

// Completion of the first stage (GUI thread): lists the tracks, corrects loadedTrackIds and
// hands the restored tracks' row ids to the second stage.
void TrackManager::onTracksLoaded()
{
    m_trackListSource->append(m_trackLoadWatcher.result());
    m_tracksListed = true;

    QList<QPair<qlonglong, Track *>> toLoad;
    if (m_globalSettings) {
        const QVariantList walked = m_globalSettings->loadedTrackIds();
        QVariantList corrected = walked;
        QMutexLocker locker(&m_heldMutex);
        for (const QVariant &value : walked) {
            const qlonglong trackId = value.toLongLong();
            Track *track = m_trackListSource->getTrackWithId(trackId);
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
            m_globalSettings->set_loadedTrackIds(corrected);
    }

    if (toLoad.isEmpty()) {
        m_startupLoadRunning = false;
        return;
    }
    const int waypointLimit = m_globalSettings ? m_globalSettings->trackWaypointLimit() : -1;
    m_pointLoadWatcher.setFuture(
        QtConcurrent::run([this, toLoad, waypointLimit] { loadPointsOfTracks(toLoad, waypointLimit); }));
}

// Start-up, second stage (worker): reads into new objects only and never touches the
// tracks; what it read waits in m_heldDetails until loadTrackInternal attaches it. A track
// claimed meanwhile is skipped, and what was read for it is dropped.
void TrackManager::loadPointsOfTracks(const QList<QPair<qlonglong, Track *>> &tracks, int waypointLimit)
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
            segment->moveToThread(thread());
        for (TrackWaypoint *waypoint : qAsConst(waypoints))
            waypoint->moveToThread(thread());
        held->segments = segments;
        held->waypoints = waypoints;
        held->ready = true;
        locker.unlock();
        emit requestTrackLoadInternal(entry.second);
    }
}

bool TrackManager::claimHeldTrack(qlonglong trackId)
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
void TrackManager::loadTrackInternal(Track *track)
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

    const int waypointLimit = m_globalSettings ? m_globalSettings->trackWaypointLimit() : -1;
    const qlonglong trackId = track->dbRowId();
    if (m_globalSettings && trackId == m_globalSettings->lastRouteId()) {
        loadTrack(track, Track::LT_Route, waypointLimit, false);
    } else if (m_globalSettings && trackId == m_globalSettings->lastEditTrackId()) {
        loadTrack(track, Track::LT_TrackRecording, waypointLimit, false);
        selectFolderOfTrack(track);
    } else {
        loadTrack(track, Track::LT_Track, waypointLimit, false);
    }
}

void TrackManager::selectFolderOfTrack(Track *track)
{
    GenericFolder *folder = m_trackFolders->getFolderForId(track->folderId(), true);
    if (folder)
        m_trackFolders->set_selectedIndex(m_trackFolders->folders()->indexOf(folder));
}

void TrackManager::ensureTrackDetails(Track *track, int waypointLimit)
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

void TrackManager::loadTrack(Track *track, Track::LoadedType type, int waypointLimit, bool gotoStart)
{
    if (!track)
        return;
    ensureTrackDetails(track, waypointLimit);

    const qlonglong trackId = track->dbRowId();
    switch (type) {
    case Track::LT_TrackEditing: {
        if (m_globalSettings)
            m_globalSettings->update_lastEditTrackId(trackId);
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
            point->setCoordinate(
                QGeoCoordinate(m_mapCenter.latitude(), m_mapCenter.longitude(), m_mapCenter.altitude()));
            if (m_database)
                m_database->saveTrackPoint(point, last->dbRowId());
            last->points().append(point);
        } else {
            point = last->points().last();
        }
        TrackDrawingIndicatorInfo *cursor = track->drawingIndicatorInfo();
        cursor->update_index(track->getIndexForTrackPoint(point));
        cursor->update_position(point->coordinate());
        update_editingMode(EM_Editing);
        break;
    }
    case Track::LT_TrackRecording:
        if (m_globalSettings)
            m_globalSettings->update_lastEditTrackId(trackId);
        break;
    case Track::LT_Route:
        if (m_globalSettings)
            m_globalSettings->update_lastRouteId(trackId);
        break;
    case Track::LT_Track:
    case Track::LT_Unloaded:
        break;
    }

    if (m_globalSettings) {
        QVariantList &loadedIds = m_globalSettings->loadedTrackIdsRef();
        const bool listed = std::any_of(loadedIds.cbegin(), loadedIds.cend(),
                                        [trackId](const QVariant &id) { return id.toLongLong() == trackId; });
        if (!listed)
            loadedIds.append(trackId);
    }
    track->update_loadedInMapType(type);
    if (!m_loadedTracks->contains(track))
        m_loadedTracks->append(track);
    if (gotoStart)
        gotoTrackStart(track);
}

void TrackManager::editTrack(Track *track)
{
    if (m_globalSettings && m_globalSettings->lastEditTrackId() > 0) {
        Track *previous = m_trackListSource->getTrackWithId(m_globalSettings->lastEditTrackId());
        if (previous && previous->loadedInMapType() != Track::LT_Track)
            previous->update_loadedInMapType(Track::LT_Track);
        m_globalSettings->update_lastEditTrackId(-1);
    }
    loadTrack(track, Track::LT_TrackEditing, m_globalSettings ? m_globalSettings->trackWaypointLimit() : -1, true);
}

void TrackManager::showTrackOnMap(Track *track)
{
    loadTrack(track, Track::LT_Track, m_globalSettings ? m_globalSettings->trackWaypointLimit() : -1, true);
    if (m_globalSettings && !m_globalSettings->desktopWindowMode())
        emit requestAllSubViewsClose();
}

void TrackManager::manageTrackWaypoints(Track *track)
{
    if (!track)
        return;
    // Listed afresh each time: a second request must not list the waypoints twice.
    if (!track->waypointsLoaded() && m_database) {
        track->waypointsSource()->clear();
        track->waypointsSource()->append(m_database->loadTrackWaypoints(track->dbRowId(), -1));
    }
    emit requestShowManageTrackWaypoints(track, m_mapCenter);
}

void TrackManager::onHeadingChanged(double heading)
{
    if (m_rotationMode == RM_GPS)
        emit changeMapBearing(heading + m_sensorManager->orientationFixDegrees());
}

void TrackManager::onCompassReadingChanged(double compassReading)
{
    if (m_rotationMode == RM_Compass)
        emit changeMapBearing(compassReading);
}

// Content kept: the folder's tracks move to the root and are stored. Content deleted: the
// folder's tracks that are not on the map are deleted, each only once its rows are gone from
// the database; a track whose rows could not be deleted stays listed (it would come back at
// the next start otherwise), as do the folder's tracks on the map.
void TrackManager::onFolderDeleted(qlonglong folderId, bool deleteContent)
{
    QList<Track *> tracks;
    for (int i = 0; i < m_trackListSource->count(); ++i) {
        Track *track = m_trackListSource->at(i);
        if (track && track->folderId() == folderId)
            tracks.append(track);
    }
    for (Track *track : qAsConst(tracks)) {
        if (!deleteContent) {
            if (folderId != -1) {
                track->set_folderId(-1);
                if (m_database)
                    m_database->saveTrack(track);
            }
        } else if (track->loadedInMapType() == Track::LT_Unloaded) {
            if (m_database && m_database->deleteTrack(track)) {
                m_loadedTracks->remove(track);
                const bool ownedByList = track->parent() == m_trackListSource;
                m_trackListSource->remove(track);
                if (!ownedByList)
                    track->deleteLater();
            } else {
                qCWarning(lcTracks) << "Track not deleted with its folder, kept:" << track->dbRowId() << track->name();
            }
        }
    }
}

void TrackManager::onFolderSelected(int selectedIndex)
{
    if (GenericFolder *folder = m_trackFolders->folders()->get(selectedIndex))
        m_trackList->update_folderId(folder->dbRowId());
}

void TrackManager::removeCurrentEditingPoint() {}

void TrackManager::addPointToCurrentEditedTrack(const QGeoCoordinate &) {}

void TrackManager::showNewTrackDialog(const QGeoCoordinate &) {}

void TrackManager::toggleRecording() {}

void TrackManager::startRouting(Track *) {}

// An import: the values the job needs are taken here, on the GUI thread, so the job reads no
// object that the user may change meanwhile; the job reports progress per file through
// queued calls and its failed files through the outcome, which only its completion reads.
void TrackManager::importTracksAsync(const QStringList &filePaths)
{
    Translator *texts = Translator::instance();
    auto *progress = new ProgressObject(texts->strImporting(), texts->strTrackImportProgress(), this);
    progress->update_cancelable(false);
    emit showProgressDialog(progress);

    ImportContext context;
    context.folderId = m_trackFolders->getSelectedFolderId();
    GenericCategory *defaultCategory = m_trackCategoryManager->defaultCategory();
    context.categoryId = defaultCategory ? defaultCategory->dbRowId() : -1;
    if (m_globalSettings) {
        context.splitSegments = m_globalSettings->importTrackSegmentsAsTracks();
        context.newFolderForSegments = m_globalSettings->createNewFolderFoTrackSegments();
        context.defaultTrackWidth = m_globalSettings->defaultTrackWidth();
    }

    auto outcome = std::make_shared<ImportOutcome>();
    auto *watcher = new QFutureWatcher<QList<Track *>>(this);
    m_trackImportWatchers.insert(watcher);
    const int fileCount = filePaths.size();
    connect(watcher, &QFutureWatcher<QList<Track *>>::finished, this,
            [this, watcher, fileCount, progress, outcome] { onImportFinished(watcher, fileCount, progress, outcome); });
    watcher->setFuture(QtConcurrent::run([this, filePaths, progress, context, outcome] {
        return importTracks(filePaths, progress, context, outcome.get());
    }));
}

void TrackManager::importPickedTracks(const QStringList &filePaths)
{
    if (filePaths.isEmpty())
        return;
    if (m_globalSettings)
        m_globalSettings->update_lastTrackImportPath(QFileInfo(filePaths.first()).path());
    importTracksAsync(filePaths);
}

// The job (worker). A file counts as imported only when every track it gave was stored
// and the reader reached its end; only such a file is removed from the data folder.
QList<Track *> TrackManager::importTracks(const QStringList &filePaths, ProgressObject *progress,
                                          const ImportContext &context, ImportOutcome *outcome)
{
    QList<Track *> result;
    for (int i = 0; i < filePaths.size(); ++i) {
        const QString &path = filePaths.at(i);
        const std::unique_ptr<AbstractTrackReader> reader(AbstractTrackReader::create(path, true));
        QFile file(path);
        bool imported = false;
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcTracks).noquote() << "Track file not opened:" << path << file.errorString();
        } else {
            Track *track = reader->read(&file, QFileInfo(path).completeBaseName(), -1);
            const QString readError = reader->errorString();
            if (!readError.isEmpty())
                qCWarning(lcTracks).noquote() << "Track file read in part:" << path << readError;
            if (!track)
                qCWarning(lcTracks).noquote() << "No track in file:" << path;
            else
                imported = storeImportedTrack(track, context, result) && readError.isEmpty();
            file.close();
        }

        if (!imported) {
            outcome->failedFiles.append(QFileInfo(path).fileName());
        } else if (isRemovableDataFile(path) && !QFile::remove(path)) {
            qCWarning(lcTracks).noquote() << "Error deleting map file: " + path;
        }

        const double done = double(i + 1) / filePaths.size();
        QMetaObject::invokeMethod(
            progress,
            [progress, done] {
                progress->update_indeterminant(false);
                progress->update_progress(done);
            },
            Qt::QueuedConnection);
    }
    return result;
}

// A file is removed only when it lies in the data folder itself: a symbolic link is judged
// by the file it points to, which may lie anywhere.
bool TrackManager::isRemovableDataFile(const QString &path) const
{
    const QFileInfo file(path);
    if (!m_globalSettings || !file.exists() || file.isSymLink())
        return false;
    return m_globalSettings->isInDataRoot(file.canonicalFilePath(), true);
}

bool TrackManager::storeImportedTrack(Track *track, const ImportContext &context, QList<Track *> &result)
{
    track->set_folderId(context.folderId);
    track->set_cat_activity_id(context.categoryId);
    TrackWaypointList *waypoints = track->waypointsSource();
    for (int i = 0; i < waypoints->count(); ++i)
        waypoints->at(i)->update_moveable(false);

    TrackSegmentList *segments = track->trackSegments();
    if (!context.splitSegments || segments->count() <= 1) {
        if (track->color().isValid()) {
            track->set_line_width(context.defaultTrackWidth);
            track->set_customStyling(true);
        }
        return storeImportedPiece(track, result);
    }

    qlonglong pieceFolderId = context.folderId;
    if (context.newFolderForSegments) {
        // A track without a name makes no folder: its pieces go to the selected folder.
        const qlonglong folderId = requestFolder(track->name());
        if (folderId != -1)
            pieceFolderId = folderId;
    }
    track->set_folderId(pieceFolderId);

    bool stored = true;
    int pieceNumber = 1;
    for (int i = 0; i < segments->count(); ++i) {
        const TrackSegment *segment = segments->at(i);
        if (segment->points().isEmpty())
            continue;
        const QString name = QStringLiteral("%1 (Seg. %2)")
                                 .arg(segment->name().isEmpty() ? track->name() : segment->name())
                                 .arg(pieceNumber);
        auto *piece = new Track(track->time(), name, track->description(), 0, 0, 0, QColor(), 4, 1.0f, QString(), -1);
        piece->set_folderId(pieceFolderId);
        piece->trackSegments()->append(segment->clone(false));
        piece->update_trackPointsLoaded(true);
        piece->updatePointDistances();
        piece->updateStatistics(true);
        piece->set_cat_activity_id(context.categoryId);
        if (segment->color().isValid()) {
            piece->set_color(segment->color());
            piece->set_line_width(context.defaultTrackWidth);
            piece->set_customStyling(true);
        }
        stored = storeImportedPiece(piece, result) && stored;
        ++pieceNumber;
    }

    if (waypoints->count() == 0) {
        delete track;
        return stored;
    }
    segments->clear();
    track->set_name(QStringLiteral("%1 (WP)").arg(track->name()));
    return storeImportedPiece(track, result) && stored;
}

// Stores one track with all its details; a track that could not be stored is deleted, so
// nothing that would vanish at the next start is listed.
bool TrackManager::storeImportedPiece(Track *track, QList<Track *> &result)
{
    DatabaseManager *database = m_database.data();
    if (!database || !database->saveCompleteTrack(track)) {
        qCWarning(lcTracks).noquote() << "Imported track not stored:" << track->name();
        delete track;
        return false;
    }
    track->unloadData();
    track->moveToThread(thread());
    result.append(track);
    return true;
}

void TrackManager::onImportFinished(QFutureWatcher<QList<Track *>> *watcher, int fileCount, ProgressObject *progress,
                                    const std::shared_ptr<ImportOutcome> &outcome)
{
    const QList<Track *> tracks = watcher->result();
    m_trackListSource->append(tracks);

    Translator *texts = Translator::instance();
    if (!outcome->failedFiles.isEmpty() || tracks.size() < fileCount) {
        QString message = texts->strErrorLoadingTrackFiles();
        if (!outcome->failedFiles.isEmpty())
            message += QLatin1Char('\n') + outcome->failedFiles.join(QLatin1Char('\n'));
        emit showMessageDialog(texts->strError(), message);
    } else {
        emit showToast(texts->strFinishedImporting(), true, SUCCESS_TOAST_DURATION);
        if (!tracks.isEmpty() && tracks.first()->folderId() != m_trackFolders->getSelectedFolderId())
            selectFolderOfTrack(tracks.first());
    }

    emit progress->finished();
    progress->deleteLater();
    m_trackImportWatchers.remove(watcher);
    watcher->deleteLater();
}

// Called by an import job: the folder list belongs to the GUI thread, which creates the
// folder (and stores it) while the job waits for its id.
qlonglong TrackManager::requestFolder(const QString &label)
{
    FolderRequest request;
    request.label = label;
    QMutexLocker locker(&m_folderMutex);
    m_folderRequests.append(&request);
    QMetaObject::invokeMethod(this, &TrackManager::serveFolderRequests, Qt::QueuedConnection);
    m_folderServed.wakeAll();
    while (!request.done)
        m_folderServed.wait(&m_folderMutex);
    return request.folderId;
}

void TrackManager::serveFolderRequests()
{
    QMutexLocker locker(&m_folderMutex);
    const QList<FolderRequest *> requests = m_folderRequests;
    m_folderRequests.clear();
    locker.unlock();
    if (requests.isEmpty())
        return;

    QList<qlonglong> ids;
    for (FolderRequest *request : requests) {
        GenericFolder *folder = m_trackFolders->addFolder(request->label);
        ids.append(folder ? folder->dbRowId() : -1);
    }

    locker.relock();
    for (int i = 0; i < requests.size(); ++i) {
        requests.at(i)->folderId = ids.at(i);
        requests.at(i)->done = true;
    }
    m_folderServed.wakeAll();
}
