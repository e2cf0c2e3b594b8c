#include "core/storage/databaserestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "core/storage/databasemanager.h"
#include "core/storage/storagelogging.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"

namespace {

const char SQLITE_HEADER[] = "SQLite format 3";
const char *const SQL_INTEGRITY_CHECK = "PRAGMA integrity_check;";
const char *const INTEGRITY_OK = "ok";
const char *const BACKUP_INFIX = "_replaced";
// The tables every version of the main database has had.
const char *const SQL_MAIN_TABLES = "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                                    "('APP_SETTINGS', 'MAPS', 'MAPSTYLES', 'GENERIC_CATEGORY', 'TRACKS', "
                                    "'TRACK_SEGMENT', 'TRACK_POINT');";
const int MAIN_TABLE_COUNT = 7;
const char *const SQL_CODE_OBJECTS = "SELECT type || ' ' || name FROM sqlite_master WHERE type IN ('trigger', 'view');";
const char *const SQL_SCHEMA_VERSION = "SELECT app_value FROM APP_SETTINGS WHERE app_key = 'db_version';";
const char *const SQL_TABLE_DEFINITIONS = "SELECT name || ': ' || sql FROM sqlite_master WHERE type = 'table';";
// The column of each main table that no upgrade can add later: its integer primary key. The
// other columns of any version are added by the upgrade when the file is opened.
const QList<QPair<const char *, const char *>> MAIN_TABLE_KEYS{
    {"APP_SETTINGS", "id"},    {"MAPS", "map_id"},
    {"MAPSTYLES", "style_id"}, {"GENERIC_CATEGORY", "wp_cat_id"},
    {"TRACKS", "track_id"},    {"TRACK_SEGMENT", "segment_id"},
    {"TRACK_POINT", "tp_id"},
};

// Whether the file has more than one name (a hard link): swapped in, the live database would
// share its contents with a file elsewhere.
bool hasOtherNames(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && info.st_nlink > 1;
#else
    Q_UNUSED(path)
    return false;
#endif
}

// Folds a journal or write-ahead log left beside the restore file into it, so that no row
// that is only there is lost and no companion stays behind to be applied to another file.
// False when a companion is still there afterwards.
bool checkpoint(const QString &path, QString *problem)
{
    bool companions = false;
    for (const QString &suffix : DatabaseRestore::companionSuffixes())
        companions = companions || QFileInfo::exists(path + suffix);
    if (!companions)
        return true;
    try {
        vdsqlite::SQLiteDatabase database(path, SQLITE_OPEN_READWRITE);
        vdsqlite::SQLiteStatement statement(&database);
        statement.SqlStatement(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);"));
        statement.SqlStatement(QStringLiteral("PRAGMA journal_mode=DELETE;"));
    } catch (const vdsqlite::SQLiteException &e) {
        *problem = e.GetString();
        return false;
    }
    for (const QString &suffix : DatabaseRestore::companionSuffixes()) {
        if (QFileInfo::exists(path + suffix)) {
            *problem = QStringLiteral("%1 stays beside it").arg(QFileInfo(path + suffix).fileName());
            return false;
        }
    }
    return true;
}

} // namespace

DatabaseRestore::DatabaseRestore(const QString &databasePath, const QString &restorePath)
    : m_databasePath(databasePath)
    , m_restorePath(restorePath)
    , m_rename([](const QString &from, const QString &to) { return QFile::rename(from, to); })
{
}

void DatabaseRestore::setRenameFunction(RenameFunction rename)
{
    m_rename = std::move(rename);
}

const QStringList &DatabaseRestore::companionSuffixes()
{
    static const QStringList suffixes{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
    return suffixes;
}

bool DatabaseRestore::isUsableDatabase(const QString &path, QString *error, Reason *reason)
{
    auto refuse = [error, reason](Reason why, const QString &text) {
        if (error)
            *error = text;
        if (reason)
            *reason = why;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(RR_NotADatabase, file.errorString());
    const QByteArray header = file.read(sizeof(SQLITE_HEADER));
    file.close();
    if (header != QByteArray(SQLITE_HEADER, sizeof(SQLITE_HEADER)))
        return refuse(RR_NotADatabase, QStringLiteral("not an SQLite database"));
    try {
        vdsqlite::SQLiteDatabase database(path, SQLITE_OPEN_READONLY);
        vdsqlite::SQLiteStatement statement(&database);
        auto column = [&statement](const char *sql) {
            statement.Prepare(QLatin1String(sql));
            QStringList values;
            while (statement.FetchRow())
                values.append(statement.GetColumnString(0));
            statement.FreeQuery();
            return values;
        };
        const QStringList problems = column(SQL_INTEGRITY_CHECK);
        if (problems != QStringList(QLatin1String(INTEGRITY_OK)))
            return refuse(RR_Damaged, QStringLiteral("integrity check failed: ") + problems.join(QStringLiteral("; ")));
        if (column(SQL_MAIN_TABLES).value(0).toInt() != MAIN_TABLE_COUNT)
            return refuse(RR_ForeignDatabase, QStringLiteral("not a main database: tables are missing"));
        const QStringList codeObjects = column(SQL_CODE_OBJECTS);
        if (!codeObjects.isEmpty())
            return refuse(RR_ForeignDatabase,
                          QStringLiteral("not a main database: it holds ") + codeObjects.join(QStringLiteral(", ")));
        for (const QString &definition : column(SQL_TABLE_DEFINITIONS)) {
            static const QRegularExpression checkConstraint(QStringLiteral("\\bCHECK\\s*\\("),
                                                            QRegularExpression::CaseInsensitiveOption);
            if (definition.contains(checkConstraint))
                return refuse(RR_ForeignDatabase, QStringLiteral("not a main database: table %1 has a CHECK constraint")
                                                      .arg(definition.section(QLatin1Char(':'), 0, 0)));
        }
        for (const auto &table : MAIN_TABLE_KEYS) {
            bool keyed = false;
            statement.Prepare(QStringLiteral("PRAGMA table_info(%1);").arg(QLatin1String(table.first)));
            while (statement.FetchRow()) {
                keyed = keyed
                        || (statement.GetColumnString(QStringLiteral("name")) == QLatin1String(table.second)
                            && statement.GetColumnInt(QStringLiteral("pk")) == 1
                            && statement.GetColumnString(QStringLiteral("type"))
                                       .compare(QLatin1String("INTEGER"), Qt::CaseInsensitive)
                                   == 0);
            }
            statement.FreeQuery();
            if (!keyed)
                return refuse(RR_ForeignDatabase, QStringLiteral("not a main database: table %1 has no key column %2")
                                                      .arg(QLatin1String(table.first), QLatin1String(table.second)));
        }
        const QStringList versions = column(SQL_SCHEMA_VERSION);
        if (versions.isEmpty())
            return refuse(RR_ForeignDatabase, QStringLiteral("not a main database: it has no schema version"));
        // One plain decimal number, as this program writes it.
        static const QRegularExpression plainNumber(QStringLiteral("^[0-9]{1,9}$"));
        if (versions.size() != 1 || !plainNumber.match(versions.first()).hasMatch() || versions.first().toInt() < 1)
            return refuse(RR_ForeignDatabase, QStringLiteral("not a main database: schema version \"%1\"")
                                                  .arg(versions.join(QStringLiteral("\", \""))));
        const int version = versions.first().toInt();
        if (version > DatabaseManager::CURRENT_SCHEMA_VERSION)
            return refuse(RR_NewerVersion, QStringLiteral("schema version %1 is newer than this program's %2")
                                               .arg(version)
                                               .arg(DatabaseManager::CURRENT_SCHEMA_VERSION));
    } catch (const vdsqlite::SQLiteException &e) {
        return refuse(RR_NotADatabase, e.GetString());
    }
    return true;
}

QString DatabaseRestore::freeBackupPath() const
{
    const QFileInfo info(m_databasePath);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 1;; ++n) {
        const QString name = info.completeBaseName() + QLatin1String(BACKUP_INFIX)
                             + (n > 1 ? QStringLiteral("_%1").arg(n) : QString()) + suffix;
        const QString candidate = info.dir().filePath(name);
        bool taken = QFileInfo::exists(candidate);
        for (const QString &companion : companionSuffixes())
            taken = taken || QFileInfo::exists(candidate + companion);
        if (!taken)
            return candidate;
    }
}

DatabaseRestore::Result DatabaseRestore::run()
{
    m_errorText.clear();
    m_reason = RR_None;
    m_backupPath.clear();
    // A link is looked at itself, never followed: a dangling link or one to itself exists too.
    const QFileInfo restoreInfo(m_restorePath);
    if (restoreInfo.isSymLink()) {
        fail(RR_SymbolicLink,
             QStringLiteral("Restore file %1 is a symbolic link; it was left in place").arg(m_restorePath));
        return R_Failed;
    }
    if (!restoreInfo.exists())
        return R_NothingToRestore;
    if (!restoreInfo.isFile()) {
        fail(RR_NotAFile, QStringLiteral("Restore file is not a file: %1").arg(m_restorePath));
        return R_Failed;
    }
    if (hasOtherNames(m_restorePath)) {
        fail(RR_NotAFile,
             QStringLiteral("Restore file %1 has other names (hard links); it was left in place").arg(m_restorePath));
        return R_Failed;
    }
    QString problem;
    Reason reason = RR_None;
    if (!checkpoint(m_restorePath, &problem)) {
        fail(RR_NotADatabase, QStringLiteral("Restore file %1 is not a usable database (%2); it was left in place")
                                  .arg(m_restorePath, problem));
        return R_Failed;
    }
    if (!isUsableDatabase(m_restorePath, &problem, &reason)) {
        fail(reason, QStringLiteral("Restore file %1 is not a usable database (%2); it was left in place")
                         .arg(m_restorePath, problem));
        return R_Failed;
    }

    // Every rename done so far, so that a failure can put each file back.
    QList<QPair<QString, QString>> moved;
    auto undo = [this, &moved]() {
        for (auto it = moved.crbegin(); it != moved.crend(); ++it) {
            if (!m_rename(it->second, it->first))
                qCCritical(lcStorage).noquote().nospace() << "Error moving " << it->second << " back to " << it->first;
        }
    };

    const QString backup = freeBackupPath();
    const QStringList suffixes = QStringList(QString()) + companionSuffixes();
    for (const QString &suffix : suffixes) {
        const QString from = m_databasePath + suffix;
        if (!QFileInfo(from).isFile())
            continue;
        const QString to = backup + suffix;
        if (!m_rename(from, to)) {
            undo();
            fail(RR_RenameFailed, QStringLiteral("Error while renaming %1 to %2; the restore file %3 was left in place")
                                      .arg(from, to, m_restorePath));
            return R_Failed;
        }
        moved.append({from, to});
    }

    if (!m_rename(m_restorePath, m_databasePath)) {
        undo();
        fail(RR_RenameFailed, QStringLiteral("Error while renaming %1 to %2; the old database was kept")
                                  .arg(m_restorePath, m_databasePath));
        return R_Failed;
    }
    if (!moved.isEmpty()) {
        m_backupPath = backup;
        qCInfo(lcStorage).noquote().nospace() << "Restored database; the replaced one was kept as " << backup;
    }
    return R_Restored;
}

void DatabaseRestore::fail(Reason reason, const QString &text)
{
    m_reason = reason;
    m_errorText = text;
    qCWarning(lcStorage).noquote() << text;
}
