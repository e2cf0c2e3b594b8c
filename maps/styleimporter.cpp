#include "maps/styleimporter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "core/storage/databasemanager.h"
#include "genericonlinemap/utils.h"
#include "maps/mapfileobject.h"
#include "maps/mapslogging.h"
#include "maps/mapstyleobject.h"
#include "maps/zipextractor.h"
#include "mapsforge/theme/mfexternalrendertheme.h"
#include "mapsforge/theme/mfrenderthemehandler.h"
#include "platform/file/filewriter.h"

namespace {

const QString SUFFIX_ZIP = QStringLiteral("zip");
const QString SUFFIX_THEME = QStringLiteral("xml");
// ASCII, and so the same bytes in UTF-8 and in the single-byte encodings a theme may declare.
const QByteArray THEME_END = QByteArrayLiteral("</rendertheme>");
const QByteArray HILLSHADING_MARK = QByteArrayLiteral("<hillshading");
const QByteArray HILLSHADING_ELEMENT = QByteArrayLiteral("<hillshading />");
// An archive is unpacked into its folder's name with this suffix, beside it.
const QString UNFINISHED_SUFFIX = QStringLiteral(".unpacking");
// The files a theme archive may bring: the themes and their symbols.
const QSet<QString> ARCHIVE_SUFFIXES = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("svg"),
                                        SUFFIX_THEME};

qint64 writeAll(QIODevice &file, const QByteArray &data)
{
    return file.write(data);
}

StyleImporter::ThemeWrite &themeWrite()
{
    static StyleImporter::ThemeWrite write = writeAll;
    return write;
}

bool isInDataRoot(const QString &path, const StyleImporter::Setup &setup)
{
    return !path.isEmpty() && isPathInsideFolder(QFileInfo(path).path(), setup.dataRoot);
}

// An archive inside the data root has done its work once it was unpacked (or refused).
void removeArchive(const QString &zipPath, const StyleImporter::Setup &setup)
{
    if (isInDataRoot(zipPath, setup) && QFileInfo::exists(zipPath) && !QFile::remove(zipPath))
        qCWarning(lcMaps).noquote() << "Error deleting zip file: " + zipPath;
}

void removeFolder(const QString &folder)
{
    if (QFileInfo::exists(folder) && !QDir(folder).removeRecursively())
        qCWarning(lcMaps).noquote() << "Error deleting " + folder;
}

QStringList themesBelow(const QString &folder)
{
    QStringList themes;
    QDirIterator it(folder, {QStringLiteral("*.") + SUFFIX_THEME}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        themes.append(it.next());
    // The walk's order depends on the file system: sorted, an archive gives its styles in the
    // same order everywhere.
    themes.sort();
    return themes;
}

} // namespace

void StyleImporter::setThemeWrite(const ThemeWrite &write)
{
    themeWrite() = write ? write : ThemeWrite(writeAll);
}

void StyleImporter::removeUnfinishedFolders(const QString &mapStylesPath)
{
    if (mapStylesPath.isEmpty())
        return;
    const QDir styles(mapStylesPath);
    const QStringList unfinished = styles.entryList({QLatin1Char('*') + UNFINISHED_SUFFIX},
                                                    QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &name : unfinished) {
        qCInfo(lcMaps).noquote() << "Removing the folder of an unfinished style import:" << styles.filePath(name);
        removeFolder(styles.filePath(name));
    }
}

// A folder of its own for every archive, also for two imports that start at once.
QString StyleImporter::newStyleFolder(const QString &mapStylesPath)
{
    QString folder;
    do {
        folder = mapStylesPath + QDir::separator() + createRandomId();
    } while (QFileInfo::exists(folder) || QFileInfo::exists(unfinishedFolder(folder)));
    return folder;
}

QString StyleImporter::unfinishedFolder(const QString &folder)
{
    return folder + UNFINISHED_SUFFIX;
}

QList<MapStyleObject *> StyleImporter::importStyle(const QString &filePath, const Setup &setup,
                                                   DatabaseManager *database, QThread *targetThread)
{
    QStringList themes;
    const QString suffix = QFileInfo(filePath).suffix().toLower();
    if (suffix == SUFFIX_ZIP)
        themes = unpackArchive(filePath, setup);
    else if (suffix == SUFFIX_THEME && prepareTheme(filePath))
        themes.append(filePath);

    QList<MapStyleObject *> styles;
    for (const QString &theme : qAsConst(themes)) {
        MapStyleObject *style = createStyle(theme);
        // The facade stays alive meanwhile: the style manager's destructor waits for this worker.
        if (database)
            database->saveStyle(style);
        style->moveToThread(targetThread);
        styles.append(style);
    }
    return styles;
}

