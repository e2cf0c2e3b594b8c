#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <set>

#include "app/applicationevents.h"
#include "app/globaleventhandler.h"

namespace {

// Records the application events that reach the application object.
class EventRecorder : public QObject
{
public:
    QList<QPair<int, QString>> seen;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == ExternalRequestEvent::type()) {
            auto *request = static_cast<ExternalRequestEvent *>(event);
            seen.append({request->kind(), request->text()});
        } else if (event->type() == MapInitializedEvent::type()) {
            auto *init = static_cast<MapInitializedEvent *>(event);
            seen.append({init->destroyed() ? -1 : -2, init->engine() ? QStringLiteral("engine") : init->mapId()});
        }
        return false;
    }
};

} // namespace

class TestApplicationEvents : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { GlobalEventHandler::destroyInstance(); }

    void queueKeepsOrderAndEmptiesToNull()
    {
        GlobalEventHandler::install();
        QSignalSpy queued(GlobalEventHandler::instance(), &GlobalEventHandler::eventQueued);
        GlobalEventHandler::queueEvent(new ExternalRequestEvent(ExternalRequestEvent::RK_Track, "/a.gpx"));
        GlobalEventHandler::queueEvent(new ExternalRequestEvent(ExternalRequestEvent::RK_Map, "/b.map"));
        QCOMPARE(queued.count(), 2);

        std::unique_ptr<QEvent> first(GlobalEventHandler::takeNextEvent());
        std::unique_ptr<QEvent> second(GlobalEventHandler::takeNextEvent());
        QVERIFY(first && second);
        QCOMPARE(first->type(), ExternalRequestEvent::type());
        QCOMPARE(static_cast<ExternalRequestEvent *>(first.get())->text(), QStringLiteral("/a.gpx"));
        QCOMPARE(static_cast<ExternalRequestEvent *>(first.get())->kind(), int(ExternalRequestEvent::RK_Track));
        QCOMPARE(static_cast<ExternalRequestEvent *>(second.get())->text(), QStringLiteral("/b.map"));
        QCOMPARE(GlobalEventHandler::takeNextEvent(), nullptr);
    }

    void connectedListenerDrainsAndPostsInOrder()
    {
        // A listener connected directly (as the application manager is) posts each event
        // at once: the queue is empty again when queueEvent returns.
        EventRecorder recorder;
        qApp->installEventFilter(&recorder);
        QObject listener;
        connect(GlobalEventHandler::instance(), &GlobalEventHandler::eventQueued, &listener, []() {
            while (QEvent *event = GlobalEventHandler::takeNextEvent())
                QCoreApplication::postEvent(QCoreApplication::instance(), event);
        });
        GlobalEventHandler::queueEvent(new ExternalRequestEvent(ExternalRequestEvent::RK_Poi, "/p.poi"));
        GlobalEventHandler::queueEvent(new ExternalRequestEvent(ExternalRequestEvent::RK_Style, "/s.zip"));
        QCOMPARE(GlobalEventHandler::takeNextEvent(), nullptr);

        QCoreApplication::sendPostedEvents();
        qApp->removeEventFilter(&recorder);
        QCOMPARE(recorder.seen.size(), 2);
        QCOMPARE(recorder.seen.at(0), qMakePair(int(ExternalRequestEvent::RK_Poi), QStringLiteral("/p.poi")));
        QCOMPARE(recorder.seen.at(1), qMakePair(int(ExternalRequestEvent::RK_Style), QStringLiteral("/s.zip")));
    }

    void destroyDropsQueuedEvents()
    {
        EventRecorder recorder;
        qApp->installEventFilter(&recorder);
        GlobalEventHandler::queueEvent(new ExternalRequestEvent(ExternalRequestEvent::RK_Image, "/i.jpg"));
        GlobalEventHandler::destroyInstance();
        QCoreApplication::sendPostedEvents();
        qApp->removeEventFilter(&recorder);
        QVERIFY(recorder.seen.isEmpty());
        // A fresh handler starts empty.
        QCOMPARE(GlobalEventHandler::takeNextEvent(), nullptr);
    }

    void typesRegisteredOnceAndDistinct()
    {
        const QEvent::Type mapFileType = MapFileEvent::type();
        MapFileEvent later(0, QStringLiteral("/cache.sqlite-wal"));
        QCOMPARE(later.type(), mapFileType);
        QCOMPARE(MapFileEvent::type(), mapFileType);

        const std::set<int> types{ExternalRequestEvent::type(), NewFileEvent::type(), MapFileEvent::type(),
                                  MapInitializedEvent::type()};
        QCOMPARE(types.size(), size_t(4));
        for (int type : types)
            QVERIFY(type >= QEvent::User && type <= QEvent::MaxUser);

        NewFileEvent screenshot(1, QStringLiteral("/shot.png"), true);
        QCOMPARE(screenshot.code(), 1);
        QCOMPARE(screenshot.filePath(), QStringLiteral("/shot.png"));
        QVERIFY(screenshot.flag());
        QCOMPARE(later.code(), 0);
        QCOMPARE(later.filePath(), QStringLiteral("/cache.sqlite-wal"));
    }

    void destroyEventOutlivesEngine()
    {
        EventRecorder recorder;
        qApp->installEventFilter(&recorder);
        auto *engine = new QObject;
        QCoreApplication::postEvent(qApp, new MapInitializedEvent(engine, false, QStringLiteral("main")));
        QCoreApplication::sendPostedEvents();
        // Posted from the engine's destructor: delivered after the engine is gone.
        QCoreApplication::postEvent(qApp, new MapInitializedEvent(engine, true, QStringLiteral("overlay")));
        delete engine;
        QCoreApplication::sendPostedEvents();
        qApp->removeEventFilter(&recorder);
        QCOMPARE(recorder.seen.size(), 2);
        QCOMPARE(recorder.seen.at(0), qMakePair(-2, QStringLiteral("engine")));
        QCOMPARE(recorder.seen.at(1), qMakePair(-1, QStringLiteral("overlay")));
    }

    void handlerFilterConsumesNothing()
    {
        GlobalEventHandler::install();
        QObject target;
        QEvent event(QEvent::User);
        QVERIFY(!GlobalEventHandler::instance()->eventFilter(&target, &event));
        QVERIFY(!GlobalEventHandler::instance()->eventFilter(qApp, &event));
    }
};

QTEST_GUILESS_MAIN(TestApplicationEvents)
#include "tst_applicationevents.moc"
