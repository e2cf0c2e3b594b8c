#include "app/appmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaMethod>
#include <QtGui/qevent.h>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "app/applicationevents.h"
#include "app/applogging.h"
#include "app/filepickerobject.h"
#include "app/globaleventhandler.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "app/questionobject.h"
#include "app/userguide.h"
#include "core/storage/databasemanager.h"
#include "genericonlinemap/utils.h"
#include "maps/abstractactionparser.h"
#include "maps/mapmanager.h"
#include "maps/stylemanager.h"
#include "maps/vordanthismappackageparser.h"
#include "online/backgroundfiledownloader.h"
#include "online/livetrackingmanager.h"
#include "search/poisearchmanager.h"
#include "search/routesearchmanager.h"
#include "settings/globalsettings.h"
#include "tracks/sensormanager.h"
#include "tracks/trackcategorymanager.h"
#include "tracks/trackmanager.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/overlaymanager.h"

namespace {

constexpr double MIN_ZOOM = 0.0;
constexpr double MAX_ZOOM = 22.0;
constexpr int FIRST_START_VERSION = 1;
// The last version before the first-start wizard: starts after it (or a first start) show it.
constexpr int LAST_VERSION_WITHOUT_WIZARD = 219;
// How long the messages about imported files stay: they name files and folders.
constexpr int IMPORT_TOAST_MS = 5000;
// What a background download is for (FileDownloadInfo::kind).
constexpr int DOWNLOAD_KIND_MAP = 1;
constexpr int DOWNLOAD_KIND_OVERLAY = 2;
constexpr int DOWNLOAD_KIND_STYLE = 3;

// Suffixes without the dot, in lower case, of one kind of file picker list.
QStringList lowerSuffixes(const QList<FilePickerExtension> &extensions)
{
    QStringList suffixes = FilePickerObject::getSuffixes(extensions, true);
    for (QString &suffix : suffixes)
        suffix = suffix.toLower();
    return suffixes;
}

bool isApplicationEvent(QEvent::Type type)
{
    return type == MapInitializedEvent::type() || type == MapFileEvent::type() || type == NewFileEvent::type()
           || type == ExternalRequestEvent::type();
}

} // namespace

AppManager::AppManager(QObject *parent)
    : AbstractManager(parent)
{
    m_mapManager = new MapManager(DatabaseManager::instance(), this);
    m_waypointCategoryManager = new WaypointCategoryManager(DatabaseManager::instance(), this);
    m_overlayManager = new OverlayManager(this, m_waypointCategoryManager, this);
    m_poiSearchManager = new PoiSearchManager(m_overlayManager, this);
    m_allTopMenus = new MenuInfoItemList(this);
    m_trackManager = new TrackManager(DatabaseManager::instance(), this);
    m_trackManager->sensorManager()->setDatabaseManager(DatabaseManager::instance());

    updateMenus();

    registerManager(m_mapManager);
    registerManager(m_mapManager->styleManager());
    registerManager(m_trackManager);
    registerManager(m_trackManager->trackCategoryManager());
    registerManager(m_trackManager->routeSearchManager());
    registerManager(m_trackManager->liveTrackingManager());
    registerManager(m_waypointCategoryManager);
    registerManager(m_overlayManager);
    registerManager(m_poiSearchManager);

    connect(m_waypointCategoryManager, &CategoryManager::requestShowCategoryManager, this,
            &AppManager::showManageCategories);
    connect(m_mapManager, &MapManager::requestOverlayImport, m_overlayManager, &OverlayManager::importOverlayAsync);
    connect(m_overlayManager->overlaysSource(), &QQmlObjectListModelBase::countChanged, m_poiSearchManager,
            &PoiSearchManager::reloadSearchProviders);
    connect(m_mapManager, &MapManager::mapCenterChanged, m_trackManager, &TrackManager::update_mapCenter);
    connect(m_mapManager, &MapManager::mapCenterChanged, m_overlayManager, &OverlayManager::update_mapCenter);
    connect(this, &AbstractManager::moveMapCenter, this, &AppManager::onMoveMapCenter);
    connect(this, &AbstractManager::requestFilePicker, this, &AppManager::createFilePicker);
    connect(this, &AbstractManager::requestNavigateTo, m_trackManager, &TrackManager::navigateToPosition);
    connect(m_trackManager->trackCategoryManager(), &CategoryManager::requestShowCategoryManager, this,
            &AppManager::showManageCategories);
    connect(m_trackManager, QMetaMethod::fromSignal(&TrackManager::requestShowManageTrackWaypoints), this,
            QMetaMethod::fromSignal(&AppManager::showManageTrackWaypoints));
    connect(m_trackManager, &TrackManager::changeMapBearing, m_mapManager, &MapManager::set_mapBearing);
    connect(m_trackManager->sensorManager(), &SensorManager::showErrorMessage, this,
            [this](const QString &message) { emit showMessageDialog(Translator::instance()->strError(), message); });
    connect(m_mapManager, &MapManager::actionParserCreated, this, &AppManager::onActionParserCreated);
    AbstractActionParser::setPackageParserFactory([mapManager = QPointer<MapManager>(m_mapManager),
                                                   overlayManager = QPointer<OverlayManager>(m_overlayManager)]() {
        auto *parser = new VordanthisMapPackageParser;
        parser->setManagers(mapManager, overlayManager);
        return parser;
    });

    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    connect(GlobalEventHandler::instance(), &GlobalEventHandler::eventQueued, this, &AppManager::processQueuedEvents);
    connect(this, &AppManager::appStateChanged, this, &AppManager::onAppStateChanged);

    if (m_globalSettings) {
        connect(m_globalSettings, &GlobalSettings::keepScreenOnChanged, this, &AppManager::onKeepScreenOnChanged);
        emit m_globalSettings->keepScreenOnChanged(m_globalSettings->keepScreenOn());
    }

    BackgroundFileDownloader *downloader = BackgroundFileDownloader::instance(this);
    connect(downloader, &BackgroundFileDownloader::showMessageDialog, this, &AbstractManager::showMessageDialog);
    connect(downloader, &BackgroundFileDownloader::showProgressDialog, this, &AbstractManager::showProgressDialog);
    connect(downloader, &BackgroundFileDownloader::downloadFinished, this, &AppManager::onDownloadFinished);
}

