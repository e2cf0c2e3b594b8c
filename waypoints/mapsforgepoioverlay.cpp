#include "waypoints/mapsforgepoioverlay.h"

#include <QGeoRectangle>
#include <algorithm>
#include <QMutexLocker>
#include <QtConcurrent>

#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/poi/mfpoicategory.h"
#include "mapsforge/poi/mfpoicategorymanager.h"
#include "mapsforge/poi/mfpoipointofinterest.h"
#include "mapsforge/poi/mfwhitelistpoicategoryfilter.h"
#include "mapsforge/poi/qmfpoipersistencemanager.h"
#include "settings/globalsettings.h"
#include "waypoints/mapsforgepoicategorylist.h"
#include "waypoints/mapsforgepoiwaypoint.h"
#include "waypoints/waypointslogging.h"

namespace {
const char *const KEY_ICON_IDS = "mf_icon_ids";
const char *const KEY_SEARCH_CATEGORY_IDS = "mf_s_cat_ids";
const char *const KEY_OVERLAY_CATEGORY_IDS = "mf_ov_cat_ids";
const int FALLBACK_MAX_VISIBLE_ITEMS = 100;

QSet<int> idsFromVariant(const QVariant &value)
{
    QSet<int> ids;
    const QVariantList list = value.toList();
    for (const QVariant &id : list)
        ids.insert(id.toInt());
    return ids;
}

QList<MFPoiCategory *> childrenByTitle(const MFPoiCategory *category)
{
    const QSet<MFPoiCategory *> children = category->getChildren();
    QList<MFPoiCategory *> sorted(children.cbegin(), children.cend());
    std::sort(sorted.begin(), sorted.end(), [](const MFPoiCategory *a, const MFPoiCategory *b) {
        return QString::localeAwareCompare(a->getTitle(), b->getTitle()) < 0;
    });
    return sorted;
}

QVariantList idsToVariant(const QSet<int> &ids)
{
    QVariantList list;
    list.reserve(ids.size());
    for (int id : ids)
        list.append(id);
    return list;
}
} // namespace

MapsforgePoiOverlay::MapsforgePoiOverlay(QObject *parent)
    : AbstractFileOverlay(ET_Mapsforge, parent)
{
    connect(this, &AbstractOverlay::loadedInMapTypeChanged, this, &MapsforgePoiOverlay::handleLoadedInMapTypeChanged);
}

MapsforgePoiOverlay::~MapsforgePoiOverlay()
{
    // The workers use the mutex and the database: none may outlive the overlay.
    for (PoiWatcher *watcher : qAsConst(m_watchers))
        watcher->waitForFinished();
    closeDatabase();
}

qint64 MapsforgePoiOverlay::getIconCatIdForCategory(int categoryId) const
{
    return m_iconIds.value(categoryId, -1);
}

void MapsforgePoiOverlay::loadFromMap(const QVariantMap &map)
{
    AbstractFileOverlay::loadFromMap(map);
    m_overlayCategoryIds.clear();
    m_searchCategoryIds.clear();
    m_iconIds.clear();
    if (map.contains(QLatin1String(KEY_OVERLAY_CATEGORY_IDS)))
        m_overlayCategoryIds = idsFromVariant(map.value(QLatin1String(KEY_OVERLAY_CATEGORY_IDS)));
    if (map.contains(QLatin1String(KEY_SEARCH_CATEGORY_IDS)))
        m_searchCategoryIds = idsFromVariant(map.value(QLatin1String(KEY_SEARCH_CATEGORY_IDS)));
    const QVariantList icons = map.value(QLatin1String(KEY_ICON_IDS)).toList();
    // Pairs from the start; a single trailing element is ignored.
    for (int i = 0; i + 1 < icons.size(); i += 2)
        m_iconIds.insert(icons.at(i).toInt(), icons.at(i + 1).toLongLong());
}

