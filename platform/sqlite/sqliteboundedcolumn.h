#pragma once

#include <QString>

namespace vdsqlite {

/// Two result columns for a query that reads a BLOB or TEXT column of a file from outside
/// only up to a size: the value, NULL when it is longer than maxBytes, then its length. SQLite
/// takes the length of a BLOB from the record header, so a value over the limit is never read
/// into memory. The length of TEXT counts characters: a text value passes with at most four
/// times maxBytes bytes, which the caller checks with GetColumnBytes(). The column is an
/// identifier of the caller's own SQL, never outside text.
QString boundedColumns(const QString &column, qint64 maxBytes);

} // namespace vdsqlite
