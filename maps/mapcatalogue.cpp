#include "maps/mapcatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "core/storage/databasemanager.h"
#include "genericonlinemap/utils.h"
#include "maps/builtinmaps.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "maps/mapsforgemapanalyzer.h"
#include "maps/mapslogging.h"
#include "maps/oruxmapsmapanalyzer.h"
#include "maps/rmapmapanalyzer.h"
#include "maps/sortedmapfileobjectlist.h"
#include "online/backgroundfiledownloader.h"
#include "settings/filedownloadinfo.h"
#include "settings/globalsettings.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/sortedgenericfolderlist.h"

namespace {

// What a background download is for (FileDownloadInfo::kind): a map file.
constexpr int DOWNLOAD_KIND_MAP = 1;
// A map file being deleted is set aside under its name with this suffix (and a counter where
// that name is taken, as getUniqueFileName makes it).
const QString SET_ASIDE_SUFFIX = QStringLiteral("deleting");

// The file name that a set-aside name was made from, as getUniqueFileName's base name (the
// name sanitised), with the counter left on (exact) or taken off.
QString setAsideBase(const QString &setAsideName, bool exact)
{
    QString base = setAsideName.chopped(SET_ASIDE_SUFFIX.size() + 1);
    if (exact)
        return base;
    const int underscore = base.lastIndexOf(QLatin1Char('_'));
    if (underscore < 0 || underscore == base.size() - 1)
        return QString();
    for (int i = underscore + 1; i < base.size(); ++i) {
        if (!base.at(i).isDigit())
            return QString();
    }
    base.truncate(underscore);
    return base;
}

} // namespace

MapCatalogue::MapCatalogue(MapManager *manager, DatabaseManager *database, GlobalSettings *settings)
    : m_manager(manager)
    , m_database(database)
    , m_settings(settings)
{
}

MapFileObject *MapCatalogue::findMap(qlonglong dbRowId) const
{
    MapFileObjectList *maps = m_manager->mapFileListSource();
    for (int i = 0; i < maps->count(); ++i) {
        MapFileObject *map = maps->at(i);
        if (map->dbRowId() == dbRowId)
            return map;
    }
    return nullptr;
}

void MapCatalogue::saveMapRecord(MapFileObject *map)
{
    if (m_database)
        m_database->saveMap(map);
}

void MapCatalogue::addBuiltInMaps()
{
    const QString cacheFolder = m_settings ? m_settings->mapCachePath() + QDir::separator() : QString();
    const QString appVersion = m_settings ? m_settings->appVersion() : QString();
    Translator *translator = Translator::instance();
    const QList<MapFileObject *> maps =
        createBuiltInMaps(cacheFolder, translator->strOfflineHillshader(), translator->strOfflineReliefMap(),
                          builtInMapUserAgent(appVersion));
    // One transaction for all of them: a first start waits for one commit, not one per map.
    if (m_database)
        m_database->saveMaps(maps);
    for (MapFileObject *map : maps)
        m_manager->mapFileListSource()->append(map);
}

void MapCatalogue::showPredefinedOnlineMaps()
{
    const QString cacheFolder = m_settings ? m_settings->mapCachePath() + QDir::separator() : QString();
    const QString appVersion = m_settings ? m_settings->appVersion() : QString();
    const QString apiKey = m_settings ? m_settings->thunderforestApiKey() : QString();

    auto *candidates = new MapFileObjectList(m_manager);
    candidates->append(createPredefinedOnlineMaps(cacheFolder, builtInMapUserAgent(appVersion), apiKey));

    auto *selection = new ListSelectionObject(Translator::instance()->strAddOnlineMap(),
                                              ListSelectionObject::SM_SingleSelection, m_manager);
    for (int i = 0; i < candidates->count(); ++i)
        selection->rows()->append(new KeyValueItem(candidates->at(i)->name(), i));

    QObject::connect(selection, &ListSelectionObject::finishedSingle, m_manager,
                     [this, selection, candidates](KeyValueItem *selectedItem) {
                         MapFileObject *chosen = selectedItem ? candidates->at(selectedItem->value().toInt()) : nullptr;
                         if (chosen) {
                             MapFileObjectList *maps = m_manager->mapFileListSource();
                             chosen->setParent(maps);
                             chosen->setFolderId(m_manager->mapFolders()->getSelectedFolderId());
                             saveMapRecord(chosen);
                             maps->append(chosen);
                         }
                         candidates->deleteLater();
                         selection->deleteLater();
                     });
    emit m_manager->showListSelectionDialog(selection);
}

