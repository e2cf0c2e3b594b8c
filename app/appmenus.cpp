// The main window's menus: the top menu with its sub-menus, the flat list of all its entries
// and the bottom menu with the drawing tools. Built once, in the application manager's
// constructor; titles and glyphs are copied at that moment.

#include "app/appmanager.h"

#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QtMath>

#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/textinputobject.h"
#include "app/userguide.h"
#include "core/storage/databasemanager.h"
#include "maps/mapfileobject.h"
#include "maps/stylemanager.h"
#include "online/livetrackingmanager.h"
#include "search/poisearchmanager.h"
#include "search/routesearchmanager.h"
#include "settings/globalsettings.h"
#include "tracks/sensormanager.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackpointlistobject.h"
#include "ui/fontawesomesymbols.h"
#include "ui/keyvalueitem.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/overlaymanager.h"

namespace {

constexpr int MAX_STEP_ZOOM = 21;
constexpr double TOP_ZOOM = 22.0;
// Longer input is no coordinate; it is not parsed at all.
constexpr int MAX_COORDINATE_TEXT = 100;

} // namespace

void AppManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    createMapsMenu(symbols, translator);
    createStylesMenu(symbols, translator);
    const TrackMenuEntries trackEntries = createTracksMenu(symbols, translator);
    createMenuEntry(topMenus(), translator->strMeasureDistance(), symbols->fa_arrows_h(), true,
                    [this]() { update_isMeasuringDistance(!m_isMeasuringDistance); });
    createOverlaysMenu(symbols, translator);
    createMenuEntry(topMenus(), translator->strHideControls(), symbols->fa_eye_slash(), true,
                    [this]() { emit hideMapControls(); });
    createToolsMenu(symbols, translator);
    createMoreMenu(symbols, translator);
    fillAllTopMenus();
    createBottomMenu(symbols, translator, trackEntries);
}

MenuInfoItem *AppManager::createMenuEntry(MenuInfoItemList *list, const QString &title, const QString &icon,
                                          bool visible, std::function<void()> action)
{
    MenuInfoItem *entry = list->createItem(title, icon, visible, MenuInfoItem::MT_Icon);
    if (action)
        connect(entry, &MenuInfoItem::triggered, this, std::move(action));
    return entry;
}

void AppManager::createMapsMenu(FontAwesomeSymbols *symbols, Translator *translator)
{
    MenuInfoItemList *maps = createMenuEntry(topMenus(), translator->strMaps(), symbols->fa_globe(), true)->subMenus();
    createMenuEntry(maps, translator->strManageMaps(), symbols->fa_edit(), true, [this]() { emit showManageMaps(); });
    // reloadLayer leaves a layer without a bound engine alone.
    MenuInfoItem *reloadMap =
        createMenuEntry(maps, translator->strReloadMap(), symbols->fa_refresh(), m_globalSettings->lastMapId() >= 0,
                        [this]() { m_mapManager->reloadLayer(MapManager::L_Main); });
    MenuInfoItem *reloadOverlay = createMenuEntry(maps, translator->strReloadOverlay(), symbols->fa_refresh(),
                                                  m_globalSettings->lastOverlayMapId() >= 0,
                                                  [this]() { m_mapManager->reloadLayer(MapManager::L_Overlay); });
    createMenuEntry(maps, translator->strScreenshot(), symbols->fa_picture_o(), true,
                    [this]() { emit takeMapScreenshot(); });
    MenuInfoItem *mapLanguage = createMenuEntry(maps, translator->strMapLanguage(), symbols->fa_language(),
                                                m_mapManager->layerSupportsLanguages(MapManager::L_Main),
                                                [this]() { selectMapLanguage(MapManager::L_Main); });
    MenuInfoItem *overlayLanguage = createMenuEntry(maps, translator->strOverlayLanguage(), symbols->fa_language(),
                                                    m_mapManager->layerSupportsLanguages(MapManager::L_Overlay),
                                                    [this]() { selectMapLanguage(MapManager::L_Overlay); });
    createMenuEntry(maps, translator->strDownloadElevationData(), symbols->fa_download(), true,
                    [this]() { importElevationFiles(); });
    createMenuEntry(maps, translator->strMap3dView(), symbols->fa_cube(), true, [this]() { emit showMap3DView(); });

    connect(m_globalSettings, &GlobalSettings::lastMapIdChanged, reloadMap,
            [reloadMap](qlonglong mapId) { reloadMap->update_visible(mapId >= 0); });
    connect(m_globalSettings, &GlobalSettings::lastOverlayMapIdChanged, reloadOverlay,
            [reloadOverlay](qlonglong mapId) { reloadOverlay->update_visible(mapId >= 0); });
    connect(m_mapManager, &MapManager::languageSupportChanged, this,
            [mapLanguage, overlayLanguage](MapManager::Layer layer, bool languageSupport) {
                if (layer == MapManager::L_Main)
                    mapLanguage->update_visible(languageSupport);
                else if (layer == MapManager::L_Overlay)
                    overlayLanguage->update_visible(languageSupport);
            });
}

