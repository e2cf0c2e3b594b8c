#include "maps/vordanthismappackageparser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSet>

#include <cmath>
#include <limits>

#include "app/abstractmanager.h"
#include "app/questionobject.h"
#include "genericonlinemap/utils.h"
#include "maps/mapmanager.h"
#include "maps/mapslogging.h"
#include "maps/zipextractor.h"
#include "settings/globalsettings.h"
#include "ui/translator.h"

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

    for (const QJsonValue &value : manifest.value(KEY_MAPS).toArray()) {
        const QJsonObject object = value.toObject();
        MapEntry entry;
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
    qCDebug(lcMaps).noquote() << "Map package read, its installation is not available:" << m_packageFile;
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
