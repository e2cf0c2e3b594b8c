#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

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

/// The entries of specs, each "name=key": the entry's content is content(key), stored
/// compressed for the key "zeros" (a bomb's filler); "name=link:target" is a link entry.
TestZipEntries testZipEntries(const QStringList &specs, const std::function<QByteArray(const QString &key)> &content);

/// Writes a zip archive of the entries at path with libzip; false when libzip refuses.
bool makeZip(const QString &path, const TestZipEntries &entries);

/// Makes the named entries of an archive (all of them for an empty list) declare another
/// uncompressed size, in their local headers and in the central directory, as a forged
/// archive does; false when no entry was found or the file cannot be rewritten.
bool forgeDeclaredSize(const QString &path, const QStringList &names, quint32 size);
