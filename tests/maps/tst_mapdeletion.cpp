// Map deletion by the map manager on a temporary database: which files go (the map's own file
// and disk cache inside the data root) and which stay (files and caches another map uses,
// files outside the data root, names that are no absolute path), a failing removal, a record
// the database refuses to delete, multi and online maps, clearing a cache alone, the folder
// deletion with and without content, and deletions cut short finished at the next start.

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "core/storage/databasemanager.h"
#include "core/storage/storagetesthelpers.h"
#include "mapmanagertesthelpers.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "settings/globalsettings.h"
#include "support/testfiles.h"
#include "support/warningrecorder.h"
#include "ui/translator.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfoldermanager.h"

namespace {

bool writeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("data") == 4;
}

QStringList existing(const QStringList &paths)
{
    QStringList result;
    for (const QString &path : paths) {
        if (QFileInfo::exists(path))
            result << QFileInfo(path).fileName();
    }
    return result;
}

} // namespace

class TestMapDeletion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void deleteMap_data();
    void deleteMap();
    void memberOfMultiMapWarned();
    void recordWithoutItsFileIsMarked();
    void interruptedDeletionFinishedAtStart_data();
    void interruptedDeletionFinishedAtStart();
    void fileRemovedWhileRunningIsMarkedWhenChosen();
    void clearCache_data();
    void clearCache();
    void folderDeletion_data();
    void folderDeletion();

private:
    /// Stores a map whose file is dir/name.map and whose cache is dir/name.cache.
    qlonglong storeMap(const QString &name, MapFileObject::MapType type, const QString &dir,
                       const std::function<void(MapFileObject *)> &edit = {});
    bool isStored(qlonglong id);
    std::unique_ptr<MapManager> makeManager() { return std::make_unique<MapManager>(m_database.get()); }
    GlobalSettings *settings() const { return GlobalSettings::instance(); }

    std::unique_ptr<QTemporaryDir> m_outside;
    std::unique_ptr<QTemporaryDir> m_inside;
    std::unique_ptr<DatabaseManager> m_database;
};

void TestMapDeletion::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<MapFileObject *>();
}

void TestMapDeletion::init()
{
    m_outside = std::make_unique<QTemporaryDir>();
    QVERIFY(m_outside->isValid());
    QVERIFY(QDir().mkpath(settings()->appRootPath()));
    m_inside = std::make_unique<QTemporaryDir>(settings()->appRootPath() + QStringLiteral("/deletion-XXXXXX"));
    QVERIFY(m_inside->isValid());
    QVERIFY(settings()->isInDataRoot(m_inside->filePath("x"), true));
    QVERIFY(!settings()->isInDataRoot(m_outside->filePath("x"), true));
    m_database = openMapTestDatabase(*m_outside);
    QVERIFY(m_database);
}

void TestMapDeletion::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_database.reset();
    m_inside.reset();
    m_outside.reset();
}

qlonglong TestMapDeletion::storeMap(const QString &name, MapFileObject::MapType type, const QString &dir,
                                    const std::function<void(MapFileObject *)> &edit)
{
    return storeMapRecord(m_database.get(), name, type, dir, [&](MapFileObject *map) {
        map->set_mapFilePath(dir + QLatin1Char('/') + name + QStringLiteral(".map"));
        if (edit)
            edit(map);
    });
}

bool TestMapDeletion::isStored(qlonglong id)
{
    const QList<MapFileObject *> maps = m_database->loadMaps();
    bool found = false;
    for (MapFileObject *map : maps) {
        found = found || map->dbRowId() == id;
        delete map;
    }
    return found;
}

void TestMapDeletion::deleteMap_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("fileKept");
    QTest::addColumn<bool>("cacheKept");
    QTest::addColumn<bool>("entryKept");

    QTest::newRow("own file and cache in the data root") << "own" << false << false << false;
    QTest::newRow("file shared with another map kept") << "sharedFile" << true << false << false;
    QTest::newRow("file outside the data root kept") << "outside" << true << false << false;
    QTest::newRow("relative file name not resolved") << "relative" << true << false << false;
    QTest::newRow("removal fails: row, entry and cache stay") << "folderInPlace" << true << true << true;
    QTest::newRow("record refused by the database: file, cache, row and entry stay")
        << "recordRefused" << true << true << true;
    QTest::newRow("online map whose record is refused: cache, row and entry stay")
        << "onlineRefused" << true << true << true;
    QTest::newRow("multi map: row, entry and cache only") << "multi" << true << false << false;
    QTest::newRow("online map: no file looked for") << "online" << true << false << false;
    QTest::newRow("cache shared with another map kept") << "sharedCache" << false << true << false;
    QTest::newRow("cache outside the data root kept") << "cacheOutside" << false << true << false;
    QTest::newRow("cache with a bare name kept") << "cacheBare" << false << true << false;
    QTest::newRow("missing cache: silent") << "noCache" << false << false << false;
}

