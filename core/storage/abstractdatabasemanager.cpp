#include "core/storage/abstractdatabasemanager.h"

#include <QDataStream>
#include <QRegularExpression>
#include <QSet>

#include "core/storage/storagelogging.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"
#include "platform/sqlite/sqlitetransaction.h"
#include "settings/globalsettings.h"

namespace {

const char *const SOURCE = "core/storage/abstractdatabasemanager";

const char *const SQL_TABLE_EXISTS = "SELECT name FROM sqlite_master WHERE type='table' AND name=?;";
const char *const SQL_RENAME_TABLE = "ALTER TABLE %1 RENAME TO %2";
const char *const SQL_CREATE_TABLE = "CREATE TABLE %1 (";
const char *const SQL_ADD_COLUMN = "ALTER TABLE %1 ADD COLUMN %2 %3";
const char *const SQL_TABLE_INFO = "PRAGMA table_info(%1);";
const char *const SQL_CREATE_INDEX = "CREATE INDEX %1 ON %2(";
const char *const SQL_CREATE_UNIQUE_INDEX = "CREATE UNIQUE INDEX %1 ON %2(";
const char *const SQL_DELETE = "DELETE FROM %1 WHERE ";
const char *const SQL_INSERT = "INSERT INTO %1 (";
const char *const SQL_UPDATE = "UPDATE %1 SET ";
const char *const SQL_SELECT = "SELECT ";

const char *const TERM = "=?";
const char *const DESC = " DESC ";

constexpr QDataStream::Version STREAM_VERSION = QDataStream::Qt_5_11;

bool identifiersValid(const QStringList &names)
{
    for (const QString &name : names) {
        if (!AbstractDatabaseManager::isValidIdentifier(name)) {
            Q_ASSERT_X(false, "AbstractDatabaseManager", "SQL identifier is not a plain name");
            qCWarning(lcStorage).noquote().nospace() << "Invalid SQL identifier: " << name;
            return false;
        }
    }
    return true;
}

QString terms(const QStringList &names, const QString &separator)
{
    QStringList result;
    result.reserve(names.size());
    for (const QString &name : names)
        result.append(name + QLatin1String(TERM));
    return result.join(separator);
}

QString orderTerms(const QList<DatabaseColumn> &columns)
{
    QStringList result;
    result.reserve(columns.size());
    for (const DatabaseColumn &column : columns)
        result.append(column.sortOrder == DatabaseColumn::SortDescending ? column.name + QLatin1String(DESC)
                                                                         : column.name);
    return result.join(QStringLiteral(", "));
}

} // namespace

AbstractDatabaseManager::AbstractDatabaseManager(vdsqlite::SQLiteDatabase *database,
                                                 vdsqlite::SQLiteStatement *statement, QObject *parent)
    : QObject(parent)
    , m_database(database)
    , m_statement(statement)
    , m_settings(GlobalSettings::instance())
{
}

AbstractDatabaseManager::~AbstractDatabaseManager() = default;

