// Map packages installed into real map, style and overlay managers: the full chain with its
// closing message, position and website; a reinstall replacing the earlier items, keeping the
// user's copies of its maps and every earlier item whose replacement does not import;
// cancelled, refused and broken packages that keep the earlier installation and always end;
// a damaged Mapsforge map that keeps the working one it was to replace; the theme folder that
// the end of the program during the installation leaves, removed at the next start;
// reports of other imports left to them; hostile names; the main style kept; a failed
// elevation move.
// Every test ends with no working folder left and the parser deleted.

#include <QDir>
#include <QDirIterator>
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

#include "app/abstractmanager.h"
#include "app/progressobject.h"
#include "core/storage/databasemanager.h"
#include "damagedmapsforgemaps.h"
#include "fakelayerengine.h"
#include "mapmanagertesthelpers.h"
#include "maps/actionparsertargets.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "maps/mapstyleobject.h"
#include "maps/mapstyleobjectlist.h"
#include "maps/styleimporter.h"
#include "maps/stylemanager.h"
#include "maps/vordanthismappackageparser.h"
#include "mapsforge/poi/poitestfiles.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "support/menutexts.h"
#include "support/testfiles.h"
#include "support/testpaths.h"
#include "support/testzip.h"
#include "support/urlcatcher.h"
#include "ui/translator.h"
#include "waypoints/abstractoverlay.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/overlaymanager.h"

namespace {

using Parser = VordanthisMapPackageParser;

const QByteArray THEME = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<rendertheme xmlns=\"http://mapsforge.org/renderTheme\" version=\"5\">\n"
                         "</rendertheme>\n";

// Stands in for the application manager: records messages and progress dialogs, and forwards
// the files of action files to the managers as the application manager does.
class App : public AbstractManager, public ActionParserTargets
{
public:
    App()
    {
        connect(this, &AbstractManager::showMessageDialog, this,
                [this](const QString &title, const QString &text) { messages << title + ": " + text; });
        connect(this, &AbstractManager::showProgressDialog, this, [this](ProgressObject *progress) {
            if (onProgress)
                onProgress(progress);
        });
    }
    void createMenus(FontAwesomeSymbols *, Translator *) override {}
    void importMap(const QString &path, MapManager::Layer layer) override { maps->importMapAsync(path, layer); }
    void importOverlay(const QString &path, bool loadInMap) override { overlays->importOverlayAsync(path, loadInMap); }
    void importStyle(const QString &path, MapManager::Layer layer) override
    {
        maps->styleManager()->importStyleAsync(path, layer);
    }
    void reloadLayer(MapManager::Layer) override {}

    MapManager *maps = nullptr;
    OverlayManager *overlays = nullptr;
    QStringList messages;
    std::function<void(ProgressObject *)> onProgress;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject mapEntry(const QString &name, const QString &file, const QString &uniqueId, int layer,
                     const QString &multiMapId = QString())
{
    QJsonObject entry{{"name", name}, {"file", file}, {"folder", "Alps"}, {"load_in_layer", layer}};
    if (!uniqueId.isEmpty())
        entry.insert("uniqueId", uniqueId);
    if (!multiMapId.isEmpty())
        entry.insert("multiMapId", multiMapId);
    return entry;
}

QJsonObject styleEntry(const QString &file, const QString &uniqueId, int layer = -1)
{
    return QJsonObject{{"file", file}, {"uniqueId", uniqueId}, {"load_in_layer", layer}};
}

QJsonObject overlayEntry(const QString &file, const QString &uniqueId)
{
    return QJsonObject{{"file", file}, {"uniqueId", uniqueId}, {"load", false}};
}

QByteArray locusActions(const QString &source, const QString &dest)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<locusActions><download><source><![CDATA[" + source.toUtf8()
           + "]]></source><dest>" + dest.toUtf8() + "</dest><after>refreshMap</after></download></locusActions>\n";
}

QStringList entriesBelow(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

} // namespace

class TestMapPackageInstallation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fullPackage();
    void reinstallReplacesItems();
    void reinstallKeepsUserCopies();
    void reinstallWithBrokenItemKeepsEarlier_data();
    void reinstallWithBrokenItemKeepsEarlier();
    void reinstallWithDamagedMapKeepsWorkingMap_data();
    void reinstallWithDamagedMapKeepsWorkingMap();
    void cancelKeepsEarlierInstallation();
    void themeFolderOfAnInstallationCutShortIsRemovedAtStart();
    void refusedArchive_data();
    void refusedArchive();
    void brokenItemsDoNotStopTheRest();
    void importOfOthersKeepsItsOwnFolder();
    void twoPackagesOneAfterTheOther();
    void hostileNamesNeverLeaveTheFolder();
    void website_data();
    void website();
    void positionOffTheGlobeIgnored_data();
    void positionOffTheGlobeIgnored();
    void reinstallKeepsMainStyle();
    void failedElevationMoveKeepsOldFile();

private:
    GlobalSettings *settings() const { return GlobalSettings::instance(); }
    QString packagesFolder() const { return settings()->offlineMapsPath() + QStringLiteral("/vpkg"); }
    /// A package in the outside folder with the manifest and files; empty when not written.
    QString writePackage(const QString &name, const QJsonObject &manifest, const TestZipEntries &files);
    /// Two maps in a multi map, two styles, an overlay, elevation files by pattern.
    QJsonObject alpsManifest() const;
    TestZipEntries alpsFiles() const;
    /// Starts the package like the application manager: the parser removes its files and is
    /// deleted once it has finished. Null when the package was not read.
    QPointer<Parser> start(const QString &package);
    /// start and wait until the parser is gone.
    void install(const QString &package);
    QList<MapFileObject *> mapsWithId(const QString &uniqueId) const;
    QList<MapStyleObject *> stylesWithId(const QString &uniqueId) const;
    QList<AbstractOverlay *> overlaysWithId(const QString &uniqueId) const;
    MapFileObject *mapWithPath(const QString &path) const;

    QTemporaryDir m_databaseDir;
    std::unique_ptr<QTemporaryDir> m_outside;
    QString m_sentinel;
    QByteArray m_mbtiles;
    QByteArray m_poi;
    QByteArray m_themeArchive;
    std::unique_ptr<App> m_app;
    std::unique_ptr<FakeLayerEngine> m_mainEngine;
    std::unique_ptr<FakeLayerEngine> m_overlayEngine;
    MapManager *m_maps = nullptr;
    OverlayManager *m_overlays = nullptr;
};

void TestMapPackageInstallation::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<MapFileObject *>();
    qRegisterMetaType<QList<MapFileObject *>>();
    QVERIFY(m_databaseDir.isValid());
    DatabaseManager::init(m_databaseDir.path(), QStringLiteral("main.sqlite"));
    QVERIFY(DatabaseManager::instance() && DatabaseManager::instance()->isOpen());

