#pragma once

#include <QGeoCoordinate>
#include <QGeoShape>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"
#include "settings/failurenotices.h"

template<typename T>
class QFutureWatcher;

class AbstractOverlay;
class AbstractOverlayList;
class AbstractWaypoint;
class BookmarkManager;
class BookmarkOverlay;
class DatabaseManager;
class GenericFieldList;
class MapsforgePoiOverlay;
class MapsforgePoiWaypoint;
class OverlayClusterList;
class SortedAbstractOverlayList;
class TrackWaypoint;
class WaterSupplyAtWaypoint;
class WaypointCategoryManager;

/// The overlays shown over the map (bookmarks, POI databases, drinking-water places): it owns
/// them, remembers across restarts which are shown (loadedOverlayIds, edited in place), asks
/// the shown ones for the items of the visible region once the map has rested, clusters the
/// items of all shown overlays, imports and deletes overlays and opens the bookmark pages.
/// Created and owned by the application manager, which it receives as the manager that the
/// managers it creates register with (appManager).
///
/// Timers: the region reload (500 ms) and the re-clustering (200 ms) are restartable delays:
/// repeating timers whose handlers stop them first; every start of the reload stops a
/// pending re-clustering. Overlays report their items with itemsLoaded, which restarts the
/// re-clustering, so the items are clustered 200 ms after the last overlay answered.
///
/// Item details: a bookmark opens in a bookmark editor made for it, on the overlay's own item;
/// the overlay may let that item go meanwhile (a region reload, a clear), and then the editor's
/// form ends at once without storing anything. Other items open a read-only page whose buttons
/// hand web, telephone and e-mail addresses from the item's data to the desktop only through
/// WebAddress. Menus, forms and pages hold their objects through guards and do nothing for
/// an object that is gone when the user answers.
///
/// Imports: each import runs its worker on the global thread pool; the worker reads only the
/// file list and the storage facade (which locks itself) and hands its overlays over to the
/// GUI thread; its watcher stays in importWatchers until the result handler has run, and the
/// destructor waits for every worker still running. Everything else: GUI thread only.
class OverlayManager : public AbstractListManager, public ListManagerInterface<AbstractOverlay>
{
    Q_OBJECT
    Q_PROPERTY(SortedAbstractOverlayList *overlays READ overlays NOTIFY overlaysChanged)
    Q_PROPERTY(AbstractOverlayList *overlaysSource READ overlaysSource NOTIFY overlaysSourceChanged)
    Q_PROPERTY(QGeoShape visibleRegion READ visibleRegion WRITE set_visibleRegion NOTIFY visibleRegionChanged)
    Q_PROPERTY(int currentZoomLevel READ currentZoomLevel WRITE set_currentZoomLevel NOTIFY currentZoomLevelChanged)
    Q_PROPERTY(QGeoCoordinate mapCenter READ mapCenter NOTIFY mapCenterChanged)
    Q_PROPERTY(WaypointCategoryManager *ptrWaypointCategoryManager READ ptrWaypointCategoryManager NOTIFY
                   ptrWaypointCategoryManagerChanged)
    Q_PROPERTY(QString iconChangeNotifier READ iconChangeNotifier NOTIFY iconChangeNotifierChanged)
    Q_PROPERTY(MenuInfoItemList *mapPopupMenuEntries READ mapPopupMenuEntries NOTIFY mapPopupMenuEntriesChanged)
    Q_PROPERTY(OverlayClusterList *overlayClusters READ overlayClusters NOTIFY overlayClustersChanged)

public:
    OverlayManager(AbstractManager *appManager, WaypointCategoryManager *waypointCategoryManager,
                   QObject *parent = nullptr);
    ~OverlayManager() override;

