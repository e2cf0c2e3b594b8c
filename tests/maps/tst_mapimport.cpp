// Map import by the map manager on a temporary database: map files of every kind read where
// they lie, zip archives unpacked into the offline-maps folder (with POI files, several maps,
// archives refused for room, bombs and hostile entries), files that give no map, map packages
// refused, online map files with their replacement rule and their bound, the layer the last
// map is shown in, action files handed to their parser, several imports at once and a manager
// destroyed during an import. Damaged copies of Mapsforge maps (the build's test maps) are
// refused with a message naming them.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

#include "app/progressobject.h"
#include "core/storage/databasemanager.h"
#include "damagedmapsforgemaps.h"
#include "fakelayerengine.h"
#include "managerdialoglog.h"
#include "mapmanagertesthelpers.h"
#include "maps/abstractactionparser.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapimporter.h"
#include "maps/mapmanager.h"
#include "settings/globalsettings.h"
#include "support/testfiles.h"
#include "support/testpaths.h"
#include "support/testzip.h"
#include "support/warningrecorder.h"
#include "ui/translator.h"

namespace {

// The folder every import of the table files its maps in.
constexpr qlonglong FOLDER = 5;
// Free bytes the seam reports when an archive is to find room.
constexpr qint64 PLENTY_OF_ROOM = qint64(1) << 50;

QStringList filesIn(const QString &folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    files.sort();
    return files;
}

bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QString &name : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

QStringList names(const QList<MapFileObject *> &maps)
{
    QStringList result;
    for (const MapFileObject *map : maps)
        result << map->name();
    return result;
}

// An online map file of version 2 with one online map per name, each with its own default
// position (latitude 40 + i, longitude 5 + i, zoom 6 + i).
QByteArray onlineMapJson(const QStringList &mapNames)
{
    QJsonArray maps;
    for (int i = 0; i < mapNames.size(); ++i) {
        maps.append(QJsonObject{{"name", mapNames.at(i)},
                                {"type", "ONLINE"},
                                {"url", QStringLiteral("https://tiles%1.example/{z}/{x}/{y}.png").arg(i)},
                                {"defaultLatitude", 40.0 + i},
                                {"defaultLongitude", 5.0 + i},
                                {"defaultZoom", 6 + i}});
    }
    return QJsonDocument(QJsonObject{{"version", 2}, {"maps", maps}}).toJson();
}

// What one import told, in order: "progress", "overlay:FILE", "message:TEXT", "toast",
// "imported:NAME[:last]", "finished:FILE:N" and "progressFinished".
class ImportLog : public ManagerDialogLog
{
public:
    explicit ImportLog(MapManager *manager)
        : ManagerDialogLog(manager)
    {
        connect(manager, &MapManager::requestOverlayImport, this, [this](const QString &file, bool loadInMap) {
            entries << QStringLiteral("overlay:") + QFileInfo(file).fileName() + (loadInMap ? ":shown" : "");
            overlayFiles << file;
        });
        connect(manager, &MapManager::mapImported, this, [this](MapFileObject *map, bool last) {
            entries << QStringLiteral("imported:") + map->name() + (last ? ":last" : "");
        });
        connect(manager, &MapManager::mapImportFinished, this,
                [this](const QString &file, const QList<MapFileObject *> &maps) {
                    entries << QStringLiteral("finished:%1:%2").arg(QFileInfo(file).fileName()).arg(maps.size());
                    finishedMaps = maps;
                    ++finished;
                });
    }

    QStringList overlayFiles;
    QList<MapFileObject *> finishedMaps;
    int finished = 0;
};

// One import by a new manager into the folder of the table: the manager, what it told, and the
// maps listed and stored before the import.
struct ImportRun {
    std::unique_ptr<MapManager> manager;
    std::unique_ptr<ImportLog> log;
    int listed = 0;
    int stored = 0;
};

} // namespace

class TestMapImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void importFile_data();
    void importFile();
    void damagedMapsforgeRefused_data();
    void damagedMapsforgeRefused();
    void onlineMapFile_data();
    void onlineMapFile();
    void loadInLayer_data();
    void loadInLayer();
    void actionFile_data();
    void actionFile();
    void severalImportsAtOnce();
    void destroyedDuringImport();

