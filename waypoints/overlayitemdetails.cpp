// The overlay manager's details of one item on the map (the bookmark editor, the read-only
// details pages of POIs and drinking-water places) and its actions that keep points as
// bookmarks.

#include "waypoints/overlaymanager.h"

#include <QAbstractItemModel>

#include <memory>

#include "app/abstractmanager.h"
#include "app/menuinfoitemlist.h"
#include "app/webaddress.h"
#include "mapsforge/poi/mfpoipointofinterest.h"
#include "settings/units/unithandler.h"
#include "ui/buttonfield.h"
#include "ui/genericfieldlist.h"
#include "ui/headerfootertextfield.h"
#include "ui/translator.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/bookmarkmanager.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/mapsforgepoiwaypoint.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/watersupplyatoverlay.h"
#include "waypoints/watersupplyatwaypoint.h"

namespace {

// A POI record's tags come from its file: the page lists at most this many, each key and
// value cut to this length.
constexpr int MAX_DETAIL_TAGS = 200;
constexpr int MAX_DETAIL_TEXT = 2000;

enum class TagAction {
    None,
    Website,
    Phone,
    Email
};

TagAction actionOfKey(const QString &key)
{
    if (key == QLatin1String("contact:website") || key == QLatin1String("website"))
        return TagAction::Website;
    if (key == QLatin1String("contact:phone") || key == QLatin1String("phone"))
        return TagAction::Phone;
    if (key == QLatin1String("contact:email") || key == QLatin1String("email"))
        return TagAction::Email;
    return TagAction::None;
}

// The bookmark editor opened from the map, while it is open.
struct OpenEditor {
    QPointer<GenericFieldList> form;
    // The overlay let the item go, or the editor ended: nothing is to end any more.
    bool ended = false;
    bool itemGone = false;
};

} // namespace

void OverlayManager::showOverlayItemDetails(AbstractWaypoint *item, AbstractOverlay *overlay)
{
    if (!item || !overlay)
        return;
    if (overlay->overlayType() == AbstractOverlay::ET_Bookmark) {
        auto *bookmark = qobject_cast<TrackWaypoint *>(item);
        auto *bookmarks = qobject_cast<BookmarkOverlay *>(overlay);
        if (bookmark && bookmarks)
            showBookmarkDetails(bookmark, bookmarks);
        return;
    }

    auto *poi =
        overlay->overlayType() == AbstractOverlay::ET_Mapsforge ? qobject_cast<MapsforgePoiWaypoint *>(item) : nullptr;
    auto *place = overlay->overlayType() == AbstractOverlay::ET_WaterSupply
                      ? qobject_cast<WaterSupplyAtWaypoint *>(item)
                      : nullptr;
    if (!poi && !place)
        return;
    auto *page = new GenericFieldList(this);
    if (poi)
        addPoiDetails(page, poi);
    else
        addWaterSupplyDetails(page, place);
    for (auto signal : {&GenericFieldList::save, &GenericFieldList::cancel}) {
        connect(page, signal, this, [page]() {
            emit page->editingFinished();
            page->deleteLater();
        });
    }
    const QString title = item->name().isEmpty() ? Translator::instance()->strInfo() : item->name();
    emit showFieldEditDialog(title, page, false);
}

void OverlayManager::showBookmarkDetails(TrackWaypoint *bookmark, BookmarkOverlay *overlay)
{
    BookmarkManager *manager = createBookmarkEditor(bookmark, overlay);

    // The editor works on the overlay's own item, which a region reload (the item left the
    // area) or a clear takes off the list and deletes. The form then ends at once through its
    // cancel handling, which stores nothing, so the user sees it close rather than typing
    // into a form whose Close stores nothing.
    auto editor = std::make_shared<OpenEditor>();
    const QPointer<TrackWaypoint> item(bookmark);
    const QPointer<BookmarkOverlay> guard(overlay);
    connect(manager, &AbstractManager::showFieldEdit, this,
            [editor](const QString &, GenericFieldList *fields) { editor->form = fields; });
    auto letGo = [editor]() {
        editor->itemGone = true;
        if (editor->ended)
            return;
        editor->ended = true;
        if (editor->form)
            emit editor->form->cancel();
    };
    AbstractWaypointList *items = overlay->rawOverlays();
    connect(items, &QAbstractItemModel::rowsAboutToBeRemoved, manager,
            [items, item, letGo](const QModelIndex &, int first, int last) {
                for (int row = first; row <= last; ++row) {
                    if (items->at(row) == item)
                        letGo();
                }
            });
    connect(bookmark, &QObject::destroyed, manager, letGo);

    connect(manager, &AbstractComplexWaypointManager::editingFinished, this, [this, editor, item, guard, manager]() {
        editor->ended = true;
        // The shown copy leaves the map; the next region request brings the stored one.
        if (!editor->itemGone && item && guard)
            guard->removeItem(item);
        restartReload();
        manager->deleteLater();
    });
    manager->showWaypointEditor(bookmark);
}

