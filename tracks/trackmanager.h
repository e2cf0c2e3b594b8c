#pragma once

#include <QGeoCoordinate>
#include <QGeoShape>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"
#include "tracks/track.h"

class AbstractRoutingProvider;
class ChartHelperObject;
class DatabaseManager;
class GenericFieldList;
class GenericFolderManager;
class LiveTrackingManager;
class MenuInfoItemList;
class RouteSearchManager;
class SensorManager;
class SortedTrackList;
class StatsHelperObject;
class TrackCatalogue;
class TrackCategoryManager;
class TrackCreator;
class TrackDirectionIndicatorModel;
class TrackDistanceIndicatorModel;
class TrackEditor;
class TrackForms;
class TrackImporter;
class TrackList;
class TrackLoader;
class TrackMenus;
class TrackPoint;
class TrackRecorder;
class TrackRouting;
class TrackTransfer;
class TrackWaypoint;

/// The tracks: the list of every stored track (trackListSource) with its sorted and filtered
/// view (trackList), the tracks on the map (loadedTracks), and the managers that belong to
/// tracks (categories, positions and recording, route search, live tracking, track folders),
/// which it creates and owns. Created and owned by the application manager, which relays its
/// dialog requests and those of the category, route-search and live-tracking managers; the
/// requests of the folders come through this manager.
///
/// Parts: the manager keeps the members that QML and the other managers call and its
/// properties; the work lies in parts by concern, each of its own class: the track list and
/// its folders (TrackCatalogue), loading and the tracks on the map (TrackLoader), file import
/// (TrackImporter), point and waypoint edits (TrackEditor), new, route and merged tracks
/// (TrackCreator), position tracking and recording (TrackRecorder), route search and guidance
/// (TrackRouting), the forms of track properties and the list filter (TrackForms), export, copy
/// and upload of a whole track (TrackTransfer), the menus and pop-up actions (TrackMenus).
///
/// Ownership: every object the constructor makes is a child of the manager, except its parts,
/// which it owns as members. Every Track belongs to trackListSource; loadedTracks refers to
/// some of them without owning them.
/// Invariant kept by every operation: a track whose loadedInMapType is not LT_Unloaded is in
/// loadedTracks and its row id is in the setting loadedTrackIds.
///
/// Threads: the manager, its lists and every track live on the GUI thread. Background jobs
/// (loading, imports) take the values they need from the GUI thread when they start, change
/// no object that QML can see and hand their results back through the watchers;
/// requestTrackLoadInternal is the one signal emitted from a worker and reaches
/// loadTrackInternal queued. The destructor waits for every job (the loading stages, then the
/// imports), so no worker outlives the manager.
///
/// Start-up: the first stage lists every stored track, the second brings back the details of
/// the tracks shown last (TrackLoader tells how).
class TrackManager : public AbstractListManager, public ListManagerInterface<Track>
{
    Q_OBJECT
    Q_PROPERTY(SortedTrackList *trackList READ trackList NOTIFY trackListChanged)
    Q_PROPERTY(TrackList *trackListSource READ trackListSource NOTIFY trackListSourceChanged)
    Q_PROPERTY(TrackList *loadedTracks READ loadedTracks NOTIFY loadedTracksChanged)
    Q_PROPERTY(TrackCategoryManager *trackCategoryManager READ trackCategoryManager NOTIFY trackCategoryManagerChanged)
    Q_PROPERTY(TrackManager::EditingMode editingMode READ editingMode NOTIFY editingModeChanged)
    Q_PROPERTY(QGeoCoordinate mapCenter READ mapCenter NOTIFY mapCenterChanged)
    Q_PROPERTY(MenuInfoItemList *compassMenus READ compassMenus NOTIFY compassMenusChanged)
    Q_PROPERTY(SensorManager *sensorManager READ sensorManager NOTIFY sensorManagerChanged)
    Q_PROPERTY(TrackManager::RotationMode rotationMode READ rotationMode NOTIFY rotationModeChanged)
    Q_PROPERTY(bool isAltitudeProfileVisible READ isAltitudeProfileVisible NOTIFY isAltitudeProfileVisibleChanged)
    Q_PROPERTY(RouteSearchManager *routeSearchManager READ routeSearchManager NOTIFY routeSearchManagerChanged)
    Q_PROPERTY(LiveTrackingManager *liveTrackingManager READ liveTrackingManager NOTIFY liveTrackingManagerChanged)
    Q_PROPERTY(MenuInfoItemList *mapPopupMenuEntries READ mapPopupMenuEntries NOTIFY mapPopupMenuEntriesChanged)
    Q_PROPERTY(GenericFolderManager *trackFolders READ trackFolders NOTIFY trackFoldersChanged)
    Q_PROPERTY(AbstractRoutingProvider *routingProvider READ routingProvider NOTIFY routingProviderChanged)

public:
    /// What the map is doing with a track.
    enum EditingMode : int {
        EM_Idle = 0,
        EM_Editing = 1,
        EM_Recording = 2,
    };
    Q_ENUM(EditingMode)