private:
    GlobalSettings *settings() const { return GlobalSettings::instance(); }
    std::unique_ptr<MapManager> makeManager() { return std::make_unique<MapManager>(m_database.get()); }
    /// The fixture file of a key: a map of each kind, a broken map, plain text, zeros.
    QString fixturePath(const QString &key) const;
    QByteArray fixtureBytes(const QString &key) const;
    /// The file of the row at name, in the data root or outside it; empty when not made.
    QString makeImportFile(const QString &name, bool inside, const QString &fixture, const QStringList &entries,
                           const QString &trick);
    int storedCount() const;
    /// Imports path with a new manager (into FOLDER, no layer) and waits for the import's end.
    void runImport(const QString &path, ImportRun *run);

    QTemporaryDir m_mapsforge;
    std::unique_ptr<QTemporaryDir> m_outside;
    std::unique_ptr<QTemporaryDir> m_inside;
    std::unique_ptr<DatabaseManager> m_database;
    QString m_sentinel;
};

void TestMapImport::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<MapFileObject *>();
    qRegisterMetaType<QList<MapFileObject *>>();
    QVERIFY(m_mapsforge.isValid());
    QProcess script;
    script.start(QStringLiteral("python3"),
                 {testpaths::source(VORDANTHIS_MAPSFORGE_ANALYSIS_SCRIPT), m_mapsforge.path()});
    QVERIFY(script.waitForFinished(60000));
    QCOMPARE(script.exitCode(), 0);
}

void TestMapImport::init()
{
    m_outside = std::make_unique<QTemporaryDir>();
    QVERIFY(m_outside->isValid());
    QVERIFY(QDir().mkpath(settings()->appRootPath()));
    m_inside = std::make_unique<QTemporaryDir>(settings()->appRootPath() + QStringLiteral("/import-XXXXXX"));
    QVERIFY(m_inside->isValid());
    QVERIFY(settings()->isInDataRoot(m_inside->filePath("x"), true));
    QVERIFY(!settings()->isInDataRoot(m_outside->filePath("x"), true));
    QVERIFY(QDir(settings()->offlineMapsPath()).removeRecursively());
    QVERIFY(QDir().mkpath(settings()->offlineMapsPath()));
    QVERIFY(QDir().mkpath(settings()->mapCachePath()));
    // Beside the offline-maps folder, where an entry "../sentinel.map" would land.
    m_sentinel = QFileInfo(settings()->offlineMapsPath()).path() + QStringLiteral("/sentinel.map");
    QVERIFY(writeTestFile(m_sentinel, "sentinel"));
    m_database = openMapTestDatabase(*m_outside);
    QVERIFY(m_database);
    MapImporter::setFreeSpaceQuery([](const QString &) { return PLENTY_OF_ROOM; });
}

