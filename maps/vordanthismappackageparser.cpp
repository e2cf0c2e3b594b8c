#include "maps/vordanthismappackageparser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGeoCoordinate>
#include <QPointer>
#include <QSet>
#include <QtConcurrent>

#include "app/abstractmanager.h"
#include "app/progressobject.h"
#include "app/questionobject.h"
#include "app/webaddress.h"
#include "core/storage/databasemanager.h"
#include "genericonlinemap/utils.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "maps/mapslogging.h"
#include "maps/mapstyleobject.h"
#include "maps/mapstyleobjectlist.h"
#include "maps/styleimporter.h"
#include "maps/stylemanager.h"
#include "maps/zipextractor.h"
#include "settings/globalsettings.h"
#include "ui/translator.h"
#include "waypoints/abstractoverlay.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/overlaymanager.h"

namespace {

const QString WORKING_FOLDER = QStringLiteral("vpkg");
const QString SUFFIX_MANIFEST = QStringLiteral("json");
const QString DECODE_ERROR = QStringLiteral("Error decoding file %1");

const QString SUFFIX_THEME = QStringLiteral("xml");
const QString MULTI_MAP_CACHE = QStringLiteral("db_%1");
const QString SUFFIX_CACHE = QStringLiteral("sqlite");

// The package whose content is being processed and the packages waiting for it, in the order
// they came. GUI thread only, like the parsers.
QPointer<VordanthisMapPackageParser> &runningPackage()
{
    static QPointer<VordanthisMapPackageParser> running;
    return running;
}

QList<QPointer<VordanthisMapPackageParser>> &waitingPackages()
{
    static QList<QPointer<VordanthisMapPackageParser>> waiting;
    return waiting;
}

// The packages that hold a working folder.
QSet<const VordanthisMapPackageParser *> &openPackages()
{
    static QSet<const VordanthisMapPackageParser *> open;
    return open;
}

VordanthisMapPackageParser::FileMover &fileMover()
{
    static VordanthisMapPackageParser::FileMover mover;
    return mover;
}

bool moveFile(const QString &source, const QString &destination)
{
    const VordanthisMapPackageParser::FileMover &mover = fileMover();
    return mover ? mover(source, destination) : QFile::rename(source, destination);
}

// Only regular files of the working folder are moved: no folders, no links.
bool isRegularFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

bool moveLogged(const QString &source, const QString &destination)
{
    if (isRegularFile(source) && moveFile(source, destination))
        return true;
    qCDebug(lcMaps).noquote() << "Error moving " + source + " to " + destination;
    return false;
}

// Puts source in the place of destination. An existing destination is kept under a free name
// until the new file is in place, and put back when the move fails.
void replaceFile(const QString &source, const QString &destination)
{
    QString backup;
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink()) {
        const QFileInfo info(destination);
        backup = getUniqueFileName(info.absolutePath(), info.fileName(), QStringLiteral("old"));
        if (!moveFile(destination, backup)) {
            qCDebug(lcMaps).noquote() << "Error removing existing file: " + destination;
            return;
        }
    }
    if (moveLogged(source, destination)) {
        if (!backup.isEmpty() && !QFile::remove(backup))
            qCWarning(lcMaps).noquote() << "Error deleting " + backup;
        return;
    }
    if (!backup.isEmpty() && !moveFile(backup, destination))
        qCWarning(lcMaps).noquote() << "Error restoring " + destination + " from " + backup;
}

// A destination in folder for name under a free name.
QString freeDestination(const QString &folder, const QString &name)
{
    const QFileInfo info(name);
    return getUniqueFileName(folder, info.completeBaseName(), info.suffix());
}

// The listed items whose unique id is that of one of the entries, by unique id.
template<typename Item, typename Entry, typename IdOf>
QHash<QString, QList<QPointer<Item>>> itemsById(const QList<Item *> &items, const QList<Entry> &entries, IdOf idOf)
{
    QHash<QString, QList<QPointer<Item>>> found;
    for (const Entry &entry : entries) {
        if (entry.uniqueId.isEmpty() || found.contains(entry.uniqueId))
            continue;
        QList<QPointer<Item>> &withId = found[entry.uniqueId];
        for (Item *item : items) {
            if (idOf(item) == entry.uniqueId)
                withId.append(item);
        }
    }
    return found;
}