void AppManager::createStylesMenu(FontAwesomeSymbols *symbols, Translator *translator)
{
    MenuInfoItemList *styles =
        createMenuEntry(topMenus(), translator->strStyles(), symbols->fa_paint_brush(), true)->subMenus();
    createMenuEntry(styles, translator->strManageStyles(), symbols->fa_edit(), true,
                    [this]() { emit showManageStyles(); });
    // The map items take their tiles again from the cache, which serves them inverted or not.
    createMenuEntry(styles, translator->strNightDayMode(), symbols->fa_star_half_o(), true,
                    [this]() { m_globalSettings->set_nightModeEnabled(!m_globalSettings->nightModeEnabled()); });
    MenuInfoItem *mapStyle = createMenuEntry(styles, translator->strMapLayerStyle(), symbols->fa_edit(),
                                             m_mapManager->layerSupportsThemeStyling(MapManager::L_Main), [this]() {
                                                 m_mapManager->styleManager()->showStyleOptions(MapManager::L_Main);
                                             });
    MenuInfoItem *overlayStyle =
        createMenuEntry(styles, translator->strOverlayLayerStyle(), symbols->fa_edit(),
                        m_mapManager->layerSupportsThemeStyling(MapManager::L_Overlay),
                        [this]() { m_mapManager->styleManager()->showStyleOptions(MapManager::L_Overlay); });

    connect(m_mapManager, &MapManager::layerThemeStylingSupportChanged, this,
            [mapStyle, overlayStyle](MapManager::Layer layer, bool supportsStyling) {
                if (layer == MapManager::L_Main)
                    mapStyle->update_visible(supportsStyling);
                else if (layer == MapManager::L_Overlay)
                    overlayStyle->update_visible(supportsStyling);
            });
}

