#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <QVariantMap>

#include <functional>

#include "core/storage/databasecolumn.h"
#include "core/storage/databasecolumnmap.h"

class GlobalSettings;

namespace storagetext {
/// Table and column names are kept as Latin-1 constants in each handler.
inline QString latin(const char *text)
{
    return QLatin1String(text);
}
} // namespace storagetext

namespace vdsqlite {
class SQLiteDatabase;
class SQLiteException;
class SQLiteStatement;
} // namespace vdsqlite

/// Base of the database manager and of every table handler: the shared connection and
/// statement, the SQL builders, and the one way errors are handled.
///
/// Builders only make text; table and column names are compile-time constants of the
/// handlers and must be plain identifiers ([A-Za-z_][A-Za-z0-9_]*): a builder given
/// another name asserts and returns an empty text, which no operation runs. Every value
/// travels as a bound parameter.
///
/// Error pattern: an operation that runs SQL catches vdsqlite::SQLiteException, logs
/// "Exception Occured: ", "SQLite result code: " and the catching source and line, frees
/// the shared statement and reports the failure by its result (false, -1 or an empty list).
///
/// Locking: this class takes no lock. The database and statement are shared by all
/// handlers, so every operation that runs SQL must be called with the database manager's
/// mutex held (inside a facade call or the manager's own locked operations).
class AbstractDatabaseManager : public QObject
{
    Q_OBJECT

public:
    AbstractDatabaseManager(vdsqlite::SQLiteDatabase *database, vdsqlite::SQLiteStatement *statement,
                            QObject *parent = nullptr);
    ~AbstractDatabaseManager() override;

    static bool isValidIdentifier(const QString &name);

    static QString columnTypeSql(const DatabaseColumn &column);
    static void addColumnDefinition(DatabaseColumnMap &map, const QString &name, int type, bool primaryKey = false);
    static QStringList columnNames(const QList<DatabaseColumn> &columns);

    static QString buildCreateTable(const QString &table, const QList<DatabaseColumn> &columns);
    static QString buildAddColumn(const QString &table, const DatabaseColumn &column);
    static QString buildCreateIndex(const QString &table, const QList<DatabaseColumn> &columns,
                                    const QString &indexName, bool unique);
    static QString buildDelete(const QString &table, const QStringList &keys);
    static QString buildInsert(const QString &table, const QStringList &columns);
    static QString buildUpdate(const QString &table, const QStringList &values, const QStringList &keys);
    static QString buildSelect(const QString &table, const QStringList &columns, const QStringList &keys,
                               const QList<DatabaseColumn> &order, int limit);

    /// Binds one value at a 1-based index by the column's type code; a null value binds
    /// empty text, 0, an empty blob or 0.0, never NULL; a code above 4 binds nothing.
    static void bindValue(vdsqlite::SQLiteStatement *statement, int index, const DatabaseColumn &column);
    /// As bindValue, except that an invalid value (a default QVariant) binds SQL NULL. The
    /// handlers that store "no value" (no colour, no altitude, no time) bind through this.
    static void bindValueOrNull(vdsqlite::SQLiteStatement *statement, int index, const DatabaseColumn &column);

    /// Serialised key-value columns: QDataStream, fixed at the stream version of the data
    /// already stored (Qt 5.11), big-endian.
    static QByteArray serializeMap(const QVariantMap &map);
    static QVariantMap deserializeMap(const QByteArray &data);
    static QByteArray serializeHash(const QVariantHash &hash);
    static QVariantHash deserializeHash(const QByteArray &data);

    /// Logs a caught wrapper exception: the text, the result code, then source and line.
    static void logException(const vdsqlite::SQLiteException &exception, const char *source, int line);

protected:
    // The SQL operations run unlocked on the shared statement, so only the manager and its
    // handlers reach them; everything else goes through the locked facade of DatabaseManager.

