#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class DatabaseManager;
class MapStyleObject;
class QIODevice;
class QThread;

/// The worker of the style import: one local file (a render theme ".xml" or a theme archive
/// ".zip") becomes new style records, stored and moved to the GUI thread.
///
/// A theme file stays where it lies. An archive is unpacked, keeping its folders, into a new
/// folder of its own below the styles folder; every ".xml" file there is a theme. The folder
/// is made under a temporary name and renamed once it is complete, themes included; the
/// style manager removes folders of imports that never completed when it starts. A theme
/// without a hill-shading element gets "<hillshading />" before its closing "</rendertheme>",
/// inserted into its bytes (nothing else of the file changes), written through a FileWriter
/// so that a failed write (a full disk) leaves the theme as it was; the theme is then imported
/// without the element and the log names the file and the cause.
///
/// Bounds: an archive of more than MAX_ARCHIVE_FILES files is refused before anything is
/// written; one that the extractor refuses (no room, a file it cannot write, a zip bomb,
/// unreadable) or that holds no
/// theme or more than MAX_ARCHIVE_THEMES themes is refused as a whole: its new folder is removed
/// and no style is made. A style's name is its theme's file name as a plain name (without
/// control and bidirectional characters). A theme file larger than the renderer reads is
/// skipped, and so is one whose reading would stop early (a tag beyond the reader's ceilings, an
/// external entity, too many entity expansions): it would draw a blank map. Both are logged with
/// the file's name; an archive none of whose themes is left is refused as a whole too. An
/// archive inside the data root is removed after its
/// extraction, unless it was refused for want of room (also a full disk while unpacking).
///
/// Threads: importStyle runs on any thread and works only on the values it is handed (the
/// setup is copied on the GUI thread) and the storage facade, which locks each call.
class StyleImporter
{
public:
    /// An archive of more files (folders not counted) than this is refused.
    static constexpr int MAX_ARCHIVE_FILES = 10000;
    /// An archive that holds more themes than this is refused.
    static constexpr int MAX_ARCHIVE_THEMES = 100;

    /// What an import works with besides its file, copied on the GUI thread.
    struct Setup {
        QString dataRoot;      ///< archives inside it are removed after their extraction
        QString mapStylesPath; ///< archives are unpacked into a new folder below it
    };

    /// Writes the theme's new text into the open file; the bytes written or -1. The import
    /// commits the file only when every byte was written.
    using ThemeWrite = std::function<qint64(QIODevice &file, const QByteArray &data)>;

    /// The new styles of filePath (none when it gives none), stored through database (may be
    /// null) and moved to targetThread. Any thread.
    static QList<MapStyleObject *> importStyle(const QString &filePath, const Setup &setup, DatabaseManager *database,
                                               QThread *targetThread);

    /// Adds the hill-shading element to the theme at path when it has none; false when the
    /// theme needed it and could not be rewritten (it is then unchanged).
    static bool addHillshading(const QString &path);

    /// Removes the folders that imports left unfinished in the styles folder (the program ended
    /// during the import). Only while no import runs.
    static void removeUnfinishedFolders(const QString &mapStylesPath);
    /// A folder of its own below the styles folder for the themes of one import, not made yet:
    /// neither it nor its unfinished name exists.
    static QString newStyleFolder(const QString &mapStylesPath);
    /// The name under which a style folder is filled before it takes its own, once complete;
    /// removeUnfinishedFolders removes the folders of such names.
    static QString unfinishedFolder(const QString &folder);

    /// Replaces how the new text of a theme is written; an empty function restores the real
    /// write. Set it while no import runs.
    static void setThemeWrite(const ThemeWrite &write);

private:
    /// The themes unpacked from the archive, an empty list when it gave none or was refused.
    static QStringList unpackArchive(const QString &zipPath, const Setup &setup);
    /// Whether theme may become a style (a file the renderer reads whole); the hill-shading
    /// element is added to it.
    static bool prepareTheme(const QString &theme);
    static MapStyleObject *createStyle(const QString &themePath);
};