AppManager::TrackMenuEntries AppManager::createTracksMenu(FontAwesomeSymbols *symbols, Translator *translator)
{
    TrackMenuEntries entries;
    MenuInfoItemList *tracks =
        createMenuEntry(topMenus(), translator->strTracks(), symbols->fa_road(), true)->subMenus();
    const bool hasRoute = m_globalSettings->lastRouteId() > 0;

    createMenuEntry(tracks, translator->strManageTracks(), symbols->fa_edit(), true,
                    [this]() { emit showManageTracks(); });
    entries.drawTrack = createMenuEntry(tracks, translator->strDrawTrack(), symbols->fa_pencil(), true,
                                        [this]() { m_trackManager->showNewTrackDialog(m_mapManager->mapCenter()); });
    MenuInfoItem *routeWaypoints =
        createMenuEntry(tracks, translator->strRouteWaypoints(), symbols->fa_map_marker(), hasRoute, [this]() {
            if (Track *route = loadedRoute())
                emit showManageTrackWaypoints(route, m_mapManager->mapCenter());
        });
    // A route that is not stored is handed on as null; the track manager reports it.
    MenuInfoItem *routeStart =
        createMenuEntry(tracks, translator->strGotoRouteStart(), symbols->fa_map_pin(), hasRoute, [this]() {
            m_trackManager->gotoTrackStart(
                m_trackManager->trackListSource()->getTrackWithId(m_globalSettings->lastRouteId()));
        });
    MenuInfoItem *routing =
        createMenuEntry(tracks, translator->strRouting(), symbols->fa_level_up(), hasRoute, [this]() {
            if (Track *route = loadedRoute())
                m_trackManager->startRouting(route);
        });
    MenuInfoItem *altitudeProfile =
        createMenuEntry(tracks, translator->strRouteAltitudeProfile(), symbols->fa_area_chart(), hasRoute, [this]() {
            m_trackManager->update_isAltitudeProfileVisible(!m_trackManager->isAltitudeProfileVisible());
        });
    MenuInfoItem *reverseRoute = createMenuEntry(tracks, translator->strReverseRoute(), symbols->fa_exchange(),
                                                 hasRoute && m_globalSettings->showRouteDirectionMarkers(), [this]() {
                                                     Track *route = loadedRoute();
                                                     if (!route)
                                                         return;
                                                     route->set_reverse(!route->reverse());
                                                     if (DatabaseManager *database = DatabaseManager::instance())
                                                         database->saveTrack(route);
                                                 });
    entries.searchRoute = createMenuEntry(tracks, translator->strSearchRoute(), symbols->fa_search(), true, [this]() {
        m_trackManager->routeSearchManager()->update_isRouteSearchActive(true);
    });
    createMenuEntry(tracks, translator->strClearAllTracks(), symbols->fa_remove(), true,
                    [this]() { m_trackManager->unloadAllTracks(); });
    createMenuEntry(tracks, translator->strLiveTracking(), symbols->fa_users(), true,
                    [this]() { emit showManageLiveTracking(); });
    LiveTrackingManager *liveTracking = m_trackManager->liveTrackingManager();
    MenuInfoItem *positionToLiveTracking =
        createMenuEntry(tracks, translator->strAddCurrentPositionToLiveTrack(), symbols->fa_plus(), true,
                        [this]() { m_trackManager->sensorManager()->addCurrentPositionToLiveTracking(); });
    positionToLiveTracking->update_visible(liveTracking->activeSendingServicesCount() > 0);

    const QList<MenuInfoItem *> routeEntries{routeWaypoints, routeStart, routing, altitudeProfile};
    connect(m_globalSettings, &GlobalSettings::lastRouteIdChanged, this,
            [this, routeEntries, reverseRoute](qlonglong routeId) {
                for (MenuInfoItem *entry : routeEntries)
                    entry->update_visible(routeId > 0);
                reverseRoute->update_visible(routeId > 0 && m_globalSettings->showRouteDirectionMarkers());
            });
    connect(m_globalSettings, &GlobalSettings::showRouteDirectionMarkersChanged, reverseRoute,
            [this, reverseRoute](bool showMarkers) {
                reverseRoute->update_visible(showMarkers && m_globalSettings->lastRouteId() > 0);
            });
    MenuInfoItem *searchRoute = entries.searchRoute;
    connect(m_trackManager->routeSearchManager(), &RouteSearchManager::isRouteSearchActiveChanged, searchRoute,
            [searchRoute](bool active) { searchRoute->update_visible(!active); });
    connect(liveTracking, &LiveTrackingManager::activeSendingServicesCountChanged, positionToLiveTracking,
            [positionToLiveTracking](int count) { positionToLiveTracking->update_visible(count > 0); });
    return entries;
}

void AppManager::createOverlaysMenu(FontAwesomeSymbols *symbols, Translator *translator)
{
    MenuInfoItemList *overlays =
        createMenuEntry(topMenus(), translator->strOverlays(), symbols->fa_map_signs(), true)->subMenus();
    createMenuEntry(overlays, translator->strManageOverlays(), symbols->fa_edit(), true,
                    [this]() { emit showManageOverlays(); });
    createMenuEntry(overlays, translator->strAddBookmark(), symbols->fa_bookmark(), true,
                    [this]() { m_overlayManager->addBookmark(nullptr, QGeoCoordinate()); });
    createMenuEntry(overlays, translator->strShowBookmarks(), symbols->fa_bookmark(), true,
                    [this]() { m_overlayManager->manageBookmarks(); });
    createMenuEntry(overlays, translator->strSearchPOI(), symbols->fa_search(), true,
                    [this]() { emit showPoiSearchPage(); });
    createMenuEntry(overlays, translator->strGotoCoordinate(), symbols->fa_edit(), true,
                    [this]() { showGotoCoordinate(); });
    createMenuEntry(overlays, translator->strUnloadAllOverlays(), symbols->fa_minus(), true,
                    [this]() { m_overlayManager->unloadAllOverlays(); });
    createMenuEntry(overlays, translator->strClearSearchResults(), symbols->fa_minus(), true,
                    [this]() { m_poiSearchManager->waypointsSource()->clear(); });
}

