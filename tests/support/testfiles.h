#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// Writes the content to the file, making its folders first; true when every byte was written.
bool writeTestFile(const QString &path, const QByteArray &content);

/// The whole content of the file; empty when it cannot be read.
QByteArray readTestFile(const QString &path);

/// Every file below root (hidden ones too, in sub-folders), relative to root, sorted.
QStringList filesBelow(const QString &root);