    m_mbtiles = readFile(testpaths::build(VORDANTHIS_TEST_TILEDB "/tiles.mbtiles"));
    QVERIFY(!m_mbtiles.isEmpty());
    const QString poi = m_databaseDir.filePath(QStringLiteral("fixture.poi"));
    QVERIFY(poitest::createFile(poi, QStringLiteral("poi_v2.sql")));
    m_poi = readFile(poi);
    QVERIFY(!m_poi.isEmpty());
    const QString themes = m_databaseDir.filePath(QStringLiteral("themes.zip"));
    QVERIFY(makeZip(themes, {{QStringLiteral("zipped.xml"), THEME}}));
    m_themeArchive = readFile(themes);
}

void TestMapPackageInstallation::init()
{
    for (const QString &folder :
         {settings()->offlineMapsPath(), settings()->overlaysPath(), settings()->elevationDataCachePath(),
          settings()->mapStylesPath(), settings()->mapCachePath()}) {
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir().mkpath(folder));
    }
    forgetChosenMaps();
    settings()->update_lastStyleId(-1);
    settings()->update_lastOverlayStyleId(-1);
    m_outside = std::make_unique<QTemporaryDir>();
    QVERIFY(m_outside->isValid());
    m_sentinel = m_outside->filePath(QStringLiteral("sentinel.txt"));
    QVERIFY(writeTestFile(m_sentinel, "keep me"));

    m_app = std::make_unique<App>();
    m_maps = new MapManager(DatabaseManager::instance(), m_app.get());
    m_mainEngine = std::make_unique<FakeLayerEngine>(QStringLiteral("main"));
    m_overlayEngine = std::make_unique<FakeLayerEngine>(QStringLiteral("overlay"));
    m_maps->addMapLayer(m_mainEngine.get());
    m_maps->addMapLayer(m_overlayEngine.get());
    m_overlays = new OverlayManager(m_app.get(), nullptr, m_app.get());
    m_app->maps = m_maps;
    m_app->overlays = m_overlays;
}

