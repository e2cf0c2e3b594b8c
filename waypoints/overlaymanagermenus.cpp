// The overlay manager's menus: those of the overlay page, the pop-up of one overlay on the
// page and of one item on the map, and the properties form of an overlay.

#include "waypoints/overlaymanager.h"

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfieldlist.h"
#include "ui/intinputfield.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "waypoints/abstractoverlay.h"
#include "waypoints/abstractoverlaylist.h"

namespace {

// The range of the zoom fields.
constexpr int MIN_ZOOM_FIELD = 0;
constexpr int MAX_ZOOM_FIELD = 100;

} // namespace

void OverlayManager::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    addCloseMenuEntry();
    MenuInfoItem *search =
        topMenus()->createItem(translator->strSearch(), symbols->fa_search(), true, MenuInfoItem::MT_Icon);
    connect(search, &MenuInfoItem::triggered, this, &AbstractManager::toggleSearchField);
    MenuInfoItem *more = topMenus()->createItem(translator->strMore(), symbols->fa_bars(), true, MenuInfoItem::MT_Icon);
    MenuInfoItem *unloadAll =
        more->subMenus()->createItem(translator->strUnloadAll(), symbols->fa_minus(), true, MenuInfoItem::MT_Icon);
    connect(unloadAll, &MenuInfoItem::triggered, this, &OverlayManager::unloadAllOverlays);
}

void OverlayManager::createPopupMenuForListEntry(AbstractOverlay *overlay)
{
    MenuInfoItemList *entries = popupMenuEntries();
    entries->clear();
    if (!overlay)
        return;
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    Translator *translator = Translator::instance();
    const QPointer<AbstractOverlay> guard(overlay);
    if (overlay->loadedInMapType() == AbstractOverlay::LT_Loaded) {
        MenuInfoItem *unload =
            entries->createItem(translator->strUnload(), symbols->fa_minus(), true, MenuInfoItem::MT_Icon);
        connect(unload, &MenuInfoItem::triggered, this, [this, guard]() {
            if (guard)
                unloadOverlayInternal(guard, true);
        });
    } else {
        MenuInfoItem *load =
            entries->createItem(translator->strLoad(), symbols->fa_plus(), true, MenuInfoItem::MT_Icon);
        connect(load, &MenuInfoItem::triggered, this, [this, guard]() {
            if (guard)
                loadOverlay(guard);
        });
    }
    if (overlay->loadedInMapType() == AbstractOverlay::LT_Unloaded && overlay->deleteable()) {
        MenuInfoItem *remove =
            entries->createItem(translator->strDelete(), symbols->fa_trash(), true, MenuInfoItem::MT_Icon);
        connect(remove, &MenuInfoItem::triggered, this, [this, guard]() {
            Translator *texts = Translator::instance();
            auto *question = new QuestionObject(texts->strDelete(), texts->strWarningDeleteOverlay(), this);
            connect(question, &QuestionObject::finished, this, [this, guard, question](QuestionObject::Result result) {
                if (result == QuestionObject::R_Ok && guard)
                    deleteOverlay(guard);
                question->deleteLater();
            });
            emit showQuestionDialog(question);
        });
    }
}

void OverlayManager::createMapPopupMenuForListEntry(AbstractWaypoint *wp, AbstractOverlay *overlay)
{
    if (!wp || !overlay)
        return;
    m_mapPopupMenuEntries->clear();
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    Translator *translator = Translator::instance();
    const QPointer<AbstractWaypoint> item(wp);
    const QPointer<AbstractOverlay> guard(overlay);

    MenuInfoItem *details =
        m_mapPopupMenuEntries->createItem(translator->strDetails(), symbols->fa_plus(), true, MenuInfoItem::MT_Icon);
    connect(details, &MenuInfoItem::triggered, this, [this, item, guard]() {
        if (item && guard)
            showOverlayItemDetails(item, guard);
    });
    MenuInfoItem *moveHere = m_mapPopupMenuEntries->createItem(translator->strMoveMapHere(), symbols->fa_arrows(), true,
                                                               MenuInfoItem::MT_Icon);
    connect(moveHere, &MenuInfoItem::triggered, this, [this, item]() {
        if (item)
            emit moveMapCenter(item->position());
    });
    if (overlay->overlayType() != AbstractOverlay::ET_Bookmark) {
        MenuInfoItem *keep = m_mapPopupMenuEntries->createItem(translator->strAddAsBookmark(), symbols->fa_plus(), true,
                                                               MenuInfoItem::MT_Icon);
        connect(keep, &MenuInfoItem::triggered, this, [this, item]() {
            if (item)
                addPoiAsBookmark(item);
        });
    }
    MenuInfoItem *navigate = m_mapPopupMenuEntries->createItem(translator->strNavigateHere(), symbols->fa_search(),
                                                               true, MenuInfoItem::MT_Icon);
    connect(navigate, &MenuInfoItem::triggered, this, [this, item]() {
        if (item)
            emit requestNavigateTo(item->position());
    });
}