AppManager::~AppManager()
{
    if (m_globalSettings)
        m_globalSettings->saveSettings();
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    qCDebug(lcApp) << "AppManager destroyed";
}

bool AppManager::acceptDroppedUrls(const QList<QUrl> &)
{
    return true;
}

void AppManager::processImportUrls(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls)
        paths << url.toLocalFile();
    importFiles(paths);
}

void AppManager::importFiles(const QStringList &filePaths)
{
    QStringList unknown;
    QStringList copied;
    QStringList notCopied;
    for (const QString &path : filePaths) {
        const QString name = QFileInfo(path).fileName();
        switch (importLocalFile(path)) {
        case IO_UnknownType:
            if (!name.isEmpty())
                unknown << name;
            break;
        case IO_ElevationCopied:
            copied << name;
            break;
        case IO_ElevationNotCopied:
            notCopied << name;
            break;
        case IO_Queued:
        case IO_ElevationInPlace:
            break;
        }
    }
    Translator *texts = Translator::instance();
    const QString separator = QStringLiteral(", ");
    const QString folder =
        QDir::toNativeSeparators(m_globalSettings ? m_globalSettings->elevationDataCachePath() : QString());
    if (!notCopied.isEmpty())
        emit showMessageDialog(texts->strError(),
                               texts->strElevationFileNotCopied().arg(notCopied.join(separator), folder));
    if (!copied.isEmpty())
        emit showToast(texts->strElevationFileCopied().arg(copied.join(separator), folder), true, IMPORT_TOAST_MS);
    if (!unknown.isEmpty())
        emit showToast(texts->strUnknownFileType().arg(unknown.join(separator)), false, IMPORT_TOAST_MS);
}

