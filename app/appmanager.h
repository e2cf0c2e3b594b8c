#pragma once

#include <QGeoCoordinate>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

#include "app/abstractmanager.h"
#include "app/desktopfiledialogs.h"
#include "core/storage/databaserestore.h"
#include "maps/actionparsertargets.h"
#include "maps/mapmanager.h"
#include "search/reversegeocodefetcher.h"
#include "settings/filedownloadinfo.h"

class AbstractActionParser;
class CategoryManager;
class ComboBoxField;
class ExternalRequestEvent;
class FilePickerObject;
class GenericFieldList;
class MapManager;
class MenuInfoItem;
class MenuInfoItemList;
class OverlayManager;
class PoiSearchManager;
class QuestionObject;
class QEvent;
class Track;
class TrackManager;
class TrackPointListObject;
class TrackWaypoint;
class WaypointCategoryManager;

/// The one root manager of the process, declared by the main QML page. It creates and owns
/// the central managers (maps, waypoint categories, overlays, POI search, tracks), relays the
/// dialog requests of every registered manager as its own signals so QML listens to one
/// object, serves file-picker requests with the desktop dialogs, and, as the event filter of
/// the application object, hands imports and map-engine events to the managers.
///
/// States: AS_Idle after construction; QML sets AS_Initialized once its pages exist, which
/// runs the first-start steps; the settings dialog sets AS_Uninitialized while the maps
/// reload. Application events (map engines, map files, new files, import requests) that
/// arrive in any other state than AS_Initialized are held, in order, and handled once the
/// state becomes AS_Initialized; nothing that arrives early is lost. GUI thread only.
class AppManager : public AbstractManager, public ActionParserTargets
{
    Q_OBJECT
    Q_PROPERTY(AppState appState READ appState WRITE set_appState NOTIFY appStateChanged)
    Q_PROPERTY(MapManager *mapManager READ mapManager NOTIFY mapManagerChanged)
    Q_PROPERTY(TrackManager *trackManager READ trackManager NOTIFY trackManagerChanged)
    Q_PROPERTY(bool isMeasuringDistance READ isMeasuringDistance NOTIFY isMeasuringDistanceChanged)
    Q_PROPERTY(WaypointCategoryManager *waypointCategoryManager READ waypointCategoryManager NOTIFY
                   waypointCategoryManagerChanged)
    Q_PROPERTY(OverlayManager *overlayManager READ overlayManager NOTIFY overlayManagerChanged)
    Q_PROPERTY(PoiSearchManager *poiSearchManager READ poiSearchManager NOTIFY poiSearchManagerChanged)
    Q_PROPERTY(MenuInfoItemList *allTopMenus READ allTopMenus NOTIFY allTopMenusChanged)

public:
    enum AppState {
        AS_Idle = 0,
        AS_Initialized = 1,
        AS_Uninitialized = 2
    };
    Q_ENUM(AppState)

    /// The last application version whose first-start steps have run.
    static constexpr int CURRENT_APP_VERSION = 237;
    /// A file above this size with the suffix "zip" is a map, otherwise a style archive.
    static const qint64 MAP_ZIP_MIN_SIZE = 10485760;

    explicit AppManager(QObject *parent = nullptr);
    ~AppManager() override;

    AppState appState() const { return m_appState; }
    MapManager *mapManager() const { return m_mapManager; }
    TrackManager *trackManager() const { return m_trackManager; }
    bool isMeasuringDistance() const { return m_isMeasuringDistance; }
    WaypointCategoryManager *waypointCategoryManager() const { return m_waypointCategoryManager; }
    OverlayManager *overlayManager() const { return m_overlayManager; }
    PoiSearchManager *poiSearchManager() const { return m_poiSearchManager; }
    MenuInfoItemList *allTopMenus() const { return m_allTopMenus; }
    /// The settings dialog's search state between openings; never stored.
    QVariantMap &searchStates() { return m_searchStates; }

