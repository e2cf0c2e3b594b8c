#include "tracks/trackmanager.h"

#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "app/textinputobject.h"
#include "core/storage/databasemanager.h"
#include "genericonlinemap/utils.h"
#include "media/statshelperobject.h"
#include "online/livetrackingmanager.h"
#include "search/routesearchmanager.h"
#include "settings/globalsettings.h"
#include "tracks/sensormanager.h"
#include "tracks/sortedtracklist.h"
#include "tracks/trackcatalogue.h"
#include "tracks/trackcategorymanager.h"
#include "tracks/trackcreator.h"
#include "tracks/trackdirectionindicatormodel.h"
#include "tracks/trackdistanceindicatormodel.h"
#include "tracks/trackeditor.h"
#include "tracks/trackforms.h"
#include "tracks/trackimporter.h"
#include "tracks/tracklist.h"
#include "tracks/trackloader.h"
#include "tracks/trackmenus.h"
#include "tracks/trackpointhandles.h"
#include "tracks/trackrecorder.h"
#include "tracks/trackrouting.h"
#include "tracks/tracktransfer.h"
#include "ui/listselectionobject.h"
#include "waypoints/genericfoldermanager.h"

namespace {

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

// Construction follows a fixed order: the parts, the lists and the category manager, the plain
// values, the route-search and live-tracking managers and the folders, the source of the
// sorted view, the sensor manager (which needs the live-tracking manager), then the
// connections with the start of the loading, the remembered folder and the menus.
TrackManager::TrackManager(DatabaseManager *database, QObject *parent)
    : AbstractListManager(parent)
    , m_catalogue(std::make_unique<TrackCatalogue>(this, database))
    , m_loader(std::make_unique<TrackLoader>(this, m_catalogue.get(), database, m_globalSettings.data()))
    , m_importer(std::make_unique<TrackImporter>(this, m_catalogue.get(), database, m_globalSettings.data()))
    , m_editor(std::make_unique<TrackEditor>(this, m_loader.get(), database, m_globalSettings.data()))
    , m_creator(std::make_unique<TrackCreator>(this, database, m_globalSettings.data()))
    , m_recorder(std::make_unique<TrackRecorder>(this, m_globalSettings.data()))
    , m_routing(std::make_unique<TrackRouting>(this, database))
    , m_forms(std::make_unique<TrackForms>(this, database, m_globalSettings.data()))
    , m_transfer(std::make_unique<TrackTransfer>(this, database, m_globalSettings.data()))
    , m_menus(std::make_unique<TrackMenus>(this, m_catalogue.get(), m_loader.get(), m_importer.get(), m_creator.get(),
                                           m_forms.get(), m_transfer.get(), database, m_globalSettings.data()))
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

    connect(m_sensorManager, &SensorManager::isRecordingChanged, this,
            [this](bool isRecording) { m_recorder->onRecordingChanged(isRecording); });
    connect(m_sensorManager, &SensorManager::headingChanged, this, &TrackManager::onHeadingChanged);
    connect(m_sensorManager, &SensorManager::compassReadingChanged, this, &TrackManager::onCompassReadingChanged);
    connect(this, &TrackManager::requestTrackLoadInternal, this, &TrackManager::loadTrackInternal);
    m_loader->start();
    // QML handles only the last overload of a signal; the helper object carries nothing the
    // statistics page needs, so the request with one is repeated without it.
    connect(this, qOverload<Track *, StatsHelperObject *>(&TrackManager::showStatisticsForTrack), this,
            [this](Track *track, StatsHelperObject *) { emit showStatisticsForTrack(track); });
    connect(this, qOverload<Track *>(&TrackManager::showChartForTrack), this,
            [this](Track *track) { emit showChartForTrack(track, nullptr); });

    connect(m_routeSearchManager, &RouteSearchManager::addAndLoadRoute, this,
            [this](const QGeoPath &path, const QList<AbstractWaypoint *> &waypoints, const QString &name,
                   const QList<RoutingInstruction> &instructions) {
                m_creator->addAndLoadRoute(path, waypoints, name, instructions);
            });

