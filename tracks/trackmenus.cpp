#include "tracks/trackmenus.h"

#include <functional>

#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "core/storage/databasemanager.h"
#include "media/charthelperobject.h"
#include "settings/globalsettings.h"
#include "tracks/sensormanager.h"
#include "tracks/sortedtracklist.h"
#include "tracks/trackcatalogue.h"
#include "tracks/trackcreator.h"
#include "tracks/trackforms.h"
#include "tracks/trackimporter.h"
#include "tracks/tracklist.h"
#include "tracks/trackloader.h"
#include "tracks/trackmanager.h"
#include "tracks/trackslogging.h"
#include "tracks/tracktransfer.h"
#include "ui/fontawesomesymbols.h"
#include "ui/translator.h"
#include "waypoints/trackwaypoint.h"

TrackMenus::TrackMenus(TrackManager *manager, TrackCatalogue *catalogue, TrackLoader *loader, TrackImporter *importer,
                       TrackCreator *creator, TrackForms *forms, TrackTransfer *transfer, DatabaseManager *database,
                       GlobalSettings *settings)
    : m_manager(manager)
    , m_catalogue(catalogue)
    , m_loader(loader)
    , m_importer(importer)
    , m_creator(creator)
    , m_forms(forms)
    , m_transfer(transfer)
    , m_database(database)
    , m_settings(settings)
{
}

void TrackMenus::createPopupMenuForListEntry(Track *track)
{
    MenuInfoItemList *entries = m_manager->popupMenuEntries();
    entries->clear();
    if (!track)
        return;
    Translator *texts = Translator::instance();
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    const QPointer<Track> guard(track);
    const auto add = [this, entries, guard](const QString &title, const QString &icon,
                                            std::function<void(Track *)> action) {
        MenuInfoItem *entry = entries->createItem(title, icon, true, MenuInfoItem::MT_Icon);
        QObject::connect(entry, &MenuInfoItem::triggered, m_manager, [guard, action]() {
            if (guard)
                action(guard);
        });
    };

    const Track::LoadedType loaded = track->loadedInMapType();
    const bool recording = m_manager->editingMode() == TrackManager::EM_Recording;
    if (loaded == Track::LT_Unloaded) {
        add(texts->strLoadAsTrack(), symbols->fa_plus(), [this](Track *t) { showTrackOnMap(t); });
        add(texts->strLoadAsRoute(), symbols->fa_plus(), [this](Track *t) { loadTrackAsRoute(t); });
    } else {
        // The track being recorded stays on the map while the recording runs.
        if (loaded != Track::LT_TrackRecording || !recording)
            add(texts->strUnload(), symbols->fa_minus(), [this](Track *t) { m_loader->unloadTrack(t, true); });
        add(texts->strGotoStart(), symbols->fa_map_pin(), [this](Track *t) { m_loader->gotoTrackStart(t); });
        add(texts->strMoveToTop(), symbols->fa_arrow_circle_o_up(), [this](Track *t) { m_loader->moveTrackToTop(t); });
    }
    if (loaded != Track::LT_TrackEditing && !recording)
        add(texts->strEditTrack(), symbols->fa_edit(), [this](Track *t) { m_manager->editTrack(t); });
    add(texts->strEditMetadata(), symbols->fa_edit(), [this](Track *t) { m_manager->showTrackEditForm(t); });
    add(texts->strWaypoints(), symbols->fa_map_marker(), [this](Track *t) { manageTrackWaypoints(t); });
    add(texts->strGraph(), symbols->fa_area_chart(), [this](Track *t) { showChart(t); });
    add(texts->strStats(), symbols->fa_line_chart(), [this](Track *t) { showStatistics(t); });
    add(texts->strUpload(), symbols->fa_upload(), [this](Track *t) { m_transfer->showUploadServiceSelection(t); });
    add(texts->strExport(), symbols->fa_save(), [this](Track *t) { m_transfer->exportTrack(t); });
    add(texts->strClone(), symbols->fa_copy(), [this](Track *t) { m_transfer->cloneTrack(t); });
    if (loaded == Track::LT_Unloaded)
        add(texts->strDelete(), symbols->fa_trash(), [this](Track *t) { askDeleteTrack(t); });
    add(texts->strFixHeight(), symbols->fa_arrows_v(), [this](Track *t) { m_manager->fixTrackHeights(t); });
}

