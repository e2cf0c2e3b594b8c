// Locus action files: what the parser reads of them (destinations, after values, element names,
// the bounds of size and count), the factory that picks it, and the chain of downloads from a
// loopback server: the after-actions of each kind with their layers, a map import through a real
// map manager, a cancel in the middle, a failing download, a source that is no web address and a
// parser without targets.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/abstractmanager.h"
#include "app/progressobject.h"
#include "core/storage/databasemanager.h"
#include "fakelayerengine.h"
#include "mapmanagertesthelpers.h"
#include "maps/abstractactionparser.h"
#include "maps/actionparsertargets.h"
#include "maps/locusactionparser.h"
#include "maps/mapfileobject.h"
#include "maps/mapmanager.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "support/testfiles.h"
#include "support/testpaths.h"
#include "support/testzip.h"
#include "support/warningrecorder.h"

namespace {

using ActionCommand = AbstractActionParser::ActionCommand;

// One download element as the tests write it; an empty field gives no element.
struct Download {
    QString source;
    QString dest;
    QString after;
};

QByteArray actionXml(const QList<Download> &downloads)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<locusActions>\n";
    for (const Download &download : downloads) {
        xml += "<download>";
        if (!download.source.isEmpty())
            xml += "<source><![CDATA[" + download.source.toUtf8() + "]]></source>";
        if (!download.dest.isEmpty())
            xml += "<dest>" + download.dest.toUtf8() + "</dest>";
        if (!download.after.isEmpty())
            xml += "<after>" + download.after.toUtf8() + "</after>";
        xml += "</download>\n";
    }
    return xml + "</locusActions>\n";
}

// "source;destination;after,after" of each command.
QStringList describe(const QList<ActionCommand> &commands)
{
    QStringList result;
    for (const ActionCommand &command : commands) {
        QStringList after;
        for (AbstractActionParser::AfterAction action : command.after)
            after << QString::number(action);
        result << QStringLiteral("%1;%2;%3").arg(command.source).arg(command.destination).arg(after.join(','));
    }
    return result;
}

// What reached the targets, in order: "map:PATH:LAYER", "overlay:PATH[:shown]",
// "style:PATH:LAYER", "reload:LAYER".
class RecordingTargets : public ActionParserTargets
{
public:
    void importMap(const QString &path, MapManager::Layer layer) override
    {
        calls << QStringLiteral("map:%1:%2").arg(path).arg(layer);
        if (mapManager)
            mapManager->importMapAsync(path, layer, -1);
    }
    void importOverlay(const QString &path, bool loadInMap) override
    {
        calls << QStringLiteral("overlay:") + path + (loadInMap ? QStringLiteral(":shown") : QString());
    }
    void importStyle(const QString &path, MapManager::Layer layer) override
    {
        calls << QStringLiteral("style:%1:%2").arg(path).arg(layer);
    }
    void reloadLayer(MapManager::Layer layer) override { calls << QStringLiteral("reload:%1").arg(layer); }

    QStringList calls;
    MapManager *mapManager = nullptr; ///< when set, map imports go on to it
};

// Stands in for the application manager, whose dialog signals the downloads use.
class DialogManager : public AbstractManager
{
public:
    void createMenus(FontAwesomeSymbols *, Translator *) override {}
};

// The dialogs the downloads ask the application manager for.
class DialogLog : public QObject
{
public:
    explicit DialogLog(AbstractManager *manager)
    {
        connect(manager, &AbstractManager::showMessageDialog, this,
                [this](const QString &, const QString &text) { messages << text; });
        connect(manager, &AbstractManager::showProgressDialog, this, [this](QObject *progress) {
            if (auto *object = qobject_cast<ProgressObject *>(progress))
                progresses << object;
        });
    }

    QStringList messages;
    QList<QPointer<ProgressObject>> progresses;
};

} // namespace

class TestLocusActionParser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void parse_data();
    void parse();
    void create_data();
    void create();

    void afterActionsOfEachKind();
    void mapReachesMapManager();
    void cancelDuringSecondDownload();
    void failingDownloadEndsTheFile();
    void sourceThatIsNoWebAddressIsSkipped();
    void withoutTargetsFilesStay();

private:
    GlobalSettings *settings() const { return GlobalSettings::instance(); }
    QString writeActionFile(const QByteArray &content, const QString &name = QStringLiteral("actions.xml"));
    /// A parser for an action file of these downloads, started with targets and manager;
    /// finished receives a spy on its processingFinished. Null when the file was not read.
    std::unique_ptr<AbstractActionParser> startParser(const QList<Download> &downloads, ActionParserTargets *targets,
                                                      AbstractManager *manager, QSignalSpy **finished);

    std::unique_ptr<QTemporaryDir> m_dir;
    QList<QSignalSpy *> m_spies;
};