bool removeFolder(const QString &folder)
{
    if (!QFileInfo::exists(folder))
        return true;
    if (QDir(folder).removeRecursively())
        return true;
    qCWarning(lcMaps).noquote() << "Error deleting " + folder;
    return false;
}

} // namespace

VordanthisMapPackageParser::VordanthisMapPackageParser(QObject *parent)
    : AbstractActionParser(parent)
{
    connect(this, &AbstractActionParser::processingFinished, this, &VordanthisMapPackageParser::onProcessingFinished);
}

void VordanthisMapPackageParser::setFileMover(const FileMover &mover)
{
    fileMover() = mover;
}

void VordanthisMapPackageParser::setManagers(MapManager *mapManager, OverlayManager *overlayManager)
{
    m_mapManager = mapManager;
    m_overlayManager = overlayManager;
    // Every import of the managers reports its end here; the handlers take only the report of
    // the import they wait for.
    if (mapManager) {
        connect(mapManager, &MapManager::mapImportFinished, this, &VordanthisMapPackageParser::onMapImportFinished);
        connect(mapManager->styleManager(), &StyleManager::styleImportFinished, this,
                &VordanthisMapPackageParser::onStyleImportFinished);
    }
    if (overlayManager)
        connect(overlayManager, &OverlayManager::overlayImportFinished, this,
                &VordanthisMapPackageParser::onOverlayImportFinished);
}

VordanthisMapPackageParser::~VordanthisMapPackageParser()
{
    m_moveWatcher.waitForFinished();
    removeExtractionFolder();
    openPackages().remove(this);
    if (runningPackage() == this) {
        runningPackage() = nullptr;
        scheduleNextPackage();
    }
    qCDebug(lcMaps) << "Deleted VordanthisMapPackageParser";
}

bool VordanthisMapPackageParser::parse(const QString &filePath)
{
    m_packageFile = filePath;
    const QString packagesFolder = GlobalSettings::instance()->offlineMapsPath() + QDir::separator() + WORKING_FOLDER;
    // Folders of packages that are no longer open are left-overs of an earlier run.
    if (openPackages().isEmpty())
        removeFolder(packagesFolder);

    removeExtractionFolder();
    m_extractionFolder = packagesFolder + QDir::separator() + createRandomId();
    if (!QDir().mkpath(m_extractionFolder)) {
        qCWarning(lcMaps).noquote() << "Error creating path: " + m_extractionFolder;
        m_extractionFolder.clear();
        return false;
    }
    openPackages().insert(this);

    const QStringList files =
        ZipExtractor::extractZip(filePath, m_extractionFolder, {SUFFIX_MANIFEST}, false, true, 1, false);
    if (files.isEmpty())
        return false;
    m_manifestFile = files.first();
    return true;
}

void VordanthisMapPackageParser::deleteSourceFiles()
{
    removeExtractionFolder();
    if (m_packageFile.isEmpty() || !GlobalSettings::instance()->isInDataRoot(m_packageFile, true))
        return;
    if (QFile::exists(m_packageFile) && !QFile::remove(m_packageFile))
        qCWarning(lcMaps).noquote() << "Error deleting map package zip file: " + m_packageFile;
}

void VordanthisMapPackageParser::processContent()
{
    QPointer<VordanthisMapPackageParser> &running = runningPackage();
    if (running && running != this) {
        qCDebug(lcMaps).noquote() << "Map package waits for the one being installed:" << m_packageFile;
        waitingPackages().append(this);
        return;
    }
    startProcessing();
}

void VordanthisMapPackageParser::processCommands() {}