// The statistics and chart pages draw from the track's points. A track listed but not on the
// map holds none: its page gets a complete copy read from the database, as the export makes,
// which goes once the page is done with it. The statistics page computes its figures once,
// when it takes the track; the chart page samples the track at every redraw and tells its
// helper when it closes.
std::unique_ptr<Track> TrackMenus::copyForPage(Track *track)
{
    std::unique_ptr<Track> copy = m_transfer->completeCopy(track);
    if (!copy) {
        Translator *texts = Translator::instance();
        emit m_manager->showMessageDialog(texts->strError(), texts->strTrackPointsNotRead().arg(track->name()));
    }
    return copy;
}

void TrackMenus::showStatistics(Track *track)
{
    if (track->trackPointsLoaded()) {
        emit m_manager->showStatisticsForTrack(track);
        return;
    }
    if (std::unique_ptr<Track> copy = copyForPage(track)) {
        emit m_manager->showStatisticsForTrack(copy.get());
        copy.release()->deleteLater();
    }
}

void TrackMenus::showChart(Track *track)
{
    if (track->trackPointsLoaded()) {
        emit m_manager->showChartForTrack(track, nullptr);
        return;
    }
    std::unique_ptr<Track> copy = copyForPage(track);
    if (!copy)
        return;
    auto *helper = new ChartHelperObject(m_manager);
    copy->setParent(helper);
    QObject::connect(helper, &ChartHelperObject::finished, helper, &QObject::deleteLater);
    emit m_manager->showChartForTrack(copy.release(), helper);
}

void TrackMenus::createMapPopupMenuForListEntry(TrackWaypoint *wp, Track *track, QObject *appManager)
{
    MenuInfoItemList *entries = m_manager->mapPopupMenuEntries();
    entries->clear();
    if (!wp || !track)
        return;
    Translator *texts = Translator::instance();
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    const QPointer<TrackWaypoint> waypoint(wp);
    const QPointer<Track> guardedTrack(track);
    const QPointer<QObject> app(appManager);

    MenuInfoItem *details = entries->createItem(texts->strDetails(), symbols->fa_plus(), true, MenuInfoItem::MT_Icon);
    // The application manager lies above this library: it is reached by its invokable.
    QObject::connect(details, &MenuInfoItem::triggered, m_manager, [waypoint, guardedTrack, app]() {
        if (waypoint && guardedTrack && app)
            QMetaObject::invokeMethod(app, "editTrackWaypoint", Q_ARG(TrackWaypoint *, waypoint.data()),
                                      Q_ARG(Track *, guardedTrack.data()));
    });
    MenuInfoItem *moveHere =
        entries->createItem(texts->strMoveMapHere(), symbols->fa_arrows(), true, MenuInfoItem::MT_Icon);
    QObject::connect(moveHere, &MenuInfoItem::triggered, m_manager, [this, waypoint]() {
        if (waypoint)
            emit m_manager->moveMapCenter(waypoint->position());
    });
    MenuInfoItem *navigate =
        entries->createItem(texts->strNavigateHere(), symbols->fa_search(), true, MenuInfoItem::MT_Icon);
    QObject::connect(navigate, &MenuInfoItem::triggered, m_manager, [this, waypoint]() {
        if (waypoint)
            emit m_manager->requestNavigateTo(waypoint->position());
    });
}

void TrackMenus::loadTrackAsRoute(Track *track)
{
    // At most one track is the route; taking a track that is not listed off the map does nothing.
    if (m_settings && m_settings->lastRouteId() > 0) {
        Track *route = m_manager->trackListSource()->getTrackWithId(m_settings->lastRouteId());
        if (route && route != track && route->loadedInMapType() == Track::LT_Route)
            m_loader->unloadTrack(route, true);
    }
    m_loader->loadTrack(track, Track::LT_Route, m_settings ? m_settings->trackWaypointLimit() : -1, false);
}

