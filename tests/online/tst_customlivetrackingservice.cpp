// The custom live-tracking service against the loopback server: the sending address filled and
// queued, the polling address with "{tf}", the polled users added, moved and kept, answers that
// change nothing with one notice per run of failures, the paths while they are shown, and
// addresses that are never requested.

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

#include "online/customlivetrackingservice.h"
#include "online/livetrackinguser.h"
#include "online/livetrackinguserlist.h"
#include "online/sortedlivetrackinguserlist.h"
#include "settings/backgroundnetworkprocessor.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "support/warningrecorder.h"
#include "tracks/trackpoint.h"
#include "ui/genericfieldlist.h"
#include "ui/infotextfield.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

Q_DECLARE_METATYPE(FakeHttpResponse)

namespace {

const QString PROVIDER_KEY = QStringLiteral("100");
const QString POLL_PATH = QStringLiteral("/poll");
const QString SEND_PATH = QStringLiteral("/send");

QByteArray usersJson(const QJsonArray &users)
{
    return QJsonDocument(users).toJson(QJsonDocument::Compact);
}

QJsonObject userEntry(const QString &id, const QString &name, double lat, double lon)
{
    return QJsonObject{{"id", id}, {"name", name}, {"lat", lat}, {"lon", lon}};
}

// The first answer of every reply test: Anna and Ben.
QByteArray twoUsers()
{
    return usersJson({userEntry("a", "Anna", 47, 11), userEntry("b", "Ben", 48, 12)});
}

// "id name lat lon" of every user, in the list's order.
QStringList describe(const LiveTrackingUserList *users)
{
    QStringList rows;
    for (int i = 0; i < users->count(); ++i) {
        const LiveTrackingUser *user = users->at(i);
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(user->userId(), user->name())
                    .arg(user->coordinate().latitude())
                    .arg(user->coordinate().longitude());
    }
    return rows;
}

} // namespace

class TestCustomLiveTrackingService : public QObject
{
    Q_OBJECT

private:
    GlobalSettings *m_settings = nullptr;

    void storeMap(const QVariantMap &map) { m_settings->liveTrackingPluginsDataRef().insert(PROVIDER_KEY, map); }
    QVariantMap storedMap() const { return m_settings->liveTrackingPluginsData().value(PROVIDER_KEY).toMap(); }

    // A service with the id the live-tracking manager gives it: the first one.
    static std::unique_ptr<CustomLiveTrackingService> makeService()
    {
        AbstractLiveTrackingService::resetProviderIdCounter(100);
        return std::make_unique<CustomLiveTrackingService>(BackgroundNetworkProcessor::instance());
    }

    // A service that polls the server's POLL_PATH, whose answer the test sets.
    static std::unique_ptr<CustomLiveTrackingService> pollingService(const FakeHttpServer &server,
                                                                     const QString &query = QString())
    {
        auto service = makeService();
        service->update_pollingUrl(server.url(POLL_PATH).toString() + query);
        return service;
    }

    // Runs one poll and waits until it has ended.
    static void poll(CustomLiveTrackingService *service)
    {
        QVERIFY(QMetaObject::invokeMethod(service, "pollPositionsAsync"));
        QTRY_VERIFY_WITH_TIMEOUT(!service->isPolling(), 20000);
    }

    static void answer(CustomLiveTrackingService *service, const QByteArray &data)
    {
        QVERIFY(QMetaObject::invokeMethod(service, "processPolledPositionsData", Q_ARG(QByteArray, data)));
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        m_settings = GlobalSettings::instance();
    }

    void init()
    {
        m_settings->liveTrackingPluginsDataRef().remove(PROVIDER_KEY);
        m_settings->set_liveTrackingRetryCount(1);
    }

    void cleanup() { BackgroundNetworkProcessor::instance()->clearQueue(); }

