#include "tracks/trackmanager.h"

#include <QDateTime>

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

// How long the toast after a height fix stays, in milliseconds.
constexpr int SUCCESS_TOAST_DURATION = 3000;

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
    // QML handles only the last overload of a signal; the helper object carries nothing the
    // statistics page needs, so the request with one is repeated without it.
    connect(this, qOverload<Track *, StatsHelperObject *>(&TrackManager::showStatisticsForTrack), this,
            [this](Track *track, StatsHelperObject *) { emit showStatisticsForTrack(track); });
    connect(this, qOverload<Track *>(&TrackManager::showChartForTrack), this,
            [this](Track *track) { emit showChartForTrack(track, nullptr); });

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
    for (QFutureWatcher<QList<Track *>> *watcher : qAsConst(m_trackImportWatchers))
        watcher->waitForFinished();
    qDeleteAll(m_trackImportWatchers);
    m_trackImportWatchers.clear();
}

void TrackManager::importTrackFile(const QString &)
{
}

void TrackManager::toggleTracking()
{
}

void TrackManager::createPopupMenuForListEntry(Track *)
{
}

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
    if (!track->trackPointsLoaded() && m_database)
        m_database->loadTrackDetails(track, -1, true);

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

void TrackManager::loadTrackInternal(Track *)
{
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

void TrackManager::removeCurrentEditingPoint()
{
}

void TrackManager::addPointToCurrentEditedTrack(const QGeoCoordinate &)
{
}

void TrackManager::showNewTrackDialog(const QGeoCoordinate &)
{
}

void TrackManager::toggleRecording()
{
}

void TrackManager::startRouting(Track *)
{
}
