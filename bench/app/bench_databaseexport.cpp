// Exporting the main database: AppManager::exportAppDatabase (the handler of the settings
// form's "Export app database" button: the facade's online backup into a temporary file,
// then the rename) against a bare loop over the SQLite C API (sqlite3_backup_init,
// sqlite3_backup_step(-1), sqlite3_backup_finish between two plain connections), on the same
// generated database of about 200 MB, best of ROUNDS each. Goal: within 1.2x of the bare
// backup. Exits 1 when it is not. Without a display run it with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <limits>

#include "app/appmanager.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"

namespace {

constexpr int ROUNDS = 3;
constexpr int ROWS = 50000;
constexpr int ROW_BYTES = 4000;

// The database to export: a table of ROWS blobs of ROW_BYTES each beside the program's own.
bool generate(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    bool ok =
        sqlite3_exec(db, "CREATE TABLE filler (id INTEGER PRIMARY KEY, data BLOB); BEGIN;", nullptr, nullptr, nullptr)
        == SQLITE_OK;
    sqlite3_stmt *insert = nullptr;
    ok = ok
         && sqlite3_prepare_v2(db, "INSERT INTO filler (data) VALUES (randomblob(?1))", -1, &insert, nullptr)
                == SQLITE_OK;
    for (int row = 0; ok && row < ROWS; ++row) {
        sqlite3_bind_int(insert, 1, ROW_BYTES);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

bool bareBackup(const QString &source, const QString &target)
{
    sqlite3 *from = nullptr;
    sqlite3 *to = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
              && sqlite3_open(QFile::encodeName(target).constData(), &to) == SQLITE_OK;
    if (ok) {
        sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
    sqlite3_close(to);
    sqlite3_close(from);
    return ok;
}

template<typename F>
double bestTime(const QString &target, F run)
{
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < ROUNDS; ++round) {
        QFile::remove(target);
        QElapsedTimer timer;
        timer.start();
        if (!run())
            return -1;
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    QFile::remove(target);
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTextStream out(stdout);

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("maindb.sqlite"));
    const QString target = dir.filePath(QStringLiteral("export.sqlite"));
    if (!dir.isValid() || !generate(source)) {
        out << "cannot generate the database in " << dir.path() << "\n";
        return 1;
    }
    const double megabytes = QFileInfo(source).size() / 1e6;

    const double bare = bestTime(target, [&]() { return bareBackup(source, target); });

    DatabaseManager::init(dir.path(), QStringLiteral("maindb.sqlite"));
    AppManager manager;
    bool succeeded = false;
    QObject::connect(&manager, &AbstractManager::showToast, &manager,
                     [&succeeded](const QString &, bool, int) { succeeded = true; });
    const double handler = bestTime(target, [&]() {
        succeeded = false;
        manager.exportAppDatabase({target});
        return succeeded;
    });
    if (bare < 0 || handler < 0) {
        out << "an export failed\n";
        return 1;
    }

    const double ratio = handler / bare;
    out << "database: " << QString::number(megabytes, 'f', 0) << " MB, best of " << ROUNDS << " rounds\n";
    out << "bare sqlite3_backup_step(-1):      " << QString::number(bare * 1000, 'f', 0) << " ms\n";
    out << "AppManager::exportAppDatabase:     " << QString::number(handler * 1000, 'f', 0) << " ms\n";
    out << "ratio: " << QString::number(ratio, 'f', 2) << " (goal: at most 1.20)\n";
    return ratio <= 1.2 ? 0 : 1;
}
