#pragma once

#include <QHash>
#include <QList>
#include <QStringList>

#include "core/storage/databasecolumn.h"

/// The declared columns of one table: the names in declaration order and the columns by
/// name. Each name occurs once in the list and has one entry in the hash; the helpers
/// below keep both in step.
struct DatabaseColumnMap {
    QStringList names;
    QHash<QString, DatabaseColumn> columns;

    /// The columns in declaration order; a name without a hash entry gives a default column.
    QList<DatabaseColumn> orderedColumns() const;

    bool contains(const QString &name) const { return columns.contains(name); }
    /// A copy of the column of a name (a default column when there is none).
    DatabaseColumn column(const QString &name) const { return columns.value(name); }
    /// Copies of the columns of the given names, in the given order.
    QList<DatabaseColumn> columnsNamed(const QStringList &columnNames) const;
    /// Sets the value of a declared column; the column keeps its name, type and flags.
    void setValue(const QString &name, const QVariant &value);
    /// Drops a column from both members.
    void remove(const QString &name);
    /// Appends the columns of another map (its names at the end, in its order).
    void append(const DatabaseColumnMap &other);
};