void TestLocusActionParser::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<MapFileObject *>();
    qRegisterMetaType<QList<MapFileObject *>>();
}

void TestLocusActionParser::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    for (const QString &folder : {settings()->offlineMapsPath(), settings()->overlaysPath(),
                                  settings()->elevationDataCachePath(), settings()->mapStylesPath()}) {
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir().mkpath(folder));
    }
}

void TestLocusActionParser::cleanup()
{
    qDeleteAll(m_spies);
    m_spies.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_dir.reset();
}

QString TestLocusActionParser::writeActionFile(const QByteArray &content, const QString &name)
{
    const QString path = m_dir->filePath(name);
    return writeTestFile(path, content) ? path : QString();
}

std::unique_ptr<AbstractActionParser> TestLocusActionParser::startParser(const QList<Download> &downloads,
                                                                         ActionParserTargets *targets,
                                                                         AbstractManager *manager,
                                                                         QSignalSpy **finished)
{
    auto parser = std::make_unique<LocusActionParser>();
    if (!parser->parse(writeActionFile(actionXml(downloads))))
        return nullptr;
    *finished = new QSignalSpy(parser.get(), &AbstractActionParser::processingFinished);
    m_spies << *finished;
    parser->setTargets(targets);
    parser->execute(manager);
    return parser;
}

void TestLocusActionParser::parse_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("commands");

    QTest::newRow("destination prefixes, case-sensitive")
        << actionXml({{"http://h/a", "/mapsVector/a.map", ""},
                      {"http://h/b", "/mapsOnline/b", ""},
                      {"http://h/c", "/data/srtm/c.zip", ""},
                      {"http://h/d", "/styles/d.xml", ""},
                      {"http://h/e", "/poi/e.poi", ""},
                      {"http://h/f", "/Styles/f.xml", ""},
                      {"http://h/g", "/elsewhere/g", ""}})
        << true << QStringList{"http://h/a;0;", "http://h/b;0;", "http://h/c;2;", "http://h/d;3;",
                               "http://h/e;1;", "http://h/f;0;", "http://h/g;0;"};
    QTest::newRow("after values in any case, in file order")
        << actionXml({{"http://h/a", "", "REFRESHMAP|loadoverlay|Extract|deletesource|refreshOverlayMap"}}) << true
        << QStringList{"http://h/a;0;2,4,0,1,3"};
    QTest::newRow("empty parts and unknown values dropped, empty after gives none")
        << QByteArray("<locusActions><download><source>s</source><after>|refreshMap||bogus|</after></download>"
                      "<download><source>t</source><after></after></download></locusActions>")
        << true << QStringList{"s;0;2", "t;0;"};
    QTest::newRow("several after elements add up, duplicates kept")
        << QByteArray("<locusActions><download><source>s</source><after>refreshMap</after>"
                      "<after>refreshMap|extract</after></download></locusActions>")
        << true << QStringList{"s;0;2,2,0"};
    QTest::newRow("after before source dropped, dest before source kept")
        << QByteArray("<locusActions><download><after>refreshMap</after><dest>/poi/x</dest><source>s</source>"
                      "<after>loadOverlay</after></download></locusActions>")
        << true << QStringList{"s;1;4"};
    QTest::newRow("element names keep case")
        << QByteArray("<locusActions><Download><source>a</source></Download>"
                      "<download><Source>b</Source><DEST>/poi</DEST></download></locusActions>")
        << true << QStringList{";0;"};
    QTest::newRow("other children skipped, empty download kept")
        << QByteArray("<locusActions><download><name><source>n</source></name><source>s</source></download>"
                      "<download/></locusActions>")
        << true << QStringList{"s;0;", ";0;"};
    QTest::newRow("actions element need not be the root; downloads before it ignored")
        << QByteArray("<root><download><source>early</source></download>"
                      "<locusActions><download><source>s</source></download></locusActions></root>")
        << true << QStringList{"s;0;"};
    QTest::newRow("no downloads") << QByteArray("<locusActions/>") << true << QStringList();
    QTest::newRow("an XML error keeps the commands read before it")
        << QByteArray("<locusActions><download><source>s</source></download><download><source>t</sou") << true
        << QStringList{"s;0;"};
    QTest::newRow("actions element in other case: no action file")
        << QByteArray("<locusactions><download><source>s</source></download></locusactions>") << false << QStringList();
    QTest::newRow("no XML") << QByteArray("plain text") << false << QStringList();
    QTest::newRow("empty file") << QByteArray() << false << QStringList();
}