    connect(m_trackFolders, &GenericFolderManager::folderDeleted, this,
            [this](qlonglong folderId, bool deleteContent) { m_catalogue->onFolderDeleted(folderId, deleteContent); });
    connect(m_trackFolders, &GenericFolderManager::selectedIndexChanged, this,
            [this](int selectedIndex) { m_catalogue->onFolderSelected(selectedIndex); });
    connect(m_trackFolders, &GenericFolderManager::showMessageDialog, this, &AbstractManager::showMessageDialog);
    connect(m_trackFolders, &GenericFolderManager::showQuestionDialog, this, &AbstractManager::showQuestionDialog);
    connect(m_trackFolders, &GenericFolderManager::showTextInputDialog, this, &AbstractManager::showTextInputDialog);
    connect(m_trackFolders, &GenericFolderManager::showListSelectionDialog, this,
            &AbstractManager::showListSelectionDialog);

    if (m_globalSettings)
        m_trackFolders->setSelectedFolderId(m_globalSettings->lastSelectedTrackFolderId());

    updateMenus();
}

// The jobs end before anything they use goes: the loading stages first, then the imports.
TrackManager::~TrackManager()
{
    m_loader.reset();
    m_importer.reset();
}

void TrackManager::importTrackFile(const QString &filePath)
{
    m_importer->importTrackFile(filePath);
}

void TrackManager::importTracksAsync(const QStringList &filePaths)
{
    m_importer->importTracksAsync(filePaths);
}

void TrackManager::importPickedTracks(const QStringList &filePaths)
{
    m_importer->importPickedTracks(filePaths);
}

void TrackManager::loadTrack(Track *track, Track::LoadedType type, int waypointLimit, bool gotoStart)
{
    m_loader->loadTrack(track, type, waypointLimit, gotoStart);
}

void TrackManager::loadTrackInternal(Track *track)
{
    m_loader->loadTrackInternal(track);
}

void TrackManager::unloadTrack(Track *track, bool unloadData)
{
    m_loader->unloadTrack(track, unloadData);
}

void TrackManager::unloadAllTracks()
{
    m_loader->unloadAllTracks();
}

void TrackManager::gotoTrackStart(Track *track)
{
    m_loader->gotoTrackStart(track);
}

void TrackManager::moveTrackToTop(Track *track)
{
    m_loader->moveTrackToTop(track);
}

TrackDirectionIndicatorModel *TrackManager::createDirectionIndicatorModel(Track *track)
{
    return m_loader->createDirectionIndicatorModel(track);
}

TrackDistanceIndicatorModel *TrackManager::createDistanceIndicatorModel(Track *track)
{
    return m_loader->createDistanceIndicatorModel(track);
}

bool TrackManager::isLoadingTracks() const
{
    return m_loader->isLoadingTracks();
}

void TrackManager::setPointStageSeam(std::function<void(qlonglong)> seam)
{
    m_loader->setPointStageSeam(std::move(seam));
}

void TrackManager::editTrack(Track *track)
{
    m_editor->editTrack(track);
}

void TrackManager::finishDrawing()
{
    m_editor->finishDrawing();
}

void TrackManager::updateTrackWaypointPosition(TrackWaypoint *wp, Track *track, const QGeoCoordinate &position)
{
    m_editor->updateTrackWaypointPosition(wp, track, position);
}

void TrackManager::fixTrackHeights(Track *track)
{
    m_editor->fixTrackHeights(track);
}

void TrackManager::appendTrackPoint(Track *track, TrackPoint *point)
{
    m_editor->appendTrackPoint(track, point);
}

void TrackManager::removeCurrentEditingPoint()
{
    m_editor->removeCurrentEditingPoint();
}

void TrackManager::addPointToCurrentEditedTrack(const QGeoCoordinate &position)
{
    m_editor->addPointToCurrentEditedTrack(position);
}