void TestMapPackageInstallation::cleanup()
{
    Parser::setFileMover({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(entriesBelow(packagesFolder()).isEmpty(), qPrintable(entriesBelow(packagesFolder()).join(", ")));
    QCOMPARE(readFile(m_sentinel), QByteArray("keep me"));

    // The next test starts from an empty catalogue.
    if (m_maps) {
        for (MapFileObject *map : m_maps->mapFileListSource()->items())
            m_maps->deleteMap(map);
        for (MapStyleObject *style : m_maps->styleManager()->mapStyleListSource()->items())
            m_maps->styleManager()->deleteStyle(style);
    }
    if (m_overlays) {
        for (AbstractOverlay *overlay : m_overlays->overlaysSource()->items())
            m_overlays->deleteOverlay(overlay);
    }
    m_app.reset();
    m_mainEngine.reset();
    m_overlayEngine.reset();
    m_maps = nullptr;
    m_overlays = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_outside.reset();
}

QString TestMapPackageInstallation::writePackage(const QString &name, const QJsonObject &manifest,
                                                 const TestZipEntries &files)
{
    TestZipEntries entries{{QStringLiteral("manifest.json"), QJsonDocument(manifest).toJson()}};
    entries.append(files);
    const QString path = m_outside->filePath(name);
    return makeZip(path, entries) ? path : QString();
}

QJsonObject TestMapPackageInstallation::alpsManifest() const
{
    return QJsonObject{
        {"maps", QJsonArray{mapEntry("Alps A", "a.mbtiles", "map-a", -1, "mm"),
                            mapEntry("Alps B", "b.mbtiles", "map-b", 0, "mm"),
                            QJsonObject{{"name", "Alps multi"},
                                        {"type", "multi_map"},
                                        {"uniqueId", "mm"},
                                        {"folder", "Alps"},
                                        {"load_in_layer", -1}}}},
        {"styles", QJsonArray{styleEntry("theme.xml", "style-x"), styleEntry("themes.zip", "style-z")}},
        {"overlays", QJsonArray{overlayEntry("alps.poi", "ov")}},
        {"elevationdata", QJsonArray{"*.hgt"}},
        {"commands", QJsonArray{QJsonObject{{"command", "mapposition"}, {"lat", 47.25}, {"lon", 11.5}, {"zoom", 12}},
                                QJsonObject{{"command", "postimportmessage"},
                                            {"title", QJsonObject{{"default", "Alps"}}},
                                            {"message", QJsonObject{{"default", "Installed"}}}}}}};
}

TestZipEntries TestMapPackageInstallation::alpsFiles() const
{
    return {{QStringLiteral("a.mbtiles"), m_mbtiles},
            {QStringLiteral("b.mbtiles"), m_mbtiles},
            {QStringLiteral("theme.xml"), THEME},
            {QStringLiteral("themes.zip"), m_themeArchive},
            {QStringLiteral("alps.poi"), m_poi},
            {QStringLiteral("N47E011.hgt"), "elevation 11"},
            {QStringLiteral("N47E012.hgt"), "elevation 12"}};
}

QPointer<Parser> TestMapPackageInstallation::start(const QString &package)
{
    auto *parser = new Parser;
    parser->setManagers(m_maps, m_overlays);
    if (!parser->parse(package)) {
        delete parser;
        return nullptr;
    }
    connect(
        parser, &AbstractActionParser::processingFinished, parser,
        [parser]() {
            parser->removeParserFile();
            parser->deleteLater();
        },
        Qt::QueuedConnection);
    parser->setTargets(m_app.get());
    parser->execute(m_app.get());
    return parser;
}

void TestMapPackageInstallation::install(const QString &package)
{
    const QPointer<Parser> parser = start(package);
    QVERIFY(parser);
    QTRY_VERIFY_WITH_TIMEOUT(!parser, 20000);
}

QList<MapFileObject *> TestMapPackageInstallation::mapsWithId(const QString &uniqueId) const
{
    QList<MapFileObject *> found;
    for (MapFileObject *map : m_maps->mapFileListSource()->items()) {
        if (map->getUniqueMapId() == uniqueId)
            found << map;
    }
    return found;
}

QList<MapStyleObject *> TestMapPackageInstallation::stylesWithId(const QString &uniqueId) const
{
    QList<MapStyleObject *> found;
    for (MapStyleObject *style : m_maps->styleManager()->mapStyleListSource()->items()) {
        if (style->getUniqueStyleId() == uniqueId)
            found << style;
    }
    return found;
}

QList<AbstractOverlay *> TestMapPackageInstallation::overlaysWithId(const QString &uniqueId) const
{
    QList<AbstractOverlay *> found;
    for (AbstractOverlay *overlay : m_overlays->overlaysSource()->items()) {
        if (overlay->uniqueOverlayId() == uniqueId)
            found << overlay;
    }
    return found;
}

MapFileObject *TestMapPackageInstallation::mapWithPath(const QString &path) const
{
    for (MapFileObject *map : m_maps->mapFileListSource()->items()) {
        if (map->mapFilePath() == path)
            return map;
    }
    return nullptr;
}

// Everything of the package lands where it belongs, the script's download reaches the map
// manager as a map of its own, and the installation ends with its message and position.
void TestMapPackageInstallation::fullPackage()
{
    FakeHttpServer server;
    server.setResponse("/extra.mbtiles", FakeHttpResponse::ok(m_mbtiles));
    QJsonObject manifest = alpsManifest();
    manifest.insert("scripts", QJsonArray{QJsonObject{{"file", "get.xml"}}});
    TestZipEntries files = alpsFiles();
    files.append({QStringLiteral("get.xml"),
                  locusActions(server.url("/extra.mbtiles").toString(), "/mapsVector/extra.mbtiles")});
    const QString package = writePackage(QStringLiteral("alps.vpkg"), manifest, files);
    QVERIFY(!package.isEmpty());

    install(package);
    const QString extra = settings()->offlineMapsPath() + "/extra.mbtiles";
    QTRY_VERIFY_WITH_TIMEOUT(mapWithPath(extra), 20000);

    QVERIFY(m_app->messages.contains("Alps: Installed"));
    QCOMPARE(m_maps->mapCenter(), QGeoCoordinate(47.25, 11.5));
    QCOMPARE(m_maps->mapZoom(), 12.0);

    GenericFolder *folder = m_maps->mapFolders()->getFolderForLabel("Alps");
    QVERIFY(folder);
    const QList<MapFileObject *> a = mapsWithId("map-a");
    const QList<MapFileObject *> b = mapsWithId("map-b");
    QCOMPARE(a.size(), 1);
    QCOMPARE(b.size(), 1);
    QCOMPARE(a.first()->name(), QStringLiteral("Alps A"));
    QCOMPARE(a.first()->mapFilePath(), settings()->offlineMapsPath() + "/a.mbtiles");
    QCOMPARE(a.first()->folderId(), folder->dbRowId());
    QCOMPARE(b.first()->mapFilePath(), settings()->offlineMapsPath() + "/b.mbtiles");
    QVERIFY(m_mainEngine->calls.contains("setMap:Alps B"));

    const QList<MapFileObject *> multi = mapsWithId("mm");
    QCOMPARE(multi.size(), 1);
    QCOMPARE(multi.first()->mapType(), MapFileObject::MapType_MapsforgeMultimap);
    QCOMPARE(multi.first()->name(), QStringLiteral("Alps multi"));
    QCOMPARE(multi.first()->multiMapIds, (QList<qlonglong>{a.first()->dbRowId(), b.first()->dbRowId()}));
    QCOMPARE(multi.first()->mapFilePath(), multi.first()->getMultiMapIdsAsString());
    QVERIFY(multi.first()->cacheDatabaseFile().startsWith(settings()->mapCachePath() + "/db_"));

    // The script's map is no map of the package.
    MapFileObject *downloaded = mapWithPath(extra);
    QCOMPARE(downloaded->getUniqueMapId(), QString());
    QCOMPARE(downloaded->folderId(), qlonglong(-1));

    // The theme file lies in a folder of its own below the styles folder, and still reads.
    const QList<MapStyleObject *> xmlStyle = stylesWithId("style-x");
    QCOMPARE(xmlStyle.size(), 1);
    const QFileInfo theme(xmlStyle.first()->filename());
    QCOMPARE(theme.fileName(), QStringLiteral("theme.xml"));
    QCOMPARE(QFileInfo(theme.absolutePath()).absolutePath(), QFileInfo(settings()->mapStylesPath()).absoluteFilePath());
    QVERIFY(readFile(theme.filePath()).contains("</rendertheme>"));
    QCOMPARE(stylesWithId("style-z").size(), 1);
    QVERIFY(QFileInfo::exists(stylesWithId("style-z").first()->filename()));

    QCOMPARE(overlaysWithId("ov").size(), 1);
    QCOMPARE(QDir(settings()->overlaysPath()).entryList(QDir::Files), QStringList{"alps.poi"});
    QCOMPARE(readFile(settings()->elevationDataCachePath() + "/N47E011.hgt"), QByteArray("elevation 11"));
    QCOMPARE(readFile(settings()->elevationDataCachePath() + "/N47E012.hgt"), QByteArray("elevation 12"));
    // A package outside the data folder is the user's: kept.
    QVERIFY(QFileInfo::exists(package));
}

// A second installation removes the items of the first by their unique ids; the multi map
// stays and gets the new maps as its members.
void TestMapPackageInstallation::reinstallReplacesItems()
{
    const QString package = writePackage(QStringLiteral("alps.vpkg"), alpsManifest(), alpsFiles());
    install(package);
    QCOMPARE(mapsWithId("map-a").size(), 1);
    const QPointer<MapFileObject> firstA = mapsWithId("map-a").first();
    const QPointer<MapFileObject> multi = mapsWithId("mm").first();
    const QString firstStyle = stylesWithId("style-x").first()->filename();

    install(package);
    QVERIFY(!firstA);
    QCOMPARE(mapsWithId("map-a").size(), 1);
    QCOMPARE(mapsWithId("map-b").size(), 1);
    QCOMPARE(mapsWithId("mm"), QList<MapFileObject *>{multi.data()});
    const qlonglong a = mapsWithId("map-a").first()->dbRowId();
    const qlonglong b = mapsWithId("map-b").first()->dbRowId();
    QCOMPARE(multi->multiMapIds, (QList<qlonglong>{a, b}));
    // The new files took free names beside the old ones, which are gone.
    QCOMPARE(mapsWithId("map-a").first()->mapFilePath(), settings()->offlineMapsPath() + "/a_0.mbtiles");
    QVERIFY(!QFileInfo::exists(settings()->offlineMapsPath() + "/a.mbtiles"));
    QCOMPARE(stylesWithId("style-x").size(), 1);
    QCOMPARE(stylesWithId("style-z").size(), 1);
    QVERIFY(!QFileInfo::exists(firstStyle));
    QVERIFY(QFileInfo::exists(stylesWithId("style-x").first()->filename()));
    QCOMPARE(overlaysWithId("ov").size(), 1);
    QCOMPARE(QDir(settings()->overlaysPath()).entryList(QDir::Files), QStringList{"alps_0.poi"});
}

// A copy the user made of a package's map is the user's: a reinstall replaces the package's
// map and leaves the copy with its record, its own cache file and the map file it reads.
void TestMapPackageInstallation::reinstallKeepsUserCopies()
{
    const QByteArray basic = readFile(testpaths::build(VORDANTHIS_TEST_MAPS "/basic.map"));
    QVERIFY(!basic.isEmpty());
    const QJsonObject manifest{{"maps", QJsonArray{mapEntry("Basic", "basic.map", "map-m", -1)}}};
    const QString package =
        writePackage(QStringLiteral("basic.vpkg"), manifest, {{QStringLiteral("basic.map"), basic}});
    install(package);
    QCOMPARE(mapsWithId("map-m").size(), 1);

    const int listed = m_maps->mapFileListSource()->count();
    m_maps->createPopupMenuForListEntry(mapsWithId("map-m").first());
    MenuInfoItem *clone = menutest::entryTitled(m_maps->popupMenuEntries(), Translator::instance()->strClone());
    QVERIFY(clone);
    clone->trigger();
    QCOMPARE(m_maps->mapFileListSource()->count(), listed + 1);
    const QPointer<MapFileObject> copy = m_maps->mapFileListSource()->at(listed);
    QVERIFY(copy->supportsCaching());
    const QString cache = copy->cacheDatabaseFile();
    QVERIFY(writeTestFile(cache, "cached tiles"));
    const qlonglong copyId = copy->dbRowId();
    QVERIFY(copyId >= 0);

    install(package);
    QVERIFY(copy);
    QVERIFY(m_maps->mapFileListSource()->indexOf(copy) >= 0);
    QCOMPARE(mapsWithId("map-m").size(), 1);
    QVERIFY(mapsWithId("map-m").first() != copy.data());
    QCOMPARE(copy->cacheDatabaseFile(), cache);
    QCOMPARE(readFile(cache), QByteArray("cached tiles"));
    QCOMPARE(readFile(copy->mapFilePath()), basic);
    const std::unique_ptr<MapFileObject> stored = storedMap(DatabaseManager::instance(), copyId);
    QVERIFY(stored);
    QCOMPARE(stored->mapFilePath(), copy->mapFilePath());
}

// A reinstall whose map, style or overlay does not import keeps the earlier one: its record,
// its file and, for a map, its place in the multi map.
void TestMapPackageInstallation::reinstallWithBrokenItemKeepsEarlier_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("map of 16 bytes of text") << "map";
    QTest::newRow("style file that is no theme") << "style";
    QTest::newRow("overlay that is no POI database") << "overlay";
}

void TestMapPackageInstallation::reinstallWithBrokenItemKeepsEarlier()
{
    QFETCH(QString, kind);
    install(writePackage(QStringLiteral("alps.vpkg"), alpsManifest(), alpsFiles()));
    const QPointer<MapFileObject> a = mapsWithId("map-a").first();
    const QPointer<MapStyleObject> style = stylesWithId("style-x").first();
    const QPointer<AbstractOverlay> overlay = overlaysWithId("ov").first();
    const qlonglong aId = a->dbRowId();
    const QString aFile = a->mapFilePath();
    const QString styleFile = style->filename();
    const QString overlayFile = settings()->overlaysPath() + "/alps.poi";
    QVERIFY(QFileInfo::exists(overlayFile));

    const QByteArray text = "sixteen bytes!!!";
    QCOMPARE(text.size(), 16);
    QJsonObject manifest;
    TestZipEntries files;
    if (kind == "map") {
        manifest.insert("maps", QJsonArray{mapEntry("Alps A", "a.map", "map-a", 0, "mm")});
        files = {{QStringLiteral("a.map"), text}};
    } else if (kind == "style") {
        manifest.insert("styles", QJsonArray{styleEntry("theme.txt", "style-x", 0)});
        files = {{QStringLiteral("theme.txt"), text}};
    } else {
        manifest.insert("overlays", QJsonArray{overlayEntry("alps.poi", "ov")});
        files = {{QStringLiteral("alps.poi"), text}};
    }
    install(writePackage(QStringLiteral("damaged.vpkg"), manifest, files));

    QVERIFY(a && style && overlay);
    QCOMPARE(mapsWithId("map-a"), QList<MapFileObject *>{a.data()});
    QCOMPARE(stylesWithId("style-x"), QList<MapStyleObject *>{style.data()});
    QCOMPARE(overlaysWithId("ov"), QList<AbstractOverlay *>{overlay.data()});
    QCOMPARE(readFile(aFile), m_mbtiles);
    QCOMPARE(style->filename(), styleFile);
    QVERIFY(readFile(styleFile).contains("</rendertheme>"));
    QCOMPARE(readFile(overlayFile), m_poi);
    QVERIFY(storedMap(DatabaseManager::instance(), aId));
    QVERIFY(mapsWithId("mm").first()->multiMapIds.contains(aId));
}

// A new version whose Mapsforge map does not hold what its header promises (the build's basic
// test map, damaged) is refused with a message naming it; the working map it was to replace
// stays shown, listed, stored and on disk, and the damaged copy goes.
void TestMapPackageInstallation::reinstallWithDamagedMapKeepsWorkingMap_data()
{
    QTest::addColumn<QString>("damage");
    for (const damagedmaps::Damage &damage : damagedmaps::damages())
        QTest::newRow(damage.row) << QString::fromLatin1(damage.key);
}

void TestMapPackageInstallation::reinstallWithDamagedMapKeepsWorkingMap()
{
    QFETCH(QString, damage);
    const QByteArray basic = readFile(testpaths::build(VORDANTHIS_TEST_MAPS "/basic.map"));
    QVERIFY(!basic.isEmpty());
    const QJsonObject manifest{{"maps", QJsonArray{mapEntry("Basic", "basic.map", "map-m", 0)}}};
    install(writePackage(QStringLiteral("basic.vpkg"), manifest, {{QStringLiteral("basic.map"), basic}}));
    QCOMPARE(mapsWithId("map-m").size(), 1);
    const QPointer<MapFileObject> working = mapsWithId("map-m").first();
    const qlonglong workingId = working->dbRowId();
    const QString workingFile = working->mapFilePath();
    QCOMPARE(workingFile, settings()->offlineMapsPath() + "/basic.map");
    QCOMPARE(working->loadedAsLayer(), int(MapManager::L_Main));
    QSignalSpy messages(m_maps, &AbstractManager::showMessageDialog);

    const QByteArray damaged = damagedmaps::damaged(basic, damage);
    QVERIFY(!damaged.isEmpty());
    install(writePackage(QStringLiteral("damaged.vpkg"), manifest, {{QStringLiteral("basic.map"), damaged}}));

    QVERIFY(working);
    QCOMPARE(mapsWithId("map-m"), QList<MapFileObject *>{working.data()});
    QCOMPARE(working->loadedAsLayer(), int(MapManager::L_Main));
    QCOMPARE(working->mapFilePath(), workingFile);
    QCOMPARE(readFile(workingFile), basic);
    QVERIFY(storedMap(DatabaseManager::instance(), workingId));
    // The damaged copy was moved in beside the working map under a free name, then removed.
    QCOMPARE(QDir(settings()->offlineMapsPath()).entryList(QDir::Files), QStringList{"basic.map"});
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.first().at(1).toString(), Translator::instance()->strErrorLoadingMapFile().arg("basic_0.map"));
}

