// The base of the live-tracking services: its settings map, when a point is due, the polling
// timer, the common settings form and the sending of one position to the loopback server.

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

#include "online/abstractlivetrackingservice.h"
#include "online/livetrackingtestservice.h"
#include "settings/backgroundnetworkprocessor.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "tracks/trackpoint.h"
#include "ui/checkboxfield.h"
#include "ui/comboboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/intinputfield.h"
#include "ui/translator.h"

namespace {

using TestService = LiveTrackingTestService;

const QString SETTINGS_KEY = QStringLiteral("liveTrackingPluginsData");

TrackPoint pointWithDistance(double distance)
{
    TrackPoint point(QGeoCoordinate(47.5, 11.25, 600), QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC));
    point.distance = float(distance);
    return point;
}

} // namespace

class TestAbstractLiveTrackingService : public QObject
{
    Q_OBJECT

private:
    GlobalSettings *m_settings = nullptr;
    int m_nextId = 500;

    // A fresh provider id per test, so that no two tests share a settings entry.
    int nextId() { return m_nextId++; }

    void storeMap(int providerId, const QVariantMap &map)
    {
        m_settings->liveTrackingPluginsDataRef().insert(QString::number(providerId), map);
    }

    QVariantMap storedMap(int providerId) const
    {
        return m_settings->liveTrackingPluginsData().value(QString::number(providerId)).toMap();
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        m_settings = GlobalSettings::instance();
        QLocale::setDefault(QLocale::c());
    }

    void cleanup() { BackgroundNetworkProcessor::instance()->clearQueue(); }

