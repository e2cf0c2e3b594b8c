#pragma once

#include <QByteArray>
#include <QString>

/// Writes the content to the file, making its folders first; true when every byte was written.
bool writeTestFile(const QString &path, const QByteArray &content);
