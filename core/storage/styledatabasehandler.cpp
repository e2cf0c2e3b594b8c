#include "core/storage/styledatabasehandler.h"

#include "maps/mapstyleobject.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"
#include "settings/globalsettings.h"

namespace {

const char *const SOURCE = "core/storage/styledatabasehandler";
const char *const TABLE = "MAPSTYLES";

const char *const COLUMN_ID = "style_id";
const char *const COLUMN_FILENAME = "style_filename";
const char *const COLUMN_TIMEMODIFIED = "style_timemodified";
const char *const COLUMN_MAPTYPE = "style_maptype";
const char *const COLUMN_NAME = "style_name";
const char *const COLUMN_FLAGS = "style_flags";
const char *const COLUMN_HILLSHADING = "style_hillshading";
const char *const COLUMN_FLAGS2 = "style_flags2";

using storagetext::latin;

} // namespace

StyleDatabaseHandler::StyleDatabaseHandler(int storedVersion, vdsqlite::SQLiteDatabase *database,
                                           vdsqlite::SQLiteStatement *statement, QObject *parent)
    : AbstractDatabaseManager(database, statement, parent)
{
    // An older table gets every column it lacks, in declaration order; existing rows keep
    // their values and hold NULL in the new columns (hill shading off, empty flags).
    Q_UNUSED(storedVersion)
    addColumnDefinition(m_columns, latin(COLUMN_ID), DatabaseColumn::CT_Int64, true);
    addColumnDefinition(m_columns, latin(COLUMN_FILENAME), DatabaseColumn::CT_Text);
    addColumnDefinition(m_columns, latin(COLUMN_TIMEMODIFIED), DatabaseColumn::CT_Int64);
    addColumnDefinition(m_columns, latin(COLUMN_MAPTYPE), DatabaseColumn::CT_Int);
    addColumnDefinition(m_columns, latin(COLUMN_NAME), DatabaseColumn::CT_Text);
    addColumnDefinition(m_columns, latin(COLUMN_FLAGS), DatabaseColumn::CT_Text);
    addColumnDefinition(m_columns, latin(COLUMN_HILLSHADING), DatabaseColumn::CT_Int);
    addColumnDefinition(m_columns, latin(COLUMN_FLAGS2), DatabaseColumn::CT_Blob);

    createOrExtendTable(latin(TABLE), m_columns.orderedColumns());
}

StyleDatabaseHandler::~StyleDatabaseHandler() = default;

void StyleDatabaseHandler::setColumnValues(DatabaseColumnMap &row, MapStyleObject *style) const
{
    row.setValue(latin(COLUMN_ID), style->dbRowId());
    row.setValue(latin(COLUMN_FILENAME), m_settings ? m_settings->toStoredPath(style->filename()) : style->filename());
    row.setValue(latin(COLUMN_TIMEMODIFIED), style->timeModified());
    row.setValue(latin(COLUMN_MAPTYPE), int(style->mapType()));
    row.setValue(latin(COLUMN_NAME), style->name());
    row.setValue(latin(COLUMN_FLAGS), style->flags());
    row.setValue(latin(COLUMN_HILLSHADING), style->enableHillshading() ? 1 : 0);
    row.setValue(latin(COLUMN_FLAGS2), serializeHash(style->flags2()));
}

bool StyleDatabaseHandler::saveStyle(MapStyleObject *style)
{
    if (!style)
        return false;
    DatabaseColumnMap row = m_columns;
    setColumnValues(row, style);
    return saveItemRow(style, &MapStyleObject::set_dbRowId, latin(TABLE), row, latin(COLUMN_ID));
}

bool StyleDatabaseHandler::deleteStyle(MapStyleObject *style)
{
    if (!style)
        return false;
    DatabaseColumn key = m_columns.column(latin(COLUMN_ID));
    key.value = style->dbRowId();
    return deleteRows(latin(TABLE), {key});
}

QList<MapStyleObject *> StyleDatabaseHandler::loadStyles(bool *ok)
{
    QList<MapStyleObject *> result;
    if (ok)
        *ok = false;
    if (!m_statement)
        return result;
    try {
        m_statement->Prepare(buildSelect(latin(TABLE), m_columns.names, {}, {}, -1));
        while (m_statement->FetchRow()) {
            const QString filename = m_statement->GetColumnString(1);
            auto *style = new MapStyleObject(
                m_statement->GetColumnInt64(0), m_settings ? m_settings->toAbsolutePath(filename) : filename,
                m_statement->GetColumnInt64(2), static_cast<MapFileObject::MapType>(m_statement->GetColumnInt(3)),
                m_statement->GetColumnString(4), m_statement->GetColumnString(5), nullptr);
            style->set_enableHillshading(m_statement->GetColumnInt(6) == 1);
            style->set_flags2(deserializeHash(m_statement->GetColumnByteArray(7)));
            result.append(style);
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

#include "moc_styledatabasehandler.cpp"