// Suffixes are compared without regard to case: GPS devices and cameras write ".GPX" and
// ".JPG" as often as ".gpx" and ".jpg".
AppManager::ImportOutcome AppManager::importLocalFile(const QString &filePath)
{
    const QFileInfo info(filePath);
    QStringList mapSuffixes = lowerSuffixes(FilePickerObject::getMapExtensions(false));
    if (info.size() > MAP_ZIP_MIN_SIZE)
        mapSuffixes.append(QStringLiteral("zip"));
    const QString suffix = info.suffix().toLower();

    const QList<QPair<QStringList, int>> requestKinds{
        {mapSuffixes, ExternalRequestEvent::RK_Map},
        {lowerSuffixes(FilePickerObject::getImageExtensions(false)), ExternalRequestEvent::RK_Image},
        {lowerSuffixes(FilePickerObject::getPoiExtensions(false)), ExternalRequestEvent::RK_Poi},
        {lowerSuffixes(FilePickerObject::getTrackExtensions(false)), ExternalRequestEvent::RK_Track},
        {lowerSuffixes(FilePickerObject::getZipExtensions(false)), ExternalRequestEvent::RK_Style},
    };
    if (!suffix.isEmpty()) {
        for (const auto &requestKind : requestKinds) {
            if (requestKind.first.contains(suffix)) {
                GlobalEventHandler::queueEvent(new ExternalRequestEvent(requestKind.second, filePath));
                return IO_Queued;
            }
        }
        if (lowerSuffixes(FilePickerObject::getElevationExtensions(false)).contains(suffix))
            return copyElevationTile(filePath);
    }
    qCWarning(lcApp).noquote() << "Unkown file type: " + filePath;
    return IO_UnknownType;
}

// The tile is copied to a temporary file that replaces the target only once complete, so
// a failed copy keeps the old tile and the dropped file is never touched, even when it is
// the target itself.
AppManager::ImportOutcome AppManager::copyElevationTile(const QString &filePath)
{
    GlobalSettings *settings = GlobalSettings::instance();
    if (settings->isInDataRoot(filePath, true))
        return IO_ElevationInPlace;
    const QString folder = settings->elevationDataCachePath();
    const QString target = folder + QDir::separator() + QFileInfo(filePath).fileName();
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == QFileInfo(filePath).canonicalFilePath())
        return IO_ElevationInPlace;
    QDir().mkpath(folder);
    if (!copyFile(filePath, target)) {
        qCWarning(lcApp).noquote() << "Error while copying file from " + filePath + " to " + target;
        return IO_ElevationNotCopied;
    }
    return IO_ElevationCopied;
}

bool AppManager::processExternalRequest(ExternalRequestEvent *event)
{
    const QString path = event->text();
    switch (event->kind()) {
    case ExternalRequestEvent::RK_Map:
        qCDebug(lcApp).noquote() << "import map:" << path;
        m_mapManager->importMapAsync(path, MapManager::L_Main);
        return true;
    case ExternalRequestEvent::RK_Poi:
        qCDebug(lcApp).noquote() << "import overlay:" << path;
        m_overlayManager->importOverlayAsync(path, true);
        return true;
    case ExternalRequestEvent::RK_Style:
        qCDebug(lcApp).noquote() << "import style:" << path;
        m_mapManager->styleManager()->importStyleAsync(path, MapManager::L_Main);
        return true;
    case ExternalRequestEvent::RK_Track:
        qCDebug(lcApp).noquote() << "import tracks:" << path;
        m_trackManager->importTrackFile(path);
        return true;
    case ExternalRequestEvent::RK_Image:
        qCDebug(lcApp).noquote() << "image accepted:" << path;
        return true;
    default:
        qCWarning(lcApp).noquote() << "Unknown request kind:" << event->kind() << path;
        return true;
    }
}

void AppManager::zoomDelayed(double amount, int delay)
{
    ++m_pendingZooms;
    QTimer::singleShot(delay, this, [this, amount]() {
        --m_pendingZooms;
        m_mapManager->set_mapZoom(qBound(MIN_ZOOM, m_mapManager->mapZoom() + amount, MAX_ZOOM));
    });
}

void AppManager::showMobileSystemFilePicker(FilePickerObject *) {}

void AppManager::test() {}

bool AppManager::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (m_appState != AS_Initialized) {
        if (!isApplicationEvent(type))
            return false;
        holdEvent(event);
        return true;
    }
    if (type == QEvent::ApplicationStateChange) {
        const auto state = static_cast<QApplicationStateChangeEvent *>(event)->applicationState();
        if (state == Qt::ApplicationActive) {
            m_trackManager->sensorManager()->setApplicationActive(true);
            processQueuedEvents();
            qCDebug(lcApp) << "Active";
        } else {
            m_trackManager->sensorManager()->setApplicationActive(false);
            if (m_globalSettings)
                m_globalSettings->saveSettings();
            m_mapManager->saveCurrentMapPositions();
            qCDebug(lcApp) << "Inactive";
        }
        return false;
    }
    if (isApplicationEvent(type))
        return handleApplicationEvent(event);
    return QObject::eventFilter(watched, event);
}

