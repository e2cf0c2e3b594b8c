#include "waypoints/overlaymanager.h"

#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHash>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>
#include <memory>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "app/questionobject.h"
#include "core/storage/databasemanager.h"
#include "genericonlinemap/utils.h"
#include "mapsforge/poi/mfpoicategory.h"
#include "mapsforge/poi/mfpoipointofinterest.h"
#include "mapsforge/poi/qmfpoipersistencemanager.h"
#include "settings/globalsettings.h"
#include "settings/networktransfer.h"
#include "tracks/waypointcategory.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/fontawesomesymbols.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"
#include "waypoints/abstractcomplexwaypoint.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/bookmarkmanager.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/gmclusteralgorithm.h"
#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/mapsforgepoiwaypoint.h"
#include "waypoints/overlaycluster.h"
#include "waypoints/overlayclusterlist.h"
#include "waypoints/sortedabstractoverlaylist.h"
#include "waypoints/storedoverlayfactory.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/watersupplyatoverlay.h"
#include "waypoints/waypointslogging.h"

namespace {

constexpr int RELOAD_DELAY_MS = 500;
constexpr int CLUSTER_DELAY_MS = 200;
// Clustering runs up to and including this zoom level.
constexpr int MAX_CLUSTER_ZOOM = 19;
// How long the message about an overlay that cannot be loaded stays.
constexpr int LOADING_FAILURE_TOAST_MS = 6000;

QString iconFileOf(GenericCategory *category)
{
    auto *waypointCategory = qobject_cast<WaypointCategory *>(category);
    return waypointCategory ? waypointCategory->iconFile() : QString();
}

} // namespace

WaypointCategoryManager *OverlayManager::ptrWaypointCategoryManager() const
{
    return m_waypointCategoryManager;
}

DatabaseManager *OverlayManager::database() const
{
    return m_database;
}

OverlayManager::OverlayManager(AbstractManager *appManager, WaypointCategoryManager *waypointCategoryManager,
                               QObject *parent)
    : AbstractListManager(parent)
    , m_overlays(new SortedAbstractOverlayList(this))
    , m_overlaysSource(new AbstractOverlayList(this))
    , m_mapPopupMenuEntries(new MenuInfoItemList(this))
    , m_overlayClusters(new OverlayClusterList(this))
    , m_appManager(appManager)
    , m_waypointCategoryManager(waypointCategoryManager)
    , m_database(DatabaseManager::instance())
{
    m_overlays->setSourceModel(m_overlaysSource);

    if (m_database) {
        // The storage makes the bookmark overlays; the kinds that read POI files or ask online
        // services lie above it, so their maker is handed down before the first load.
        m_database->setOverlayFactory(&StoredOverlayFactory::create);
        m_overlaysSource->append(m_database->loadOverlays());
    }
    bool hasWaterSupply = false;
    for (int i = 0; i < m_overlaysSource->count(); ++i)
        hasWaterSupply = hasWaterSupply || m_overlaysSource->at(i)->overlayType() == AbstractOverlay::ET_WaterSupply;
    if (!hasWaterSupply) {
        auto *waterSupply = new WaterSupplyAtOverlay();
        m_overlaysSource->append(waterSupply);
        if (m_database)
            m_database->saveOverlay(waterSupply);
    }
    for (int i = 0; i < m_overlaysSource->count(); ++i)
        watchOverlay(m_overlaysSource->at(i));

    connect(this, &OverlayManager::visibleRegionChanged, this, &OverlayManager::restartReload);
    m_reloadTimer.setInterval(RELOAD_DELAY_MS);
    connect(&m_reloadTimer, &QTimer::timeout, this, &OverlayManager::handleReloadTimeout);
    m_clusterTimer.setInterval(CLUSTER_DELAY_MS);
    connect(&m_clusterTimer, &QTimer::timeout, this, [this]() {
        m_clusterTimer.stop();
        clusterOverlaysInternal();
    });

    updateMenus();
}