void TestMapImport::cleanup()
{
    MapImporter::setFreeSpaceQuery({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_database.reset();
    m_inside.reset();
    m_outside.reset();
}

QString TestMapImport::fixturePath(const QString &key) const
{
    if (key == QLatin1String("mbtiles"))
        return testpaths::build(VORDANTHIS_TEST_TILEDB "/tiles.mbtiles");
    if (key == QLatin1String("vector"))
        return testpaths::build(VORDANTHIS_TEST_TILEDB "/vector.mbtiles");
    if (key == QLatin1String("locus"))
        return testpaths::build(VORDANTHIS_TEST_TILEDB "/locus.sqlitedb");
    if (key == QLatin1String("mapsforge"))
        return m_mapsforge.filePath(QStringLiteral("v4-full.map"));
    if (key == QLatin1String("broken"))
        return m_mapsforge.filePath(QStringLiteral("bad-magic.map"));
    if (key == QLatin1String("rmap"))
        return testpaths::build(VORDANTHIS_TEST_RMAPS "/utm-north.rmap");
    return QString();
}

QByteArray TestMapImport::fixtureBytes(const QString &key) const
{
    if (key == QLatin1String("text"))
        return "plain text, no map";
    if (key == QLatin1String("zeros"))
        return QByteArray(16 * 1024 * 1024, '\0');
    return readTestFile(fixturePath(key));
}

QString TestMapImport::makeImportFile(const QString &name, bool inside, const QString &fixture,
                                      const QStringList &entries, const QString &trick)
{
    const QString folder = inside ? m_inside->path() : m_outside->path();
    const QString path = folder + QLatin1Char('/') + name;
    if (fixture == QLatin1String("oruxmaps")) {
        // The calibration file of the map folder "utm" under another suffix; its database
        // "roads.db" beside it.
        const QString source = testpaths::build(VORDANTHIS_TEST_ORUXMAPS "/utm");
        if (!copyFolder(source, folder) || !QFile::rename(folder + QStringLiteral("/roads.xml"), path))
            return QString();
        return path;
    }
    if (!fixture.isEmpty())
        return writeTestFile(path, fixtureBytes(fixture)) ? path : QString();

    TestZipEntries zipEntries = testZipEntries(entries, [this](const QString &key) { return fixtureBytes(key); });
    if (trick == QLatin1String("forged")) {
        for (int i = 0; i < 1024; ++i)
            zipEntries.append({QStringLiteral("part%1.txt").arg(i), "p"});
    }
    if (!makeZip(path, zipEntries))
        return QString();
    if (trick == QLatin1String("forged") && !forgeDeclaredSize(path, {}, 0xfffffffeu))
        return QString();
    return path;
}

int TestMapImport::storedCount() const
{
    const QList<MapFileObject *> maps = m_database->loadMaps();
    qDeleteAll(maps);
    return maps.size();
}

void TestMapImport::runImport(const QString &path, ImportRun *run)
{
    run->manager = makeManager();
    run->listed = run->manager->mapFileListSource()->count();
    run->stored = storedCount();
    run->log = std::make_unique<ImportLog>(run->manager.get());
    run->manager->importMapAsync(path, MapManager::L_NoLayer, FOLDER);
    QTRY_COMPARE_WITH_TIMEOUT(run->log->finished, 1, 20000);
    QCoreApplication::processEvents();
}

void TestMapImport::importFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("trick");
    QTest::addColumn<QStringList>("maps");
    QTest::addColumn<QStringList>("overlays");
    QTest::addColumn<bool>("message");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QStringList>("offline");

    const QStringList none;
    QTest::newRow("MBTiles, mixed case") << "Tiles.MBTiles" << false << "mbtiles" << none << "" << QStringList{"tiles"}
                                         << none << false << true << none;
    QTest::newRow("Locus database, mixed case, inside the data root")
        << "Locus.SQLiteDB" << true << "locus" << none << "" << QStringList{"Locus"} << none << false << true << none;
    QTest::newRow("Mapsforge, mixed case")
        << "Alps.Map" << false << "mapsforge" << none << "" << QStringList{"Alps"} << none << false << true << none;
    QTest::newRow("RMap, mixed case") << "North.RMap" << false << "rmap" << none << "" << QStringList{"Feldberg UTM"}
                                      << none << false << true << none;
    QTest::newRow("Oruxmaps calibration, mixed case") << "roads.XML" << false << "oruxmaps" << none << ""
                                                      << QStringList{"Feldberg UTM"} << none << false << true << none;
    QTest::newRow("database named .db outside the data root: no map, kept")
        << "tiles.db" << false << "mbtiles" << none << "" << none << none << true << true << none;
    QTest::newRow("database named .db inside the data root: no map, removed")
        << "tiles.db" << true << "mbtiles" << none << "" << none << none << true << false << none;
    QTest::newRow("vector MBTiles: refused with the reason, kept")
        << "roads.mbtiles" << false << "vector" << none << "" << none << none << true << true << none;
    QTest::newRow("damaged map outside the data root: kept")
        << "broken.map" << false << "broken" << none << "" << none << none << true << true << none;
    QTest::newRow("damaged map inside the data root: removed")
        << "broken.map" << true << "broken" << none << "" << none << none << true << false << none;
    QTest::newRow("map package: refused, kept")
        << "maps.vpkg" << true << "text" << none << "" << none << none << true << true << none;

    QTest::newRow("zip with a map and its POI file, inside the data root: zip removed")
        << "alps.ZIP" << true << "" << QStringList{"alps.map=mapsforge", "alps.poi=text"} << "" << QStringList{"alps"}
        << QStringList{"alps.poi"} << false << false << QStringList{"alps.map", "alps.poi"};
    QTest::newRow("zip with three maps: two unpacked, the first imported")
        << "three.zip" << false << "" << QStringList{"a.map=mapsforge", "b.map=mapsforge", "c.map=mapsforge"} << ""
        << QStringList{"a"} << none << false << true << QStringList{"a.map", "b.map"};
    QTest::newRow("zip whose only map ends in MAP: nothing unpacked")
        << "upper.zip" << true << "" << QStringList{"ALPS.MAP=mapsforge"} << "" << none << none << true << false
        << none;
    QTest::newRow("zip larger than half the free space: refused, kept")
        << "big.zip" << true << "" << QStringList{"alps.map=mapsforge"} << "no-room" << none << none << true << true
        << none;
    QTest::newRow("zip declaring more bytes than are free: refused, kept")
        << "forged.zip" << true << "" << QStringList{"alps.map=mapsforge"} << "forged" << none << none << true << true
        << none;
    QTest::newRow("zip bomb: nothing written, removed")
        << "bomb.zip" << true << "" << QStringList{"alps.map=mapsforge", "bomb.map=zeros"} << "" << none << none << true
        << false << none;
    QTest::newRow("zip with entries leading outside and a link: none written")
        << "hostile.zip" << true << ""
        << QStringList{"../sentinel.map=mapsforge", "/abs/x.map=mapsforge", "link.map=link:../sentinel.map"} << ""
        << none << none << true << false << none;
    QTest::newRow("zip whose map is in the offline-maps folder already: a free name")
        << "clash.zip" << false << "" << QStringList{"alps.map=mapsforge"} << "clash" << QStringList{"alps_0"} << none
        << false << true << QStringList{"alps.map", "alps_0.map"};
    QTest::newRow("zip with a damaged map: the unpacked file removed")
        << "broken.zip" << false << "" << QStringList{"broken.map=broken"} << "" << none << none << true << true
        << none;
}

void TestMapImport::importFile()
{
    QFETCH(QString, file);
    QFETCH(bool, inside);
    QFETCH(QString, fixture);
    QFETCH(QStringList, entries);
    QFETCH(QString, trick);
    QFETCH(QStringList, maps);
    QFETCH(QStringList, overlays);
    QFETCH(bool, message);
    QFETCH(bool, kept);
    QFETCH(QStringList, offline);

    const QString path = makeImportFile(file, inside, fixture, entries, trick);
    QVERIFY(!path.isEmpty());
    const QString offlineFolder = settings()->offlineMapsPath();
    const QByteArray clashing = "an older map of the same name";
    if (trick == QLatin1String("clash"))
        QVERIFY(writeTestFile(offlineFolder + QStringLiteral("/alps.map"), clashing));
    if (trick == QLatin1String("no-room")) {
        const qint64 zipSize = QFileInfo(path).size();
        MapImporter::setFreeSpaceQuery([zipSize](const QString &) { return 2 * zipSize - 1; });
    }
    const QStringList rootFiles = filesIn(settings()->appRootPath());

    WarningRecorder warnings;
    ImportRun run;
    runImport(path, &run);
    if (QTest::currentTestFailed())
        return;
    MapManager *manager = run.manager.get();
    const ImportLog &log = *run.log;
    const int listed = run.listed;
    const int stored = run.stored;

    // What the user saw, in order.
    const bool package = file.endsWith(QLatin1String(".vpkg"));
    QStringList expected;
    if (!package)
        expected << QStringLiteral("progress");
    for (const QString &overlay : overlays)
        expected << QStringLiteral("overlay:") + overlay;
    if (fixture == QLatin1String("vector"))
        expected << QStringLiteral("message:The map file '%1' holds vector tiles (pbf), which cannot be shown: only "
                                   "MBTiles files of images can be imported.")
                        .arg(file);
    if (message)
        expected << QStringLiteral("message:") + Translator::instance()->strErrorLoadingMapFile().arg(file);
    if (!maps.isEmpty())
        expected << QStringLiteral("toast:") + Translator::instance()->strFinishedImporting();
    for (int i = 0; i < maps.size(); ++i)
        expected << QStringLiteral("imported:") + maps.at(i) + (i == maps.size() - 1 ? ":last" : "");
    expected << QStringLiteral("finished:%1:%2").arg(file).arg(maps.size());
    if (!package)
        expected << QStringLiteral("progressFinished");
    QCOMPARE(log.entries, expected);
    // The dialog of an import cannot be cancelled; a refused package shows none.
    QCOMPARE(log.cancelable, package);

    // The catalogue: the new maps listed after the others, stored in the folder, each naming
    // its file; nothing at all after a failure.
    QCOMPARE(names(log.finishedMaps), maps);
    QCOMPARE(manager->mapFileListSource()->count(), listed + maps.size());
    QCOMPARE(storedCount(), stored + maps.size());
    for (int i = 0; i < log.finishedMaps.size(); ++i) {
        MapFileObject *map = log.finishedMaps.at(i);
        QCOMPARE(manager->mapFileListSource()->at(listed + i), map);
        QCOMPARE(map->thread(), manager->thread());
        QCOMPARE(map->folderId(), FOLDER);
        QCOMPARE(map->loadedAsLayer(), -1);
        const auto record = storedMap(m_database.get(), map->dbRowId());
        QVERIFY(record);
        QCOMPARE(record->folderId(), FOLDER);
        if (entries.isEmpty())
            QCOMPARE(map->mapFilePath(), path);
        else
            QCOMPARE(QFileInfo(map->mapFilePath()).dir(), QDir(offlineFolder));
        QVERIFY(QFileInfo::exists(map->mapFilePath()));
    }
    for (const QString &overlay : qAsConst(log.overlayFiles))
        QCOMPARE(QFileInfo(overlay).dir(), QDir(offlineFolder));

    // The files: the imported one kept or removed, the offline-maps folder, nothing outside it.
    QCOMPARE(QFileInfo::exists(path), kept);
    QCOMPARE(filesIn(offlineFolder), offline);
    QCOMPARE(filesBelow(offlineFolder), offline);
    if (trick == QLatin1String("clash"))
        QCOMPARE(readTestFile(offlineFolder + QStringLiteral("/alps.map")), clashing);
    QCOMPARE(readTestFile(m_sentinel), QByteArray("sentinel"));
    QCOMPARE(filesIn(settings()->appRootPath()), rootFiles);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/abs/x.map")));
    if (trick == QLatin1String("no-room")) {
        QVERIFY2(
            warnings.warnings().contains(QStringLiteral("Not enought free disk space for extracing '%1'").arg(path)),
            qPrintable(warnings.warnings().join('\n')));
    }
}

// A Mapsforge map that does not hold what its header promises is refused, not listed as a map
// that draws nothing: one message names the file, the log gives the reason, the copy in the
// offline-maps folder (a download's, say) goes, and nothing is stored.
void TestMapImport::damagedMapsforgeRefused_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("damage"); // empty: the intact map
    QTest::addColumn<QString>("reason");

    QStringList fixtures{QStringLiteral("basic")};
    // The map writer's own output, where the build has the writer.
    if (QFileInfo::exists(testpaths::build(VORDANTHIS_TEST_MAPS "/writer-town.map")))
        fixtures << QStringLiteral("writer-town");
    for (const QString &fixture : qAsConst(fixtures)) {
        QTest::addRow("%s, intact", qPrintable(fixture)) << fixture << QString() << QString();
        for (const damagedmaps::Damage &damage : damagedmaps::damages())
            QTest::addRow("%s, %s", qPrintable(fixture), damage.row)
                << fixture << QString::fromLatin1(damage.key) << QString::fromLatin1(damage.reason);
    }
}

