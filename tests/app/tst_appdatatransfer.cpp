#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

#include "app/appmanager.h"
#include "app/filepickerobject.h"
#include "app/settingsformtesting.h"
#include "core/storage/databasemanager.h"
#include "core/storage/teststorageitem.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"
#include "settings/globalsettings.h"
#include "support/filesizelimit.h"
#include "support/unprivilegedfileaccess.h"
#include "ui/buttonfield.h"
#include "ui/genericfieldlist.h"

namespace {

const char *const ERROR_COPYING =
    "Error while copying file '%1'. Make sure that there is sufficient free space available.";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QStringList query(const QString &path, const QString &sql)
{
    vdsqlite::SQLiteDatabase database(path, SQLITE_OPEN_READONLY);
    vdsqlite::SQLiteStatement statement(&database);
    statement.Prepare(sql);
    QStringList rows;
    while (statement.FetchRow())
        rows << statement.GetColumnString(0);
    return rows;
}

void execute(const QString &path, const QString &sql)
{
    vdsqlite::SQLiteDatabase database(path);
    database.ExecuteSql(sql);
}

// A main database as this program makes it, holding rows storage items named name.
void makeMainDatabase(const QString &path, const QString &name, int rows)
{
    DatabaseManager database(path);
    for (int i = 0; i < rows; ++i) {
        TestStorageItem item;
        item.name = name;
        database.saveStorageItem(&item);
    }
}

} // namespace

