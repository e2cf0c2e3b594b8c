#include "maps/mapmenus.h"

#include <QFileInfo>
#include <QGeoCoordinate>
#include <QPointer>
#include <QVariantHash>

#include <functional>

#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "app/webaddress.h"
#include "maps/builtinmaps.h"
#include "maps/mapcatalogue.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "maps/sortedmapfileobjectlist.h"
#include "settings/globalsettings.h"
#include "ui/buttonfield.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfield.h"
#include "ui/genericfieldlist.h"
#include "ui/infotextfield.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

MapMenus::MapMenus(MapManager *manager, MapCatalogue *catalogue, GlobalSettings *settings)
    : m_manager(manager)
    , m_catalogue(catalogue)
    , m_settings(settings)
{
}

void MapMenus::createMenus(FontAwesomeSymbols *symbols, Translator *translator)
{
    MenuInfoItemList *top = m_manager->topMenus();
    MenuInfoItem *search = top->createItem(translator->strSearch(), symbols->fa_search(), true, MenuInfoItem::MT_Icon);
    QObject::connect(search, &MenuInfoItem::triggered, m_manager, &AbstractManager::toggleSearchField);
    createSortMenu(top->createItem(translator->strSort(), symbols->fa_sort(), true, MenuInfoItem::MT_Icon), symbols,
                   translator);
    createFilterMenu(top->createItem(translator->strFilter(), symbols->fa_filter(), true, MenuInfoItem::MT_Icon),
                     symbols, translator);
    createMoreMenu(top->createItem(translator->strMore(), symbols->fa_bars(), true, MenuInfoItem::MT_Icon), symbols,
                   translator);
}

void MapMenus::createSortMenu(MenuInfoItem *sort, FontAwesomeSymbols *symbols, Translator *translator)
{
    struct SortEntry {
        QString key;
        QString icon;
        SortedMapFileObjectList::SortType sortType;
        bool ascending;
    };
    const SortEntry entries[] = {
        {translator->strSortByName(), symbols->fa_sort_alpha_asc(), SortedMapFileObjectList::ST_Name, true},
        {translator->strSortByName(), symbols->fa_sort_alpha_desc(), SortedMapFileObjectList::ST_Name, false},
        {translator->strSortByDate(), symbols->fa_sort_numeric_asc(), SortedMapFileObjectList::ST_Added, true},
        {translator->strSortByDate(), symbols->fa_sort_numeric_desc(), SortedMapFileObjectList::ST_Added, false},
        {translator->strSortByType(), symbols->fa_sort_numeric_asc(), SortedMapFileObjectList::ST_Type, true},
        {translator->strSortByType(), symbols->fa_sort_numeric_desc(), SortedMapFileObjectList::ST_Type, false},
    };
    const QString title = QStringLiteral("%1 %2");
    for (const SortEntry &entry : entries) {
        const QString direction = entry.ascending ? translator->strAscending() : translator->strDescending();
        MenuInfoItem *item =
            sort->subMenus()->createItem(title.arg(entry.key, direction), entry.icon, true, MenuInfoItem::MT_Icon);
        const SortedMapFileObjectList::SortType sortType = entry.sortType;
        const bool ascending = entry.ascending;
        QObject::connect(item, &MenuInfoItem::triggered, m_manager,
                         [this, sortType, ascending]() { m_manager->mapFileList()->setSorting(sortType, ascending); });
    }
}

void MapMenus::createFilterMenu(MenuInfoItem *filter, FontAwesomeSymbols *symbols, Translator *translator)
{
    struct FilterEntry {
        QString title;
        QString icon;
        SortedMapFileObjectList::FilterType filterType;
    };
    const FilterEntry entries[] = {
        {translator->strAllMaps(), symbols->fa_map(), SortedMapFileObjectList::FT_All},
        {translator->strOnlineMaps(), symbols->fa_globe(), SortedMapFileObjectList::FT_Online},
        {translator->strOfflineMaps(), symbols->fa_map(), SortedMapFileObjectList::FT_Offline},
        {translator->strOverlays(), symbols->fa_map_signs(), SortedMapFileObjectList::FT_Overlay},
    };
    for (const FilterEntry &entry : entries) {
        MenuInfoItem *item = filter->subMenus()->createItem(entry.title, entry.icon, true, MenuInfoItem::MT_Icon);
        const SortedMapFileObjectList::FilterType filterType = entry.filterType;
        QObject::connect(item, &MenuInfoItem::triggered, m_manager,
                         [this, filterType]() { m_manager->mapFileList()->set_filterType(filterType); });
    }
}