bool AbstractDatabaseManager::isValidIdentifier(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

QString AbstractDatabaseManager::columnTypeSql(const DatabaseColumn &column)
{
    switch (column.type) {
    case DatabaseColumn::CT_Text:
        return column.primaryKey ? QStringLiteral("TEXT PRIMARY KEY") : QStringLiteral("TEXT");
    case DatabaseColumn::CT_Int:
    case DatabaseColumn::CT_Int64:
        return column.primaryKey ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("INTEGER");
    case DatabaseColumn::CT_Blob:
        return column.primaryKey ? QStringLiteral("BLOB PRIMARY KEY") : QStringLiteral("BLOB");
    case DatabaseColumn::CT_Numeric:
        return column.primaryKey ? QStringLiteral("NUMERIC PRIMARY KEY") : QStringLiteral("NUMERIC");
    default:
        return QString();
    }
}

void AbstractDatabaseManager::addColumnDefinition(DatabaseColumnMap &map, const QString &name, int type,
                                                  bool primaryKey)
{
    map.names.removeOne(name);
    map.columns.insert(name, DatabaseColumn(name, type, primaryKey));
    map.names.append(name);
}

QStringList AbstractDatabaseManager::columnNames(const QList<DatabaseColumn> &columns)
{
    QStringList names;
    names.reserve(columns.size());
    for (const DatabaseColumn &column : columns)
        names.append(column.name);
    return names;
}

QString AbstractDatabaseManager::buildCreateTable(const QString &table, const QList<DatabaseColumn> &columns)
{
    if (!identifiersValid(QStringList(table) + columnNames(columns)))
        return QString();
    QStringList definitions;
    for (const DatabaseColumn &column : columns)
        definitions.append(column.name + QLatin1Char(' ') + columnTypeSql(column));
    return QString::fromLatin1(SQL_CREATE_TABLE).arg(table) + definitions.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString AbstractDatabaseManager::buildAddColumn(const QString &table, const DatabaseColumn &column)
{
    if (!identifiersValid({table, column.name}))
        return QString();
    return QString::fromLatin1(SQL_ADD_COLUMN).arg(table, column.name, columnTypeSql(column));
}

QString AbstractDatabaseManager::buildCreateIndex(const QString &table, const QList<DatabaseColumn> &columns,
                                                  const QString &indexName, bool unique)
{
    if (!identifiersValid(QStringList{table, indexName} + columnNames(columns)))
        return QString();
    return QString::fromLatin1(unique ? SQL_CREATE_UNIQUE_INDEX : SQL_CREATE_INDEX).arg(indexName, table)
           + orderTerms(columns) + QLatin1Char(')');
}

QString AbstractDatabaseManager::buildDelete(const QString &table, const QStringList &keys)
{
    if (!identifiersValid(QStringList(table) + keys))
        return QString();
    return QString::fromLatin1(SQL_DELETE).arg(table) + terms(keys, QStringLiteral(" AND "));
}

QString AbstractDatabaseManager::buildInsert(const QString &table, const QStringList &columns)
{
    if (!identifiersValid(QStringList(table) + columns))
        return QString();
    QStringList placeholders;
    for (int i = 0; i < columns.size(); ++i)
        placeholders.append(QStringLiteral("?"));
    return QString::fromLatin1(SQL_INSERT).arg(table) + columns.join(QStringLiteral(", ")) + QStringLiteral(")")
           + QStringLiteral(" VALUES(") + placeholders.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString AbstractDatabaseManager::buildUpdate(const QString &table, const QStringList &values, const QStringList &keys)
{
    if (!identifiersValid(QStringList(table) + values + keys))
        return QString();
    QString sql = QString::fromLatin1(SQL_UPDATE).arg(table) + terms(values, QStringLiteral(", "));
    if (!keys.isEmpty())
        sql += QStringLiteral(" WHERE ") + terms(keys, QStringLiteral(" AND "));
    return sql;
}

QString AbstractDatabaseManager::buildSelect(const QString &table, const QStringList &columns, const QStringList &keys,
                                             const QList<DatabaseColumn> &order, int limit)
{
    if (!identifiersValid(QStringList(table) + columns + keys + columnNames(order)))
        return QString();
    QString sql =
        QLatin1String(SQL_SELECT) + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM %1 ").arg(table);
    if (!keys.isEmpty())
        sql += QStringLiteral(" WHERE ") + terms(keys, QStringLiteral(" AND "));
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderTerms(order);
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    return sql;
}

bool AbstractDatabaseManager::tableExists(const QString &table, bool *ok)
{
    if (ok)
        *ok = false;
    if (!m_statement)
        return false;
    try {
        m_statement->Prepare(QString::fromLatin1(SQL_TABLE_EXISTS));
        m_statement->BindString(1, table);
        const bool found = m_statement->FetchRow();
        m_statement->FreeQuery();
        if (ok)
            *ok = true;
        return found;
    } catch (const vdsqlite::SQLiteException &e) {
        logException(e, SOURCE, __LINE__);
        m_statement->FreeQuery();
    }
    return false;
}

bool AbstractDatabaseManager::renameTable(const QString &oldName, const QString &newName)
{
    if (!identifiersValid({oldName, newName}))
        return false;
    return executeWithValues(QString::fromLatin1(SQL_RENAME_TABLE).arg(oldName, newName), {});
}

bool AbstractDatabaseManager::createTable(const QString &table, const QList<DatabaseColumn> &columns)
{
    return executeWithValues(buildCreateTable(table, columns), {});
}

bool AbstractDatabaseManager::addColumn(const QString &table, const DatabaseColumn &column)
{
    return executeWithValues(buildAddColumn(table, column), {});
}

bool AbstractDatabaseManager::ensureColumns(const QString &table, const QList<DatabaseColumn> &columns,
                                            QStringList *added)
{
    if (!m_statement || !identifiersValid({table}))
        return false;
    QSet<QString> present;
    try {
        m_statement->Prepare(QString::fromLatin1(SQL_TABLE_INFO).arg(table));
        while (m_statement->FetchRow())
            present.insert(m_statement->GetColumnString(QStringLiteral("name")));
        m_statement->FreeQuery();
    } catch (const vdsqlite::SQLiteException &e) {
        logException(e, SOURCE, __LINE__);
        m_statement->FreeQuery();
        return false;
    }
    bool allAdded = true;
    for (const DatabaseColumn &column : columns) {
        if (present.contains(column.name))
            continue;
        qCDebug(lcStorage).noquote().nospace() << "Missing key: " << column.name << " in table " << table;
        if (addColumn(table, column)) {
            if (added)
                added->append(column.name);
        } else {
            allAdded = false;
        }
    }
    return allAdded;
}

bool AbstractDatabaseManager::createOrExtendTable(const QString &table, const QList<DatabaseColumn> &columns)
{
    bool ok = false;
    if (!tableExists(table, &ok) && ok)
        return createTable(table, columns);
    if (ok)
        ensureColumns(table, columns);
    return false;
}

bool AbstractDatabaseManager::createIndex(const QString &table, const QList<DatabaseColumn> &columns,
                                          const QString &indexName, bool unique)
{
    return executeWithValues(buildCreateIndex(table, columns, indexName, unique), {});
}

bool AbstractDatabaseManager::executeWithValues(const QString &sql, const QList<DatabaseColumn> &values)
{
    return executeBound(sql, values, &AbstractDatabaseManager::bindValue);
}

bool AbstractDatabaseManager::executeBound(const QString &sql, const QList<DatabaseColumn> &values, ValueBinder bind)
{
    if (!m_statement)
        return false;
    try {
        m_statement->Prepare(sql);
        int index = 1;
        for (const DatabaseColumn &value : values)
            bind(m_statement, index++, value);
        m_statement->ExecuteAndFree();
        return true;
    } catch (const vdsqlite::SQLiteException &e) {
        logException(e, SOURCE, __LINE__);
        m_statement->FreeQuery();
    }
    return false;
}

bool AbstractDatabaseManager::deleteRows(const QString &table, const QList<DatabaseColumn> &keys)
{
    if (keys.isEmpty()) {
        qCWarning(lcStorage).noquote().nospace() << "Refusing a delete without keys in table " << table;
        return false;
    }
    return executeWithValues(buildDelete(table, columnNames(keys)), keys);
}

qint64 AbstractDatabaseManager::insertRow(const QString &table, const QList<DatabaseColumn> &values)
{
    return insertBound(table, values, &AbstractDatabaseManager::bindValue);
}

qint64 AbstractDatabaseManager::insertBound(const QString &table, const QList<DatabaseColumn> &values, ValueBinder bind)
{
    if (!executeBound(buildInsert(table, columnNames(values)), values, bind))
        return -1;
    if (m_database->GetDatabaseChanges() < 1)
        return -1;
    return m_database->GetLastInsertRowId();
}

bool AbstractDatabaseManager::updateRow(const QString &table, const QList<DatabaseColumn> &values,
                                        const QList<DatabaseColumn> &keys)
{
    return executeWithValues(buildUpdate(table, columnNames(values), columnNames(keys)), values + keys);
}

void AbstractDatabaseManager::bindValue(vdsqlite::SQLiteStatement *statement, int index, const DatabaseColumn &column)
{
    switch (column.type) {
    case DatabaseColumn::CT_Text:
        statement->BindString(index, column.value.toString());
        break;
    case DatabaseColumn::CT_Int:
        statement->BindInt(index, column.value.toInt());
        break;
    case DatabaseColumn::CT_Int64:
        statement->BindInt64(index, column.value.toLongLong());
        break;
    case DatabaseColumn::CT_Blob:
        statement->BindBlob(index, column.value.toByteArray());
        break;
    case DatabaseColumn::CT_Numeric:
        statement->BindDouble(index, column.value.toDouble());
        break;
    default:
        break;
    }
}

QByteArray AbstractDatabaseManager::serializeMap(const QVariantMap &map)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(STREAM_VERSION);
    stream << map;
    return data;
}

QVariantMap AbstractDatabaseManager::deserializeMap(const QByteArray &data)
{
    QVariantMap map;
    QDataStream stream(data);
    stream.setVersion(STREAM_VERSION);
    stream >> map;
    if (stream.status() != QDataStream::Ok)
        return QVariantMap();
    return map;
}

QByteArray AbstractDatabaseManager::serializeHash(const QVariantHash &hash)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(STREAM_VERSION);
    stream << hash;
    return data;
}

QVariantHash AbstractDatabaseManager::deserializeHash(const QByteArray &data)
{
    QVariantHash hash;
    QDataStream stream(data);
    stream.setVersion(STREAM_VERSION);
    stream >> hash;
    if (stream.status() != QDataStream::Ok)
        return QVariantHash();
    return hash;
}

void AbstractDatabaseManager::logException(const vdsqlite::SQLiteException &exception, const char *source, int line)
{
    vdsqlite::logException(lcStorage(), QStringLiteral("Exception Occured: "), exception, source, line);
}

void AbstractDatabaseManager::onCommit(std::function<void()> work)
{
    if (m_database && m_database->GetActiveTransaction())
        m_database->GetActiveTransaction()->AddCommitAction(std::move(work));
    else
        work();
}

bool AbstractDatabaseManager::rowExists(const QString &table, const QString &idColumn, qint64 id)
{
    if (id <= 0 || !m_statement)
        return false;
    const QString sql = buildSelect(table, {idColumn}, {idColumn}, {}, 1);
    if (sql.isEmpty())
        return false;
    try {
        m_statement->Prepare(sql);
        m_statement->BindInt64(1, id);
        const bool found = m_statement->FetchRow();
        m_statement->FreeQuery();
        return found;
    } catch (const vdsqlite::SQLiteException &e) {
        logException(e, SOURCE, __LINE__);
        m_statement->FreeQuery();
    }
    return false;
}

int AbstractDatabaseManager::changedRows() const
{
    return m_database ? m_database->GetDatabaseChanges() : 0;
}

bool AbstractDatabaseManager::rowWasUpdated(const QString &table, qint64 id) const
{
    if (changedRows() >= 1)
        return true;
    qCWarning(lcStorage).noquote().nospace() << table << ": no row " << id << " to update; nothing saved";
    return false;
}

void AbstractDatabaseManager::bindValueOrNull(vdsqlite::SQLiteStatement *statement, int index,
                                              const DatabaseColumn &column)
{
    if (!column.value.isValid())
        statement->BindNull(index);
    else
        bindValue(statement, index, column);
}

bool AbstractDatabaseManager::executeWithNullableValues(const QString &sql, const QList<DatabaseColumn> &values)
{
    return executeBound(sql, values, &AbstractDatabaseManager::bindValueOrNull);
}

qint64 AbstractDatabaseManager::insertNullableRow(const QString &table, const QList<DatabaseColumn> &values)
{
    return insertBound(table, values, &AbstractDatabaseManager::bindValueOrNull);
}

bool AbstractDatabaseManager::updateNullableRow(const QString &table, const QList<DatabaseColumn> &values,
                                                const QList<DatabaseColumn> &keys)
{
    return executeWithNullableValues(buildUpdate(table, columnNames(values), columnNames(keys)), values + keys);
}

void AbstractDatabaseManager::onRollback(std::function<void()> undo)
{
    if (m_database && m_database->GetActiveTransaction())
        m_database->GetActiveTransaction()->AddRollbackAction(std::move(undo));
}

#include "moc_abstractdatabasemanager.cpp"