bool AppManager::handleApplicationEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == MapInitializedEvent::type()) {
        auto *engineEvent = static_cast<MapInitializedEvent *>(event);
        if (!engineEvent->destroyed() && engineEvent->engine()) {
            qCDebug(lcApp).noquote() << "map engine created:" << engineEvent->mapId();
            m_mapManager->addMapLayer(engineEvent->engine());
        }
        return true;
    }
    if (type == MapFileEvent::type() || type == NewFileEvent::type())
        return true;
    return processExternalRequest(static_cast<ExternalRequestEvent *>(event));
}

// Qt deletes a posted event once it has been delivered, so a copy is held.
void AppManager::holdEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    QEvent *copy = nullptr;
    if (type == MapInitializedEvent::type()) {
        auto *e = static_cast<MapInitializedEvent *>(event);
        copy = new MapInitializedEvent(e->engine(), e->destroyed(), e->mapId());
    } else if (type == MapFileEvent::type()) {
        auto *e = static_cast<MapFileEvent *>(event);
        copy = new MapFileEvent(e->code(), e->filePath());
    } else if (type == NewFileEvent::type()) {
        auto *e = static_cast<NewFileEvent *>(event);
        copy = new NewFileEvent(e->code(), e->filePath(), e->flag());
    } else {
        auto *e = static_cast<ExternalRequestEvent *>(event);
        copy = new ExternalRequestEvent(e->kind(), e->text());
    }
    m_heldEvents.emplace_back(copy);
}

void AppManager::postHeldEvents()
{
    std::vector<std::unique_ptr<QEvent>> held;
    held.swap(m_heldEvents);
    for (auto &event : held)
        QCoreApplication::postEvent(QCoreApplication::instance(), event.release());
}

void AppManager::processQueuedEvents()
{
    while (QEvent *event = GlobalEventHandler::takeNextEvent())
        QCoreApplication::postEvent(QCoreApplication::instance(), event);
}

void AppManager::onAppStateChanged(AppManager::AppState appState)
{
    if (appState != AS_Initialized)
        return;
    processQueuedEvents();
    postHeldEvents();
    // A storage problem is told before anything else; the first-start steps wait for its
    // answer.
    if (QuestionObject *notice = takeStorageNotice()) {
        connect(notice, &QuestionObject::finished, this, [this]() { runFirstStartSteps(); });
        emit showQuestionDialog(notice);
        return;
    }
    runFirstStartSteps();
}

void AppManager::runFirstStartSteps()
{
    if (!m_globalSettings)
        return;
    const int lastVersion = m_globalSettings->lastAppVersion();
    if (lastVersion == CURRENT_APP_VERSION)
        return;
    // The wizard first, then the changelog, then the getting-started question.
    QList<std::function<QObject *()>> steps;
    if (lastVersion <= LAST_VERSION_WITHOUT_WIZARD)
        steps << [this]() -> QObject * { return showFirstStartWizard(); };
    steps << [this]() -> QObject * { return showStartScreenInfo(); };
    if (lastVersion == FIRST_START_VERSION) {
        steps << [this]() -> QObject * {
            Translator *texts = Translator::instance();
            auto *question = new QuestionObject(texts->strGettingStarted(), texts->strGettingStartedText(), this);
            question->update_questionType(QuestionObject::QT_YesNo);
            connect(question, &QuestionObject::finished, this, [](QuestionObject::Result result) {
                if (result == QuestionObject::R_Ok)
                    UserGuide::open(QLatin1String(UserGuide::GETTING_STARTED));
            });
            emit showQuestionDialog(question);
            return question;
        };
    }
    m_globalSettings->update_lastAppVersion(CURRENT_APP_VERSION);
    m_globalSettings->saveSettings();
    runStepsInTurn(steps);
}

void AppManager::runStepsInTurn(QList<std::function<QObject *()>> steps)
{
    while (!steps.isEmpty()) {
        QObject *shown = steps.takeFirst()();
        if (shown && !steps.isEmpty()) {
            connect(shown, &QObject::destroyed, this, [this, steps]() { runStepsInTurn(steps); });
            return;
        }
    }
}

