// The menus of the map page on a temporary database with fake engines behind the map
// manager's engine seam: the tool bar with its sort and filter entries, the import picker,
// the new online and multi maps, the pop-up menu of a map (which entries its state offers and
// what each one does) and the map download page.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "core/storage/databasemanager.h"
#include "fakelayerengine.h"
#include "mapmanagertesthelpers.h"
#include "maps/builtinmaps.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "maps/sortedmapfileobjectlist.h"
#include "online/backgroundfiledownloader.h"
#include "settings/filedownloadinfo.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "support/menutexts.h"
#include "support/urlcatcher.h"
#include "ui/buttonfield.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfield.h"
#include "ui/genericfieldlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "waypoints/genericfoldermanager.h"

namespace {

using menutest::entryTitled;

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// An online map definition file with one map of that name.
QByteArray onlineMapJson(const QString &name)
{
    const QJsonObject map{{"name", name},
                          {"type", "ONLINE"},
                          {"url", QStringLiteral("https://tiles.example/{z}/{x}/{y}.png")},
                          {"defaultLatitude", 40.0},
                          {"defaultLongitude", 5.0},
                          {"defaultZoom", 6}};
    return QJsonDocument(QJsonObject{{"version", 2}, {"maps", QJsonArray{map}}}).toJson();
}

// What a form request carried.
struct FormRequest {
    QString title;
    QPointer<GenericFieldList> fields;
    QPointer<MenuInfoItemList> bottomMenus;
    QPointer<MenuInfoItemList> topMenus;
};

FormRequest formRequest(const QSignalSpy &spy, int index)
{
    const QList<QVariant> &arguments = spy.at(index);
    return {arguments.at(0).toString(), arguments.at(1).value<GenericFieldList *>(),
            arguments.at(2).value<MenuInfoItemList *>(), arguments.at(3).value<MenuInfoItemList *>()};
}

QStringList fieldLabels(const GenericFieldList *fields)
{
    QStringList labels;
    for (int i = 0; i < fields->count(); ++i)
        labels << fields->at(i)->label();
    return labels;
}

// Types text into the form's text field of that label.
void typeInto(GenericFieldList *fields, const QString &label, const QString &text)
{
    for (int i = 0; i < fields->count(); ++i) {
        if (fields->at(i)->label() == label)
            qobject_cast<TextInputField *>(fields->at(i))->set_text(text);
    }
}

} // namespace

class TestMapMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageMenus();
    void searchEntry();
    void sortEntries_data();
    void sortEntries();
    void filterEntries_data();
    void filterEntries();
    void importPicker();
    void importPickerCancelled();
    void addOnlineMapManually_data();
    void addOnlineMapManually();
    void addMultimap();
    void popupEntries_data();
    void popupEntries();
    void popupRebuiltFromCurrentState();
    void loadEntries_data();
    void loadEntries();
    void loadAsOverlayAtCurrentView();
    void unloadEntry();
    void clearCacheEntry();
    void deleteEntry_data();
    void deleteEntry();
    void editEntry();
    void cloneEntry();
    void reloadEntry();
    void downloadPage();
    void downloadPageManualDownload();

private:
    qlonglong storeMap(const QString &name, MapFileObject::MapType type = MapFileObject::MapType_Online,
                       const std::function<void(MapFileObject *)> &edit = {})
    {
        return storeMapRecord(m_database.get(), name, type, settings()->mapCachePath(), edit);
    }
    std::unique_ptr<MapManager> makeManager() { return std::make_unique<MapManager>(m_database.get()); }
    /// The entry of the tool bar's sub-menu `menu` titled `title`.
    MenuInfoItem *subEntry(MapManager *manager, const QString &menu, const QString &title)
    {
        MenuInfoItem *parent = entryTitled(manager->topMenus(), menu);
        return parent ? entryTitled(parent->subMenus(), title) : nullptr;
    }
    /// The pop-up entry titled `title` of the map named `name`.
    MenuInfoItem *popupEntry(MapManager *manager, const QString &name, const QString &title)
    {
        manager->createPopupMenuForListEntry(findByName(*manager, name));
        return entryTitled(manager->popupMenuEntries(), title);
    }
    int storedCount()
    {
        const QList<MapFileObject *> maps = m_database->loadMaps();
        qDeleteAll(maps);
        return maps.size();
    }
    GlobalSettings *settings() const { return GlobalSettings::instance(); }
    Translator *texts() const { return Translator::instance(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
};

void TestMapMenus::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<MapFileObject *>();
    qRegisterMetaType<GenericFieldList *>();
    qRegisterMetaType<MenuInfoItemList *>();
    qRegisterMetaType<FilePickerObject *>();
    qRegisterMetaType<QuestionObject *>();
    qRegisterMetaType<FileDownloadInfo>();
}