void TestMapImport::damagedMapsforgeRefused()
{
    QFETCH(QString, fixture);
    QFETCH(QString, damage);
    QFETCH(QString, reason);

    const QByteArray intact = readTestFile(testpaths::build(VORDANTHIS_TEST_MAPS "/") + fixture + ".map");
    QVERIFY(intact.size() > 200);
    // The damages that cut the header short need a header longer than its minimum.
    QVERIFY(damagedmaps::int32At(intact, damagedmaps::REMAINING_HEADER_SIZE) > 100);
    const QByteArray data = damage.isEmpty() ? intact : damagedmaps::damaged(intact, damage);
    QVERIFY(!data.isEmpty() && (damage.isEmpty() || data != intact));
    const QString file = fixture + QStringLiteral("-copy.map");
    const QString path = settings()->offlineMapsPath() + QLatin1Char('/') + file;
    QVERIFY(writeTestFile(path, data));

    WarningRecorder warnings;
    ImportRun run;
    runImport(path, &run);
    if (QTest::currentTestFailed())
        return;
    const ImportLog &log = *run.log;

    if (damage.isEmpty()) {
        QCOMPARE(log.entries,
                 (QStringList{"progress", "toast:" + Translator::instance()->strFinishedImporting(),
                              "imported:" + fixture + "-copy:last", "finished:" + file + ":1", "progressFinished"}));
        QCOMPARE(storedCount(), run.stored + 1);
        QCOMPARE(readTestFile(path), intact);
        QCOMPARE(warnings.warnings(), QStringList());
        return;
    }
    QCOMPARE(log.entries,
             (QStringList{"progress", "message:" + Translator::instance()->strErrorLoadingMapFile().arg(file),
                          "finished:" + file + ":0", "progressFinished"}));
    QCOMPARE(run.manager->mapFileListSource()->count(), run.listed);
    QCOMPARE(storedCount(), run.stored);
    QVERIFY(!QFileInfo::exists(path));
    const QString refused = path + QStringLiteral(": map file refused, ") + reason;
    const QStringList logged = warnings.warnings();
    QVERIFY2(std::any_of(logged.begin(), logged.end(),
                         [&refused](const QString &warning) { return warning.startsWith(refused); }),
             qPrintable(logged.join('\n')));
}