// A database that could not be opened, a restore file that was not swapped in, or one that
// replaced the database, told once, in the program's words: the file, its folder and what to
// do. The storage layer has logged the technical detail.
QuestionObject *AppManager::takeStorageNotice()
{
    if (m_storageNoticeTaken)
        return nullptr;
    m_storageNoticeTaken = true;
    DatabaseManager *database = DatabaseManager::instance();
    if (!database)
        return nullptr;
    const QString text =
        storageNoticeText(database->databasePath(), database->openError().isEmpty(), database->isReadOnly(),
                          database->restoreReason(), database->replacedDatabasePath());
    if (text.isEmpty())
        return nullptr;
    const bool problem = database->restoreReason() != DatabaseRestore::RR_None || !database->openError().isEmpty();
    Translator *texts = Translator::instance();
    auto *notice = new QuestionObject(problem ? texts->strError() : texts->strInfo(), text, this);
    notice->update_questionType(QuestionObject::QT_Ok);
    return notice;
}

QString AppManager::storageNoticeText(const QString &databasePath, bool usable, bool readOnly,
                                      DatabaseRestore::Reason restoreReason, const QString &replacedDatabasePath)
{
    const Translator &texts = *Translator::instance();
    QStringList paragraphs;
    const QFileInfo file(databasePath);
    const QString folder = QDir::toNativeSeparators(file.path());
    const QFileInfo restoreFile(DatabaseManager::importDatabasePath(file.path()));
    switch (restoreReason) {
    case DatabaseRestore::RR_None:
        if (!replacedDatabasePath.isEmpty()) {
            const QFileInfo replaced(replacedDatabasePath);
            paragraphs << texts.strDatabaseRestored().arg(replaced.fileName(),
                                                          QDir::toNativeSeparators(replaced.path()));
        }
        break;
    case DatabaseRestore::RR_RenameFailed:
        paragraphs << texts.strDatabaseRestoreFailed().arg(restoreFile.fileName(),
                                                           QDir::toNativeSeparators(restoreFile.path()));
        break;
    default:
        paragraphs << texts.strDatabaseRestoreRefused().arg(restoreFile.fileName(),
                                                            QDir::toNativeSeparators(restoreFile.path()));
        break;
    }
    if (!usable)
        paragraphs
            << (readOnly ? texts.strDatabaseReadOnly() : texts.strDatabaseCannotOpen()).arg(file.fileName(), folder);
    return paragraphs.join(QStringLiteral("\n\n"));
}

void AppManager::onActionParserCreated(AbstractActionParser *parser)
{
    if (!parser)
        return;
    connect(
        parser, &AbstractActionParser::processingFinished, parser,
        [parser]() {
            parser->removeParserFile();
            parser->deleteLater();
        },
        Qt::QueuedConnection);
    parser->setTargets(this);
    parser->execute(this);
}

void AppManager::importMap(const QString &path, MapManager::Layer layer)
{
    m_mapManager->importMapAsync(path, layer);
}

void AppManager::importOverlay(const QString &path, bool loadInMap)
{
    m_overlayManager->importOverlayAsync(path, loadInMap);
}

void AppManager::importStyle(const QString &path, MapManager::Layer layer)
{
    m_mapManager->styleManager()->importStyleAsync(path, layer);
}

void AppManager::reloadLayer(MapManager::Layer layer)
{
    m_mapManager->reloadLayer(layer);
}

// The desktop keeps its own screen saver and power settings: there is no inhibit here that
// works under every desktop, so the wish is only logged.
void AppManager::onKeepScreenOnChanged(bool keepScreenOn)
{
    qCDebug(lcApp) << "keep screen on:" << keepScreenOn << "(left to the desktop's power settings)";
}

// The coordinate goes to the working centre of the map (Set map center here).
void AppManager::onMoveMapCenter(const QGeoCoordinate &coord)
{
    if (m_trackManager->sensorManager()->isTracking())
        m_trackManager->toggleTracking();
    m_mapManager->moveRealCenterTo(coord);
}

