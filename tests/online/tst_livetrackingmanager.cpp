// The live-tracking manager: its three services, the count of sending services, the hand-over
// of track points, the dialog requests of the services, the pop-up menu of a service and
// "Submit pending now" against the loopback server.

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/textinputobject.h"
#include "online/abstractlivetrackingservicelist.h"
#include "online/customlivetrackingservice.h"
#include "online/gpsieslivetrackingservice.h"
#include "online/livetrackingmanager.h"
#include "online/livetrackingtestservice.h"
#include "online/sortedabstractlivetrackingservicelist.h"
#include "online/vordanthislivetrackingservice.h"
#include "settings/backgroundnetworkprocessor.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "support/testwait.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"

namespace {

TrackPoint pointAt(double latitude, double distance)
{
    TrackPoint point(QGeoCoordinate(latitude, 11.25, 600), QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC));
    point.distance = float(distance);
    return point;
}

QStringList titles(const MenuInfoItemList *menu)
{
    QStringList result;
    for (int i = 0; i < menu->count(); ++i)
        result << menu->at(i)->title();
    return result;
}

} // namespace

class TestLiveTrackingManager : public QObject
{
    Q_OBJECT

private:
    GlobalSettings *m_settings = nullptr;

    // A manager whose services start with the provider ids 100, 101 and 102 again, each with
    // an empty settings map.
    std::unique_ptr<LiveTrackingManager> makeManager(const QVariantMap &stored = QVariantMap())
    {
        m_settings->liveTrackingPluginsDataRef() = stored;
        AbstractLiveTrackingService::resetProviderIdCounter();
        return std::make_unique<LiveTrackingManager>();
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        m_settings = GlobalSettings::instance();
        qRegisterMetaType<TextInputObject *>();
        qRegisterMetaType<GenericFieldList *>();
    }

    void cleanup() { BackgroundNetworkProcessor::instance()->clearQueue(); }