OverlayManager::~OverlayManager()
{
    // A worker only reads its file list and the storage facade, but its result handler
    // must never run on a half-destroyed manager.
    const QSet<ImportWatcher *> watchers = m_importWatchers;
    for (ImportWatcher *watcher : watchers)
        watcher->waitForFinished();
    for (ImportWatcher *watcher : watchers) {
        const QList<AbstractOverlay *> orphans = watcher->future().result();
        qDeleteAll(orphans);
        delete watcher;
    }
}

bool OverlayManager::set_visibleRegion(const QGeoShape &visibleRegion)
{
    if (m_visibleRegion == visibleRegion)
        return false;
    m_visibleRegion = visibleRegion;
    emit visibleRegionChanged(m_visibleRegion);
    return true;
}

bool OverlayManager::update_mapCenter(const QGeoCoordinate &mapCenter)
{
    if (m_mapCenter == mapCenter)
        return false;
    m_mapCenter = mapCenter;
    emit mapCenterChanged(m_mapCenter);
    return true;
}

bool OverlayManager::set_currentZoomLevel(int currentZoomLevel)
{
    if (m_currentZoomLevel == currentZoomLevel)
        return false;
    m_currentZoomLevel = currentZoomLevel;
    emit currentZoomLevelChanged(m_currentZoomLevel);
    return true;
}

void OverlayManager::initialize()
{
    if (!m_globalSettings)
        return;
    const QVariantList ids = m_globalSettings->loadedOverlayIds();
    for (const QVariant &entry : ids) {
        const qlonglong id = entry.toLongLong();
        AbstractOverlay *overlay = m_overlaysSource->getOverlayWithId(id);
        if (!overlay) {
            qCWarning(lcWaypoints).nospace() << "Overlay with id not found: " << id;
            continue;
        }
        loadOverlay(overlay);
    }
}

void OverlayManager::loadOverlay(AbstractOverlay *overlay)
{
    if (!overlay)
        return;
    if (m_globalSettings) {
        QVariantList &ids = m_globalSettings->loadedOverlayIdsRef();
        const QVariant id = QVariant::fromValue<qlonglong>(overlay->dbRowId());
        if (!ids.contains(id))
            ids.append(id);
    }
    overlay->update_loadedInMapType(AbstractOverlay::LT_Loaded);
    emit overlayLoaded(overlay);
    restartReload();
}

void OverlayManager::unloadOverlay(AbstractOverlay *overlay)
{
    unloadOverlayInternal(overlay, true);
}

void OverlayManager::unloadOverlayInternal(AbstractOverlay *overlay, bool clearItems)
{
    if (!overlay)
        return;
    overlay->update_loadedInMapType(AbstractOverlay::LT_Unloaded);
    emit overlay->removeFromMap();
    if (m_globalSettings)
        m_globalSettings->loadedOverlayIdsRef().removeAll(QVariant::fromValue<qlonglong>(overlay->dbRowId()));
    if (clearItems)
        overlay->clearItems();
    clusterOverlaysInternal();
}

void OverlayManager::unloadAllOverlays()
{
    const QList<AbstractOverlay *> snapshot = m_overlaysSource->items();
    for (AbstractOverlay *overlay : snapshot) {
        if (overlay && overlay->loadedInMapType() == AbstractOverlay::LT_Loaded)
            unloadOverlayInternal(overlay, true);
    }
}

void OverlayManager::restartReload()
{
    m_clusterTimer.stop();
    m_reloadTimer.start();
}

void OverlayManager::triggerOverlayReload()
{
    restartReload();
}

void OverlayManager::handleReloadTimeout()
{
    m_reloadTimer.stop();
    m_clusterTimer.stop();
    const QList<AbstractOverlay *> snapshot = m_overlaysSource->items();
    for (AbstractOverlay *overlay : snapshot) {
        if (overlay && !overlay->isLoading() && overlay->loadedInMapType() == AbstractOverlay::LT_Loaded)
            overlay->loadItemsForRegion(m_visibleRegion, m_currentZoomLevel);
    }
}

