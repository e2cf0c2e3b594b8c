#include "maps/mapimporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGeoCoordinate>
#include <QStorageInfo>
#include <QThread>
#include <QtConcurrent>

#include <utility>

#include "app/filepickerobject.h"
#include "app/progressobject.h"
#include "core/storage/databasemanager.h"
#include "genericonlinemap/utils.h"
#include "maps/abstractactionparser.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapsforgemapanalyzer.h"
#include "maps/mapslogging.h"
#include "maps/onlinemapdefinitions.h"
#include "maps/oruxmapsmapanalyzer.h"
#include "maps/rmapmapanalyzer.h"
#include "maps/sqllitemapanalyzer.h"
#include "maps/zipextractor.h"
#include "settings/globalsettings.h"
#include "ui/translator.h"

namespace {

// A zip archive yields at most this many files: a map and its POI file.
constexpr int MAX_ZIP_FILES = 2;
// An online map file that describes more maps than this is refused as a whole.
constexpr int MAX_ONLINE_MAPS = 1000;
constexpr int IMPORT_TOAST_MILLISECONDS = 3000;

const QString IMPORT_SUFFIX_ZIP = QStringLiteral("zip");
const QString SUFFIX_PACKAGE = QStringLiteral("vpkg");
const QString SUFFIX_ONLINE_MAP = QStringLiteral("onlinemap");
const QString SUFFIX_MAPSFORGE = QStringLiteral("map");
const QString SUFFIX_RMAP = QStringLiteral("rmap");
const QString SUFFIX_ORUXMAPS = QStringLiteral("xml");
const QStringList SUFFIXES_SQLITE = {QStringLiteral("mbtiles"), QStringLiteral("db"), QStringLiteral("sqlitedb")};
const QString SUFFIX_POI = QStringLiteral("poi");
const QString CACHE_FILE_NAME = QStringLiteral("db_%1");
const QString CACHE_FILE_SUFFIX = QStringLiteral("sqlite");

qint64 storageFreeSpace(const QString &path)
{
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    return storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
}

MapImporter::FreeSpaceQuery &freeSpaceQuery()
{
    static MapImporter::FreeSpaceQuery query = storageFreeSpace;
    return query;
}

// The suffix in lower case: suffixes of the given file are recognised without regard to case.
QString lowerSuffix(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}

// The same test as GlobalSettings::isInDataRoot with the folder of path.
bool isInDataRoot(const QString &path, const MapImporter::Setup &setup)
{
    return !path.isEmpty() && isPathInsideFolder(QFileInfo(path).path(), setup.dataRoot);
}

// Removes a file that the program put into its data folder; files elsewhere are the user's.
void removeIfInDataRoot(const QString &path, const MapImporter::Setup &setup, const char *failureText)
{
    if (!isInDataRoot(path, setup) || !QFileInfo::exists(path))
        return;
    if (!QFile::remove(path))
        qCWarning(lcMaps).noquote() << QLatin1String(failureText) + path;
}

// Unpacks the archive into the offline-maps folder; the path of the file to analyse, empty
// when none came out. POI files go to overlayFiles.
QString unpackZip(const QString &zipPath, const MapImporter::Setup &setup, QStringList *overlayFiles)
{
    const qint64 freeBytes = freeSpaceQuery()(zipPath);
    if (freeBytes > 0 && freeBytes < 2 * QFileInfo(zipPath).size()) {
        qCWarning(lcMaps).noquote() << QStringLiteral("Not enought free disk space for extracing '%1'").arg(zipPath);
        return QString();
    }

    ZipExtractor::Refusal refusal = ZipExtractor::ZR_None;
    QStringList files = ZipExtractor::extractZip(zipPath, setup.offlineMapsPath, setup.zipSuffixes, false, true,
                                                 MAX_ZIP_FILES, false, nullptr, nullptr, &refusal);
    // An archive refused for want of room (a download, often) is kept for another try once
    // there is room; a damaged archive or a bomb is of no further use.
    if (ZipExtractor::isTargetRefusal(refusal))
        qCWarning(lcMaps).noquote() << "Zip file kept, it could not be unpacked here:" << zipPath;
    else
        removeIfInDataRoot(zipPath, setup, "Error deleting zip file: ");

    if (files.isEmpty()) {
        qCWarning(lcMaps).noquote() << QStringLiteral("Error extracting zip file '%1'.").arg(zipPath);
        return QString();
    }
    for (auto it = files.begin(); it != files.end();) {
        if (it->endsWith(SUFFIX_POI, Qt::CaseInsensitive)) {
            overlayFiles->append(*it);
            it = files.erase(it);
        } else {
            ++it;
        }
    }
    return files.value(0);
}

QList<MapFileObject *> readOnlineMaps(const QString &path, const MapImporter::Setup &setup)
{
    QList<MapFileObject *> maps = readOnlineMapFile(path, setup.mapCachePath + QDir::separator());
    if (maps.size() > MAX_ONLINE_MAPS) {
        qCWarning(lcMaps).noquote() << "Online map file refused, it describes" << maps.size() << "maps, more than"
                                    << MAX_ONLINE_MAPS << ":" << path;
        qDeleteAll(maps);
        maps.clear();
    }
    return maps;
}

// The new maps of a map file, chosen by its suffix; analysisError takes an analysis's text.
QList<MapFileObject *> analyseFile(const QString &path, const MapImporter::Setup &setup, QString *analysisError)
{
    const QString suffix = lowerSuffix(path);
    if (suffix == SUFFIX_ONLINE_MAP)
        return readOnlineMaps(path, setup);

    const QString cacheFile =
        getUniqueFileName(setup.mapCachePath, CACHE_FILE_NAME.arg(createRandomId()), CACHE_FILE_SUFFIX);
    MapFileObject *map = nullptr;
    if (suffix == SUFFIX_MAPSFORGE)
        map = MapsforgeMapAnalyzer::createMapFileObject(path, cacheFile);
    else if (SUFFIXES_SQLITE.contains(suffix))
        map = SqlLiteMapAnalyzer::createMapFileObject(path, analysisError);
    else if (suffix == SUFFIX_RMAP)
        map = RMapMapAnalyzer::createMapFileObject(path, cacheFile, analysisError);
    else if (suffix == SUFFIX_ORUXMAPS)
        map = OruxmapsMapAnalyzer::createMapFileObject(path, cacheFile, analysisError);
    if (!map)
        return {};
    return {map};
}

} // namespace

