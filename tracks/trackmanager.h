#pragma once

#include <QGeoCoordinate>
#include <QObject>
#include <QString>

#include "app/abstractlistmanager.h"
#include "app/listmanagerinterface.h"

class DatabaseManager;
class LiveTrackingManager;
class RouteSearchManager;
class SensorManager;
class Track;
class TrackCategoryManager;

/// The tracks: their lists, import, recording and editing, with the managers of track
/// categories, positions, route search and live tracking, which it creates and owns.
/// Created and owned by the application manager. GUI thread only.
class TrackManager : public AbstractListManager, public ListManagerInterface<Track>
{
    Q_OBJECT
    Q_PROPERTY(TrackCategoryManager *trackCategoryManager READ trackCategoryManager NOTIFY trackCategoryManagerChanged)
    Q_PROPERTY(QGeoCoordinate mapCenter READ mapCenter NOTIFY mapCenterChanged)
    Q_PROPERTY(SensorManager *sensorManager READ sensorManager NOTIFY sensorManagerChanged)
    Q_PROPERTY(RouteSearchManager *routeSearchManager READ routeSearchManager NOTIFY routeSearchManagerChanged)
    Q_PROPERTY(LiveTrackingManager *liveTrackingManager READ liveTrackingManager NOTIFY liveTrackingManagerChanged)

public:
    /// The storage facade (may be null) goes to the managers that store data.
    explicit TrackManager(DatabaseManager *database, QObject *parent = nullptr);
    ~TrackManager() override;

    TrackCategoryManager *trackCategoryManager() const { return m_trackCategoryManager; }
    QGeoCoordinate mapCenter() const { return m_mapCenter; }
    SensorManager *sensorManager() const { return m_sensorManager; }
    RouteSearchManager *routeSearchManager() const { return m_routeSearchManager; }
    LiveTrackingManager *liveTrackingManager() const { return m_liveTrackingManager; }

    /// Imports the tracks of a GPX or KML file on a worker thread.
    void importTrackFile(const QString &filePath);
    /// Stops position tracking when it runs, otherwise starts it.
    void toggleTracking();

    Q_INVOKABLE void createPopupMenuForListEntry(Track *track) override;

public slots:
    /// Stores a differing value, emits mapCenterChanged and returns true; false otherwise.
    bool update_mapCenter(const QGeoCoordinate &mapCenter);
    /// The receiver of the application manager's requestNavigateTo.
    void navigateToPosition(const QGeoCoordinate &coord);

signals:
    void trackCategoryManagerChanged(TrackCategoryManager *trackCategoryManager);
    void mapCenterChanged(QGeoCoordinate mapCenter);
    void sensorManagerChanged(SensorManager *sensorManager);
    void routeSearchManagerChanged(RouteSearchManager *routeSearchManager);
    void liveTrackingManagerChanged(LiveTrackingManager *liveTrackingManager);
    void changeMapBearing(double bearing);
    void requestShowManageTrackWaypoints(Track *track, QGeoCoordinate referencePosition);

protected:
    void createMenus(FontAwesomeSymbols *symbols, Translator *translator) override;

private:
    TrackCategoryManager *m_trackCategoryManager;
    QGeoCoordinate m_mapCenter;
    SensorManager *m_sensorManager = nullptr;
    RouteSearchManager *m_routeSearchManager;
    LiveTrackingManager *m_liveTrackingManager;
};