void TrackMenus::askDeleteTrack(Track *track)
{
    Translator *texts = Translator::instance();
    auto *question = new QuestionObject(texts->strDelete(), texts->strWarningDeleteTrack(), m_manager);
    const QPointer<Track> guard(track);
    QObject::connect(
        question, &QuestionObject::finished, m_manager, [this, texts, question, guard](QuestionObject::Result result) {
            question->deleteLater();
            if (result != QuestionObject::R_Ok || !guard)
                return;
            if (!m_catalogue->deleteTrack(guard)) {
                qCWarning(lcTracks) << "Track not deleted, kept:" << guard->dbRowId() << guard->name();
                emit m_manager->showMessageDialog(texts->strError(), texts->strTrackNotDeleted().arg(guard->name()));
            }
        });
    emit m_manager->showQuestionDialog(question);
}

void TrackMenus::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    MenuInfoItemList *top = m_manager->topMenus();
    MenuInfoItem *search = top->createItem(translator->strSearch(), symbols->fa_search(), true, MenuInfoItem::MT_Icon);
    QObject::connect(search, &MenuInfoItem::triggered, m_manager, &AbstractManager::toggleSearchField);
    createSortMenu(top->createItem(translator->strSort(), symbols->fa_sort(), true, MenuInfoItem::MT_Icon), symbols,
                   translator);
    createMoreMenu(top->createItem(translator->strMore(), symbols->fa_bars(), true, MenuInfoItem::MT_Icon), symbols,
                   translator);
    createCompassMenu(symbols, translator);
}

void TrackMenus::createSortMenu(MenuInfoItem *sort, FontAwesomeSymbols *symbols, Translator *translator)
{
    struct SortEntry {
        QString key;
        QString icon;
        SortedTrackList::SortType sortType;
        bool ascending;
    };
    const SortEntry entries[] = {
        {translator->strSortByName(), symbols->fa_sort_alpha_asc(), SortedTrackList::ST_Name, true},
        {translator->strSortByName(), symbols->fa_sort_alpha_desc(), SortedTrackList::ST_Name, false},
        {translator->strSortByDate(), symbols->fa_sort_numeric_asc(), SortedTrackList::ST_Date, true},
        {translator->strSortByDate(), symbols->fa_sort_numeric_desc(), SortedTrackList::ST_Date, false},
        {translator->strSortByDistance(), symbols->fa_sort_numeric_asc(), SortedTrackList::ST_Distance, true},
        {translator->strSortByDistance(), symbols->fa_sort_numeric_desc(), SortedTrackList::ST_Distance, false},
        {translator->strSortByDuration(), symbols->fa_sort_numeric_asc(), SortedTrackList::ST_Duration, true},
        {translator->strSortByDuration(), symbols->fa_sort_numeric_desc(), SortedTrackList::ST_Duration, false},
    };
    const QString title = QStringLiteral("%1 %2");
    for (const SortEntry &entry : entries) {
        const QString direction = entry.ascending ? translator->strAscending() : translator->strDescending();
        MenuInfoItem *item =
            sort->subMenus()->createItem(title.arg(entry.key, direction), entry.icon, true, MenuInfoItem::MT_Icon);
        const SortedTrackList::SortType sortType = entry.sortType;
        const bool ascending = entry.ascending;
        QObject::connect(item, &MenuInfoItem::triggered, m_manager,
                         [this, sortType, ascending]() { m_manager->trackList()->setSorting(sortType, ascending); });
    }
}

void TrackMenus::createMoreMenu(MenuInfoItem *more, FontAwesomeSymbols *symbols, Translator *translator)
{
    MenuInfoItemList *entries = more->subMenus();
    const auto add = [this, entries](const QString &title, const QString &icon, bool onCheckedTracks,
                                     std::function<void()> action) {
        MenuInfoItem *entry = entries->createItem(title, icon, true, MenuInfoItem::MT_Icon);
        QObject::connect(entry, &MenuInfoItem::triggered, m_manager, std::move(action));
        if (onCheckedTracks)
            m_checkedTrackEntries.append(entry);
    };
    add(translator->strImportTracks(), symbols->fa_plus_circle(), false, [this]() { pickTracksToImport(); });
    add(translator->strUnloadAll(), symbols->fa_minus(), false, [this]() { m_loader->unloadAllTracks(); });
    add(translator->strSelectAll(), symbols->fa_check(), false, [this]() { selectAllShown(); });
    add(translator->strDeselectAll(), symbols->fa_square_o(), false,
        [this]() { m_manager->trackListSource()->setAllChecked(false); });
    add(translator->strDeleteSelected(), symbols->fa_trash(), true, [this]() { askDeleteCheckedTracks(); });
    add(translator->strLoadSelected(), symbols->fa_plus(), true, [this]() { loadCheckedTracks(); });
    add(translator->strRemoveSelectedFromMap(), symbols->fa_minus(), true, [this]() { unloadCheckedTracks(); });
    add(translator->strFilter(), symbols->fa_filter(), false, [this]() { m_forms->showFilterDialog(); });
    add(translator->strEditSelected(), symbols->fa_edit(), true, [this]() { m_forms->showMultiMetadataEditDialog(); });
    add(translator->strMergeSelected(), symbols->fa_chain(), true, [this]() { m_creator->mergeSelectedTracks(); });

    // QML triggers the entry as it opens the sub-menu.
    QObject::connect(more, &MenuInfoItem::triggered, m_manager, [this]() { updateCheckedTrackEntries(); });
}