    /// What importLocalFile did with a file.
    enum ImportOutcome {
        IO_Queued = 0,             ///< an import request waits on the application event queue
        IO_ElevationCopied = 1,    ///< copied into the elevation data folder
        IO_ElevationInPlace = 2,   ///< an elevation tile that already lies where it is found
        IO_ElevationNotCopied = 3, ///< an elevation tile whose copy failed
        IO_UnknownType = 4         ///< nothing: the program cannot import the file
    };

    /// Whether QML may accept a drop: always.
    Q_INVOKABLE bool acceptDroppedUrls(const QList<QUrl> &urls);
    /// Imports the local files of the dropped URLs, in order (importFiles).
    Q_INVOKABLE void processImportUrls(const QList<QUrl> &urls);
    /// Imports the files in order and tells the user what could not be imported (one message
    /// naming every file of an unknown type) and where copied elevation tiles went.
    void importFiles(const QStringList &filePaths);
    /// Sorts one file by its suffix (ignoring case): maps, images, POI databases, tracks
    /// and style archives become import requests on the application event queue; an
    /// elevation tile is copied into the elevation data folder. Needs no application
    /// manager: requests wait in the queue until one takes them. Tells nobody anything but
    /// the log.
    static ImportOutcome importLocalFile(const QString &filePath);
    /// Starts the import the request asks for; true when the request is consumed.
    bool processExternalRequest(ExternalRequestEvent *event);

    /// After delay milliseconds, moves the map zoom by amount, kept within 0 to 22.
    Q_INVOKABLE void zoomDelayed(double amount, int delay);
    /// Whether a zoom of zoomDelayed still waits for its delay to run out.
    bool isZoomPending() const { return m_pendingZooms > 0; }
    /// Nothing on the desktop: pickers are served by the desktop dialogs.
    Q_INVOKABLE void showMobileSystemFilePicker(FilePickerObject *info);
    Q_INVOKABLE void test();

    bool eventFilter(QObject *watched, QEvent *event) override;

    /// Shows the desktop dialog that the picker's selection mode asks for and answers with
    /// pickingFinished(paths), once, after the dialog closed (empty when cancelled; at once
    /// and empty for an unknown mode). Writes nothing into the picker and keeps no
    /// reference to it. Uses nothing of an application manager.
    static void showDesktopFilePicker(FilePickerObject *info);

    /// The dialogs that showDesktopFilePicker runs; the platform's until replaced.
    /// Replacing them is for tests.
    static DesktopFileDialogs &desktopFileDialogs();

    /// The zoom that one step of the zoom buttons leads to from zoom: its whole part plus
    /// one (at most 22), or minus one (at least 0).
    static double zoomStepTarget(double zoom, bool zoomIn);
    /// Reads "latitude, longitude" in decimal degrees (a comma, semicolon or blanks between);
    /// an invalid coordinate when the text is none or lies outside the globe.
    static QGeoCoordinate parseCoordinateText(const QString &text);

    // The map pop-up menu and the small dialogs it opens (appmappopup.cpp).