void VordanthisMapPackageParser::startProcessing()
{
    runningPackage() = this;
    if (!readManifest()) {
        emit processingFinished();
        return;
    }

    if (m_manifest.preImportTitle().isEmpty() || m_manifest.preImportMessage().isEmpty()) {
        prepareInstallation();
        return;
    }
    auto *question = new QuestionObject(m_manifest.preImportTitle(), m_manifest.preImportMessage(), this);
    question->update_questionType(QuestionObject::QT_YesNo);
    connect(question, &QuestionObject::finished, this,
            [this](QuestionObject::Result result) { onPreImportAnswer(result); });
    if (AbstractManager *manager = appManager()) {
        emit manager->showQuestionDialog(question);
    } else {
        qCWarning(lcMaps).noquote() << "Map package question without a dialog to ask it:" << m_packageFile;
        emit question->finished(QuestionObject::R_Cancel);
    }
}

bool VordanthisMapPackageParser::readManifest()
{
    QFile file(m_manifestFile);
    QByteArray data;
    if (file.size() <= maxManifestSize && file.open(QIODevice::ReadOnly))
        data = file.read(maxManifestSize + 1);
    if (!m_manifest.read(data, GlobalSettings::instance()->preferedLanguage())) {
        qCWarning(lcMaps).noquote() << "Error decoding data from file " + m_manifestFile;
        if (AbstractManager *manager = appManager())
            emit manager->showMessageDialog(Translator::instance()->strError(), DECODE_ERROR.arg(m_manifestFile));
        return false;
    }
    m_elevationData = m_manifest.elevationData();
    m_maps = m_manifest.maps();
    m_styles = m_manifest.styles();
    m_overlays = m_manifest.overlays();
    m_scripts = m_manifest.scripts();
    return true;
}

void VordanthisMapPackageParser::onPreImportAnswer(int result)
{
    if (result == QuestionObject::R_Ok)
        prepareInstallation();
    else
        emit processingFinished();
}

void VordanthisMapPackageParser::prepareInstallation()
{
    // What an earlier installation left is removed only item by item, once its replacement was
    // imported: a cancelled or refused package keeps it.
    extractPackage();
}

void VordanthisMapPackageParser::extractPackage()
{
    Translator *translator = Translator::instance();
    const qint64 files = ZipExtractor::countFiles(m_packageFile);
    if (files < 0 || files > maxPackageFiles) {
        failExtraction(files < 0 ? QStringLiteral("unreadable archive")
                                 : QStringLiteral("%1 files, more than %2").arg(files).arg(maxPackageFiles),
                       files > maxPackageFiles);
        return;
    }

    m_extractor = new ZipExtractor(this);
    m_progress = new ProgressObject(translator->strExtracting(), QString(), this);
    m_progress->update_indeterminant(true);
    m_progress->update_cancelable(true);
    connect(m_extractor, &ZipExtractor::extractFinished, this, &VordanthisMapPackageParser::onExtractFinished);
    connect(m_progress, &ProgressObject::cancel, m_extractor, &ZipExtractor::cancel);
    if (!m_extractor->extract(m_packageFile, m_extractionFolder, {}, false, true, maxPackageFiles, true)) {
        failExtraction(QStringLiteral("extraction did not start"));
        return;
    }
    // Shown once the extraction runs: a cancel from the dialog then always reaches it.
    if (AbstractManager *manager = appManager())
        emit manager->showProgressDialog(m_progress);
}

void VordanthisMapPackageParser::onExtractFinished(const QStringList &files, bool canceled)
{
    closeProgress();
    const QString errorText = m_extractor ? m_extractor->errorText() : QString();
    if (m_extractor)
        m_extractor->deleteLater();
    if (canceled) {
        qCDebug(lcMaps).noquote() << "Map package extraction canceled:" << m_packageFile;
        emit processingFinished();
        return;
    }
    if (files.isEmpty()) {
        failExtraction(errorText.isEmpty() ? QStringLiteral("nothing extracted") : errorText);
        return;
    }
    moveFiles();
}

