#pragma once

#include <QString>

#include <functional>

/// Swaps a restored backup in as the main database, so that neither file can be lost.
///
/// The restore file must be a regular file with no other name (not a symbolic link or a hard
/// link, whose target would become or share the live database) holding an SQLite database
/// that passes "PRAGMA integrity_check" and is a main database this program can open: it
/// has the tables every version of the main database has had, each with its integer key
/// column (the one column an upgrade cannot add), no CHECK constraint, one APP_SETTINGS
/// schema version that is a plain number from 1 to DatabaseManager::CURRENT_SCHEMA_VERSION,
/// and neither triggers nor views (which would run or stand in for code the program never
/// wrote). A journal or write-ahead log beside it is first folded into it, so that its rows
/// come along and no companion is left behind. Any other file is left in place, the
/// database untouched, and reason() tells why. The old database and its companions ("-wal", "-shm", "-journal") are
/// renamed to a free backup name ("maindb_replaced.sqlite", then "maindb_replaced_2.sqlite", ...), then the restore
/// file takes the database's name. When any step fails, what was moved is put back and the restore file stays where it
/// is. The backup of the old database is kept.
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

    /// Why run() failed, for the message the user gets.
    enum Reason : int {
        RR_None,            ///< restored, or nothing to restore
        RR_SymbolicLink,    ///< the restore file is a symbolic link
        RR_NotAFile,        ///< the restore file is a folder, another special file or has other names
        RR_NotADatabase,    ///< not an SQLite database, or one that cannot be read
        RR_Damaged,         ///< an SQLite database that fails the integrity check
        RR_ForeignDatabase, ///< lacks the main tables, their keys or one plain version; has CHECK, triggers or views
        RR_NewerVersion,    ///< a main database of a newer program
        RR_RenameFailed,    ///< a file could not be moved; everything was put back
    };

    DatabaseRestore(const QString &databasePath, const QString &restorePath);

    void setRenameFunction(RenameFunction rename);
    Result run();

    /// Why the swap failed; empty after success.
    QString errorText() const { return m_errorText; }
    Reason reason() const { return m_reason; }
    /// Where the replaced database was kept; empty when there was none.
    QString backupPath() const { return m_backupPath; }

    /// Whether the file is a main database that may be swapped in (see the class comment);
    /// otherwise reason and error (when given) tell why.
    static bool isUsableDatabase(const QString &path, QString *error = nullptr, Reason *reason = nullptr);
    static const QStringList &companionSuffixes();

private:
    QString freeBackupPath() const;
    void fail(Reason reason, const QString &text);

    QString m_databasePath;
    QString m_restorePath;
    QString m_backupPath;
    QString m_errorText;
    Reason m_reason = RR_None;
    RenameFunction m_rename;
};
