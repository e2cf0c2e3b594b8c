#pragma once

#include <QString>

#include <functional>

/// Swaps a restored backup in as the main database, so that neither file can be lost.
///
/// The restore file must be an SQLite database that passes "PRAGMA integrity_check".
/// The old database and its companions ("-wal", "-shm", "-journal") are renamed to a free
/// backup name ("maindb_replaced.sqlite", then "maindb_replaced_2.sqlite", ...), then the
/// restore file takes the database's name. When any step fails, what was moved is put
/// back and the restore file stays where it is. The backup of the old database is kept.
class DatabaseRestore
{
public:
    /// Renames a file; false when it failed. Replaceable so that tests can force failures.
    using RenameFunction = std::function<bool(const QString &from, const QString &to)>;

    enum Result {
        R_NothingToRestore,
        R_Restored,
        R_Failed,
    };

    DatabaseRestore(const QString &databasePath, const QString &restorePath);

    void setRenameFunction(RenameFunction rename);
    Result run();

    /// Why the swap failed; empty after success.
    QString errorText() const { return m_errorText; }
    /// Where the replaced database was kept; empty when there was none.
    QString backupPath() const { return m_backupPath; }

    /// Whether the file is an SQLite database that passes the integrity check.
    static bool isUsableDatabase(const QString &path, QString *error = nullptr);
    static const QStringList &companionSuffixes();

private:
    QString freeBackupPath() const;
    void fail(const QString &text);

    QString m_databasePath;
    QString m_restorePath;
    QString m_backupPath;
    QString m_errorText;
    RenameFunction m_rename;
};