void VordanthisMapPackageParser::failExtraction(const QString &reason, bool tooManyFiles)
{
    closeProgress();
    if (m_extractor)
        m_extractor->deleteLater();
    qCWarning(lcMaps).noquote() << "Map package not extracted (" + reason + "):" << m_packageFile;
    if (AbstractManager *manager = appManager()) {
        Translator *translator = Translator::instance();
        const QString name = QFileInfo(m_packageFile).fileName();
        emit manager->showMessageDialog(translator->strError(),
                                        tooManyFiles ? translator->strErrorTooManyFiles().arg(name).arg(maxPackageFiles)
                                                     : translator->strErrorExtractingFile().arg(name));
    }
    emit processingFinished();
}

void VordanthisMapPackageParser::closeProgress()
{
    if (!m_progress)
        return;
    emit m_progress->finished();
    m_progress->deleteLater();
    m_progress = nullptr;
}

void VordanthisMapPackageParser::moveFiles()
{
    m_progress = new ProgressObject(Translator::instance()->strCopyingFilesToLocalStorage(), QString(), this);
    m_progress->update_cancelable(false);
    if (AbstractManager *manager = appManager())
        emit manager->showProgressDialog(m_progress);

    GlobalSettings *settings = GlobalSettings::instance();
    MoveTargets targets;
    targets.elevationDataCachePath = settings->elevationDataCachePath();
    targets.offlineMapsPath = settings->offlineMapsPath();
    targets.overlaysPath = settings->overlaysPath();
    targets.mapStylesPath = settings->mapStylesPath();

    disconnect(&m_moveWatcher, nullptr, this, nullptr);
    connect(&m_moveWatcher, &QFutureWatcher<void>::finished, this, &VordanthisMapPackageParser::onMoveFinished,
            Qt::DirectConnection);
    // The destructor waits for the worker, so the parser outlives it.
    m_moveWatcher.setFuture(QtConcurrent::run([this, targets]() { moveWorker(targets); }));
}

void VordanthisMapPackageParser::moveWorker(const MoveTargets &targets)
{
    const QString separator = QDir::separator();
    // A pattern matches regular files of the working folder only.
    QStringList elevationData;
    for (const QString &name : qAsConst(m_elevationData)) {
        if (name.startsWith(QLatin1Char('*')))
            elevationData << QDir(m_extractionFolder)
                                 .entryList({name}, QDir::Files | QDir::NoSymLinks | QDir::Hidden,
                                            QDir::Name | QDir::IgnoreCase);
        else
            elevationData << name;
    }
    m_elevationData = elevationData;
    if (!m_elevationData.isEmpty())
        QDir().mkpath(targets.elevationDataCachePath);
    for (const QString &name : qAsConst(m_elevationData))
        replaceFile(m_extractionFolder + separator + name, targets.elevationDataCachePath + separator + name);

    if (!m_maps.isEmpty())
        QDir().mkpath(targets.offlineMapsPath);
    for (MapEntry &entry : m_maps) {
        if (entry.file.isEmpty())
            continue;
        const QString source = m_extractionFolder + separator + entry.file;
        entry.file = freeDestination(targets.offlineMapsPath, entry.file);
        moveLogged(source, entry.file);
    }

    if (!m_overlays.isEmpty())
        QDir().mkpath(targets.overlaysPath);
    for (OverlayEntry &entry : m_overlays) {
        const QString source = m_extractionFolder + separator + entry.file;
        entry.file = freeDestination(targets.overlaysPath, entry.file);
        moveLogged(source, entry.file);
    }

    // A theme file is used where it lies, so it gets a folder of its own below the styles
    // folder (as an unpacked theme archive does); a theme archive is unpacked there by its
    // import. The folder keeps its unfinished name until its style is imported (processStyles):
    // one that the end of the program leaves behind is removed at the next start.
    for (StyleEntry &entry : m_styles) {
        const QString source = m_extractionFolder + separator + entry.file;
        if (QFileInfo(entry.file).suffix().compare(SUFFIX_THEME, Qt::CaseInsensitive) != 0) {
            entry.file = source;
            continue;
        }
        const QString folder = StyleImporter::newStyleFolder(targets.mapStylesPath);
        const QString unfinished = StyleImporter::unfinishedFolder(folder);
        const QString name = entry.file;
        entry.file = folder + separator + name;
        if (!QDir().mkpath(unfinished)) {
            qCWarning(lcMaps).noquote() << "Error creating path: " + unfinished;
            continue;
        }
        m_styleFolders.insert(entry.file, folder);
        moveLogged(source, unfinished + separator + name);
    }

    for (ScriptEntry &entry : m_scripts)
        entry.file = m_extractionFolder + separator + entry.file;
}

