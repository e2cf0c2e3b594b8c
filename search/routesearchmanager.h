#pragma once

#include <QGeoCoordinate>
#include <QGeoPath>
#include <QList>
#include <QObject>
#include <QString>

#include "app/abstractmanager.h"
#include "search/routinginstruction.h"

class AbstractOnlineRouteSearchProvider;
class AbstractSearchProviderList;
class AbstractWaypoint;
class AbstractWaypointList;
class ComboBoxField;
class GenericFieldList;
class MenuInfoItem;
class MenuInfoItemList;
class SortedAbstractSearchProviderList;

/// Interactive route search between markers the user places on the map. Created and owned by
/// the track manager, which turns every accepted route into a stored track.
///
/// Lifecycle of the mode: turning isRouteSearchActive on creates the online providers the
/// first time (OSRM, then MapQuest, so that they always receive the identifiers -2 and -3)
/// and places a first marker at referencePosition when there is none. Each marker edit shows
/// the straight path through the markers again; a provider's non-empty answer replaces it by
/// the computed route and makes routeAvailable true. Accepting asks for a name, emits
/// addAndLoadRoute and ends the mode; ending the mode removes every marker (deleted later)
/// and the preview, but keeps the providers, the provider choice and the last instructions.
///
/// Ownership: the four lists are children of the manager; markers and providers are owned by
/// their lists. GUI thread only; searches run asynchronously and the last non-empty answer wins.
class RouteSearchManager : public AbstractManager
{
    Q_OBJECT
    Q_PROPERTY(bool isRouteSearchActive READ isRouteSearchActive NOTIFY isRouteSearchActiveChanged)
    Q_PROPERTY(QGeoCoordinate referencePosition READ referencePosition WRITE set_referencePosition NOTIFY
                   referencePositionChanged)
    Q_PROPERTY(QGeoPath routePath READ routePath NOTIFY routePathChanged)
    Q_PROPERTY(AbstractWaypointList *waypoints READ waypoints NOTIFY waypointsChanged)
    Q_PROPERTY(MenuInfoItemList *mapPopupMenuEntries READ mapPopupMenuEntries NOTIFY mapPopupMenuEntriesChanged)
    Q_PROPERTY(bool routeAvailable READ routeAvailable NOTIFY routeAvailableChanged)
    Q_PROPERTY(SortedAbstractSearchProviderList *providers READ providers NOTIFY providersChanged)
    Q_PROPERTY(AbstractSearchProviderList *providersSource READ providersSource NOTIFY providersSourceChanged)
    Q_PROPERTY(int sortedProviderIndex READ sortedProviderIndex WRITE set_sortedProviderIndex NOTIFY
                   sortedProviderIndexChanged)

public:
    /// How long the length of a found route is shown, in milliseconds.
    static constexpr int ROUTE_LENGTH_TOAST_MS = 3000;

    explicit RouteSearchManager(QObject *parent = nullptr);
    ~RouteSearchManager() override;

    /// Whether an interactive route search is in progress.
    bool isRouteSearchActive() const { return m_isRouteSearchActive; }
    /// Where a new marker is placed; the user interface keeps it at the map centre.
    QGeoCoordinate referencePosition() const { return m_referencePosition; }
    /// The straight path through the markers, or the route of the last answer.
    QGeoPath routePath() const { return m_routePath; }
    /// The markers in route order: start, vias, end.
    AbstractWaypointList *waypoints() const { return m_waypoints; }
    MenuInfoItemList *mapPopupMenuEntries() const { return m_mapPopupMenuEntries; }
    /// Whether routePath holds a computed route that can be accepted.
    bool routeAvailable() const { return m_routeAvailable; }
    SortedAbstractSearchProviderList *providers() const { return m_providers; }
    AbstractSearchProviderList *providersSource() const { return m_providersSource; }
    /// Row in providers of the provider of the next search; -1 for none.
    int sortedProviderIndex() const { return m_sortedProviderIndex; }
    /// The instructions of the last answer with a route; handed on with an accepted route.
    QList<RoutingInstruction> routingInstructions() const { return m_instructions; }

