#include "waypoints/bookmarkmanager.h"

#include <QVariant>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "ui/fontawesomesymbols.h"
#include "ui/translator.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/overlaymanager.h"
#include "waypoints/sortedabstractwaypointlist.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"

BookmarkManager::BookmarkManager(QObject *parent)
    : AbstractComplexWaypointManager(parent)
    , m_bookmarks(new TrackWaypointList(this))
    , m_database(DatabaseManager::instance())
{
    connect(this, &BookmarkManager::overlayChanged, this, &BookmarkManager::updateItemList);
    connect(this, &BookmarkManager::showVisibleOnlyChanged, this, &BookmarkManager::updateItemList);
    updateMenus();
}

BookmarkManager::~BookmarkManager()
{
    stopFollowingOverlay();
}

BookmarkOverlay *BookmarkManager::overlay() const
{
    return m_overlay;
}

bool BookmarkManager::set_overlay(BookmarkOverlay *overlay)
{
    if (m_overlay == overlay)
        return false;
    m_overlay = overlay;
    emit overlayChanged(overlay);
    return true;
}

bool BookmarkManager::set_showVisibleOnly(bool showVisibleOnly)
{
    if (m_showVisibleOnly == showVisibleOnly)
        return false;
    m_showVisibleOnly = showVisibleOnly;
    emit showVisibleOnlyChanged(showVisibleOnly);
    return true;
}

void BookmarkManager::stopFollowingOverlay()
{
    disconnect(m_followRemovals);
    disconnect(m_followDestruction);
}

void BookmarkManager::updateItemList()
{
    stopFollowingOverlay();
    if (!m_overlay) {
        sortedWaypoints()->setSourceModel(nullptr);
        return;
    }
    m_bookmarks->clear();
    if (m_showVisibleOnly) {
        AbstractWaypointList *items = m_overlay->rawOverlays();
        QList<TrackWaypoint *> shown;
        for (int i = 0; i < items->count(); ++i) {
            if (auto *bookmark = qobject_cast<TrackWaypoint *>(items->at(i)))
                shown.append(bookmark);
        }
        m_bookmarks->append(shown);
        // The overlay deletes the items it removes (region reload, clear): they leave this
        // list first. An overlay destroyed with its items takes them all.
        m_followRemovals = connect(
            items, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { handleOverlayRowsAboutToBeRemoved(first, last); });
        m_followDestruction = connect(m_overlay, &QObject::destroyed, this, [this]() {
            stopFollowingOverlay();
            m_bookmarks->clear();
        });
    } else if (m_database) {
        m_bookmarks->append(m_database->loadOverlayWaypoints(m_overlay->dbRowId(), 0, QGeoShape(), QString()));
    }
    sortedWaypoints()->setSourceModel(m_bookmarks);
    if (referencePosition().isValid())
        updateDistancesToReferencePosition();
}

void BookmarkManager::handleOverlayRowsAboutToBeRemoved(int first, int last)
{
    if (!m_overlay)
        return;
    AbstractWaypointList *items = m_overlay->rawOverlays();
    for (int row = first; row <= last; ++row) {
        if (auto *bookmark = qobject_cast<TrackWaypoint *>(items->at(row)))
            m_bookmarks->remove(bookmark);
    }
}

void BookmarkManager::addNewWaypoint(const QGeoCoordinate &position)
{
    showWaypointEditor(new TrackWaypoint(position));
}

QString BookmarkManager::getWaypointEditorTitle(bool isNew)
{
    return isNew ? Translator::instance()->strAddBookmark() : Translator::instance()->strEditBookmark();
}

void BookmarkManager::updateDistancesToReferencePosition()
{
    for (int i = 0; i < m_bookmarks->count(); ++i)
        m_bookmarks->at(i)->setDistanceToLocationQuietly(referencePosition());
}

OverlayManager *BookmarkManager::overlayManager() const
{
    if (!appManager())
        return nullptr;
    return qobject_cast<OverlayManager *>(appManager()->property("overlayManager").value<QObject *>());
}

QGeoCoordinate BookmarkManager::mapCenter() const
{
    if (OverlayManager *manager = overlayManager()) {
        const QGeoCoordinate centre = manager->visibleCenter();
        if (centre.isValid())
            return centre;
    }
    return referencePosition();
}

void BookmarkManager::unloadWaypoints()
{
    stopFollowingOverlay();
    m_bookmarks->clear();
    if (m_overlay && m_overlay->loadedInMapType() == AbstractOverlay::LT_Loaded) {
        m_overlay->clearItems();
        if (OverlayManager *manager = overlayManager())
            manager->triggerOverlayReload();
    }
}

void BookmarkManager::deleteWaypoint(TrackWaypoint *wp)
{
    if (!wp)
        return;
    if (m_database)
        m_database->deleteOverlayWaypoint(wp);
    m_bookmarks->remove(wp);
}

void BookmarkManager::cloneWaypoint(TrackWaypoint *wp)
{
    if (!m_overlay || !wp)
        return;
    auto *copy = qobject_cast<TrackWaypoint *>(wp->clone(nullptr));
    if (!copy)
        return;
    copy->update_name(wp->name() + QLatin1String(CLONE_SUFFIX));
    if (m_database)
        m_database->saveOverlayWaypoint(copy, m_overlay->dbRowId());
    m_bookmarks->append(copy);
}

// A list of stored copies (showVisibleOnly false) edits other objects than those the map shows:
// the shown item of the saved bookmark takes its values at once.
void BookmarkManager::saveWaypoint(TrackWaypoint *wp)
{
    if (!m_overlay || !wp)
        return;
    if (wp->dbRowId() < 0)
        m_bookmarks->append(wp);
    if (m_database)
        m_database->saveOverlayWaypoint(wp, m_overlay->dbRowId());
    if (m_overlay->loadedInMapType() == AbstractOverlay::LT_Loaded)
        m_overlay->refreshShownItem(wp);
}

void BookmarkManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    AbstractComplexWaypointManager::createMenus(symbols, translator);
    MenuInfoItem *add =
        topMenus()->createItem(getWaypointEditorTitle(true), symbols->fa_plus(), true, MenuInfoItem::MT_Icon);
    connect(add, &MenuInfoItem::triggered, this, [this]() { addNewWaypoint(mapCenter()); });
}

void BookmarkManager::createPopupMenuForListEntry(TrackWaypoint *wp)
{
    createWaypointPopupMenu(wp);
    if (!wp)
        return;
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    Translator *translator = Translator::instance();
    const QPointer<TrackWaypoint> waypoint(wp);
    MenuInfoItem *clone =
        popupMenuEntries()->createItem(translator->strClone(), symbols->fa_copy(), true, MenuInfoItem::MT_Icon);
    connect(clone, &MenuInfoItem::triggered, this, [this, waypoint]() {
        if (waypoint)
            cloneWaypoint(waypoint);
    });
    MenuInfoItem *remove =
        popupMenuEntries()->createItem(translator->strDelete(), symbols->fa_trash(), true, MenuInfoItem::MT_Icon);
    connect(remove, &MenuInfoItem::triggered, this, [this, waypoint]() {
        if (waypoint)
            askDeleteWaypoint(waypoint);
    });
}

#include "moc_bookmarkmanager.cpp"
