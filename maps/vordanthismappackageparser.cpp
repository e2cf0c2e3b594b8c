#include "maps/vordanthismappackageparser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGeoCoordinate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSet>
#include <QtConcurrent>

#include <cmath>
#include <limits>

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

const QString KEY_EXTRACTED_SIZE = QStringLiteral("extracted_size_mb");
const QString KEY_COMMANDS = QStringLiteral("commands");
const QString KEY_COMMAND = QStringLiteral("command");
const QString KEY_ELEVATION = QStringLiteral("elevationdata");
const QString KEY_SCRIPTS = QStringLiteral("scripts");
const QString KEY_OVERLAYS = QStringLiteral("overlays");
const QString KEY_STYLES = QStringLiteral("styles");
const QString KEY_MAPS = QStringLiteral("maps");
const QString KEY_FILE = QStringLiteral("file");
const QString KEY_NAME = QStringLiteral("name");
const QString KEY_FOLDER = QStringLiteral("folder");
const QString KEY_TYPE = QStringLiteral("type");
const QString KEY_LOAD_IN_LAYER = QStringLiteral("load_in_layer");
const QString KEY_UNIQUE_ID = QStringLiteral("uniqueId");
const QString KEY_MULTI_MAP_ID = QStringLiteral("multiMapId");
const QString KEY_SCRIPT_TYPE = QStringLiteral("scriptType");
const QString KEY_LOAD = QStringLiteral("load");
const QString KEY_LAT = QStringLiteral("lat");
const QString KEY_LON = QStringLiteral("lon");
const QString KEY_ZOOM = QStringLiteral("zoom");
const QString KEY_URL = QStringLiteral("url");
const QString KEY_TITLE = QStringLiteral("title");
const QString KEY_MESSAGE = QStringLiteral("message");
const QString KEY_DEFAULT_LANGUAGE = QStringLiteral("default");

const QString COMMAND_MAP_POSITION = QStringLiteral("mapposition");
const QString COMMAND_WEBSITE = QStringLiteral("openwebsiteafterinstallation");
const QString COMMAND_PRE_IMPORT = QStringLiteral("preimportmessage");
const QString COMMAND_POST_IMPORT = QStringLiteral("postimportmessage");
const QString TYPE_MULTI_MAP = QStringLiteral("multi_map");
const QString SUFFIX_THEME = QStringLiteral("xml");
const QString MULTI_MAP_CACHE = QStringLiteral("db_%1");
const QString SUFFIX_CACHE = QStringLiteral("sqlite");

// The manifest's lists whose elements count towards its bound of entries.
const QStringList COUNTED_LISTS = {KEY_COMMANDS, KEY_ELEVATION, KEY_SCRIPTS, KEY_OVERLAYS, KEY_STYLES, KEY_MAPS};

// Integral numbers beyond this are taken as this (they still clamp to the right layer).
constexpr double LARGEST_INTEGER = 9007199254740992.0;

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

// An integer of the manifest: another type, or a number that is not integral, reads as 0.
qint64 integerOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number)
        return 0;
    return static_cast<qint64>(qBound(-LARGEST_INTEGER, number, LARGEST_INTEGER));
}

int layerOf(const QJsonValue &value)
{
    return static_cast<int>(qBound<qint64>(MapManager::L_NoLayer, integerOf(value), MapManager::L_Overlay));
}

// The text of the language, else the default text, else nothing; language codes are compared
// exactly.
QString textForLanguage(const QJsonObject &texts, const QString &language)
{
    if (texts.contains(language))
        return texts.value(language).toString();
    return texts.value(KEY_DEFAULT_LANGUAGE).toString();
}

// Every file of a package is extracted flat into its working folder: a file the manifest names
// must be a file name alone, or it would reach outside that folder.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool isElevationName(const QString &name)
{
    return isPlainFileName(name.startsWith(QLatin1Char('*')) ? name.mid(1) : name);
}

bool acceptFile(const QString &list, const QString &file)
{
    if (isPlainFileName(file))
        return true;
    qCWarning(lcMaps).noquote() << QStringLiteral("Map package entry of \"%1\" dropped, its file is no plain file "
                                                  "name: \"%2\"")
                                       .arg(list, file);
    return false;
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

    if (m_preImportTitle.isEmpty() || m_preImportMessage.isEmpty()) {
        prepareInstallation();
        return;
    }
    auto *question = new QuestionObject(m_preImportTitle, m_preImportMessage, this);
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
    QJsonDocument document;
    if (file.size() <= maxManifestSize && file.open(QIODevice::ReadOnly))
        document = QJsonDocument::fromJson(file.read(maxManifestSize + 1));
    const QJsonObject manifest = document.object();
    int entries = 0;
    for (const QString &list : COUNTED_LISTS)
        entries += manifest.value(list).toArray().size();

    if (document.isNull() || entries > maxManifestEntries) {
        qCWarning(lcMaps).noquote() << "Error decoding data from file " + m_manifestFile;
        if (AbstractManager *manager = appManager())
            emit manager->showMessageDialog(Translator::instance()->strError(), DECODE_ERROR.arg(m_manifestFile));
        return false;
    }

    const qint64 extractedSize = integerOf(manifest.value(KEY_EXTRACTED_SIZE));
    readCommands(manifest);
    readEntries(manifest);
    qCDebug(lcMaps).noquote() << QString::number(extractedSize) + "MB";
    return true;
}

