#pragma once

#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QSharedPointer>
#include <QWeakPointer>

#include "waypoints/abstractfileoverlay.h"

class MFPoiCategory;
class MFPoiCategoryFilter;
class MFPoiCategoryManager;
class MapsforgePoiCategoryList;
class MFPoiPointOfInterest;
class MFWhitelistPoiCategoryFilter;
class QMFPoiPersistenceManager;

/// The overlay over a Mapsforge POI database file: the points of the visible area, filtered
/// by the display categories, and a text search over the search categories.
///
/// Stored map: the base's keys plus "mf_ov_cat_ids" and "mf_s_cat_ids" (lists of POI category
/// ids) and "mf_icon_ids" (POI category id, icon category id, id, icon, ...).
///
/// Database lifecycle: loading the overlay into the map opens the file read-only (an invalid
/// file falls back to LT_Unloaded), unloading drops it; a search on an unloaded overlay
/// opens it for its own run. There is one database object per overlay, held by shared
/// pointers: every query keeps its own reference with its own filter, so closing never frees
/// a database a query still reads, and loading while a query holds one reuses that object.
///
/// The category page lists the file's category tree as rows (fillCategoryList) and writes the
/// user's choice back (applyOverlayCategories, applySearchCategories).
///
/// Threads: queries run on the global thread pool, one at a time: the worker holds the
/// overlay mutex for its whole query, and the GUI thread takes it to start a region query or
/// a search. Each query has its own watcher, whose result handler takes that query's result
/// and releases it once; isLoading() is true while any watcher is unreleased. The destructor
/// waits for every running query. Everything else runs on the GUI thread.
class MapsforgePoiOverlay : public AbstractFileOverlay
{
    Q_OBJECT

public:
    using PoiList = QList<QSharedPointer<MFPoiPointOfInterest>>;

    explicit MapsforgePoiOverlay(QObject *parent = nullptr);
    ~MapsforgePoiOverlay() override;

    /// The icon category id mapped to a POI category, -1 when it has none.
    qint64 getIconCatIdForCategory(int categoryId) const;

    QSet<int> overlayCategoryIds() const { return m_overlayCategoryIds; }
    QSet<int> searchCategoryIds() const { return m_searchCategoryIds; }
    QHash<int, qint64> iconIds() const { return m_iconIds; }

    /// The most rows fillCategoryList makes, and the deepest level it lists (0 for the
    /// children of the root): a hostile file can neither flood the page nor exhaust the stack.
    static constexpr int MAX_CATEGORY_ROWS = 10000;
    static constexpr int MAX_CATEGORY_DEPTH = 64;

    /// Appends the category tree of the file to list in pre-order, children in the locale's
    /// order of their titles, each row checked when its id is among the search categories
    /// (forSearching) or the display categories, with its icon mapping. Uses the open
    /// database or opens the file for the call; holds the overlay mutex throughout, so it waits
    /// for a running query. False, with the list untouched, when the file cannot be read.
    bool fillCategoryList(MapsforgePoiCategoryList *list, bool forSearching);
    /// One step of fillCategoryList: the row of category at depth, then its subtree. Levels
    /// below MAX_CATEGORY_DEPTH and rows beyond MAX_CATEGORY_ROWS are left out (logged).
    void addCategoryToList(MapsforgePoiCategoryList *list, bool forSearching, int depth, MFPoiCategory *category);
    /// Display mode: every item goes, the display categories become the checked rows, the
    /// icon mapping follows the rows and the filter of an open database is rebuilt.
    void applyOverlayCategories(MapsforgePoiCategoryList *list);
    /// Search mode: the search categories become the checked rows, the icon mapping follows
    /// the rows. Mappings of ids without a row stay in both modes.
    void applySearchCategories(MapsforgePoiCategoryList *list);

public slots:
    void loadFromMap(const QVariantMap &map) override;
    QVariantMap toMap() const override;
    void clearItems() override;
    /// Outside the zoom range every item goes (with itemsLoaded). Otherwise drops the items
    /// outside the region, then, while the database is open, queries at most
    /// maxVisibleOverlayItems POIs of the display categories (all when none is chosen); the
    /// ones not yet shown arrive in one batch, followed by itemsLoaded. Without an open
    /// database, and for a query whose overlay was unloaded meanwhile, no itemsLoaded follows.
    void loadItemsForRegion(const QGeoShape &region, int zoomLevel) override;
    bool hasOptions() override { return true; }
    bool isLoading() override { return !m_watchers.isEmpty(); }
    void removeItem(AbstractWaypoint *item) override;
    bool isSearchable() override { return true; }
    /// POIs of the search categories (all when none is chosen) whose tag text contains the
    /// text, at most maxResults; searchFinished hands them over in the database's order.
    void searchAsync(const QString &pattern, int maxResults, const QGeoShape &area) override;

private slots:
    void handleLoadedInMapTypeChanged(AbstractOverlay::LoadedType loadedInMapType);

private:
    using PoiWatcher = QFutureWatcher<PoiList>;

    /// The worker: locks the mutex and asks the database for the box of the region.
    PoiList queryPois(const QSharedPointer<QMFPoiPersistenceManager> &database, const QString &pattern, int limit,
                      const QGeoShape &region, const QSharedPointer<MFPoiCategoryFilter> &filter);
    PoiWatcher *startQuery(const QString &pattern, int limit, const QGeoShape &region,
                           const QSharedPointer<MFPoiCategoryFilter> &filter);
    /// The open database of the overlay, or the one a running query still holds, else a
    /// new one for the file. Null when the file is no valid POI database.
    QSharedPointer<QMFPoiPersistenceManager> openDatabase();
    void closeDatabase();
    QSharedPointer<MFWhitelistPoiCategoryFilter> buildFilter(const QSet<int> &categoryIds) const;
    void updateOverlayCategoryFilter();
    void updateSearchCategoryFilter();
    // Each handler gets its own watcher and the categories its records point into.
    void handleRegionQueryFinished(PoiWatcher *watcher, const QSharedPointer<MFPoiCategoryManager> &categories);
    void handleSearchQueryFinished(PoiWatcher *watcher, const QSharedPointer<MFPoiCategoryManager> &categories);
    PoiList takeResult(PoiWatcher *watcher);
    /// Fills categoryIds with the checked rows and the icon mapping with the rows' icons.
    void applyCategoryRows(MapsforgePoiCategoryList *list, QSet<int> &categoryIds);

    QMutex m_mutex;
    QSharedPointer<QMFPoiPersistenceManager> m_poiDatabase;
    // The database object last opened, while anyone (a running query) still holds it.
    QWeakPointer<QMFPoiPersistenceManager> m_lastDatabase;
    QSharedPointer<MFWhitelistPoiCategoryFilter> m_overlayFilter;
    QSharedPointer<MFWhitelistPoiCategoryFilter> m_searchFilter;
    QSet<int> m_overlayCategoryIds;
    QSet<int> m_searchCategoryIds;
    QHash<int, qint64> m_iconIds;
    QSet<qint64> m_loadedPoiIds;
    QList<PoiWatcher *> m_watchers;
    // Whether the current fillCategoryList has logged a cut, so a large file logs once.
    bool m_categoryCutLogged = false;
};