    void createsTheThreeServices()
    {
        auto manager = makeManager();
        AbstractLiveTrackingServiceList *services = manager->services();
        QCOMPARE(services->count(), 3);
        QVERIFY(qobject_cast<CustomLiveTrackingService *>(services->at(0)));
        QVERIFY(qobject_cast<GPSiesLiveTrackingService *>(services->at(1)));
        QVERIFY(qobject_cast<VordanthisLiveTrackingService *>(services->at(2)));
        const QStringList names{Translator::instance()->strCustomService(), QStringLiteral("gpsies.com"),
                                QStringLiteral("Vordanthis Tracking Service")};
        for (int i = 0; i < 3; ++i) {
            AbstractLiveTrackingService *service = services->at(i);
            QCOMPARE(service->getProviderId(), qlonglong(100 + i));
            QCOMPARE(service->name(), names.at(i));
            QCOMPARE(service->parent(), services);
            QCOMPARE(service->supportsSending(), true);
            QCOMPARE(service->supportsPolling(), i == 0);
            QVERIFY(m_settings->liveTrackingPluginsData().contains(QString::number(100 + i)));
        }
        QCOMPARE(manager->activeSendingServicesCount(), 0);

        SortedAbstractLiveTrackingServiceList *sorted = manager->sortedServices();
        QAbstractItemModelTester tester(sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(sorted->rowCount(), 3);
        QCOMPARE(sorted->get(0)->name(), names.at(0));
        QCOMPARE(sorted->get(3), nullptr);
        sorted->set_searchPattern(QStringLiteral("GPSIES"));
        QCOMPARE(sorted->rowCount(), 1);
        QCOMPARE(sorted->get(0), services->at(1));

        QCOMPARE(titles(manager->topMenus()), QStringList{Translator::instance()->strSubmitPendingNow()});
    }

    // One signal per change of the number of services whose sending is on, also for a manager
    // that starts with stored switches.
    void countsTheSendingServices()
    {
        auto manager = makeManager();
        QSignalSpy count(manager.get(), &LiveTrackingManager::activeSendingServicesCountChanged);
        AbstractLiveTrackingServiceList *services = manager->services();
        services->at(0)->update_sendingEnabled(true);
        services->at(2)->update_sendingEnabled(true);
        services->at(2)->update_sendingEnabled(true);
        services->at(0)->update_sendingEnabled(false);
        QCOMPARE(count.count(), 3);
        QCOMPARE(count.at(0).at(0).toInt(), 1);
        QCOMPARE(count.at(1).at(0).toInt(), 2);
        QCOMPARE(count.at(2).at(0).toInt(), 1);
        QCOMPARE(manager->activeSendingServicesCount(), 1);

        auto restored =
            makeManager(QVariantMap{{"101", QVariantMap{{"se", true}}}, {"102", QVariantMap{{"se", true}}}});
        QCOMPARE(restored->activeSendingServicesCount(), 2);

        // A service that cannot send is never counted.
        auto *receiver = new LiveTrackingTestService(600, true, false);
        QVERIFY(!receiver->update_sendingEnabled(true));
        restored->addService(receiver);
        QCOMPARE(restored->activeSendingServicesCount(), 2);
    }

    // The services: "due" asks for the point, "just sent" does not, "off" does not send and
    // "receiver" cannot send. Forced points go to every service whose sending is on.
    void handsPointsToTheRightServices_data()
    {
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("onlyOff");
        QTest::addColumn<QList<int>>("expected"); // sends of due, just sent, off, receiver
        QTest::newRow("recorded point") << false << false << QList<int>{1, 0, 0, 0};
        QTest::newRow("current position") << true << false << QList<int>{1, 1, 0, 0};
        QTest::newRow("no service sends") << true << true << QList<int>{0, 0, 0, 0};
    }

    void handsPointsToTheRightServices()
    {
        QFETCH(bool, force);
        QFETCH(bool, onlyOff);
        QFETCH(QList<int>, expected);
        auto manager = makeManager(QVariantMap{
            {"700", QVariantMap{{"se", !onlyOff}, {"tm", 1}, {"sedist", 500.0}}},
            {"701", QVariantMap{{"se", !onlyOff}, {"tm", 0}, {"si", 60000}}},
            {"702", QVariantMap{{"se", false}}},
        });
        QList<LiveTrackingTestService *> services{new LiveTrackingTestService(700), new LiveTrackingTestService(701),
                                                  new LiveTrackingTestService(702),
                                                  new LiveTrackingTestService(703, true, false)};
        qint64 now = 1000000000;
        for (LiveTrackingTestService *service : services) {
            service->setClock([&now] { return now; });
            manager->addService(service);
        }
        TrackPoint earlier = pointAt(1, 0);
        services.at(1)->sendPosition(&earlier);
        services.at(1)->sends = 0;
        services.at(1)->sentLatitudes.clear();
        now += 1000;

        auto *point = new TrackPoint(pointAt(47.5, 600));
        manager->handleNewTrackPoint(point, force);
        delete point;
        for (int i = 0; i < services.size(); ++i) {
            QVERIFY2(services.at(i)->sends == expected.at(i), qPrintable(QString::number(i)));
            QCOMPARE(services.at(i)->sentLatitudes, expected.at(i) ? QList<double>{47.5} : QList<double>{});
        }
        manager->handleNewTrackPoint(nullptr, force);
        QCOMPARE(services.at(0)->sends, expected.at(0));
    }

    // Recorded points reach the GPSies and the own server at the sending interval (here a
    // minute of the services' clock, points every 30 s).
    void recordedPointsReachTheServersAtTheSendingInterval()
    {
        FakeHttpServer server;
        server.setResponse(QStringLiteral("/liveTracking.do"), FakeHttpResponse::ok("OK"));
        server.setResponse(QStringLiteral("/livetracking"), FakeHttpResponse::ok("OK"));
        const QString host = server.url("/").toString();
        auto manager = makeManager(QVariantMap{
            {"101", QVariantMap{{"se", true}, {"si", 60000}, {"gpsies_host", host}, {"gpsies_pin", "1"}}},
            {"102", QVariantMap{{"se", true}, {"si", 60000}, {"vd_host", host}, {"vd_tracktoken", "t"}}},
        });
        QCOMPARE(manager->activeSendingServicesCount(), 2);
        qint64 now = 1700000000000;
        for (int i = 1; i < 3; ++i)
            manager->services()->at(i)->setClock([&now] { return now; });
        for (int i = 0; i < 5; ++i) {
            TrackPoint point = pointAt(10 + i, 0);
            manager->handleNewTrackPoint(&point, false);
            now += 30000;
        }
        QCOMPARE(BackgroundNetworkProcessor::instance()->pendingRequestCount(), 6);
        BackgroundNetworkProcessor::instance()->processNow();
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 6, 15000);
        QStringList gpsies;
        QStringList own;
        for (const FakeHttpRequest &request : server.requests()) {
            const QString latitude =
                QUrlQuery(request.query)
                    .queryItemValue(request.path == QLatin1String("/livetracking") ? QStringLiteral("lat")
                                                                                   : QStringLiteral("latitude"));
            (request.path == QLatin1String("/livetracking") ? own : gpsies) << latitude;
        }
        gpsies.sort();
        own.sort();
        const QStringList expected{"10.000000", "12.000000", "14.000000"};
        QCOMPARE(gpsies, expected);
        QCOMPARE(own, expected);
    }

