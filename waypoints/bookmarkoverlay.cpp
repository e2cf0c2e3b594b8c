#include "waypoints/bookmarkoverlay.h"

#include "settings/globalsettings.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/waypointslogging.h"

namespace {

// Bookmarks per region request once the settings object is gone (its default).
const int FALLBACK_MAX_VISIBLE_ITEMS = 100;

// The row id of a bookmark; -1 for an item that is no stored waypoint.
qlonglong rowIdOf(const AbstractWaypoint *item)
{
    const auto *waypoint = qobject_cast<const AbstractComplexWaypoint *>(item);
    return waypoint ? waypoint->dbRowId() : -1;
}

BookmarkOverlay::WaypointLoader &defaultLoader()
{
    static BookmarkOverlay::WaypointLoader loader;
    return loader;
}

} // namespace

BookmarkOverlay::BookmarkOverlay(QObject *parent)
    : AbstractOverlay(ET_Bookmark, parent)
    , m_loader(defaultLoader())
{
    setMinZoomLevelQuietly(5);
}

void BookmarkOverlay::setDefaultWaypointLoader(const WaypointLoader &loader)
{
    defaultLoader() = loader;
}

BookmarkOverlay::~BookmarkOverlay() = default;

BookmarkOverlay *BookmarkOverlay::clone(BookmarkOverlay *target)
{
    if (!target) {
        target = new BookmarkOverlay();
        target->setWaypointLoader(m_loader);
    }
    target->update_name(name());
    return target;
}

void BookmarkOverlay::clearItems()
{
    AbstractOverlay::clearItems();
    m_shownIds.clear();
}

void BookmarkOverlay::loadItemsForRegion(const QGeoShape &region, int zoomLevel)
{
    if (clearOutsideZoomRange(zoomLevel))
        return;
    removeItemsOutside(region);

    AbstractWaypointList *items = rawOverlays();
    const int limit = settings() ? settings()->maxVisibleOverlayItems() : FALLBACK_MAX_VISIBLE_ITEMS;
    const bool clustered = settings() && settings()->clusterOverlays();
    QList<AbstractWaypoint *> added;
    const QList<TrackWaypoint *> found = loadWaypoints(limit, region, QString());
    for (TrackWaypoint *waypoint : found) {
        if (m_shownIds.contains(waypoint->dbRowId())) {
            delete waypoint;
            continue;
        }
        waypoint->setChildOfClusterQuietly(clustered);
        m_shownIds.insert(waypoint->dbRowId());
        added.append(waypoint);
    }
    if (!added.isEmpty())
        items->append(added);
    emit itemsLoaded();
}

bool BookmarkOverlay::refreshShownItem(const TrackWaypoint *bookmark)
{
    if (!bookmark || bookmark->dbRowId() < 0 || !m_shownIds.contains(bookmark->dbRowId()))
        return false;
    AbstractWaypointList *items = rawOverlays();
    for (int i = 0; i < items->count(); ++i) {
        auto *shown = qobject_cast<TrackWaypoint *>(items->at(i));
        if (!shown || shown == bookmark || shown->dbRowId() != bookmark->dbRowId())
            continue;
        shown->update_position(bookmark->position());
        shown->update_name(bookmark->name());
        shown->update_description(bookmark->description());
        shown->update_url(bookmark->url());
        shown->update_time(bookmark->time());
        shown->update_icon(bookmark->icon());
        shown->update_wp_cat_id(bookmark->wp_cat_id());
        return true;
    }
    return false;
}

void BookmarkOverlay::removeItem(AbstractWaypoint *item)
{
    if (!m_shownIds.isEmpty())
        m_shownIds.remove(rowIdOf(item));
    rawOverlays()->remove(item);
}

void BookmarkOverlay::searchAsync(const QString &pattern, int maxResults, const QGeoShape &area)
{
    const QString searchText = QLatin1Char('%') + pattern + QLatin1Char('%');
    QList<AbstractWaypoint *> results;
    const QList<TrackWaypoint *> found = loadWaypoints(maxResults, area, searchText);
    results.reserve(found.size());
    for (TrackWaypoint *waypoint : found)
        results.append(waypoint);
    emit searchFinished(results);
}

QList<TrackWaypoint *> BookmarkOverlay::loadWaypoints(int limit, const QGeoShape &area, const QString &searchText) const
{
    if (!m_loader) {
        qCWarning(lcWaypoints).nospace() << "BookmarkOverlay: no storage to read the bookmarks of overlay " << dbRowId()
                                         << " from";
        return {};
    }
    return m_loader(dbRowId(), limit, area, searchText);
}

#include "moc_bookmarkoverlay.cpp"