// A theme file of a package waits in a folder of its own below the styles folder while the
// overlays and maps before it are imported. The program ending then (a copy of the styles
// folder as the map step sees it) leaves a folder that the next start's sweep removes; the
// installation that goes on gives the folder its own name and imports its style.
void TestMapPackageInstallation::themeFolderOfAnInstallationCutShortIsRemovedAtStart()
{
    const QString styles = settings()->mapStylesPath();
    const QString killed = m_outside->filePath(QStringLiteral("killed-styles"));
    bool copied = false;
    connect(m_maps, &MapManager::mapImportFinished, this, [&]() {
        if (copied)
            return;
        copied = true;
        for (const QString &entry : entriesBelow(styles)) {
            const QFileInfo info(styles + QLatin1Char('/') + entry);
            if (info.isDir())
                QVERIFY(QDir().mkpath(killed + QLatin1Char('/') + entry));
            else
                QVERIFY(QFile::copy(info.filePath(), killed + QLatin1Char('/') + entry));
        }
    });
    QVERIFY(QDir().mkpath(killed));
    install(writePackage(QStringLiteral("alps.vpkg"), alpsManifest(), alpsFiles()));
    QVERIFY(copied);
    QVERIFY2(entriesBelow(killed).join(' ').contains("theme.xml"), qPrintable(entriesBelow(killed).join(", ")));

    StyleImporter::removeUnfinishedFolders(killed);
    QCOMPARE(entriesBelow(killed), QStringList());

    QCOMPARE(stylesWithId("style-x").size(), 1);
    const QString theme = stylesWithId("style-x").first()->filename();
    QCOMPARE(QFileInfo(theme).fileName(), QStringLiteral("theme.xml"));
    QVERIFY(readFile(theme).contains("</rendertheme>"));
    for (const QString &entry : entriesBelow(styles))
        QVERIFY2(!entry.contains(".unpacking"), qPrintable(entry));
}