MapImporter::MapImporter(MapManager *manager, DatabaseManager *database, GlobalSettings *settings)
    : m_manager(manager)
    , m_database(database)
    , m_settings(settings)
{
}

MapImporter::~MapImporter()
{
    waitForImports();
}

void MapImporter::setFreeSpaceQuery(const FreeSpaceQuery &query)
{
    freeSpaceQuery() = query ? query : FreeSpaceQuery(storageFreeSpace);
}

MapImporter::Setup MapImporter::currentSetup() const
{
    Setup setup;
    if (m_settings) {
        setup.dataRoot = m_settings->appRootPath();
        setup.offlineMapsPath = m_settings->offlineMapsPath();
        setup.mapCachePath = m_settings->mapCachePath();
    }
    const QStringList suffixes = FilePickerObject::getSuffixes(FilePickerObject::getMapExtensions(false), true);
    setup.zipSuffixes = QSet<QString>(suffixes.begin(), suffixes.end());
    setup.zipSuffixes.insert(SUFFIX_POI);
    return setup;
}

void MapImporter::importMapAsync(const QString &filePath, MapManager::Layer loadInLayer, qlonglong folderId)
{
    // Action files are handed to the application manager, which runs them; nothing is imported.
    const QString suffix = lowerSuffix(filePath);
    if (suffix == SUFFIX_ORUXMAPS || suffix == SUFFIX_PACKAGE) {
        if (AbstractActionParser *parser = AbstractActionParser::create(filePath)) {
            emit m_manager->actionParserCreated(parser);
            QMetaObject::invokeMethod(
                m_manager, [manager = m_manager, filePath]() { emit manager->mapImportFinished(filePath, {}); },
                Qt::QueuedConnection);
            return;
        }
    }
    // Map packages are installed by a parser of their own, not imported as maps; without one
    // the package is refused and stays where it is, so that it can be installed later. A package
    // that its parser does not take (no manifest, no archive) goes on as a map file.
    if (suffix == SUFFIX_PACKAGE && !AbstractActionParser::hasPackageParserFactory()) {
        qCWarning(lcMaps).noquote() << "Map packages cannot be installed:" << filePath;
        refuseImport(filePath);
        return;
    }

    Translator *translator = Translator::instance();
    auto *progress = new ProgressObject(translator->strImporting(), translator->strMapImportProgress(), m_manager);
    progress->update_cancelable(false);
    emit m_manager->showProgressDialog(progress);

    auto *watcher = new ImportWatcher(m_manager);
    m_imports.insert(watcher);
    const QPointer<ProgressObject> guardedProgress(progress);
    QObject::connect(watcher, &ImportWatcher::finished, m_manager,
                     [this, watcher, filePath, guardedProgress, loadInLayer]() {
                         finishImport(watcher, filePath, guardedProgress.data(), loadInLayer);
                     });
    const Setup setup = currentSetup();
    DatabaseManager *database = m_database.data();
    QThread *targetThread = m_manager->thread();
    watcher->setFuture(QtConcurrent::run([filePath, folderId, setup, database, targetThread]() {
        return importMap(filePath, folderId, setup, database, targetThread);
    }));
}