void TrackManager::updateTrackPoint(Track *track, const QGeoCoordinate &position, int index)
{
    m_editor->updateTrackPoint(track, position, index);
}

void TrackManager::removeTrackPoint(Track *track, int index)
{
    m_editor->removeTrackPoint(track, index);
}

void TrackManager::addTrackPoint(Track *track, const QGeoCoordinate &position, int index)
{
    m_editor->addTrackPoint(track, position, index);
}

void TrackManager::insertTrackPoint(Track *track, const QGeoCoordinate &position, int index)
{
    m_editor->insertTrackPoint(track, position, index);
}

QVariantList TrackManager::getTrackPointHandles(Track *track, const QGeoShape &region, int limit) const
{
    QVariantList handles;
    if (!track)
        return handles;
    for (int index : TrackPointHandles::select(*track, region.boundingGeoRectangle(), limit)) {
        handles.append(QVariantMap{
            {QStringLiteral("index"), index},
            {QStringLiteral("coordinate"), QVariant::fromValue(track->getTrackPointAtIndex(index)->coordinate())}});
    }
    return handles;
}

void TrackManager::toggleTracking()
{
    m_recorder->toggleTracking();
}

Track *TrackManager::createTrack(const QString &name, const QGeoCoordinate &firstPoint)
{
    return m_creator->createTrack(name, firstPoint);
}

void TrackManager::showNewTrackDialog(const QGeoCoordinate &position)
{
    m_creator->showNewTrackDialog(position);
}

void TrackManager::mergeSelectedTracks()
{
    m_creator->mergeSelectedTracks();
}

void TrackManager::startTrackRecording(Track *track)
{
    m_recorder->startTrackRecording(track);
}

void TrackManager::stopTrackRecording()
{
    m_recorder->stopTrackRecording();
}

void TrackManager::toggleRecording()
{
    m_recorder->toggleRecording();
}

void TrackManager::navigateToPosition(const QGeoCoordinate &coord)
{
    m_routing->navigateToPosition(coord);
}

void TrackManager::startRouting(Track *route)
{
    m_routing->startRouting(route);
}

void TrackManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    addCloseMenuEntry();
    m_menus->createMenus(symbols, translator);
}

GenericFieldList *TrackManager::createTrackEditFields(Track *track)
{
    return m_forms->createTrackEditFields(track);
}

void TrackManager::showTrackEditForm(Track *track)
{
    m_forms->showTrackEditForm(track);
}

void TrackManager::showMultiMetadataEditDialog()
{
    m_forms->showMultiMetadataEditDialog();
}

void TrackManager::showFilterDialog()
{
    m_forms->showFilterDialog();
}

void TrackManager::createPopupMenuForListEntry(Track *track)
{
    m_menus->createPopupMenuForListEntry(track);
}

void TrackManager::createMapPopupMenuForListEntry(TrackWaypoint *wp, Track *track, AbstractManager *appManager)
{
    m_menus->createMapPopupMenuForListEntry(wp, track, appManager);
}

void TrackManager::mapPopupMenuClosed()
{
    m_mapPopupMenuEntries->clear();
}

void TrackManager::showUploadServiceSelection(Track *track)
{
    m_transfer->showUploadServiceSelection(track);
}

void TrackManager::exportTrack(Track *track)
{
    m_transfer->exportTrack(track);
}

Track *TrackManager::cloneTrack(Track *track)
{
    return m_transfer->cloneTrack(track);
}

void TrackManager::showTrackOnMap(Track *track)
{
    m_menus->showTrackOnMap(track);
}

void TrackManager::manageTrackWaypoints(Track *track)
{
    m_menus->manageTrackWaypoints(track);
}

QString TrackManager::getDurationAsString(qlonglong duration, bool includeSeconds, bool includeMS) const
{
    return formatDuration(duration, includeSeconds, includeMS);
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

#include "moc_trackmanager.cpp"