// The map "Doomed" is deleted. Its file and cache (with the two companions) are written where
// the row's setup puts them; "Other" is another map of the list.
void TestMapDeletion::deleteMap()
{
    QFETCH(QString, setup);
    QFETCH(bool, fileKept);
    QFETCH(bool, cacheKept);
    QFETCH(bool, entryKept);

    const QString inside = m_inside->path();
    QString file = inside + QStringLiteral("/Doomed.map");
    QString cache = inside + QStringLiteral("/Doomed.cache");
    MapFileObject::MapType type = MapFileObject::MapType_Mapsforge;
    if (setup == "outside")
        file = m_outside->filePath(QStringLiteral("Doomed.map"));
    if (setup == "online" || setup == "onlineRefused")
        type = MapFileObject::MapType_Online;
    if (setup == "multi")
        type = MapFileObject::MapType_MapsforgeMultimap;
    if (setup == "multi")
        file = inside + QStringLiteral("/12,15");
    if (setup == "cacheOutside")
        cache = m_outside->filePath(QStringLiteral("Doomed.cache"));

    // A working folder holding the bare names, which must not be resolved against it.
    const QString previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(inside));
    auto restoreFolder = qScopeGuard([&previousFolder]() { QDir::setCurrent(previousFolder); });

    // A multi map's member list and a relative name both name a file of the working folder.
    const QString recordFile = setup == "relative" ? QStringLiteral("Doomed.map")
                               : setup == "multi"  ? QStringLiteral("12,15")
                                                   : file;
    const QString recordCache = setup == "cacheBare" ? QStringLiteral("Doomed.cache") : cache;
    const qlonglong id = storeMap("Doomed", type, inside, [&](MapFileObject *map) {
        map->set_mapFilePath(recordFile);
        map->set_cacheDatabaseFile(recordCache);
    });
    storeMap("Other", MapFileObject::MapType_Mapsforge, inside, [&](MapFileObject *map) {
        if (setup == "sharedFile")
            map->set_mapFilePath(file);
        if (setup == "sharedCache")
            map->set_cacheDatabaseFile(cache);
    });

    if (setup == "folderInPlace") {
        QVERIFY(QDir().mkpath(file));
        QVERIFY(writeFile(file + QStringLiteral("/inner")));
    } else {
        QVERIFY(writeFile(file));
    }
    const QStringList cacheFiles{cache, cache + QStringLiteral("-shm"), cache + QStringLiteral("-wal")};
    if (setup != "noCache") {
        for (const QString &path : cacheFiles)
            QVERIFY(writeFile(path));
    }

    if (setup.endsWith("Refused"))
        storagetest::execute(m_outside->filePath(QStringLiteral("maindb.sqlite")),
                             QStringLiteral("CREATE TRIGGER keep_doomed BEFORE DELETE ON MAPS WHEN old.map_id = %1 "
                                            "BEGIN SELECT RAISE(ABORT, 'kept'); END;")
                                 .arg(id));

    auto manager = makeManager();
    QSignalSpy messages(manager.get(), &AbstractManager::showMessageDialog);
    WarningRecorder warnings;
    QCOMPARE(manager->deleteMap(findByName(*manager, "Doomed")), !entryKept);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(QFileInfo::exists(file), fileKept);
    QCOMPARE(existing(cacheFiles),
             (cacheKept ? QStringList{"Doomed.cache", "Doomed.cache-shm", "Doomed.cache-wal"} : QStringList()));
    QCOMPARE(bool(findByName(*manager, "Doomed")), entryKept);
    QCOMPARE(isStored(id), entryKept);
    QVERIFY(findByName(*manager, "Other"));
    QCOMPARE(QDir(inside).entryList({QStringLiteral("*.deleting")}, QDir::AllEntries), QStringList());
    if (entryKept) {
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), Translator::instance()->strError());
        QCOMPARE(messages.at(0).at(1).toString(),
                 Translator::instance()->strErrorDeletingFile().arg(setup == "onlineRefused" ? "Doomed" : file));
    } else {
        QCOMPARE(messages.count(), 0);
    }
    if (setup == "noCache")
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join('\n')));
}