void MapMenus::createMoreMenu(MenuInfoItem *more, FontAwesomeSymbols *symbols, Translator *translator)
{
    MenuInfoItemList *entries = more->subMenus();
    const auto add = [this, entries, symbols](const QString &title, const QString &icon, std::function<void()> action) {
        MenuInfoItem *entry = entries->createItem(title, icon, true, MenuInfoItem::MT_Icon);
        QObject::connect(entry, &MenuInfoItem::triggered, m_manager, std::move(action));
    };
    add(translator->strImportOfflineMap(), symbols->fa_plus_circle(), [this]() { pickMapsToImport(); });
    add(translator->strAddOnlineMap(), symbols->fa_plus_circle(), [this]() { m_manager->showPredefinedOnlineMaps(); });
    add(translator->strAddOnlineMapManually(), symbols->fa_plus_circle(),
        [this]() { addNewMap(MapFileObject::MapType_Online); });
    add(translator->strAddMultimap(), symbols->fa_plus_circle(),
        [this]() { addNewMap(MapFileObject::MapType_MapsforgeMultimap); });
    add(translator->strDownloadMaps(), symbols->fa_download(), [this]() { showDownloadPage(); });
}

void MapMenus::createPopupMenuForListEntry(MapFileObject *map)
{
    MenuInfoItemList *entries = m_manager->popupMenuEntries();
    entries->clear();
    if (!map)
        return;

    // -1 names no map: a record that was never stored is shown in no layer.
    const qlonglong id = map->dbRowId();
    const bool inMain = m_settings && id != -1 && id == m_settings->lastMapId();
    const bool inOverlay = m_settings && id != -1 && id == m_settings->lastOverlayMapId();
    const bool shown = inMain || inOverlay;

    Translator *translator = Translator::instance();
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    MapManager *manager = m_manager;
    const QPointer<MapFileObject> guarded(map);
    const auto add = [entries, manager, guarded](const QString &title, const QString &icon,
                                                 std::function<void(MapFileObject *)> action) {
        MenuInfoItem *entry = entries->createItem(title, icon, true, MenuInfoItem::MT_Icon);
        QObject::connect(entry, &MenuInfoItem::triggered, manager, [guarded, action]() {
            if (guarded)
                action(guarded.data());
        });
    };

    if (!inOverlay) {
        add(translator->strLoadAsMapCurrentPosition(), symbols->fa_map(), [manager](MapFileObject *m) {
            manager->loadMap(m, MapManager::L_Main, manager->mapCenter(), manager->mapZoom());
        });
        add(translator->strLoadAsMapDefaultPosition(), symbols->fa_map(), [manager](MapFileObject *m) {
            manager->loadMap(m, MapManager::L_Main, m->getDefaultPositionAsGeoCoordinate(), m->defaultZoom());
        });
        add(translator->strLoadAsMapLastPosition(), symbols->fa_map(), [manager](MapFileObject *m) {
            manager->loadMap(m, MapManager::L_Main, m->getLastPositionAsGeoCoordinate(), m->lastZoom());
        });
    }
    if (!shown) {
        add(translator->strLoadAsOverlayMap(), symbols->fa_map_o(), [manager](MapFileObject *m) {
            manager->loadMap(m, MapManager::L_Overlay, manager->mapCenter(), manager->mapZoom());
        });
    }
    if (shown)
        add(translator->strUnload(), symbols->fa_minus(), [manager](MapFileObject *m) { manager->unloadMap(m); });
    if (!shown && map->supportsCaching()) {
        add(translator->strClearCache(), symbols->fa_trash_o(),
            [manager](MapFileObject *m) { manager->deleteMapCacheFiles(m); });
    }
    if (!shown && map->isDeletable())
        add(translator->strDelete(), symbols->fa_trash(), [this](MapFileObject *m) { askDeleteMap(m); });
    add(translator->strEdit(), symbols->fa_edit(), [this](MapFileObject *m) { showSettingsForm(m, false); });
    if (map->isDeletable())
        add(translator->strClone(), symbols->fa_copy(), [this](MapFileObject *m) { cloneMap(m); });
    if (!map->isOnlineMap() && map->mapType() != MapFileObject::MapType_MapsforgeMultimap) {
        add(translator->strReloadMap(), symbols->fa_refresh(),
            [manager](MapFileObject *m) { manager->refreshMapFromFile(m); });
    }
}

void MapMenus::pickMapsToImport()
{
    FilePickerObject *picker = FilePickerObject::create(
        Translator::instance()->strImportOfflineMap(), m_settings ? m_settings->lastMapImportPath() : QString(),
        FilePickerObject::getMapExtensions(true), FilePickerObject::FSM_Multi);
    picker->update_fileType(FilePickerObject::FT_Map);
    picker->update_persistentFile(true);
    QObject::connect(picker, &FilePickerObject::pickingFinished, m_manager, [this, picker](const QStringList &files) {
        picker->deleteLater();
        importPickedMaps(files);
    });
    emit m_manager->requestFilePicker(picker);
}