void AppManager::createToolsMenu(FontAwesomeSymbols *symbols, Translator *translator)
{
    MenuInfoItemList *tools =
        createMenuEntry(topMenus(), translator->strTools(), symbols->fa_wrench(), true)->subMenus();
    if (!m_globalSettings->desktopWindowMode())
        createMenuEntry(tools, translator->strScreenLock(), symbols->fa_lock(), true, [this]() { emit lockScreen(); });
    createMenuEntry(tools, translator->strMagnifier(), symbols->fa_search_plus(), true,
                    [this]() { emit toggleMagnifier(); });
}

void AppManager::createMoreMenu(FontAwesomeSymbols *symbols, Translator *translator)
{
    MenuInfoItemList *more = createMenuEntry(topMenus(), translator->strMore(), symbols->fa_cogs(), true)->subMenus();
    createMenuEntry(more, translator->strSettings(), symbols->fa_cogs(), true, [this]() { showAppSettings(); });
    MenuInfoItem *sensorSettings = createMenuEntry(more, translator->strSensorSettings(), symbols->fa_cogs(), true,
                                                   [this]() { showSensorSettings(); });
    connect(m_trackManager->sensorManager(), &SensorManager::gpsStateChanged, sensorSettings,
            [sensorSettings](SensorManager::GpsState state) {
                sensorSettings->update_visible(state == SensorManager::GS_Idle);
            });
    // The program's own browser over the data folder: it lists, deletes, renames and exports
    // files; a file picked in it is only looked at, nothing is done with it.
    createMenuEntry(more, translator->strFiles(), symbols->fa_folder_open(), true, [this]() { openFileBrowser(); });
    createMenuEntry(more, translator->strGettingStarted(), symbols->fa_question(), true,
                    []() { UserGuide::open(QLatin1String(UserGuide::GETTING_STARTED)); });
    createMenuEntry(more, translator->strUserManual(), symbols->fa_book(), true,
                    []() { UserGuide::open(QLatin1String(UserGuide::MANUAL)); });
    createMenuEntry(more, translator->strInfo(), symbols->fa_info(), true, [this]() { showInfoPage(); });
}

void AppManager::openFileBrowser()
{
    const QString root = m_globalSettings ? m_globalSettings->appRootPath() : QString();
    FilePickerObject *request =
        FilePickerObject::create(Translator::instance()->strFiles(), root, {}, FilePickerObject::FSM_Single);
    emit showFileBrowser(request);
}

void AppManager::fillAllTopMenus()
{
    for (int row = 0; row < topMenus()->count(); ++row) {
        MenuInfoItem *top = topMenus()->at(row);
        top->update_section(top->title());
        MenuInfoItemList *subMenus = top->subMenus();
        if (subMenus->count() == 0) {
            m_allTopMenus->append(top);
            continue;
        }
        for (int subRow = 0; subRow < subMenus->count(); ++subRow) {
            MenuInfoItem *entry = subMenus->at(subRow);
            entry->update_section(top->title());
            m_allTopMenus->append(entry);
        }
    }
}