    void defaults_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QVariantList>("expected"); // pi, si, vi, tm, sedist, pe, se
        QTest::newRow("empty map") << QVariantMap() << QVariantList{100000LL, 100000LL, false, 0, 500.0, false, false};
        QTest::newRow("stored values") << QVariantMap{{"pi", 30000},     {"si", "45000"}, {"vi", true}, {"tm", 1},
                                                      {"sedist", 250.5}, {"pe", "true"},  {"se", true}}
                                       << QVariantList{30000LL, 45000LL, true, 1, 250.5, true, true};
        QTest::newRow("unknown mode falls back to time")
            << QVariantMap{{"tm", 7}} << QVariantList{100000LL, 100000LL, false, 0, 500.0, false, false};
    }

    void defaults()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QVariantList, expected);
        const int id = nextId();
        storeMap(id, stored);
        TestService service(id);
        QCOMPARE(service.getProviderId(), qlonglong(id));
        QCOMPARE(service.pollingIntervalMs(), expected.at(0).toLongLong());
        QCOMPARE(service.sendingIntervalMs(), expected.at(1).toLongLong());
        QCOMPARE(service.visualizeUserPath(), expected.at(2).toBool());
        QCOMPARE(int(service.trackingMode()), expected.at(3).toInt());
        QCOMPARE(service.sendingDistance(), expected.at(4).toDouble());
        QCOMPARE(service.pollingEnabled(), expected.at(5).toBool());
        QCOMPARE(service.sendingEnabled(), expected.at(6).toBool());
        // Reading changes nothing in the map.
        QCOMPARE(storedMap(id), stored);
    }

    void getSettingsInsertsAnEmptyEntry()
    {
        const int id = nextId();
        TestService service(id);
        m_settings->liveTrackingPluginsDataRef().remove(QString::number(id));
        QVERIFY(service.getSettings().isEmpty());
        QVERIFY(m_settings->liveTrackingPluginsData().contains(QString::number(id)));
        QVERIFY(storedMap(id).isEmpty());
    }

    // Written straight into the settings object without its change signal; the store sees
    // the map at the next save. The update_ slots store their keys the same way.
    void setSettingsReachesTheStoreAtTheNextSave()
    {
        const int id = nextId();
        TestService service(id);
        QSignalSpy changed(m_settings, &GlobalSettings::liveTrackingPluginsDataChanged);
        service.setSettings(QVariantMap{{"custom_url", "http://127.0.0.1/x"}});
        QVERIFY(service.update_sendingEnabled(true));
        QVERIFY(service.update_sendingIntervalMs(20000));
        QVERIFY(service.update_trackingMode(AbstractLiveTrackingService::LM_Distance));
        QVERIFY(!service.update_trackingMode(AbstractLiveTrackingService::LM_Distance));
        QCOMPARE(changed.count(), 0);
        const QVariantMap expected{{"custom_url", "http://127.0.0.1/x"}, {"se", true}, {"si", 20000LL}, {"tm", 1}};
        QCOMPARE(service.getSettings(), expected);

        QSettings store;
        QCOMPARE(store.value(SETTINGS_KEY).toMap().contains(QString::number(id)), false);
        m_settings->saveSettings();
        store.sync();
        const QVariantMap saved = store.value(SETTINGS_KEY).toMap().value(QString::number(id)).toMap();
        QCOMPARE(saved.value("custom_url").toString(), QStringLiteral("http://127.0.0.1/x"));
        QCOMPARE(saved.value("se").toBool(), true);
        QCOMPARE(saved.value("si").toLongLong(), 20000LL);
        QCOMPARE(saved.value("tm").toInt(), 1);
    }

    // Each step sets the clock, hands a point with its distance to isSendingRequired and
    // compares the answer. sendAt >= 0 sends a position at that time first.
    void isSendingRequired_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("mode");
        QTest::addColumn<qint64>("sendAt");
        QTest::addColumn<QList<qint64>>("clock");
        QTest::addColumn<QList<double>>("distances");
        QTest::addColumn<QList<bool>>("expected");
        const qint64 t = 1000000000;
        const qint64 interval = 60000;
        QTest::newRow("sending off") << false << 0 << qint64(-1) << QList<qint64>{t, t + interval * 10}
                                     << QList<double>{0, 1000} << QList<bool>{false, false};
        QTest::newRow("time: first point")
            << true << 0 << qint64(-1) << QList<qint64>{t} << QList<double>{0} << QList<bool>{true};
        QTest::newRow("time: under, at and over the interval")
            << true << 0 << t << QList<qint64>{t + 1, t + interval - 1, t + interval, t + interval + 1}
            << QList<double>{0, 0, 0, 0} << QList<bool>{false, false, true, true};
        // A clock set back behind the last send counts that send as now, so the interval runs
        // from the earlier moment.
        QTest::newRow("time: last send in the future")
            << true << 0 << t << QList<qint64>{t - 5000, t - 5000 + interval - 1, t - 5000 + interval}
            << QList<double>{0, 0, 0} << QList<bool>{false, false, true};
        QTest::newRow("distance: accumulates positive distances up to the sending distance")
            << true << 1 << qint64(-1) << QList<qint64>{t, t, t, t, t, t} << QList<double>{0, -50, 200, 250, 49.5, 0.5}
            << QList<bool>{false, false, false, false, false, true};
        QTest::newRow("distance: the time does not matter")
            << true << 1 << t << QList<qint64>{t + interval * 100} << QList<double>{10} << QList<bool>{false};
        QTest::newRow("distance: over the sending distance at once")
            << true << 1 << qint64(-1) << QList<qint64>{t, t} << QList<double>{750, 1} << QList<bool>{true, true};
    }

    void isSendingRequired()
    {
        QFETCH(bool, enabled);
        QFETCH(int, mode);
        QFETCH(qint64, sendAt);
        QFETCH(QList<qint64>, clock);
        QFETCH(QList<double>, distances);
        QFETCH(QList<bool>, expected);
        const int id = nextId();
        storeMap(id, QVariantMap{{"se", enabled}, {"tm", mode}, {"si", 60000}, {"sedist", 500.0}});
        TestService service(id);
        qint64 now = 0;
        service.setClock([&now] { return now; });
        if (sendAt >= 0) {
            now = sendAt;
            TrackPoint point = pointWithDistance(0);
            service.sendPosition(&point);
        }
        for (int i = 0; i < clock.size(); ++i) {
            now = clock.at(i);
            TrackPoint point = pointWithDistance(distances.at(i));
            QVERIFY2(service.isSendingRequired(&point) == expected.at(i), qPrintable(QString::number(i)));
        }
    }

    // sendPosition stamps the send time, clears the distance and calls sendPositionAsync.
    void sendPositionResetsTheCriteria()
    {
        const int id = nextId();
        storeMap(id, QVariantMap{{"se", true}, {"tm", 1}, {"sedist", 500.0}, {"si", 60000}});
        TestService service(id);
        qint64 now = 5000000;
        service.setClock([&now] { return now; });
        TrackPoint far = pointWithDistance(450);
        QVERIFY(!service.isSendingRequired(&far));
        service.sendPosition(&far);
        QCOMPARE(service.sends, 1);
        TrackPoint step = pointWithDistance(100);
        QVERIFY(!service.isSendingRequired(&step));
        QVERIFY(service.update_trackingMode(AbstractLiveTrackingService::LM_Time));
        QVERIFY(!service.isSendingRequired(&step));
        now += 60000;
        QVERIFY(service.isSendingRequired(&step));
        service.sendPosition(&step);
        QVERIFY(!service.isSendingRequired(&step));
        QCOMPARE(service.sends, 2);
    }

    void pollingTimer_data()
    {
        QTest::addColumn<bool>("supportsPolling");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("active");
        QTest::newRow("supported and on") << true << true << true;
        QTest::newRow("supported and off") << true << false << false;
        QTest::newRow("not supported, stored on") << false << true << false;
    }

    void pollingTimer()
    {
        QFETCH(bool, supportsPolling);
        QFETCH(bool, enabled);
        QFETCH(bool, active);
        const int id = nextId();
        storeMap(id, QVariantMap{{"pe", enabled}, {"pi", 150000}});
        TestService service(id, supportsPolling);
        QCOMPARE(service.isPollingTimerActive(), active);
        QCOMPARE(service.pollingTimerInterval(), 150000);

        // Switching takes effect at once; a service that does not poll cannot be switched on.
        QCOMPARE(service.update_pollingEnabled(!enabled), supportsPolling || enabled);
        QCOMPARE(service.isPollingTimerActive(), supportsPolling && !enabled);
        QVERIFY(service.update_pollingIntervalMs(90000));
        QCOMPARE(service.pollingTimerInterval(), 90000);
        QCOMPARE(storedMap(id).value("pi").toLongLong(), 90000LL);
    }

    // The timer calls pollPositionsAsync at its interval; an interval under a second waits a
    // second.
    void pollingTimerPolls()
    {
        const int id = nextId();
        storeMap(id, QVariantMap{{"pe", true}, {"pi", 10}});
        TestService service(id);
        QCOMPARE(service.pollingTimerInterval(), 1000);
        QTRY_VERIFY_WITH_TIMEOUT(service.polls >= 1, 15000);
        service.update_pollingEnabled(false);
        const int polls = service.polls;
        // The timer stands: no tick comes any more, however late.
        QVERIFY(!service.isPollingTimerActive());
        QCoreApplication::processEvents();
        QCOMPARE(service.polls, polls);
    }

    // The common form shows the fields of what the service supports; each change is stored at
    // once and takes effect at once.
    void settingsForm_data()
    {
        QTest::addColumn<bool>("supportsPolling");
        QTest::addColumn<bool>("supportsSending");
        QTest::addColumn<QStringList>("labels");
        Translator *t = Translator::instance();
        const QStringList sending{t->strSendOwnPosition(), t->strSendingInterval(), t->strLiveTrackingMode(),
                                  t->strDistance()};
        const QStringList polling{t->strTrackOtherDevices(), t->strPollingInterval(), t->strVisualizeUsersPaths()};
        QTest::newRow("both") << true << true << sending + polling;
        QTest::newRow("sending only") << false << true << sending;
        QTest::newRow("polling only") << true << false << polling;
    }

    void settingsForm()
    {
        QFETCH(bool, supportsPolling);
        QFETCH(bool, supportsSending);
        QFETCH(QStringList, labels);
        const int id = nextId();
        storeMap(id, QVariantMap{{"si", 45000}, {"pi", 120000}, {"sedist", 250.0}});
        TestService service(id, supportsPolling, supportsSending);
        GenericFieldList fields;
        service.showSettingsDialog(&fields);
        QStringList shown;
        for (int i = 0; i < fields.count(); ++i)
            shown << fields.at(i)->label();
        QCOMPARE(shown, labels);

        int index = 0;
        if (supportsSending) {
            auto *sending = qobject_cast<CheckboxField *>(fields.at(index++));
            auto *interval = qobject_cast<IntInputField *>(fields.at(index++));
            auto *mode = qobject_cast<ComboBoxField *>(fields.at(index++));
            auto *distance = qobject_cast<IntInputField *>(fields.at(index++));
            QVERIFY(sending && interval && mode && distance);
            QCOMPARE(sending->checked(), false);
            QCOMPARE(interval->value(), 45);
            QCOMPARE(mode->currentIndex(), 0);
            QCOMPARE(distance->value(), 250);
            QCOMPARE(distance->appendix(), QStringLiteral("m"));
            QVERIFY(!distance->visible());

            QSignalSpy sendingSpy(&service, &AbstractLiveTrackingService::sendingEnabledChanged);
            sending->set_checked(true);
            QCOMPARE(sendingSpy.count(), 1);
            QVERIFY(service.sendingEnabled());
            interval->set_value(30);
            QCOMPARE(service.sendingIntervalMs(), 30000LL);
            mode->set_currentIndex(1);
            QCOMPARE(service.trackingMode(), AbstractLiveTrackingService::LM_Distance);
            QVERIFY(distance->visible());
            distance->set_value(800);
            QCOMPARE(service.sendingDistance(), 800.0);
            const QVariantMap stored = storedMap(id);
            QCOMPARE(stored.value("se").toBool(), true);
            QCOMPARE(stored.value("si").toLongLong(), 30000LL);
            QCOMPARE(stored.value("tm").toInt(), 1);
            QCOMPARE(stored.value("sedist").toDouble(), 800.0);
            mode->set_currentIndex(0);
            QVERIFY(!distance->visible());
        }
        if (supportsPolling) {
            auto *polling = qobject_cast<CheckboxField *>(fields.at(index++));
            auto *interval = qobject_cast<IntInputField *>(fields.at(index++));
            auto *visualize = qobject_cast<CheckboxField *>(fields.at(index++));
            QVERIFY(polling && interval && visualize);
            QCOMPARE(interval->value(), 120);
            polling->set_checked(true);
            QVERIFY(service.isPollingTimerActive());
            interval->set_value(60);
            QCOMPARE(service.pollingTimerInterval(), 60000);
            visualize->set_checked(true);
            QVERIFY(service.visualizeUserPath());
            const QVariantMap stored = storedMap(id);
            QCOMPARE(stored.value("pe").toBool(), true);
            QCOMPARE(stored.value("pi").toLongLong(), 60000LL);
            QCOMPARE(stored.value("vi").toBool(), true);
        }
    }

    // The credentials arrive decoded exactly as typed; the placeholders carry the point and
    // the send time of the service's clock; the point may go right after the call.
    void sendsToTheLoopbackServer()
    {
        FakeHttpServer server;
        QVERIFY(server.isListening());
        server.setResponse(QStringLiteral("/live"), FakeHttpResponse::ok("OK"));
        m_settings->set_liveTrackingRetryCount(3);
        TestService service(nextId(), false, true, BackgroundNetworkProcessor::instance());
        service.urlTemplate = QStringLiteral("http://127.0.0.1:") + QString::number(server.port())
                              + QStringLiteral("/live?u=%1&p=%2&lat={lat}&lon={lon}&st={st}&pt={pt}");
        service.first = QStringLiteral("a&b=c #d+");
        service.second = QString::fromUtf8("pïn/%2?");
        service.setClock([] { return qint64(1700000000500); });
        auto *point = new TrackPoint(pointWithDistance(0));
        point->setCoordinate(QGeoCoordinate(-47.5, -11.25, 600));
        service.sendPosition(point);
        delete point;
        BackgroundNetworkProcessor::instance()->processNow();
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(QStringLiteral("/live")), 1, 10000);
        const FakeHttpRequest request = server.requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QVERIFY(request.body.isEmpty());
        const QUrlQuery query(request.query);
        QCOMPARE(query.queryItems().size(), 6);
        QCOMPARE(query.queryItemValue(QStringLiteral("u"), QUrl::FullyDecoded), QStringLiteral("a&b=c #d+"));
        QCOMPARE(query.queryItemValue(QStringLiteral("p"), QUrl::FullyDecoded), QString::fromUtf8("pïn/%2?"));
        QCOMPARE(query.queryItemValue(QStringLiteral("lat")), QStringLiteral("-47.500000"));
        QCOMPARE(query.queryItemValue(QStringLiteral("lon")), QStringLiteral("-11.250000"));
        QCOMPARE(query.queryItemValue(QStringLiteral("st")), QStringLiteral("1700000000"));
        QCOMPARE(query.queryItemValue(QStringLiteral("pt")), QStringLiteral("1600000000"));
    }

    // Each request keeps the retry count of the moment it was made: against a failing server
    // the first is tried once, the second three times.
    void eachRequestKeepsItsRetryCount()
    {
        FakeHttpServer server;
        server.setResponse(QStringLiteral("/fail"), FakeHttpResponse::error(503));
        m_settings->set_liveTrackingSendingIntervalMs(100);
        TestService service(nextId(), false, true, BackgroundNetworkProcessor::instance());
        service.urlTemplate =
            QStringLiteral("http://127.0.0.1:") + QString::number(server.port()) + QStringLiteral("/fail?n=%1");
        TrackPoint point = pointWithDistance(0);
        m_settings->set_liveTrackingRetryCount(1);
        service.first = QStringLiteral("one");
        service.sendPosition(&point);
        m_settings->set_liveTrackingRetryCount(3);
        service.first = QStringLiteral("three");
        service.sendPosition(&point);
        m_settings->set_liveTrackingRetryCount(10);
        BackgroundNetworkProcessor::instance()->processNow();
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(QStringLiteral("/fail")), 4, 15000);
        QTest::qWait(600);
        QStringList sent;
        for (const FakeHttpRequest &request : server.requests())
            sent << request.query;
        QCOMPARE(sent.count(QStringLiteral("n=one")), 1);
        QCOMPARE(sent.count(QStringLiteral("n=three")), 3);
        QCOMPARE(BackgroundNetworkProcessor::instance()->pendingRequestCount(), 0);
        m_settings->set_liveTrackingSendingIntervalMs(60000);
    }

    // The shared provider counter starts at 100 and counts up.
    void providerIdCounter()
    {
        AbstractLiveTrackingService::resetProviderIdCounter();
        QCOMPARE(AbstractLiveTrackingService::takeNextProviderId(), 100);
        QCOMPARE(AbstractLiveTrackingService::takeNextProviderId(), 101);
        AbstractLiveTrackingService::resetProviderIdCounter();
    }
};

QTEST_GUILESS_MAIN(TestAbstractLiveTrackingService)
#include "tst_abstractlivetrackingservice.moc"