void VordanthisMapPackageParser::onMoveFinished()
{
    closeProgress();
    collectEarlierInstallation();
    processScripts();
}

// Multi maps are not noted: the package's multi map is taken over by its new installation.
void VordanthisMapPackageParser::collectEarlierInstallation()
{
    if (m_mapManager) {
        m_earlierMaps = itemsById(m_mapManager->mapFileListSource()->items(), m_maps, [](const MapFileObject *map) {
            return map->mapType() == MapFileObject::MapType_MapsforgeMultimap ? QString() : map->getUniqueMapId();
        });
        m_earlierStyles = itemsById(m_mapManager->styleManager()->mapStyleListSource()->items(), m_styles,
                                    [](const MapStyleObject *style) { return style->getUniqueStyleId(); });
    }
    if (m_overlayManager)
        m_earlierOverlays = itemsById(m_overlayManager->overlaysSource()->items(), m_overlays,
                                      [](const AbstractOverlay *overlay) { return overlay->uniqueOverlayId(); });
}

// The package's multi maps lose the members that are removed; one that shows such a member is
// taken off its layer first (the map step shows it again when the manifest asks for it).
void VordanthisMapPackageParser::replaceEarlierMaps(const QString &uniqueId)
{
    const QList<QPointer<MapFileObject>> earlier = m_earlierMaps.take(uniqueId);
    if (!m_mapManager)
        return;
    QList<qlonglong> removedIds;
    for (const QPointer<MapFileObject> &map : earlier) {
        if (!map || m_mapManager->mapFileListSource()->indexOf(map) < 0)
            continue;
        const qlonglong id = map->dbRowId();
        for (const QPointer<MapFileObject> &multiMap : qAsConst(m_multiMaps)) {
            if (multiMap && multiMap->multiMapIds.contains(id))
                m_mapManager->unloadMap(multiMap);
        }
        m_mapManager->unloadMap(map);
        if (m_mapManager->deleteMap(map))
            removedIds.append(id);
    }
    if (removedIds.isEmpty())
        return;
    DatabaseManager *database = DatabaseManager::instance();
    for (const QPointer<MapFileObject> &multiMap : qAsConst(m_multiMaps)) {
        if (!multiMap)
            continue;
        for (const qlonglong id : qAsConst(removedIds))
            multiMap->multiMapIds.removeOne(id);
        multiMap->set_mapFilePath(multiMap->getMultiMapIdsAsString());
        if (database)
            database->saveMap(multiMap);
    }
}

void VordanthisMapPackageParser::replaceEarlierStyles(const QString &uniqueId)
{
    const QList<QPointer<MapStyleObject>> earlier = m_earlierStyles.take(uniqueId);
    if (!m_mapManager)
        return;
    StyleManager *styleManager = m_mapManager->styleManager();
    for (const QPointer<MapStyleObject> &style : earlier) {
        if (!style || !styleManager->mapStyleListSource()->contains(style))
            continue;
        // Unloading a style that no layer shows would take the main layer's style.
        if (style->loadedAsStyle() == MapManager::L_Main || style->loadedAsStyle() == MapManager::L_Overlay)
            styleManager->unloadStyle(style);
        styleManager->deleteStyle(style);
    }
}