void OverlayManager::watchOverlay(AbstractOverlay *overlay)
{
    connect(overlay, &AbstractOverlay::itemsLoaded, this, &OverlayManager::handleOverlayItemsLoadedFinished);
    // Each overlay counts apart, under its address in memory while it lives.
    const QString source = QString::number(quintptr(overlay), 16);
    connect(overlay, &AbstractOverlay::itemsLoaded, this, [this, source]() { m_loadingFailures.succeeded(source); });
    connect(overlay, &QObject::destroyed, this, [this, source]() { m_loadingFailures.succeeded(source); });
    connect(overlay, &AbstractOverlay::loadingFailed, this,
            [this, overlay, source](const QString &host, int networkError, int httpStatus) {
                const QString reason =
                    NetworkTransfer::failureReason(QNetworkReply::NetworkError(networkError), httpStatus);
                if (!m_loadingFailures.shouldTell(source, host + QLatin1Char('\n') + reason))
                    return;
                qCWarning(lcWaypoints).noquote() << overlay->name() << "cannot be loaded from" << host << ":" << reason;
                emit showToast(Translator::instance()->strOverlayNotLoaded().arg(overlay->name(), host, reason), false,
                               LOADING_FAILURE_TOAST_MS);
            });
    connect(overlay, &AbstractOverlay::notConfigured, this, [this, overlay, source](const QString &message) {
        if (!m_loadingFailures.shouldTell(source, message))
            return;
        qCInfo(lcWaypoints).noquote() << overlay->name() << "is not configured, nothing is loaded";
        emit showToast(message, false, LOADING_FAILURE_TOAST_MS);
    });
}

void OverlayManager::handleOverlayItemsLoadedFinished()
{
    m_clusterTimer.start();
}

void OverlayManager::clusterOverlaysInternal()
{
    QList<AbstractWaypoint *> items;
    for (int i = 0; i < m_overlaysSource->count(); ++i) {
        AbstractOverlay *overlay = m_overlaysSource->at(i);
        if (!overlay || overlay->isLoading() || overlay->loadedInMapType() != AbstractOverlay::LT_Loaded)
            continue;
        items.append(overlay->rawOverlays()->items());
    }

    const bool clustering = m_globalSettings && m_globalSettings->clusterOverlays();
    if (!clustering || m_currentZoomLevel > MAX_CLUSTER_ZOOM) {
        m_overlayClusters->clear();
        for (AbstractWaypoint *item : qAsConst(items))
            item->update_childOfCluster(false);
        return;
    }

    // Only the hash decides: two items whose positions hash alike are one place.
    QSet<uint> positions;
    for (auto it = items.begin(); it != items.end();) {
        const uint hash = qHash((*it)->position(), 0);
        if (positions.contains(hash)) {
            it = items.erase(it);
        } else {
            positions.insert(hash);
            ++it;
        }
    }

    QHash<uint, QPointer<OverlayCluster>> oldClusters;
    for (int i = 0; i < m_overlayClusters->count(); ++i) {
        OverlayCluster *cluster = m_overlayClusters->at(i);
        oldClusters.insert(qHash(cluster->position(), 0), cluster);
    }

    auto algorithm = std::make_unique<GMClusterAlgorithm>();
    algorithm->addItems(items);
    const QList<OverlayCluster *> result = algorithm->getClusters(static_cast<double>(m_currentZoomLevel));

    QSet<AbstractWaypoint *> clustered;
    QList<OverlayCluster *> newClusters;
    for (OverlayCluster *cluster : result) {
        const QList<AbstractWaypoint *> children = cluster->getItems();
        if (children.size() < 2) {
            delete cluster;
            continue;
        }
        OverlayCluster *inUse = cluster;
        const uint hash = qHash(cluster->position(), 0);
        const QPointer<OverlayCluster> old = oldClusters.value(hash);
        if (old) {
            old->setItems(children);
            oldClusters.remove(hash);
            cluster->deleteLater();
            inUse = old;
        } else {
            newClusters.append(cluster);
        }
        for (AbstractWaypoint *child : inUse->getItems()) {
            clustered.insert(child);
            child->update_childOfCluster(true);
        }
    }

    for (const QPointer<OverlayCluster> &vanished : qAsConst(oldClusters)) {
        if (vanished)
            m_overlayClusters->remove(vanished.data());
    }
    for (AbstractWaypoint *item : qAsConst(items)) {
        if (!clustered.contains(item))
            item->update_childOfCluster(false);
    }
    m_overlayClusters->append(newClusters);
}