    /// How the map turns: not at all, with the compass, with the GPS heading, by hand.
    enum RotationMode : int {
        RM_Off = 0,
        RM_Compass = 1,
        RM_GPS = 2,
        RM_Manual = 3,
    };
    Q_ENUM(RotationMode)

    /// The storage facade (may be null: then nothing is loaded or stored) goes to the
    /// managers that store data.
    explicit TrackManager(DatabaseManager *database, QObject *parent = nullptr);
    /// Waits for the loading stages and every import, then deletes the import watchers.
    /// Saves nothing: the settings it touches are current all the time.
    ~TrackManager() override;

    SortedTrackList *trackList() const { return m_trackList; }
    TrackList *trackListSource() const { return m_trackListSource; }
    TrackList *loadedTracks() const { return m_loadedTracks; }
    TrackCategoryManager *trackCategoryManager() const { return m_trackCategoryManager; }
    TrackManager::EditingMode editingMode() const { return m_editingMode; }
    QGeoCoordinate mapCenter() const { return m_mapCenter; }
    MenuInfoItemList *compassMenus() const { return m_compassMenus; }
    SensorManager *sensorManager() const { return m_sensorManager; }
    TrackManager::RotationMode rotationMode() const { return m_rotationMode; }
    bool isAltitudeProfileVisible() const { return m_isAltitudeProfileVisible; }
    RouteSearchManager *routeSearchManager() const { return m_routeSearchManager; }
    LiveTrackingManager *liveTrackingManager() const { return m_liveTrackingManager; }
    MenuInfoItemList *mapPopupMenuEntries() const { return m_mapPopupMenuEntries; }
    GenericFolderManager *trackFolders() const { return m_trackFolders; }
    AbstractRoutingProvider *routingProvider() const { return m_routingProvider; }

    /// Imports the tracks of a GPX or KML file on a worker thread: importTracksAsync with
    /// that one path.
    void importTrackFile(const QString &filePath);
    /// Starts one import of every file on the global thread pool, with a progress dialog
    /// (files done out of files) and a message or toast at the end, and returns at once.
    /// The folder selected now, the default category and the import settings hold for the
    /// whole import. A file is removed from the data folder only when all its tracks were
    /// read and stored; a file that failed is named in the error message and stays.
    void importTracksAsync(const QStringList &filePaths);
    /// The answer of the import entry's file picker: nothing for an empty list; else the
    /// folder of the first file becomes lastTrackImportPath and the files are imported.
    void importPickedTracks(const QStringList &filePaths);
    /// Shows the track on the map in role type, loading its details first when needed
    /// (waypoints up to waypointLimit); with gotoStart the map centres on its start.
    void loadTrack(Track *track, Track::LoadedType type, int waypointLimit, bool gotoStart);
    /// Makes the track the one being edited; the previously edited track becomes a plain
    /// track on the map.
    void editTrack(Track *track);
    /// The pop-up action that shows a track on the map and centres on its start.
    void showTrackOnMap(Track *track);
    /// The pop-up action that opens the manager of a track's waypoints, listing its stored
    /// waypoints first when they are not loaded.
    void manageTrackWaypoints(Track *track);
    /// Whether a stage of the start-up load still runs.
    bool isLoadingTracks() const;
    /// Called by the second start-up stage on its worker with each row id, after the
    /// track's details were read and before they are handed over; for tests that hold the
    /// stage at that point. Set before the stage starts.
    void setPointStageSeam(std::function<void(qlonglong trackId)> seam);
    /// Stops position tracking when it runs, otherwise starts it.
    void toggleTracking();
    /// A new stored track named name, in the selected folder, with one segment that holds a
    /// point at firstPoint when it is valid; listed, not shown, its details loaded.
    Track *createTrack(const QString &name, const QGeoCoordinate &firstPoint);
    /// Records into the track (into its last segment, or a new stored one when it has none);
    /// editingMode becomes EM_Recording.
    void startTrackRecording(Track *track);
    /// Ends the recording; editingMode becomes EM_Idle.
    void stopTrackRecording();