    /// A new list of the actions at coordinate, the point pressed at clickPosition of a map view of
    /// mapSizePixels: the edited track's waypoint entries, the current route's distance-marker
    /// entry, then the entries for any point. Each entry holds copies of what its action needs,
    /// never a reference to the view. The list is a child of this manager until
    /// releaseMapPopupMenu, which QML calls when the menu closes.
    Q_INVOKABLE MenuInfoItemList *createMapPopupMenu(const QGeoCoordinate &coordinate, const QSizeF &mapSizePixels,
                                                     const QPointF &clickPosition);
    /// Deletes a list of createMapPopupMenu later, so an entry still running finishes first.
    Q_INVOKABLE void releaseMapPopupMenu(MenuInfoItemList *list);
    /// Opens the edit form of waypoint wp of track with a waypoint manager of its own, which
    /// goes away once the form ends.
    Q_INVOKABLE void editTrackWaypoint(TrackWaypoint *wp, Track *track);
    /// Adds a waypoint at position to track, stores it with the track, shows it on the map and
    /// opens its edit form; returns it (null without a track or a valid position).
    Q_INVOKABLE TrackWaypoint *addTrackWaypoint(Track *track, const QGeoCoordinate &position);
    /// Asks for one image, copies it into the media folder and adds a waypoint at position
    /// with it as its photo (addTrackWaypoint). A cancelled picker or a failed copy adds
    /// nothing; the failure is told.
    Q_INVOKABLE void addTrackPhotoWaypoint(Track *track, const QGeoCoordinate &position);
    /// Asks from where the distance markers of track are counted (the selected position, the
    /// current position while one is known, the track's first point) and stores the answer
    /// with the track.
    Q_INVOKABLE void showTrackDistanceMarkerStartPositionDialog(Track *track, const QGeoCoordinate &selectedPosition);
    /// Asks where to save image and writes it there as PNG, whatever the file's suffix; the
    /// folder becomes the next start folder. Success is told and announced as a new file.
    Q_INVOKABLE void saveScreenshot(const QImage &image);

    /// The Wi-Fi uploader dialog (showFieldEditDialog, wifiuploaderdialog.cpp): the port, the
    /// address to open with its access code, and a button that starts and stops an uploader of
    /// its own (a child of the form). Closing the dialog deletes the uploader, so the server
    /// never outlives it; each opening starts idle.
    Q_INVOKABLE void showWifiUploaderDialog();
    /// The inactivity time-out of the "What's here?" look-up; lowering it is for tests.
    void setReverseGeoCodeTimeoutMs(int timeoutMs) { m_reverseGeoCodeTimeoutMs = timeoutMs; }

    /// The compiled-in changelog: newest version first, each version a header line
    /// "version (dd-mm-yyyy)" and its "- " change lines, the pieces separated by "##---##".
    static const QString CHANGELOG_RESOURCE;
    /// Reads a whole text file as UTF-8 (null when unreadable); showChangelog reads
    /// CHANGELOG_RESOURCE with it. Replacing it is for tests.
    static std::function<QString(const QString &path)> &changelogReader();

    /// What the user is told about the main database at start-up: why it (opened read-only,
    /// or not at all) or the waiting restore file could not be used and what to do, or where
    /// the database replaced by a restore was kept; empty when there is nothing to tell.
    /// Names files and folders only, never the storage layer's technical detail.
    static QString storageNoticeText(const QString &databasePath, bool usable, bool readOnly,
                                     DatabaseRestore::Reason restoreReason, const QString &replacedDatabasePath);

public slots:
    /// Builds the application settings form anew (its fields edit the settings live; Close
    /// saves them, with the form's search state) and asks QML to show it with showFieldEdit.
    void showAppSettings();

    /// The result handlers of the settings dialog's four transfer buttons; each takes the
    /// picker's answer (only its first path counts; none when the user cancelled) and first
    /// makes that file's folder the start folder of the next transfer (lastAppDatabaseExportPath).
    /// exportAppDatabase writes a consistent copy of the open main database there; the main
    /// database itself and a waiting restore file are refused.
    void exportAppDatabase(const QStringList &paths);
    /// Copies a main database to the restore file that the next start swaps in. A file the
    /// start-up would refuse, or the waiting restore file itself, is refused at once and
    /// leaves any waiting restore file as it was.
    void importAppDatabase(const QStringList &paths);
    /// Writes the settings file (never the credentials of the online services); an existing
    /// file is replaced only by a complete new one.
    void exportSettings(const QStringList &paths);
    /// Applies a settings file and asks to close the settings dialog; a file that is no
    /// settings file changes nothing and keeps the dialog open.
    void importSettings(const QStringList &paths);

    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false.
    bool set_appState(AppManager::AppState appState);
    bool update_mapManager(MapManager *mapManager);
    bool update_trackManager(TrackManager *trackManager);
    bool update_isMeasuringDistance(bool isMeasuringDistance);
    bool update_waypointCategoryManager(WaypointCategoryManager *waypointCategoryManager);
    bool update_overlayManager(OverlayManager *overlayManager);
    bool update_poiSearchManager(PoiSearchManager *poiSearchManager);
    bool update_allTopMenus(MenuInfoItemList *allTopMenus);

signals:
    void appStateChanged(AppManager::AppState appState);
    void mapManagerChanged(MapManager *mapManager);
    void trackManagerChanged(TrackManager *trackManager);
    void isMeasuringDistanceChanged(bool isMeasuringDistance);
    void waypointCategoryManagerChanged(WaypointCategoryManager *waypointCategoryManager);
    void overlayManagerChanged(OverlayManager *overlayManager);
    void poiSearchManagerChanged(PoiSearchManager *poiSearchManager);
    void allTopMenusChanged(MenuInfoItemList *allTopMenus);