QVariantMap MapsforgePoiOverlay::toMap() const
{
    QVariantMap map = AbstractFileOverlay::toMap();
    map.insert(QLatin1String(KEY_OVERLAY_CATEGORY_IDS), idsToVariant(m_overlayCategoryIds));
    map.insert(QLatin1String(KEY_SEARCH_CATEGORY_IDS), idsToVariant(m_searchCategoryIds));
    QVariantList icons;
    icons.reserve(m_iconIds.size() * 2);
    for (auto it = m_iconIds.cbegin(); it != m_iconIds.cend(); ++it) {
        icons.append(it.key());
        icons.append(QVariant::fromValue<qint64>(it.value()));
    }
    map.insert(QLatin1String(KEY_ICON_IDS), icons);
    return map;
}

void MapsforgePoiOverlay::clearItems()
{
    AbstractFileOverlay::clearItems();
    m_loadedPoiIds.clear();
}

void MapsforgePoiOverlay::loadItemsForRegion(const QGeoShape &region, int zoomLevel)
{
    if (clearOutsideZoomRange(zoomLevel))
        return;
    removeItemsOutside(region);
    if (!m_poiDatabase)
        return;
    const int limit = settings() ? settings()->maxVisibleOverlayItems() : FALLBACK_MAX_VISIBLE_ITEMS;
    QMutexLocker locker(&m_mutex);
    PoiWatcher *watcher = startQuery(QString(), limit, region, m_overlayFilter);
    connect(watcher, &PoiWatcher::finished, this, [this, watcher, categories = m_poiDatabase->getCategoryManager()]() {
        handleRegionQueryFinished(watcher, categories);
    });
}

void MapsforgePoiOverlay::removeItem(AbstractWaypoint *item)
{
    auto *poiWaypoint = qobject_cast<MapsforgePoiWaypoint *>(item);
    if (poiWaypoint && poiWaypoint->ptrPoi())
        m_loadedPoiIds.remove(poiWaypoint->ptrPoi()->getId());
    rawOverlays()->remove(item);
}

void MapsforgePoiOverlay::searchAsync(const QString &pattern, int maxResults, const QGeoShape &area)
{
    QMutexLocker locker(&m_mutex);
    if (!m_poiDatabase) {
        m_poiDatabase = openDatabase();
        if (!m_poiDatabase) {
            locker.unlock();
            emit searchFinished({});
            return;
        }
    }
    updateSearchCategoryFilter();
    if (m_searchFilter && m_searchFilter->getAcceptedCategories().isEmpty()) {
        if (MFPoiCategory *root = m_poiDatabase->getCategoryManager()->getRootCategory())
            m_searchFilter->addCategory(root);
    }
    const QString text = QLatin1Char('%') + pattern + QLatin1Char('%');
    PoiWatcher *watcher = startQuery(text, maxResults, area, m_searchFilter);
    connect(watcher, &PoiWatcher::finished, this, [this, watcher, categories = m_poiDatabase->getCategoryManager()]() {
        handleSearchQueryFinished(watcher, categories);
    });
}

void MapsforgePoiOverlay::handleLoadedInMapTypeChanged(AbstractOverlay::LoadedType loadedInMapType)
{
    if (loadedInMapType == LT_Unloaded) {
        closeDatabase();
        return;
    }
    if (!m_poiDatabase)
        m_poiDatabase = openDatabase();
    if (m_poiDatabase) {
        updateOverlayCategoryFilter();
        return;
    }
    update_loadedInMapType(LT_Unloaded);
}

MapsforgePoiOverlay::PoiList MapsforgePoiOverlay::queryPois(const QSharedPointer<QMFPoiPersistenceManager> &database,
                                                            const QString &pattern, int limit, const QGeoShape &region,
                                                            const QSharedPointer<MFPoiCategoryFilter> &filter)
{
    QMutexLocker locker(&m_mutex);
    const QGeoRectangle bounds = region.boundingGeoRectangle();
    const MFBoundingBox box(bounds.bottomRight().latitude(), bounds.topLeft().longitude(), bounds.topLeft().latitude(),
                            bounds.bottomRight().longitude());
    return database->findInRect(box, filter, pattern, limit);
}

