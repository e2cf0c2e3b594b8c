// The map pop-up menu (the actions at a pressed point of the map), the waypoint actions on
// tracks that the menus and QML call, and the small dialogs they open: the start of a route's
// distance markers and the map screenshot.

#include "app/appmanager.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>

#include "app/applicationevents.h"
#include "app/applogging.h"
#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "elevation/abstractelevationdataprovider.h"
#include "genericonlinemap/utils.h"
#include "media/mediaentry.h"
#include "media/mediaentrylist.h"
#include "platform/file/pngfilewriter.h"
#include "search/reversegeocodefetcher.h"
#include "settings/globalsettings.h"
#include "settings/reversegeocodeconstants.h"
#include "settings/units/unithandler.h"
#include "tracks/sensormanager.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "ui/fontawesomesymbols.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"
#include "waypoints/overlaymanager.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"
#include "waypoints/trackwaypointmanager.h"

namespace {

// The rows of the distance-marker question, by the value each row carries.
enum DistanceMarkerStart : int {
    DMS_SelectedPosition = 0,
    DMS_CurrentPosition = 1,
    DMS_RouteStartPosition = 2
};

constexpr int SCREENSHOT_TOAST_MS = 3000;
constexpr int NEW_FILE_CODE_SCREENSHOT = 1;

} // namespace

MenuInfoItemList *AppManager::createMapPopupMenu(const QGeoCoordinate &coordinate, const QSizeF &mapSizePixels,
                                                 const QPointF &clickPosition)
{
    auto *list = new MenuInfoItemList(this);
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    Translator *translator = Translator::instance();

    // The tracks are guarded: the user may delete one while the menu is open.
    TrackList *tracks = m_trackManager->trackListSource();
    if (Track *found = tracks->getTrackWithId(m_globalSettings->lastEditTrackId())) {
        const QPointer<Track> track(found);
        createMenuEntry(list, translator->strAddWaypoint(), symbols->fa_map_marker(), true,
                        [this, track, coordinate]() {
                            if (track)
                                addTrackWaypoint(track, coordinate);
                        });
        createMenuEntry(list, translator->strAddPhotoWaypoint(), symbols->fa_camera(), true,
                        [this, track, coordinate]() {
                            if (track)
                                addTrackPhotoWaypoint(track, coordinate);
                        });
    }
    if (Track *found = tracks->getTrackWithId(m_globalSettings->lastRouteId())) {
        const QPointer<Track> route(found);
        createMenuEntry(list, translator->strSetDistanceMarkersStartPosition(), symbols->fa_copy(), true,
                        [this, route, coordinate]() {
                            if (route)
                                showTrackDistanceMarkerStartPositionDialog(route, coordinate);
                        });
    }
    createMenuEntry(list, translator->strAddBookmark(), symbols->fa_bookmark(), true,
                    [this, coordinate]() { m_overlayManager->addBookmark(nullptr, coordinate); });
    createMenuEntry(list, translator->strCenterMapHere(), symbols->fa_crosshairs(), true,
                    [this, coordinate]() { emit moveMapCenter(coordinate); });
    createMenuEntry(list, translator->strCopyCoordinateClipboard(), symbols->fa_copy(), true,
                    [this, coordinate]() { copyCoordinateToClipboard(coordinate); });
    createMenuEntry(list, translator->strAltitude(), symbols->fa_area_chart(), true,
                    [this, coordinate]() { showAltitudeAt(coordinate); });
    createMenuEntry(list, translator->strSwitchMap(), symbols->fa_globe(), true,
                    [this, coordinate]() { m_mapManager->showSwitchMapDialog(coordinate, true); });
    createMenuEntry(list, translator->strNavigateHere(), symbols->fa_search(), true,
                    [this, coordinate]() { emit requestNavigateTo(coordinate); });
    if (m_mapManager->supportsReverseGeoCoding(MapManager::L_Main))
        createMenuEntry(list, translator->strWhatIsHere(), symbols->fa_question_circle(), true,
                        [this, coordinate]() { showPlaceNameAt(coordinate); });
    createMenuEntry(list, translator->strSetMapCenterHere(), symbols->fa_crosshairs(), true,
                    [this, mapSizePixels, clickPosition]() { setMapCenterHere(mapSizePixels, clickPosition); });
    return list;
}

void AppManager::releaseMapPopupMenu(MenuInfoItemList *list)
{
    if (list && list->parent() == this)
        list->deleteLater();
}