    void requestMapReload();
    void hideMapControls();
    void showManageMaps();
    void showManageStyles();
    void showManageTracks();
    void showManageOverlays();
    void showManageCategories(CategoryManager *manager);
    void showFilePicker(FilePickerObject *info);
    /// Asks QML for the program's own file browser page, which answers info.
    void showFileBrowser(FilePickerObject *info);
    void takeMapScreenshot();
    void showTrackPointListDialog(TrackPointListObject *info);
    void showManageTrackWaypoints(Track *track, QGeoCoordinate referencePosition);
    void showPoiSearchPage();
    void showManageLiveTracking();
    void lockScreen();
    void toggleMagnifier();
    void showMap3DView();
    /// A settings file was imported: every open settings page closes, as it shows the values
    /// from before.
    void settingsImported();

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private slots:
    void createFilePicker(FilePickerObject *info);
    /// Posts every queued import request to the application object, oldest first.
    void processQueuedEvents();
    /// Builds the sensor settings form anew (position source, recording thresholds, ports and
    /// the position endpoint's token, edited live; Close saves them) and asks QML to show it
    /// with showFieldEdit.
    void showSensorSettings();
    /// The information page: copyright, the user guide's pages and the changelog (showFieldEdit).
    void showInfoPage();
    /// The file browser on the data folder (showFileBrowser); what it picks is dropped.
    void openFileBrowser();
    /// The changelog as a dialog (showFieldEditDialog); shown after every update. Returns the
    /// form, which is deleted when the dialog closes.
    GenericFieldList *showStartScreenInfo();
    /// The first choice of units and theme, each stored as it is made (showFieldEditDialog).
    /// Returns the form, deleted when the dialog closes; null without settings.
    GenericFieldList *showFirstStartWizard();

private:
    /// Combo boxes of the temperature unit and the unit system, bound to their settings:
    /// no parent and no section; the caller sets the section and appends them.
    ComboBoxField *createTemperatureUnitField();
    ComboBoxField *createDistanceMetricField();
    /// Appends one entry per changelog version to fields, in the given section.
    void showChangelog(GenericFieldList *fields, const QString &section);

    void onAppStateChanged(AppManager::AppState appState);
    void runFirstStartSteps();
    /// Shows the first step; each next one when the object the previous step showed is
    /// destroyed (its dialog closed), so the dialogs come one after another, never stacked.
    void runStepsInTurn(QList<std::function<QObject *()>> steps);
    /// Runs the parser with this manager as its targets; after processingFinished (queued)
    /// the parser removes its file when that lies in the data folder and is deleted.
    void onActionParserCreated(AbstractActionParser *parser);