QStringList StyleImporter::unpackArchive(const QString &zipPath, const Setup &setup)
{
    // An archive of too many files is refused before anything is written.
    if (ZipExtractor::countFiles(zipPath) > MAX_ARCHIVE_FILES) {
        qCWarning(lcMaps).noquote() << "Theme archive refused, it holds more than" << MAX_ARCHIVE_FILES
                                    << "files:" << zipPath;
        removeArchive(zipPath, setup);
        return QStringList();
    }
    // The archive's folder is made under another name and takes its own only once it is
    // complete: an import cut short (the program killed) leaves a folder that the next start
    // removes (removeUnfinishedFolders).
    const QString folder = newStyleFolder(setup.mapStylesPath);
    const QString unfinished = unfinishedFolder(folder);
    ZipExtractor::Refusal refusal = ZipExtractor::ZR_None;
    QString error;
    ZipExtractor::extractZip(zipPath, unfinished, ARCHIVE_SUFFIXES, true, true, MAX_ARCHIVE_FILES, true, nullptr,
                             &error, &refusal);

    // An archive refused for want of room (a download, often) is kept for another try once
    // there is room; any other archive of the data root has done its work.
    if (ZipExtractor::isTargetRefusal(refusal))
        qCWarning(lcMaps).noquote() << "Zip file kept, it could not be unpacked here:" << zipPath;
    else
        removeArchive(zipPath, setup);

    QString refused;
    QStringList themes;
    if (refusal != ZipExtractor::ZR_None) {
        refused = error;
    } else {
        themes = themesBelow(unfinished);
        if (themes.isEmpty()) {
            refused = QStringLiteral("it holds no theme");
        } else if (themes.size() > MAX_ARCHIVE_THEMES) {
            refused = QStringLiteral("it holds %1 themes, more than %2").arg(themes.size()).arg(MAX_ARCHIVE_THEMES);
            themes.clear();
        }
    }
    if (!refused.isEmpty()) {
        qCWarning(lcMaps).noquote() << "Theme archive refused," << refused + QLatin1Char(':') << zipPath;
        // The folder is this import's own, made a moment ago.
        removeFolder(unfinished);
        return QStringList();
    }

    QStringList prepared;
    for (const QString &theme : qAsConst(themes)) {
        if (prepareTheme(theme))
            prepared << folder + theme.mid(unfinished.size());
    }
    if (prepared.isEmpty()) {
        qCWarning(lcMaps).noquote() << "Theme archive refused, none of its themes can be used:" << zipPath;
        removeFolder(unfinished);
        return QStringList();
    }
    if (QFileInfo::exists(unfinished) && !QDir().rename(unfinished, folder)) {
        qCWarning(lcMaps).noquote() << "Theme archive not imported, its folder cannot be renamed to" << folder;
        removeFolder(unfinished);
        return QStringList();
    }
    return prepared;
}

bool StyleImporter::prepareTheme(const QString &theme)
{
    const QFileInfo info(theme);
    if (!info.isFile())
        return false;
    if (info.size() > MFExternalRenderTheme::MAX_THEME_BYTES) {
        qCWarning(lcMaps).noquote() << "Theme file skipped, it is larger than" << MFExternalRenderTheme::MAX_THEME_BYTES
                                    << "bytes:" << theme;
        return false;
    }
    // A theme whose reading stops early would draw a blank map.
    QString error;
    if (!MFRenderThemeHandler::readsToEnd(theme, &error)) {
        qCWarning(lcMaps).noquote() << "Theme file refused, it does not read to its end (" + error + "):" << theme;
        return false;
    }
    addHillshading(theme);
    return true;
}

// A theme that mentions hill shading anywhere, even in a comment, is left as it is, and so is
// one without a closing element. The element goes into the file's bytes as they are, whatever
// encoding the theme declares: every other byte stays (a theme in a two-byte encoding has no
// closing element in ASCII and is left alone). The new text goes to a file writer that replaces
// the theme only when it is complete: a full disk leaves the theme (perhaps the user's own
// file) unharmed.
bool StyleImporter::addHillshading(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    file.close();
    const int end = data.indexOf(THEME_END);
    if (end < 0 || data.contains(HILLSHADING_MARK))
        return true;
    data.insert(end, HILLSHADING_ELEMENT);

    QString error;
    const auto write = [&data](QIODevice &file) { return themeWrite()(file, data) == data.size(); };
    if (!FileWriter::writeFile(path, write, &error)) {
        qCWarning(lcMaps).noquote() << "Hill shading not added, the theme could not be written:" << error;
        return false;
    }
    return true;
}

MapStyleObject *StyleImporter::createStyle(const QString &themePath)
{
    const QFileInfo info(themePath);
    auto *style = new MapStyleObject(-1, QString(), 0, MapFileObject::MapType_Mapsforge, QString(), QString());
    style->set_name(plainNameFromFileName(info.completeBaseName()));
    style->set_filename(themePath);
    style->set_timeModified(getFileCreationTime(info).toMSecsSinceEpoch());
    style->set_mapType(MapFileObject::MapType_Mapsforge);
    return style;
}
