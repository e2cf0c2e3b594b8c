#pragma once

#include <QGeoCoordinate>
#include <QObject>
#include <QPointer>
#include <QString>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"

class AbstractOverlay;
class AbstractOverlayList;
class AbstractWaypoint;
class WaypointCategoryManager;

/// The overlays shown over the map (bookmarks, POI databases, drinking-water places) and
/// their import. Created and owned by the application manager, which it receives as the
/// manager that the managers it creates register with (appManager). GUI thread only.
class OverlayManager : public AbstractListManager, public ListManagerInterface<AbstractOverlay>
{
    Q_OBJECT
    Q_PROPERTY(AbstractOverlayList *overlaysSource READ overlaysSource NOTIFY overlaysSourceChanged)

public:
    OverlayManager(AbstractManager *appManager, WaypointCategoryManager *waypointCategoryManager,
                   QObject *parent = nullptr);
    ~OverlayManager() override;

    /// Every overlay, unsorted; owned by the manager.
    AbstractOverlayList *overlaysSource() const { return m_overlaysSource; }

    /// Imports a file as an overlay on a worker thread; shows it on the map when asked.
    void importOverlayAsync(const QString &filePath, bool loadOverlayInMap);

    Q_INVOKABLE void createPopupMenuForListEntry(AbstractOverlay *overlay) override;

    // The bookmark and overlay entries of the main window's menus; until the bookmark
    // overlay's editing comes each does nothing.
    /// Adds a bookmark: for waypoint when given, at position when valid, else at the centre
    /// of the visible region.
    void addBookmark(AbstractWaypoint *waypoint, const QGeoCoordinate &position);
    /// Shows the list of bookmarks.
    void manageBookmarks();
    /// Takes every overlay off the map.
    void unloadAllOverlays();

signals:
    void overlaysSourceChanged(AbstractOverlayList *overlaysSource);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    AbstractOverlayList *m_overlaysSource;
    QPointer<AbstractManager> m_appManager;
    QPointer<WaypointCategoryManager> m_waypointCategoryManager;
};
