#include "platform/sqlite/sqliteboundedcolumn.h"

namespace vdsqlite {

QString boundedColumns(const QString &column, qint64 maxBytes)
{
    return QStringLiteral("CASE WHEN length(%1) <= %2 THEN %1 END, length(%1)").arg(column).arg(maxBytes);
}

} // namespace vdsqlite
