#include <QApplication>
#include <QFile>
#include <QGeoCoordinate>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtGui/qevent.h>

#include <functional>
#include <memory>

#include "app/applicationevents.h"
#include "app/appmanager.h"
#include "app/filepickerobject.h"
#include "app/globaleventhandler.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "app/questionobject.h"
#include "app/textinputobject.h"
#include "maps/abstractactionparser.h"
#include "maps/mapmanager.h"
#include "maps/stylemanager.h"
#include "online/abstractlivetrackingservice.h"
#include "online/abstractlivetrackingservicelist.h"
#include "online/livetrackingmanager.h"
#include "search/poisearchmanager.h"
#include "search/routesearchmanager.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "support/urlcatcher.h"
#include "tracks/defaultlocationsource.h"
#include "tracks/sensormanager.h"
#include "tracks/sensortestsupport.h"
#include "tracks/trackcategorymanager.h"
#include "tracks/trackmanager.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/genericfieldlist.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"
#include "support/urlcatcher.h"
#include "support/userguidepage.h"
#include "waypoints/overlaymanager.h"

// Request objects of later subsystems are only declared where the signals name them.
Q_DECLARE_OPAQUE_POINTER(IconPickerObject *)
Q_DECLARE_OPAQUE_POINTER(ColorObject *)
Q_DECLARE_OPAQUE_POINTER(GenericFieldList *)
Q_DECLARE_OPAQUE_POINTER(MediaManagerObject *)
Q_DECLARE_OPAQUE_POINTER(MediaEntryList *)
Q_DECLARE_OPAQUE_POINTER(AudioRecorderObject *)
Q_DECLARE_OPAQUE_POINTER(Track *)

using Emitter = std::function<void(AbstractManager *)>;
using ManagerGetter = std::function<AbstractManager *(AppManager *)>;
Q_DECLARE_METATYPE(Emitter)
Q_DECLARE_METATYPE(ManagerGetter)

namespace {

// The debug and warning lines of the application shell, in order.
QStringList *capturedLines = nullptr;
QtMessageHandler previousHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (capturedLines && context.category && QByteArray(context.category) == "vordanthis.app")
        capturedLines->append(message);
    if (previousHandler && type != QtDebugMsg)
        previousHandler(type, context, message);
}

// The picker a relay row made: a real one, since the application manager answers it.
const quintptr PICKER_SENTINEL = 1;
quintptr lastPicker = 0;

QString makeFile(const QString &path, qint64 size, const QByteArray &content = QByteArray())
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(content);
    if (size > content.size())
        file.resize(size);
    return path;
}

// Every queued request, taken out of the queue in order: "kind text".
QStringList takeQueuedRequests()
{
    QStringList requests;
    while (QEvent *event = GlobalEventHandler::takeNextEvent()) {
        if (event->type() == ExternalRequestEvent::type()) {
            auto *request = static_cast<ExternalRequestEvent *>(event);
            requests << QStringLiteral("%1 %2").arg(request->kind()).arg(request->text());
        }
        delete event;
    }
    return requests;
}

// Counts what the application manager makes of it.
class FakeActionParser : public AbstractActionParser
{
public:
    bool parse(const QString &) override { return true; }
    AbstractManager *executedWith() const { return appManager(); }
    ~FakeActionParser() override { lastDeletedSources = deletedSources; }
    int deletedSources = 0;
    static int lastDeletedSources;

protected:
    void deleteSourceFiles() override { ++deletedSources; }
    // Finishes only when the test says so.
    void processCommands() override {}
};
int FakeActionParser::lastDeletedSources = 0;

} // namespace

class TestAppManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.app.debug=true"));
        previousHandler = qInstallMessageHandler(captureMessage);
        capturedLines = &m_lines;
        qRegisterMetaType<AppManager::AppState>();
        qRegisterMetaType<FilePickerObject *>();
        qRegisterMetaType<QuestionObject *>();
        qRegisterMetaType<ProgressObject *>();
        qRegisterMetaType<ListSelectionObject *>();
        qRegisterMetaType<TextInputObject *>();
        qRegisterMetaType<MenuInfoItemList *>();
        qRegisterMetaType<IconPickerObject *>("IconPickerObject*");
        qRegisterMetaType<ColorObject *>("ColorObject*");
        qRegisterMetaType<GenericFieldList *>("GenericFieldList*");
        qRegisterMetaType<MediaManagerObject *>("MediaManagerObject*");
        qRegisterMetaType<MediaEntryList *>("MediaEntryList*");
        qRegisterMetaType<AudioRecorderObject *>("AudioRecorderObject*");
        qRegisterMetaType<QGeoCoordinate>();
        QVERIFY(m_dir.isValid());
    }

    void cleanupTestCase()
    {
        capturedLines = nullptr;
        qInstallMessageHandler(previousHandler);
    }

    void init()
    {
        m_lines.clear();
        takeQueuedRequests();
        GlobalSettings::instance()->update_lastAppVersion(AppManager::CURRENT_APP_VERSION);
    }

    // Dropped files become import requests by their suffix, whatever its case.
    void sortsDroppedFiles_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("kind");

        QTest::newRow("mapsforge map") << "alps.map" << int(ExternalRequestEvent::RK_Map);
        QTest::newRow("mbtiles in capitals") << "Topo.MBTILES" << int(ExternalRequestEvent::RK_Map);
        QTest::newRow("sqlitedb") << "raster.sqlitedb" << int(ExternalRequestEvent::RK_Map);
        QTest::newRow("online map") << "osm.onlinemap" << int(ExternalRequestEvent::RK_Map);
        QTest::newRow("rmap") << "scan.rmap" << int(ExternalRequestEvent::RK_Map);
        QTest::newRow("oruxmaps xml") << "orux.xml" << int(ExternalRequestEvent::RK_Map);
        QTest::newRow("map package") << "Region.VPKG" << int(ExternalRequestEvent::RK_Map);
        QTest::newRow("jpeg photo") << "photo.jpg" << int(ExternalRequestEvent::RK_Image);
        QTest::newRow("jpeg photo in capitals") << "DSC0001.JPG" << int(ExternalRequestEvent::RK_Image);
        QTest::newRow("png") << "shot.png" << int(ExternalRequestEvent::RK_Image);
        QTest::newRow("poi database") << "germany.poi" << int(ExternalRequestEvent::RK_Poi);
        QTest::newRow("gpx") << "tour.gpx" << int(ExternalRequestEvent::RK_Track);
        QTest::newRow("gpx in capitals") << "TRACK001.GPX" << int(ExternalRequestEvent::RK_Track);
        QTest::newRow("gpx mixed case") << "tour.Gpx" << int(ExternalRequestEvent::RK_Track);
        QTest::newRow("kml") << "route.kml" << int(ExternalRequestEvent::RK_Track);
        QTest::newRow("small zip") << "theme.zip" << int(ExternalRequestEvent::RK_Style);
        QTest::newRow("small zip in capitals") << "THEME.ZIP" << int(ExternalRequestEvent::RK_Style);
        QTest::newRow("text file") << "notes.txt" << 0;
        QTest::newRow("no suffix") << "README" << 0;
        QTest::newRow("elevation tile") << "N47E011.hgt" << -1;
    }
    void sortsDroppedFiles()
    {
        QFETCH(QString, fileName);
        QFETCH(int, kind);
        GlobalSettings::instance()->set_elevationDataCachePath(m_dir.filePath(QStringLiteral("dem")));
        const QString path = makeFile(m_dir.filePath(fileName), 16);
        QVERIFY(!path.isEmpty());

        AppManager::importLocalFile(path);

        const QStringList requests = takeQueuedRequests();
        if (kind > 0) {
            QCOMPARE(requests, QStringList{QStringLiteral("%1 %2").arg(kind).arg(path)});
            QVERIFY(!m_lines.join('\n').contains(QStringLiteral("Unkown file type")));
        } else {
            QVERIFY(requests.isEmpty());
        }
        if (kind == 0)
            QCOMPARE(m_lines, QStringList{QStringLiteral("Unkown file type: ") + path});
        if (kind == -1)
            QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("dem/")) + fileName));
    }

    void zipSizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("kind");
        QTest::newRow("10 MiB is a style") << qint64(10485760) << int(ExternalRequestEvent::RK_Style);
        QTest::newRow("one byte more is a map") << qint64(10485761) << int(ExternalRequestEvent::RK_Map);
        QTest::newRow("a big ZIP in capitals is a map") << qint64(20000000) << int(ExternalRequestEvent::RK_Map);
    }
    void zipSizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(int, kind);
        const QString path = makeFile(m_dir.filePath(QStringLiteral("archive_%1.ZIP").arg(size)), size);
        QCOMPARE(QFileInfo(path).size(), size);
        AppManager::importLocalFile(path);
        QCOMPARE(takeQueuedRequests(), QStringList{QStringLiteral("%1 %2").arg(kind).arg(path)});
    }

    void dropKeepsOrderAndSkipsNonLocalUrls()
    {
        AppManager manager;
        QVERIFY(manager.acceptDroppedUrls({}));
        const QString track = makeFile(m_dir.filePath(QStringLiteral("first.gpx")), 10);
        const QString map = makeFile(m_dir.filePath(QStringLiteral("second.map")), 10);
        manager.set_appState(AppManager::AS_Initialized);
        m_lines.clear();

        manager.processImportUrls(
            {QUrl::fromLocalFile(track), QUrl(QStringLiteral("https://example.org/x.gpx")), QUrl::fromLocalFile(map)});
        QCoreApplication::sendPostedEvents();

        QCOMPARE(m_lines, (QStringList{QStringLiteral("Unkown file type: "), QStringLiteral("import tracks: ") + track,
                                       QStringLiteral("import map: ") + map}));
    }

    // The copy goes through a temporary file: a dropped tile that already lies in the
    // elevation folder survives, and a tile of the same name there is replaced.
    void elevationTileCopy()
    {
        const QString demFolder = m_dir.filePath(QStringLiteral("elevation"));
        QVERIFY(QDir().mkpath(demFolder));
        GlobalSettings::instance()->set_elevationDataCachePath(demFolder);

        QTemporaryDir source;
        const QString tile = makeFile(source.filePath(QStringLiteral("N46E010.hgt")), 0, "new tile");
        makeFile(demFolder + QStringLiteral("/N46E010.hgt"), 0, "old tile");
        AppManager::importLocalFile(tile);
        QVERIFY(takeQueuedRequests().isEmpty());
        QFile copied(demFolder + QStringLiteral("/N46E010.hgt"));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), QByteArray("new tile"));
        copied.close();

        const QString inTarget = makeFile(demFolder + QStringLiteral("/N45E009.hgt"), 0, "tile in place");
        AppManager::importLocalFile(inTarget);
        QFile same(inTarget);
        QVERIFY(same.open(QIODevice::ReadOnly));
        QCOMPARE(same.readAll(), QByteArray("tile in place"));
        QVERIFY(!m_lines.join('\n').contains(QStringLiteral("Error")));

        const QString root = GlobalSettings::instance()->appRootPath();
        QVERIFY(QDir().mkpath(root + QStringLiteral("/downloads")));
        const QString inRoot = makeFile(root + QStringLiteral("/downloads/N44E008.hgt"), 0, "in root");
        AppManager::importLocalFile(inRoot);
        QVERIFY(!QFile::exists(demFolder + QStringLiteral("/N44E008.hgt")));
    }

    // What a drop could not import, and where elevation tiles went, the user reads: one
    // message naming every file of an unknown type, one naming the tiles copied and the folder.
    void dropTellsTheUser()
    {
        const QString demFolder = m_dir.filePath(QStringLiteral("dem-told"));
        GlobalSettings::instance()->set_elevationDataCachePath(demFolder);
        QTemporaryDir source;
        const QString notes = makeFile(source.filePath(QStringLiteral("notes.txt")), 4);
        const QString sheet = makeFile(source.filePath(QStringLiteral("sheet.ods")), 4);
        const QString tile = makeFile(source.filePath(QStringLiteral("N46E010.hgt")), 0, "tile");
        const QString track = makeFile(source.filePath(QStringLiteral("tour.gpx")), 10);
        AppManager manager;
        QSignalSpy toasts(&manager, &AbstractManager::showToast);
        QSignalSpy messages(&manager, &AbstractManager::showMessageDialog);

        manager.processImportUrls({QUrl::fromLocalFile(notes), QUrl::fromLocalFile(track), QUrl::fromLocalFile(tile),
                                   QUrl::fromLocalFile(sheet), QUrl(QStringLiteral("https://example.org/x.gpx"))});
        // The track's request goes to this manager, which holds it until it would be initialised.
        QCoreApplication::sendPostedEvents();
        takeQueuedRequests();
        QCOMPARE(messages.count(), 0);
        QCOMPARE(toasts.count(), 2);
        QCOMPARE(toasts.at(0).at(0).toString(),
                 QStringLiteral("The elevation file N46E010.hgt was copied to the folder %1.")
                     .arg(QDir::toNativeSeparators(demFolder)));
        QCOMPARE(toasts.at(1).at(0).toString(), QStringLiteral("Unknown file type: notes.txt, sheet.ods."));
        // The log keeps its own wording, one line per file.
        QCOMPARE(m_lines.filter(QStringLiteral("Unkown file type: ")).size(), 3);

        // A tile that cannot be copied is an error the user is told of.
        toasts.clear();
        QVERIFY(QFile::remove(demFolder + QStringLiteral("/N46E010.hgt")));
        QVERIFY(QDir().rmdir(demFolder));
        QVERIFY(QFile(demFolder).open(QIODevice::WriteOnly));
        manager.importFiles({tile});
        QCOMPARE(toasts.count(), 0);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(1).toString(),
                 QStringLiteral("The elevation file N46E010.hgt could not be copied to the folder %1.")
                     .arg(QDir::toNativeSeparators(demFolder)));
    }

    // Engine, file and import events that arrive before QML initialises the manager are
    // held and handled afterwards, in the order they arrived; none reaches the application.
    void eventsBeforeInitialisationAreHandledAfterIt()
    {
        // Filters installed later run first: the recorder sees what the manager lets pass.
        EventRecorder recorder;
        qApp->installEventFilter(&recorder);
        auto manager = std::make_unique<AppManager>();
        m_lines.clear(); // the keep-screen-on line of the construction
        QObject engine;
        const QString track = makeFile(m_dir.filePath(QStringLiteral("early.gpx")), 10);
        const QString map = makeFile(m_dir.filePath(QStringLiteral("early.map")), 10);

        QCoreApplication::postEvent(qApp, new MapInitializedEvent(&engine, false, QStringLiteral("main")));
        AppManager::importLocalFile(track);
        QCoreApplication::postEvent(qApp, new MapFileEvent(0, m_dir.filePath(QStringLiteral("cache.sqlite"))));
        QCoreApplication::postEvent(qApp, new NewFileEvent(1, m_dir.filePath(QStringLiteral("shot.png")), true));
        AppManager::importLocalFile(map);
        QCoreApplication::postEvent(qApp, new MapInitializedEvent(&engine, false, QStringLiteral("overlay")));
        QCoreApplication::sendPostedEvents();
        QVERIFY(m_lines.isEmpty());

        manager->set_appState(AppManager::AS_Initialized);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_lines,
                 (QStringList{QStringLiteral("map engine created: main"), QStringLiteral("import tracks: ") + track,
                              QStringLiteral("import map: ") + map, QStringLiteral("map engine created: overlay")}));
        QCOMPARE(recorder.seen, 0);

        // Once initialised, events are handled as they come.
        m_lines.clear();
        AppManager::importLocalFile(track);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_lines, QStringList{QStringLiteral("import tracks: ") + track});
        qApp->removeEventFilter(&recorder);
    }

    // The desktop has no inhibit that works everywhere: the wish is logged, at construction
    // and on every change.
    void keepScreenOnIsLogged()
    {
        GlobalSettings *settings = GlobalSettings::instance();
        settings->set_keepScreenOn(true);
        AppManager manager;
        settings->set_keepScreenOn(false);
        const QStringList lines = m_lines.filter(QStringLiteral("keep screen on"));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).contains(QLatin1String("true")));
        QVERIFY(lines.at(1).contains(QLatin1String("false")));
        settings->set_keepScreenOn(true);
    }

    // A parser the map import hands over is run with the application manager and, once it
    // is done, removes its file and is deleted.
    void actionParserRunsAndIsDeleted()
    {
        AppManager manager;
        QPointer<FakeActionParser> parser = new FakeActionParser;
        emit manager.mapManager()->actionParserCreated(parser);
        QCOMPARE(parser->executedWith(), static_cast<AbstractManager *>(&manager));
        QCOMPARE(parser->deletedSources, 0);
        emit parser->processingFinished();
        TRY_VERIFY(parser.isNull());
        QCOMPARE(FakeActionParser::lastDeletedSources, 1);
    }

    void heldEngineGoneMeanwhile()
    {
        AppManager manager;
        m_lines.clear(); // the keep-screen-on line of the construction
        auto engine = std::make_unique<QObject>();
        QCoreApplication::postEvent(qApp, new MapInitializedEvent(engine.get(), false, QStringLiteral("main")));
        QCoreApplication::sendPostedEvents();
        engine.reset();
        manager.set_appState(AppManager::AS_Initialized);
        QCoreApplication::sendPostedEvents();
        QVERIFY(m_lines.isEmpty());
    }

    void applicationStateChange_data()
    {
        QTest::addColumn<bool>("initialised");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("saved");
        QTest::newRow("idle, inactive") << false << false << QString() << false;
        QTest::newRow("idle, active") << false << true << QString() << false;
        QTest::newRow("initialised, inactive") << true << false << QStringLiteral("Inactive") << true;
        QTest::newRow("initialised, active") << true << true << QStringLiteral("Active") << false;
    }
    void applicationStateChange()
    {
        QFETCH(bool, initialised);
        QFETCH(bool, active);
        QFETCH(QString, line);
        QFETCH(bool, saved);
        AppManager manager;
        if (initialised)
            manager.set_appState(AppManager::AS_Initialized);
        QCoreApplication::sendPostedEvents();
        setStoreMarker();
        m_lines.clear();

        QApplicationStateChangeEvent change(active ? Qt::ApplicationActive : Qt::ApplicationInactive);
        QCoreApplication::sendEvent(qApp, &change);

        QCOMPARE(m_lines, line.isEmpty() ? QStringList() : QStringList{line});
        QCOMPARE(!storeMarkerKept(), saved);
    }

    void activationPostsQueuedRequests()
    {
        AppManager manager;
        manager.set_appState(AppManager::AS_Initialized);
        QCoreApplication::sendPostedEvents();
        m_lines.clear();
        // A request queued past the manager (as before it existed) waits until activation.
        const QString track = makeFile(m_dir.filePath(QStringLiteral("queued.gpx")), 10);
        GlobalEventHandler::instance()->blockSignals(true);
        AppManager::importLocalFile(track);
        GlobalEventHandler::instance()->blockSignals(false);
        QCoreApplication::sendPostedEvents();
        QVERIFY(m_lines.isEmpty());

        QApplicationStateChangeEvent change(Qt::ApplicationActive);
        QCoreApplication::sendEvent(qApp, &change);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_lines, (QStringList{QStringLiteral("Active"), QStringLiteral("import tracks: ") + track}));
    }

    // Which first-start dialogs are requested, in order, by the version that ran last.
    void firstStartSteps_data()
    {
        QTest::addColumn<int>("lastVersion");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("answer");
        const QString wizard = QStringLiteral("dialog Settings");
        const QString changelog = QStringLiteral("dialog Changelog");
        const QString question = QStringLiteral("question");
        const int yes = QuestionObject::R_Ok;
        const int no = QuestionObject::R_Cancel;
        QTest::newRow("first start, no") << 1 << QStringList{wizard, changelog, question} << true << no;
        QTest::newRow("first start, yes") << 1 << QStringList{wizard, changelog, question} << true << yes;
        QTest::newRow("after 219") << 219 << QStringList{wizard, changelog} << true << no;
        QTest::newRow("after 220") << 220 << QStringList{changelog} << true << no;
        QTest::newRow("after 236") << 236 << QStringList{changelog} << true << no;
        QTest::newRow("same version") << 237 << QStringList() << false << no;
    }
    void firstStartSteps()
    {
        QFETCH(int, lastVersion);
        QFETCH(QStringList, requests);
        QFETCH(bool, saved);
        QFETCH(int, answer);
        GlobalSettings *settings = GlobalSettings::instance();
        settings->update_lastAppVersion(lastVersion);
        AppManager manager;
        setStoreMarker();
        QSignalSpy questions(&manager, &AbstractManager::showQuestionDialog);
        QSignalSpy states(&manager, &AppManager::appStateChanged);
        QStringList requested;
        QList<QPointer<GenericFieldList>> forms;
        connect(&manager, &AbstractManager::showFieldEditDialog, this,
                [&requested, &forms](const QString &title, GenericFieldList *form) {
                    requested << QStringLiteral("dialog ") + title;
                    forms << form;
                });
        connect(&manager, &AbstractManager::showQuestionDialog, this,
                [&requested]() { requested << QStringLiteral("question"); });
        connect(&manager, &AbstractManager::showFieldEdit, this,
                [&requested]() { requested << QStringLiteral("page"); });

        QVERIFY(manager.set_appState(AppManager::AS_Initialized));
        QVERIFY(!manager.set_appState(AppManager::AS_Initialized));
        QCOMPARE(states.count(), 1);

        // One dialog at a time: the next is asked for only once the one before has closed.
        for (int shown = 1; shown <= requests.size(); ++shown) {
            QCOMPARE(requested, requests.mid(0, shown));
            if (shown == requests.size())
                break;
            QCOMPARE(forms.size(), shown);
            QVERIFY(forms.last());
            emit forms.last()->save();
            TRY_COMPARE(requested.size(), shown + 1);
        }
        QCOMPARE(requested, requests);
        QCOMPARE(settings->lastAppVersion(), 237);
        QCOMPARE(!storeMarkerKept(), saved);
        if (saved)
            QCOMPARE(QSettings().value(QStringLiteral("lastAppVersion")).toInt(), 237);
        if (requests.contains(QStringLiteral("question"))) {
            QPointer<QuestionObject> asked = questions.first().first().value<QuestionObject *>();
            QVERIFY(asked);
            QCOMPARE(asked->title(), Translator::instance()->strGettingStarted());
            QCOMPARE(asked->message(), Translator::instance()->strGettingStartedText());
            QCOMPARE(asked->questionType(), QuestionObject::QT_YesNo);
            UrlCatcher urls({QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")});
            emit asked->finished(QuestionObject::Result(answer));
            QCOMPARE(urls.urls.size(), answer == QuestionObject::R_Ok ? 1 : 0);
            if (answer == QuestionObject::R_Ok)
                QVERIFY(isUserGuidePage(urls.urls.first(), UserGuide::GETTING_STARTED));
            TRY_VERIFY(asked.isNull());
        }
    }

    // Every dialog request of each of the nine central managers reaches QML through the
    // application manager, with its arguments; urlReceived goes the other way.
    void relaysManagerRequests_data()
    {
        QTest::addColumn<ManagerGetter>("getManager");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<Emitter>("emitter");
        QTest::addColumn<QVariantList>("arguments");

        const QList<QPair<const char *, ManagerGetter>> managers{
            {"map", [](AppManager *m) -> AbstractManager * { return m->mapManager(); }},
            {"style", [](AppManager *m) -> AbstractManager * { return m->mapManager()->styleManager(); }},
            {"track", [](AppManager *m) -> AbstractManager * { return m->trackManager(); }},
            {"track category",
             [](AppManager *m) -> AbstractManager * { return m->trackManager()->trackCategoryManager(); }},
            {"route search",
             [](AppManager *m) -> AbstractManager * { return m->trackManager()->routeSearchManager(); }},
            {"live tracking",
             [](AppManager *m) -> AbstractManager * { return m->trackManager()->liveTrackingManager(); }},
            {"waypoint category", [](AppManager *m) -> AbstractManager * { return m->waypointCategoryManager(); }},
            {"overlay", [](AppManager *m) -> AbstractManager * { return m->overlayManager(); }},
            {"poi search", [](AppManager *m) -> AbstractManager * { return m->poiSearchManager(); }},
        };
        auto *fakePointer = reinterpret_cast<QObject *>(quintptr(0x1000));
        const QGeoCoordinate coordinate(47.5, 11.25);
        struct Row {
            const char *signal;
            Emitter emitter;
            QVariantList arguments;
        };
        const QList<Row> rows{
            {"requestFilePicker",
             [](AbstractManager *m) {
                 auto *picker = new FilePickerObject();
                 lastPicker = quintptr(picker);
                 emit m->requestFilePicker(picker);
             },
             {QVariant::fromValue(PICKER_SENTINEL)}},
            {"showMessageDialog",
             [](AbstractManager *m) { emit m->showMessageDialog("Title", "Text"); },
             {QStringLiteral("Title"), QStringLiteral("Text")}},
            {"showQuestionDialog",
             [=](AbstractManager *m) { emit m->showQuestionDialog(reinterpret_cast<QuestionObject *>(fakePointer)); },
             {QVariant::fromValue(quintptr(fakePointer))}},
            {"showProgressDialog",
             [=](AbstractManager *m) { emit m->showProgressDialog(reinterpret_cast<ProgressObject *>(fakePointer)); },
             {QVariant::fromValue(quintptr(fakePointer))}},
            {"showListSelectionDialog",
             [=](AbstractManager *m) {
                 emit m->showListSelectionDialog(reinterpret_cast<ListSelectionObject *>(fakePointer));
             },
             {QVariant::fromValue(quintptr(fakePointer))}},
            {"requestCurrentSubViewClose", [](AbstractManager *m) { emit m->requestCurrentSubViewClose(3); }, {3}},
            {"requestAllSubViewsClose", [](AbstractManager *m) { emit m->requestAllSubViewsClose(); }, {}},
            {"showFieldEdit",
             [=](AbstractManager *m) {
                 emit m->showFieldEdit("Form", reinterpret_cast<GenericFieldList *>(fakePointer), nullptr, nullptr,
                                       true);
             },
             {QStringLiteral("Form"), QVariant::fromValue(quintptr(fakePointer)), QVariant::fromValue(quintptr(0)),
              QVariant::fromValue(quintptr(0)), true}},
            {"showIconPicker",
             [=](AbstractManager *m) { emit m->showIconPicker(reinterpret_cast<IconPickerObject *>(fakePointer)); },
             {QVariant::fromValue(quintptr(fakePointer))}},
            {"showColorPicker",
             [=](AbstractManager *m) { emit m->showColorPicker(reinterpret_cast<ColorObject *>(fakePointer)); },
             {QVariant::fromValue(quintptr(fakePointer))}},
            {"moveMapCenter",
             [=](AbstractManager *m) { emit m->moveMapCenter(coordinate); },
             {QVariant::fromValue(coordinate)}},
            {"showTextInputDialog",
             [=](AbstractManager *m) { emit m->showTextInputDialog(reinterpret_cast<TextInputObject *>(fakePointer)); },
             {QVariant::fromValue(quintptr(fakePointer))}},
            {"showMediaManager",
             [=](AbstractManager *m) {
                 emit m->showMediaManager(reinterpret_cast<MediaManagerObject *>(fakePointer), nullptr);
             },
             {QVariant::fromValue(quintptr(fakePointer)), QVariant::fromValue(quintptr(0))}},
            {"showPhotoViewer",
             [](AbstractManager *m) { emit m->showPhotoViewer("photo.jpg"); },
             {QStringLiteral("photo.jpg")}},
            {"showAudioPlayer",
             [](AbstractManager *m) { emit m->showAudioPlayer("note.wav"); },
             {QStringLiteral("note.wav")}},
            {"showAudioRecorder",
             [=](AbstractManager *m) {
                 emit m->showAudioRecorder(reinterpret_cast<AudioRecorderObject *>(fakePointer));
             },
             {QVariant::fromValue(quintptr(fakePointer))}},
            {"showFieldEditDialog",
             [=](AbstractManager *m) {
                 emit m->showFieldEditDialog("Dialog", reinterpret_cast<GenericFieldList *>(fakePointer), false);
             },
             {QStringLiteral("Dialog"), QVariant::fromValue(quintptr(fakePointer)), false}},
            {"showToast",
             [](AbstractManager *m) { emit m->showToast("Saved", true, 1500); },
             {QStringLiteral("Saved"), true, 1500}},
            {"showToast",
             [](AbstractManager *m) { emit m->showToast("Saved", false); },
             {QStringLiteral("Saved"), false, 3000}},
            {"requestNavigateTo",
             [=](AbstractManager *m) { emit m->requestNavigateTo(coordinate); },
             {QVariant::fromValue(coordinate)}},
        };
        for (const auto &manager : managers) {
            for (const Row &row : rows)
                QTest::addRow("%s: %s/%d", manager.first, row.signal, int(row.arguments.size()))
                    << manager.second << QByteArray(row.signal) << row.emitter << row.arguments;
        }
    }
    void relaysManagerRequests()
    {
        QFETCH(ManagerGetter, getManager);
        QFETCH(QByteArray, signal);
        QFETCH(Emitter, emitter);
        QFETCH(QVariantList, arguments);
        AppManager manager;
        AbstractManager *source = getManager(&manager);
        QVERIFY(source);

        AppManager::desktopFileDialogs() = DesktopFileDialogs();
        QMetaMethod method;
        const std::unique_ptr<QSignalSpy> spy = spyOn(&manager, signal, &method);
        QVERIFY(spy && spy->isValid());
        emitter(source);
        if (arguments.value(0) == QVariant::fromValue(PICKER_SENTINEL))
            arguments[0] = QVariant::fromValue(lastPicker);

        QCOMPARE(spy->count(), 1);
        QCOMPARE(normalized(spy->first(), method), arguments);
    }

    // The dialog requests of the live-tracking services reach QML through the live-tracking
    // manager and the application manager.
    void relaysLiveTrackingServiceRequests()
    {
        AppManager manager;
        AbstractLiveTrackingServiceList *services = manager.trackManager()->liveTrackingManager()->services();
        QCOMPARE(services->count(), 3);
        QSignalSpy messages(&manager, &AbstractManager::showMessageDialog);
        QSignalSpy inputs(&manager, &AbstractManager::showTextInputDialog);
        for (int i = 0; i < services->count(); ++i) {
            emit services->at(i)->showMessageDialog(QStringLiteral("Title"), QString::number(i));
            emit services->at(i)->showTextInputDialog(nullptr);
        }
        QCOMPARE(messages.count(), 3);
        QCOMPARE(messages.at(2).at(1).toString(), QStringLiteral("2"));
        QCOMPARE(inputs.count(), 3);
    }

    void relaysUrlsToManagers()
    {
        AppManager manager;
        const QList<AbstractManager *> managers{manager.mapManager(),
                                                manager.mapManager()->styleManager(),
                                                manager.trackManager(),
                                                manager.trackManager()->trackCategoryManager(),
                                                manager.trackManager()->routeSearchManager(),
                                                manager.trackManager()->liveTrackingManager(),
                                                manager.waypointCategoryManager(),
                                                manager.overlayManager(),
                                                manager.poiSearchManager()};
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (AbstractManager *m : managers)
            spies << std::make_shared<QSignalSpy>(m, &AbstractManager::urlReceived);
        emit manager.urlReceived(QUrl(QStringLiteral("file:///tmp/x.gpx")));
        for (const auto &spy : spies)
            QCOMPARE(spy->count(), 1);
    }

    void zoomDelayed_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("delay");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("changes");
        QTest::newRow("clamped at 22") << 20.0 << 5.0 << 100 << 22.0 << 1;
        QTest::newRow("clamped at 0") << 1.0 << -3.0 << 0 << 0.0 << 1;
        QTest::newRow("inside") << 10.0 << 1.5 << 10 << 11.5 << 1;
        QTest::newRow("no change") << 22.0 << 1.0 << 0 << 22.0 << 0;
    }
    void zoomDelayed()
    {
        QFETCH(double, start);
        QFETCH(double, amount);
        QFETCH(int, delay);
        QFETCH(double, end);
        QFETCH(int, changes);
        AppManager manager;
        manager.mapManager()->set_mapZoom(start);
        QSignalSpy zoom(manager.mapManager(), &MapManager::mapZoomChanged);
        manager.zoomDelayed(amount, delay);
        QVERIFY(manager.isZoomPending());
        QCOMPARE(zoom.count(), 0);
        // However late the timer fires: once the zoom has had its turn, it changed or it stays.
        QTRY_VERIFY_WITH_TIMEOUT(!manager.isZoomPending(), 20000);
        QCOMPARE(manager.mapManager()->mapZoom(), end);
        QCOMPARE(zoom.count(), changes);
    }

    void moveMapCenterMovesTheMapAndTheTrackManagerFollows()
    {
        AppManager manager;
        const QGeoCoordinate target(48.1, 11.6);
        emit manager.overlayManager()->moveMapCenter(target);
        QCOMPARE(manager.mapManager()->mapCenter(), target);
        QCOMPARE(manager.trackManager()->mapCenter(), target);
    }

    // A map move asked for while the position is tracked ends the tracking first, so that the
    // map stays where it was moved; without tracking the move starts none.
    void moveMapCenterEndsTracking()
    {
        DefaultLocationSource::setPlatformSourceFactory(sensortest::makeFakeSource);
        AppManager manager;
        SensorManager *sensors = manager.trackManager()->sensorManager();
        manager.trackManager()->toggleTracking();
        QVERIFY(sensors->isTracking());
        const QGeoCoordinate target(48.1, 11.6);
        emit manager.overlayManager()->moveMapCenter(target);
        QVERIFY(!sensors->isTracking());
        QCOMPARE(manager.mapManager()->mapCenter(), target);
        emit manager.overlayManager()->moveMapCenter(QGeoCoordinate(48.2, 11.7));
        QVERIFY(!sensors->isTracking());
        DefaultLocationSource::setPlatformSourceFactory(nullptr);
    }

    void ownsItsManagers()
    {
        QPointer<MapManager> map;
        QPointer<TrackManager> tracks;
        {
            AppManager manager;
            map = manager.mapManager();
            tracks = manager.trackManager();
            QCOMPARE(map->parent(), &manager);
            QCOMPARE(manager.overlayManager()->parent(), &manager);
            QCOMPARE(manager.poiSearchManager()->parent(), &manager);
            QCOMPARE(manager.waypointCategoryManager()->parent(), &manager);
            QCOMPARE(manager.waypointCategoryManager()->categoryType(), GenericCategory::CT_Waypoint);
            QCOMPARE(tracks->trackCategoryManager()->categoryType(), GenericCategory::CT_Track);
            QCOMPARE(manager.appState(), AppManager::AS_Idle);
        }
        QVERIFY(map.isNull());
        QVERIFY(tracks.isNull());
        QVERIFY(m_lines.contains(QStringLiteral("AppManager destroyed")));
    }

private:
    class EventRecorder : public QObject
    {
    public:
        int seen = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            const QEvent::Type type = event->type();
            if (type == MapInitializedEvent::type() || type == MapFileEvent::type() || type == NewFileEvent::type()
                || type == ExternalRequestEvent::type())
                ++seen;
            return false;
        }
    };

    // A spy on the named signal of the application manager (the full form of showToast).
    static std::unique_ptr<QSignalSpy> spyOn(AppManager *manager, const QByteArray &name, QMetaMethod *found)
    {
        const QMetaObject *meta = manager->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal || method.name() != name)
                continue;
            if (name == "showToast" && method.parameterCount() != 3)
                continue;
            *found = method;
            return std::make_unique<QSignalSpy>(manager, QByteArray("2" + method.methodSignature()).constData());
        }
        return nullptr;
    }

    // Pointer arguments become their address, so requests of declared-only types compare.
    static QVariantList normalized(const QList<QVariant> &arguments, const QMetaMethod &method)
    {
        QVariantList values;
        for (int i = 0; i < arguments.size(); ++i) {
            if (method.parameterTypes().at(i).endsWith('*'))
                values << QVariant::fromValue(quintptr(*static_cast<void *const *>(arguments.at(i).constData())));
            else
                values << arguments.at(i);
        }
        return values;
    }

    void setStoreMarker()
    {
        QSettings store;
        store.setValue(QStringLiteral("testMarker"), true);
        store.sync();
    }

    bool storeMarkerKept()
    {
        QSettings store;
        store.sync();
        return store.contains(QStringLiteral("testMarker"));
    }

    QTemporaryDir m_dir;
    QStringList m_lines;
};

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    QApplication app(argc, argv);
    TestAppManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appmanager.moc"