void VordanthisMapPackageParser::readCommands(const QJsonObject &manifest)
{
    const QString language = GlobalSettings::instance()->preferedLanguage();
    const QJsonArray commands = manifest.value(KEY_COMMANDS).toArray();
    for (const QJsonValue &value : commands) {
        const QJsonObject command = value.toObject();
        const QString name = command.value(KEY_COMMAND).toString();
        const bool hasTexts = command.contains(KEY_TITLE) && command.contains(KEY_MESSAGE);
        const QString title = textForLanguage(command.value(KEY_TITLE).toObject(), language);
        const QString message = textForLanguage(command.value(KEY_MESSAGE).toObject(), language);
        if (name == COMMAND_MAP_POSITION) {
            m_mapPositionLatitude = command.value(KEY_LAT).toDouble();
            m_mapPositionLongitude = command.value(KEY_LON).toDouble();
            m_mapPositionZoom = command.value(KEY_ZOOM).toDouble();
            m_hasMapPosition = true;
        } else if (name == COMMAND_WEBSITE) {
            m_websiteUrl = command.value(KEY_URL).toString();
        } else if (name == COMMAND_PRE_IMPORT && hasTexts) {
            m_preImportTitle = title;
            m_preImportMessage = message;
        } else if (name == COMMAND_POST_IMPORT && hasTexts) {
            m_postImportTitle = title;
            m_postImportMessage = message;
        }
    }
}

void VordanthisMapPackageParser::readEntries(const QJsonObject &manifest)
{
    for (const QJsonValue &value : manifest.value(KEY_ELEVATION).toArray()) {
        const QString name = value.toString();
        if (isElevationName(name))
            m_elevationData.append(name);
        else
            qCWarning(lcMaps).noquote()
                << QStringLiteral("Map package elevation entry dropped, it is no plain file name or pattern: \"%1\"")
                       .arg(name);
    }

    for (const QJsonValue &value : manifest.value(KEY_SCRIPTS).toArray()) {
        const QJsonObject object = value.toObject();
        ScriptEntry entry;
        entry.file = object.value(KEY_FILE).toString();
        entry.scriptType =
            static_cast<int>(qBound<qint64>(std::numeric_limits<int>::min(), integerOf(object.value(KEY_SCRIPT_TYPE)),
                                            std::numeric_limits<int>::max()));
        if (acceptFile(KEY_SCRIPTS, entry.file))
            m_scripts.append(entry);
    }

    for (const QJsonValue &value : manifest.value(KEY_OVERLAYS).toArray()) {
        const QJsonObject object = value.toObject();
        OverlayEntry entry;
        entry.file = object.value(KEY_FILE).toString();
        entry.load = object.value(KEY_LOAD).toBool();
        entry.uniqueId = object.value(KEY_UNIQUE_ID).toString();
        if (acceptFile(KEY_OVERLAYS, entry.file))
            m_overlays.append(entry);
    }

    for (const QJsonValue &value : manifest.value(KEY_STYLES).toArray()) {
        const QJsonObject object = value.toObject();
        StyleEntry entry;
        entry.file = object.value(KEY_FILE).toString();
        entry.loadInLayer = layerOf(object.value(KEY_LOAD_IN_LAYER));
        entry.uniqueId = object.value(KEY_UNIQUE_ID).toString();
        if (acceptFile(KEY_STYLES, entry.file))
            m_styles.append(entry);
    }

    int manifestIndex = 0;
    for (const QJsonValue &value : manifest.value(KEY_MAPS).toArray()) {
        const QJsonObject object = value.toObject();
        MapEntry entry;
        entry.manifestIndex = manifestIndex++;
        entry.name = object.value(KEY_NAME).toString();
        entry.file = object.value(KEY_FILE).toString();
        entry.folder = object.value(KEY_FOLDER).toString();
        entry.isMultiMap = object.value(KEY_TYPE).toString() == TYPE_MULTI_MAP ? 1 : 0;
        entry.loadInLayer = layerOf(object.value(KEY_LOAD_IN_LAYER));
        entry.uniqueId = object.value(KEY_UNIQUE_ID).toString();
        entry.multiMapId = object.value(KEY_MULTI_MAP_ID).toString();
        if (entry.isMultiMap) {
            if (entry.uniqueId.isEmpty()) {
                qCWarning(lcMaps).noquote() << "Multimaps must have an uniqueId!";
                continue;
            }
            // A multi map is made from its members, it has no file of its own.
            if (!entry.file.isEmpty() && !acceptFile(KEY_MAPS, entry.file))
                continue;
            m_maps.prepend(entry);
        } else if (acceptFile(KEY_MAPS, entry.file)) {
            m_maps.append(entry);
        }
    }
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
    // What an earlier installation left is removed only after the move, when this package has
    // proved to extract: a cancelled or refused package keeps it.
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
    // import.
    for (StyleEntry &entry : m_styles) {
        const QString source = m_extractionFolder + separator + entry.file;
        if (QFileInfo(entry.file).suffix().compare(SUFFIX_THEME, Qt::CaseInsensitive) != 0) {
            entry.file = source;
            continue;
        }
        QString folder;
        do {
            folder = targets.mapStylesPath + separator + createRandomId();
        } while (QFileInfo::exists(folder));
        const QString destination = folder + separator + entry.file;
        entry.file = destination;
        if (!QDir().mkpath(folder)) {
            qCWarning(lcMaps).noquote() << "Error creating path: " + folder;
            continue;
        }
        m_styleFolders.insert(destination, folder);
        moveLogged(source, destination);
    }

    for (ScriptEntry &entry : m_scripts)
        entry.file = m_extractionFolder + separator + entry.file;
}