void TestMapImport::onlineMapFile_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("two maps: listed, the unshown one of the same name replaced") << 2;
    QTest::newRow("1001 maps: refused as a whole") << 1001;
}

void TestMapImport::onlineMapFile()
{
    QFETCH(int, count);
    const QString cacheFolder = settings()->mapCachePath();
    auto storeOnline = [&](const QString &name, qlonglong folder, MapFileObject::MapType type) {
        return storeMapRecord(m_database.get(), name, type, cacheFolder,
                              [folder](MapFileObject *map) { map->setFolderId(folder); });
    };
    const qlonglong shownId = storeOnline("Streets", FOLDER, MapFileObject::MapType_Online);
    const qlonglong replacedId = storeOnline("Topo", FOLDER, MapFileObject::MapType_Online);
    const qlonglong otherFolderId = storeOnline("Topo", -1, MapFileObject::MapType_Online);
    const qlonglong wmsId = storeOnline("Topo", FOLDER, MapFileObject::MapType_WMS);
    settings()->update_lastMapId(shownId);

    QStringList mapNames{"Topo", "Streets"};
    for (int i = 2; i < count; ++i)
        mapNames << QStringLiteral("Map %1").arg(i);
    const QString path = m_outside->filePath("maps.OnlineMap");
    QVERIFY(writeTestFile(path, onlineMapJson(mapNames)));

    auto manager = makeManager();
    FakeLayerEngine engine("main");
    manager->addMapLayer(&engine);
    QCOMPARE(manager->mapShownInLayer(MapManager::L_Main)->dbRowId(), shownId);
    const int stored = storedCount();
    ImportLog log(manager.get());
    WarningRecorder warnings;
    manager->importMapAsync(path, MapManager::L_NoLayer, FOLDER);
    QTRY_COMPARE_WITH_TIMEOUT(log.finished, 1, 20000);

    auto listedIds = [&manager]() {
        QList<qlonglong> ids;
        for (int i = 0; i < manager->mapFileListSource()->count(); ++i)
            ids << manager->mapFileListSource()->at(i)->dbRowId();
        return ids;
    };
    if (count > 1000) {
        QVERIFY(log.finishedMaps.isEmpty());
        QVERIFY(log.entries.contains(QStringLiteral("message:")
                                     + Translator::instance()->strErrorLoadingMapFile().arg("maps.OnlineMap")));
        QCOMPARE(listedIds(), (QList<qlonglong>{shownId, replacedId, otherFolderId, wmsId}));
        QCOMPARE(storedCount(), stored);
        QVERIFY(QFileInfo::exists(path));
        QVERIFY2(warnings.warnings().join('\n').contains(QStringLiteral("Online map file refused")),
                 qPrintable(warnings.warnings().join('\n')));
        return;
    }

    QCOMPARE(names(log.finishedMaps), mapNames);
    const qlonglong topoId = log.finishedMaps.at(0)->dbRowId();
    const qlonglong streetsId = log.finishedMaps.at(1)->dbRowId();
    // The unshown online "Topo" of the folder went; the shown "Streets", the "Topo" of another
    // folder and the WMS map "Topo" stay.
    QCOMPARE(listedIds(), (QList<qlonglong>{shownId, otherFolderId, wmsId, topoId, streetsId}));
    QVERIFY(!storedMap(m_database.get(), replacedId));
    QCOMPARE(storedCount(), stored + 2 - 1);
    QCOMPARE(manager->mapShownInLayer(MapManager::L_Main)->dbRowId(), shownId);
    const QString topoCache = log.finishedMaps.at(0)->cacheDatabaseFile();
    const QString streetsCache = log.finishedMaps.at(1)->cacheDatabaseFile();
    QVERIFY(topoCache != streetsCache);
    QCOMPARE(QFileInfo(topoCache).dir(), QDir(cacheFolder));
    QCOMPARE(QFileInfo(streetsCache).dir(), QDir(cacheFolder));
    for (MapFileObject *map : qAsConst(log.finishedMaps)) {
        QCOMPARE(map->mapType(), MapFileObject::MapType_Online);
        QCOMPARE(map->folderId(), FOLDER);
    }
    QVERIFY(QFileInfo::exists(path));
}

