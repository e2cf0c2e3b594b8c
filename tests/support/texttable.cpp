#include "support/texttable.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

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
    QVector<TextTableRow> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList columns = line.split(QLatin1Char('\t'));
        rows.append({columns.value(0), unescaped(columns.value(1)), unescaped(columns.value(2))});
    }
    return rows;
}
