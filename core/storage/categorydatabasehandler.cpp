#include "core/storage/categorydatabasehandler.h"

#include "core/storage/storagelogging.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"
#include "tracks/trackcategory.h"
#include "tracks/waypointcategory.h"

namespace {

const char *const SOURCE = "core/storage/categorydatabasehandler";
const char *const TABLE = "GENERIC_CATEGORY";
const char *const INDEX_TYPE = "index_gencat_cat_type";

const char *const COLUMN_ID = "wp_cat_id";
const char *const COLUMN_NAME = "cat_name";
const char *const COLUMN_ICON = "cat_icon";
const char *const COLUMN_TYPE = "cat_type";
const char *const COLUMN_FIELDS = "cat_fields";

using storagetext::latin;

} // namespace

CategoryDatabaseHandler::CategoryDatabaseHandler(int storedVersion, vdsqlite::SQLiteDatabase *database,
                                                 vdsqlite::SQLiteStatement *statement, QObject *parent)
    : AbstractDatabaseManager(database, statement, parent)
{
    Q_UNUSED(storedVersion)
    addColumnDefinition(m_columns, latin(COLUMN_ID), DatabaseColumn::CT_Int64, true);
    addColumnDefinition(m_columns, latin(COLUMN_NAME), DatabaseColumn::CT_Text);
    addColumnDefinition(m_columns, latin(COLUMN_ICON), DatabaseColumn::CT_Text);
    addColumnDefinition(m_columns, latin(COLUMN_TYPE), DatabaseColumn::CT_Int);
    addColumnDefinition(m_columns, latin(COLUMN_FIELDS), DatabaseColumn::CT_Blob);

    if (createOrExtendTable(latin(TABLE), m_columns.orderedColumns()))
        createIndex(latin(TABLE), {m_columns.column(latin(COLUMN_TYPE))}, latin(INDEX_TYPE), false);
}

CategoryDatabaseHandler::~CategoryDatabaseHandler() = default;

void CategoryDatabaseHandler::setColumnValues(DatabaseColumnMap &row, GenericCategory *category)
{
    row.setValue(latin(COLUMN_ID), category->dbRowId());
    row.setValue(latin(COLUMN_NAME), category->name());
    row.setValue(latin(COLUMN_ICON), QString());
    row.setValue(latin(COLUMN_TYPE), int(category->categoryType()));
    row.setValue(latin(COLUMN_FIELDS), serializeMap(category->getFields()));
}

bool CategoryDatabaseHandler::saveCategory(GenericCategory *category)
{
    if (!category)
        return false;
    DatabaseColumnMap row = m_columns;
    setColumnValues(row, category);
    return saveItemRow(category, &GenericCategory::update_dbRowId, latin(TABLE), row, latin(COLUMN_ID));
}

bool CategoryDatabaseHandler::deleteCategory(GenericCategory *category)
{
    if (!category)
        return false;
    DatabaseColumn key = m_columns.column(latin(COLUMN_ID));
    key.value = category->dbRowId();
    return deleteRows(latin(TABLE), {key});
}

QList<GenericCategory *> CategoryDatabaseHandler::loadCategories(int categoryType, bool *ok)
{
    QList<GenericCategory *> result;
    if (ok)
        *ok = false;
    if (!m_statement)
        return result;
    const QStringList selected{latin(COLUMN_ID), latin(COLUMN_NAME), latin(COLUMN_FIELDS)};
    try {
        m_statement->Prepare(buildSelect(latin(TABLE), selected, {latin(COLUMN_TYPE)}, {}, -1));
        m_statement->BindInt(1, categoryType);
        while (m_statement->FetchRow()) {
            GenericCategory *category = nullptr;
            if (categoryType == GenericCategory::CT_Waypoint)
                category = new WaypointCategory(QString(), QString());
            else if (categoryType == GenericCategory::CT_Track)
                category = new TrackCategory(QString());
            if (!category) {
                qCWarning(lcStorage) << "DB: Category object is nullptr";
                continue;
            }
            category->update_name(m_statement->GetColumnString(1));
            category->update_dbRowId(m_statement->GetColumnInt64(0));
            category->loadFields(deserializeMap(m_statement->GetColumnByteArray(2)));
            result.append(category);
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

#include "moc_categorydatabasehandler.cpp"