// Cancelling the extraction of a new version leaves the earlier installation as it was.
void TestMapPackageInstallation::cancelKeepsEarlierInstallation()
{
    const QString package = writePackage(QStringLiteral("alps.vpkg"), alpsManifest(), alpsFiles());
    install(package);
    const QPointer<MapFileObject> a = mapsWithId("map-a").first();
    const QPointer<MapStyleObject> style = stylesWithId("style-x").first();
    const QPointer<AbstractOverlay> overlay = overlaysWithId("ov").first();
    m_app->messages.clear();

    m_app->onProgress = [](ProgressObject *progress) {
        if (progress->title() == Translator::instance()->strExtracting())
            emit progress->cancel();
    };
    install(package);
    QVERIFY(a && style && overlay);
    QVERIFY(QFileInfo::exists(a->mapFilePath()));
    QVERIFY(QFileInfo::exists(style->filename()));
    QCOMPARE(mapsWithId("map-a").size(), 1);
    QCOMPARE(m_app->messages, QStringList());
}

// A package refused by the extraction's bounds shows the message naming it and keeps the
// earlier installation.
void TestMapPackageInstallation::refusedArchive_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("declared size beyond the free space") << "space";
    QTest::newRow("entry yields more than it declares") << "bomb";
    QTest::newRow("10,001 files") << "files";
}

