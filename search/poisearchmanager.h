#pragma once

#include <QObject>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"

class AbstractWaypoint;
class AbstractWaypointList;
class OverlayManager;

/// Place and POI search over the search providers; the results are waypoints. Created and
/// owned by the application manager. GUI thread only.
class PoiSearchManager : public AbstractListManager, public ListManagerInterface<AbstractWaypoint>
{
    Q_OBJECT
    Q_PROPERTY(AbstractWaypointList *waypointsSource READ waypointsSource NOTIFY waypointsSourceChanged)

public:
    PoiSearchManager(OverlayManager *overlayManager, QObject *parent = nullptr);
    ~PoiSearchManager() override;

    /// The results of the last search; owned by the manager.
    AbstractWaypointList *waypointsSource() const { return m_waypointsSource; }

    Q_INVOKABLE void createPopupMenuForListEntry(AbstractWaypoint *waypoint) override;

public slots:
    /// Rebuilds the list of search providers.
    void reloadSearchProviders();

signals:
    void waypointsSourceChanged(AbstractWaypointList *waypointsSource);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    OverlayManager *m_overlayManager;
    AbstractWaypointList *m_waypointsSource;
};