void VordanthisMapPackageParser::replaceEarlierOverlays(const QString &uniqueId)
{
    const QList<QPointer<AbstractOverlay>> earlier = m_earlierOverlays.take(uniqueId);
    if (!m_overlayManager)
        return;
    for (const QPointer<AbstractOverlay> &overlay : earlier) {
        if (!overlay || m_overlayManager->overlaysSource()->indexOf(overlay) < 0)
            continue;
        m_overlayManager->unloadOverlay(overlay);
        m_overlayManager->deleteOverlay(overlay);
    }
}

void VordanthisMapPackageParser::processScripts()
{
    while (!m_scripts.isEmpty()) {
        const QString file = m_scripts.first().file;
        AbstractActionParser *child = AbstractActionParser::create(file);
        // A package inside a package would wait for this one, which waits for it.
        if (child && qobject_cast<VordanthisMapPackageParser *>(child)) {
            qCWarning(lcMaps).noquote() << "Map package inside a map package skipped:" << file;
            delete child;
            child = nullptr;
        }
        if (!child) {
            m_scripts.removeFirst();
            continue;
        }
        connect(
            child, &AbstractActionParser::processingFinished, this, [this, child]() { onChildFinished(child); },
            Qt::DirectConnection);
        // The script's downloads go where a dropped action file's go.
        child->setTargets(targets());
        child->execute(appManager());
        return;
    }
    processOverlays();
}

void VordanthisMapPackageParser::onChildFinished(AbstractActionParser *child)
{
    disconnect(child, &AbstractActionParser::processingFinished, this, nullptr);
    child->removeParserFile();
    child->deleteLater();
    if (!m_scripts.isEmpty())
        m_scripts.removeFirst();
    processScripts();
}

void VordanthisMapPackageParser::processOverlays()
{
    if (m_overlays.isEmpty() || !m_overlayManager) {
        m_overlays.clear();
        processMaps();
        return;
    }
    const OverlayEntry &entry = m_overlays.first();
    m_pendingImport = entry.file;
    m_overlayManager->importOverlayAsync(entry.file, entry.load);
}

void VordanthisMapPackageParser::onOverlayImportFinished(const QString &file, const QList<AbstractOverlay *> &overlays)
{
    if (!takeReport(file))
        return;
    if (m_overlays.isEmpty()) {
        qCWarning(lcMaps).noquote() << "List of remaining overlays is empty.";
        return;
    }
    const OverlayEntry entry = m_overlays.takeFirst();
    if (overlays.isEmpty())
        qCWarning(lcMaps).noquote() << "Map package overlay not imported:" << file;
    DatabaseManager *database = DatabaseManager::instance();
    for (AbstractOverlay *overlay : overlays) {
        if (entry.uniqueId.isEmpty())
            break;
        overlay->update_uniqueOverlayId(entry.uniqueId);
        if (database)
            database->saveOverlay(overlay);
    }
    if (!overlays.isEmpty() && !entry.uniqueId.isEmpty())
        replaceEarlierOverlays(entry.uniqueId);
    processOverlays();
}

bool VordanthisMapPackageParser::takeReport(const QString &file)
{
    if (m_pendingImport.isEmpty() || file != m_pendingImport)
        return false;
    m_pendingImport.clear();
    return true;
}