void AppManager::createBottomMenu(FontAwesomeSymbols *symbols, Translator *translator,
                                  const TrackMenuEntries &trackEntries)
{
    MenuInfoItemList *bottom = bottomMenus();
    SensorManager *sensors = m_trackManager->sensorManager();

    MenuInfoItem *record = createMenuEntry(bottom, translator->strStartRecord(), symbols->fa_circle(), true,
                                           [this]() { m_trackManager->toggleRecording(); });
    MenuInfoItem *trackPosition = createMenuEntry(bottom, translator->strTrackPosition(), symbols->fa_crosshairs(),
                                                  true, [this]() { m_trackManager->toggleTracking(); });
    MenuInfoItem *addWaypoint =
        createMenuEntry(bottom, translator->strAddWaypoint(), symbols->fa_map_marker(), false, [this]() {
            if (Track *track = editedTrack())
                addTrackWaypoint(track, m_mapManager->mapCenter());
        });
    MenuInfoItem *addPhotoWaypoint =
        createMenuEntry(bottom, translator->strAddPhotoWaypoint(), symbols->fa_camera(), false, [this]() {
            if (Track *track = editedTrack())
                addTrackPhotoWaypoint(track, m_mapManager->mapCenter());
        });
    MenuInfoItem *previousPoint =
        createMenuEntry(bottom, translator->strPreviousPoint(), symbols->fa_long_arrow_left(), false, [this]() {
            if (Track *track = editedTrack())
                track->selectPreviousPoint();
        });
    MenuInfoItem *nextPoint =
        createMenuEntry(bottom, translator->strNextPoint(), symbols->fa_long_arrow_right(), false, [this]() {
            if (Track *track = editedTrack())
                track->selectNextPoint();
        });
    MenuInfoItem *removePoint = createMenuEntry(bottom, translator->strRemovePoint(), symbols->fa_minus(), false,
                                                [this]() { m_trackManager->removeCurrentEditingPoint(); });
    MenuInfoItem *addPoint = createMenuEntry(bottom, translator->strAddPoint(), symbols->fa_plus(), false, [this]() {
        m_trackManager->addPointToCurrentEditedTrack(m_mapManager->mapCenter());
    });
    MenuInfoItem *finishDrawing = createMenuEntry(bottom, translator->strFinishDrawing(), symbols->fa_check(), false,
                                                  [this]() { m_trackManager->finishDrawing(); });
    MenuInfoItem *pointList = createMenuEntry(bottom, translator->strShowPointList(), symbols->fa_list(), false);
    connect(pointList, &MenuInfoItem::triggered, this, [this, pointList]() { showTrackPointList(pointList); });
    const auto zoomStep = [this](bool zoomIn) {
        const double target = zoomStepTarget(m_mapManager->mapZoom(), zoomIn);
        if (!qFuzzyCompare(target + 1.0, m_mapManager->mapZoom() + 1.0))
            m_mapManager->set_mapZoom(target);
    };
    createMenuEntry(bottom, translator->strZoomIn(), symbols->fa_search_plus(), true, [zoomStep]() { zoomStep(true); });
    createMenuEntry(bottom, translator->strZoomOut(), symbols->fa_search_minus(), true,
                    [zoomStep]() { zoomStep(false); });

    connect(sensors, &SensorManager::isTrackingChanged, trackPosition, &MenuInfoItem::update_checked);
    // Following the position keeps it at the working centre of the map (Set map center here).
    connect(sensors, &SensorManager::currentGeoPositionChanged, this, [this, sensors](const QGeoCoordinate &position) {
        if (sensors->isTracking() && position.isValid() && position != m_mapManager->mapRealCenter())
            m_mapManager->moveRealCenterTo(position);
    });

    // The glyph table and the translator may go before this manager at shut-down (the QML
    // engine owns them); the handler then asks for the current ones.
    const QList<MenuInfoItem *> drawingTools{addPoint, previousPoint, nextPoint, pointList, removePoint, finishDrawing};
    const TrackMenuEntries tracks = trackEntries;
    const QPointer<FontAwesomeSymbols> heldSymbols(symbols);
    const QPointer<Translator> heldTexts(translator);
    connect(m_trackManager, &TrackManager::editingModeChanged, this, [=](TrackManager::EditingMode mode) {
        FontAwesomeSymbols *glyphs = heldSymbols ? heldSymbols.data() : FontAwesomeSymbols::instance();
        Translator *texts = heldTexts ? heldTexts.data() : Translator::instance();
        const bool editing = mode == TrackManager::EM_Editing;
        const bool idle = mode == TrackManager::EM_Idle;
        for (MenuInfoItem *tool : drawingTools)
            tool->update_visible(editing);
        record->update_visible(!editing);
        tracks.drawTrack->update_visible(idle);
        addWaypoint->update_visible(!idle);
        addPhotoWaypoint->update_visible(!idle);
        tracks.searchRoute->update_visible(idle && !m_trackManager->routeSearchManager()->isRouteSearchActive());
        if (mode == TrackManager::EM_Recording) {
            record->update_icon(glyphs->fa_square());
            record->update_title(texts->strStopRecord());
            record->update_checked(true);
        } else if (idle) {
            record->update_icon(glyphs->fa_circle());
            record->update_title(texts->strStartRecord());
            record->update_checked(false);
        }
    });
}

