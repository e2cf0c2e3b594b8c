#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QQmlApplicationEngine>
#include <QQmlFileSelector>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QUrl>

#include <csignal>
#include <memory>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>

#include "app/applogging.h"
#include "app/globaleventhandler.h"
#include "app/qmlregistration.h"
#include "app/startuprules.h"
#include "app/windowplacement.h"
#include "core/storage/databasemanager.h"
#include "maps/mapsforgestylesettings.h"
#include "mapsforge/theme/mfstylemenuthemereader.h"
#include "genericonlinemap/qgeoserviceproviderfactorygenericonlinemap.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "maps/builtinmaps.h"
#include "settings/globalsettings.h"

namespace {

const char *const ORGANISATION = "vordanthis.ui";
const char *const APPLICATION = "Vordanthis";
const char *const KEY_SCALING_FACTOR = "userScreenScalingFactor";

int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(terminationPipe[1], &byte, 1);
}

// A desktop session that ends (SIGTERM) or Ctrl+C (SIGINT) quits the event loop
// like closing the window, so the normal shut-down saves the settings.
void installTerminationHandler(QCoreApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier]() {
        notifier->setEnabled(false);
        char byte;
        [[maybe_unused]] ssize_t got = ::read(terminationPipe[0], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// The main window opens where the user left it, brought back inside the screens when a
// monitor is gone or the scaling has grown; a first window is centred on the primary screen.
// The QML window takes its geometry from these settings when it is created.
void placeMainWindow(GlobalSettings *settings)
{
    QList<QRect> areas;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    const auto screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    const QRect placed =
        WindowPlacement::place(settings->desktopMainWindowPos(), settings->desktopMainWindowSize(), areas);
    settings->set_desktopMainWindowPos(placed.topLeft());
    settings->set_desktopMainWindowSize(placed.size());
}

// Whether the OpenGL driver is set up on a helper thread while the QML files compile (see
// main). Only for the software rasterizer: it compiles its pipeline with LLVM when it is set
// up, which takes long, and Qt renders with it from a thread of its own anyway. A hardware
// driver sets up faster, and some must not be used from two threads (Qt finds that out and
// then renders on the GUI thread). Not at all when Qt Quick is asked to draw without OpenGL,
// which is often done where the driver fails.
bool setUpDriverOnHelperThread()
{
    for (const char *name : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE"}) {
        const QString backend = qEnvironmentVariable(name);
        if (backend == QLatin1String("software") || backend == QLatin1String("softwarecontext"))
            return false;
    }
    if (QQuickWindow::sceneGraphBackend() == QLatin1String("software"))
        return false;
    const QString forcedSoftware = qEnvironmentVariable("LIBGL_ALWAYS_SOFTWARE").toLower();
    if (forcedSoftware == QLatin1String("1") || forcedSoftware == QLatin1String("true")
        || forcedSoftware == QLatin1String("yes"))
        return true;
    // Without a render node there is no hardware driver.
    return QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
}

// Logs the main window's first frame and then gives the windows their icon: read before, the
// icon and the image plugin it needs would delay that frame.
void reportFirstFrame(QQmlApplicationEngine &engine)
{
    const auto roots = engine.rootObjects();
    for (QObject *root : roots) {
        auto *window = qobject_cast<QQuickWindow *>(root);
        if (!window)
            continue;
        // frameSwapped comes from the render thread; several may be queued already.
        auto reported = std::make_shared<bool>(false);
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [reported]() {
            if (*reported)
                return;
            *reported = true;
            qCInfo(lcApp) << "main window shown";
            QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/win32/winicon.ico")));
        });
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(ORGANISATION);
    QCoreApplication::setApplicationName(APPLICATION);

    QSettings settingsStore(QCoreApplication::organizationName(), QCoreApplication::applicationName());
    const QString scale = StartupRules::scaleFactorEnvironmentValue(settingsStore.value(KEY_SCALING_FACTOR, 1));
    if (!scale.isEmpty())
        qputenv("QT_SCALE_FACTOR", scale.toLocal8Bit());

    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QThreadPool::globalInstance()->setMaxThreadCount(
        StartupRules::raisedMaxThreadCount(QThreadPool::globalInstance()->maxThreadCount()));
    installTerminationHandler(app);

    GlobalEventHandler::install();
    GlobalSettings *settings = GlobalSettings::instance();
    // The tile plugin reads its settings through this pointer only; every map item's
    // engine is created later, from QML.
    registerGenericOnlineMapPlugin();
    QGeoTiledMappingManagerEngineGenericOnlineMap::setGlobalSettings(settings);
    // The style settings of the map catalogue read theme style menus through the theme engine,
    // which lies above them.
    MapsforgeStyleSettings::themeReader() = &MFStyleMenuThemeReader::read;
    // A database that cannot be opened is logged and kept in the manager's openError()
    // for the application manager to show; start-up goes on without storage.
    placeMainWindow(settings);
    DatabaseManager::init(settings->mainDatabasePath(), QStringLiteral("maindb.sqlite"));
    // Tests and screenshots start the program against a tile server on this machine: the
    // OpenStreetMap map of a first start then takes its tiles from there. Only a loopback
    // address is taken.
    const QUrl testTileServer(qEnvironmentVariable("VORDANTHIS_TEST_OSM_TILE_SERVER"));
    if (testTileServer.scheme() == QLatin1String("http") && testTileServer.host() == QLatin1String("127.0.0.1"))
        setBuiltInOsmTileServerForTests(testTileServer.toString(QUrl::StripTrailingSlash));

    int exitCode = 0;
    std::thread driverWarmUp;
    {
        QQmlApplicationEngine engine;
        registerQmlTypes();
        // The OpenGL driver is loaded and set up by the first context of the process: without
        // this, the main window makes it on the GUI thread once the QML files are compiled, and
        // the page waits. A context made on a helper thread now does it while they are.
        if (setUpDriverOnHelperThread()) {
            driverWarmUp = std::thread([]() {
                QOpenGLContext context;
                context.create();
            });
        }

        QStringList selectors{QStringLiteral("desktop")};
        if (settings->desktopWindowMode())
            selectors << QStringLiteral("multiwindow");
        // A child of the engine, deleted with it.
        auto *fileSelector = new QQmlFileSelector(&engine, &engine);
        fileSelector->setExtraSelectors(selectors);

        const QString mainFile = settings->desktopWindowMode() ? QStringLiteral("qrc:/qml/main_multiwindow.qml")
                                                               : QStringLiteral("qrc:/qml/main.qml");
        engine.load(QUrl(mainFile, QUrl::TolerantMode));
        reportFirstFrame(engine);

        exitCode = app.exec();
        GlobalEventHandler::destroyInstance();
    }
    if (driverWarmUp.joinable())
        driverWarmUp.join();
    return exitCode;
}