void AppManager::copyCoordinateToClipboard(const QGeoCoordinate &coordinate)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(UnitHandler::instance()->convertGeoCoordinateToString(coordinate));
}

// A provider of its own per question, so answers never mix; it goes with its answer. A missing
// elevation file is told by the provider (its message dialog) before the answer arrives.
void AppManager::showAltitudeAt(const QGeoCoordinate &coordinate)
{
    Translator *translator = Translator::instance();
    AbstractElevationDataProvider *provider = createElevationDataProvider(true, false);
    if (!provider) {
        emit showToast(translator->strNothingFound(), false);
        return;
    }
    connect(
        provider, &AbstractElevationDataProvider::altitudeDataReady, this,
        [this, provider, translator](const QVector<double> &altitudes, const QList<QGeoCoordinate> &, bool canceled) {
            provider->deleteLater();
            const double altitude = altitudes.isEmpty() ? AbstractElevationDataProvider::NO_DATA : altitudes.first();
            if (canceled || !(altitude > AbstractElevationDataProvider::NO_DATA)) {
                emit showToast(translator->strNothingFound(), false);
                return;
            }
            UnitHandler *units = UnitHandler::instance();
            const double value = units->convertMetersToShortDistance(altitude);
            emit showToast(
                QStringLiteral("%1: %2 %3")
                    .arg(translator->strAltitude(), QString::number(qRound(value)), units->getShortDistanceString()),
                false);
        });
    provider->getAltitudeAsync(coordinate);
}

// Only the online service names places here: no map data is searched, so with the map alone
// (the entry shows there only over a Mapsforge map) nothing is found.
void AppManager::showPlaceNameAt(const QGeoCoordinate &coordinate)
{
    Translator *translator = Translator::instance();
    if (m_globalSettings->reverseGeoCodeMode() == ReverseGeoCodeConstants::PT_MapOnly) {
        emit showMessageDialog(translator->strWhatIsHere(), translator->strNothingFound());
        return;
    }
    auto *fetcher = new ReverseGeoCodeFetcher(this);
    fetcher->setTimeoutMs(m_reverseGeoCodeTimeoutMs);
    connect(fetcher, &ReverseGeoCodeFetcher::finished, this, [this, fetcher, translator](const QString &placeName) {
        fetcher->deleteLater();
        emit showMessageDialog(translator->strWhatIsHere(),
                               placeName.isEmpty() ? translator->strNothingFound() : placeName);
    });
    fetcher->fetch(coordinate);
}

// The map manager takes the real centre as the view's centre minus this offset, so the pressed
// point becomes the real centre; the middle of the view gives (0, 0).
void AppManager::setMapCenterHere(const QSizeF &mapSizePixels, const QPointF &clickPosition)
{
    const QPointF offset(mapSizePixels.width() / 2.0 - clickPosition.x(),
                         mapSizePixels.height() / 2.0 - clickPosition.y());
    m_globalSettings->set_mapCenterOffset(offset);
}

void AppManager::editTrackWaypoint(TrackWaypoint *wp, Track *track)
{
    auto *manager = new TrackWaypointManager(this);
    manager->set_appManager(this);
    manager->set_track(track);
    manager->set_referencePosition(m_mapManager->mapCenter());
    connect(manager, &TrackWaypointManager::editingFinished, manager, [manager]() { manager->deleteLater(); });
    manager->showWaypointEditor(wp);
}

TrackWaypoint *AppManager::addTrackWaypoint(Track *track, const QGeoCoordinate &position)
{
    if (!track || !position.isValid())
        return nullptr;
    return addWaypointToTrack(new TrackWaypoint(position), track);
}

TrackWaypoint *AppManager::addWaypointToTrack(TrackWaypoint *waypoint, Track *track)
{
    if (DatabaseManager *database = DatabaseManager::instance())
        database->saveTrackWaypoint(waypoint, track->dbRowId());
    track->waypointsSource()->append(waypoint);
    editTrackWaypoint(waypoint, track);
    return waypoint;
}

