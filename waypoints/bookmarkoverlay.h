#pragma once

#include <QGeoShape>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

#include "waypoints/abstractoverlay.h"

class TrackWaypoint;

/// The overlay whose items are the user's bookmarks: editable waypoints kept in the overlay
/// waypoint table under the overlay's row id. Every region request and every search is one
/// query, answered before the call returns; the overlay keeps the bookmarks that stay in the
/// area, drops those that left it and never lists a bookmark twice (a set of the row ids it
/// shows decides).
///
/// The bookmarks come through a loader that the storage hands down: a new overlay takes the
/// default loader, which the program's storage facade installs when it starts, and the
/// facade sets its own on every bookmark overlay it loads. A loader answers new parentless
/// waypoints that the caller owns, at most limit of them (limit below 1: all), inside the
/// area when it is valid, matching the search text by SQL LIKE in name or description when
/// the text is not null. Without a loader a request finds nothing.
class BookmarkOverlay : public AbstractOverlay
{
    Q_OBJECT

public:
    using WaypointLoader = std::function<QList<TrackWaypoint *>(qlonglong overlayId, int limit, const QGeoShape &area,
                                                                const QString &searchText)>;

    explicit BookmarkOverlay(QObject *parent = nullptr);
    ~BookmarkOverlay() override;

    /// The loader every bookmark overlay constructed afterwards starts with (GUI thread).
    static void setDefaultWaypointLoader(const WaypointLoader &loader);

    void setWaypointLoader(const WaypointLoader &loader) { m_loader = loader; }
    const WaypointLoader &waypointLoader() const { return m_loader; }

    /// Copies the name into target, or into a new parentless, unstored bookmark overlay with
    /// this overlay's loader when target is null, and returns it. Nothing else is copied.
    BookmarkOverlay *clone(BookmarkOverlay *target);

    /// The item shown for the bookmark's row, when it is another object than the bookmark (a
    /// list's own copy that was edited and stored), takes the bookmark's position, name,
    /// description, address, time, icon and category at once: the map shows the edit without
    /// waiting for the items to be loaded again. False when no other item shows that row.
    bool refreshShownItem(const TrackWaypoint *bookmark);

public slots:
    /// The base's clear, then the shown row ids are forgotten.
    void clearItems() override;
    /// Outside the zoom range: cleared, itemsLoaded. Otherwise drops the items outside the
    /// region, asks for at most maxVisibleOverlayItems bookmarks in the region, appends those
    /// not shown yet in one insertion (childOfCluster preset from clusterOverlays) and deletes
    /// the rest, then emits itemsLoaded.
    void loadItemsForRegion(const QGeoShape &region, int zoomLevel) override;
    bool hasOptions() override { return false; }
    bool isLoading() override { return false; }
    /// Forgets the item's row id and takes it out of rawOverlays; the bookmark stays stored.
    void removeItem(AbstractWaypoint *item) override;
    bool isSearchable() override { return true; }
    /// Emits searchFinished at once with at most maxResults bookmarks in the area whose name
    /// or description contains the pattern ("%" and "_" in it act as SQL wildcards); the
    /// receiver owns them.
    void searchAsync(const QString &pattern, int maxResults, const QGeoShape &area) override;

private:
    QList<TrackWaypoint *> loadWaypoints(int limit, const QGeoShape &area, const QString &searchText) const;

    WaypointLoader m_loader;
    QSet<qlonglong> m_shownIds;
};