double AppManager::zoomStepTarget(double zoom, bool zoomIn)
{
    const double whole = std::trunc(zoom);
    if (zoomIn)
        return whole + 1 <= MAX_STEP_ZOOM ? whole + 1 : TOP_ZOOM;
    return qMax(0.0, whole - 1);
}

QGeoCoordinate AppManager::parseCoordinateText(const QString &text)
{
    if (text.size() > MAX_COORDINATE_TEXT)
        return QGeoCoordinate();
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([+-]?\\d+(?:\\.\\d+)?)\\s*(?:[,;]|\\s)\\s*([+-]?\\d+(?:\\.\\d+)?)\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return QGeoCoordinate();
    const double latitude = match.captured(1).toDouble();
    const double longitude = match.captured(2).toDouble();
    return QGeoCoordinate(latitude, longitude);
}

void AppManager::selectMapLanguage(MapManager::Layer layer)
{
    MapFileObject *map = m_mapManager->mapShownInLayer(layer);
    if (!map || map->supportedLanguages().size() < 2)
        return;
    auto *selection =
        new ListSelectionObject(layer == MapManager::L_Main ? Translator::instance()->strMapLanguage()
                                                            : Translator::instance()->strOverlayLanguage(),
                                ListSelectionObject::SM_SingleSelection, this);
    for (const QString &language : map->supportedLanguages())
        selection->rows()->append(new KeyValueItem(language, language));
    const QPointer<MapFileObject> guard(map);
    connect(selection, &ListSelectionObject::finishedSingle, this, [this, guard, layer](KeyValueItem *item) {
        if (!item || !guard)
            return;
        guard->set_preferedLanguage(item->value().toString());
        if (DatabaseManager *database = DatabaseManager::instance())
            database->saveMap(guard);
        m_mapManager->reloadLayer(layer);
    });
    emit showListSelectionDialog(selection);
}

void AppManager::importElevationFiles()
{
    FilePickerObject *picker = FilePickerObject::create(
        Translator::instance()->strDownloadElevationData(), m_globalSettings->lastElevationDataImportPath(),
        FilePickerObject::getElevationExtensions(true), FilePickerObject::FSM_Multi);
    picker->setParent(this);
    connect(picker, &FilePickerObject::pickingFinished, this, [this](const QStringList &paths) {
        if (paths.isEmpty())
            return;
        m_globalSettings->update_lastElevationDataImportPath(QFileInfo(paths.first()).absolutePath());
        importFiles(paths);
    });
    emit requestFilePicker(picker);
}

void AppManager::showGotoCoordinate()
{
    Translator *texts = Translator::instance();
    auto *input = new TextInputObject(texts->strGotoCoordinate(), texts->strGotoCoordinateInfo(), this);
    input->update_placeholder(QStringLiteral("47.5, 8.5"));
    connect(input, &TextInputObject::finished, this, [this, texts](QuestionObject::Result result, const QString &text) {
        if (result != QuestionObject::R_Ok)
            return;
        const QGeoCoordinate coordinate = parseCoordinateText(text);
        if (!coordinate.isValid()) {
            emit showMessageDialog(texts->strError(), texts->strInvalidCoordinate());
            return;
        }
        emit moveMapCenter(coordinate);
    });
    emit showTextInputDialog(input);
}

void AppManager::showTrackPointList(MenuInfoItem *entry)
{
    Track *track = editedTrack();
    if (!track)
        return;
    auto *list = new TrackPointListObject(track, m_trackManager, this, this);
    connect(list, &TrackPointListObject::finished, this, [this, entry, list]() {
        entry->update_visible(m_trackManager->editingMode() == TrackManager::EM_Editing);
        list->deleteLater();
    });
    registerManager(list);
    connect(m_trackManager, &TrackManager::editingModeChanged, list, &TrackPointListObject::requestClose);
    emit showTrackPointListDialog(list);
    entry->update_visible(false);
}

Track *AppManager::editedTrack() const
{
    return m_trackManager->trackListSource()->getTrackWithId(m_globalSettings->lastEditTrackId());
}

Track *AppManager::loadedRoute() const
{
    return m_trackManager->loadedTracks()->getTrackWithId(m_globalSettings->lastRouteId());
}