void OverlayManager::importOverlayAsync(const QString &filePath, bool loadOverlayInMap)
{
    importOverlaysAsync(QStringList{filePath}, loadOverlayInMap);
}

void OverlayManager::importOverlaysAsync(const QStringList &files, bool loadOverlaysInMap)
{
    Translator *translator = Translator::instance();
    auto *progress = new ProgressObject(translator->strImporting(), translator->strOverlayImportProgress(), this);
    progress->update_cancelable(false);
    emit showProgressDialog(progress);

    auto *watcher = new ImportWatcher(this);
    m_importWatchers.insert(watcher);
    const QPointer<ProgressObject> guardedProgress(progress);
    connect(watcher, &ImportWatcher::finished, this, [this, watcher, files, loadOverlaysInMap, guardedProgress]() {
        handleImportFinished(watcher, files, loadOverlaysInMap, guardedProgress.data());
    });
    DatabaseManager *database = m_database.data();
    QObject *guiThreadObject = this;
    watcher->setFuture(QtConcurrent::run(
        [files, database, guiThreadObject]() { return importOverlayFiles(files, database, guiThreadObject); }));
}

QList<AbstractOverlay *> OverlayManager::importOverlayFiles(const QStringList &files, DatabaseManager *database,
                                                            QObject *guiThreadObject)
{
    // Nothing is stored before every file has proved to be a POI database; on a failure the
    // overlays made so far go back unstored, and their count names the failing file. The
    // facade stays alive meanwhile: the manager's destructor waits for this worker.
    QThread *guiThread = guiThreadObject->thread();
    QList<AbstractOverlay *> overlays;
    bool allValid = true;
    for (const QString &file : files) {
        {
            QMFPoiPersistenceManager poiDatabase(file, true);
            if (!poiDatabase.isValidDatabase() || !poiDatabase.getCategoryManager()) {
                qCWarning(lcWaypoints).noquote() << "import overlay: no POI database:" << file;
                allValid = false;
                break;
            }
        }
        const QFileInfo info(file);
        auto *overlay = new MapsforgePoiOverlay();
        overlay->update_filename(info.absoluteFilePath());
        overlay->update_name(plainNameFromFileName(info.completeBaseName()));
        overlays.append(overlay);
    }
    for (AbstractOverlay *overlay : qAsConst(overlays)) {
        if (allValid && database)
            database->saveOverlay(overlay);
        overlay->moveToThread(guiThread);
    }
    return overlays;
}

void OverlayManager::handleImportFinished(ImportWatcher *watcher, const QStringList &files, bool loadOverlaysInMap,
                                          QObject *progress)
{
    const QList<AbstractOverlay *> overlays = watcher->future().result();
    Translator *translator = Translator::instance();
    if (overlays.size() < files.size()) {
        qDeleteAll(overlays);
        const QString failed = QFileInfo(files.value(overlays.size())).fileName();
        emit showMessageDialog(translator->strError(), translator->strErrorLoadingOverlayFile().arg(failed));
        emit overlayImportFinished(files.value(0), {});
    } else {
        for (AbstractOverlay *overlay : overlays)
            watchOverlay(overlay);
        m_overlaysSource->append(overlays);
        emit showToast(translator->strFinishedImporting(), true, 3000);
        if (loadOverlaysInMap) {
            for (AbstractOverlay *overlay : overlays)
                loadOverlay(overlay);
        }
        for (int i = 0; i < overlays.size(); ++i)
            emit overlayImported(overlays.at(i), i == overlays.size() - 1);
        emit overlayImportFinished(files.value(0), overlays);
    }
    if (auto *progressObject = qobject_cast<ProgressObject *>(progress)) {
        emit progressObject->finished();
        progressObject->deleteLater();
    }
    m_importWatchers.remove(watcher);
    watcher->deleteLater();
}