void TestMapMenus::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_database = openMapTestDatabase(*m_dir);
    QVERIFY(m_database);
    settings()->set_automaticMapSwitching(false);
    settings()->set_desktopWindowMode(false);
    QVERIFY(QDir().mkpath(settings()->mapCachePath()));
}

void TestMapMenus::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_database.reset();
    m_dir.reset();
}

void TestMapMenus::pageMenus()
{
    auto manager = makeManager();
    FontAwesomeSymbols *s = FontAwesomeSymbols::instance();
    Translator *t = texts();
    QCOMPARE(menutest::titles(manager->bottomMenus()), QStringList{t->strClose()});
    QCOMPARE(menutest::titles(manager->topMenus()),
             (QStringList{t->strSearch(), t->strSort(), t->strFilter(), t->strMore()}));
    QCOMPARE(menutest::icons(manager->topMenus()),
             (QStringList{s->fa_search(), s->fa_sort(), s->fa_filter(), s->fa_bars()}));
    for (int i = 0; i < manager->topMenus()->count(); ++i)
        QCOMPARE(manager->topMenus()->at(i)->menuItemType(), MenuInfoItem::MT_Icon);

    const QString sort = QStringLiteral("%1 %2");
    QCOMPARE(menutest::titles(manager->topMenus()->at(1)->subMenus()),
             (QStringList{
                 sort.arg(t->strSortByName(), t->strAscending()), sort.arg(t->strSortByName(), t->strDescending()),
                 sort.arg(t->strSortByDate(), t->strAscending()), sort.arg(t->strSortByDate(), t->strDescending()),
                 sort.arg(t->strSortByType(), t->strAscending()), sort.arg(t->strSortByType(), t->strDescending())}));
    QCOMPARE(menutest::icons(manager->topMenus()->at(1)->subMenus()),
             (QStringList{s->fa_sort_alpha_asc(), s->fa_sort_alpha_desc(), s->fa_sort_numeric_asc(),
                          s->fa_sort_numeric_desc(), s->fa_sort_numeric_asc(), s->fa_sort_numeric_desc()}));
    QCOMPARE(menutest::titles(manager->topMenus()->at(2)->subMenus()),
             (QStringList{t->strAllMaps(), t->strOnlineMaps(), t->strOfflineMaps(), t->strOverlays()}));
    QCOMPARE(menutest::icons(manager->topMenus()->at(2)->subMenus()),
             (QStringList{s->fa_map(), s->fa_globe(), s->fa_map(), s->fa_map_signs()}));
    QCOMPARE(menutest::titles(manager->topMenus()->at(3)->subMenus()),
             (QStringList{t->strImportOfflineMap(), t->strAddOnlineMap(), t->strAddOnlineMapManually(),
                          t->strAddMultimap(), t->strDownloadMaps()}));
    QCOMPARE(menutest::icons(manager->topMenus()->at(3)->subMenus()),
             (QStringList{s->fa_plus_circle(), s->fa_plus_circle(), s->fa_plus_circle(), s->fa_plus_circle(),
                          s->fa_download()}));

    // The Close entry asks for the page to close.
    QSignalSpy close(manager.get(), &AbstractManager::requestCurrentSubViewClose);
    manager->bottomMenus()->at(0)->trigger();
    QCOMPARE(close.count(), 1);
}

void TestMapMenus::searchEntry()
{
    auto manager = makeManager();
    QSignalSpy toggled(manager.get(), &AbstractManager::toggleSearchField);
    manager->topMenus()->at(0)->trigger();
    QCOMPARE(toggled.count(), 1);
}

void TestMapMenus::sortEntries_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("sortType");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("name asc.") << 0 << int(SortedMapFileObjectList::ST_Name) << true
                               << QStringList{"Alpha", "Beta", "Gamma"};
    QTest::newRow("name desc.") << 1 << int(SortedMapFileObjectList::ST_Name) << false
                                << QStringList{"Gamma", "Beta", "Alpha"};
    QTest::newRow("date asc.") << 2 << int(SortedMapFileObjectList::ST_Added) << true
                               << QStringList{"Beta", "Gamma", "Alpha"};
    QTest::newRow("date desc.") << 3 << int(SortedMapFileObjectList::ST_Added) << false
                                << QStringList{"Alpha", "Gamma", "Beta"};
    QTest::newRow("type asc.") << 4 << int(SortedMapFileObjectList::ST_Type) << true
                               << QStringList{"Alpha", "Beta", "Gamma"};
    QTest::newRow("type desc.") << 5 << int(SortedMapFileObjectList::ST_Type) << false
                                << QStringList{"Gamma", "Beta", "Alpha"};
}

