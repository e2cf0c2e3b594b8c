#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

// The tables the build-time image generators read (ui/*.tsv): UTF-8 text, one row a line,
// columns separated by one tab; empty lines and lines that start with "#" are no rows.
// Header-only: each generator is a program of one file.
namespace generatortable {

/// The rows of the table at path, split into their columns; false when it cannot be read.
inline bool readRows(const QString &path, QList<QStringList> *rows)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        rows->append(line.split(QLatin1Char('\t')));
    }
    return true;
}

} // namespace generatortable