    // The files of action parsers go to the map, overlay and style managers.
    void importMap(const QString &path, MapManager::Layer layer) override;
    void importOverlay(const QString &path, bool loadInMap) override;
    void importStyle(const QString &path, MapManager::Layer layer) override;
    void reloadLayer(MapManager::Layer layer) override;
    void onKeepScreenOnChanged(bool keepScreenOn);
    void onMoveMapCenter(const QGeoCoordinate &coord);
    void onDownloadFinished(const FileDownloadInfo &downloadInfo, const QString &targetFile, bool canceled);
    bool handleApplicationEvent(QEvent *event);
    void holdEvent(QEvent *event);
    void postHeldEvents();
    /// The storage notice as a one-button question (its answer lets the first-start steps
    /// go on), once per manager; null when there is nothing to tell.
    QuestionObject *takeStorageNotice();
    static ImportOutcome copyElevationTile(const QString &filePath);

    // The main window's menus (appmenus.cpp), built once by createMenus. Each builder adds
    // one top-level entry with its sub-entries and actions; the bottom menu gets the Draw
    // track and Search route entries of the Tracks menu, whose visibility it also drives.
    struct TrackMenuEntries {
        MenuInfoItem *drawTrack = nullptr;
        MenuInfoItem *searchRoute = nullptr;
    };
    /// Creates an entry (an icon entry) on list and connects action, when given, to it.
    MenuInfoItem *createMenuEntry(MenuInfoItemList *list, const QString &title, const QString &icon, bool visible,
                                  std::function<void()> action = {});
    void createMapsMenu(FontAwesomeSymbols *symbols, Translator *translator);
    void createStylesMenu(FontAwesomeSymbols *symbols, Translator *translator);
    TrackMenuEntries createTracksMenu(FontAwesomeSymbols *symbols, Translator *translator);
    void createOverlaysMenu(FontAwesomeSymbols *symbols, Translator *translator);
    void createToolsMenu(FontAwesomeSymbols *symbols, Translator *translator);
    void createMoreMenu(FontAwesomeSymbols *symbols, Translator *translator);
    void fillAllTopMenus();
    void createBottomMenu(FontAwesomeSymbols *symbols, Translator *translator, const TrackMenuEntries &trackEntries);
    /// Lets the user pick the language of the map shown in the layer.
    void selectMapLanguage(MapManager::Layer layer);
    /// Asks for HGT files and copies each into the elevation data folder.
    void importElevationFiles();
    /// Asks for a coordinate and moves the map there.
    void showGotoCoordinate();
    /// Opens the list of points of the track being drawn; entry is List of points.
    void showTrackPointList(MenuInfoItem *entry);
    /// The track of lastEditTrackId among all tracks; null when there is none.
    Track *editedTrack() const;
    /// The track of lastRouteId on the map; null when there is none.
    Track *loadedRoute() const;

    // The actions of the map pop-up menu that need more than one call (appmappopup.cpp).
    void copyCoordinateToClipboard(const QGeoCoordinate &coordinate);
    void showAltitudeAt(const QGeoCoordinate &coordinate);
    void showPlaceNameAt(const QGeoCoordinate &coordinate);
    void setMapCenterHere(const QSizeF &mapSizePixels, const QPointF &clickPosition);
    /// Stores the new waypoint with track, adds it to the track's waypoints and opens its form.
    TrackWaypoint *addWaypointToTrack(TrackWaypoint *waypoint, Track *track);

    AppState m_appState = AS_Idle;
    MapManager *m_mapManager = nullptr;
    TrackManager *m_trackManager = nullptr;
    bool m_isMeasuringDistance = false;
    WaypointCategoryManager *m_waypointCategoryManager = nullptr;
    OverlayManager *m_overlayManager = nullptr;
    PoiSearchManager *m_poiSearchManager = nullptr;
    MenuInfoItemList *m_allTopMenus = nullptr;
    QVariantMap m_searchStates;

    std::vector<std::unique_ptr<QEvent>> m_heldEvents;
    bool m_storageNoticeTaken = false;
    int m_pendingZooms = 0;
    int m_reverseGeoCodeTimeoutMs = ReverseGeoCodeFetcher::DEFAULT_TIMEOUT_MS;
};