void TestMapMenus::sortEntries()
{
    QFETCH(int, entry);
    QFETCH(int, sortType);
    QFETCH(bool, ascending);
    QFETCH(QStringList, order);

    // Kinds by their texts: Mapsforge, Mapsforge multi-map, online; added Beta, Gamma, Alpha.
    storeMap("Alpha", MapFileObject::MapType_Mapsforge, [](MapFileObject *m) { m->set_timeModified(3000); });
    storeMap("Beta", MapFileObject::MapType_MapsforgeMultimap, [](MapFileObject *m) { m->set_timeModified(1000); });
    storeMap("Gamma", MapFileObject::MapType_Online, [](MapFileObject *m) { m->set_timeModified(2000); });
    auto manager = makeManager();
    SortedMapFileObjectList *list = manager->mapFileList();
    QSignalSpy typeChanged(list, &SortedMapFileObjectList::sortTypeChanged);
    QSignalSpy directionChanged(list, &SortedMapFileObjectList::sortAscendingChanged);

    manager->topMenus()->at(1)->subMenus()->at(entry)->trigger();
    QCOMPARE(int(list->sortType()), sortType);
    QCOMPARE(list->sortAscending(), ascending);
    QCOMPARE(typeChanged.count(), 0);
    QCOMPARE(directionChanged.count(), 0);
    QStringList shown;
    for (int row = 0; row < list->rowCount(); ++row)
        shown << list->get(row)->name();
    QCOMPARE(shown, order);
}

void TestMapMenus::filterEntries_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("filterType");
    QTest::newRow("all maps") << 0 << int(SortedMapFileObjectList::FT_All);
    QTest::newRow("online maps") << 1 << int(SortedMapFileObjectList::FT_Online);
    QTest::newRow("offline maps") << 2 << int(SortedMapFileObjectList::FT_Offline);
    QTest::newRow("overlays") << 3 << int(SortedMapFileObjectList::FT_Overlay);
}

void TestMapMenus::filterEntries()
{
    QFETCH(int, entry);
    QFETCH(int, filterType);
    auto manager = makeManager();
    // Start from another filter, so that every entry changes it.
    manager->mapFileList()->set_filterType(filterType == SortedMapFileObjectList::FT_All
                                               ? SortedMapFileObjectList::FT_Online
                                               : SortedMapFileObjectList::FT_All);
    manager->topMenus()->at(2)->subMenus()->at(entry)->trigger();
    QCOMPARE(int(manager->mapFileList()->filterType()), filterType);
}

// Three files from two folders: one import each, the last into the main layer; the first
// file's folder is where the picker starts next time.
void TestMapMenus::importPicker()
{
    QVERIFY(QDir(m_dir->path()).mkpath("first"));
    QVERIFY(QDir(m_dir->path()).mkpath("second"));
    const QStringList files{m_dir->filePath("first/one.onlinemap"), m_dir->filePath("second/two.onlinemap"),
                            m_dir->filePath("second/three.onlinemap")};
    QVERIFY(writeFile(files.at(0), onlineMapJson("One")));
    QVERIFY(writeFile(files.at(1), onlineMapJson("Two")));
    QVERIFY(writeFile(files.at(2), onlineMapJson("Three")));
    settings()->update_lastMapImportPath(m_dir->path());

    auto manager = makeManager();
    FakeLayerEngine mainEngine("main");
    FakeLayerEngine overlayEngine("overlay");
    manager->addMapLayer(&mainEngine);
    manager->addMapLayer(&overlayEngine);
    mainEngine.calls.clear();
    QSignalSpy requested(manager.get(), &AbstractManager::requestFilePicker);
    QSignalSpy finished(manager.get(), &MapManager::mapImportFinished);

    subEntry(manager.get(), texts()->strMore(), texts()->strImportOfflineMap())->trigger();
    QCOMPARE(requested.count(), 1);
    QPointer<FilePickerObject> picker = requested.at(0).at(0).value<FilePickerObject *>();
    QVERIFY(picker);
    QCOMPARE(picker->title(), texts()->strImportOfflineMap());
    QCOMPARE(picker->startPath(), m_dir->path());
    QCOMPARE(picker->selectionMode(), FilePickerObject::FSM_Multi);
    QCOMPARE(picker->fileType(), FilePickerObject::FT_Map);
    QVERIFY(picker->persistentFile());
    QCOMPARE(FilePickerObject::getSuffixes(picker->extensions(), true),
             FilePickerObject::getSuffixes(FilePickerObject::getMapExtensions(true), true));

    emit picker->pickingFinished(files);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, 20000);
    QStringList imported;
    for (const QList<QVariant> &call : qAsConst(finished))
        imported << QFileInfo(call.at(0).toString()).fileName();
    imported.sort();
    QCOMPARE(imported, (QStringList{"one.onlinemap", "three.onlinemap", "two.onlinemap"}));
    QVERIFY(findByName(*manager, "One") && findByName(*manager, "Two") && findByName(*manager, "Three"));
    QCOMPARE(mainEngine.calls, QStringList{"setMap:Three"});
    QCOMPARE(overlayEngine.calls, QStringList());
    QCOMPARE(QDir(settings()->lastMapImportPath()), QDir(m_dir->filePath("first")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(picker.isNull());
}

void TestMapMenus::importPickerCancelled()
{
    settings()->update_lastMapImportPath(m_dir->path());
    auto manager = makeManager();
    const int maps = manager->mapFileListSource()->count();
    QSignalSpy requested(manager.get(), &AbstractManager::requestFilePicker);
    QSignalSpy finished(manager.get(), &MapManager::mapImportFinished);
    subEntry(manager.get(), texts()->strMore(), texts()->strImportOfflineMap())->trigger();
    QCOMPARE(requested.count(), 1);
    emit requested.at(0).at(0).value<FilePickerObject *>()->pickingFinished(QStringList());
    QTest::qWait(50);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(manager->mapFileListSource()->count(), maps);
    QCOMPARE(settings()->lastMapImportPath(), m_dir->path());
}

void TestMapMenus::addOnlineMapManually_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved: stored and listed") << true;
    QTest::newRow("cancelled: nothing left") << false;
}