void MapCatalogue::downloadMap(const QString &url)
{
    const QString target = m_settings ? m_settings->offlineMapsPath() : QString();
    BackgroundFileDownloader::instance(nullptr)->addDownload(
        FileDownloadInfo(url, target, false, false, DOWNLOAD_KIND_MAP));
}

// The file's date goes into the stored timeModified: modifiedDateTime is derived from it, and
// the date sort and the next start read it there.
void MapCatalogue::refreshMapFromFile(MapFileObject *map)
{
    if (!map)
        return;
    switch (map->mapType()) {
    case MapFileObject::MapType_Mapsforge:
        MapsforgeMapAnalyzer::refreshMapFileObject(map);
        break;
    case MapFileObject::MapType_RMap:
        RMapMapAnalyzer::refreshMapFileObject(map);
        break;
    case MapFileObject::MapType_Sqlite_Oruxmaps:
        OruxmapsMapAnalyzer::refreshMapFileObject(map);
        break;
    default: {
        const QFileInfo file(map->mapFilePath());
        if (!map->mapFilePath().isEmpty() && file.isFile()) {
            map->set_timeModified(getFileCreationTime(file).toMSecsSinceEpoch());
            map->set_filesize(file.size());
        }
        break;
    }
    }
    saveMapRecord(map);
}

void MapCatalogue::onFolderSelected(int index)
{
    if (GenericFolder *folder = m_manager->mapFolders()->folders()->get(index))
        m_manager->mapFileList()->update_folderId(folder->dbRowId());
}

void MapCatalogue::onFolderDeleted(qlonglong folderId, bool deleteContent)
{
    MapFileObjectList *maps = m_manager->mapFileListSource();
    if (deleteContent) {
        QList<MapFileObject *> doomed;
        for (int i = 0; i < maps->count(); ++i) {
            MapFileObject *map = maps->at(i);
            if (map->folderId() == folderId && map->loadedAsLayer() == -1)
                doomed.append(map);
        }
        for (MapFileObject *map : qAsConst(doomed))
            deleteMap(map);
    }
    for (int i = 0; i < maps->count(); ++i) {
        MapFileObject *map = maps->at(i);
        if (map->folderId() == folderId) {
            map->setFolderId(-1);
            saveMapRecord(map);
        }
    }
}

// A map file or a cache file named by a record (records may come from a database restored
// from elsewhere) is removed only when it is an absolute path inside the data root: bare names
// such as the built-in maps' caches are never resolved against the working folder, and a
// multi map's member list ("12,15") names no file.
bool MapCatalogue::isDeletableUserFile(const QString &path) const
{
    return m_settings && QDir::isAbsolutePath(path) && m_settings->isInDataRoot(path, true);
}

bool MapCatalogue::isCacheFileShared(const MapFileObject *map) const
{
    const QString cacheFile = map->cacheDatabaseFile();
    return !cacheFile.isEmpty() && isCacheFileNamed(cacheFile, map);
}

bool MapCatalogue::isCacheFileNamed(const QString &cacheFile, const MapFileObject *except) const
{
    MapFileObjectList *maps = m_manager->mapFileListSource();
    for (int i = 0; i < maps->count(); ++i) {
        const MapFileObject *other = maps->at(i);
        if (other != except && other->cacheDatabaseFile() == cacheFile)
            return true;
    }
    return false;
}

QString MapCatalogue::newCacheFileName() const
{
    const QString folder = m_settings ? m_settings->mapCachePath() : QString();
    const QString baseName = QStringLiteral("db_") + createRandomId();
    const QString suffix = QStringLiteral("sqlite");
    QString path = getUniqueFileName(folder, baseName, suffix);
    for (int n = 0; isCacheFileNamed(path, nullptr); ++n)
        path = getUniqueFileName(folder, baseName + QLatin1Char('_') + QString::number(n), suffix);
    return path;
}

void MapCatalogue::deleteMapCacheFiles(MapFileObject *map)
{
    if (!map)
        return;
    const QString cacheFile = map->cacheDatabaseFile();
    if (!isDeletableUserFile(cacheFile))
        return;
    for (const QString &path : {cacheFile, cacheFile + QLatin1String("-shm"), cacheFile + QLatin1String("-wal")}) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            qCWarning(lcMaps).noquote() << "Error deleting map cache file:" << path;
    }
}