void TestMapImport::loadInLayer_data()
{
    QTest::addColumn<int>("layer");
    QTest::newRow("main layer: the last map, at its default position") << int(MapManager::L_Main);
    QTest::newRow("overlay layer: the last map, the view stays") << int(MapManager::L_Overlay);
    QTest::newRow("no layer: nothing loaded") << int(MapManager::L_NoLayer);
}

void TestMapImport::loadInLayer()
{
    QFETCH(int, layer);
    const QString path = m_outside->filePath("two.onlinemap");
    QVERIFY(writeTestFile(path, onlineMapJson({"First", "Second"})));

    auto manager = makeManager();
    FakeLayerEngine mainEngine("main");
    FakeLayerEngine overlayEngine("overlay");
    manager->addMapLayer(&mainEngine);
    manager->addMapLayer(&overlayEngine);
    mainEngine.calls.clear();
    overlayEngine.calls.clear();
    const QGeoCoordinate center = manager->mapCenter();
    const double zoom = manager->mapZoom();

    ImportLog log(manager.get());
    manager->importMapAsync(path, MapManager::Layer(layer));
    QTRY_COMPARE_WITH_TIMEOUT(log.finished, 1, 20000);
    QCOMPARE(names(log.finishedMaps), (QStringList{"First", "Second"}));
    MapFileObject *second = log.finishedMaps.at(1);
    // No folder is selected: the maps are filed in none.
    QCOMPARE(second->folderId(), qlonglong(-1));

    const QStringList loaded{"setMap:Second"};
    QCOMPARE(mainEngine.calls, layer == MapManager::L_Main ? loaded : QStringList());
    QCOMPARE(overlayEngine.calls, layer == MapManager::L_Overlay ? loaded : QStringList());
    QCOMPARE(log.finishedMaps.at(0)->loadedAsLayer(), -1);
    QCOMPARE(second->loadedAsLayer(), layer);
    if (layer == MapManager::L_Main) {
        QCOMPARE(manager->mapCenter(), QGeoCoordinate(41.0, 6.0));
        QCOMPARE(manager->mapZoom(), 7.0);
        QCOMPARE(settings()->lastMapId(), second->dbRowId());
    } else {
        QCOMPARE(manager->mapCenter(), center);
        QCOMPARE(manager->mapZoom(), zoom);
    }
}

