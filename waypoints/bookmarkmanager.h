#pragma once

#include <QGeoCoordinate>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "app/listmanagerinterface.h"
#include "waypoints/abstractcomplexwaypointmanager.h"

class BookmarkOverlay;
class DatabaseManager;
class OverlayManager;
class TrackWaypoint;
class TrackWaypointList;

/// The manager of the page that lists the bookmarks of one bookmark overlay and adds, edits,
/// copies and deletes them. QML creates one per page (or the overlay manager one per bookmark
/// editor) and sets appManager and overlay; changes go to the overlay waypoint rows of the
/// storage facade (DatabaseManager::instance() at construction).
///
/// Two modes: with showVisibleOnly false the list holds every stored bookmark of the overlay,
/// loaded here and owned by the list; with showVisibleOnly true it references the overlay's
/// items loaded for the visible region, which the overlay owns and drops on its next region
/// reload. In that mode the manager follows the overlay's item list and takes every item out
/// of its own list before the overlay lets it go, so it never holds a deleted item.
///
/// The overlay is held through a guard and not owned; saving and copying without one do
/// nothing. Closing the page empties the list and, for an overlay on the map, reloads its
/// items through the overlay manager of appManager. GUI thread only.
class BookmarkManager : public AbstractComplexWaypointManager, public ListManagerInterface<TrackWaypoint>
{
    Q_OBJECT
    Q_PROPERTY(BookmarkOverlay *overlay READ overlay WRITE set_overlay NOTIFY overlayChanged)
    Q_PROPERTY(bool showVisibleOnly READ showVisibleOnly WRITE set_showVisibleOnly NOTIFY showVisibleOnlyChanged)

public:
    explicit BookmarkManager(QObject *parent = nullptr);
    ~BookmarkManager() override;

    BookmarkOverlay *overlay() const;
    bool showVisibleOnly() const { return m_showVisibleOnly; }
    /// The listed bookmarks, the source of sortedWaypoints while an overlay is set.
    TrackWaypointList *bookmarks() const { return m_bookmarks; }

    void addNewWaypoint(const QGeoCoordinate &position) override;
    QString getWaypointEditorTitle(bool isNew) override;
    void unloadWaypoints() override;
    void deleteWaypoint(TrackWaypoint *wp) override;
    void cloneWaypoint(TrackWaypoint *wp) override;
    void saveWaypoint(TrackWaypoint *wp) override;

    /// The base's row pop-up, then Clone and Delete.
    Q_INVOKABLE void createPopupMenuForListEntry(TrackWaypoint *wp) override;

public slots:
    bool set_overlay(BookmarkOverlay *overlay);
    bool set_showVisibleOnly(bool showVisibleOnly);

signals:
    void overlayChanged(BookmarkOverlay *overlay);
    void showVisibleOnlyChanged(bool showVisibleOnly);

protected:
    /// The base's menus plus the page's Add entry, which adds a bookmark at the centre of the
    /// visible map region.
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private slots:
    void updateDistancesToReferencePosition() override;
    void updateItemList();

private:
    /// The overlay manager of appManager, or null.
    OverlayManager *overlayManager() const;
    /// Where the page's Add entry places a bookmark: the overlay manager's visibleCenter, else
    /// referencePosition.
    QGeoCoordinate mapCenter() const;
    void stopFollowingOverlay();
    void handleOverlayRowsAboutToBeRemoved(int first, int last);

    QPointer<BookmarkOverlay> m_overlay;
    bool m_showVisibleOnly = false;
    TrackWaypointList *m_bookmarks;
    QPointer<DatabaseManager> m_database;
    QMetaObject::Connection m_followRemovals;
    QMetaObject::Connection m_followDestruction;
};