void AppManager::onDownloadFinished(const FileDownloadInfo &downloadInfo, const QString &targetFile, bool canceled)
{
    if (targetFile.isEmpty() || canceled)
        return;
    switch (downloadInfo.kind) {
    case DOWNLOAD_KIND_MAP:
        m_mapManager->importMapAsync(targetFile, MapManager::L_Main);
        break;
    case DOWNLOAD_KIND_OVERLAY:
        m_overlayManager->importOverlayAsync(targetFile, true);
        break;
    case DOWNLOAD_KIND_STYLE:
        m_mapManager->styleManager()->importStyleAsync(targetFile, MapManager::L_Main);
        break;
    default:
        break;
    }
}

DesktopFileDialogs &AppManager::desktopFileDialogs()
{
    static DesktopFileDialogs dialogs = DesktopFileDialogs::platform();
    return dialogs;
}

void AppManager::createFilePicker(FilePickerObject *info)
{
    showDesktopFilePicker(info);
}

void AppManager::showDesktopFilePicker(FilePickerObject *info)
{
    if (!info)
        return;
    const QPointer<FilePickerObject> guard(info);
    const DesktopFileDialogs &dialogs = desktopFileDialogs();
    const QString filter = FilePickerObject::toNameFilters(info);
    QStringList result;
    QString answer;
    switch (info->selectionMode()) {
    case FilePickerObject::FSM_Single:
        if (dialogs.openFile)
            answer = dialogs.openFile(info->title(), info->startPath(), filter);
        break;
    case FilePickerObject::FSM_Multi:
        if (dialogs.openFiles)
            result = dialogs.openFiles(info->title(), info->startPath(), filter);
        break;
    case FilePickerObject::FSM_Save:
        if (dialogs.saveFile)
            answer = dialogs.saveFile(info->title(), info->startPath() + QDir::separator() + info->suggestedFilename(),
                                      filter);
        break;
    case FilePickerObject::FSM_Dir:
        if (dialogs.existingDirectory)
            answer = dialogs.existingDirectory(info->title(), info->startPath());
        break;
    }
    if (!answer.isEmpty())
        result.append(answer);
    // The dialog ran a nested event loop; the picker may have been deleted meanwhile.
    if (guard)
        emit guard->pickingFinished(result);
}

bool AppManager::set_appState(AppManager::AppState appState)
{
    if (m_appState == appState)
        return false;
    m_appState = appState;
    emit appStateChanged(m_appState);
    return true;
}

bool AppManager::update_mapManager(MapManager *mapManager)
{
    if (m_mapManager == mapManager)
        return false;
    m_mapManager = mapManager;
    emit mapManagerChanged(m_mapManager);
    return true;
}

bool AppManager::update_trackManager(TrackManager *trackManager)
{
    if (m_trackManager == trackManager)
        return false;
    m_trackManager = trackManager;
    emit trackManagerChanged(m_trackManager);
    return true;
}

bool AppManager::update_isMeasuringDistance(bool isMeasuringDistance)
{
    if (m_isMeasuringDistance == isMeasuringDistance)
        return false;
    m_isMeasuringDistance = isMeasuringDistance;
    emit isMeasuringDistanceChanged(m_isMeasuringDistance);
    return true;
}

bool AppManager::update_waypointCategoryManager(WaypointCategoryManager *waypointCategoryManager)
{
    if (m_waypointCategoryManager == waypointCategoryManager)
        return false;
    m_waypointCategoryManager = waypointCategoryManager;
    emit waypointCategoryManagerChanged(m_waypointCategoryManager);
    return true;
}

bool AppManager::update_overlayManager(OverlayManager *overlayManager)
{
    if (m_overlayManager == overlayManager)
        return false;
    m_overlayManager = overlayManager;
    emit overlayManagerChanged(m_overlayManager);
    return true;
}

bool AppManager::update_poiSearchManager(PoiSearchManager *poiSearchManager)
{
    if (m_poiSearchManager == poiSearchManager)
        return false;
    m_poiSearchManager = poiSearchManager;
    emit poiSearchManagerChanged(m_poiSearchManager);
    return true;
}

bool AppManager::update_allTopMenus(MenuInfoItemList *allTopMenus)
{
    if (m_allTopMenus == allTopMenus)
        return false;
    m_allTopMenus = allTopMenus;
    emit allTopMenusChanged(m_allTopMenus);
    return true;
}

#include "moc_appmanager.cpp"
