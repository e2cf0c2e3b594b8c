#include "core/storage/databasecolumnmap.h"

QList<DatabaseColumn> DatabaseColumnMap::orderedColumns() const
{
    QList<DatabaseColumn> result;
    result.reserve(names.size());
    for (const QString &name : names) {
        const auto it = columns.constFind(name);
        result.append(it != columns.constEnd() ? it.value() : DatabaseColumn());
    }
    return result;
}

QList<DatabaseColumn> DatabaseColumnMap::columnsNamed(const QStringList &columnNames) const
{
    QList<DatabaseColumn> result;
    result.reserve(columnNames.size());
    for (const QString &name : columnNames)
        result.append(column(name));
    return result;
}

void DatabaseColumnMap::setValue(const QString &name, const QVariant &value)
{
    columns[name].value = value;
    if (columns[name].name.isEmpty())
        columns[name].name = name;
    if (!names.contains(name))
        names.append(name);
}

void DatabaseColumnMap::remove(const QString &name)
{
    columns.remove(name);
    names.removeOne(name);
}

void DatabaseColumnMap::append(const DatabaseColumnMap &other)
{
    for (const QString &name : other.names) {
        names.removeOne(name);
        names.append(name);
        columns.insert(name, other.columns.value(name));
    }
}