void OverlayManager::deleteOverlay(AbstractOverlay *overlay)
{
    if (!overlay)
        return;
    if (overlay->overlayType() == AbstractOverlay::ET_Bookmark && m_database)
        m_database->deleteOverlayWaypoints(overlay->dbRowId());
    if (auto *fileOverlay = qobject_cast<AbstractFileOverlay *>(overlay)) {
        const QString file = fileOverlay->filename();
        if (!file.isEmpty() && m_globalSettings && m_globalSettings->isInDataRoot(file, true) && QFile::exists(file)) {
            if (!QFile::remove(file))
                qCWarning(lcWaypoints).noquote() << "Error deleting overlay file: " + file;
        }
    }
    if (m_database)
        m_database->deleteOverlay(overlay);
    const int index = m_overlaysSource->indexOf(overlay);
    if (index >= 0)
        m_overlaysSource->remove(index);
}

void OverlayManager::updateOverlayItemPosition(AbstractWaypoint *item, AbstractOverlay *overlay,
                                               const QGeoCoordinate &position)
{
    if (!item || !overlay)
        return;
    QGeoCoordinate moved = item->position();
    moved.setLatitude(position.latitude());
    moved.setLongitude(position.longitude());
    item->update_position(moved);
    auto *bookmark = qobject_cast<TrackWaypoint *>(item);
    if (bookmark && m_database)
        m_database->saveOverlayWaypoint(bookmark, overlay->dbRowId());
}

QString OverlayManager::getIconForOverlayItem(AbstractWaypoint *item, AbstractOverlay *overlay) const
{
    if (!item || !overlay)
        return QString();
    if (!item->icon().isEmpty())
        return item->icon();
    if (!m_waypointCategoryManager)
        return QString();
    if (overlay->overlayType() == AbstractOverlay::ET_Bookmark) {
        if (auto *complex = qobject_cast<AbstractComplexWaypoint *>(item)) {
            if (GenericCategory *category = m_waypointCategoryManager->getCategoryForId(complex->wp_cat_id(), false))
                return iconFileOf(category);
        }
    } else if (overlay->overlayType() == AbstractOverlay::ET_Mapsforge) {
        auto *poi = qobject_cast<MapsforgePoiWaypoint *>(item);
        auto *poiOverlay = qobject_cast<MapsforgePoiOverlay *>(overlay);
        if (poi && poiOverlay && poi->ptrPoi() && poi->ptrPoi()->getCategory()) {
            const qint64 categoryId = poiOverlay->getIconCatIdForCategory(poi->ptrPoi()->getCategory()->getId());
            if (categoryId > 0) {
                if (GenericCategory *category = m_waypointCategoryManager->getCategoryForId(categoryId, false))
                    return iconFileOf(category);
            }
        }
    }
    if (GenericCategory *category = m_waypointCategoryManager->getCategoryForId(overlay->wp_cat_id(), true))
        return iconFileOf(category);
    return QString();
}

BookmarkOverlay *OverlayManager::createBookmarkOverlay(const QString &name)
{
    auto *overlay = new BookmarkOverlay();
    overlay->update_name(name);
    if (m_database)
        m_database->saveOverlay(overlay);
    watchOverlay(overlay);
    m_overlaysSource->append(overlay);
    return overlay;
}

QGeoCoordinate OverlayManager::visibleCenter() const
{
    return m_mapCenter.isValid() ? m_mapCenter : m_visibleRegion.center();
}

BookmarkManager *OverlayManager::createBookmarkEditor(TrackWaypoint *waypoint, BookmarkOverlay *overlay)
{
    const QGeoCoordinate center = visibleCenter();
    waypoint->updateDistanceToLocation(center);
    auto *manager = new BookmarkManager(this);
    manager->set_showVisibleOnly(true);
    manager->set_appManager(m_appManager);
    manager->set_overlay(overlay);
    manager->set_referencePosition(center);
    return manager;
}