    /// The overlays sorted for the overlay page.
    SortedAbstractOverlayList *overlays() const { return m_overlays; }
    /// Every overlay, unsorted; owned by the manager.
    AbstractOverlayList *overlaysSource() const { return m_overlaysSource; }
    QGeoShape visibleRegion() const { return m_visibleRegion; }
    int currentZoomLevel() const { return m_currentZoomLevel; }
    /// The centre of the main map's view, handed down by the application manager from the map
    /// manager; invalid until the map has reported one.
    QGeoCoordinate mapCenter() const { return m_mapCenter; }
    /// Where a new bookmark goes and what bookmark distances are measured from: the map's
    /// centre, or the centre of visibleRegion while the map has reported no centre. The
    /// region's own centre is the middle of the latitudes it spans, which lies far from the
    /// view's centre at low zoom (the view reaches the edge of the projection there).
    QGeoCoordinate visibleCenter() const;
    WaypointCategoryManager *ptrWaypointCategoryManager() const;
    /// Always empty: its change signal makes QML ask for the item icons again.
    QString iconChangeNotifier() const { return QString(); }
    MenuInfoItemList *mapPopupMenuEntries() const { return m_mapPopupMenuEntries; }
    OverlayClusterList *overlayClusters() const { return m_overlayClusters; }

    /// Shows the overlays of loadedOverlayIds; an id without an overlay is warned about and
    /// stays in the setting. QML calls it once the map is up.
    Q_INVOKABLE void initialize();
    /// Puts the overlay on the map (again): its id joins loadedOverlayIds once, overlayLoaded
    /// is emitted and the region reload restarts.
    void loadOverlay(AbstractOverlay *overlay);
    /// unloadOverlayInternal(overlay, true).
    void unloadOverlay(AbstractOverlay *overlay);
    /// Takes the overlay off the map (removeFromMap, id out of loadedOverlayIds), drops its
    /// items when asked and clusters at once.
    void unloadOverlayInternal(AbstractOverlay *overlay, bool clearItems);
    /// Takes every shown overlay off the map, one after the other.
    Q_INVOKABLE void unloadAllOverlays();
    /// Deletes the overlay from storage and the list: a bookmark overlay's waypoints, a POI
    /// file only when it lies inside the data folder, the overlay row. Callers take a shown
    /// overlay off the map first.
    void deleteOverlay(AbstractOverlay *overlay);

    /// Moves a dragged item to the position (its altitude kept) and stores it, also when the
    /// position did not change.
    Q_INVOKABLE void updateOverlayItemPosition(AbstractWaypoint *item, AbstractOverlay *overlay,
                                               const QGeoCoordinate &position);
    /// The icon an item shows: its own, its category's, the POI category's mapped one, the
    /// overlay's category's (or the default category's); empty for null arguments.
    Q_INVOKABLE QString getIconForOverlayItem(AbstractWaypoint *item, AbstractOverlay *overlay) const;

    /// Imports a file as an overlay on a worker thread; shows it on the map when asked.
    Q_INVOKABLE void importOverlayAsync(const QString &filePath, bool loadOverlayInMap);
    /// Imports POI database files as overlays on a worker thread: all of them, or none when
    /// one fails (the error names it). Shows them on the map when asked.
    Q_INVOKABLE void importOverlaysAsync(const QStringList &files, bool loadOverlaysInMap);

    Q_INVOKABLE void createPopupMenuForListEntry(AbstractOverlay *overlay) override;
    /// Fills mapPopupMenuEntries for an item on the map: Details, Move map here, Add as
    /// bookmark (not for bookmarks) and Navigate here; the positions are the item's at the
    /// moment of the choice. Nothing for null arguments.
    Q_INVOKABLE void createMapPopupMenuForListEntry(AbstractWaypoint *wp, AbstractOverlay *overlay);
    /// Empties mapPopupMenuEntries.
    Q_INVOKABLE void mapPopupMenuClosed();
    /// The properties form of an overlay (name, default category, for the drinking-water
    /// overlay the service's address and key, zoom range), whose fields change the overlay (and
    /// those settings) at once. Its save() stores the overlay (listing one never stored)
    /// and makes the item icons reload; its cancel() stores nothing and deletes an overlay
    /// never stored. Either ends the form. The caller shows it.
    Q_INVOKABLE GenericFieldList *createOverlayPropertyFields(AbstractOverlay *overlay);
    /// Asks for the properties form of the overlay as a page (showFieldEdit) titled "Edit
    /// properties", with Close (save) and Cancel; nothing for null.
    Q_INVOKABLE void editOverlayProperties(AbstractOverlay *overlay);