    /// The form of one track's properties (name, category, comment, folder, custom styling,
    /// line width and colour), a child of the manager; not shown. Each field writes into the
    /// track at once; a track without colour or width gets the default ones now. Save lists a
    /// track that was never stored and stores the track; Cancel deletes a track that was never
    /// stored, else gives the track back the values it had when the form was made.
    GenericFieldList *createTrackEditFields(Track *track);
    /// Shows that form as a page with Close (save) and Cancel.
    void showTrackEditForm(Track *track);

    /// The pop-up menu of a track of the list, for the state it is in now.
    Q_INVOKABLE void createPopupMenuForListEntry(Track *track) override;
    /// The pop-up menu of a waypoint of a track on the map: Details (the application manager's
    /// editTrackWaypoint, reached by name since it lies above this library), Move map here
    /// and Navigate here (the waypoint's position when triggered).
    Q_INVOKABLE void createMapPopupMenuForListEntry(TrackWaypoint *wp, Track *track, AbstractManager *appManager);
    /// Empties mapPopupMenuEntries, deleting its entries.
    Q_INVOKABLE void mapPopupMenuClosed();
    /// The choice of the upload service for the track. The chosen service gets the track,
    /// with its details loaded when it held none; when the service reports the end, a track
    /// that is not on the map drops them again and the service is released. Cancelling
    /// creates no service.
    void showUploadServiceSelection(Track *track);
    /// The Export entry: a save picker; the picked file gets the whole track (every stored
    /// waypoint), or nothing and an error message.
    void exportTrack(Track *track);
    /// The Clone entry: a stored and listed copy of the whole track named with " (2)", in
    /// the selected folder, without its details; null (and an error message) when not stored.
    Track *cloneTrack(Track *track);

    /// The text of a duration in milliseconds: "HH:mm", "HH:mm:ss" or "HH:mm:ss.zzz"
    /// (includeMS wins); from 24 hours on the hours keep counting; empty when negative.
    Q_INVOKABLE QString getDurationAsString(qlonglong duration, bool includeSeconds, bool includeMS) const;
    /// Moves a waypoint of the track to the latitude and longitude of position (its altitude
    /// stays) and stores it, also when it did not move.
    Q_INVOKABLE void updateTrackWaypointPosition(TrackWaypoint *wp, Track *track, const QGeoCoordinate &position);
    /// A new model of the direction arrows along the track, a child of the manager, kept
    /// current with the track's reverse and the setting showRouteDirectionMarkers (empty
    /// while it is off). Deleted with the track; whoever shows it may delete it earlier.
    /// Null for a null track.
    Q_INVOKABLE TrackDirectionIndicatorModel *createDirectionIndicatorModel(Track *track);
    /// A new model of the distance labels along the track, like the direction model; it
    /// follows the track's reverse, the settings showRouteDistanceMarkers and
    /// routeDistanceMarkersInterval, and setDistanceMarkerStartPosition for its track.
    Q_INVOKABLE TrackDistanceIndicatorModel *createDistanceIndicatorModel(Track *track);

    /// Takes the track off the map: role LT_Unloaded, out of loadedTracks and loadedTrackIds;
    /// when it was the route, lastRouteId becomes -1 and the altitude profile is hidden; when
    /// it was the edited track, lastEditTrackId becomes -1 and editing ends. With unloadData
    /// its segments and waypoints leave memory. Nothing for null.
    void unloadTrack(Track *track, bool unloadData);
    /// Takes every track off the map (unloading its data), except the recording track while
    /// a recording runs.
    void unloadAllTracks();
    /// Centres the map on the first point of the track (the last one when it is reversed);
    /// outside desktop window mode the sub views close. Nothing for an empty track.
    void gotoTrackStart(Track *track);
    /// Draws the track above the other tracks on the map: preferredZIndex 1 for it, 0 for
    /// every other track of loadedTracks.
    void moveTrackToTop(Track *track);
    /// Ends drawing: the track of lastEditTrackId stays on the map as the last edited track
    /// (LT_TrackRecording) and editingMode becomes EM_Idle. lastEditTrackId keeps its value.
    void finishDrawing();
    /// Replaces the altitudes of the track's points by elevation data, asynchronously, with a
    /// progress dialog and a toast on success. Points without elevation data keep theirs.
    /// The track may go meanwhile: then the answer only ends the progress.
    void fixTrackHeights(Track *track);
    /// Stores the point in the last segment of the track and appends it there, first making
    /// and storing a segment when the track has none. Signals and recomputes nothing.
    void appendTrackPoint(Track *track, TrackPoint *point);