void OverlayManager::showBookmarkEditor(TrackWaypoint *waypoint, BookmarkOverlay *overlay,
                                        const QGeoCoordinate &position)
{
    if (!overlay)
        return;
    if (!waypoint)
        waypoint = new TrackWaypoint(position);
    BookmarkManager *manager = createBookmarkEditor(waypoint, overlay);
    const QPointer<BookmarkOverlay> guard(overlay);
    connect(manager, &AbstractComplexWaypointManager::editingFinished, this, [this, guard, manager]() {
        if (guard) {
            if (guard->loadedInMapType() == AbstractOverlay::LT_Loaded)
                restartReload();
            else
                loadOverlay(guard);
        }
        manager->deleteLater();
    });
    manager->showWaypointEditor(waypoint);
}

void OverlayManager::addWaypointsToBookmarkOverlay(const QList<AbstractWaypoint *> &waypoints, BookmarkOverlay *overlay)
{
    if (!overlay)
        return;
    const QList<AbstractWaypoint *> copy = waypoints;
    for (AbstractWaypoint *waypoint : copy) {
        if (!waypoint)
            continue;
        std::unique_ptr<TrackWaypoint> bookmark(waypoint->toTrackWaypoint());
        if (bookmark && m_database)
            m_database->saveOverlayWaypoint(bookmark.get(), overlay->dbRowId());
    }
    if (overlay->loadedInMapType() == AbstractOverlay::LT_Loaded)
        restartReload();
}

void OverlayManager::chooseBookmarkOverlay(const std::function<void(BookmarkOverlay *)> &action,
                                           const std::function<void()> &cancelled)
{
    QList<BookmarkOverlay *> candidates;
    for (int i = 0; i < m_overlaysSource->count(); ++i) {
        if (auto *bookmarks = qobject_cast<BookmarkOverlay *>(m_overlaysSource->at(i)))
            candidates.append(bookmarks);
    }
    if (candidates.isEmpty())
        candidates.append(createBookmarkOverlay(Translator::instance()->strBookmarks()));
    if (candidates.size() == 1) {
        action(candidates.first());
        return;
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](BookmarkOverlay *a, BookmarkOverlay *b) {
        return QString::localeAwareCompare(a->name(), b->name()) < 0;
    });
    auto *selection =
        new ListSelectionObject(Translator::instance()->strBookmarks(), ListSelectionObject::SM_SingleSelection, this);
    QList<QPointer<BookmarkOverlay>> sorted;
    for (int i = 0; i < candidates.size(); ++i) {
        selection->rows()->append(new KeyValueItem(candidates.at(i)->name(), i));
        sorted.append(candidates.at(i));
    }
    connect(selection, &ListSelectionObject::finishedSingle, this,
            [sorted, action, cancelled, selection](KeyValueItem *item) {
                const QPointer<BookmarkOverlay> chosen = item ? sorted.value(item->value().toInt()) : nullptr;
                if (chosen)
                    action(chosen);
                else if (cancelled)
                    cancelled();
                selection->deleteLater();
            });
    emit showListSelectionDialog(selection);
}

void OverlayManager::addBookmark(AbstractWaypoint *waypoint, const QGeoCoordinate &position)
{
    const QGeoCoordinate place = position.isValid() ? position : visibleCenter();
    const QPointer<TrackWaypoint> bookmark(qobject_cast<TrackWaypoint *>(waypoint));
    chooseBookmarkOverlay(
        [this, bookmark, place](BookmarkOverlay *overlay) { showBookmarkEditor(bookmark, overlay, place); });
}

void OverlayManager::manageBookmarks()
{
    chooseBookmarkOverlay(
        [this](BookmarkOverlay *overlay) { emit showManageBookmarks(overlay, visibleCenter(), false); });
}

#include "moc_overlaymanager.cpp"
