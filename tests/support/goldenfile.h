#pragma once

#include <QByteArray>
#include <QString>

/// Compares output with a golden file kept in tests/data. A missing golden file is written
/// from the output (the first run makes it; commit it) and counts as a match, with a
/// warning. On a mismatch the output is written beside the golden file as "<path>.actual"
/// and report receives a unified diff of the two, of hex dumps when binary is set.
bool matchesGoldenFile(const QString &path, const QByteArray &actual, bool binary, QString *report);

/// Sixteen bytes a line: offset, hex bytes and the printable characters.
QString hexDump(const QByteArray &data);