    void construction()
    {
        storeMap({{"surl", "http://example.invalid/s?lat={lat}"}, {"purl", "http://example.invalid/p"}});
        const auto service = makeService();
        QCOMPARE(service->getProviderId(), 100LL);
        QCOMPARE(service->name(), Translator::instance()->strCustomService());
        QVERIFY(service->supportsPolling());
        QVERIFY(service->supportsSending());
        QCOMPARE(service->sendingUrl(), QStringLiteral("http://example.invalid/s?lat={lat}"));
        QCOMPARE(service->pollingUrl(), QStringLiteral("http://example.invalid/p"));
        QCOMPARE(service->sendingAddress(), service->sendingUrl());
        QCOMPARE(service->users()->count(), 0);
        QCOMPARE(service->sortedUsers()->sourceModel(), service->users());
    }

    // After the common fields: the notes on the placeholders, then the sending and the polling
    // address, each stored at once.
    void settingsForm()
    {
        const auto service = makeService();
        GenericFieldList fields;
        service->showSettingsDialog(&fields);
        QVERIFY(fields.count() >= 3);
        const int first = fields.count() - 3;
        auto *info = qobject_cast<InfoTextField *>(fields.at(first));
        auto *sending = qobject_cast<TextInputField *>(fields.at(first + 1));
        auto *polling = qobject_cast<TextInputField *>(fields.at(first + 2));
        QVERIFY(info && sending && polling);
        Translator *texts = Translator::instance();
        QCOMPARE(info->label(), texts->strCustomLiveTrackingVariablesInfoText());
        QCOMPARE(sending->label(), texts->strSendingUrl());
        QCOMPARE(polling->label(), texts->strPollingUrl());

        sending->set_text(QStringLiteral("http://127.0.0.1/s?lat={lat}"));
        polling->set_text(QStringLiteral("https://127.0.0.1/p?since={tf}"));
        QCOMPARE(service->sendingUrl(), QStringLiteral("http://127.0.0.1/s?lat={lat}"));
        QCOMPARE(service->pollingUrl(), QStringLiteral("https://127.0.0.1/p?since={tf}"));
        QCOMPARE(storedMap().value("surl").toString(), service->sendingUrl());
        QCOMPARE(storedMap().value("purl").toString(), service->pollingUrl());
    }

