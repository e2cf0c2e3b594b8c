#pragma once

#include <QString>
#include <QVector>

/// One row of the program's text table (ui/translatortexts.tsv): the Translator property name,
/// the English text and the translators' comment, with "\n", "\t" and "\\" unescaped.
struct TextTableRow {
    QString name;
    QString text;
    QString comment;
};

/// The rows of the text table at path, in file order, without blank and "#" comment lines;
/// empty when the file cannot be read.
QVector<TextTableRow> readTextTable(const QString &path);