// An action file becomes a parser that the map manager hands out, without a progress dialog;
// an ".xml" that no parser takes (too large, or no action file) is imported as a map file.
void TestMapImport::actionFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("parser");

    const QByteArray actions = "<locusActions><download><source>http://127.0.0.1:9/a.map</source>"
                               "<dest>/mapsVector/a.map</dest></download></locusActions>";
    QTest::newRow("Locus action file") << "actions.xml" << actions << true;
    QTest::newRow("Locus action file, suffix in capitals") << "actions.XML" << actions << true;
    QTest::newRow("Locus action file above 1 MiB: a map file")
        << "large.xml" << QByteArray("<!--" + QByteArray(1024 * 1024, 'x') + "-->" + actions) << false;
    QTest::newRow("Locus actions in a map package: never read as XML") << "actions.vpkg" << actions << false;
}

void TestMapImport::actionFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, parser);

    const QString path = m_outside->filePath(file);
    QVERIFY(writeTestFile(path, content));
    auto manager = makeManager();
    ImportLog log(manager.get());
    QList<QPointer<AbstractActionParser>> parsers;
    connect(manager.get(), &MapManager::actionParserCreated, this,
            [&parsers](AbstractActionParser *created) { parsers << created; });
    WarningRecorder warnings;
    manager->importMapAsync(path, MapManager::L_NoLayer, FOLDER);
    QTRY_COMPARE_WITH_TIMEOUT(log.finished, 1, 20000);
    QCoreApplication::processEvents();

    QCOMPARE(parsers.size(), parser ? 1 : 0);
    QStringList expected;
    const QString refused = QStringLiteral("message:") + Translator::instance()->strErrorLoadingMapFile().arg(file);
    if (parser) {
        QVERIFY(parsers.first());
        QCOMPARE(parsers.first()->filePath(), path);
        QCOMPARE(parsers.first()->commands().size(), 1);
        delete parsers.first();
        expected << QStringLiteral("finished:%1:0").arg(file);
    } else if (file.endsWith(QLatin1String(".vpkg"))) {
        expected << refused << QStringLiteral("finished:%1:0").arg(file);
    } else {
        expected << QStringLiteral("progress") << refused << QStringLiteral("finished:%1:0").arg(file)
                 << QStringLiteral("progressFinished");
    }
    QCOMPARE(log.entries, expected);
    QVERIFY(QFileInfo::exists(path));
}