void TestMapMenus::addOnlineMapManually()
{
    QFETCH(bool, save);
    auto manager = makeManager();
    const int listed = manager->mapFileListSource()->count();
    const int stored = storedCount();
    QSignalSpy forms(manager.get(), &AbstractManager::showFieldEdit);

    subEntry(manager.get(), texts()->strMore(), texts()->strAddOnlineMapManually())->trigger();
    QCOMPARE(forms.count(), 1);
    FormRequest form = formRequest(forms, 0);
    QCOMPARE(form.title, texts()->strEditMap());
    QVERIFY(form.fields);
    QVERIFY(fieldLabels(form.fields).contains(texts()->strMapUrl()));
    QCOMPARE(menutest::titles(form.bottomMenus), (QStringList{texts()->strClose(), texts()->strCancel()}));
    QVERIFY(!form.topMenus);
    QCOMPARE(forms.at(0).at(4).toBool(), false);

    // A new map is stored with its name and address only.
    typeInto(form.fields, texts()->strName(), QStringLiteral("Topo"));
    typeInto(form.fields, texts()->strMapUrl(), QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"));
    form.bottomMenus->at(save ? 0 : 1)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form.fields.isNull());
    if (!save) {
        QCOMPARE(manager->mapFileListSource()->count(), listed);
        QCOMPARE(storedCount(), stored);
        return;
    }
    QCOMPARE(manager->mapFileListSource()->count(), listed + 1);
    MapFileObject *added = manager->mapFileListSource()->at(listed);
    QCOMPARE(added->mapType(), MapFileObject::MapType_Online);
    QVERIFY(added->dbRowId() >= 0);
    QCOMPARE(added->folderId(), manager->mapFolders()->getSelectedFolderId());
    QCOMPARE(added->headers().value("User-Agent").toString(), builtInMapUserAgent(settings()->appVersion()));
    const QFileInfo cache(added->cacheDatabaseFile());
    QCOMPARE(cache.dir(), QDir(settings()->mapCachePath()));
    QVERIFY2(cache.fileName().startsWith("db_") && cache.suffix() == "sqlite", qPrintable(cache.fileName()));
    auto record = storedMap(m_database.get(), added->dbRowId());
    QVERIFY(record);
    QCOMPARE(record->cacheDatabaseFile(), added->cacheDatabaseFile());
}

void TestMapMenus::addMultimap()
{
    auto manager = makeManager();
    const int listed = manager->mapFileListSource()->count();
    QSignalSpy forms(manager.get(), &AbstractManager::showFieldEdit);
    subEntry(manager.get(), texts()->strMore(), texts()->strAddMultimap())->trigger();
    QCOMPARE(forms.count(), 1);
    FormRequest form = formRequest(forms, 0);
    QCOMPARE(form.title, texts()->strEditMap());
    QVERIFY(fieldLabels(form.fields).contains(texts()->strSelectMaps()));
    // A multi map without its maps is not stored: Close says which field is empty and the
    // form stays; Cancel leaves nothing.
    typeInto(form.fields, texts()->strName(), QStringLiteral("Alps"));
    QSignalSpy messages(manager.get(), &AbstractManager::showMessageDialog);
    form.bottomMenus->at(0)->trigger();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(1).toString(), texts()->strRequiredFieldMissing().arg(texts()->strSelectMaps()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form.fields);
    QVERIFY(form.bottomMenus);
    QCOMPARE(manager->mapFileListSource()->count(), listed);
    form.bottomMenus->at(1)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form.fields.isNull());
    QCOMPARE(manager->mapFileListSource()->count(), listed);
}