    /// Opens the details of an item of the overlay: the bookmark editor for a bookmark, the
    /// details page (showFieldEditDialog) for a POI or a drinking-water place; nothing for
    /// other kinds and null arguments.
    Q_INVOKABLE void showOverlayItemDetails(AbstractWaypoint *item, AbstractOverlay *overlay);
    /// Opens the bookmark editor on a copy of the item (its bookmark form) in the bookmark
    /// overlay the user picks.
    Q_INVOKABLE void addPoiAsBookmark(AbstractWaypoint *item);
    /// Stores the bookmark form of every waypoint in the bookmark overlay the user picks,
    /// without an editor.
    void addWaypointsAsBookmarks(const QList<AbstractWaypoint *> &waypoints);

    /// A new stored bookmark overlay with the name, listed but not shown.
    BookmarkOverlay *createBookmarkOverlay(const QString &name);
    /// Opens the bookmark editor for waypoint (a new bookmark at position when null) in the
    /// overlay; when editing ends the overlay is shown or its items reloaded.
    void showBookmarkEditor(TrackWaypoint *waypoint, BookmarkOverlay *overlay, const QGeoCoordinate &position);
    /// Stores the bookmark form of each waypoint in the overlay; reloads a shown overlay.
    void addWaypointsToBookmarkOverlay(const QList<AbstractWaypoint *> &waypoints, BookmarkOverlay *overlay);
    /// Restarts the region reload (the bookmark page and the POI categories after changes).
    void triggerOverlayReload();
    /// Test seam: how long the map must rest before the region reload (500 ms by default); a
    /// waiting reload starts its wait again with the new time.
    void setReloadDelay(int milliseconds) { m_reloadTimer.setInterval(milliseconds); }
    int reloadDelay() const { return m_reloadTimer.interval(); }
    /// Whether a region reload waits for the map to rest.
    bool isReloadPending() const { return m_reloadTimer.isActive(); }

    // The bookmark entries of the main window's menus.
    /// Adds a bookmark: for waypoint when given (else a new one), at position when valid,
    /// else at the map's centre (visibleCenter), in the bookmark overlay the user picks.
    void addBookmark(AbstractWaypoint *waypoint, const QGeoCoordinate &position);
    /// Asks for the bookmark page of the bookmark overlay the user picks.
    void manageBookmarks();

    /// The storage facade the manager was made with (null when none was open).
    DatabaseManager *database() const;

public slots:
    bool set_visibleRegion(const QGeoShape &visibleRegion);
    bool set_currentZoomLevel(int currentZoomLevel);
    bool update_mapCenter(const QGeoCoordinate &mapCenter);

signals:
    void overlaysChanged(SortedAbstractOverlayList *overlays);
    void overlaysSourceChanged(AbstractOverlayList *overlaysSource);
    void visibleRegionChanged(const QGeoShape &visibleRegion);
    void currentZoomLevelChanged(int currentZoomLevel);
    void mapCenterChanged(const QGeoCoordinate &mapCenter);
    void ptrWaypointCategoryManagerChanged(WaypointCategoryManager *ptrWaypointCategoryManager);
    void iconChangeNotifierChanged(const QString &iconChangeNotifier);
    void mapPopupMenuEntriesChanged(MenuInfoItemList *mapPopupMenuEntries);
    void overlayClustersChanged(OverlayClusterList *overlayClusters);