void TrackMenus::createCompassMenu(FontAwesomeSymbols *symbols, Translator *translator)
{
    MenuInfoItemList *entries = m_manager->compassMenus();
    SensorManager *sensors = m_manager->sensorManager();
    // Whether there is a compass is asked once: the entry keeps the visibility it has now.
    m_compassEntry = entries->createItem(translator->strCompass(), symbols->fa_compass(), sensors->isCompassSupported(),
                                         MenuInfoItem::MT_Icon);
    m_gpsEntry = entries->createItem(translator->strGPS(), symbols->fa_location_arrow(), true, MenuInfoItem::MT_Icon);
    m_manualEntry =
        entries->createItem(translator->strManualMode(), symbols->fa_hand_rock_o(), true, MenuInfoItem::MT_Icon);
    m_offEntry = entries->createItem(translator->strOff(), symbols->fa_toggle_off(), true, MenuInfoItem::MT_Icon);
    m_offEntry->update_checked(true);

    TrackManager *manager = m_manager;
    const auto choose = [manager](MenuInfoItem *entry, TrackManager::RotationMode mode) {
        QObject::connect(entry, &MenuInfoItem::triggered, manager,
                         [manager, mode]() { manager->update_rotationMode(mode); });
    };
    choose(m_compassEntry, TrackManager::RM_Compass);
    choose(m_gpsEntry, TrackManager::RM_GPS);
    choose(m_manualEntry, TrackManager::RM_Manual);
    choose(m_offEntry, TrackManager::RM_Off);

    const QPointer<MenuInfoItem> compass(m_compassEntry);
    QObject::connect(sensors, &SensorManager::isCompassActiveChanged, manager, [manager, compass](bool active) {
        if (compass)
            compass->update_checked(active && manager->rotationMode() == TrackManager::RM_Compass);
        if (!active && manager->rotationMode() == TrackManager::RM_Compass)
            manager->update_rotationMode(TrackManager::RM_Off);
    });
    // Heard by the sensor manager itself, which goes after the manager's menus when the manager
    // is torn down: the guards make it do nothing then.
    const QPointer<TrackManager> guardedManager(manager);
    const QPointer<MenuInfoItem> gps(m_gpsEntry);
    QObject::connect(
        sensors, &SensorManager::isCourseTrackingChanged, sensors,
        [guardedManager, gps](bool tracking) {
            if (gps)
                gps->update_checked(tracking);
            if (!tracking && guardedManager && guardedManager->rotationMode() == TrackManager::RM_GPS)
                guardedManager->update_rotationMode(TrackManager::RM_Off);
        },
        Qt::DirectConnection);
    QObject::connect(m_manager, &TrackManager::rotationModeChanged, m_manager,
                     [this](TrackManager::RotationMode mode) { onRotationModeChanged(mode); });
}

void TrackMenus::onRotationModeChanged(int mode)
{
    m_compassEntry->update_checked(mode == TrackManager::RM_Compass);
    m_gpsEntry->update_checked(mode == TrackManager::RM_GPS);
    m_manualEntry->update_checked(mode == TrackManager::RM_Manual);
    m_offEntry->update_checked(mode == TrackManager::RM_Off);

    SensorManager *sensors = m_manager->sensorManager();
    if (mode == TrackManager::RM_Compass)
        sensors->startCompass();
    else if (!m_settings || !m_settings->showMagneticCompass())
        sensors->stopCompass();
    if (mode == TrackManager::RM_GPS)
        sensors->startCourseTracking();
    else
        sensors->stopCourseTracking();
    if (mode == TrackManager::RM_Off)
        emit m_manager->changeMapBearing(0.0);
}

