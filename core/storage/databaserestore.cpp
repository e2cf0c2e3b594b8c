#include "core/storage/databaserestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QStringList>

#include "core/storage/storagelogging.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"

namespace {

const char SQLITE_HEADER[] = "SQLite format 3";
const char *const SQL_INTEGRITY_CHECK = "PRAGMA integrity_check;";
const char *const INTEGRITY_OK = "ok";
const char *const BACKUP_INFIX = "_replaced";

} // namespace

DatabaseRestore::DatabaseRestore(const QString &databasePath, const QString &restorePath)
    : m_databasePath(databasePath),
      m_restorePath(restorePath),
      m_rename([](const QString &from, const QString &to) { return QFile::rename(from, to); })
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

bool DatabaseRestore::isUsableDatabase(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray header = file.read(sizeof(SQLITE_HEADER));
    file.close();
    if (header != QByteArray(SQLITE_HEADER, sizeof(SQLITE_HEADER))) {
        if (error)
            *error = QStringLiteral("not an SQLite database");
        return false;
    }
    try {
        vdsqlite::SQLiteDatabase database(path, SQLITE_OPEN_READONLY);
        vdsqlite::SQLiteStatement statement(&database);
        statement.Prepare(QLatin1String(SQL_INTEGRITY_CHECK));
        QStringList problems;
        while (statement.FetchRow())
            problems.append(statement.GetColumnString(0));
        statement.FreeQuery();
        if (problems == QStringList(QLatin1String(INTEGRITY_OK)))
            return true;
        if (error)
            *error = QStringLiteral("integrity check failed: ") + problems.join(QStringLiteral("; "));
    } catch (const vdsqlite::SQLiteException &e) {
        if (error)
            *error = e.GetString();
    }
    return false;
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
    m_backupPath.clear();
    if (!QFileInfo::exists(m_restorePath))
        return R_NothingToRestore;
    if (!QFileInfo(m_restorePath).isFile()) {
        fail(QStringLiteral("Restore file is not a file: %1").arg(m_restorePath));
        return R_Failed;
    }
    QString problem;
    if (!isUsableDatabase(m_restorePath, &problem)) {
        fail(QStringLiteral("Restore file %1 is not a usable database (%2); it was left in place")
                 .arg(m_restorePath, problem));
        return R_Failed;
    }

    // Every rename done so far, so that a failure can put each file back.
    QList<QPair<QString, QString>> moved;
    auto undo = [this, &moved]() {
        for (auto it = moved.crbegin(); it != moved.crend(); ++it) {
            if (!m_rename(it->second, it->first))
                qCCritical(lcStorage).noquote().nospace()
                    << "Error moving " << it->second << " back to " << it->first;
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
            fail(QStringLiteral("Error while renaming %1 to %2; the restore file %3 was left in place")
                     .arg(from, to, m_restorePath));
            return R_Failed;
        }
        moved.append({from, to});
    }

    if (!m_rename(m_restorePath, m_databasePath)) {
        undo();
        fail(QStringLiteral("Error while renaming %1 to %2; the old database was kept")
                 .arg(m_restorePath, m_databasePath));
        return R_Failed;
    }
    if (!moved.isEmpty()) {
        m_backupPath = backup;
        qCInfo(lcStorage).noquote().nospace() << "Restored database; the replaced one was kept as " << backup;
    }
    return R_Restored;
}

void DatabaseRestore::fail(const QString &text)
{
    m_errorText = text;
    qCWarning(lcStorage).noquote() << text;
}