void OverlayManager::addDistanceRow(GenericFieldList *page, AbstractWaypoint *item)
{
    item->updateDistanceToLocation(visibleCenter());
    // Whole metres, cut toward zero.
    const int metres = static_cast<int>(item->distanceToLocation());
    page->append(new HeaderFooterTextField(Translator::instance()->strDistanceToMapCenter(),
                                           UnitHandler::instance()->getStringForDistance(metres)));
}

void OverlayManager::addPoiDetails(GenericFieldList *page, MapsforgePoiWaypoint *poi)
{
    addDistanceRow(page, poi);
    if (!poi->ptrPoi())
        return;
    Translator *texts = Translator::instance();
    int shown = 0;
    const QSet<MFTag> tags = poi->ptrPoi()->getTags();
    for (const MFTag &tag : tags) {
        if (shown++ >= MAX_DETAIL_TAGS)
            break;
        const TagAction action = actionOfKey(tag.key);
        const QString value = tag.value;
        QString title = tag.key.left(MAX_DETAIL_TEXT);
        QString button;
        std::function<void()> open;
        switch (action) {
        case TagAction::Website:
            title = texts->strWebsite();
            button = texts->strOpenWebsite();
            open = [value]() { WebAddress::openWebAddress(value); };
            break;
        case TagAction::Phone:
            title = texts->strPhone();
            button = texts->strCall();
            open = [value]() { WebAddress::openPhoneNumber(value); };
            break;
        case TagAction::Email:
            title = texts->strEmail();
            button = texts->strEmail();
            open = [value]() { WebAddress::openMailAddress(value); };
            break;
        case TagAction::None:
            break;
        }
        page->append(new HeaderFooterTextField(title, value.left(MAX_DETAIL_TEXT)));
        if (open) {
            auto *field = new ButtonField(button);
            connect(field, &ButtonField::clicked, this, open);
            page->append(field);
        }
    }
}

void OverlayManager::addWaterSupplyDetails(GenericFieldList *page, WaterSupplyAtWaypoint *place)
{
    Translator *texts = Translator::instance();
    addDistanceRow(page, place);
    page->append(new HeaderFooterTextField(texts->strType(), place->getWaterSourceTypeString()));
    auto *website = new ButtonField(texts->strOpenWebsite());
    const QString address = WaterSupplyAtOverlay::detailsUrl(place->waterSourceId()).toString(QUrl::FullyEncoded);
    connect(website, &ButtonField::clicked, this, [address]() { WebAddress::openWebAddress(address); });
    page->append(website);
    if (!place->name().isEmpty())
        page->append(new HeaderFooterTextField(texts->strName(), place->name()));
    if (!place->description().isEmpty())
        page->append(new HeaderFooterTextField(texts->strDescription(), place->description()));
    if (place->rating() > 0)
        page->append(new HeaderFooterTextField(texts->strRating(), QStringLiteral("%1/5").arg(place->rating())));
    page->append(new HeaderFooterTextField(texts->strModified(), place->dateModified().toString(Qt::TextDate)));
}

void OverlayManager::addPoiAsBookmark(AbstractWaypoint *item)
{
    if (!item)
        return;
    TrackWaypoint *copy = item->toTrackWaypoint();
    if (!copy) {
        addBookmark(nullptr, QGeoCoordinate());
        return;
    }
    // The manager keeps the copy until a bookmark overlay is chosen; the editor takes it then,
    // and a cancelled choice drops it.
    copy->setParent(this);
    const QPointer<TrackWaypoint> guard(copy);
    chooseBookmarkOverlay(
        [this, guard](BookmarkOverlay *overlay) {
            if (!guard)
                return;
            guard->setParent(nullptr);
            showBookmarkEditor(guard, overlay, guard->position());
        },
        [guard]() {
            if (guard)
                guard->deleteLater();
        });
}

void OverlayManager::addWaypointsAsBookmarks(const QList<AbstractWaypoint *> &waypoints)
{
    QList<QPointer<AbstractWaypoint>> guarded;
    for (AbstractWaypoint *waypoint : waypoints)
        guarded.append(waypoint);
    chooseBookmarkOverlay([this, guarded](BookmarkOverlay *overlay) {
        QList<AbstractWaypoint *> alive;
        for (const QPointer<AbstractWaypoint> &waypoint : guarded) {
            if (waypoint)
                alive.append(waypoint);
        }
        addWaypointsToBookmarkOverlay(alive, overlay);
    });
}
