#pragma once

#include <QGeoCoordinate>
#include <QObject>
#include <QPointer>
#include <QString>

#include "app/abstractlistmanager.h"

class CategoryManager;
class DoubleInputField;
class GenericFieldList;
class MenuInfoItemList;
class SortedAbstractWaypointList;
class TrackWaypoint;

/// The base of the managers behind the pages that list editable waypoints (the waypoints of a
/// track, the bookmarks of an overlay): the sorted and searchable view that QML lists, the
/// distance of every listed waypoint to the reference position (the map centre), the page's
/// menus, the pop-up menu of one row and the waypoint editor with its delete question, icon
/// picker and media dialog. Where the waypoints come from and how they are stored is the
/// concrete manager's (the pure operations below); it also sets the view's source list.
///
/// QML creates a concrete manager per page and sets appManager, which registers the manager
/// there so its dialog requests reach QML. Any manager serves as appManager: the editor's
/// category field reads its "waypointCategoryManager" property.
///
/// Life of an edit: showWaypointEditor builds the form (fillWaypointEditFields), whose fields
/// write into the waypoint at once, and asks for it with showFieldEdit. "Close" stores the
/// waypoint (saveWaypoint), "Cancel" (offered for a waypoint never stored) deletes the media
/// files attached meanwhile and releases the waypoint, "Delete" (for a stored one) asks first.
/// Either way the form ends once: it emits editingFinished, the manager then emits its own.
/// An icon or media choice stores the waypoint at once. GUI thread only.
class AbstractComplexWaypointManager : public AbstractListManager
{
    Q_OBJECT
    Q_PROPERTY(SortedAbstractWaypointList *sortedWaypoints READ sortedWaypoints NOTIFY sortedWaypointsChanged)
    Q_PROPERTY(AbstractManager *appManager READ appManager WRITE set_appManager NOTIFY appManagerChanged)
    Q_PROPERTY(QGeoCoordinate referencePosition READ referencePosition WRITE set_referencePosition NOTIFY
                   referencePositionChanged)

public:
    explicit AbstractComplexWaypointManager(QObject *parent = nullptr);
    ~AbstractComplexWaypointManager() override;

    SortedAbstractWaypointList *sortedWaypoints() const { return m_sortedWaypoints; }
    AbstractManager *appManager() const { return m_appManager; }
    QGeoCoordinate referencePosition() const { return m_referencePosition; }

    /// Releases what the list loaded, then asks for the page to be closed.
    Q_INVOKABLE void handleClose(int windowId) override;

    /// The edit form of one waypoint; the form and its fields are the manager's until the
    /// form's save or cancel ends it.
    virtual GenericFieldList *fillWaypointEditFields(TrackWaypoint *wp);
    /// Opens the editor of wp (see the class comment).
    Q_INVOKABLE virtual void showWaypointEditor(TrackWaypoint *wp);
    /// Creates a new waypoint at position and opens the editor on it.
    Q_INVOKABLE virtual void addNewWaypoint(const QGeoCoordinate &position) = 0;
    /// The editor's title for a new or a stored waypoint.
    virtual QString getWaypointEditorTitle(bool isNew) = 0;
    /// Releases what the list loaded; called when the page closes.
    virtual void unloadWaypoints() = 0;
    /// Deletes wp from storage and takes it off the list.
    virtual void deleteWaypoint(TrackWaypoint *wp) = 0;
    /// Stores and lists a copy of wp named with the suffix " (2)".
    Q_INVOKABLE virtual void cloneWaypoint(TrackWaypoint *wp) = 0;
    /// Stores wp (an insert when it was never stored, an update otherwise); a new waypoint
    /// joins the list.
    virtual void saveWaypoint(TrackWaypoint *wp) = 0;

    /// Fills popupMenuEntries for the row of wp: "Center map here" and "Edit".
    void createWaypointPopupMenu(TrackWaypoint *wp);
    /// Asks whether to delete wp and deletes it on OK.
    Q_INVOKABLE void askDeleteWaypoint(TrackWaypoint *wp);

    /// The suffix of a copy's name.
    static constexpr const char *CLONE_SUFFIX = " (2)";

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false.
    bool update_sortedWaypoints(SortedAbstractWaypointList *sortedWaypoints);
    bool set_appManager(AbstractManager *appManager);
    bool set_referencePosition(const QGeoCoordinate &referencePosition);

signals:
    void sortedWaypointsChanged(SortedAbstractWaypointList *sortedWaypoints);
    void appManagerChanged(AbstractManager *appManager);
    void referencePositionChanged(const QGeoCoordinate &referencePosition);
    /// An edit form of this manager ended, by save or by cancel.
    void editingFinished();

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

protected slots:
    /// Sets distanceToLocation of every listed waypoint from referencePosition.
    virtual void updateDistancesToReferencePosition() = 0;

private:
    /// The waypoint category manager of appManager; null (with a warning) without one.
    CategoryManager *waypointCategoryManager() const;
    void addCategoryField(GenericFieldList *fields, TrackWaypoint *wp);
    void fixHeight(TrackWaypoint *wp, DoubleInputField *altitudeField);
    void askDeleteFromEditor(TrackWaypoint *wp, GenericFieldList *fields, MenuInfoItemList *bottomMenus);
    void chooseIcon(TrackWaypoint *wp);
    void manageMedia(TrackWaypoint *wp);

    SortedAbstractWaypointList *m_sortedWaypoints;
    QPointer<AbstractManager> m_appManager;
    QGeoCoordinate m_referencePosition;
};
