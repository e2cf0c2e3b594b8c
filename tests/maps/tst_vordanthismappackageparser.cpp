// Map packages: what the parser reads of a manifest (defaults, language, layers, order of the
// maps, hostile names, bounds), the pre-import question, one package at a time with a working
// folder of its own, the clean-up, the factory and a package that is none reaching the import.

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

#include <memory>

#include "app/abstractmanager.h"
#include "app/questionobject.h"
#include "mapmanagertesthelpers.h"
#include "maps/abstractactionparser.h"
#include "maps/mapmanager.h"
#include "maps/vordanthismappackageparser.h"
#include "settings/globalsettings.h"
#include "support/testfiles.h"
#include "support/testwait.h"
#include "support/testzip.h"
#include "support/warningrecorder.h"
#include "ui/translator.h"

namespace {

using Parser = VordanthisMapPackageParser;

// Stands in for the application manager: records the messages and questions it is asked to show.
class DialogManager : public AbstractManager
{
public:
    DialogManager()
    {
        connect(this, &AbstractManager::showMessageDialog, this,
                [this](const QString &title, const QString &text) { messages << title + ": " + text; });
        connect(this, &AbstractManager::showQuestionDialog, this, [this](QObject *object) {
            if (auto *question = qobject_cast<QuestionObject *>(object))
                questions << question;
        });
    }
    void createMenus(FontAwesomeSymbols *, Translator *) override {}

    QStringList messages;
    QList<QPointer<QuestionObject>> questions;
};

// The content of a parser, one line per item, in the parser's order.
QStringList describe(const Parser &parser)
{
    QStringList lines;
    if (!parser.preImportTitle().isEmpty() || !parser.preImportMessage().isEmpty())
        lines << "pre:" + parser.preImportTitle() + "|" + parser.preImportMessage();
    if (!parser.postImportTitle().isEmpty() || !parser.postImportMessage().isEmpty())
        lines << "post:" + parser.postImportTitle() + "|" + parser.postImportMessage();
    if (parser.hasMapPosition())
        lines << QStringLiteral("position:%1,%2,%3")
                     .arg(parser.mapPositionLatitude())
                     .arg(parser.mapPositionLongitude())
                     .arg(parser.mapPositionZoom());
    if (!parser.websiteUrl().isEmpty())
        lines << "website:" + parser.websiteUrl();
    for (const QString &name : parser.elevationData())
        lines << "elevation:" + name;
    for (const Parser::ScriptEntry &script : parser.scripts())
        lines << QStringLiteral("script:%1|%2").arg(script.scriptType).arg(script.file);
    for (const Parser::OverlayEntry &overlay : parser.overlays())
        lines << QStringLiteral("overlay:%1|%2|%3").arg(overlay.file).arg(overlay.load).arg(overlay.uniqueId);
    for (const Parser::StyleEntry &style : parser.styles())
        lines << QStringLiteral("style:%1|%2|%3").arg(style.file).arg(style.loadInLayer).arg(style.uniqueId);
    for (const Parser::MapEntry &map : parser.maps())
        lines << QStringLiteral("map:%1|%2|%3|%4|%5|%6|%7")
                     .arg(map.name, map.file, map.folder)
                     .arg(map.isMultiMap)
                     .arg(map.loadInLayer)
                     .arg(map.uniqueId, map.multiMapId);
    return lines;
}

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject texts(const QString &language, const QString &text)
{
    return QJsonObject{{language, text}};
}

QJsonObject preImport(const QJsonObject &title, const QJsonObject &message)
{
    return QJsonObject{{"command", "preimportmessage"}, {"title", title}, {"message", message}};
}

} // namespace

class TestVordanthisMapPackageParser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void manifest_data();
    void manifest();
    void noPackage_data();
    void noPackage();
    void question_data();
    void question();
    void twoPackagesOneAtATime();
    void leftOversRemovedOnlyWhileNoPackageIsOpen();
    void factory_data();
    void factory();
    void packageThatIsNoneIsImportedAsMapFile();