void TestMapMenus::popupEntries_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shownIn");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("entries");

    Translator *t = texts();
    const QStringList load{t->strLoadAsMapCurrentPosition(), t->strLoadAsMapDefaultPosition(),
                           t->strLoadAsMapLastPosition()};
    const int online = MapFileObject::MapType_Online;
    QTest::newRow("shown in the main layer") << online << "main"
                                             << "" << load + QStringList{t->strUnload(), t->strEdit(), t->strClone()};
    QTest::newRow("shown in the overlay") << online << "overlay"
                                          << "" << QStringList{t->strUnload(), t->strEdit(), t->strClone()};
    QTest::newRow("online map, not shown")
        << online << ""
        << ""
        << load
               + QStringList{t->strLoadAsOverlayMap(), t->strClearCache(), t->strDelete(), t->strEdit(), t->strClone()};
    QTest::newRow("offline map, not shown")
        << int(MapFileObject::MapType_Mapsforge) << ""
        << ""
        << load + QStringList{t->strLoadAsOverlayMap(), t->strClearCache(), t->strDelete(), t->strEdit(), t->strClone(),
                              t->strReloadMap()};
    QTest::newRow("offline map shown in the main layer")
        << int(MapFileObject::MapType_Mapsforge) << "main"
        << "" << load + QStringList{t->strUnload(), t->strEdit(), t->strClone(), t->strReloadMap()};
    QTest::newRow("not deletable (built-in relief map)")
        << int(MapFileObject::MapType_Relief) << ""
        << "notDeletable"
        << load + QStringList{t->strLoadAsOverlayMap(), t->strClearCache(), t->strEdit(), t->strReloadMap()};
    QTest::newRow("not deletable, shown in the overlay")
        << int(MapFileObject::MapType_Hillshader) << "overlay"
        << "notDeletable" << QStringList{t->strUnload(), t->strEdit(), t->strReloadMap()};
    QTest::newRow("multi map") << int(MapFileObject::MapType_MapsforgeMultimap) << ""
                               << ""
                               << load
                                      + QStringList{t->strLoadAsOverlayMap(), t->strClearCache(), t->strDelete(),
                                                    t->strEdit(), t->strClone()};
    QTest::newRow("caching off") << int(MapFileObject::MapType_Sqlite_MBTiles) << ""
                                 << ""
                                 << load
                                        + QStringList{t->strLoadAsOverlayMap(), t->strDelete(), t->strEdit(),
                                                      t->strClone(), t->strReloadMap()};
}

void TestMapMenus::popupEntries()
{
    QFETCH(int, type);
    QFETCH(QString, shownIn);
    QFETCH(QString, setup);
    QFETCH(QStringList, entries);

    const qlonglong other = storeMap("Other");
    const qlonglong id = storeMap("Chosen", MapFileObject::MapType(type), [&](MapFileObject *map) {
        if (setup == "notDeletable")
            map->setDeletable(false);
    });
    settings()->update_lastMapId(shownIn == "main" ? id : other);
    settings()->update_lastOverlayMapId(shownIn == "overlay" ? id : -1);
    auto manager = makeManager();
    MapFileObject *map = findByName(*manager, "Chosen");
    QVERIFY(map);

    manager->createPopupMenuForListEntry(map);
    QCOMPARE(menutest::titles(manager->popupMenuEntries()), entries);
    for (int i = 0; i < manager->popupMenuEntries()->count(); ++i) {
        QVERIFY(manager->popupMenuEntries()->at(i)->visible());
        QCOMPARE(manager->popupMenuEntries()->at(i)->menuItemType(), MenuInfoItem::MT_Icon);
    }

    manager->popupMenuClosed();
    QCOMPARE(manager->popupMenuEntries()->count(), 0);
}

