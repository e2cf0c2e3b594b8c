#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <sqlite3.h>

#include "support/testpaths.h"

// Starts the real program on the (virtual) display with the test's private HOME,
// waits for the first frame of the main window, and fails on any QML error.
class TestSmoke : public QObject
{
    Q_OBJECT

    // The schema version the program wrote into its main database, or empty.
    static QByteArray storedDatabaseVersion(const QString &path)
    {
        QByteArray version;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt *statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT app_value FROM APP_SETTINGS WHERE app_key = 'db_version'", -1,
                                   &statement, nullptr)
                    == SQLITE_OK
                && sqlite3_step(statement) == SQLITE_ROW)
                version = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return version;
    }
private slots:
    void startsAndStops_data()
    {
        QTest::addColumn<bool>("multiWindow");
        QTest::newRow("single window") << false;
        QTest::newRow("multi-window") << true;
    }
    void startsAndStops()
    {
        QFETCH(bool, multiWindow);
        {
            QSettings store("vordanthis.ui", "Vordanthis");
            store.setValue("desktopWindowMode", multiWindow);
        }

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_LOGGING_RULES", "vordanthis.app.info=true");
        // The first start shows the OpenStreetMap map: its tiles are asked of a closed port
        // of this machine, never of the public server.
        env.insert("VORDANTHIS_TEST_OSM_TILE_SERVER", "http://127.0.0.1:9");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);

        // The virtual display is shared by every test running in parallel and may refuse a
        // connection now and then: such a start is tried again, any other failure is not.
        QByteArray output;
        for (int attempt = 0; attempt < 3; ++attempt) {
            output.clear();
            program.start(testpaths::build(VORDANTHIS_BINARY), QStringList());
            QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
            QElapsedTimer clock;
            clock.start();
            while (!output.contains("main window shown") && clock.elapsed() < 60000
                   && program.state() == QProcess::Running) {
                program.waitForReadyRead(200);
                output += program.readAll();
            }
            output += program.readAll();
            if (program.state() == QProcess::Running || !output.contains("could not connect to display"))
                break;
            program.waitForFinished(5000);
            QTest::qWait(500);
        }
        QVERIFY2(output.contains("main window shown"), output.constData());

        // Give late bindings a moment to complain.
        QTest::qWait(1000);
        output += program.readAll();

        program.terminate();
        QVERIFY(program.waitForFinished(20000));
        output += program.readAll();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        // The settings were saved on exit (every key) and the data folder tree exists.
        {
            QSettings store("vordanthis.ui", "Vordanthis");
            QVERIFY2(store.allKeys().size() > 100, qPrintable(store.allKeys().join(' ')));
            QCOMPARE(store.value("desktopWindowMode").toBool(), multiWindow);
            QCOMPARE(store.value("offlineMapsPath").toString(), QStringLiteral("/::REPLACE_ME::/Offline maps"));
            // The first window was placed inside the screen (1920 x 1080 under test.sh),
            // larger than the narrow default, and its state was stored on SIGTERM.
            const QRect window(store.value("desktopMainWindowPos").toPoint(),
                               store.value("desktopMainWindowSize").toSize());
            QVERIFY2(QRect(0, 0, 1920, 1080).contains(window), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                              .arg(window.x())
                                                                              .arg(window.y())
                                                                              .arg(window.width())
                                                                              .arg(window.height())));
            QVERIFY(window.width() > 800);
        }
        const QString dataRoot = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).first()
                                 + QStringLiteral("/Vordanthis");
        for (const char *folder : {"cached_maps", "cached_styles", "cached_icons", "cached_media", "cached_dem",
                                   "Offline maps", "Offline overlays", "Exported tracks", "Screenshots", "Misc"})
            QVERIFY2(QFileInfo(dataRoot + "/" + folder).isDir(), folder);
        QCOMPARE(storedDatabaseVersion(dataRoot + QStringLiteral("/maindb.sqlite")), QByteArray("8"));

        static const char *const failures[] = {"QQmlApplicationEngine failed",
                                               "is not a type",
                                               "ReferenceError",
                                               "TypeError",
                                               "qrc:/qml/",
                                               "Cannot assign",
                                               "Unable to assign"};
        for (const char *failure : failures)
            QVERIFY2(!output.contains(failure), output.constData());
    }
};

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