    // Point edits by point index (across all segments). Each stores what it changed at once,
    // recomputes the statistics, stores the track and the point's segment, and announces the
    // change through the track's point signals.
    /// Moves the point at index to the latitude and longitude of position; its own distance
    /// (unless it is the first point) and that of the next point follow; the marked point
    /// takes the position. A missing point is logged and nothing changes.
    Q_INVOKABLE void updateTrackPoint(Track *track, const QGeoCoordinate &position, int index);
    /// Removes the point at index; the next point's distance follows, and the point now at
    /// index (or the last one) is marked. A segment that loses its last point stays, empty.
    Q_INVOKABLE void removeTrackPoint(Track *track, int index);
    /// Adds a point at position before the point at index, or at the end of the last segment
    /// when there is none. A position without altitude (or with exactly 0) asks the
    /// elevation data first, asynchronously; without an answer it keeps its altitude.
    Q_INVOKABLE void addTrackPoint(Track *track, const QGeoCoordinate &position, int index);
    /// The insertion of addTrackPoint once the altitude is known; the new point is marked.
    void insertTrackPoint(Track *track, const QGeoCoordinate &position, int index);
    /// Removes the marked point of the track being edited (lastEditTrackId).
    Q_INVOKABLE void removeCurrentEditingPoint();
    /// Adds a point at position after the marked point of the track being edited.
    Q_INVOKABLE void addPointToCurrentEditedTrack(const QGeoCoordinate &position);
    /// The handles of the track's points on the map while it is edited (TrackPointHandles):
    /// one {"index", "coordinate"} per handle, in point order. Empty for a null track.
    Q_INVOKABLE QVariantList getTrackPointHandles(Track *track, const QGeoShape &region, int limit) const;

    /// Asks for the name of a new track (the current time preset); OK makes it with a point
    /// at position and starts editing it.
    void showNewTrackDialog(const QGeoCoordinate &position);
    /// Stops the running recording; otherwise starts one, asking how when the last edited or
    /// recorded track is listed.
    void toggleRecording();

    /// Guidance along the route: creates the routing provider or loads its stored entry (on
    /// the first call, or after the last one ended), hands it the route and shows its form.
    void startRouting(Track *route);

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false. Objects are only swapped, never
    /// deleted or re-parented.
    bool update_trackList(SortedTrackList *trackList);
    bool update_trackListSource(TrackList *trackListSource);
    bool update_loadedTracks(TrackList *loadedTracks);
    bool update_trackCategoryManager(TrackCategoryManager *trackCategoryManager);
    bool update_editingMode(TrackManager::EditingMode editingMode);
    bool update_mapCenter(const QGeoCoordinate &mapCenter);
    bool update_compassMenus(MenuInfoItemList *compassMenus);
    bool update_sensorManager(SensorManager *sensorManager);
    bool update_rotationMode(TrackManager::RotationMode rotationMode);
    bool update_isAltitudeProfileVisible(bool isAltitudeProfileVisible);
    bool update_routeSearchManager(RouteSearchManager *routeSearchManager);
    bool update_liveTrackingManager(LiveTrackingManager *liveTrackingManager);
    bool update_mapPopupMenuEntries(MenuInfoItemList *mapPopupMenuEntries);
    bool update_trackFolders(GenericFolderManager *trackFolders);
    bool update_routingProvider(AbstractRoutingProvider *routingProvider);