// The second call replaces the first menu, with the map's state of that moment.
void TestMapMenus::popupRebuiltFromCurrentState()
{
    storeMap("A");
    storeMap("B");
    auto manager = makeManager();
    FakeLayerEngine mainEngine("main");
    manager->addMapLayer(&mainEngine);
    MapFileObject *a = findByName(*manager, "A");
    manager->createPopupMenuForListEntry(a);
    QVERIFY(entryTitled(manager->popupMenuEntries(), texts()->strUnload()));
    entryTitled(manager->popupMenuEntries(), texts()->strUnload())->trigger();
    manager->createPopupMenuForListEntry(a);
    QVERIFY(!entryTitled(manager->popupMenuEntries(), texts()->strUnload()));
    QVERIFY(entryTitled(manager->popupMenuEntries(), texts()->strDelete()));
    QCOMPARE(manager->popupMenuEntries()->count(), 8);
}

void TestMapMenus::loadEntries_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QGeoCoordinate>("center");
    QTest::addColumn<double>("zoom");
    QTest::newRow("current position") << 0 << QGeoCoordinate(46.5, 8.5) << 9.0;
    QTest::newRow("default position") << 1 << QGeoCoordinate(45.0, 7.0) << 11.0;
    QTest::newRow("last position") << 2 << QGeoCoordinate(44.0, 6.0) << 13.0;
}

void TestMapMenus::loadEntries()
{
    QFETCH(int, entry);
    QFETCH(QGeoCoordinate, center);
    QFETCH(double, zoom);
    storeMap("Shown");
    storeMap("Chosen", MapFileObject::MapType_Online, [](MapFileObject *map) {
        map->set_defaultLatitude(45.0);
        map->set_defaultLongitude(7.0);
        map->set_defaultZoom(11);
        map->set_lastLatitude(44.0);
        map->set_lastLongitude(6.0);
        map->set_lastZoom(13.0f);
    });
    auto manager = makeManager();
    FakeLayerEngine mainEngine("main");
    manager->addMapLayer(&mainEngine);
    manager->set_mapCenter(QGeoCoordinate(46.5, 8.5));
    manager->set_mapZoom(9.0);
    mainEngine.calls.clear();

    manager->createPopupMenuForListEntry(findByName(*manager, "Chosen"));
    manager->popupMenuEntries()->at(entry)->trigger();
    QCOMPARE(mainEngine.calls, QStringList{"setMap:Chosen"});
    QCOMPARE(settings()->lastMapId(), findByName(*manager, "Chosen")->dbRowId());
    QCOMPARE(manager->mapCenter(), center);
    QCOMPARE(manager->mapZoom(), zoom);
}

void TestMapMenus::loadAsOverlayAtCurrentView()
{
    storeMap("Shown");
    storeMap("Chosen");
    auto manager = makeManager();
    FakeLayerEngine mainEngine("main");
    FakeLayerEngine overlayEngine("overlay");
    manager->addMapLayer(&mainEngine);
    manager->addMapLayer(&overlayEngine);
    manager->set_mapCenter(QGeoCoordinate(46.5, 8.5));
    manager->set_mapZoom(9.0);
    mainEngine.calls.clear();

    popupEntry(manager.get(), "Chosen", texts()->strLoadAsOverlayMap())->trigger();
    QCOMPARE(overlayEngine.calls, QStringList{"setMap:Chosen"});
    QCOMPARE(mainEngine.calls, QStringList());
    QCOMPARE(settings()->lastOverlayMapId(), findByName(*manager, "Chosen")->dbRowId());
    QCOMPARE(manager->mapCenter(), QGeoCoordinate(46.5, 8.5));
    QCOMPARE(manager->mapZoom(), 9.0);
}

void TestMapMenus::unloadEntry()
{
    storeMap("Shown");
    storeMap("Overlay");
    auto manager = makeManager();
    FakeLayerEngine overlayEngine("overlay");
    manager->addMapLayer(&overlayEngine);
    manager->loadMap(findByName(*manager, "Overlay"), MapManager::L_Overlay, QGeoCoordinate(), -1);
    overlayEngine.calls.clear();
    popupEntry(manager.get(), "Overlay", texts()->strUnload())->trigger();
    QCOMPARE(overlayEngine.calls, QStringList{"unloadMap"});
    QCOMPARE(settings()->lastOverlayMapId(), qlonglong(-1));
}

void TestMapMenus::clearCacheEntry()
{
    storeMap("Shown");
    storeMap("Cached");
    auto manager = makeManager();
    MapFileObject *map = findByName(*manager, "Cached");
    QVERIFY(writeFile(map->cacheDatabaseFile(), "tiles"));
    popupEntry(manager.get(), "Cached", texts()->strClearCache())->trigger();
    QVERIFY(!QFileInfo::exists(map->cacheDatabaseFile()));
    QVERIFY(storedMap(m_database.get(), map->dbRowId()));
}

void TestMapMenus::deleteEntry_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Cancel: nothing deleted") << int(QuestionObject::R_Cancel);
    QTest::newRow("Ok: deleted") << int(QuestionObject::R_Ok);
}