// Maps share cache files by design (the same predefined map added twice, the built-in and
// the predefined OpenStreetMap): the cache stays while another map names it.
//
// Nothing is removed unless the record is gone: a record that stayed would bring the map back
// at the next start without its files. The map's own file is first set aside under a free name
// beside it (a file that cannot be moved cannot be removed either, and the deletion stops
// there); it is put back when the record stays, and removed once the record is gone.
bool MapCatalogue::deleteMap(MapFileObject *map)
{
    MapFileObjectList *maps = m_manager->mapFileListSource();
    const int index = map ? maps->indexOf(map) : -1;
    if (index < 0)
        return false;
    Translator *translator = Translator::instance();

    const QString filePath = map->mapFilePath();
    QString setAside;
    if (map->hasOwnFile() && !isFileUsedElsewhere(map) && isDeletableUserFile(filePath)
        && QFileInfo::exists(filePath)) {
        const QFileInfo info(filePath);
        setAside = getUniqueFileName(info.absolutePath(), info.fileName(), SET_ASIDE_SUFFIX);
        if (!info.isFile() || !QFile::rename(filePath, setAside)) {
            qCWarning(lcMaps).noquote() << "Map file cannot be removed, the map is kept:" << filePath;
            emit m_manager->showMessageDialog(translator->strError(), translator->strErrorDeletingFile().arg(filePath));
            return false;
        }
    }

    if (m_database && !m_database->deleteMap(map)) {
        qCWarning(lcMaps).noquote() << "Map record not deleted, the map is kept:" << map->dbRowId() << map->name();
        if (!setAside.isEmpty() && !QFile::rename(setAside, filePath))
            qCWarning(lcMaps).noquote() << "Map file not restored from" << setAside << "to" << filePath;
        emit m_manager->showMessageDialog(
            translator->strError(), translator->strErrorDeletingFile().arg(map->hasOwnFile() ? filePath : map->name()));
        return false;
    }

    if (!setAside.isEmpty() && !QFile::remove(setAside))
        qCWarning(lcMaps).noquote() << "Error deleting map file:" << setAside;
    if (isCacheFileShared(map))
        qCDebug(lcMaps).noquote() << "Map cache kept, another map uses it:" << map->cacheDatabaseFile();
    else
        deleteMapCacheFiles(map);
    maps->remove(maps->indexOf(map));
    return true;
}

// The program ended between setting the file aside and deleting the record (the file goes
// back to its record) or between the record and removing the file (the file goes).
void MapCatalogue::finishInterruptedDeletions(const QList<MapFileObject *> &stored)
{
    if (!m_settings)
        return;
    QSet<QString> folders;
    const QString offlineMaps = m_settings->offlineMapsPath();
    if (QDir::isAbsolutePath(offlineMaps) && m_settings->isInDataRoot(offlineMaps, false))
        folders.insert(QDir::cleanPath(QDir(offlineMaps).absolutePath()));
    // The files that records name and that are gone, by their folder and sanitised name.
    QHash<QString, QString> missing;
    for (const MapFileObject *map : stored) {
        const QString path = map->mapFilePath();
        if (!map->hasOwnFile() || !isDeletableUserFile(path))
            continue;
        const QFileInfo info(path);
        const QString folder = QDir::cleanPath(info.absolutePath());
        folders.insert(folder);
        if (!info.exists() && !info.isSymLink())
            missing.insert(QDir(folder).filePath(sanitizeFileName(info.fileName()).trimmed()), path);
    }

    for (const QString &folder : qAsConst(folders)) {
        const QDir dir(folder);
        // Sorted: "NAME.deleting" comes before "NAME_0.deleting", the one set aside first.
        const QStringList names = dir.entryList({QStringLiteral("*.") + SET_ASIDE_SUFFIX},
                                                QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &name : names) {
            const QString setAside = dir.filePath(name);
            QString original = missing.value(dir.filePath(setAsideBase(name, true)));
            if (original.isEmpty())
                original = missing.value(dir.filePath(setAsideBase(name, false)));
            if (!original.isEmpty() && !QFileInfo::exists(original) && QFile::rename(setAside, original)) {
                qCInfo(lcMaps).noquote() << "Map file of a deletion cut short put back:" << original;
                continue;
            }
            if (QFile::remove(setAside))
                qCInfo(lcMaps).noquote() << "Map file of a deletion cut short removed:" << setAside;
            else
                qCWarning(lcMaps).noquote() << "Error deleting map file:" << setAside;
        }
    }
}

bool MapCatalogue::isFileUsedElsewhere(const MapFileObject *map) const
{
    MapFileObjectList *maps = m_manager->mapFileListSource();
    bool used = false;
    for (int i = 0; i < maps->count() && !used; ++i) {
        const MapFileObject *other = maps->at(i);
        if (other == map)
            continue;
        if (other->mapFilePath() == map->mapFilePath())
            used = true;
        else if (other->mapType() == MapFileObject::MapType_MapsforgeMultimap
                 && other->multiMapIds.contains(map->dbRowId()))
            qCWarning(lcMaps) << "The map is part of a multi map.";
    }
    return used;
}