void TestMapPackageInstallation::refusedArchive()
{
    QFETCH(QString, kind);
    install(writePackage(QStringLiteral("alps.vpkg"), alpsManifest(), alpsFiles()));
    const QPointer<MapFileObject> a = mapsWithId("map-a").first();
    m_app->messages.clear();

    TestZipEntries files = alpsFiles();
    if (kind == "bomb") {
        files.append({QStringLiteral("big.bin"), QByteArray(64 * 1024, 'x'), true});
    } else {
        // With the manifest, one file more than a package may hold.
        const int parts = kind == "files" ? Parser::maxPackageFiles - files.size() : 1024;
        for (int i = 0; i < parts; ++i)
            files.append({QStringLiteral("part%1.bin").arg(i), "p"});
    }
    const QString package = writePackage(QStringLiteral("refused.vpkg"), alpsManifest(), files);
    QVERIFY(!package.isEmpty());
    if (kind == "space")
        QVERIFY(forgeDeclaredSize(package, {}, 0xfffffffeu));
    else if (kind == "bomb")
        QVERIFY(forgeDeclaredSize(package, {"big.bin"}, 1000));

    const QPointer<Parser> parser = start(package);
    if (kind == "space") {
        // Even its manifest is refused: the package is not read at all.
        QVERIFY(!parser);
    } else {
        QVERIFY(parser);
        QTRY_VERIFY_WITH_TIMEOUT(!parser, 20000);
        // A package refused for its file count says so, not that the disk may be full.
        Translator *texts = Translator::instance();
        const QString message = kind == "files"
                                    ? texts->strErrorTooManyFiles().arg("refused.vpkg").arg(Parser::maxPackageFiles)
                                    : texts->strErrorExtractingFile().arg("refused.vpkg");
        QCOMPARE(m_app->messages, QStringList{texts->strError() + ": " + message});
    }
    QVERIFY(a);
    QVERIFY(QFileInfo::exists(a->mapFilePath()));
    QCOMPARE(mapsWithId("map-a").size(), 1);
    QCOMPARE(mapsWithId("map-b").size(), 1);
}