    /// The receiver of the application manager's requestNavigateTo: starts a route search from
    /// the current position (the map centre while there is none) to coord; the user then asks
    /// for the route.
    void navigateToPosition(const QGeoCoordinate &coord);
    /// The category filter of trackList as a form dialog: a check box switches the filter on
    /// and off, a combo box chooses the category; each change applies at once and the filter
    /// stays when the dialog closes.
    void showFilterDialog();

signals:
    void trackListChanged(SortedTrackList *trackList);
    void trackListSourceChanged(TrackList *trackListSource);
    void loadedTracksChanged(TrackList *loadedTracks);
    void trackCategoryManagerChanged(TrackCategoryManager *trackCategoryManager);
    void editingModeChanged(TrackManager::EditingMode editingMode);
    void mapCenterChanged(QGeoCoordinate mapCenter);
    void compassMenusChanged(MenuInfoItemList *compassMenus);
    void sensorManagerChanged(SensorManager *sensorManager);
    void rotationModeChanged(TrackManager::RotationMode rotationMode);
    void isAltitudeProfileVisibleChanged(bool isAltitudeProfileVisible);
    void routeSearchManagerChanged(RouteSearchManager *routeSearchManager);
    void liveTrackingManagerChanged(LiveTrackingManager *liveTrackingManager);
    void mapPopupMenuEntriesChanged(MenuInfoItemList *mapPopupMenuEntries);
    void trackFoldersChanged(GenericFolderManager *trackFolders);
    void routingProviderChanged(AbstractRoutingProvider *routingProvider);

    /// The bearing the map should take, in degrees, not wrapped into 0 to 360.
    void changeMapBearing(double bearing);
    void requestShowManageTrackWaypoints(Track *track, QGeoCoordinate referencePosition);
    /// QML hears the last overload only: the chart page takes the helper, so the plain
    /// request is repeated as this one with none.
    void showChartForTrack(Track *track);
    void showChartForTrack(Track *track, ChartHelperObject *info);
    void showStatisticsForTrack(Track *track, StatsHelperObject *info);
    void showStatisticsForTrack(Track *track);
    /// Makes position the start of the distance labels of the track (its routeStartPosition)
    /// and rebuilds them.
    void setDistanceMarkerStartPosition(Track *track, QGeoCoordinate position);
    /// Emitted on a worker thread once a track's points are loaded; reaches
    /// loadTrackInternal queued on the manager's thread.
    void requestTrackLoadInternal(Track *track);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private slots:
    /// Shows a track whose points a background job has loaded.
    void loadTrackInternal(Track *track);
    /// Asks for a name ("New track" preset); OK stores and lists one track made of the tracks
    /// ticked in trackList, in the order shown, without showing it.
    void mergeSelectedTracks();
    /// A form dialog that gives a category, a folder or both to the tracks ticked in trackList
    /// when saved; each only when its check box is on.
    void showMultiMetadataEditDialog();

private:
    void onHeadingChanged(double heading);
    void onCompassReadingChanged(double compassReading);

    SortedTrackList *m_trackList;
    TrackList *m_trackListSource;
    TrackList *m_loadedTracks;
    TrackCategoryManager *m_trackCategoryManager;
    EditingMode m_editingMode = EM_Idle;
    QGeoCoordinate m_mapCenter;
    MenuInfoItemList *m_compassMenus;
    SensorManager *m_sensorManager = nullptr;
    RotationMode m_rotationMode = RM_Off;
    bool m_isAltitudeProfileVisible = false;
    RouteSearchManager *m_routeSearchManager;
    LiveTrackingManager *m_liveTrackingManager;
    MenuInfoItemList *m_mapPopupMenuEntries;
    GenericFolderManager *m_trackFolders;
    AbstractRoutingProvider *m_routingProvider = nullptr;

    // The parts that hold the manager's work, by concern; made before the constructor's body,
    // in this order, and reaching the objects above only through the manager's members.
    std::unique_ptr<TrackCatalogue> m_catalogue;
    std::unique_ptr<TrackLoader> m_loader;
    std::unique_ptr<TrackImporter> m_importer;
    std::unique_ptr<TrackEditor> m_editor;
    std::unique_ptr<TrackCreator> m_creator;
    std::unique_ptr<TrackRecorder> m_recorder;
    std::unique_ptr<TrackRouting> m_routing;
    std::unique_ptr<TrackForms> m_forms;
    std::unique_ptr<TrackTransfer> m_transfer;
    std::unique_ptr<TrackMenus> m_menus;
};