// Each import ends on its own: its maps are announced, then its end, one import after another.
void TestMapImport::severalImportsAtOnce()
{
    const QStringList files{makeImportFile("one.map", false, "mapsforge", {}, {}),
                            makeImportFile("broken.map", false, "broken", {}, {}),
                            m_outside->filePath("three.onlinemap")};
    QVERIFY(!files.contains(QString()));
    QVERIFY(writeTestFile(files.at(2), onlineMapJson({"Third A", "Third B"})));

    auto manager = makeManager();
    ImportLog log(manager.get());
    for (const QString &file : files)
        manager->importMapAsync(file, MapManager::L_NoLayer, -1);
    QTRY_COMPARE_WITH_TIMEOUT(log.finished, 3, 20000);

    QMap<QString, QStringList> byFile;
    QStringList current;
    for (const QString &entry : qAsConst(log.entries)) {
        if (entry.startsWith(QLatin1String("imported:")) || entry.startsWith(QLatin1String("message:"))) {
            current << entry;
        } else if (entry.startsWith(QLatin1String("finished:"))) {
            QVERIFY2(!byFile.contains(entry), qPrintable(entry));
            byFile.insert(entry, current);
            current.clear();
        }
    }
    QVERIFY(current.isEmpty());
    const QString failed = Translator::instance()->strErrorLoadingMapFile().arg("broken.map");
    QCOMPARE(byFile.value("finished:one.map:1"), QStringList{"imported:one:last"});
    QCOMPARE(byFile.value("finished:broken.map:0"), QStringList{"message:" + failed});
    QCOMPARE(byFile.value("finished:three.onlinemap:2"), (QStringList{"imported:Third A", "imported:Third B:last"}));
    QCOMPARE(log.entries.count("progress"), 3);
    QCOMPARE(log.entries.count("progressFinished"), 3);
}

// The manager's destructor waits for the worker, which still stores its map; the map comes
// back with the next start, and nothing is left behind in memory.
void TestMapImport::destroyedDuringImport()
{
    const QString path = makeImportFile("late.zip", false, "", {"late.map=mapsforge"}, {});
    QVERIFY(!path.isEmpty());
    QSemaphore entered;
    MapImporter::setFreeSpaceQuery([&entered](const QString &) {
        entered.release();
        QThread::msleep(300);
        return PLENTY_OF_ROOM;
    });

    auto manager = makeManager();
    QPointer<QObject> progress;
    connect(manager.get(), &AbstractManager::showProgressDialog, this,
            [&progress](QObject *object) { progress = object; });
    int finished = 0;
    connect(manager.get(), &MapManager::mapImportFinished, this, [&finished]() { ++finished; });
    manager->importMapAsync(path, MapManager::L_Main, -1);
    QVERIFY(progress);
    QVERIFY(entered.tryAcquire(1, 20000));
    manager.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(finished, 0);
    QVERIFY(!progress);
    QVERIFY(QFileInfo::exists(settings()->offlineMapsPath() + QStringLiteral("/late.map")));
    auto again = makeManager();
    QVERIFY(findByName(*again, QStringLiteral("late")));
}

QTEST_GUILESS_MAIN(TestMapImport)
#include "tst_mapimport.moc"
