#include "core/storage/databasestorageitemhandler.h"

#include "core/storage/abstractdatabasestorageitem.h"
#include "core/storage/storagelogging.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"

namespace {

const char *const SOURCE = "core/storage/databasestorageitemhandler";

const char *const TABLE = "STORAGE_ENTRIES";
const char *const INDEX_TYPE = "index_storage_type";
const char *const COLUMN_ID = "storage_id";
const char *const COLUMN_TYPE = "storage_type";
const char *const COLUMN_DATA = "storage_data";

} // namespace

DatabaseStorageItemHandler::DatabaseStorageItemHandler(int storedVersion, vdsqlite::SQLiteDatabase *database,
                                                       vdsqlite::SQLiteStatement *statement, QObject *parent)
    : AbstractDatabaseManager(database, statement, parent)
{
    Q_UNUSED(storedVersion)
    addColumnDefinition(m_columns, QLatin1String(COLUMN_ID), DatabaseColumn::CT_Int64, true);
    addColumnDefinition(m_columns, QLatin1String(COLUMN_TYPE), DatabaseColumn::CT_Int);
    addColumnDefinition(m_columns, QLatin1String(COLUMN_DATA), DatabaseColumn::CT_Blob);

    if (createOrExtendTable(QLatin1String(TABLE), m_columns.orderedColumns()))
        createIndex(QLatin1String(TABLE), {m_columns.column(QLatin1String(COLUMN_TYPE))}, QLatin1String(INDEX_TYPE),
                    false);
}

DatabaseStorageItemHandler::~DatabaseStorageItemHandler() = default;

bool DatabaseStorageItemHandler::saveItem(AbstractDatabaseStorageItem *item)
{
    if (!item)
        return false;
    DatabaseColumnMap row = m_columns;
    row.setValue(QLatin1String(COLUMN_ID), item->dbRowId());
    row.setValue(QLatin1String(COLUMN_TYPE), int(item->storageType()));
    row.setValue(QLatin1String(COLUMN_DATA), serializeMap(item->toMap()));
    return saveItemRow(item, &AbstractDatabaseStorageItem::update_dbRowId, QLatin1String(TABLE), row,
                       QLatin1String(COLUMN_ID));
}

bool DatabaseStorageItemHandler::deleteItem(AbstractDatabaseStorageItem *item)
{
    if (!item)
        return false;
    DatabaseColumn key = m_columns.column(QLatin1String(COLUMN_ID));
    key.value = item->dbRowId();
    return deleteRows(QLatin1String(TABLE), {key});
}

QList<AbstractDatabaseStorageItem *> DatabaseStorageItemHandler::loadItems(AbstractDatabaseStorageItem *prototype,
                                                                           bool *ok)
{
    QList<AbstractDatabaseStorageItem *> result;
    if (ok)
        *ok = false;
    if (!prototype || !m_statement)
        return result;

    QStringList selected = m_columns.names;
    selected.removeOne(QLatin1String(COLUMN_TYPE));
    const QString sql = buildSelect(QLatin1String(TABLE), selected, {QLatin1String(COLUMN_TYPE)}, {}, -1);
    try {
        m_statement->Prepare(sql);
        m_statement->BindInt(1, int(prototype->storageType()));
        while (m_statement->FetchRow()) {
            const qint64 rowId = m_statement->GetColumnInt64(0);
            const QVariantMap map = deserializeMap(m_statement->GetColumnByteArray(1));
            AbstractDatabaseStorageItem *item = prototype->createInstance();
            if (!item) {
                qCWarning(lcStorage) << "DB: storage object is nullptr";
                continue;
            }
            item->initialize();
            item->update_dbRowId(rowId);
            item->loadFromMap(map);
            result.append(item);
        }
        m_statement->FreeQuery();
        if (ok)
            *ok = true;
    } catch (const vdsqlite::SQLiteException &e) {
        logException(e, SOURCE, __LINE__);
        m_statement->FreeQuery();
    }
    return result;
}

#include "moc_databasestorageitemhandler.cpp"