void VordanthisMapPackageParser::processMaps()
{
    if (!m_mapManager) {
        m_maps.clear();
        processStyles();
        return;
    }
    DatabaseManager *database = DatabaseManager::instance();
    while (!m_maps.isEmpty()) {
        const MapEntry &entry = m_maps.first();
        if (!entry.isMultiMap) {
            m_pendingImport = entry.file;
            m_mapManager->importMapAsync(entry.file, MapManager::L_NoLayer, getFolderId(entry.folder));
            return;
        }
        const MapEntry multiEntry = m_maps.takeFirst();
        MapFileObject *multiMap = nullptr;
        MapFileObjectList *list = m_mapManager->mapFileListSource();
        for (int i = 0; i < list->count() && !multiMap; ++i) {
            MapFileObject *map = list->at(i);
            if (map->mapType() == MapFileObject::MapType_MapsforgeMultimap
                && map->getUniqueMapId() == multiEntry.uniqueId)
                multiMap = map;
        }
        if (!multiMap) {
            const qlonglong folderId = getFolderId(multiEntry.folder);
            multiMap = MapFileObject::create(MapFileObject::MapType_MapsforgeMultimap);
            multiMap->set_cacheDatabaseFile(getUniqueFileName(GlobalSettings::instance()->mapCachePath(),
                                                              MULTI_MAP_CACHE.arg(createRandomId()), SUFFIX_CACHE));
            m_mapManager->addMapToList(multiMap);
            multiMap->set_name(multiEntry.name);
            multiMap->setIsOverlay(multiEntry.loadInLayer == MapManager::L_Overlay);
            multiMap->setFolderId(folderId);
            multiMap->setUniqueMapId(multiEntry.uniqueId);
            if (database)
                database->saveMap(multiMap);
        }
        if (multiEntry.loadInLayer >= 0)
            m_mapLayers.insert(multiEntry.manifestIndex, {multiMap, multiEntry.loadInLayer});
        m_multiMaps.insert(multiEntry.uniqueId, multiMap);
    }
    loadMapLayers();
    processStyles();
}

void VordanthisMapPackageParser::onMapImportFinished(const QString &file, const QList<MapFileObject *> &maps)
{
    if (!takeReport(file))
        return;
    if (m_maps.isEmpty()) {
        qCWarning(lcMaps).noquote() << "List of remaining maps is empty.";
        return;
    }
    const MapEntry entry = m_maps.takeFirst();
    if (maps.isEmpty())
        qCWarning(lcMaps).noquote() << "Map package map not imported:" << file;
    DatabaseManager *database = DatabaseManager::instance();
    const qlonglong folderId = getFolderId(entry.folder);
    for (int i = 0; i < maps.size(); ++i) {
        MapFileObject *map = maps.at(i);
        map->setIsOverlay(entry.loadInLayer == MapManager::L_Overlay);
        map->setFolderId(folderId);
        if (!entry.uniqueId.isEmpty())
            map->setUniqueMapId(entry.uniqueId);
        if (!entry.multiMapId.isEmpty()) {
            MapFileObject *multiMap = m_multiMaps.value(entry.multiMapId);
            if (multiMap) {
                multiMap->multiMapIds.append(map->dbRowId());
                multiMap->set_mapFilePath(multiMap->getMultiMapIdsAsString());
                if (database)
                    database->saveMap(multiMap);
            } else {
                qCWarning(lcMaps).noquote() << "No multmap found with unique id: " + entry.multiMapId;
            }
        }
        if (i == maps.size() - 1) {
            if (entry.loadInLayer >= 0)
                m_mapLayers.insert(entry.manifestIndex, {map, entry.loadInLayer});
            if (map->mapType() != MapFileObject::MapType_Online)
                map->set_name(entry.name);
        }
        if (database)
            database->saveMap(map);
    }
    if (!maps.isEmpty() && !entry.uniqueId.isEmpty())
        replaceEarlierMaps(entry.uniqueId);
    processMaps();
}

void VordanthisMapPackageParser::loadMapLayers()
{
    // In manifest order: the last map the manifest names for a layer stays shown.
    for (const QPair<QPointer<MapFileObject>, int> &pair : qAsConst(m_mapLayers)) {
        if (pair.first && m_mapManager)
            m_mapManager->loadMap(pair.first, pair.second == 0 ? MapManager::L_Main : MapManager::L_Overlay,
                                  QGeoCoordinate(), -1.0);
    }
    m_mapLayers.clear();
    m_multiMaps.clear();
}

qlonglong VordanthisMapPackageParser::getFolderId(const QString &label) const
{
    if (label.isEmpty() || !m_mapManager || !m_mapManager->mapFolders())
        return -1;
    GenericFolderManager *folders = m_mapManager->mapFolders();
    GenericFolder *folder = folders->getFolderForLabel(label);
    if (!folder)
        folder = folders->addFolder(label);
    return folder ? folder->dbRowId() : -1;
}