// A map file that is no map and an overlay that is no POI database are reported by their
// managers; the styles are still installed and the closing message follows.
void TestMapPackageInstallation::brokenItemsDoNotStopTheRest()
{
    TestZipEntries files = alpsFiles();
    for (TestZipEntry &entry : files) {
        if (entry.name == "a.mbtiles" || entry.name == "alps.poi")
            entry.content = "broken";
    }
    install(writePackage(QStringLiteral("alps.vpkg"), alpsManifest(), files));
    QVERIFY(m_app->messages.contains("Alps: Installed"));
    QCOMPARE(mapsWithId("map-a").size(), 0);
    QCOMPARE(mapsWithId("map-b").size(), 1);
    QCOMPARE(mapsWithId("mm").first()->multiMapIds, QList<qlonglong>{mapsWithId("map-b").first()->dbRowId()});
    QCOMPARE(overlaysWithId("ov").size(), 0);
    QCOMPARE(stylesWithId("style-x").size(), 1);
    QCOMPARE(stylesWithId("style-z").size(), 1);
}

// A map the user imports while the package installs keeps its own folder and id.
void TestMapPackageInstallation::importOfOthersKeepsItsOwnFolder()
{
    const QString own = m_outside->filePath(QStringLiteral("own.mbtiles"));
    QVERIFY(writeTestFile(own, m_mbtiles));
    // Started when the package's first map import starts, so both run at once.
    bool started = false;
    connect(m_maps, &AbstractManager::showProgressDialog, this, [this, own, &started]() {
        if (!started) {
            started = true;
            m_maps->importMapAsync(own, MapManager::L_NoLayer, -1);
        }
    });
    install(writePackage(QStringLiteral("alps.vpkg"), alpsManifest(), alpsFiles()));
    QTRY_VERIFY_WITH_TIMEOUT(mapWithPath(own), 20000);
    QVERIFY(started);
    QCOMPARE(mapWithPath(own)->getUniqueMapId(), QString());
    QCOMPARE(mapWithPath(own)->folderId(), qlonglong(-1));
    QCOMPARE(mapsWithId("map-a").size(), 1);
    QCOMPARE(mapsWithId("map-b").size(), 1);
}

// Two packages offered together install one after the other.
void TestMapPackageInstallation::twoPackagesOneAfterTheOther()
{
    QJsonObject second{{"maps", QJsonArray{mapEntry("Dolomites", "d.mbtiles", "map-d", -1)}},
                       {"styles", QJsonArray{styleEntry("dolomites.xml", "style-d")}}};
    const QPointer<Parser> first = start(writePackage(QStringLiteral("alps.vpkg"), alpsManifest(), alpsFiles()));
    const QPointer<Parser> other =
        start(writePackage(QStringLiteral("dolomites.vpkg"), second,
                           {{QStringLiteral("d.mbtiles"), m_mbtiles}, {QStringLiteral("dolomites.xml"), THEME}}));
    QVERIFY(first && other);
    QTRY_VERIFY_WITH_TIMEOUT(!first && !other, 30000);
    QCOMPARE(mapsWithId("map-a").size(), 1);
    QCOMPARE(mapsWithId("map-d").size(), 1);
    QCOMPARE(stylesWithId("style-x").size(), 1);
    QCOMPARE(stylesWithId("style-d").size(), 1);
}