MapsforgePoiOverlay::PoiWatcher *MapsforgePoiOverlay::startQuery(const QString &pattern, int limit,
                                                                 const QGeoShape &region,
                                                                 const QSharedPointer<MFPoiCategoryFilter> &filter)
{
    auto *watcher = new PoiWatcher(this);
    m_watchers.append(watcher);
    // The database answers every record for a negative limit: a query stays bounded.
    const int boundedLimit = qMax(0, limit);
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(),
                                         [this, database = m_poiDatabase, pattern, boundedLimit, region, filter]() {
                                             return queryPois(database, pattern, boundedLimit, region, filter);
                                         }));
    return watcher;
}

QSharedPointer<QMFPoiPersistenceManager> MapsforgePoiOverlay::openDatabase()
{
    QSharedPointer<QMFPoiPersistenceManager> database = m_lastDatabase.toStrongRef();
    if (!database) {
        database.reset(new QMFPoiPersistenceManager(filename(), true));
        if (!database->isValidDatabase() || !database->getCategoryManager())
            return {};
        m_lastDatabase = database;
    }
    return database;
}

void MapsforgePoiOverlay::closeDatabase()
{
    // The filters point into the database's categories; a query keeps its own copies.
    m_overlayFilter.reset();
    m_searchFilter.reset();
    m_poiDatabase.reset();
}

QSharedPointer<MFWhitelistPoiCategoryFilter> MapsforgePoiOverlay::buildFilter(const QSet<int> &categoryIds) const
{
    auto filter = QSharedPointer<MFWhitelistPoiCategoryFilter>::create();
    const QSharedPointer<MFPoiCategoryManager> categories = m_poiDatabase->getCategoryManager();
    // Ids that the file lacks stay stored but filter nothing.
    for (int id : categoryIds) {
        if (MFPoiCategory *category = categories->getPoiCategoryById(id))
            filter->addCategory(category);
    }
    return filter;
}

void MapsforgePoiOverlay::updateOverlayCategoryFilter()
{
    if (!m_poiDatabase) {
        qCWarning(lcWaypoints) << "MF POI PersistenceManager is nullptr!";
        return;
    }
    m_overlayFilter = buildFilter(m_overlayCategoryIds);
}

void MapsforgePoiOverlay::updateSearchCategoryFilter()
{
    if (!m_poiDatabase) {
        qCWarning(lcWaypoints) << "MF POI PersistenceManager is nullptr!";
        return;
    }
    m_searchFilter = buildFilter(m_searchCategoryIds);
}

MapsforgePoiOverlay::PoiList MapsforgePoiOverlay::takeResult(PoiWatcher *watcher)
{
    m_watchers.removeOne(watcher);
    watcher->deleteLater();
    return watcher->result();
}

void MapsforgePoiOverlay::handleRegionQueryFinished(PoiWatcher *watcher,
                                                    const QSharedPointer<MFPoiCategoryManager> &categories)
{
    const PoiList pois = takeResult(watcher);
    // Unloaded meanwhile: the overlay shows nothing until it is loaded again.
    if (loadedInMapType() == LT_Unloaded)
        return;
    const bool clustered = settings() && settings()->clusterOverlays();
    QList<AbstractWaypoint *> batch;
    for (const QSharedPointer<MFPoiPointOfInterest> &poi : pois) {
        if (!poi || m_loadedPoiIds.contains(poi->getId()))
            continue;
        MapsforgePoiWaypoint *waypoint = MapsforgePoiWaypoint::fromPoi(poi, categories);
        waypoint->setChildOfClusterQuietly(clustered);
        m_loadedPoiIds.insert(poi->getId());
        batch.append(waypoint);
    }
    if (!batch.isEmpty())
        rawOverlays()->append(batch);
    emit itemsLoaded();
}