void VordanthisMapPackageParser::processStyles()
{
    if (m_styles.isEmpty() || !m_mapManager) {
        m_styles.clear();
        finishInstallation();
        return;
    }
    const StyleEntry &entry = m_styles.first();
    // The theme's folder takes its own name as its import starts.
    const QString folder = m_styleFolders.value(entry.file);
    const QString unfinished = folder.isEmpty() ? QString() : StyleImporter::unfinishedFolder(folder);
    if (!unfinished.isEmpty() && QFileInfo::exists(unfinished) && !QDir().rename(unfinished, folder))
        qCWarning(lcMaps).noquote() << "Error renaming " + unfinished + " to " + folder;
    m_pendingImport = entry.file;
    m_mapManager->styleManager()->importStyleAsync(entry.file, static_cast<MapManager::Layer>(entry.loadInLayer));
}

void VordanthisMapPackageParser::onStyleImportFinished(const QString &file, const QList<MapStyleObject *> &styles)
{
    if (!takeReport(file))
        return;
    if (m_styles.isEmpty()) {
        qCWarning(lcMaps).noquote() << "List of remaining styles is empty.";
        return;
    }
    const StyleEntry entry = m_styles.takeFirst();
    if (styles.isEmpty()) {
        qCWarning(lcMaps).noquote() << "Map package style not imported:" << file;
        // The folder the move made for the theme holds nothing that is used.
        const QString folder = m_styleFolders.value(file);
        if (!folder.isEmpty()) {
            removeFolder(folder);
            removeFolder(StyleImporter::unfinishedFolder(folder));
        }
    }
    DatabaseManager *database = DatabaseManager::instance();
    for (MapStyleObject *style : styles) {
        if (entry.uniqueId.isEmpty())
            break;
        style->setUniqueStyleId(entry.uniqueId);
        if (database)
            database->saveStyle(style);
    }
    if (!styles.isEmpty() && !entry.uniqueId.isEmpty())
        replaceEarlierStyles(entry.uniqueId);
    processStyles();
}

void VordanthisMapPackageParser::finishInstallation()
{
    const QString postImportTitle = m_manifest.postImportTitle();
    const QString postImportMessage = m_manifest.postImportMessage();
    if (!postImportTitle.isEmpty() && !postImportMessage.isEmpty()) {
        if (AbstractManager *manager = appManager())
            emit manager->showMessageDialog(postImportTitle, postImportMessage);
    }
    // The address comes from the package: only web addresses are opened.
    if (!m_manifest.websiteUrl().isEmpty())
        WebAddress::openWebAddress(m_manifest.websiteUrl());
    // The reader keeps only positions on the globe with a zoom level of the map view.
    if (m_manifest.hasMapPosition() && m_mapManager) {
        m_mapManager->set_mapCenter(
            QGeoCoordinate(m_manifest.mapPositionLatitude(), m_manifest.mapPositionLongitude()));
        m_mapManager->set_mapZoom(m_manifest.mapPositionZoom());
    }
    qCDebug(lcMaps).noquote() << "Map package installed:" << m_packageFile;
    emit processingFinished();
}

void VordanthisMapPackageParser::onProcessingFinished()
{
    if (m_finished)
        return;
    m_finished = true;
    if (runningPackage() == this) {
        runningPackage() = nullptr;
        scheduleNextPackage();
    }
}

void VordanthisMapPackageParser::scheduleNextPackage()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &VordanthisMapPackageParser::startNextPackage, Qt::QueuedConnection);
}

void VordanthisMapPackageParser::startNextPackage()
{
    if (runningPackage())
        return;
    QList<QPointer<VordanthisMapPackageParser>> &waiting = waitingPackages();
    while (!waiting.isEmpty()) {
        const QPointer<VordanthisMapPackageParser> next = waiting.takeFirst();
        if (next) {
            next->startProcessing();
            return;
        }
    }
}

void VordanthisMapPackageParser::removeExtractionFolder()
{
    if (m_extractionFolder.isEmpty())
        return;
    removeFolder(m_extractionFolder);
}

#include "moc_vordanthismappackageparser.cpp"