// Names that lead out of the working folder are dropped; nothing outside the target folders
// changes.
void TestMapPackageInstallation::hostileNamesNeverLeaveTheFolder()
{
    const QString relative = "../../../../../../../../../.." + m_sentinel;
    QJsonObject manifest{
        {"maps", QJsonArray{mapEntry("Escape", relative, "e1", -1), mapEntry("Sub", "sub/a.mbtiles", "e2", -1)}},
        {"styles", QJsonArray{styleEntry(m_sentinel, "e3")}},
        {"overlays", QJsonArray{overlayEntry("../sentinel.txt", "e4")}},
        {"elevationdata", QJsonArray{"*../sentinel.txt", m_sentinel, "*.mbtiles"}},
        {"scripts", QJsonArray{QJsonObject{{"file", "../get.xml"}}}}};
    TestZipEntry link{QStringLiteral("link.mbtiles"), m_sentinel.toUtf8()};
    link.link = true;
    install(writePackage(QStringLiteral("hostile.vpkg"), manifest, {{QStringLiteral("a.mbtiles"), m_mbtiles}, link}));
    QCOMPARE(mapsWithId("e1").size(), 0);
    QCOMPARE(mapsWithId("e2").size(), 0);
    QCOMPARE(stylesWithId("e3").size(), 0);
    QCOMPARE(overlaysWithId("e4").size(), 0);
    QCOMPARE(readFile(m_sentinel), QByteArray("keep me"));
    // A pattern takes regular files of the working folder only, into the elevation folder.
    QCOMPARE(
        QDir(settings()->elevationDataCachePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
        QStringList{"a.mbtiles"});
}

// Only web addresses from a package are opened.
void TestMapPackageInstallation::website_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://example.org/alps" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("custom scheme") << "vordanthis-run:calc" << false;
}

void TestMapPackageInstallation::website()
{
    QFETCH(QString, url);
    QFETCH(bool, opened);
    UrlCatcher catcher(
        {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"), QStringLiteral("vordanthis-run")});
    QJsonObject manifest{
        {"commands", QJsonArray{QJsonObject{{"command", "openwebsiteafterinstallation"}, {"url", url}}}}};
    install(writePackage(QStringLiteral("web.vpkg"), manifest, {}));
    QCOMPARE(catcher.urls, opened ? QList<QUrl>{QUrl(url)} : QList<QUrl>());
}

// A package's position off the globe or outside the zoom levels leaves the map view where it is.
void TestMapPackageInstallation::positionOffTheGlobeIgnored_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("zoom");
    QTest::newRow("latitude 1e308") << 1e308 << 11.5 << 12.0;
    QTest::newRow("latitude 95") << 95.0 << 11.5 << 12.0;
    QTest::newRow("longitude 400") << 47.25 << 400.0 << 12.0;
    QTest::newRow("zoom 1e308") << 47.25 << 11.5 << 1e308;
    QTest::newRow("zoom -50") << 47.25 << 11.5 << -50.0;
}

void TestMapPackageInstallation::positionOffTheGlobeIgnored()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, zoom);
    m_maps->set_mapCenter(QGeoCoordinate(46.0, 7.0));
    m_maps->set_mapZoom(9.0);
    QJsonObject manifest{
        {"commands", QJsonArray{QJsonObject{{"command", "mapposition"}, {"lat", lat}, {"lon", lon}, {"zoom", zoom}}}}};
    install(writePackage(QStringLiteral("position.vpkg"), manifest, {}));
    QCOMPARE(m_maps->mapCenter(), QGeoCoordinate(46.0, 7.0));
    QCOMPARE(m_maps->mapZoom(), 9.0);
}

// Reinstalling a package whose style no layer shows keeps the style the user chose.
void TestMapPackageInstallation::reinstallKeepsMainStyle()
{
    const QString own = settings()->mapStylesPath() + "/own/own.xml";
    QVERIFY(writeTestFile(own, THEME));
    QSignalSpy styleDone(m_maps->styleManager(), &StyleManager::styleImportFinished);
    m_maps->styleManager()->importStyleAsync(own, MapManager::L_Main);
    QTRY_COMPARE_WITH_TIMEOUT(styleDone.count(), 1, 20000);
    const qlonglong ownId = settings()->lastStyleId();
    QVERIFY(ownId >= 0);

    QJsonObject manifest{{"styles", QJsonArray{styleEntry("theme.xml", "style-x", -1)}}};
    const QString package =
        writePackage(QStringLiteral("style.vpkg"), manifest, {{QStringLiteral("theme.xml"), THEME}});
    install(package);
    install(package);
    QCOMPARE(stylesWithId("style-x").size(), 1);
    QCOMPARE(settings()->lastStyleId(), ownId);
}

// An elevation file whose replacement cannot be moved in stays as it was.
void TestMapPackageInstallation::failedElevationMoveKeepsOldFile()
{
    const QString existing = settings()->elevationDataCachePath() + "/N47E011.hgt";
    QVERIFY(writeTestFile(existing, "old"));
    const QString working = packagesFolder();
    Parser::setFileMover([working](const QString &source, const QString &destination) {
        return !source.startsWith(working) && QFile::rename(source, destination);
    });
    QJsonObject manifest{{"elevationdata", QJsonArray{"N47E011.hgt"}}};
    install(writePackage(QStringLiteral("hgt.vpkg"), manifest, {{QStringLiteral("N47E011.hgt"), "new"}}));
    QCOMPARE(readFile(existing), QByteArray("old"));
    QCOMPARE(QDir(settings()->elevationDataCachePath()).entryList(QDir::Files), QStringList{"N47E011.hgt"});
}

QTEST_MAIN(TestMapPackageInstallation)
#include "tst_mappackageinstallation.moc"