void TestLocusActionParser::parse()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, found);
    QFETCH(QStringList, commands);

    const QString path = writeActionFile(xml);
    QVERIFY(!path.isEmpty());
    QCOMPARE(LocusActionParser::isLocusActionFile(path), found);
    LocusActionParser parser;
    QCOMPARE(parser.parse(path), found);
    QCOMPARE(describe(parser.commands()), commands);
    QCOMPARE(parser.filePath(), found ? path : QString());
}

void TestLocusActionParser::create_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("commands"); // -1: no parser

    const QByteArray one = actionXml({{"http://h/a.map", "/mapsVector", ""}});
    QList<Download> thousand;
    for (int i = 0; i < LocusActionParser::maxDownloads; ++i)
        thousand.append({QStringLiteral("http://h/%1.map").arg(i), "/mapsVector", ""});
    QList<Download> tooMany = thousand;
    tooMany.append({"http://h/last.map", "/mapsVector", ""});
    QByteArray large = one;
    large.insert(large.indexOf("<locusActions>"),
                 "<!--" + QByteArray(int(LocusActionParser::maxFileSize), 'x') + "-->\n");

    QTest::newRow("action file") << "actions.xml" << one << 1;
    QTest::newRow("action file, suffix in capitals") << "ACTIONS.XML" << one << 1;
    QTest::newRow("map package is never read as XML") << "maps.vpkg" << one << -1;
    QTest::newRow("map package, suffix in capitals") << "maps.VPKG" << one << -1;
    QTest::newRow("XML that is no action file") << "roads.xml" << QByteArray("<calibration/>") << -1;
    QTest::newRow("1000 downloads") << "thousand.xml" << actionXml(thousand) << LocusActionParser::maxDownloads;
    QTest::newRow("1001 downloads: no action file") << "many.xml" << actionXml(tooMany) << -1;
    QTest::newRow("above 1 MiB: no action file") << "large.xml" << large << -1;
}

void TestLocusActionParser::create()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, commands);

    const QString path = writeActionFile(content, name);
    QVERIFY(!path.isEmpty());
    WarningRecorder warnings;
    std::unique_ptr<AbstractActionParser> parser(AbstractActionParser::create(path));
    QCOMPARE(parser != nullptr, commands >= 0);
    if (parser) {
        QVERIFY(qobject_cast<LocusActionParser *>(parser.get()));
        QCOMPARE(parser->commands().size(), commands);
        QCOMPARE(parser->filePath(), path);
        QVERIFY(!parser->parent());
    }
    // A file refused for its size or its count says so in the log.
    QCOMPARE(!warnings.warnings().isEmpty(), name == "many.xml" || name == "large.xml");
    QVERIFY(QFileInfo::exists(path));
}