void VordanthisMapPackageParser::onMoveFinished()
{
    closeProgress();
    removeEarlierInstallation();
    processScripts();
}

void VordanthisMapPackageParser::removeEarlierInstallation()
{
    DatabaseManager *database = DatabaseManager::instance();
    if (m_mapManager) {
        QList<MapFileObject *> deletions;
        QList<MapFileObject *> multiMaps;
        QList<qlonglong> removedIds;
        const QList<MapFileObject *> maps = m_mapManager->mapFileListSource()->items();
        for (const MapEntry &entry : qAsConst(m_maps)) {
            if (entry.uniqueId.isEmpty())
                continue;
            for (MapFileObject *map : maps) {
                if (map->getUniqueMapId() != entry.uniqueId || deletions.contains(map) || multiMaps.contains(map))
                    continue;
                if (map->mapType() == MapFileObject::MapType_MapsforgeMultimap) {
                    m_mapManager->unloadMap(map);
                    multiMaps.append(map);
                } else {
                    deletions.append(map);
                    removedIds.append(map->dbRowId());
                }
            }
        }
        for (MapFileObject *map : qAsConst(deletions)) {
            m_mapManager->unloadMap(map);
            m_mapManager->deleteMap(map);
        }
        for (MapFileObject *multiMap : qAsConst(multiMaps)) {
            for (const qlonglong id : qAsConst(removedIds))
                multiMap->multiMapIds.removeOne(id);
            multiMap->set_mapFilePath(multiMap->getMultiMapIdsAsString());
            if (database)
                database->saveMap(multiMap);
        }

        StyleManager *styleManager = m_mapManager->styleManager();
        QList<MapStyleObject *> styles;
        const QList<MapStyleObject *> listed = styleManager->mapStyleListSource()->items();
        for (const StyleEntry &entry : qAsConst(m_styles)) {
            if (entry.uniqueId.isEmpty())
                continue;
            for (MapStyleObject *style : listed) {
                if (style->getUniqueStyleId() == entry.uniqueId && !styles.contains(style))
                    styles.append(style);
            }
        }
        for (MapStyleObject *style : qAsConst(styles)) {
            // Unloading a style that no layer shows would take the main layer's style.
            if (style->loadedAsStyle() == MapManager::L_Main || style->loadedAsStyle() == MapManager::L_Overlay)
                styleManager->unloadStyle(style);
            styleManager->deleteStyle(style);
        }
    }

    if (m_overlayManager) {
        QList<AbstractOverlay *> overlays;
        const QList<AbstractOverlay *> listed = m_overlayManager->overlaysSource()->items();
        for (const OverlayEntry &entry : qAsConst(m_overlays)) {
            if (entry.uniqueId.isEmpty())
                continue;
            for (AbstractOverlay *overlay : listed) {
                if (overlay->uniqueOverlayId() == entry.uniqueId && !overlays.contains(overlay))
                    overlays.append(overlay);
            }
        }
        for (AbstractOverlay *overlay : qAsConst(overlays)) {
            m_overlayManager->unloadOverlay(overlay);
            m_overlayManager->deleteOverlay(overlay);
        }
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
        if (!folder.isEmpty())
            removeFolder(folder);
    }
    DatabaseManager *database = DatabaseManager::instance();
    for (MapStyleObject *style : styles) {
        if (entry.uniqueId.isEmpty())
            break;
        style->setUniqueStyleId(entry.uniqueId);
        if (database)
            database->saveStyle(style);
    }
    processStyles();
}

void VordanthisMapPackageParser::finishInstallation()
{
    if (!m_postImportTitle.isEmpty() && !m_postImportMessage.isEmpty()) {
        if (AbstractManager *manager = appManager())
            emit manager->showMessageDialog(m_postImportTitle, m_postImportMessage);
    }
    // The address comes from the package: only web addresses are opened.
    if (!m_websiteUrl.isEmpty())
        WebAddress::openWebAddress(m_websiteUrl);
    if (m_hasMapPosition && m_mapManager) {
        m_mapManager->set_mapCenter(QGeoCoordinate(m_mapPositionLatitude, m_mapPositionLongitude));
        m_mapManager->set_mapZoom(m_mapPositionZoom);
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