void TestMapMenus::deleteEntry()
{
    QFETCH(int, answer);
    storeMap("Shown");
    const qlonglong id = storeMap("Doomed");
    auto manager = makeManager();
    QSignalSpy questions(manager.get(), &AbstractManager::showQuestionDialog);
    popupEntry(manager.get(), "Doomed", texts()->strDelete())->trigger();
    QCOMPARE(questions.count(), 1);
    QPointer<QuestionObject> question = questions.at(0).at(0).value<QuestionObject *>();
    QVERIFY(question);
    QCOMPARE(question->title(), texts()->strDelete());
    QCOMPARE(question->message(), texts()->strWarningDeleteMapFile());
    QCOMPARE(question->questionType(), QuestionObject::QT_OkCancel);
    QCOMPARE(question->parent(), manager.get());

    emit question->finished(QuestionObject::Result(answer));
    const bool deleted = answer == QuestionObject::R_Ok;
    QCOMPARE(findByName(*manager, "Doomed") == nullptr, deleted);
    QCOMPARE(storedMap(m_database.get(), id) == nullptr, deleted);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(question.isNull());
}

void TestMapMenus::editEntry()
{
    storeMap("Shown");
    storeMap("Edited");
    auto manager = makeManager();
    QSignalSpy forms(manager.get(), &AbstractManager::showFieldEdit);
    popupEntry(manager.get(), "Edited", texts()->strEdit())->trigger();
    QCOMPARE(forms.count(), 1);
    FormRequest form = formRequest(forms, 0);
    QCOMPARE(form.title, texts()->strEditMap());
    QVERIFY(form.fields);
    QCOMPARE(menutest::titles(form.bottomMenus), QStringList{texts()->strClose()});
    QVERIFY(!form.topMenus);
    QCOMPARE(forms.at(0).at(4).toBool(), false);
    auto *name = qobject_cast<TextInputField *>(form.fields->at(0));
    QVERIFY(name);
    name->set_text(QStringLiteral("Renamed"));
    form.bottomMenus->at(0)->trigger();
    MapFileObject *map = findByName(*manager, "Renamed");
    QVERIFY(map);
    QCOMPARE(storedMap(m_database.get(), map->dbRowId())->name(), QStringLiteral("Renamed"));
}

void TestMapMenus::cloneEntry()
{
    storeMap("Shown");
    const qlonglong id = storeMap("Original");
    auto manager = makeManager();
    MapFileObject *original = findByName(*manager, "Original");
    original->setFolderId(7);
    original->setUniqueMapId(QStringLiteral("package-map"));
    const int listed = manager->mapFileListSource()->count();
    popupEntry(manager.get(), "Original", texts()->strClone())->trigger();
    QCOMPARE(manager->mapFileListSource()->count(), listed + 1);
    MapFileObject *copy = manager->mapFileListSource()->at(listed);
    QCOMPARE(copy->name(), QStringLiteral("Original"));
    QCOMPARE(copy->folderId(), qlonglong(7));
    QVERIFY(copy->isDeletable());
    QVERIFY(copy->dbRowId() >= 0);
    QVERIFY(copy->dbRowId() != id);
    QVERIFY(copy->cacheDatabaseFile() != original->cacheDatabaseFile());
    QCOMPARE(QFileInfo(copy->cacheDatabaseFile()).dir(), QDir(settings()->mapCachePath()));
    auto stored = storedMap(m_database.get(), copy->dbRowId());
    QVERIFY(stored);
    QCOMPARE(stored->cacheDatabaseFile(), copy->cacheDatabaseFile());
    // The copy is the user's: a reinstall of the package that installed the original leaves it.
    QCOMPARE(stored->getUniqueMapId(), QString());
    QCOMPARE(original->getUniqueMapId(), QStringLiteral("package-map"));

    // A second clone at once still gets a cache file of its own.
    popupEntry(manager.get(), "Original", texts()->strClone())->trigger();
    MapFileObject *second = manager->mapFileListSource()->at(listed + 1);
    QVERIFY(second->cacheDatabaseFile() != copy->cacheDatabaseFile());
    QVERIFY(second->cacheDatabaseFile() != original->cacheDatabaseFile());
}

// Reload reads the facts of the map's file again and stores them.
void TestMapMenus::reloadEntry()
{
    storeMap("Shown");
    const QString file = m_dir->filePath("tiles.mbtiles");
    QVERIFY(writeFile(file, QByteArray(1234, 'x')));
    const qlonglong id = storeMap("Tiles", MapFileObject::MapType_Sqlite_MBTiles,
                                  [&](MapFileObject *map) { map->set_mapFilePath(file); });
    auto manager = makeManager();
    QCOMPARE(findByName(*manager, "Tiles")->filesize(), 0);
    popupEntry(manager.get(), "Tiles", texts()->strReloadMap())->trigger();
    QCOMPARE(findByName(*manager, "Tiles")->filesize(), 1234);
    QCOMPARE(storedMap(m_database.get(), id)->filesize(), 1234);
}