    /// Starts a new route search from start to destination: a running search mode is ended
    /// first (its markers are dropped), then the mode is turned on with exactly these two
    /// markers. Nothing is sent until the user asks for the route.
    void startRouteSearch(const QGeoCoordinate &start, const QGeoCoordinate &destination);

    /// A marker was dragged to position.
    Q_INVOKABLE void updateWaypointPosition(AbstractWaypoint *wp, const QGeoCoordinate &position);
    /// Fills mapPopupMenuEntries with the entries of the pop-up menu of one marker.
    Q_INVOKABLE void createMapPopupMenuForListEntry(AbstractWaypoint *wp);
    /// The marker's pop-up menu was closed.
    Q_INVOKABLE void mapPopupMenuClosed();

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true; an
    /// equal value changes nothing and returns false. Lists are only swapped.
    bool update_isRouteSearchActive(bool isRouteSearchActive);
    bool set_referencePosition(const QGeoCoordinate &referencePosition);
    bool update_routePath(const QGeoPath &routePath);
    bool update_waypoints(AbstractWaypointList *waypoints);
    bool update_mapPopupMenuEntries(MenuInfoItemList *mapPopupMenuEntries);
    bool update_routeAvailable(bool routeAvailable);
    bool update_providers(SortedAbstractSearchProviderList *providers);
    bool update_providersSource(AbstractSearchProviderList *providersSource);
    /// Selects the provider row directly; no setting is written.
    bool set_sortedProviderIndex(int sortedProviderIndex);

signals:
    void isRouteSearchActiveChanged(bool isRouteSearchActive);
    void referencePositionChanged(QGeoCoordinate referencePosition);
    void routePathChanged(QGeoPath routePath);
    void waypointsChanged(AbstractWaypointList *waypoints);
    void mapPopupMenuEntriesChanged(MenuInfoItemList *mapPopupMenuEntries);
    void routeAvailableChanged(bool routeAvailable);
    void providersChanged(SortedAbstractSearchProviderList *providers);
    void providersSourceChanged(AbstractSearchProviderList *providersSource);
    void sortedProviderIndexChanged(int sortedProviderIndex);

    /// An accepted route. The receiver copies what it needs while handling the signal: right
    /// after it the markers are removed and deleted later.
    void addAndLoadRoute(QGeoPath path, QList<AbstractWaypoint *> waypoints, QString name,
                         QList<RoutingInstruction> instructions);

protected:
    /// Builds the top menu of the mode; runs once, at construction.
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private slots:
    void handleSearchFinished(const QGeoPath &path, const QList<RoutingInstruction> &instructions);

private:
    void handleRouteSearchActiveChanged(bool active);
    void loadRouteSearchProviders();
    void connectProvider(AbstractOnlineRouteSearchProvider *provider);
    AbstractOnlineRouteSearchProvider *providerAt(int sortedRow) const;
    void storeProviderId(qlonglong id);

    void rebuildRoutePath();
    void discardShownRoute();
    void addRouteMarker(const QGeoCoordinate &position);
    void removeLastRouteMarker();
    void removeRouteMarker(AbstractWaypoint *wp);
    QList<AbstractWaypoint *> markers() const;
    void startSearch();
    void acceptRoute();
    void showRouteOptions();
    void switchProvider(GenericFieldList *fields, ComboBoxField *providerField, int index);

    bool m_isRouteSearchActive = false;
    QGeoCoordinate m_referencePosition;
    QGeoPath m_routePath;
    AbstractWaypointList *m_waypoints;
    MenuInfoItemList *m_mapPopupMenuEntries;
    bool m_routeAvailable = false;
    AbstractSearchProviderList *m_providersSource;
    SortedAbstractSearchProviderList *m_providers;
    int m_sortedProviderIndex = -1;
    QList<RoutingInstruction> m_instructions;
    bool m_providersLoaded = false;
};