    /// Whether a table exists; false also when the query failed (ok tells them apart).
    bool tableExists(const QString &table, bool *ok = nullptr);
    bool renameTable(const QString &oldName, const QString &newName);
    bool createTable(const QString &table, const QList<DatabaseColumn> &columns);
    bool addColumn(const QString &table, const DatabaseColumn &column);
    /// Adds every given column that the table lacks; added (when given) receives the names of
    /// the columns added now.
    bool ensureColumns(const QString &table, const QList<DatabaseColumn> &columns, QStringList *added = nullptr);
    /// Creates the table when it does not exist yet, else adds the columns it lacks. True only
    /// when the table was created now (the moment to make its indexes).
    bool createOrExtendTable(const QString &table, const QList<DatabaseColumn> &columns);
    bool createIndex(const QString &table, const QList<DatabaseColumn> &columns, const QString &indexName, bool unique);
    /// Prepares the text, binds the values (parameters 1, 2, ...) by their type codes, runs it once.
    bool executeWithValues(const QString &sql, const QList<DatabaseColumn> &values);
    /// Refuses an empty key list: it would delete nothing or everything.
    bool deleteRows(const QString &table, const QList<DatabaseColumn> &keys);
    /// The new row's id, or -1 when nothing was inserted.
    qint64 insertRow(const QString &table, const QList<DatabaseColumn> &values);
    /// SET values first, then WHERE keys; no keys updates every row.
    bool updateRow(const QString &table, const QList<DatabaseColumn> &values, const QList<DatabaseColumn> &keys);
    /// executeWithValues, insertRow and updateRow binding with bindValueOrNull.
    bool executeWithNullableValues(const QString &sql, const QList<DatabaseColumn> &values);
    qint64 insertNullableRow(const QString &table, const QList<DatabaseColumn> &values);
    bool updateNullableRow(const QString &table, const QList<DatabaseColumn> &values,
                           const QList<DatabaseColumn> &keys);

    /// Registers how to undo a change to an object (a row id given to it) should the
    /// transaction that runs now roll back; does nothing outside a transaction.
    void onRollback(std::function<void()> undo);
    /// Runs work outside the database once the changes made now are committed: at once
    /// outside a transaction, after the outermost COMMIT inside one, never after a rollback.
    void onCommit(std::function<void()> work);
    /// Whether a row with that id exists in a table (id column and table are constants of
    /// the handlers); false for ids of 0 or less and when the query fails.
    bool rowExists(const QString &table, const QString &idColumn, qint64 id);
    /// Rows changed by the last INSERT, UPDATE or DELETE on the connection.
    int changedRows() const;
    /// After the UPDATE of the row with that id in table: true when it changed a row, else
    /// logs "<table>: no row <id> to update; nothing saved" and returns false.
    bool rowWasUpdated(const QString &table, qint64 id) const;

    /// Gives item the id of the row just inserted through setRowId (its update_ or set_dbRowId);
    /// a rollback of the transaction running now gives the item its old id back.
    template<typename Item, typename Owner>
    void adoptInsertedRowId(Item *item, qint64 newId, bool (Owner::*setRowId)(qlonglong))
    {
        const qlonglong oldId = item->dbRowId();
        if (!(item->*setRowId)(newId))
            return;
        QPointer<Item> guarded(item);
        onRollback([guarded, setRowId, oldId]() {
            if (guarded)
                (guarded.data()->*setRowId)(oldId);
        });
    }

    /// Saves the row of item in table: row holds every column, idColumn with the item's id.
    /// An item with an id above 0 has its row updated (false when there is none); any other is
    /// inserted and given the new id as adoptInsertedRowId() does. With nullableValues the
    /// values bind as in insertNullableRow() and updateNullableRow().
    template<typename Item, typename Owner>
    bool saveItemRow(Item *item, bool (Owner::*setRowId)(qlonglong), const QString &table, DatabaseColumnMap row,
                     const QString &idColumn, bool nullableValues = false)
    {
        const DatabaseColumn key = row.column(idColumn);
        row.remove(idColumn);
        const QList<DatabaseColumn> values = row.orderedColumns();
        if (item->dbRowId() > 0) {
            const bool updated =
                nullableValues ? updateNullableRow(table, values, {key}) : updateRow(table, values, {key});
            return updated && rowWasUpdated(table, item->dbRowId());
        }
        const qint64 newId = nullableValues ? insertNullableRow(table, values) : insertRow(table, values);
        if (newId < 0)
            return false;
        adoptInsertedRowId(item, newId, setRowId);
        return true;
    }

    vdsqlite::SQLiteDatabase *m_database = nullptr;
    vdsqlite::SQLiteStatement *m_statement = nullptr;
    QPointer<GlobalSettings> m_settings;

private:
    using ValueBinder = void (*)(vdsqlite::SQLiteStatement *statement, int index, const DatabaseColumn &column);

    /// executeWithValues and insertRow, binding every value with bind.
    bool executeBound(const QString &sql, const QList<DatabaseColumn> &values, ValueBinder bind);
    qint64 insertBound(const QString &table, const QList<DatabaseColumn> &values, ValueBinder bind);
};