void TestMapMenus::downloadPage()
{
    auto manager = makeManager();
    QSignalSpy forms(manager.get(), &AbstractManager::showFieldEdit);
    subEntry(manager.get(), texts()->strMore(), texts()->strDownloadMaps())->trigger();
    QCOMPARE(forms.count(), 1);
    FormRequest form = formRequest(forms, 0);
    Translator *t = texts();
    QCOMPARE(form.title, t->strDownloadMaps());
    QCOMPARE(form.fields->parent(), manager.get());
    QCOMPARE(
        fieldLabels(form.fields),
        (QStringList{t->strInternalMaps(), t->strInternalMapsInfo(), t->strOpenAndroMaps(), t->strOpenAndroMapsInfo(),
                     t->strManualDownload() + ":", t->strWebsite(), t->strDownload(), t->strManualDownloadInfo()}));
    QCOMPARE(form.fields->at(4)->fieldType(), GenericField::FT_Generic);
    QCOMPARE(menutest::titles(form.bottomMenus), QStringList{t->strClose()});
    QVERIFY(form.topMenus);
    QCOMPARE(form.topMenus->count(), 0);
    QCOMPARE(forms.at(0).at(4).toBool(), false);

    QSignalSpy catalogue(manager.get(), &MapManager::showInternalMapDownloaderPage);
    emit qobject_cast<ButtonField *>(form.fields->at(0))->clicked();
    QCOMPARE(catalogue.count(), 1);

    {
        UrlCatcher urls;
        emit qobject_cast<ButtonField *>(form.fields->at(2))->clicked();
        QCOMPARE(urls.urls.size(), 1);
        QCOMPARE(urls.urls.at(0).scheme(), QStringLiteral("https"));
        QCOMPARE(urls.urls.at(0).host(), t->strOpenAndroMaps());
    }

    // The address field's default goes to the download as it is, unchecked: the download
    // starts (its progress shows) and fails without a host, which the user is told.
    auto *address = qobject_cast<TextInputField *>(form.fields->at(5));
    QVERIFY(address);
    QCOMPARE(address->text(), QStringLiteral("http://"));
    BackgroundFileDownloader *downloader = BackgroundFileDownloader::instance(nullptr);
    QSignalSpy progress(downloader, &BackgroundFileDownloader::showProgressDialog);
    QSignalSpy messages(downloader, &BackgroundFileDownloader::showMessageDialog);
    QSignalSpy downloads(downloader, &BackgroundFileDownloader::downloadFinished);
    emit qobject_cast<ButtonField *>(form.fields->at(6))->clicked();
    QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 15000);
    QCOMPARE(progress.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), t->strError());
    QCOMPARE(downloads.count(), 0);

    // Close ends the page.
    QSignalSpy finished(form.fields.data(), &GenericFieldList::editingFinished);
    form.bottomMenus->at(0)->trigger();
    QCOMPARE(finished.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form.fields.isNull());
    QVERIFY(form.topMenus.isNull());
}

// An address typed into the page is fetched into the offline-maps folder.
void TestMapMenus::downloadPageManualDownload()
{
    FakeHttpServer server;
    QVERIFY(server.isListening());
    server.setResponse("/maps/valley.map", FakeHttpResponse::ok("map bytes"));
    auto manager = makeManager();
    QSignalSpy forms(manager.get(), &AbstractManager::showFieldEdit);
    subEntry(manager.get(), texts()->strMore(), texts()->strDownloadMaps())->trigger();
    FormRequest form = formRequest(forms, 0);
    qobject_cast<TextInputField *>(form.fields->at(5))->set_text(server.url("/maps/valley.map").toString());
    QSignalSpy downloads(BackgroundFileDownloader::instance(nullptr), &BackgroundFileDownloader::downloadFinished);
    emit qobject_cast<ButtonField *>(form.fields->at(6))->clicked();
    QVERIFY(downloads.wait(10000));
    QVERIFY(!downloads.at(0).at(2).toBool());
    const QString target = downloads.at(0).at(1).toString();
    QCOMPARE(QDir::cleanPath(QFileInfo(target).path()), QDir::cleanPath(settings()->offlineMapsPath()));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("map bytes"));
    file.close();
    QFile::remove(target);
    form.bottomMenus->at(0)->trigger();
}

QTEST_MAIN(TestMapMenus)
#include "tst_mapmenus.moc"
