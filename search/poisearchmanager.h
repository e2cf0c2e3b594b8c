#pragma once

#include <QGeoCoordinate>
#include <QGeoShape>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"

class AbstractPoiSearchProvider;
class AbstractSearchProvider;
class AbstractSearchProviderList;
class AbstractWaypoint;
class AbstractWaypointList;
class MapsforgePoiOverlay;
class MenuInfoItemList;
class OverlayManager;
class SortedAbstractSearchProviderList;
class SortedAbstractWaypointList;

/// Place and POI search over the search providers; the results are waypoints. Created and
/// owned by the application manager, which connects the overlay list's countChanged to
/// reloadSearchProviders.
///
/// Providers: the online providers are made once, as children of the manager, and stay; one
/// provider per searchable overlay (bookmarks, POI files) is made at every rebuild, owned by
/// providersSource and deleted later at the next rebuild. A rebuild selects the provider of
/// the last search again by its identifier (the setting lastPoiSearchProviderId), else row 0.
///
/// Results: searchAsync empties waypointsSource, records the text in the search history and
/// asks the provider; every answer of a provider is appended (a provider may answer more than
/// once), so the list is emptied only by the next search and by the Clear search results
/// entries. The list owns the result waypoints. GUI thread only.
class PoiSearchManager : public AbstractListManager, public ListManagerInterface<AbstractWaypoint>
{
    Q_OBJECT
    Q_PROPERTY(SortedAbstractSearchProviderList *providers READ providers NOTIFY providersChanged)
    Q_PROPERTY(AbstractSearchProviderList *providersSource READ providersSource NOTIFY providersSourceChanged)
    Q_PROPERTY(SortedAbstractWaypointList *waypoints READ waypoints NOTIFY waypointsChanged)
    Q_PROPERTY(AbstractWaypointList *waypointsSource READ waypointsSource NOTIFY waypointsSourceChanged)
    Q_PROPERTY(QGeoCoordinate referencePosition READ referencePosition WRITE update_referencePosition NOTIFY
                   referencePositionChanged)
    Q_PROPERTY(MenuInfoItemList *mapPopupMenuEntries READ mapPopupMenuEntries NOTIFY mapPopupMenuEntriesChanged)
    Q_PROPERTY(int sortedProviderIndex READ sortedProviderIndex WRITE set_sortedProviderIndex NOTIFY
                   sortedProviderIndexChanged)

public:
    /// The most texts the search history keeps, and the longest text kept of a stored one.
    static constexpr int MAX_HISTORY_ENTRIES = 10;
    static constexpr int MAX_HISTORY_TEXT_LENGTH = 200;
    /// How long the map pop-up's Clear search results waits, in milliseconds, so that the
    /// pop-up of the result is closed before the result goes.
    static constexpr int CLEAR_RESULTS_DELAY_MS = 100;

    PoiSearchManager(OverlayManager *overlayManager, QObject *parent = nullptr);
    ~PoiSearchManager() override;

    /// The providers sorted by name, as the search page offers them.
    SortedAbstractSearchProviderList *providers() const { return m_providers; }
    /// The providers: the online ones first, then one per searchable overlay in list order.
    AbstractSearchProviderList *providersSource() const { return m_providersSource; }
    /// The results sorted by their distance from referencePosition.
    SortedAbstractWaypointList *waypoints() const { return m_waypoints; }
    /// The results of the last search; owned by the manager.
    AbstractWaypointList *waypointsSource() const { return m_waypointsSource; }
    /// Where result distances are measured from; the search page keeps it at the map centre.
    QGeoCoordinate referencePosition() const { return m_referencePosition; }
    MenuInfoItemList *mapPopupMenuEntries() const { return m_mapPopupMenuEntries; }
    /// Row in providers of the selected provider; -1 before the first rebuild.
    int sortedProviderIndex() const { return m_sortedProviderIndex; }