void TestLocusActionParser::afterActionsOfEachKind()
{
    FakeHttpServer server;
    QVERIFY(server.isListening());
    const QString zipPath = m_dir->filePath(QStringLiteral("N46E007.zip"));
    QVERIFY(makeZip(zipPath, {{QStringLiteral("N46E007.hgt"), QByteArray(64, 'h')}}));
    server.setResponse("/alps.map", FakeHttpResponse::ok("new map"));
    server.setResponse("/alps.poi", FakeHttpResponse::ok("poi"));
    server.setResponse("/dark.xml", FakeHttpResponse::ok("<rendertheme/>"));
    server.setResponse("/N46E007.zip", FakeHttpResponse::fromFile(zipPath));
    server.setResponse("/N47E007.zip", FakeHttpResponse::fromFile(zipPath));
    server.setResponse("/both.map", FakeHttpResponse::ok("map"));
    server.setResponse("/plain.poi", FakeHttpResponse::ok("poi"));
    // A map of that name is installed already: it stays as it is.
    const QString installed = settings()->offlineMapsPath() + QStringLiteral("/alps.map");
    QVERIFY(writeTestFile(installed, "installed"));

    const auto url = [&server](const char *path) { return server.url(QLatin1String(path)).toString(); };
    RecordingTargets targets;
    DialogManager manager;
    DialogLog dialogs(&manager);
    QSignalSpy *finished = nullptr;
    const auto parser = startParser({{url("/alps.map"), "/mapsVector/alps.map", "refreshMap"},
                                     {url("/alps.poi"), "/poi/alps.poi", "loadOverlay"},
                                     {url("/dark.xml"), "/styles/dark.xml", "refreshOverlayMap"},
                                     {url("/N46E007.zip"), "/data/srtm/N46E007.zip", "extract|refreshOverlayMap"},
                                     {url("/N47E007.zip"), "/data/srtm/N47E007.zip", "extract"},
                                     {url("/both.map"), "/mapsOnline/both.map", "refreshOverlayMap|refreshMap"},
                                     {url("/plain.poi"), "/poi/plain.poi", ""}},
                                    &targets, &manager, &finished);
    QVERIFY(parser);
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 20000);

    const QString maps = settings()->offlineMapsPath();
    QCOMPARE(targets.calls.size(), 6);
    const QString newMap = targets.calls.at(0).section(':', 1, -2);
    QCOMPARE(targets.calls.at(0), QStringLiteral("map:%1:0").arg(newMap));
    QCOMPARE(QFileInfo(newMap).path(), maps);
    QVERIFY(newMap != installed);
    QCOMPARE(readTestFile(newMap), QByteArray("new map"));
    QCOMPARE(readTestFile(installed), QByteArray("installed"));
    QCOMPARE(targets.calls.mid(1),
             QStringList({"overlay:" + settings()->overlaysPath() + "/alps.poi:shown",
                          "style:" + settings()->mapStylesPath() + "/dark.xml:1", "reload:1",
                          "map:" + maps + "/both.map:0", "overlay:" + settings()->overlaysPath() + "/plain.poi"}));
    // The elevation archives are unpacked flat into the elevation folder and removed.
    QCOMPARE(QDir(settings()->elevationDataCachePath()).entryList(QDir::Files).filter(".zip"), QStringList());
    QVERIFY(QFileInfo::exists(settings()->elevationDataCachePath() + "/N46E007.hgt"));
    QCOMPARE(dialogs.messages, QStringList());
    QCOMPARE(dialogs.progresses.size(), 7);
    QCOMPARE(finished->count(), 1);
}

void TestLocusActionParser::mapReachesMapManager()
{
    std::unique_ptr<DatabaseManager> database = openMapTestDatabase(*m_dir);
    QVERIFY(database);
    QVERIFY(QDir().mkpath(settings()->mapCachePath()));
    MapManager mapManager(database.get());
    FakeLayerEngine mainEngine("main");
    mapManager.addMapLayer(&mainEngine);
    QSignalSpy imported(&mapManager, &MapManager::mapImported);
    QSignalSpy importFinished(&mapManager, &MapManager::mapImportFinished);

    FakeHttpServer server;
    server.setResponse("/tiles.mbtiles",
                       FakeHttpResponse::fromFile(testpaths::build(VORDANTHIS_TEST_TILEDB "/tiles.mbtiles")));
    RecordingTargets targets;
    targets.mapManager = &mapManager;
    DialogManager manager;
    QSignalSpy *finished = nullptr;
    const auto parser =
        startParser({{server.url("/tiles.mbtiles").toString(), "/mapsVector/tiles.mbtiles", "refreshMap"}}, &targets,
                    &manager, &finished);
    QVERIFY(parser);
    QTRY_COMPARE_WITH_TIMEOUT(importFinished.count(), 1, 20000);
    QCOMPARE(imported.count(), 1);
    QCOMPARE(finished->count(), 1);
    const auto *map = imported.at(0).at(0).value<MapFileObject *>();
    QCOMPARE(map->mapFilePath(), settings()->offlineMapsPath() + "/tiles.mbtiles");
    // "refreshMap" shows the new map in the main layer.
    QCOMPARE(map->loadedAsLayer(), int(MapManager::L_Main));
    QVERIFY(mainEngine.calls.contains("setMap:" + map->name()));
}

void TestLocusActionParser::cancelDuringSecondDownload()
{
    FakeHttpServer server;
    server.setResponse("/first.map", FakeHttpResponse::ok("first"));
    FakeHttpResponse stalled = FakeHttpResponse::ok(QByteArray(4096, 's'));
    stalled.stallAfterBytes = 100;
    server.setResponse("/second.map", stalled);
    server.setResponse("/third.map", FakeHttpResponse::ok("third"));

    RecordingTargets targets;
    DialogManager manager;
    DialogLog dialogs(&manager);
    QSignalSpy *finished = nullptr;
    const auto parser = startParser({{server.url("/first.map").toString(), "/mapsVector", ""},
                                     {server.url("/second.map").toString(), "/mapsVector", ""},
                                     {server.url("/third.map").toString(), "/mapsVector", ""}},
                                    &targets, &manager, &finished);
    QVERIFY(parser);
    QTRY_COMPARE_WITH_TIMEOUT(server.requestCount("/second.map"), 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.progresses.size(), 2, 20000);
    QVERIFY(dialogs.progresses.last());
    emit dialogs.progresses.last()->cancel();

    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 20000);
    QCOMPARE(targets.calls, QStringList{"map:" + settings()->offlineMapsPath() + "/first.map:-1"});
    QCOMPARE(server.requestCount("/third.map"), 0);
    QCOMPARE(dialogs.messages, QStringList());
    QCOMPARE(QDir(settings()->offlineMapsPath()).entryList(QDir::Files), QStringList{"first.map"});
    QVERIFY(parser->commands().isEmpty());
}