// A record whose file is gone (removed by hand) is marked as missing in the list, and deleting
// it works.
void TestMapDeletion::recordWithoutItsFileIsMarked()
{
    const QString inside = m_inside->path();
    storeMap("Gone", MapFileObject::MapType_Mapsforge, inside);
    storeMap("Here", MapFileObject::MapType_Mapsforge, inside);
    storeMap("Online", MapFileObject::MapType_Online, inside,
             [](MapFileObject *map) { map->set_mapFilePath(QString()); });
    QVERIFY(writeFile(inside + QStringLiteral("/Here.map")));

    auto manager = makeManager();
    QAbstractItemModelTester tester(manager->mapFileListSource());
    MapFileObject *gone = findByName(*manager, "Gone");
    QVERIFY(gone->fileMissing());
    QVERIFY(!findByName(*manager, "Here")->fileMissing());
    QVERIFY(!findByName(*manager, "Online")->fileMissing());
    const QModelIndex row = manager->mapFileListSource()->index(manager->mapFileListSource()->indexOf(gone));
    const int role = manager->mapFileListSource()->roleNames().key("fileMissing", -1);
    QVERIFY(role >= 0);
    QCOMPARE(row.data(role).toBool(), true);

    manager->deleteMap(gone);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!findByName(*manager, "Gone"));
}

// The program killed during a deletion leaves the map file set aside as "NAME.deleting": with
// the record still stored (killed before the record went) the next start puts the file back,
// without it (killed after) the start removes it. A set-aside name outside the data root is
// never the program's and stays.
void TestMapDeletion::interruptedDeletionFinishedAtStart_data()
{
    QTest::addColumn<QString>("folder");     // "inside", "offline" or "outside"
    QTest::addColumn<bool>("recordKept");    // the record of Doomed.map is still stored
    QTest::addColumn<QString>("setAside");   // the name the file was set aside under
    QTest::addColumn<bool>("originalThere"); // a file of the original name is there again
    QTest::addColumn<QStringList>("files");  // the folder's files after the start

    QTest::newRow("record kept: the file put back")
        << "inside" << true << "Doomed.map.deleting" << false << QStringList{"Doomed.map", "Other.map"};
    QTest::newRow("record kept, a counter in the name: the file put back")
        << "inside" << true << "Doomed.map_0.deleting" << false << QStringList{"Doomed.map", "Other.map"};
    QTest::newRow("record gone: the file removed")
        << "inside" << false << "Doomed.map.deleting" << false << QStringList{"Other.map"};
    QTest::newRow("record gone, in the offline-maps folder, where no record is: the file removed")
        << "offline" << false << "Doomed.map_3.deleting" << false << QStringList();
    QTest::newRow("the record's file there again: the set-aside one removed")
        << "inside" << true << "Doomed.map.deleting" << true << QStringList{"Doomed.map", "Other.map"};
    QTest::newRow("outside the data root: left alone")
        << "outside" << true << "Doomed.map.deleting" << false << QStringList{"Doomed.map.deleting"};
}

void TestMapDeletion::interruptedDeletionFinishedAtStart()
{
    QFETCH(QString, folder);
    QFETCH(bool, recordKept);
    QFETCH(QString, setAside);
    QFETCH(bool, originalThere);
    QFETCH(QStringList, files);

    const QString dir = folder == "inside"    ? m_inside->path()
                        : folder == "outside" ? m_outside->filePath(QStringLiteral("maps"))
                                              : settings()->offlineMapsPath();
    QVERIFY(QDir(dir).removeRecursively() && QDir().mkpath(dir));
    // Another map, in the folder inside the data root.
    storeMap("Other", MapFileObject::MapType_Mapsforge, m_inside->path());
    QVERIFY(writeFile(m_inside->filePath(QStringLiteral("Other.map"))));
    qlonglong id = -1;
    if (recordKept)
        id = storeMap("Doomed", MapFileObject::MapType_Mapsforge, dir);
    QFile file(dir + QLatin1Char('/') + setAside);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("the map") == 7);
    file.close();
    if (originalThere) {
        QFile again(dir + QStringLiteral("/Doomed.map"));
        QVERIFY(again.open(QIODevice::WriteOnly) && again.write("again") == 5);
    }

    auto manager = makeManager();
    QStringList found = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QCOMPARE(found, files);
    if (!recordKept)
        return;
    MapFileObject *doomed = findByName(*manager, "Doomed");
    QVERIFY(doomed);
    QCOMPARE(doomed->dbRowId(), id);
    QCOMPARE(doomed->fileMissing(), folder == "outside");
    if (folder != "outside")
        QCOMPARE(readTestFile(doomed->mapFilePath()), QByteArray(originalThere ? "again" : "the map"));
}

// A map whose file is removed outside the program while it runs is marked as soon as it is
// chosen for a layer.
void TestMapDeletion::fileRemovedWhileRunningIsMarkedWhenChosen()
{
    const QString file = m_inside->path() + QStringLiteral("/Here.map");
    storeMap("Here", MapFileObject::MapType_Mapsforge, m_inside->path());
    QVERIFY(writeFile(file));
    auto manager = makeManager();
    MapFileObject *map = findByName(*manager, "Here");
    QVERIFY(!map->fileMissing());
    QSignalSpy marked(map, &MapFileObject::fileMissingChanged);

    QVERIFY(QFile::remove(file));
    manager->loadMap(map, MapManager::L_Main, QGeoCoordinate(), -1);
    QVERIFY(map->fileMissing());
    QCOMPARE(marked.count(), 1);
}

