#pragma once

#include <QString>
#include <QVariant>

/// One column of the storage layer: a column definition, a bound value, a key, an
/// ORDER BY column or an index column. A plain value, copied freely.
struct DatabaseColumn {
    /// Type codes: how a column is declared in SQL and how its value is bound.
    enum TypeCode {
        CT_Text = 0,    ///< TEXT, bound as UTF-8 text
        CT_Int = 1,     ///< INTEGER, bound as a 32-bit integer
        CT_Int64 = 2,   ///< INTEGER, bound as a 64-bit integer (row ids, times in ms)
        CT_Blob = 3,    ///< BLOB, bound as bytes
        CT_Numeric = 4, ///< NUMERIC, bound as a double
    };

    /// Sort order 1 is descending; every other value ascending.
    static constexpr int SortDescending = 1;

    DatabaseColumn() = default;
    DatabaseColumn(const QString &columnName, int typeCode, bool isPrimaryKey = false,
                   const QVariant &columnValue = QVariant(), int columnSortOrder = 0);

    QString name;
    QVariant value;
    int type = CT_Text;
    bool primaryKey = false;
    int sortOrder = 0;
};