private:
    GlobalSettings *settings() const { return GlobalSettings::instance(); }
    QString packagesFolder() const { return settings()->offlineMapsPath() + QStringLiteral("/vpkg"); }
    /// A package at path holding the entries; empty when it could not be written.
    QString writePackage(const QString &path, const TestZipEntries &entries);
    /// A parsed package whose manifest is manifest; null when parse failed.
    std::unique_ptr<Parser> parsedPackage(const QByteArray &manifest, const QString &name = QStringLiteral("p.vpkg"));

    std::unique_ptr<QTemporaryDir> m_outside;
};

void TestVordanthisMapPackageParser::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<QuestionObject::Result>();
    qRegisterMetaType<MapFileObject *>();
    qRegisterMetaType<QList<MapFileObject *>>();
}

void TestVordanthisMapPackageParser::init()
{
    m_outside = std::make_unique<QTemporaryDir>();
    QVERIFY(m_outside->isValid());
    QVERIFY(QDir(settings()->offlineMapsPath()).removeRecursively());
    QVERIFY(QDir().mkpath(settings()->offlineMapsPath()));
    settings()->set_preferedLanguage(QStringLiteral("de"));
}

void TestVordanthisMapPackageParser::cleanup()
{
    AbstractActionParser::setPackageParserFactory({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    m_outside.reset();
}

QString TestVordanthisMapPackageParser::writePackage(const QString &path, const TestZipEntries &entries)
{
    return makeZip(path, entries) ? path : QString();
}

std::unique_ptr<Parser> TestVordanthisMapPackageParser::parsedPackage(const QByteArray &manifest, const QString &name)
{
    const QString path = writePackage(m_outside->filePath(name), {{QStringLiteral("manifest.json"), manifest}});
    auto parser = std::make_unique<Parser>();
    if (path.isEmpty() || !parser->parse(path))
        return nullptr;
    return parser;
}

// The manifest as the parser reads it; a question it asks is declined. A manifest that cannot
// be read is refused as a whole with one message naming it.
void TestVordanthisMapPackageParser::manifest_data()
{
    QTest::addColumn<QByteArray>("manifest");
    QTest::addColumn<QStringList>("content");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<bool>("refused");

    QTest::newRow("empty object: nothing, no question") << json({}) << QStringList() << QStringList() << false;
    QTest::newRow("defaults of every entry")
        << json({{"commands", QJsonArray{QJsonObject{{"command", "mapposition"}}}},
                 {"scripts", QJsonArray{QJsonObject{{"file", "a.xml"}}}},
                 {"overlays", QJsonArray{QJsonObject{{"file", "b.poi"}}}},
                 {"styles", QJsonArray{QJsonObject{{"file", "c.zip"}}}},
                 {"maps", QJsonArray{QJsonObject{{"file", "d.map"}}}},
                 {"extracted_size_mb", 12}})
        << QStringList{"script:0|a.xml", "overlay:b.poi|0|", "style:c.zip|0|", "map:|d.map||0|0||"}
        << QStringList{"Map package position ignored, its lat, lon and zoom must be numbers: lat missing, lon missing, "
                       "zoom missing"}
        << false;
    QTest::newRow("all commands and fields")
        << json({{"commands",
                  QJsonArray{QJsonObject{{"command", "mapposition"}, {"lat", 46.5}, {"lon", 7.25}, {"zoom", 13}},
                             QJsonObject{{"command", "openwebsiteafterinstallation"}, {"url", "https://example.org/"}},
                             QJsonObject{{"command", "postimportmessage"},
                                         {"title", texts("default", "Done")},
                                         {"message", texts("default", "Enjoy")}},
                             QJsonObject{{"command", "unknown"}}}},
                 {"elevationdata", QJsonArray{"N46E007.hgt", "*.hgt"}},
                 {"scripts", QJsonArray{QJsonObject{{"file", "a.xml"}, {"scriptType", 3}}}},
                 {"overlays", QJsonArray{QJsonObject{{"file", "b.poi"}, {"load", true}, {"uniqueId", "o1"}}}},
                 {"styles", QJsonArray{QJsonObject{{"file", "c.zip"}, {"load_in_layer", 1}, {"uniqueId", "s1"}}}},
                 {"maps", QJsonArray{QJsonObject{{"name", "Alps"},
                                                 {"file", "d.map"},
                                                 {"folder", "Hiking"},
                                                 {"load_in_layer", -1},
                                                 {"uniqueId", "m1"},
                                                 {"multiMapId", "mm"}}}}})
        << QStringList{"post:Done|Enjoy",       "position:46.5,7.25,13", "website:https://example.org/",
                       "elevation:N46E007.hgt", "elevation:*.hgt",       "script:3|a.xml",
                       "overlay:b.poi|1|o1",    "style:c.zip|1|s1",      "map:Alps|d.map|Hiking|0|-1|m1|mm"}
        << QStringList() << false;
    const auto position = [](double lat, double lon, double zoom) {
        return QJsonObject{{"command", "mapposition"}, {"lat", lat}, {"lon", lon}, {"zoom", zoom}};
    };
    const QString ignored = QStringLiteral("Map package position ignored, it lies off the globe or outside the zoom "
                                           "levels 0 to 22: lat %1, lon %2, zoom %3");
    QTest::newRow("positions off the globe or outside the zoom levels ignored, an earlier one stays")
        << json({{"commands", QJsonArray{position(46.5, 7.25, 13), position(1e308, 7, 10), position(95, 7, 10),
                                         position(-90.5, 7, 10), position(46, 400, 10), position(46, -180.5, 10),
                                         position(46, 7, 1e308), position(46, 7, -50), position(46, 7, 22.5)}}})
        << QStringList{"position:46.5,7.25,13"}
        << QStringList{ignored.arg("1e+308", "7", "10"),  ignored.arg("95", "7", "10"),
                       ignored.arg("-90.5", "7", "10"),   ignored.arg("46", "400", "10"),
                       ignored.arg("46", "-180.5", "10"), ignored.arg("46", "7", "1e+308"),
                       ignored.arg("46", "7", "-50"),     ignored.arg("46", "7", "22.5")}
        << false;
    const QString notNumbers =
        QStringLiteral("Map package position ignored, its lat, lon and zoom must be numbers: lat %1, lon %2, zoom %3");
    QTest::newRow("positions with texts or missing numbers ignored, an earlier one stays")
        << json(
               {{"commands",
                 QJsonArray{position(46.5, 7.25, 13),
                            QJsonObject{{"command", "mapposition"}, {"lat", "47.25"}, {"lon", "11.5"}, {"zoom", "12"}},
                            QJsonObject{{"command", "mapposition"}, {"lat", 47.25}, {"lon", 11.5}, {"zoom", "12"}},
                            QJsonObject{{"command", "mapposition"}, {"lat", 47.25}, {"lon", 11.5}},
                            QJsonObject{{"command", "mapposition"}, {"lon", 11.5}, {"zoom", 12}},
                            QJsonObject{{"command", "mapposition"}, {"lat", QJsonValue()}, {"lon", true}, {"zoom", 12}},
                            QJsonObject{{"command", "mapposition"}}}}})
        << QStringList{"position:46.5,7.25,13"}
        << QStringList{notNumbers.arg("a text", "a text", "a text"),   notNumbers.arg("47.25", "11.5", "a text"),
                       notNumbers.arg("47.25", "11.5", "missing"),     notNumbers.arg("missing", "11.5", "12"),
                       notNumbers.arg("no number", "no number", "12"), notNumbers.arg("missing", "missing", "missing")}
        << false;
    QTest::newRow("only a position off the globe: none")
        << json({{"commands", QJsonArray{position(95, 400, -50)}}}) << QStringList()
        << QStringList{ignored.arg("95", "400", "-50")} << false;
    QTest::newRow("positions on the edges of the globe and of the zoom levels kept")
        << json({{"commands", QJsonArray{position(-90, 180, 0), position(90, -180, 22)}}})
        << QStringList{"position:90,-180,22"} << QStringList() << false;
    QTest::newRow("language: the exact code")
        << json({{"commands", QJsonArray{preImport({{"de", "Titel"}, {"default", "Title"}},
                                                   {{"de", "Nachricht"}, {"default", "Message"}})}}})
        << QStringList{"pre:Titel|Nachricht"} << QStringList() << false;
    QTest::newRow("language: default without the code")
        << json({{"commands", QJsonArray{preImport({{"fr", "Titre"}, {"default", "Title"}},
                                                   {{"fr", "Texte"}, {"default", "Message"}})}}})
        << QStringList{"pre:Title|Message"} << QStringList() << false;
    QTest::newRow("language: a code in other case does not count") << json(
        {{"commands", QJsonArray{preImport({{"DE", "Titel"}, {"default", "Title"}}, {{"De", "N"}, {"default", "M"}})}}})
                                                                   << QStringList{"pre:Title|M"} << QStringList()
                                                                   << false;
    QTest::newRow("message command without its message is ignored")
        << json({{"commands", QJsonArray{QJsonObject{{"command", "preimportmessage"}, {"title", texts("de", "T")}}}}})
        << QStringList() << QStringList() << false;
    QTest::newRow("a later command overwrites an earlier one")
        << json({{"commands", QJsonArray{preImport(texts("de", "One"), texts("de", "First")),
                                         preImport(texts("de", "Two"), texts("de", "Second"))}}})
        << QStringList{"pre:Two|Second"} << QStringList() << false;
    QTest::newRow("load_in_layer 5, -7, 0.5 and a text")
        << json({{"styles", QJsonArray{QJsonObject{{"file", "a.xml"}, {"load_in_layer", 5}},
                                       QJsonObject{{"file", "b.xml"}, {"load_in_layer", -7}},
                                       QJsonObject{{"file", "c.xml"}, {"load_in_layer", 0.5}},
                                       QJsonObject{{"file", "d.xml"}, {"load_in_layer", "1"}}}},
                 {"maps", QJsonArray{QJsonObject{{"file", "e.map"}, {"load_in_layer", 1e300}}}}})
        << QStringList{"style:a.xml|1|", "style:b.xml|-1|", "style:c.xml|0|", "style:d.xml|0|", "map:|e.map||0|1||"}
        << QStringList() << false;
    QTest::newRow("multi maps first, in reverse order; one without uniqueId dropped")
        << json({{"maps", QJsonArray{QJsonObject{{"name", "A"}, {"file", "a.map"}},
                                     QJsonObject{{"name", "M1"}, {"type", "multi_map"}, {"uniqueId", "u1"}},
                                     QJsonObject{{"name", "B"}, {"file", "b.map"}},
                                     QJsonObject{{"name", "M0"}, {"type", "multi_map"}},
                                     QJsonObject{{"name", "M2"}, {"type", "multi_map"}, {"uniqueId", "u2"}}}}})
        << QStringList{"map:M2|||1|0|u2|", "map:M1|||1|0|u1|", "map:A|a.map||0|0||", "map:B|b.map||0|0||"}
        << QStringList{"Multimaps must have an uniqueId!"} << false;
    const QStringList hostile{"../x", "/abs/x", "..", "a\\b", "", "."};
    QJsonArray hostileStyles;
    for (const QString &name : hostile)
        hostileStyles << QJsonObject{{"file", name}};
    QStringList styleWarnings;
    for (const QString &name : hostile)
        styleWarnings << QStringLiteral("Map package entry of \"styles\" dropped, its file is no plain file name: "
                                        "\"%1\"")
                             .arg(name);
    QTest::newRow("hostile style files dropped") << json({{"styles", hostileStyles << QJsonObject{{"file", "ok.xml"}}}})
                                                 << QStringList{"style:ok.xml|0|"} << styleWarnings << false;
    QTest::newRow("hostile files of maps, overlays and scripts dropped")
        << json({{"maps", QJsonArray{QJsonObject{{"file", "../maindb.sqlite"}},
                                     QJsonObject{{"type", "multi_map"}, {"uniqueId", "u"}, {"file", "/etc/x"}}}},
                 {"overlays", QJsonArray{QJsonObject{{"file", "sub/b.poi"}}}},
                 {"scripts", QJsonArray{QJsonObject{{"file", "..\\a.xml"}}}}})
        << QStringList()
        << QStringList{"Map package entry of \"scripts\" dropped, its file is no plain file name: \"..\\a.xml\"",
                       "Map package entry of \"overlays\" dropped, its file is no plain file name: \"sub/b.poi\"",
                       "Map package entry of \"maps\" dropped, its file is no plain file name: \"../maindb.sqlite\"",
                       "Map package entry of \"maps\" dropped, its file is no plain file name: \"/etc/x\""}
        << false;
    QStringList elevationWarnings;
    for (const QString &name : QStringList{"*/../x", "*", "../maindb.sqlite", "*..", ""})
        elevationWarnings << QStringLiteral("Map package elevation entry dropped, it is no plain file name or pattern: "
                                            "\"%1\"")
                                 .arg(name);
    QTest::newRow("hostile elevation names dropped")
        << json({{"elevationdata", QJsonArray{"*/../x", "*", "../maindb.sqlite", "*..", "", "*.hgt", "a*b.hgt"}}})
        << QStringList{"elevation:*.hgt", "elevation:a*b.hgt"} << elevationWarnings << false;

    // A manifest that cannot be read is refused as a whole with one message naming it.
    QTest::newRow("invalid JSON") << QByteArray("{\"maps\": [") << QStringList() << QStringList() << true;
    QTest::newRow("2 MiB") << json({{"padding", QString(2 * 1024 * 1024, QLatin1Char('x'))}}) << QStringList()
                           << QStringList() << true;
    QJsonArray elevation;
    for (int i = 0; i < 5000; ++i)
        elevation << QStringLiteral("N%1.hgt").arg(i);
    QJsonArray styles;
    for (int i = 0; i < 5001; ++i)
        styles << QJsonObject{{"file", "s.xml"}};
    QTest::newRow("10,001 entries") << json({{"elevationdata", elevation}, {"styles", styles}}) << QStringList()
                                    << QStringList() << true;
}

void TestVordanthisMapPackageParser::manifest()
{
    QFETCH(QByteArray, manifest);
    QFETCH(QStringList, content);
    QFETCH(QStringList, warnings);
    QFETCH(bool, refused);

    auto parser = parsedPackage(manifest);
    QVERIFY(parser);
    DialogManager manager;
    QSignalSpy finished(parser.get(), &AbstractActionParser::processingFinished);
    WarningRecorder recorder;
    parser->execute(&manager);
    QStringList messages;
    if (refused) {
        warnings << "Error decoding data from file " + parser->manifestFile();
        messages << Translator::instance()->strError() + ": Error decoding file " + parser->manifestFile();
    }
    QCOMPARE(recorder.warnings(), warnings);
    QCOMPARE(describe(*parser), content);
    QCOMPARE(manager.messages, messages);

    const bool asks = content.value(0).startsWith(QLatin1String("pre:"));
    QCOMPARE(manager.questions.size(), asks ? 1 : 0);
    if (asks) {
        QCOMPARE(finished.count(), 0);
        emit manager.questions.first()->finished(QuestionObject::R_Cancel);
    }
    // Without a question the installation runs, without managers it imports nothing.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
}

// No manifest, no package: parse fails and the working folder goes with the parser.
void TestVordanthisMapPackageParser::noPackage_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<bool>("zip");

    QTest::newRow("no .json entry") << QByteArray() << true;
    QTest::newRow("no archive") << QByteArray("not a zip archive") << false;
}

void TestVordanthisMapPackageParser::noPackage()
{
    QFETCH(QByteArray, archive);
    QFETCH(bool, zip);

    const QString path = m_outside->filePath(QStringLiteral("none.vpkg"));
    if (zip)
        QVERIFY(makeZip(path, {{QStringLiteral("map.JSON"), "{}"}, {QStringLiteral("alps.map"), "map"}}));
    else
        QVERIFY(writeTestFile(path, archive));
    WarningRecorder recorder;
    auto parser = std::make_unique<Parser>();
    QVERIFY(!parser->parse(path));
    QVERIFY(parser->manifestFile().isEmpty());
    parser.reset();
    QVERIFY(QDir(packagesFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    QVERIFY(QFileInfo::exists(path));
}

// The manifest in a folder of the archive is found, a second ".json" is ignored; the
// question shows the manifest's texts; either answer ends the package once, and its
// clean-up removes its working folder.
void TestVordanthisMapPackageParser::question_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("declined") << int(QuestionObject::R_Cancel);
    QTest::newRow("accepted") << int(QuestionObject::R_Ok);
}

void TestVordanthisMapPackageParser::question()
{
    QFETCH(int, answer);

    const QByteArray manifest =
        json({{"commands", QJsonArray{preImport({{"default", "Alps"}, {"de", "Alpen"}},
                                                {{"default", "<b>Install?</b>"}, {"de", "<img src=\"x.png\">"}})}}});
    const QString path =
        writePackage(m_outside->filePath(QStringLiteral("alps.vpkg")),
                     {{QStringLiteral("._hidden.json"), "{"},
                      {QStringLiteral("data/alps.json"), manifest},
                      {QStringLiteral("second.json"),
                       json({{"commands", QJsonArray{preImport(texts("de", "Wrong"), texts("de", "Wrong"))}}})},
                      {QStringLiteral("alps.map"), "map"}});
    QVERIFY(!path.isEmpty());
    Parser parser;
    QVERIFY(parser.parse(path));
    QCOMPARE(QFileInfo(parser.manifestFile()).fileName(), QStringLiteral("alps.json"));
    QCOMPARE(QFileInfo(parser.manifestFile()).path(), parser.extractionFolder());
    QVERIFY(parser.extractionFolder().startsWith(packagesFolder() + QLatin1Char('/')));
    QCOMPARE(QDir(parser.extractionFolder()).entryList(QDir::Files), QStringList{"alps.json"});

    DialogManager manager;
    QSignalSpy finished(&parser, &AbstractActionParser::processingFinished);
    parser.execute(&manager);
    QCOMPARE(manager.questions.size(), 1);
    QPointer<QuestionObject> question = manager.questions.first();
    QCOMPARE(question->title(), QStringLiteral("Alpen"));
    QCOMPARE(question->message(), QStringLiteral("<img src=\"x.png\">"));
    QCOMPARE(question->questionType(), QuestionObject::QT_YesNo);
    QCOMPARE(finished.count(), 0);

    emit question->finished(QuestionObject::Result(answer));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    TRY_VERIFY(question.isNull());
    parser.removeParserFile();
    QVERIFY(!QFileInfo::exists(parser.extractionFolder()));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(finished.count(), 1);
    QVERIFY(manager.messages.isEmpty());
}

// Each package has its own working folder; the second waits until the first has finished,
// and the first's clean-up leaves the second's folder whole. A package in the data folder is
// removed at the end, one outside it is kept.
void TestVordanthisMapPackageParser::twoPackagesOneAtATime()
{
    const QByteArray manifest = json({{"commands", QJsonArray{preImport(texts("de", "T"), texts("de", "M"))}}});
    auto outside = parsedPackage(manifest, QStringLiteral("outside.vpkg"));
    QVERIFY(outside);
    const QString insidePath = settings()->offlineMapsPath() + QStringLiteral("/inside.vpkg");
    QVERIFY(!writePackage(insidePath, {{QStringLiteral("manifest.json"), manifest}}).isEmpty());
    Parser inside;
    QVERIFY(inside.parse(insidePath));
    QVERIFY(outside->extractionFolder() != inside.extractionFolder());
    QVERIFY(QFileInfo::exists(outside->manifestFile()));
    QVERIFY(QFileInfo::exists(inside.manifestFile()));

    DialogManager manager;
    QSignalSpy outsideFinished(outside.get(), &AbstractActionParser::processingFinished);
    QSignalSpy insideFinished(&inside, &AbstractActionParser::processingFinished);
    outside->execute(&manager);
    inside.execute(&manager);
    QCOMPARE(manager.questions.size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(manager.questions.size(), 1);
    QCOMPARE(manager.questions.first()->parent(), outside.get());

    emit manager.questions.first()->finished(QuestionObject::R_Cancel);
    QCOMPARE(outsideFinished.count(), 1);
    outside->removeParserFile();
    QVERIFY(!QFileInfo::exists(outside->extractionFolder()));
    QVERIFY(QFileInfo::exists(outside->packageFile()));
    QVERIFY(QFileInfo::exists(inside.manifestFile()));

    TRY_COMPARE(manager.questions.size(), 2);
    QCOMPARE(manager.questions.last()->parent(), &inside);
    emit manager.questions.last()->finished(QuestionObject::R_Cancel);
    QCOMPARE(insideFinished.count(), 1);
    inside.removeParserFile();
    QVERIFY(!QFileInfo::exists(inside.extractionFolder()));
    QVERIFY(!QFileInfo::exists(insidePath));
    QCOMPARE(outsideFinished.count(), 1);
}

// Folders that earlier runs left below "vpkg" go when a package opens while no other is open.
void TestVordanthisMapPackageParser::leftOversRemovedOnlyWhileNoPackageIsOpen()
{
    const QString stale = packagesFolder() + QStringLiteral("/stale/manifest.json");
    QVERIFY(writeTestFile(stale, "{}"));
    auto first = parsedPackage(json({}), QStringLiteral("first.vpkg"));
    QVERIFY(first);
    QVERIFY(!QFileInfo::exists(stale));

    QVERIFY(writeTestFile(stale, "{}"));
    auto second = parsedPackage(json({}), QStringLiteral("second.vpkg"));
    QVERIFY(second);
    QVERIFY(QFileInfo::exists(stale));
    QVERIFY(QFileInfo::exists(first->manifestFile()));
    QVERIFY(QFileInfo::exists(second->manifestFile()));
    const QString firstFolder = first->extractionFolder();
    first.reset();
    QVERIFY(!QFileInfo::exists(firstFolder));
    QVERIFY(QFileInfo::exists(second->manifestFile()));
}

// ".vpkg" in any case gives the package parser once its factory is registered, none before.
void TestVordanthisMapPackageParser::factory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("registered");

    QTest::newRow(".vpkg, registered") << "a.vpkg" << true;
    QTest::newRow(".VPKG, registered") << "b.VPKG" << true;
    QTest::newRow(".vpkg, not registered") << "c.vpkg" << false;
    QTest::newRow(".VPKG, not registered") << "d.VPKG" << false;
}

void TestVordanthisMapPackageParser::factory()
{
    QFETCH(QString, name);
    QFETCH(bool, registered);

    const QString path = writePackage(m_outside->filePath(name), {{QStringLiteral("manifest.json"), json({})}});
    QVERIFY(!path.isEmpty());
    int made = 0;
    if (registered)
        AbstractActionParser::setPackageParserFactory([&made]() {
            ++made;
            return new Parser;
        });
    QCOMPARE(AbstractActionParser::hasPackageParserFactory(), registered);
    std::unique_ptr<AbstractActionParser> parser(AbstractActionParser::create(path));
    QCOMPARE(made, registered ? 1 : 0);
    QCOMPARE(parser != nullptr, registered);
    if (parser) {
        auto *package = qobject_cast<Parser *>(parser.get());
        QVERIFY(package);
        QCOMPARE(package->packageFile(), path);
    }
}

// A package that its parser does not take goes on as a map file: no analysis takes it, so the
// user sees the map import's message naming it; it stays where it is outside the data folder
// and is removed inside it.
void TestVordanthisMapPackageParser::packageThatIsNoneIsImportedAsMapFile()
{
    AbstractActionParser::setPackageParserFactory([]() { return new Parser; });
    QTemporaryDir databaseDir;
    auto database = openMapTestDatabase(databaseDir);
    QVERIFY(database);
    MapManager manager(database.get());
    QStringList messages;
    connect(&manager, &AbstractManager::showMessageDialog, this,
            [&messages](const QString &, const QString &text) { messages << text; });
    QList<AbstractActionParser *> parsers;
    connect(&manager, &MapManager::actionParserCreated, this,
            [&parsers](AbstractActionParser *parser) { parsers << parser; });
    QSignalSpy finished(&manager, &MapManager::mapImportFinished);

    const QString outside =
        writePackage(m_outside->filePath(QStringLiteral("none.vpkg")), {{QStringLiteral("alps.map"), "map"}});
    const QString inside = settings()->offlineMapsPath() + QStringLiteral("/broken.VPKG");
    QVERIFY(writeTestFile(inside, "no archive"));
    WarningRecorder recorder;
    manager.importMapAsync(outside, MapManager::L_NoLayer, -1);
    manager.importMapAsync(inside, MapManager::L_NoLayer, -1);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 20000);

    QVERIFY(parsers.isEmpty());
    const QString text = Translator::instance()->strErrorLoadingMapFile();
    // The two imports run at once, so their messages come in either order.
    messages.sort();
    QStringList expected{text.arg(QStringLiteral("none.vpkg")), text.arg(QStringLiteral("broken.VPKG"))};
    expected.sort();
    QCOMPARE(messages, expected);
    QVERIFY(QFileInfo::exists(outside));
    QVERIFY(!QFileInfo::exists(inside));
    QVERIFY(QDir(packagesFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

QTEST_MAIN(TestVordanthisMapPackageParser)
#include "tst_vordanthismappackageparser.moc"