// A member of a multi map is deleted with a warning; the multi map keeps its ids.
void TestMapDeletion::memberOfMultiMapWarned()
{
    const QString inside = m_inside->path();
    const qlonglong memberId = storeMap("Member", MapFileObject::MapType_Mapsforge, inside);
    const QString members = QString::number(memberId) + QStringLiteral(",999");
    storeMap("Multi", MapFileObject::MapType_MapsforgeMultimap, inside,
             [&members](MapFileObject *map) { map->set_mapFilePath(members); });
    QVERIFY(writeFile(inside + QStringLiteral("/Member.map")));

    auto manager = makeManager();
    WarningRecorder warnings;
    manager->deleteMap(findByName(*manager, "Member"));
    QVERIFY(warnings.warnings().join('\n').contains("The map is part of a multi map."));
    QVERIFY(!findByName(*manager, "Member"));
    QVERIFY(!QFileInfo::exists(inside + QStringLiteral("/Member.map")));
    QCOMPARE(findByName(*manager, "Multi")->mapFilePath(), members);
}

void TestMapDeletion::clearCache_data()
{
    QTest::addColumn<bool>("shared");
    QTest::addColumn<bool>("outside");
    QTest::addColumn<bool>("removed");

    QTest::newRow("own cache") << false << false << true;
    QTest::newRow("shared cache: cleared as asked") << true << false << true;
    QTest::newRow("cache outside the data root kept") << false << true << false;
}

// Clearing a cache removes the three files and leaves the record and the map file alone.
void TestMapDeletion::clearCache()
{
    QFETCH(bool, shared);
    QFETCH(bool, outside);
    QFETCH(bool, removed);

    const QString dir = outside ? m_outside->path() : m_inside->path();
    storeMap("Map", MapFileObject::MapType_Online, dir);
    if (shared)
        storeMap("Twin", MapFileObject::MapType_Online, dir,
                 [&dir](MapFileObject *map) { map->set_cacheDatabaseFile(dir + QStringLiteral("/Map.cache")); });
    const QString cache = dir + QStringLiteral("/Map.cache");
    const QStringList cacheFiles{cache, cache + QStringLiteral("-shm"), cache + QStringLiteral("-wal")};
    for (const QString &path : cacheFiles)
        QVERIFY(writeFile(path));

    auto manager = makeManager();
    MapFileObject *map = findByName(*manager, "Map");
    manager->deleteMapCacheFiles(map);
    QCOMPARE(existing(cacheFiles).isEmpty(), removed);
    QCOMPARE(map->cacheDatabaseFile(), cache);
    QVERIFY(findByName(*manager, "Map"));
}

void TestMapDeletion::folderDeletion_data()
{
    QTest::addColumn<bool>("withContent");
    QTest::newRow("folder only: maps move to the root") << false;
    QTest::newRow("with content: maps deleted, the shown one moves to the root") << true;
}

void TestMapDeletion::folderDeletion()
{
    QFETCH(bool, withContent);

    const QString inside = m_inside->path();
    for (const char *name : {"In", "Shown", "Out"})
        QVERIFY(writeFile(inside + QLatin1Char('/') + name + QStringLiteral(".map")));
    const qlonglong inId = storeMap("In", MapFileObject::MapType_Mapsforge, inside);
    storeMap("Shown", MapFileObject::MapType_Mapsforge, inside);
    storeMap("Out", MapFileObject::MapType_Mapsforge, inside);
    auto manager = makeManager();
    const qlonglong folderId = manager->mapFolders()->addFolder(QStringLiteral("Alps"))->dbRowId();
    for (const char *name : {"In", "Shown"}) {
        findByName(*manager, name)->setFolderId(folderId);
        QVERIFY(m_database->saveMap(findByName(*manager, name)));
    }
    findByName(*manager, "Shown")->update_loadedAsLayer(MapManager::L_Main);

    emit manager->mapFolders()->folderDeleted(folderId, withContent);
    QCOMPARE(bool(findByName(*manager, "In")), !withContent);
    QCOMPARE(isStored(inId), !withContent);
    QCOMPARE(QFileInfo::exists(inside + QStringLiteral("/In.map")), !withContent);
    for (const char *name : {"Shown", "Out"})
        QVERIFY(QFileInfo::exists(inside + QLatin1Char('/') + name + QStringLiteral(".map")));
    for (int i = 0; i < manager->mapFileListSource()->count(); ++i)
        QCOMPARE(manager->mapFileListSource()->at(i)->folderId(), qlonglong(-1));
}

QTEST_MAIN(TestMapDeletion)
#include "tst_mapdeletion.moc"