    /// An overlay has been put on the map.
    void overlayLoaded(AbstractOverlay *overlay);
    /// The bookmark page of the overlay is wanted.
    void showManageBookmarks(BookmarkOverlay *overlay, const QGeoCoordinate &referencePosition, bool showVisibleOnly);
    /// Relayed from the POI search manager's request.
    void showMapsforgeCategoryEditor(MapsforgePoiOverlay *overlay, bool forSearching,
                                     const QGeoCoordinate &referencePosition);
    /// Once per overlay of a successful import, lastOverlayInList for the last one.
    void overlayImported(AbstractOverlay *overlay, bool lastOverlayInList);
    /// Once per import call, after its overlayImported signals; overlays is empty when the
    /// import failed.
    void overlayImportFinished(const QString &file, const QList<AbstractOverlay *> &overlays);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private slots:
    void handleOverlayItemsLoadedFinished();
    void clusterOverlaysInternal();

private:
    /// The drinking-water service's address and key, written to the settings as they are
    /// typed; a new address empties the key (GlobalSettings::setDrinkingWaterAddress).
    void appendWaterSupplyFields(GenericFieldList *fields);

    using ImportWatcher = QFutureWatcher<QList<AbstractOverlay *>>;

    /// The worker of an import (thread pool): one stored POI overlay per file, moved to the
    /// GUI thread; stops at the first file that is no valid POI database.
    static QList<AbstractOverlay *> importOverlayFiles(const QStringList &files, DatabaseManager *database,
                                                       QObject *guiThreadObject);
    void handleImportFinished(ImportWatcher *watcher, const QStringList &files, bool loadOverlaysInMap,
                              QObject *progress);
    void handleReloadTimeout();
    void restartReload();
    /// A bookmark manager, the overlay manager's child, to edit waypoint in the overlay: the
    /// overlay's items listed, the distances (the waypoint's too) from visibleCenter. The
    /// caller deletes it once its editor ends.
    BookmarkManager *createBookmarkEditor(TrackWaypoint *waypoint, BookmarkOverlay *overlay);
    /// The bookmark editor for an item of the bookmark overlay (see the class comment).
    void showBookmarkDetails(TrackWaypoint *bookmark, BookmarkOverlay *overlay);
    /// The rows of a POI's details page: the distance, then its tags with their buttons.
    void addPoiDetails(GenericFieldList *page, MapsforgePoiWaypoint *poi);
    /// The rows of a drinking-water place's details page.
    void addWaterSupplyDetails(GenericFieldList *page, WaterSupplyAtWaypoint *place);
    /// The distance row of a details page, measured from visibleCenter.
    void addDistanceRow(GenericFieldList *page, AbstractWaypoint *item);
    /// Runs action with the bookmark overlay: the only one, a new one when there is none, or
    /// the one the user picks from a list sorted by name; runs cancelled (when given) instead
    /// when the user picks none.
    void chooseBookmarkOverlay(const std::function<void(BookmarkOverlay *)> &action,
                               const std::function<void()> &cancelled = {});
    /// Follows an overlay of the list: its loaded items re-cluster the map, and a server it
    /// cannot reach is told to the user once per cause until it loads items again.
    void watchOverlay(AbstractOverlay *overlay);

    SortedAbstractOverlayList *m_overlays;
    AbstractOverlayList *m_overlaysSource;
    QGeoShape m_visibleRegion;
    int m_currentZoomLevel = 0;
    QGeoCoordinate m_mapCenter;
    MenuInfoItemList *m_mapPopupMenuEntries;
    OverlayClusterList *m_overlayClusters;
    QTimer m_reloadTimer;
    QTimer m_clusterTimer;
    QSet<ImportWatcher *> m_importWatchers;
    QPointer<AbstractManager> m_appManager;
    QPointer<WaypointCategoryManager> m_waypointCategoryManager;
    QPointer<DatabaseManager> m_database;
    FailureNotices m_loadingFailures;
};