void MapImporter::refuseImport(const QString &filePath)
{
    QMetaObject::invokeMethod(
        m_manager,
        [manager = m_manager, filePath]() {
            Translator *translator = Translator::instance();
            emit manager->showMessageDialog(translator->strError(),
                                            translator->strErrorLoadingMapFile().arg(QFileInfo(filePath).fileName()));
            emit manager->mapImportFinished(filePath, {});
        },
        Qt::QueuedConnection);
}

MapImporter::Result MapImporter::importMap(const QString &filePath, qlonglong folderId, const Setup &setup,
                                           DatabaseManager *database, QThread *targetThread)
{
    Result result;
    const QString path =
        lowerSuffix(filePath) == IMPORT_SUFFIX_ZIP ? unpackZip(filePath, setup, &result.overlayFiles) : filePath;
    if (path.isEmpty())
        return result;

    result.maps = analyseFile(path, setup, &result.analysisError);
    if (result.maps.isEmpty()) {
        removeIfInDataRoot(path, setup, "Error deleting map file: ");
        return result;
    }
    // The facade stays alive meanwhile: the map manager's destructor waits for this worker.
    for (MapFileObject *map : qAsConst(result.maps)) {
        map->setFolderId(folderId);
        if (database)
            database->saveMap(map);
        map->moveToThread(targetThread);
    }
    return result;
}

void MapImporter::finishImport(ImportWatcher *watcher, const QString &filePath, ProgressObject *progress,
                               MapManager::Layer loadInLayer)
{
    const Result result = watcher->result();
    Translator *translator = Translator::instance();
    for (const QString &overlayFile : result.overlayFiles)
        emit m_manager->requestOverlayImport(overlayFile, false);
    if (!result.analysisError.isEmpty())
        emit m_manager->showMessageDialog(translator->strError(), result.analysisError);

    if (result.maps.isEmpty()) {
        emit m_manager->showMessageDialog(translator->strError(),
                                          translator->strErrorLoadingMapFile().arg(QFileInfo(filePath).fileName()));
    } else {
        MapFileObjectList *list = m_manager->mapFileListSource();
        // A new online map replaces an older one of the same name in the same folder (the same
        // definition file imported again), unless the older one is shown.
        QList<MapFileObject *> replaced;
        for (const MapFileObject *map : result.maps) {
            if (map->mapType() != MapFileObject::MapType_Online)
                continue;
            for (int i = 0; i < list->count(); ++i) {
                MapFileObject *old = list->at(i);
                if (old->loadedAsLayer() == -1 && old->mapType() == map->mapType() && old->folderId() == map->folderId()
                    && old->name() == map->name() && !replaced.contains(old))
                    replaced.append(old);
            }
        }
        for (MapFileObject *old : qAsConst(replaced))
            m_manager->deleteMap(old);

        list->append(result.maps);
        emit m_manager->showToast(translator->strFinishedImporting(), true, IMPORT_TOAST_MILLISECONDS);
        if (loadInLayer != MapManager::L_NoLayer) {
            MapFileObject *last = result.maps.last();
            m_manager->loadMap(last, loadInLayer, QGeoCoordinate(last->defaultLatitude(), last->defaultLongitude()),
                               last->defaultZoom());
        }
        for (int i = 0; i < result.maps.size(); ++i)
            emit m_manager->mapImported(result.maps.at(i), i == result.maps.size() - 1);
    }
    emit m_manager->mapImportFinished(filePath, result.maps);

    if (progress) {
        emit progress->finished();
        progress->deleteLater();
    }
    m_imports.remove(watcher);
    watcher->deleteLater();
}

void MapImporter::waitForImports()
{
    const QSet<ImportWatcher *> running = std::exchange(m_imports, {});
    for (ImportWatcher *watcher : running) {
        watcher->waitForFinished();
        if (watcher->future().resultCount() > 0)
            qDeleteAll(watcher->result().maps);
        delete watcher;
    }
}