    // The message and text-input requests of a service become the manager's.
    void forwardsTheDialogRequestsOfTheServices()
    {
        auto manager = makeManager();
        QSignalSpy messages(manager.get(), &AbstractManager::showMessageDialog);
        QSignalSpy inputs(manager.get(), &AbstractManager::showTextInputDialog);
        AbstractLiveTrackingService *service = manager->services()->at(2);
        emit service->showMessageDialog(QStringLiteral("Title"), QStringLiteral("Text"));
        TextInputObject input(QStringLiteral("New track"), QStringLiteral("Track name:"));
        emit service->showTextInputDialog(&input);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first(), (QVariantList{QStringLiteral("Title"), QStringLiteral("Text")}));
        QCOMPARE(inputs.count(), 1);
        QCOMPARE(inputs.first().at(0).value<TextInputObject *>(), &input);
    }

    // Settings, Start/Stop tracking and, for the service that polls, Start/Stop polling.
    void popupMenuOfAService()
    {
        auto manager = makeManager();
        Translator *t = Translator::instance();
        AbstractLiveTrackingService *custom = manager->services()->at(0);
        AbstractLiveTrackingService *gpsies = manager->services()->at(1);

        manager->createPopupMenuForListEntry(gpsies);
        QCOMPARE(titles(manager->popupMenuEntries()), (QStringList{t->strSettings(), t->strStartTracking()}));
        manager->createPopupMenuForListEntry(custom);
        QCOMPARE(titles(manager->popupMenuEntries()),
                 (QStringList{t->strSettings(), t->strStartTracking(), t->strStartPolling()}));
        // The custom service has no address to send to: Start tracking says so instead.
        QSignalSpy count(manager.get(), &LiveTrackingManager::activeSendingServicesCountChanged);
        QSignalSpy messages(manager.get(), &AbstractManager::showMessageDialog);
        manager->popupMenuEntries()->at(1)->trigger();
        manager->popupMenuEntries()->at(2)->trigger();
        QVERIFY(!custom->sendingEnabled());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().at(0).toString(), custom->name());
        QCOMPARE(messages.first().at(1).toString(), t->strLiveTrackingNoAddress().arg(custom->name()));
        QVERIFY(custom->pollingEnabled());
        QVERIFY(custom->isPollingTimerActive());
        QCOMPARE(count.count(), 0);

        // The GPSies service has an address (its default): nothing keeps it. The own service has
        // none until the user sets one.
        QVERIFY(!gpsies->sendingAddress().isEmpty());
        QCOMPARE(manager->sendingProblem(gpsies), QString());
        AbstractLiveTrackingService *own = manager->services()->at(2);
        QVERIFY(own->sendingAddress().isEmpty());
        // Its message says where the address is set.
        QCOMPARE(manager->sendingProblem(own), t->strOwnServerAddressNotSet().arg(own->name(), t->strServerAddress()));

        // A service with an address starts and stops.
        auto *sender = new LiveTrackingTestService(900);
        manager->addService(sender);
        manager->createPopupMenuForListEntry(sender);
        manager->popupMenuEntries()->at(1)->trigger();
        QVERIFY(sender->sendingEnabled());
        QCOMPARE(count.count(), 1);
        manager->popupMenuClosed();
        manager->createPopupMenuForListEntry(sender);
        QCOMPARE(titles(manager->popupMenuEntries()),
                 (QStringList{t->strSettings(), t->strStopTracking(), t->strStartPolling()}));
        manager->popupMenuEntries()->at(1)->trigger();
        QVERIFY(!sender->sendingEnabled());
        QCOMPARE(manager->activeSendingServicesCount(), 0);
        manager->createPopupMenuForListEntry(custom);

        // Settings: the service's form as a form dialog, deleted once the dialog is left.
        QSignalSpy dialogs(manager.get(), &AbstractManager::showFieldEditDialog);
        manager->popupMenuEntries()->at(0)->trigger();
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.first().at(0).toString(), custom->name());
        QPointer<GenericFieldList> form = dialogs.first().at(1).value<GenericFieldList *>();
        QVERIFY(form);
        QCOMPARE(form->count(), 10); // the common fields, the notes on the placeholders and both addresses
        QSignalSpy finished(form.data(), &GenericFieldList::editingFinished);
        emit form->save();
        QCOMPARE(finished.count(), 1);
        TRY_VERIFY(form.isNull());

        // Nothing for a service the manager does not hold.
        LiveTrackingTestService stranger(800);
        manager->createPopupMenuForListEntry(&stranger);
        QCOMPARE(manager->popupMenuEntries()->count(), 0);
    }

    // Without a position source a service cannot send either: Start tracking says so, and
    // the service stays off until there is one.
    void startTrackingNeedsAPositionSource()
    {
        auto manager = makeManager();
        auto *sender = new LiveTrackingTestService(900);
        manager->addService(sender);
        bool hasSource = false;
        manager->setPositionSourceCheck([&hasSource]() { return hasSource; });
        QSignalSpy messages(manager.get(), &AbstractManager::showMessageDialog);
        manager->createPopupMenuForListEntry(sender);
        manager->popupMenuEntries()->at(1)->trigger();
        QVERIFY(!sender->sendingEnabled());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().at(1).toString(),
                 QStringLiteral("Test service 900 cannot send positions: there is no position source. Choose one "
                                "in the sensor settings."));
        QCOMPARE(manager->sendingProblem(sender), messages.first().at(1).toString());

        hasSource = true;
        QCOMPARE(manager->sendingProblem(sender), QString());
        manager->createPopupMenuForListEntry(sender);
        manager->popupMenuEntries()->at(1)->trigger();
        QVERIFY(sender->sendingEnabled());
        QCOMPARE(messages.count(), 1);
        // Stopping never asks.
        hasSource = false;
        manager->createPopupMenuForListEntry(sender);
        manager->popupMenuEntries()->at(1)->trigger();
        QVERIFY(!sender->sendingEnabled());
        QCOMPARE(messages.count(), 1);
    }

    // "Submit pending now" sends the queued positions at once and says so.
    void submitPendingNowEmptiesTheQueue()
    {
        FakeHttpServer server;
        QVERIFY(server.isListening());
        server.setResponse(QStringLiteral("/live"), FakeHttpResponse::ok("OK"));
        m_settings->set_liveTrackingSendingIntervalMs(600000);
        auto manager = makeManager(QVariantMap{{"900", QVariantMap{{"se", true}}}});
        auto *service = new LiveTrackingTestService(900, false, true, BackgroundNetworkProcessor::instance());
        service->urlTemplate =
            QStringLiteral("http://127.0.0.1:") + QString::number(server.port()) + QStringLiteral("/live?lat={lat}");
        manager->addService(service);
        TrackPoint first = pointAt(1.5, 0);
        TrackPoint second = pointAt(2.5, 0);
        manager->handleNewTrackPoint(&first, true);
        manager->handleNewTrackPoint(&second, true);
        QCOMPARE(BackgroundNetworkProcessor::instance()->pendingRequestCount(), 2);
        QCOMPARE(server.requests().size(), 0);

        QSignalSpy toasts(manager.get(), &AbstractManager::showToast);
        manager->topMenus()->at(0)->trigger();
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().at(0).toString(), Translator::instance()->strAllPendingJobsAreUploaded());
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(QStringLiteral("/live")), 2, 10000);
        QCOMPARE(BackgroundNetworkProcessor::instance()->pendingRequestCount(), 0);
        QStringList queries;
        for (const FakeHttpRequest &request : server.requests())
            queries << request.query;
        QCOMPARE(queries.size(), 2);
        QVERIFY(queries.contains(QStringLiteral("lat=1.500000")));
        QVERIFY(queries.contains(QStringLiteral("lat=2.500000")));
        m_settings->set_liveTrackingSendingIntervalMs(60000);
    }
};

QTEST_GUILESS_MAIN(TestLiveTrackingManager)
#include "tst_livetrackingmanager.moc"