// The four transfer buttons of the settings form, answered through the desktop file dialogs:
// the database export (a consistent copy, never onto its own source), the database import
// (only a usable database becomes the restore file) and the settings file in both directions.
class TestAppDataTransfer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppManager> m_manager;
    GlobalSettings *m_settings = nullptr;
    QTemporaryDir m_dir;
    QString m_answer;
    QStringList m_startFolders;

    QString mainPath() const { return DatabaseManager::instance()->databasePath(); }
    QString restorePath() const { return DatabaseManager::importDatabasePath(m_settings->mainDatabasePath()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Opens the settings form, clicks the button and answers its picker with answer.
    void click(const QString &label, const QString &answer)
    {
        m_answer = answer;
        GenericFieldList *form = openFieldEdit(m_manager.get(), "showAppSettings", QStringLiteral("Settings"));
        QVERIFY(form);
        ButtonField *button = nullptr;
        for (int row = 0; row < form->count() && !button; ++row) {
            if (form->at(row)->label() == label)
                button = qobject_cast<ButtonField *>(form->at(row));
        }
        QVERIFY(button);
        emit button->clicked();
        delete form;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QDir::homePath().startsWith(QDir::tempPath()),
                 "run through CTest: the test writes the settings store");
        QVERIFY(m_dir.isValid());
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        qRegisterMetaType<FilePickerObject *>();
        m_settings = GlobalSettings::instance();
        m_settings->update_lastAppVersion(AppManager::CURRENT_APP_VERSION);
        m_settings->selectLanguage(QStringLiteral("en"));
        QVERIFY(!m_settings->mainDatabasePath().isEmpty());
        DatabaseManager::init(m_settings->mainDatabasePath(), QStringLiteral("maindb.sqlite"));
        QVERIFY(DatabaseManager::instance() && DatabaseManager::instance()->isOpen());
        m_manager = std::make_unique<AppManager>();

        DesktopFileDialogs &dialogs = AppManager::desktopFileDialogs();
        dialogs.openFile = [this](const QString &, const QString &folder, const QString &) {
            m_startFolders << folder;
            return m_answer;
        };
        dialogs.saveFile = [this](const QString &, const QString &proposed, const QString &) {
            m_startFolders << QDir::cleanPath(proposed);
            return m_answer;
        };
    }

    void init()
    {
        m_startFolders.clear();
        QFile::remove(restorePath());
    }

    void cleanupTestCase()
    {
        m_manager.reset();
        delete GlobalSettings::instance();
    }

    void pickers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("filters");

        QTest::newRow("export database") << "Export app database"
                                         << "Export app database" << int(FilePickerObject::FSM_Save)
                                         << int(FilePickerObject::FT_Track) << "All files (*.*);; (*.sqlite)";
        QTest::newRow("import database") << "Import app database"
                                         << "Import app database" << int(FilePickerObject::FSM_Single)
                                         << int(FilePickerObject::FT_Track) << "All files (*.*);; (*.sqlite)";
        QTest::newRow("export settings") << "Export settings"
                                         << "Export app database" << int(FilePickerObject::FSM_Save)
                                         << int(FilePickerObject::FT_Generic) << " (*.vds)";
        QTest::newRow("import settings") << "Import settings"
                                         << "Import app database" << int(FilePickerObject::FSM_Single)
                                         << int(FilePickerObject::FT_Track) << " (*.vds);;All files (*.*)";
    }

    // Each picker as the table of buttons has it; cancelling changes nothing, also not the
    // shared start folder.
    void pickers()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(int, mode);
        QFETCH(int, fileType);
        QFETCH(QString, filters);
        m_settings->update_lastAppDatabaseExportPath(m_dir.path());
        QSignalSpy requests(m_manager.get(), &AbstractManager::requestFilePicker);
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        SettingsSpies spies(m_settings);
        const QByteArray mainBefore = readAll(mainPath());

        click(button, QString());
        QCOMPARE(requests.count(), 1);
        QPointer<FilePickerObject> picker = requests.at(0).at(0).value<FilePickerObject *>();
        QVERIFY(picker);
        QCOMPARE(picker->title(), title);
        QCOMPARE(int(picker->selectionMode()), mode);
        QCOMPARE(int(picker->fileType()), fileType);
        QCOMPARE(picker->startPath(), m_dir.path());
        QCOMPARE(FilePickerObject::toNameFilters(picker), filters);
        QCOMPARE(m_startFolders, QStringList(m_dir.path()));

        QCOMPARE(toasts.count(), 0);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(spies.emitted(), QStringList());
        QVERIFY(!QFile::exists(restorePath()));
        QCOMPARE(readAll(mainPath()), mainBefore);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!picker);
    }

    // A file chosen in any transfer makes its folder the start folder of all four.
    void sharedStartFolder()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("chosen"));
        const QString folder = path(QStringLiteral("chosen"));
        click(QStringLiteral("Export settings"), folder + QStringLiteral("/backup.vds"));
        QCOMPARE(m_settings->lastAppDatabaseExportPath(), folder);
        m_startFolders.clear();
        for (const char *button : {"Export app database", "Import app database", "Export settings", "Import settings"})
            click(QString::fromLatin1(button), QString());
        QCOMPARE(m_startFolders, (QStringList{folder, folder, folder, folder}));
    }

    void exportDatabase_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("succeeds");

        QTest::newRow("new file") << "export/new.sqlite" << true;
        QTest::newRow("over a longer file") << "export/longer.sqlite" << true;
        QTest::newRow("onto the main database") << "<main>" << false;
        QTest::newRow("onto the waiting restore file") << "<restore>" << false;
        QTest::newRow("into a missing folder") << "missing/new.sqlite" << false;
        QTest::newRow("into a read-only folder") << "readonly/new.sqlite" << false;
    }

    // The export is the database as it stood when it began, also while another thread keeps
    // writing through the storage facade; a refused or failed export leaves every file as it was.
    void exportDatabase()
    {
        QFETCH(QString, target);
        QFETCH(bool, succeeds);
        QDir(m_dir.path()).mkpath(QStringLiteral("export"));
        QDir(m_dir.path()).mkpath(QStringLiteral("readonly"));
        QFile::setPermissions(path(QStringLiteral("readonly")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        makeMainDatabase(path(QStringLiteral("waiting.sqlite")), QStringLiteral("waiting"), 1);
        QVERIFY(QFile::copy(path(QStringLiteral("waiting.sqlite")), restorePath()));
        const QString file = target == QLatin1String("<main>")      ? mainPath()
                             : target == QLatin1String("<restore>") ? restorePath()
                                                                    : path(target);
        if (target.contains(QLatin1String("longer")))
            QVERIFY(writeFile(file, QByteArray(8 * 1024 * 1024, 'x')));
        const QByteArray fileBefore = readAll(file);
        const QByteArray restoreBefore = readAll(restorePath());
        const QStringList folderBefore = QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files, QDir::Name);

        // A writer that keeps committing rows through the facade until the export is over.
        const QString countRows = QStringLiteral("SELECT count(*) FROM STORAGE_ENTRIES");
        const int rowsBefore = query(mainPath(), countRows).value(0).toInt();
        std::atomic<bool> stop(false);
        std::atomic<int> committed(0);
        std::unique_ptr<QThread> writer(QThread::create([&stop, &committed]() {
            while (!stop.load()) {
                TestStorageItem item;
                item.name = QStringLiteral("written");
                if (DatabaseManager::instance()->saveStorageItem(&item))
                    committed.fetch_add(1);
            }
        }));
        writer->start();
        while (committed.load() < 20)
            QThread::msleep(1);

        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        const int committedBefore = committed.load();
        {
            // As any user: root, too, is refused the read-only folder.
            const UnprivilegedFileAccess unprivileged;
            QVERIFY(unprivileged.isActive());
            click(QStringLiteral("Export app database"), file);
        }
        stop.store(true);
        QVERIFY(writer->wait(60000));

        if (succeeds) {
            // The confirmation names the file written.
            QCOMPARE(toasts.count(), 1);
            QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("Saved to %1.").arg(QDir::toNativeSeparators(file)));
            QCOMPARE(messages.count(), 0);
            QCOMPARE(query(file, QStringLiteral("PRAGMA integrity_check")), QStringList(QStringLiteral("ok")));
            const int rows = query(file, countRows).value(0).toInt();
            QVERIFY2(rows >= rowsBefore + committedBefore,
                     qPrintable(QStringLiteral("%1 < %2").arg(rows).arg(rowsBefore + committedBefore)));
            // Nothing but the copy is left behind.
            QStringList expected = folderBefore;
            if (!expected.contains(QFileInfo(file).fileName()))
                expected.append(QFileInfo(file).fileName());
            expected.sort();
            QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files, QDir::Name), expected);
        } else {
            QCOMPARE(toasts.count(), 0);
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Error"));
            QCOMPARE(messages.at(0).at(1).toString(), QString::fromLatin1(ERROR_COPYING).arg(mainPath()));
            if (target != QLatin1String("<main>"))
                QCOMPARE(readAll(file), fileBefore);
            QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files, QDir::Name), folderBefore);
        }
        QCOMPARE(readAll(restorePath()), restoreBefore);
        QCOMPARE(query(mainPath(), QStringLiteral("PRAGMA integrity_check")), QStringList(QStringLiteral("ok")));
        QFile::setPermissions(path(QStringLiteral("readonly")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Exporting onto the main database leaves it byte for byte as it was.
    void exportOntoMainDatabaseKeepsIt()
    {
        const QByteArray before = readAll(mainPath());
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        click(QStringLiteral("Export app database"),
              m_settings->mainDatabasePath() + QStringLiteral("/./maindb.sqlite"));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(readAll(mainPath()), before);
    }

    void importDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("database made by the program") << "main" << false << true;
        QTest::newRow("replacing a waiting one") << "main" << true << true;
        QTest::newRow("text file") << "text" << true << false;
        QTest::newRow("text file, none waiting") << "text" << false << false;
        QTest::newRow("truncated database") << "truncated" << false << false;
        QTest::newRow("without APP_SETTINGS") << "foreign" << false << false;
        QTest::newRow("without db_version") << "noversion" << true << false;
        QTest::newRow("missing file") << "missing" << false << false;
        QTest::newRow("the waiting restore file") << "restore" << true << false;
    }

    // Only a database that the next start will swap in becomes the restore file; anything
    // else is refused at once and leaves a waiting restore file as it was.
    void importDatabase()
    {
        QFETCH(QString, kind);
        QFETCH(bool, waiting);
        QFETCH(bool, accepted);
        const QString source =
            kind == QLatin1String("restore") ? restorePath() : path(kind + QStringLiteral(".sqlite"));
        QFile::remove(source);
        if (waiting) {
            makeMainDatabase(path(QStringLiteral("waiting.sqlite")), QStringLiteral("waiting"), 1);
            QFile::remove(restorePath());
            QVERIFY(QFile::copy(path(QStringLiteral("waiting.sqlite")), restorePath()));
        }
        if (kind == QLatin1String("main") || kind == QLatin1String("truncated") || kind == QLatin1String("noversion"))
            makeMainDatabase(source, QStringLiteral("imported"), 50);
        if (kind == QLatin1String("truncated"))
            QVERIFY(QFile::resize(source, QFileInfo(source).size() / 2));
        if (kind == QLatin1String("noversion"))
            execute(source, QStringLiteral("DELETE FROM APP_SETTINGS WHERE app_key = 'db_version'"));
        if (kind == QLatin1String("foreign"))
            execute(source, QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"));
        if (kind == QLatin1String("text"))
            QVERIFY(writeFile(source, "SQLite format 3 is what this text is not\n"));
        const QByteArray restoreBefore = readAll(restorePath());
        const QByteArray mainBefore = readAll(mainPath());

        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        click(QStringLiteral("Import app database"), source);
        QCOMPARE(messages.count(), 1);
        if (accepted) {
            QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Success"));
            QCOMPARE(messages.at(0).at(1).toString(), QStringLiteral("Please restart the app now."));
            QCOMPARE(readAll(restorePath()), readAll(source));
        } else {
            QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Error"));
            QCOMPARE(messages.at(0).at(1).toString(), QString::fromLatin1(ERROR_COPYING).arg(source));
            QCOMPARE(QFile::exists(restorePath()), waiting);
            QCOMPARE(readAll(restorePath()), restoreBefore);
        }
        // The running database is left alone until the next start.
        QCOMPARE(readAll(mainPath()), mainBefore);
        QCOMPARE(m_settings->lastAppDatabaseExportPath(), QFileInfo(source).absolutePath());
    }

    // The settings file holds exactly the new text, also over a longer file, and imports again.
    void exportSettingsOverLongerFile()
    {
        const QString file = path(QStringLiteral("long.vds"));
        QVERIFY(writeFile(file, QByteArray(200 * 1024, ' ') + "trailing"));
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        click(QStringLiteral("Export settings"), file);
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("Saved to %1.").arg(QDir::toNativeSeparators(file)));
        QCOMPARE(toasts.at(0).at(1).toBool(), true);
        QCOMPARE(toasts.at(0).at(2).toInt(), 5000);
        const QByteArray text = readAll(file);
        QVERIFY(!text.contains("trailing"));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(document.object().value(QStringLiteral("version")).toInt(), 8);

        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        QSignalSpy close(m_manager.get(), &AbstractManager::requestCurrentSubViewClose);
        click(QStringLiteral("Import settings"), file);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Success"));
        QCOMPARE(messages.at(0).at(1).toString(),
                 QStringLiteral("The settings have been successfully imported. It is recommended to restart (kill) "
                                "the app now."));
        QCOMPARE(close.count(), 1);
        QCOMPARE(close.at(0).at(0).toInt(), -1);
    }

    // A file that cannot be written is named to the user; an earlier export stays as it was,
    // also when the disk is full and refuses the last bytes at the commit.
    void exportSettingsFails_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("missing folder") << "nowhere/settings.vds" << false;
        QTest::newRow("full disk over an earlier export") << "earlier.vds" << true;
    }
    void exportSettingsFails()
    {
        QFETCH(QString, file);
        QFETCH(bool, fullDisk);
        const QString target = path(file);
        const QByteArray earlier = "{\"version\": 8, \"settings\": {}}";
        if (fullDisk)
            QVERIFY(writeFile(target, earlier));
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        {
            std::unique_ptr<FileSizeLimit> limit(fullDisk ? new FileSizeLimit(100) : nullptr);
            QVERIFY(!limit || limit->isActive());
            click(QStringLiteral("Export settings"), target);
        }
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.at(0).at(0).toString(),
                 QStringLiteral("Error while creating file '%1'. Make sure that there is sufficient free space "
                                "available.")
                     .arg(QDir::toNativeSeparators(target)));
        QCOMPARE(toasts.at(0).at(1).toBool(), true);
        QCOMPARE(toasts.at(0).at(2).toInt(), 5000);
        QVERIFY(!QFile::exists(path(QStringLiteral("nowhere"))));
        if (fullDisk) {
            QCOMPARE(readAll(target), earlier);
            QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("earlier*")}, QDir::Files | QDir::Hidden),
                     QStringList{"earlier.vds"});
        }
    }

    void importSettingsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("array") << QByteArray("[{\"settings\": {\"keepScreenOn\": true}}]");
        QTest::newRow("object without settings") << QByteArray("{\"version\": 8, \"keepScreenOn\": true}");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("keepScreenOn=true\n");
    }

    // A file that is no settings file changes nothing, shows the error and keeps the dialog.
    void importSettingsRefused()
    {
        QFETCH(QByteArray, content);
        m_settings->set_keepScreenOn(false);
        const QString file = path(QStringLiteral("refused.vds"));
        QVERIFY(writeFile(file, content));
        SettingsSpies spies(m_settings);
        QSignalSpy toasts(m_manager.get(), &AbstractManager::showToast);
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        QSignalSpy close(m_manager.get(), &AbstractManager::requestCurrentSubViewClose);
        click(QStringLiteral("Import settings"), file);
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("Error"));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(close.count(), 0);
        QCOMPARE(m_settings->keepScreenOn(), false);
        spies.clear();
        QCOMPARE(spies.emitted(), QStringList());
    }

    // A service token never reaches the file; importing the file keeps the stored one.
    void credentialsStayHere()
    {
        m_settings->set_liveTrackingPluginsData(
            {{QStringLiteral("102"), QVariantMap{{QStringLiteral("vd_usertoken"), QStringLiteral("u-secret")},
                                                 {QStringLiteral("vd_trackname"), QStringLiteral("Track")}}}});
        const QString file = path(QStringLiteral("credentials.vds"));
        click(QStringLiteral("Export settings"), file);
        const QByteArray text = readAll(file);
        QVERIFY(text.contains("Track"));
        QVERIFY(!text.contains("u-secret"));

        m_settings->set_liveTrackingPluginsData(
            {{QStringLiteral("102"), QVariantMap{{QStringLiteral("vd_usertoken"), QStringLiteral("kept")}}}});
        click(QStringLiteral("Import settings"), file);
        const QVariantMap service = m_settings->liveTrackingPluginsData().value(QStringLiteral("102")).toMap();
        QCOMPARE(service.value(QStringLiteral("vd_usertoken")).toString(), QStringLiteral("kept"));
        QCOMPARE(service.value(QStringLiteral("vd_trackname")).toString(), QStringLiteral("Track"));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    QApplication app(argc, argv);
    TestAppDataTransfer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appdatatransfer.moc"