void AppManager::addTrackPhotoWaypoint(Track *track, const QGeoCoordinate &position)
{
    if (!track || !position.isValid())
        return;
    Translator *translator = Translator::instance();
    FilePickerObject *picker =
        FilePickerObject::create(translator->strAddPhotoWaypoint(), m_globalSettings->lastMediaImportPath(),
                                 FilePickerObject::getImageExtensions(true), FilePickerObject::FSM_Single);
    picker->setParent(this);
    picker->update_fileType(FilePickerObject::FT_Image);
    const QPointer<Track> guard(track);
    connect(picker, &FilePickerObject::pickingFinished, this,
            [this, picker, guard, position, translator](const QStringList &paths) {
                picker->deleteLater();
                if (paths.isEmpty() || !guard)
                    return;
                const QFileInfo source(paths.first());
                m_globalSettings->update_lastMediaImportPath(source.absolutePath());
                const QString folder = m_globalSettings->mediaPath();
                QDir().mkpath(folder);
                const QString target = getUniqueFileName(folder, source.completeBaseName(), source.suffix());
                if (!source.isFile() || !copyFile(source.absoluteFilePath(), target)) {
                    qCWarning(lcApp) << "Error while copying photo" << source.absoluteFilePath() << "to" << target;
                    emit showMessageDialog(translator->strError(), translator->strErrorCopyingFile().arg(
                                                                       QDir::toNativeSeparators(source.filePath())));
                    return;
                }
                auto *waypoint = new TrackWaypoint(position);
                waypoint->media()->append(new MediaEntry(MediaEntry::MT_Image, target, true));
                addWaypointToTrack(waypoint, guard);
            });
    emit requestFilePicker(picker);
}

void AppManager::showTrackDistanceMarkerStartPositionDialog(Track *track, const QGeoCoordinate &selectedPosition)
{
    Translator *translator = Translator::instance();
    SensorManager *sensors = m_trackManager->sensorManager();
    auto *selection = new ListSelectionObject(translator->strSetDistanceMarkersStartPosition(),
                                              ListSelectionObject::SM_SingleSelection, this);
    selection->rows()->append(new KeyValueItem(translator->strSelectedPosition(), int(DMS_SelectedPosition)));
    if (sensors->currentGeoPosition().isValid())
        selection->rows()->append(new KeyValueItem(translator->strCurrentPosition(), int(DMS_CurrentPosition)));
    selection->rows()->append(new KeyValueItem(translator->strRouteStartPosition(), int(DMS_RouteStartPosition)));

    const QPointer<Track> guard(track);
    connect(selection, &ListSelectionObject::finishedSingle, this,
            [this, selection, guard, selectedPosition, sensors](KeyValueItem *selectedItem) {
                selection->deleteLater();
                if (!selectedItem || !guard)
                    return;
                QGeoCoordinate start;
                switch (selectedItem->value().toInt()) {
                case DMS_SelectedPosition:
                    start = selectedPosition;
                    break;
                case DMS_CurrentPosition:
                    start = sensors->currentGeoPosition();
                    break;
                case DMS_RouteStartPosition: {
                    const QList<TrackPoint *> points = guard->getAllPoints();
                    if (!points.isEmpty())
                        start = points.first()->coordinate();
                    break;
                }
                default:
                    break;
                }
                if (!start.isValid())
                    return;
                emit m_trackManager->setDistanceMarkerStartPosition(guard, start);
                if (DatabaseManager *database = DatabaseManager::instance())
                    database->saveTrack(guard);
            });
    emit showListSelectionDialog(selection);
}

void AppManager::saveScreenshot(const QImage &image)
{
    Translator *translator = Translator::instance();
    FilePickerObject *picker = FilePickerObject::create(
        translator->strScreenshot(), m_globalSettings->lastScreenshotExportPath(),
        {FilePickerExtension(translator->strImages(), {QStringLiteral("*.png")})}, FilePickerObject::FSM_Save);
    picker->setParent(this);
    picker->update_suggestedFilename(QStringLiteral("Screenshot"));
    picker->update_fileType(FilePickerObject::FT_Image);
    connect(picker, &FilePickerObject::pickingFinished, this,
            [this, picker, image, translator](const QStringList &result) {
                picker->deleteLater();
                if (result.isEmpty())
                    return;
                const QString path = result.first();
                m_globalSettings->update_lastScreenshotExportPath(QFileInfo(path).absolutePath());
                QString error;
                if (!writePngFile(image, path, &error)) {
                    qCWarning(lcApp).noquote() << "Error while saving the screenshot:" << error;
                    return;
                }
                emit showToast(translator->strSuccess(), false, SCREENSHOT_TOAST_MS);
                QCoreApplication::postEvent(QCoreApplication::instance(),
                                            new NewFileEvent(NEW_FILE_CODE_SCREENSHOT, path, true));
            });
    showDesktopFilePicker(picker);
}
