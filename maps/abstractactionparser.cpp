#include "maps/abstractactionparser.h"

#include <QFile>
#include <QFileInfo>

#include "app/abstractmanager.h"
#include "app/progressobject.h"
#include "maps/actionparsertargets.h"
#include "maps/httpaddress.h"
#include "maps/locusactionparser.h"
#include "maps/mapmanager.h"
#include "maps/mapslogging.h"
#include "settings/filedownloader.h"
#include "settings/filedownloadinfo.h"
#include "settings/globalsettings.h"

namespace {

const QString ACTION_SUFFIX_PACKAGE = QStringLiteral("vpkg");

// The kind tags of the downloads, which pick the after-action of a finished one.
enum DownloadKind : int {
    DK_Map = 1,
    DK_Overlay = 2,
    DK_Style = 3,
    DK_Elevation = 4
};

AbstractActionParser::PackageParserFactory &packageParserFactory()
{
    static AbstractActionParser::PackageParserFactory factory;
    return factory;
}

// The parser made by make when it accepts the file; null otherwise.
AbstractActionParser *parsed(AbstractActionParser *parser, const QString &filePath)
{
    if (!parser || parser->parse(filePath))
        return parser;
    delete parser;
    return nullptr;
}

MapManager::Layer layerFor(const AbstractActionParser::ActionCommand &command)
{
    if (command.after.contains(AbstractActionParser::AA_RefreshMap))
        return MapManager::L_Main;
    if (command.after.contains(AbstractActionParser::AA_RefreshOverlayMap))
        return MapManager::L_Overlay;
    return MapManager::L_NoLayer;
}

} // namespace

AbstractActionParser::AbstractActionParser(QObject *parent)
    : QObject(parent)
{
}

AbstractActionParser::~AbstractActionParser() = default;

AbstractActionParser *AbstractActionParser::create(const QString &filePath)
{
    // Map packages are never read as XML; they get a parser of their own.
    if (QFileInfo(filePath).suffix().compare(ACTION_SUFFIX_PACKAGE, Qt::CaseInsensitive) == 0) {
        const PackageParserFactory &factory = packageParserFactory();
        return factory ? parsed(factory(), filePath) : nullptr;
    }
    if (!LocusActionParser::isLocusActionFile(filePath))
        return nullptr;
    return parsed(new LocusActionParser, filePath);
}

void AbstractActionParser::setPackageParserFactory(const PackageParserFactory &factory)
{
    packageParserFactory() = factory;
}

bool AbstractActionParser::hasPackageParserFactory()
{
    return bool(packageParserFactory());
}

void AbstractActionParser::execute(AbstractManager *appManager)
{
    m_appManager = appManager;
    processContent();
    processCommands();
}

AbstractManager *AbstractActionParser::appManager() const
{
    return m_appManager;
}

void AbstractActionParser::removeParserFile()
{
    deleteSourceFiles();
    if (m_filePath.isEmpty() || !GlobalSettings::instance()->isInDataRoot(m_filePath, false))
        return;
    if (QFile::exists(m_filePath) && !QFile::remove(m_filePath))
        qCWarning(lcMaps).noquote() << "Error deleting parser file: " + m_filePath;
}

void AbstractActionParser::deleteSourceFiles() {}

void AbstractActionParser::processContent() {}

void AbstractActionParser::processCommands()
{
    while (!m_commands.isEmpty()) {
        qCDebug(lcMaps).noquote() << "Processing commands " + QString::number(m_commands.size());
        const ActionCommand command = m_commands.takeFirst();
        const FileDownloadInfo info = downloadInfoFor(command);
        if (!isHttpAddress(info.url)) {
            qCWarning(lcMaps).noquote() << "Skipping download from an address that is no web address:"
                                        << command.source;
            continue;
        }

        auto *downloader = new FileDownloader(this);
        if (m_appManager) {
            connect(downloader, &FileDownloader::showMessageDialog, m_appManager.data(),
                    &AbstractManager::showMessageDialog);
            connect(downloader, &FileDownloader::showProgressDialog, m_appManager.data(),
                    &AbstractManager::showProgressDialog);
        }
        connect(downloader, &FileDownloader::downloadFinished, this,
                [this, downloader, info, command](const QString &path) {
                    onDownloadFinished(downloader, info, command, path);
                });
        connect(downloader, &FileDownloader::canceled, this, [this, downloader]() { onDownloadCanceled(downloader); });
        downloader->addDownload(info);
        return;
    }
    emit processingFinished();
}

FileDownloadInfo AbstractActionParser::downloadInfoFor(const ActionCommand &command)
{
    const GlobalSettings *settings = GlobalSettings::instance();
    switch (command.destination) {
    case DT_Poi:
        return FileDownloadInfo(command.source, settings->overlaysPath(), false, false, DK_Overlay);
    case DT_Elevation:
        return FileDownloadInfo(command.source, settings->elevationDataCachePath(), true, false, DK_Elevation);
    case DT_Styles:
        return FileDownloadInfo(command.source, settings->mapStylesPath(), false, false, DK_Style);
    case DT_Maps:
        break;
    }
    return FileDownloadInfo(command.source, settings->offlineMapsPath(), false, false, DK_Map);
}

void AbstractActionParser::onDownloadFinished(FileDownloader *downloader, const FileDownloadInfo &info,
                                              const ActionCommand &command, const QString &path)
{
    const MapManager::Layer layer = layerFor(command);
    const bool elevationWithoutLayer = info.kind == DK_Elevation && layer == MapManager::L_NoLayer;
    if (!m_targets && !elevationWithoutLayer) {
        qCWarning(lcMaps).noquote() << "No receiver for the downloaded file, left in its folder:" << path;
    } else if (m_targets) {
        switch (info.kind) {
        case DK_Map:
            m_targets->importMap(path, layer);
            break;
        case DK_Overlay:
            m_targets->importOverlay(path, command.after.contains(AA_LoadOverlay));
            break;
        case DK_Style:
            m_targets->importStyle(path, layer);
            break;
        case DK_Elevation:
            if (layer != MapManager::L_NoLayer)
                m_targets->reloadLayer(layer);
            break;
        default:
            break;
        }
    }
    processCommands();
    downloader->deleteLater();
}

void AbstractActionParser::onDownloadCanceled(FileDownloader *downloader)
{
    m_commands.clear();
    processCommands();
    downloader->deleteLater();
}

#include "moc_abstractactionparser.cpp"
