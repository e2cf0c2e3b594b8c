#include "support/texttable.h"

#include "ui/generatortable.h"

namespace {

QString unescaped(const QString &value)
{
    QString out;
    for (int i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            out += next == QLatin1Char('n')   ? QStringLiteral("\n")
                   : next == QLatin1Char('t') ? QStringLiteral("\t")
                                              : QString(next);
        } else {
            out += value.at(i);
        }
    }
    return out;
}

} // namespace

QVector<TextTableRow> readTextTable(const QString &path)
{
    QList<QStringList> table;
    generatortable::readRows(path, &table);
    QVector<TextTableRow> rows;
    rows.reserve(table.size());
    for (const QStringList &columns : qAsConst(table))
        rows.append({columns.value(0), unescaped(columns.value(1)), unescaped(columns.value(2))});
    return rows;
}
