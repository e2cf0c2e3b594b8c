#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

/// One entry of a test archive: a name ending in "/" is a folder entry. Entries are stored
/// uncompressed (so tests can damage them) unless compressed is set; a link entry is a
/// symbolic link whose target is its content.
struct TestZipEntry {
    QString name;
    QByteArray content;
    bool compressed = false;
    bool link = false;
};
using TestZipEntries = QList<TestZipEntry>;

/// Writes a zip archive of the entries at path with libzip; false when libzip refuses.
bool makeZip(const QString &path, const TestZipEntries &entries);

/// Makes the named entries of an archive (all of them for an empty list) declare another
/// uncompressed size, in their local headers and in the central directory, as a forged
/// archive does; false when no entry was found or the file cannot be rewritten.
bool forgeDeclaredSize(const QString &path, const QStringList &names, quint32 size);