void TrackMenus::updateCheckedTrackEntries()
{
    const bool anyChecked = !m_manager->trackList()->checkedTracks().isEmpty();
    for (const QPointer<MenuInfoItem> &entry : qAsConst(m_checkedTrackEntries)) {
        if (entry)
            entry->update_visible(anyChecked);
    }
}

void TrackMenus::selectAllShown()
{
    m_manager->trackListSource()->setAllChecked(false);
    const SortedTrackList *shown = m_manager->trackList();
    for (int row = 0; row < shown->rowCount(); ++row) {
        if (Track *track = shown->get(row))
            track->set_checked(true);
    }
}

void TrackMenus::pickTracksToImport()
{
    Translator *translator = Translator::instance();
    FilePickerObject *picker = FilePickerObject::create(
        translator->strImportTracks(), m_settings ? m_settings->lastTrackImportPath() : QString(),
        FilePickerObject::getTrackExtensions(true), FilePickerObject::FSM_Multi);
    picker->update_fileType(FilePickerObject::FT_Track);
    // The manager holds the picker until its answer, which ends it.
    picker->setParent(m_manager);
    QObject::connect(picker, &FilePickerObject::pickingFinished, m_manager, [this, picker](const QStringList &files) {
        picker->deleteLater();
        m_importer->importPickedTracks(files);
    });
    emit m_manager->requestFilePicker(picker);
}

void TrackMenus::askDeleteCheckedTracks()
{
    if (m_manager->trackList()->checkedTracks().isEmpty())
        return;
    Translator *translator = Translator::instance();
    auto *question =
        new QuestionObject(translator->strDeleteSelected(), translator->strDeleteSelectedTracksWarning(), m_manager);
    QObject::connect(question, &QuestionObject::finished, m_manager, [this, question](QuestionObject::Result result) {
        question->deleteLater();
        if (result != QuestionObject::R_Ok)
            return;
        // A track on the map is never deleted; one whose rows could not be deleted stays listed.
        for (Track *track : m_manager->trackList()->checkedTracks()) {
            if (track->loadedInMapType() == Track::LT_Unloaded && !m_catalogue->deleteTrack(track))
                qCWarning(lcTracks) << "Selected track not deleted, kept:" << track->dbRowId() << track->name();
        }
    });
    emit m_manager->showQuestionDialog(question);
}

void TrackMenus::loadCheckedTracks()
{
    const int waypointLimit = m_settings ? m_settings->trackWaypointLimit() : -1;
    for (Track *track : m_manager->trackList()->checkedTracks()) {
        if (track->loadedInMapType() == Track::LT_Unloaded)
            m_loader->loadTrack(track, Track::LT_Track, waypointLimit, false);
    }
}

void TrackMenus::unloadCheckedTracks()
{
    for (Track *track : m_manager->trackList()->checkedTracks()) {
        if (track->loadedInMapType() == Track::LT_Unloaded)
            continue;
        // The recording writes into the segments of its track: they stay while it runs.
        if (m_manager->editingMode() == TrackManager::EM_Recording
            && track->loadedInMapType() == Track::LT_TrackRecording)
            continue;
        m_loader->unloadTrack(track, true);
    }
}

void TrackMenus::showTrackOnMap(Track *track)
{
    m_loader->loadTrack(track, Track::LT_Track, m_settings ? m_settings->trackWaypointLimit() : -1, true);
    if (m_settings && !m_settings->desktopWindowMode())
        emit m_manager->requestAllSubViewsClose();
}

void TrackMenus::manageTrackWaypoints(Track *track)
{
    if (!track)
        return;
    // Listed afresh each time: a second request must not list the waypoints twice.
    if (!track->waypointsLoaded() && m_database) {
        track->waypointsSource()->clear();
        track->waypointsSource()->append(m_database->loadTrackWaypoints(track->dbRowId(), -1));
    }
    emit m_manager->requestShowManageTrackWaypoints(track, m_manager->mapCenter());
}