void MapMenus::importPickedMaps(const QStringList &files)
{
    if (files.isEmpty())
        return;
    if (m_settings)
        m_settings->update_lastMapImportPath(QFileInfo(files.first()).path());
    for (int i = 0; i < files.size(); ++i) {
        const MapManager::Layer layer = i == files.size() - 1 ? MapManager::L_Main : MapManager::L_NoLayer;
        m_manager->importMapAsync(files.at(i), layer);
    }
}

void MapMenus::addNewMap(int type)
{
    MapFileObject *map = MapFileObject::create(MapFileObject::MapType(type));
    if (type == MapFileObject::MapType_Online) {
        QVariantHash headers;
        headers.insert(QStringLiteral("User-Agent"),
                       builtInMapUserAgent(m_settings ? m_settings->appVersion() : QString()));
        map->set_headers(headers);
    }
    if (map->supportsCaching())
        map->set_cacheDatabaseFile(m_catalogue->newCacheFileName());
    showSettingsForm(map, true);
}

void MapMenus::askDeleteMap(MapFileObject *map)
{
    Translator *translator = Translator::instance();
    auto *question = new QuestionObject(translator->strDelete(), translator->strWarningDeleteMapFile(), m_manager);
    question->update_questionType(QuestionObject::QT_OkCancel);
    const QPointer<MapFileObject> guarded(map);
    QObject::connect(question, &QuestionObject::finished, m_manager,
                     [this, question, guarded](QuestionObject::Result result) {
                         question->deleteLater();
                         if (result == QuestionObject::R_Ok && guarded)
                             m_manager->deleteMap(guarded);
                     });
    emit m_manager->showQuestionDialog(question);
}

void MapMenus::showSettingsForm(MapFileObject *map, bool newMap)
{
    GenericFieldList *fields = m_manager->createMapSettingsFields(map);
    if (!fields)
        return;
    if (newMap) {
        // Saving lists the record and cancelling deletes it; a form that ends otherwise takes
        // the unlisted record with it.
        const QPointer<MapFileObject> guarded(map);
        MapManager *manager = m_manager;
        QObject::connect(fields, &QObject::destroyed, manager, [manager, guarded]() {
            if (guarded && manager->mapFileListSource()->indexOf(guarded) < 0)
                guarded->deleteLater();
        });
    }
    emit m_manager->showFieldEdit(Translator::instance()->strEditMap(), fields,
                                  m_manager->createFieldEditBottomMenus(fields, newMap), nullptr, false);
}

void MapMenus::cloneMap(MapFileObject *map)
{
    MapFileObject *copy = map->clone(false);
    if (copy->supportsCaching())
        copy->set_cacheDatabaseFile(m_catalogue->newCacheFileName());
    m_catalogue->saveMapRecord(copy);
    m_manager->addMapToList(copy);
}

void MapMenus::showDownloadPage()
{
    Translator *translator = Translator::instance();
    auto *fields = new GenericFieldList(m_manager);
    MapManager *manager = m_manager;

    auto *internalMaps = new ButtonField(translator->strInternalMaps());
    QObject::connect(internalMaps, &ButtonField::clicked, manager, &MapManager::showInternalMapDownloaderPage);
    fields->append(internalMaps);
    fields->append(new InfoTextField(translator->strInternalMapsInfo()));

    // The button names the web site's host.
    auto *website = new ButtonField(translator->strOpenAndroMaps());
    const QString siteAddress = QStringLiteral("https://") + translator->strOpenAndroMaps();
    QObject::connect(website, &ButtonField::clicked, manager,
                     [siteAddress]() { WebAddress::openWebAddress(siteAddress); });
    fields->append(website);
    fields->append(new InfoTextField(translator->strOpenAndroMapsInfo()));

    fields->append(new GenericField(translator->strManualDownload() + QLatin1Char(':'), GenericField::FT_Generic));
    auto *address = new TextInputField(translator->strWebsite(), QStringLiteral("http://"));
    fields->append(address);
    auto *download = new ButtonField(translator->strDownload());
    const QPointer<TextInputField> guardedAddress(address);
    QObject::connect(download, &ButtonField::clicked, manager, [manager, guardedAddress]() {
        if (guardedAddress)
            manager->downloadMap(guardedAddress->text());
    });
    fields->append(download);
    fields->append(new InfoTextField(translator->strManualDownloadInfo()));

    QObject::connect(fields, &GenericFieldList::save, fields, &GenericFieldList::finish);
    QObject::connect(fields, &GenericFieldList::cancel, fields, &GenericFieldList::finish);

    // The page has no top menus: an empty list that goes with the form.
    emit manager->showFieldEdit(translator->strDownloadMaps(), fields,
                                manager->createFieldEditBottomMenus(fields, false), new MenuInfoItemList(fields),
                                false);
}