    /// Starts a search for pattern with provider inside boundingBox (an invalid shape: the
    /// whole world). A null provider only empties the results.
    Q_INVOKABLE void searchAsync(const QString &pattern, AbstractSearchProvider *provider,
                                 const QGeoShape &boundingBox);
    Q_INVOKABLE void searchAsync(const QString &pattern, AbstractSearchProvider *provider);
    /// The provider with that identifier; else the first provider when defaultOnError is true
    /// (null for an empty list), or null.
    Q_INVOKABLE AbstractSearchProvider *getProviderForId(qlonglong id, bool defaultOnError);
    /// Moves the map to the result; in single-window mode also closes the pages over the map.
    Q_INVOKABLE void gotoWaypoint(AbstractWaypoint *wp);
    /// Fills mapPopupMenuEntries with the entries of the pop-up of one result on the map.
    Q_INVOKABLE void createMapPopupMenuForListEntry(AbstractWaypoint *wp);
    /// The result's pop-up was closed: its entries go.
    Q_INVOKABLE void mapPopupMenuClosed();
    /// The result list has no pop-up menu of its own: does nothing.
    Q_INVOKABLE void createPopupMenuForListEntry(AbstractWaypoint *waypoint) override;

    /// The history as kept: at most MAX_HISTORY_ENTRIES texts of at most
    /// MAX_HISTORY_TEXT_LENGTH characters each, in their order.
    static QStringList boundedHistory(const QStringList &history);

public slots:
    /// Rebuilds the list of search providers and selects one.
    void reloadSearchProviders();

    /// Each stores a differing value, emits the change signal with it and returns true; an
    /// equal value changes nothing and returns false. Lists are only swapped.
    bool update_providers(SortedAbstractSearchProviderList *providers);
    bool update_providersSource(AbstractSearchProviderList *providersSource);
    bool update_waypoints(SortedAbstractWaypointList *waypoints);
    bool update_waypointsSource(AbstractWaypointList *waypointsSource);
    bool update_referencePosition(const QGeoCoordinate &referencePosition);
    bool update_mapPopupMenuEntries(MenuInfoItemList *mapPopupMenuEntries);
    /// Selects the provider row directly; no setting is written.
    bool set_sortedProviderIndex(int sortedProviderIndex);

signals:
    void providersChanged(SortedAbstractSearchProviderList *providers);
    void providersSourceChanged(AbstractSearchProviderList *providersSource);
    void waypointsChanged(SortedAbstractWaypointList *waypoints);
    void waypointsSourceChanged(AbstractWaypointList *waypointsSource);
    void referencePositionChanged(QGeoCoordinate referencePosition);
    void mapPopupMenuEntriesChanged(MenuInfoItemList *mapPopupMenuEntries);
    void sortedProviderIndexChanged(int sortedProviderIndex);

    /// A POI overlay's provider asks for the overlay's category editor; passed on to the
    /// overlay manager's signal of the same name.
    void showMapsforgeCategoryEditor(MapsforgePoiOverlay *overlay, bool forSearching, QGeoCoordinate referencePosition);
    /// One answer of a provider was appended to the results.
    void searchFinished();

protected:
    /// The top menu of the search page: Close and Clear search results.
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    void connectProvider(AbstractPoiSearchProvider *provider);
    void handleSearchFinished(const QList<AbstractWaypoint *> &waypoints);
    void boundStoredHistory();

    QPointer<OverlayManager> m_overlayManager;
    SortedAbstractSearchProviderList *m_providers;
    AbstractSearchProviderList *m_providersSource;
    SortedAbstractWaypointList *m_waypoints;
    AbstractWaypointList *m_waypointsSource;
    QGeoCoordinate m_referencePosition;
    MenuInfoItemList *m_mapPopupMenuEntries;
    int m_sortedProviderIndex = -1;
    QList<AbstractSearchProvider *> m_onlineProviders;
};
