#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class MediaEntry;
class QThread;

/// The file work of the icon library: listing the built-in icons and the user's icons,
/// importing image files into the icon folder and deleting user icons. Every entry it returns is
/// a new `MT_Icon` media entry without a parent, which the caller owns.
///
/// Built-in icons are the resource folders ":/images/", ":/data/garmin" and
/// ":/data/garmin_plain" (locations "qrc:/..."; not deletable); user icons are the "*.jpg" and
/// "*.png" files of the icon folder (absolute paths; deletable).
///
/// Threads: importFiles() runs on a worker thread of the global pool; it only reads its
/// arguments and the files, and hands its entries over to the thread it is given.
class IconLibrary
{
public:
    /// The longest side of an imported icon, in pixels.
    static constexpr int IconSize = 128;

    struct ImportResult {
        /// One entry per icon written, in the order of the files.
        QList<MediaEntry *> entries;
        /// The files that could not be read as an image or not be written as an icon.
        QStringList failedFiles;
    };

    static QList<MediaEntry *> builtInIcons();
    static QList<MediaEntry *> userIcons(const QString &iconsPath);

    /// Reads each file as an image scaled to fit IconSize x IconSize (aspect ratio kept, small
    /// images enlarged) and writes it as PNG into iconsPath under the file's complete base name,
    /// made unique, so that no icon is ever overwritten. The entries are moved to entryThread.
    static ImportResult importFiles(const QStringList &files, const QString &iconsPath, QThread *entryThread);

    /// Removes a user icon's file; true when it is gone afterwards (also when it was missing).
    /// A failed removal is logged.
    static bool removeIconFile(const QString &path);
};
