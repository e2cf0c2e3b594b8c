// The application manager runs the action parsers the map import hands it: the parser gets the
// manager as its targets, its file is removed after the end only when it lies in the data
// folder, and the parser is deleted once. A map download reaches the map import. A map package
// dropped on the program becomes the package parser, whose question the manager relays and
// which installs into the manager's own managers.

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/appmanager.h"
#include "app/questionobject.h"
#include "maps/abstractactionparser.h"
#include "maps/actionparsertargets.h"
#include "maps/mapfileobject.h"
#include "maps/mapmanager.h"
#include "maps/mapstyleobject.h"
#include "maps/mapstyleobjectlist.h"
#include "maps/stylemanager.h"
#include "maps/vordanthismappackageparser.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "support/testfiles.h"
#include "support/testwait.h"
#include "support/testzip.h"

class TestAppActionFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qRegisterMetaType<MapFileObject *>();
        qRegisterMetaType<QList<MapFileObject *>>();
        QVERIFY(m_outside.isValid());
        QVERIFY(QDir().mkpath(GlobalSettings::instance()->appRootPath()));
    }

    void fileRemovedOnlyInsideDataRoot_data()
    {
        QTest::addColumn<bool>("inside");
        QTest::newRow("inside the data folder: removed") << true;
        QTest::newRow("picked elsewhere: kept") << false;
    }

    void fileRemovedOnlyInsideDataRoot()
    {
        QFETCH(bool, inside);
        const QString folder = inside ? GlobalSettings::instance()->appRootPath() : m_outside.path();
        const QString path = folder + QStringLiteral("/actions.xml");
        QVERIFY(writeTestFile(path, "<locusActions/>"));

        AppManager manager;
        QPointer<AbstractActionParser> parser = AbstractActionParser::create(path);
        QVERIFY(parser);
        int destroyed = 0;
        connect(parser, &QObject::destroyed, this, [&destroyed]() { ++destroyed; });
        QSignalSpy finished(parser.data(), &AbstractActionParser::processingFinished);
        emit manager.mapManager()->actionParserCreated(parser);
        QCOMPARE(parser->targets(), static_cast<ActionParserTargets *>(&manager));
        QCOMPARE(parser->appManager(), static_cast<AbstractManager *>(&manager));
        // Without downloads the parser is done at once; its end is handled after the emitter returned.
        QCOMPARE(finished.count(), 1);
        QVERIFY(QFileInfo::exists(path));
        TRY_VERIFY(parser.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(destroyed, 1);
        QCOMPARE(QFileInfo::exists(path), !inside);
        QFile::remove(path);
    }

    void mapDownloadReachesMapImport()
    {
        FakeHttpServer server;
        QVERIFY(server.isListening());
        server.setResponse("/broken.map", FakeHttpResponse::ok("no map"));
        const QString path = m_outside.filePath(QStringLiteral("download.xml"));
        QVERIFY(writeTestFile(path, "<locusActions><download><source>" + server.url("/broken.map").toEncoded()
                                        + "</source><dest>/mapsVector/broken.map</dest></download></locusActions>"));

        AppManager manager;
        QSignalSpy imports(manager.mapManager(), &MapManager::mapImportFinished);
        QSignalSpy messages(&manager, &AbstractManager::showMessageDialog);
        manager.mapManager()->importMapAsync(path, MapManager::L_NoLayer, -1);
        // The action file itself ends its import without maps, then the downloaded file is imported.
        QTRY_COMPARE_WITH_TIMEOUT(imports.count(), 2, 20000);
        QCOMPARE(imports.at(0).at(0).toString(), path);
        const QString downloaded = GlobalSettings::instance()->offlineMapsPath() + QStringLiteral("/broken.map");
        QCOMPARE(imports.at(1).at(0).toString(), downloaded);
        // No map in it: the import names the file and removes it from the data folder.
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.at(0).at(1).toString().contains(QLatin1String("broken.map")));
        QVERIFY(!QFileInfo::exists(downloaded));
        QVERIFY(QFileInfo::exists(path));
    }

    // The question of a package reaches the user; declining it ends the package: the parser
    // is deleted, its working folder and the package (here in the data folder) removed.
    void mapPackageAsksAndEnds()
    {
        const QString path = GlobalSettings::instance()->offlineMapsPath() + QStringLiteral("/alps.vpkg");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(makeZip(path, {{QStringLiteral("manifest.json"),
                                "{\"commands\": [{\"command\": \"preimportmessage\", "
                                "\"title\": {\"default\": \"Alps\"}, \"message\": {\"default\": \"Install?\"}}]}"}}));

        AppManager manager;
        QPointer<AbstractActionParser> parser;
        connect(manager.mapManager(), &MapManager::actionParserCreated, this,
                [&parser](AbstractActionParser *created) { parser = created; });
        QList<QPointer<QuestionObject>> questions;
        connect(&manager, &AbstractManager::showQuestionDialog, this,
                [&questions](QObject *object) { questions << qobject_cast<QuestionObject *>(object); });
        manager.mapManager()->importMapAsync(path, MapManager::L_NoLayer, -1);
        QVERIFY(parser);
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions.first());
        QCOMPARE(questions.first()->title(), QStringLiteral("Alps"));
        QCOMPARE(questions.first()->message(), QStringLiteral("Install?"));
        auto *package = qobject_cast<VordanthisMapPackageParser *>(parser.data());
        QVERIFY(package);
        const QString workingFolder = package->extractionFolder();
        QVERIFY(QFileInfo::exists(package->manifestFile()));

        emit questions.first()->finished(QuestionObject::R_Cancel);
        TRY_VERIFY(parser.isNull());
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!QFileInfo::exists(workingFolder));
    }

    // The package parser the manager gets installs into the manager's own managers and shows
    // its closing message through it.
    void mapPackageInstallsIntoTheManagers()
    {
        const QString path = m_outside.filePath(QStringLiteral("style.vpkg"));
        QVERIFY(makeZip(path, {{QStringLiteral("manifest.json"),
                                "{\"styles\": [{\"file\": \"t.xml\", \"uniqueId\": \"u\", \"load_in_layer\": -1}], "
                                "\"commands\": [{\"command\": \"postimportmessage\", "
                                "\"title\": {\"default\": \"Style\"}, \"message\": {\"default\": \"Done\"}}]}"},
                               {QStringLiteral("t.xml"), "<rendertheme></rendertheme>"}}));

        AppManager manager;
        QPointer<AbstractActionParser> parser;
        connect(manager.mapManager(), &MapManager::actionParserCreated, this,
                [&parser](AbstractActionParser *created) { parser = created; });
        QStringList messages;
        connect(&manager, &AbstractManager::showMessageDialog, this,
                [&messages](const QString &title, const QString &text) { messages << title + ": " + text; });
        manager.mapManager()->importMapAsync(path, MapManager::L_NoLayer, -1);
        QVERIFY(parser);
        QTRY_VERIFY_WITH_TIMEOUT(parser.isNull(), 20000);
        QCOMPARE(messages, QStringList{"Style: Done"});
        MapStyleObjectList *styles = manager.mapManager()->styleManager()->mapStyleListSource();
        QCOMPARE(styles->count(), 1);
        QCOMPARE(styles->at(0)->getUniqueStyleId(), QStringLiteral("u"));
        QVERIFY(QFileInfo::exists(styles->at(0)->filename()));
        QVERIFY(QFileInfo::exists(path));
    }

private:
    QTemporaryDir m_outside;
};

QTEST_MAIN(TestAppActionFiles)
#include "tst_appactionfiles.moc"