void TestLocusActionParser::failingDownloadEndsTheFile()
{
    FakeHttpServer server;
    server.setResponse("/gone.map", FakeHttpResponse::error(404));
    server.setResponse("/next.map", FakeHttpResponse::ok("next"));

    RecordingTargets targets;
    DialogManager manager;
    DialogLog dialogs(&manager);
    QSignalSpy *finished = nullptr;
    const auto parser = startParser({{server.url("/gone.map").toString(), "/mapsVector", "refreshMap"},
                                     {server.url("/next.map").toString(), "/mapsVector", ""}},
                                    &targets, &manager, &finished);
    QVERIFY(parser);
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 20000);
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY2(dialogs.messages.first().contains("gone.map"), qPrintable(dialogs.messages.first()));
    QCOMPARE(targets.calls, QStringList());
    QCOMPARE(server.requestCount("/next.map"), 0);
    QCOMPARE(QDir(settings()->offlineMapsPath()).entryList(QDir::Files), QStringList());
}

void TestLocusActionParser::sourceThatIsNoWebAddressIsSkipped()
{
    const QString secret = m_dir->filePath(QStringLiteral("secret.map"));
    QVERIFY(writeTestFile(secret, "local"));
    FakeHttpServer server;
    server.setResponse("/a.map", FakeHttpResponse::ok("a"));
    server.setResponse("/b.map", FakeHttpResponse::ok("b"));

    WarningRecorder warnings;
    RecordingTargets targets;
    DialogManager manager;
    DialogLog dialogs(&manager);
    QSignalSpy *finished = nullptr;
    const auto parser = startParser({{server.url("/a.map").toString(), "/mapsVector", ""},
                                     {QUrl::fromLocalFile(secret).toString(), "/mapsVector", "refreshMap"},
                                     {"qrc:///osmarender/osmarender.xml", "/styles", ""},
                                     {server.url("/b.map").toString(), "/mapsVector", ""}},
                                    &targets, &manager, &finished);
    QVERIFY(parser);
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 20000);
    const QString maps = settings()->offlineMapsPath();
    QCOMPARE(targets.calls, QStringList({"map:" + maps + "/a.map:-1", "map:" + maps + "/b.map:-1"}));
    QCOMPARE(QDir(maps).entryList(QDir::Files), QStringList({"a.map", "b.map"}));
    QCOMPARE(QDir(settings()->mapStylesPath()).entryList(QDir::Files), QStringList());
    QCOMPARE(warnings.warnings().filter("secret.map").size(), 1);
    QCOMPARE(warnings.warnings().filter("qrc:").size(), 1);
    QCOMPARE(dialogs.messages, QStringList());
}

void TestLocusActionParser::withoutTargetsFilesStay()
{
    FakeHttpServer server;
    server.setResponse("/a.map", FakeHttpResponse::ok("a"));
    server.setResponse("/a.poi", FakeHttpResponse::ok("poi"));

    WarningRecorder warnings;
    DialogManager manager;
    QSignalSpy *finished = nullptr;
    const auto parser = startParser({{server.url("/a.map").toString(), "/mapsVector", "refreshMap"},
                                     {server.url("/a.poi").toString(), "/poi", "loadOverlay"}},
                                    nullptr, &manager, &finished);
    QVERIFY(parser);
    QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 20000);
    QCOMPARE(readTestFile(settings()->offlineMapsPath() + "/a.map"), QByteArray("a"));
    QCOMPARE(readTestFile(settings()->overlaysPath() + "/a.poi"), QByteArray("poi"));
    const QStringList dropped = warnings.warnings().filter("No receiver");
    QCOMPARE(dropped.size(), 2);
    QVERIFY(dropped.at(0).contains("a.map"));
    QVERIFY(dropped.at(1).contains("a.poi"));
}

QTEST_GUILESS_MAIN(TestLocusActionParser)
#include "tst_locusactionparser.moc"