void MapsforgePoiOverlay::handleSearchQueryFinished(PoiWatcher *watcher,
                                                    const QSharedPointer<MFPoiCategoryManager> &categories)
{
    const PoiList pois = takeResult(watcher);
    QList<AbstractWaypoint *> results;
    results.reserve(pois.size());
    for (const QSharedPointer<MFPoiPointOfInterest> &poi : pois) {
        if (poi)
            results.append(MapsforgePoiWaypoint::fromPoi(poi, categories));
    }
    // Opened for this search only; a query still running keeps its own reference.
    if (loadedInMapType() == LT_Unloaded)
        closeDatabase();
    emit searchFinished(results);
}

bool MapsforgePoiOverlay::fillCategoryList(MapsforgePoiCategoryList *list, bool forSearching)
{
    QMutexLocker locker(&m_mutex);
    // The open database, else one opened for this call only.
    const QSharedPointer<QMFPoiPersistenceManager> database = m_poiDatabase ? m_poiDatabase : openDatabase();
    if (!database) {
        qCWarning(lcWaypoints) << "POI file" << filename() << "cannot be read; no categories to list";
        return false;
    }
    m_categoryCutLogged = false;
    if (MFPoiCategory *root = database->getCategoryManager()->getRootCategory()) {
        const QList<MFPoiCategory *> children = childrenByTitle(root);
        for (MFPoiCategory *child : children)
            addCategoryToList(list, forSearching, 0, child);
    }
    return true;
}

void MapsforgePoiOverlay::addCategoryToList(MapsforgePoiCategoryList *list, bool forSearching, int depth,
                                            MFPoiCategory *category)
{
    if (depth >= MAX_CATEGORY_DEPTH || list->count() >= MAX_CATEGORY_ROWS) {
        if (!m_categoryCutLogged)
            qCWarning(lcWaypoints) << "POI file" << filename() << "lists at most" << MAX_CATEGORY_ROWS
                                   << "categories and" << MAX_CATEGORY_DEPTH << "levels; the rest is left out";
        m_categoryCutLogged = true;
        return;
    }
    auto *row = new MapsforgePoiCategory();
    row->update_depth(depth);
    row->update_catId(category->getId());
    row->update_name(category->getTitle());
    row->update_icon_cat_id(getIconCatIdForCategory(category->getId()));
    row->set_checked((forSearching ? m_searchCategoryIds : m_overlayCategoryIds).contains(category->getId()));
    list->append(row);
    const QList<MFPoiCategory *> children = childrenByTitle(category);
    for (MFPoiCategory *child : children)
        addCategoryToList(list, forSearching, depth + 1, child);
}

void MapsforgePoiOverlay::applyOverlayCategories(MapsforgePoiCategoryList *list)
{
    clearItems();
    applyCategoryRows(list, m_overlayCategoryIds);
    if (m_poiDatabase)
        updateOverlayCategoryFilter();
}

void MapsforgePoiOverlay::applySearchCategories(MapsforgePoiCategoryList *list)
{
    applyCategoryRows(list, m_searchCategoryIds);
}

void MapsforgePoiOverlay::applyCategoryRows(MapsforgePoiCategoryList *list, QSet<int> &categoryIds)
{
    categoryIds.clear();
    for (int i = 0; i < list->count(); ++i) {
        const MapsforgePoiCategory *row = list->at(i);
        if (!row)
            continue;
        if (row->checked())
            categoryIds.insert(row->catId());
        if (row->icon_cat_id() > 0)
            m_iconIds.insert(row->catId(), row->icon_cat_id());
        else
            m_iconIds.remove(row->catId());
    }
}

#include "moc_mapsforgepoioverlay.cpp"