void OverlayManager::mapPopupMenuClosed()
{
    m_mapPopupMenuEntries->clear();
}

GenericFieldList *OverlayManager::createOverlayPropertyFields(AbstractOverlay *overlay)
{
    auto *fields = new GenericFieldList(this);
    if (!overlay)
        return fields;
    Translator *translator = Translator::instance();
    const QPointer<AbstractOverlay> guard(overlay);

    connect(fields, &GenericFieldList::save, this, [this, fields, guard]() {
        emit fields->editingFinished();
        fields->deleteLater();
        if (!guard)
            return;
        if (guard->dbRowId() < 0) {
            connect(guard, &AbstractOverlay::itemsLoaded, this, &OverlayManager::handleOverlayItemsLoadedFinished);
            m_overlaysSource->append(guard.data());
        }
        if (m_database)
            m_database->saveOverlay(guard);
        // The overlay's category may have changed, and with it the icons of its items.
        emit iconChangeNotifierChanged(QString());
    });
    connect(fields, &GenericFieldList::cancel, this, [fields, guard]() {
        emit fields->editingFinished();
        fields->deleteLater();
        // A stored overlay keeps the values changed in the form until the next start.
        if (guard && guard->dbRowId() < 0)
            guard->deleteLater();
    });

    auto *name = new TextInputField(translator->strName(), overlay->name());
    connect(name, &TextInputField::textChanged, overlay, &AbstractOverlay::update_name);
    fields->append(name);

    if (m_waypointCategoryManager) {
        fields->append(m_waypointCategoryManager->createCategoryField(
            translator->strDefaultCategory(), overlay->wp_cat_id(), overlay, [guard](qlonglong categoryId) {
                if (guard)
                    guard->update_wp_cat_id(categoryId);
            }));
    }

    if (overlay->overlayType() == AbstractOverlay::ET_WaterSupply && m_globalSettings)
        appendWaterSupplyFields(fields);

    for (const bool minimum : {true, false}) {
        auto *zoom = new IntInputField(minimum ? translator->strMinZoom() : translator->strMaxZoom(),
                                       minimum ? overlay->minZoomLevel() : overlay->maxZoomLevel());
        zoom->update_minimum(MIN_ZOOM_FIELD);
        zoom->update_maximum(MAX_ZOOM_FIELD);
        connect(zoom, &IntInputField::valueChanged, overlay,
                minimum ? &AbstractOverlay::update_minZoomLevel : &AbstractOverlay::update_maxZoomLevel);
        fields->append(zoom);
    }
    return fields;
}

void OverlayManager::appendWaterSupplyFields(GenericFieldList *fields)
{
    Translator *translator = Translator::instance();
    const QPointer<GlobalSettings> settings(m_globalSettings);
    auto *address = new TextInputField(translator->strServerAddress(), settings->drinkingWaterUrl());
    auto *key = new TextInputField(translator->strApiKey(), settings->drinkingWaterApiKey());
    key->update_passwordEcho(true);
    // A new address drops the key, which belonged to the old host: the key field shows it.
    connect(address, &TextInputField::textChanged, this, [settings, key](const QString &text) {
        if (!settings)
            return;
        settings->setDrinkingWaterAddress(text);
        key->set_text(settings->drinkingWaterApiKey());
    });
    connect(key, &TextInputField::textChanged, this, [settings](const QString &text) {
        if (settings)
            settings->set_drinkingWaterApiKey(text);
    });
    fields->append(address);
    fields->append(key);
}

void OverlayManager::editOverlayProperties(AbstractOverlay *overlay)
{
    if (!overlay)
        return;
    GenericFieldList *fields = createOverlayPropertyFields(overlay);
    emit showFieldEdit(Translator::instance()->strEditMetadata(), fields, createFieldEditBottomMenus(fields, true),
                       nullptr, true);
}