    // The placeholders of the point and the send time go in; "%1" and "%2" stay empty, as the
    // service has no credentials.
    void sendsTheFilledAddress_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("coordinate and times") << "lat={lat}&lon={lon}&pt={pt}&st={st}"
                                              << "lat=-47.123457&lon=11.500000&pt=1600000000&st=1700000000";
        QTest::newRow("altitude and a placeholder twice") << "alt={alt}&again={lat}&lat={lat}"
                                                          << "alt=612.35&again=-47.123457&lat=-47.123457";
        QTest::newRow("credential markers stay empty") << "user=%1&pin=%2&lat={lat}"
                                                       << "user=&pin=&lat=-47.123457";
        QTest::newRow("no placeholders") << "fixed=1"
                                         << "fixed=1";
    }

    void sendsTheFilledAddress()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        FakeHttpServer server;
        server.setResponse(SEND_PATH, FakeHttpResponse::ok("OK"));
        const auto service = makeService();
        service->update_sendingUrl(server.url(SEND_PATH).toString() + QLatin1Char('?') + query);
        service->setClock([] { return qint64(1700000000999); });
        TrackPoint point(QGeoCoordinate(-47.1234567, 11.5, 612.345),
                         QDateTime::fromMSecsSinceEpoch(1600000000750, Qt::UTC));
        service->sendPosition(&point);
        QCOMPARE(BackgroundNetworkProcessor::instance()->pendingRequestCount(), 1);
        BackgroundNetworkProcessor::instance()->processNow();
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(SEND_PATH), 1, 15000);
        QCOMPARE(server.requests().first().method, QByteArray("GET"));
        QCOMPARE(server.requests().first().query, expected);
    }

    // An empty address, or one that is no http or https address, sends nothing: the latter is
    // logged once per change, and the service counts as having no address.
    void sendsNothingWithoutAWebAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("warnings");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("file") << "file:///etc/passwd?lat={lat}" << 1;
        QTest::newRow("ftp") << "ftp://127.0.0.1/pos?lat={lat}" << 1;
        QTest::newRow("no scheme") << "127.0.0.1/pos?lat={lat}" << 1;
    }

    void sendsNothingWithoutAWebAddress()
    {
        QFETCH(QString, address);
        QFETCH(int, warnings);
        const auto service = makeService();
        service->update_sendingUrl(address);
        WarningRecorder recorder;
        TrackPoint point(QGeoCoordinate(47, 11), QDateTime::currentDateTimeUtc());
        service->sendPosition(&point);
        service->sendPosition(&point);
        QVERIFY(service->sendingAddress().isEmpty());
        QCOMPARE(BackgroundNetworkProcessor::instance()->pendingRequestCount(), 0);
        QCOMPARE(recorder.warnings().size(), warnings);
    }

    // "{tf}" is 0 in the first poll and then the UTC seconds of the previous poll request.
    void pollsCarryThePreviousRequestTime()
    {
        FakeHttpServer server;
        server.setResponse(POLL_PATH, FakeHttpResponse::ok("[]", "application/json"));
        const auto service = pollingService(server, QStringLiteral("?since={tf}&again={tf}"));
        qint64 clock = 1700000000500;
        service->setClock([&clock] { return clock; });
        poll(service.get());
        clock = 1700000060900;
        poll(service.get());
        clock = 1700000120000;
        poll(service.get());
        QStringList queries;
        for (const FakeHttpRequest &request : server.requests())
            queries << request.query;
        QCOMPARE(queries, (QStringList{"since=0&again=0", "since=1700000000&again=1700000000",
                                       "since=1700000060&again=1700000060"}));
    }

    // After a first answer with Anna and Ben, the second answer of each row: what the users are
    // afterwards, and whether it showed the notice.
    void answers_data()
    {
        QTest::addColumn<FakeHttpResponse>("response");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("toasts");
        const QStringList unchanged{"a Anna 47 11", "b Ben 48 12"};

        QTest::newRow("the same two users") << FakeHttpResponse::ok(twoUsers()) << unchanged << 0;
        QTest::newRow("one moved, the other kept")
            << FakeHttpResponse::ok(usersJson({userEntry("a", "Anna", 47.5, 11.25)}))
            << QStringList{"a Anna 47.5 11.25", "b Ben 48 12"} << 0;
        QTest::newRow("a new one") << FakeHttpResponse::ok(usersJson({userEntry("c", "Cleo", -33.5, 151)}))
                                   << QStringList{"a Anna 47 11", "b Ben 48 12", "c Cleo -33.5 151"} << 0;
        QTest::newRow("a renamed one") << FakeHttpResponse::ok(usersJson({userEntry("b", "Benno", 48, 12)}))
                                       << QStringList{"a Anna 47 11", "b Benno 48 12"} << 0;
        QTest::newRow("an object") << FakeHttpResponse::ok(QJsonDocument(userEntry("a", "Anna", 1, 1)).toJson())
                                   << unchanged << 1;
        QTest::newRow("not JSON") << FakeHttpResponse::ok("<html>busy</html>") << unchanged << 1;
        QTest::newRow("a server error") << FakeHttpResponse::error(500, twoUsers()) << unchanged << 1;
        QByteArray large = usersJson({userEntry("a", "Anna", 1, 1)});
        large.insert(1, QByteArray(2 * 1024 * 1024, ' '));
        QTest::newRow("2 MiB") << FakeHttpResponse::ok(large) << unchanged << 1;

        QJsonArray without{QJsonObject{{"id", "a"}, {"name", "Anna"}, {"lon", 30}}, userEntry("c", "Cleo", 1, 2)};
        QTest::newRow("a user without lat") << FakeHttpResponse::ok(usersJson(without))
                                            << QStringList{"a Anna 47 11", "b Ben 48 12", "c Cleo 1 2"} << 0;
        QJsonArray offGlobe{userEntry("a", "Anna", 91, 11), userEntry("b", "Ben", 48, -180.5),
                            QJsonObject{{"id", "b"}, {"name", "Ben"}, {"lat", "48"}, {"lon", 12}}};
        QTest::newRow("off the globe or no number") << FakeHttpResponse::ok(usersJson(offGlobe)) << unchanged << 0;
        QJsonArray noId{QJsonObject{{"name", "Nobody"}, {"lat", 1}, {"lon", 1}}, userEntry("", "Empty", 1, 1), 5};
        QTest::newRow("no id, an empty id, no object") << FakeHttpResponse::ok(usersJson(noId)) << unchanged << 0;

        const QString longName(200, QLatin1Char('n'));
        const QString longId(150, QLatin1Char('i'));
        QTest::newRow("a 200-character name and a long id")
            << FakeHttpResponse::ok(usersJson({userEntry(longId, longName, 0, 0)}))
            << QStringList{"a Anna 47 11", "b Ben 48 12",
                           QString(100, QLatin1Char('i')) + QLatin1Char(' ') + QString(100, QLatin1Char('n')) + " 0 0"}
            << 0;
    }

    void answers()
    {
        QFETCH(FakeHttpResponse, response);
        QFETCH(QStringList, expected);
        QFETCH(int, toasts);
        FakeHttpServer server;
        server.setResponse(POLL_PATH, FakeHttpResponse::ok(twoUsers()));
        const auto service = pollingService(server);
        QSignalSpy toast(service.get(), &AbstractLiveTrackingService::showToast);
        poll(service.get());
        QCOMPARE(describe(service->users()), (QStringList{"a Anna 47 11", "b Ben 48 12"}));

        server.setResponse(POLL_PATH, response);
        WarningRecorder recorder;
        poll(service.get());
        QCOMPARE(describe(service->users()), expected);
        QCOMPARE(toast.count(), toasts);
        if (toasts > 0) {
            QCOMPARE(toast.first().at(0).toString(), Translator::instance()->strLiveTrackingPollFailed());
            QVERIFY(!recorder.warnings().isEmpty());
        }
    }

    // At most MAX_USERS of one answer are taken, with one warning; the time and the altitude
    // come with a user when the answer has them.
    void largeAnswerAndOptionalMembers()
    {
        QJsonArray many;
        for (int i = 0; i < 1500; ++i)
            many.append(userEntry(QString::number(i), QStringLiteral("User %1").arg(i), 10, 20));
        QJsonObject timed = userEntry("0", "First", 45, 7);
        timed.insert("alt", 1234.5);
        timed.insert("time", 1700000000);
        many[0] = timed;
        const auto service = makeService();
        WarningRecorder recorder;
        answer(service.get(), usersJson(many));
        QCOMPARE(service->users()->count(), CustomLiveTrackingService::MAX_USERS);
        QCOMPARE(recorder.warnings().size(), 1);
        const LiveTrackingUser *first = service->users()->at(0);
        QCOMPARE(first->coordinate(), QGeoCoordinate(45, 7, 1234.5));
        QCOMPARE(first->time(), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
        QVERIFY(!service->users()->at(1)->time().isValid());
        QVERIFY(qIsNaN(service->users()->at(1)->coordinate().altitude()));
    }

    // The notice shows once per run of failures: two failures, one notice; after an answer
    // that works the next failure shows it again.
    void oneNoticePerRunOfFailures()
    {
        FakeHttpServer server;
        server.setResponse(POLL_PATH, FakeHttpResponse::error(503));
        const auto service = pollingService(server);
        QSignalSpy toast(service.get(), &AbstractLiveTrackingService::showToast);
        WarningRecorder recorder;
        poll(service.get());
        poll(service.get());
        QCOMPARE(toast.count(), 1);
        server.setResponse(POLL_PATH, FakeHttpResponse::ok("[]"));
        poll(service.get());
        QCOMPARE(toast.count(), 1);
        server.setResponse(POLL_PATH, FakeHttpResponse::ok("{"));
        poll(service.get());
        QCOMPARE(toast.count(), 2);
        QCOMPARE(server.requestCount(POLL_PATH), 4);
    }

    // While paths are shown every new position joins the user's path, up to MAX_PATH_POINTS
    // (the oldest go first); an unchanged position adds nothing; switching paths off clears them.
    void pathsWhileShown()
    {
        const auto service = makeService();
        answer(service.get(), usersJson({userEntry("a", "Anna", 0, 0)}));
        QCOMPARE(service->users()->at(0)->path().size(), 0);

        service->update_visualizeUserPath(true);
        const int moves = CustomLiveTrackingService::MAX_PATH_POINTS + 5;
        for (int i = 1; i <= moves; ++i)
            answer(service.get(), usersJson({userEntry("a", "Anna", 0, i * 0.01)}));
        answer(service.get(), usersJson({userEntry("a", "Anna", 0, moves * 0.01)}));
        const QGeoPath path = service->users()->at(0)->path();
        QCOMPARE(path.size(), CustomLiveTrackingService::MAX_PATH_POINTS);
        QCOMPARE(path.coordinateAt(0), QGeoCoordinate(0, 6 * 0.01));
        QCOMPARE(path.coordinateAt(path.size() - 1), QGeoCoordinate(0, moves * 0.01));

        QSignalSpy cleared(service->users()->at(0), &LiveTrackingUser::pathChanged);
        service->update_visualizeUserPath(false);
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(service->users()->at(0)->path().size(), 0);
    }

    // Polling on starts the timer; off stops it and drops a poll still running, without a notice.
    void stoppingPollingStopsTheTimer()
    {
        FakeHttpServer server;
        FakeHttpResponse slow = FakeHttpResponse::ok(twoUsers());
        slow.delayMs = 3000;
        server.setResponse(POLL_PATH, slow);
        const auto service = pollingService(server);
        QSignalSpy toast(service.get(), &AbstractLiveTrackingService::showToast);
        QVERIFY(service->update_pollingEnabled(true));
        QVERIFY(service->isPollingTimerActive());
        QVERIFY(QMetaObject::invokeMethod(service.get(), "pollPositionsAsync"));
        QVERIFY(service->isPolling());
        // A poll due while one runs is skipped.
        QVERIFY(QMetaObject::invokeMethod(service.get(), "pollPositionsAsync"));
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(POLL_PATH), 1, 15000);

        QVERIFY(service->update_pollingEnabled(false));
        QVERIFY(!service->isPollingTimerActive());
        QVERIFY(!service->isPolling());
        QTest::qWait(3500);
        QCOMPARE(toast.count(), 0);
        QCOMPARE(service->users()->count(), 0);
        QCOMPARE(server.requestCount(POLL_PATH), 1);
    }

    // A polling address that is no http or https address is never requested; logged once.
    void pollsNothingWithoutAWebAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("ftp") << "ftp://127.0.0.1/users";
        QTest::newRow("data") << "data:application/json,[]";
    }

    void pollsNothingWithoutAWebAddress()
    {
        QFETCH(QString, address);
        const auto service = makeService();
        service->update_pollingUrl(address);
        WarningRecorder recorder;
        QVERIFY(QMetaObject::invokeMethod(service.get(), "pollPositionsAsync"));
        QVERIFY(QMetaObject::invokeMethod(service.get(), "pollPositionsAsync"));
        QVERIFY(!service->isPolling());
        QCOMPARE(recorder.warnings().size(), 1);
        QCOMPARE(service->users()->count(), 0);
    }

    // The user list and its sorted view stay sound while answers add and move users.
    void modelsWhileAnswersArrive()
    {
        const auto service = makeService();
        QAbstractItemModelTester tester(service->users(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester sortedTester(service->sortedUsers(),
                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
        answer(service.get(), twoUsers());
        answer(service.get(), usersJson({userEntry("c", "Aaron", 1, 1), userEntry("a", "Zoe", 2, 2)}));
        answer(service.get(), usersJson({userEntry("b", "Ben", 3, 3)}));
        QCOMPARE(service->users()->count(), 3);
        QStringList sorted;
        for (int i = 0; i < service->sortedUsers()->rowCount(); ++i)
            sorted << service->sortedUsers()->get(i)->name();
        QCOMPARE(sorted, (QStringList{"Aaron", "Ben", "Zoe"}));
    }
};

QTEST_GUILESS_MAIN(TestCustomLiveTrackingService)
#include "tst_customlivetrackingservice.moc"
