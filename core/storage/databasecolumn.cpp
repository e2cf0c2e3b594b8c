#include "core/storage/databasecolumn.h"

DatabaseColumn::DatabaseColumn(const QString &columnName, int typeCode, bool isPrimaryKey, const QVariant &columnValue,
                               int columnSortOrder)
    : name(columnName)
    , value(columnValue)
    , type(typeCode)
    , primaryKey(isPrimaryKey)
    , sortOrder(columnSortOrder)
{
}
