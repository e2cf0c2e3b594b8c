// The own live-tracking service: its positions at the loopback server, the settings form with the
// masked tokens, New track with its name dialog and the server's replies, the track page, and
// polling that only logs.

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QUrlQuery>

#include <memory>

#include "app/textinputobject.h"
#include "online/vordanthislivetrackingservice.h"
#include "settings/backgroundnetworkprocessor.h"
#include "settings/globalsettings.h"
#include "settings/onlineservicetable.h"
#include "support/fakehttpserver.h"
#include "support/messagerecorder.h"
#include "support/testwait.h"
#include "support/urlcatcher.h"
#include "support/warningrecorder.h"
#include "tracks/trackpoint.h"
#include "ui/buttonfield.h"
#include "ui/genericfieldlist.h"
#include "ui/headerfootertextfield.h"
#include "ui/infotextfield.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

using Service = VordanthisLiveTrackingService;

Q_DECLARE_METATYPE(FakeHttpResponse)

namespace {

const QString PROVIDER_KEY = QStringLiteral("102");
const QString PATH = QStringLiteral("/livetracking");

FakeHttpResponse json(const QVariantMap &reply)
{
    return FakeHttpResponse::ok(QJsonDocument(QJsonObject::fromVariantMap(reply)).toJson(QJsonDocument::Compact),
                                "application/json");
}

QList<FakeHttpRequest> requestsOf(const FakeHttpServer &server, const QString &cmd)
{
    QList<FakeHttpRequest> result;
    for (const FakeHttpRequest &request : server.requests()) {
        if (QUrlQuery(request.query).queryItemValue("cmd") == cmd)
            result.append(request);
    }
    return result;
}

// The service's own fields, after the common ones.
struct Form {
    std::unique_ptr<GenericFieldList> fields = std::make_unique<GenericFieldList>();
    TextInputField *address = nullptr;
    HeaderFooterTextField *name = nullptr;
    ButtonField *newTrack = nullptr;
    ButtonField *website = nullptr;
    InfoTextField *info = nullptr;
    TextInputField *userToken = nullptr;
    TextInputField *trackToken = nullptr;

    explicit Form(Service *service)
    {
        service->showSettingsDialog(fields.get());
        const int first = fields->count() - 6;
        if (first < 1)
            return;
        address = qobject_cast<TextInputField *>(fields->at(first - 1));
        name = qobject_cast<HeaderFooterTextField *>(fields->at(first));
        newTrack = qobject_cast<ButtonField *>(fields->at(first + 1));
        website = qobject_cast<ButtonField *>(fields->at(first + 2));
        info = qobject_cast<InfoTextField *>(fields->at(first + 3));
        userToken = qobject_cast<TextInputField *>(fields->at(first + 4));
        trackToken = qobject_cast<TextInputField *>(fields->at(first + 5));
    }
    bool complete() const { return address && name && newTrack && website && info && userToken && trackToken; }
};

} // namespace

class TestVordanthisLiveTrackingService : public QObject
{
    Q_OBJECT

private:
    GlobalSettings *m_settings = nullptr;

    void storeMap(const QVariantMap &map) { m_settings->liveTrackingPluginsDataRef().insert(PROVIDER_KEY, map); }
    QVariantMap storedMap() const { return m_settings->liveTrackingPluginsData().value(PROVIDER_KEY).toMap(); }

    // A service with the id the live-tracking manager gives it: third.
    static std::unique_ptr<Service> makeService()
    {
        AbstractLiveTrackingService::resetProviderIdCounter(102);
        return std::make_unique<Service>(BackgroundNetworkProcessor::instance());
    }

    // Presses New track (through the form when there is one) and answers the name dialog.
    static TextInputObject *askForName(Service *service, Form *form = nullptr)
    {
        QSignalSpy asked(service, &AbstractLiveTrackingService::showTextInputDialog);
        if (form)
            emit form->newTrack->clicked();
        else
            service->showNewTrackDialog();
        return asked.count() == 1 ? asked.first().first().value<TextInputObject *>() : nullptr;
    }

    static bool confirmName(Service *service, const QString &name, Form *form = nullptr)
    {
        TextInputObject *input = askForName(service, form);
        if (!input)
            return false;
        emit input->finished(QuestionObject::R_Ok, name);
        return true;
    }

    // The loopback server in place of the own server, track creation answered by reply.
    static void route(FakeHttpServer &server, const FakeHttpResponse &reply)
    {
        server.setHandler(PATH, [reply](const FakeHttpRequest &request) {
            if (QUrlQuery(request.query).queryItemValue("cmd") == QLatin1String("addTrack"))
                return reply;
            return FakeHttpResponse::ok("OK");
        });
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_settings = GlobalSettings::instance();
        qRegisterMetaType<TextInputObject *>();
    }

    void init()
    {
        m_settings->liveTrackingPluginsDataRef().remove(PROVIDER_KEY);
        m_settings->set_liveTrackingRetryCount(1);
    }

    void cleanup() { BackgroundNetworkProcessor::instance()->clearQueue(); }

    void construction_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QStringList>("expected"); // user token, track token, track name
        QTest::newRow("fresh install") << QVariantMap() << QStringList{"", "", "Track"};
        QTest::newRow("stored") << QVariantMap{{"vd_usertoken", "u1"}, {"vd_tracktoken", "t1"}, {"vd_trackname", ""}}
                                << QStringList{"u1", "t1", ""};
    }

    void construction()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QStringList, expected);
        storeMap(stored);
        const auto service = makeService();
        QCOMPARE(service->getProviderId(), 102LL);
        QCOMPARE(service->name(), QStringLiteral("Vordanthis Tracking Service"));
        QVERIFY(!service->supportsPolling());
        QVERIFY(service->supportsSending());
        QCOMPARE(service->userToken(), expected.at(0));
        QCOMPARE(service->trackToken(), expected.at(1));
        QCOMPARE(service->trackName(), expected.at(2));
        QCOMPARE(service->hostAddress(), OnlineServiceTable::address(OnlineServiceTable::OS_Vordanthis));
        QCOMPARE(storedMap(), stored);
    }

    // A fresh install sends with empty tokens; the tokens arrive as they are, the point's
    // values in the position placeholders' formats, and no header of the service's own.
    void sendsToTheLoopbackServer_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("start"); // how the query begins
        QTest::newRow("fresh install") << QVariantMap() << "cmd=logTrackPoint&usertoken=&track=&lat=";
        QTest::newRow("tokens") << QVariantMap{{"vd_usertoken", "u&1 ä"}, {"vd_tracktoken", "t#2+"}}
                                << "cmd=logTrackPoint&usertoken=u%261%20%C3%A4&track=t%232%2B&lat=";
    }

    void sendsToTheLoopbackServer()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, start);
        FakeHttpServer server;
        route(server, FakeHttpResponse::error(404));
        stored.insert("vd_host", server.url("/").toString());
        storeMap(stored);
        const auto service = makeService();
        service->setClock([] { return qint64(1700000000999); });
        TrackPoint point(QGeoCoordinate(47.5, -11.25, 612.345), QDateTime::fromMSecsSinceEpoch(1600000000750, Qt::UTC));
        point.bpm = 72;
        point.cadence = 88;
        service->sendPosition(&point);
        BackgroundNetworkProcessor::instance()->processNow();
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(PATH), 1, 15000);
        const FakeHttpRequest request = server.requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QVERIFY2(request.query.startsWith(start), qPrintable(request.query));
        const QUrlQuery query(request.query);
        QCOMPARE(query.queryItemValue("usertoken", QUrl::FullyDecoded), stored.value("vd_usertoken").toString());
        QCOMPARE(query.queryItemValue("track", QUrl::FullyDecoded), stored.value("vd_tracktoken").toString());
        QCOMPARE(request.query.mid(request.query.indexOf("&lat=")),
                 QStringLiteral("&lat=47.500000&lon=-11.250000&alt=612.35&cad=88&hf=72&pt=1600000000&st=1700000000"));
        QVERIFY(request.header("accesstoken").isEmpty());
    }

    // Server address, track name, New track, Show track on website, then in Advanced the note
    // and the two masked token fields; token edits are stored at once, and a new form shows them.
    void settingsForm()
    {
        storeMap({{"vd_host", "https://live.example.org/"},
                  {"vd_usertoken", "u1"},
                  {"vd_tracktoken", "t1"},
                  {"vd_trackname", "Hike"}});
        const auto service = makeService();
        Translator *texts = Translator::instance();
        Form form(service.get());
        QVERIFY(form.complete());
        QCOMPARE(form.address->label(), texts->strServerAddress());
        QCOMPARE(form.address->text(), QStringLiteral("https://live.example.org/"));
        QVERIFY(!form.address->passwordEcho());
        QVERIFY(form.address->section().isEmpty());
        QCOMPARE(form.name->label(), texts->strTrackName());
        QCOMPARE(form.name->footer(), QStringLiteral("Hike"));
        QCOMPARE(form.newTrack->label(), texts->strNewTrack());
        QCOMPARE(form.website->label(), texts->strShowTrackWebsite());
        QCOMPARE(form.info->label(), texts->strAdvancedVordanthisLiveTrackingInfo());
        QCOMPARE(form.userToken->label(), texts->strUserToken());
        QCOMPARE(form.trackToken->label(), texts->strTrackToken());
        for (GenericField *field : {static_cast<GenericField *>(form.name), static_cast<GenericField *>(form.newTrack),
                                    static_cast<GenericField *>(form.website)})
            QVERIFY(field->section().isEmpty());
        for (GenericField *field : {static_cast<GenericField *>(form.info), static_cast<GenericField *>(form.userToken),
                                    static_cast<GenericField *>(form.trackToken)})
            QCOMPARE(field->section(), texts->strAdvanced());
        QCOMPARE(form.userToken->text(), QStringLiteral("u1"));
        QCOMPARE(form.trackToken->text(), QStringLiteral("t1"));
        QVERIFY(form.userToken->passwordEcho());
        QVERIFY(form.trackToken->passwordEcho());

        QSignalSpy settingChanged(m_settings, &GlobalSettings::liveTrackingPluginsDataChanged);
        form.userToken->set_text(QStringLiteral("pasted-user"));
        form.trackToken->set_text(QStringLiteral("pasted-track"));
        QCOMPARE(service->userToken(), QStringLiteral("pasted-user"));
        QCOMPARE(service->trackToken(), QStringLiteral("pasted-track"));
        QCOMPARE(storedMap().value("vd_usertoken"), QVariant("pasted-user"));
        QCOMPARE(storedMap().value("vd_tracktoken"), QVariant("pasted-track"));
        QCOMPARE(settingChanged.count(), 0);
        service->update_trackName(QStringLiteral("Ride"));
        QCOMPARE(form.name->footer(), QStringLiteral("Ride"));

        Form again(service.get());
        QCOMPARE(again.userToken->text(), QStringLiteral("pasted-user"));
        QCOMPARE(again.trackToken->text(), QStringLiteral("pasted-track"));
        QCOMPARE(again.name->footer(), QStringLiteral("Ride"));
    }

    // The dialog is preset with the track name; Cancel changes and sends nothing.
    void nameDialogCancelSendsNothing()
    {
        FakeHttpServer server;
        route(server, json({{"user", "u"}, {"track", "t"}}));
        storeMap({{"vd_host", server.url("/").toString()}, {"vd_trackname", "Hike"}});
        const auto service = makeService();
        Form form(service.get());
        QPointer<TextInputObject> input = askForName(service.get(), &form);
        QVERIFY(input);
        QCOMPARE(input->title(), Translator::instance()->strNewTrack());
        QCOMPARE(input->message(), Translator::instance()->strTrackName() + ":");
        QCOMPARE(input->inputText(), QStringLiteral("Hike"));
        QCOMPARE(input->parent(), service.get());
        emit input->finished(QuestionObject::R_Cancel, QStringLiteral("Other"));
        TRY_VERIFY(input.isNull());
        QTest::qWait(300);
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(service->trackName(), QStringLiteral("Hike"));
        QCOMPARE(storedMap().value("vd_trackname"), QVariant("Hike"));
    }

    // The name goes into the request percent-encoded; it is taken and stored when confirmed,
    // before the server answers. The request carries the access word and the system's name.
    void trackCreationRequest_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("encoded");
        QTest::addColumn<QString>("accessToken"); // empty: none stored
        QTest::newRow("empty name") << ""
                                    << ""
                                    << "";
        QTest::newRow("blanks and non-ASCII")
            << QString::fromUtf8("Ä Tour & more/?") << "%C3%84%20Tour%20%26%20more%2F%3F"
            << "test-access";
        QTest::newRow("unreserved") << "a-Z_0.9~"
                                    << "a-Z_0.9~"
                                    << "";
    }

    void trackCreationRequest()
    {
        QFETCH(QString, name);
        QFETCH(QString, encoded);
        QFETCH(QString, accessToken);
        FakeHttpServer server;
        FakeHttpResponse later = json({{"user", "u"}, {"track", "t"}});
        later.delayMs = 500;
        route(server, later);
        QVariantMap stored{{"vd_host", server.url("/").toString()}, {"vd_usertoken", "u 1&k=v"}};
        if (!accessToken.isEmpty())
            stored.insert("vd_accesstoken", accessToken);
        storeMap(stored);
        const auto service = makeService();
        Form form(service.get());
        QVERIFY(confirmName(service.get(), name, &form));
        QCOMPARE(service->trackName(), name);
        QCOMPARE(form.name->footer(), name);
        QCOMPARE(storedMap().value("vd_trackname"), QVariant(name));
        QTRY_COMPARE_WITH_TIMEOUT(requestsOf(server, "addTrack").size(), 1, 15000);
        const FakeHttpRequest request = requestsOf(server, "addTrack").first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, PATH);
        QCOMPARE(request.query, "cmd=addTrack&usertoken=u%201%26k%3Dv&trackname=" + encoded);
        QCOMPARE(request.header("accesstoken"),
                 (accessToken.isEmpty() ? OnlineServiceTable::vordanthisAccessToken() : accessToken).toUtf8());
        QCOMPARE(request.header("user-agent"), QSysInfo::prettyProductName().toUtf8());
        QTRY_COMPARE_WITH_TIMEOUT(service->trackToken(), QStringLiteral("t"), 15000);
    }

    void trackCreationReplies_data()
    {
        QTest::addColumn<FakeHttpResponse>("reply");
        QTest::addColumn<QString>("message");    // empty: none
        QTest::addColumn<QStringList>("tokens"); // user and track afterwards
        const QString failure = Translator::instance()->strErrorDownloadingData();
        const QStringList kept{"old-user", "old-track"};
        QTest::newRow("user and track") << json({{"user", "new-user"}, {"track", "new-track"}}) << QString()
                                        << QStringList{"new-user", "new-track"};
        QTest::newRow("user that is no text")
            << json({{"user", 5}, {"track", "new-track"}}) << QString() << QStringList{"", "new-track"};
        QTest::newRow("error") << json({{"error", "Unknown user"}}) << "Unknown user" << kept;
        QTest::newRow("error beside user and track")
            << json({{"error", "Unknown user"}, {"user", "new-user"}, {"track", "new-track"}}) << "Unknown user"
            << kept;
        QTest::newRow("user only") << json({{"user", "new-user"}}) << failure << kept;
        QTest::newRow("track only") << json({{"track", "new-track"}}) << failure << kept;
        QTest::newRow("array") << FakeHttpResponse::ok("[\"new-user\",\"new-track\"]") << failure << kept;
        QTest::newRow("not JSON") << FakeHttpResponse::ok("{\"user\":\"new-user\",\"track\":") << failure << kept;
        QTest::newRow("token too long") << json({{"user", "new-user"}, {"track", QString(1001, 't')}}) << failure
                                        << kept;
        QTest::newRow("token at the limit") << json({{"user", "new-user"}, {"track", QString(1000, 't')}}) << QString()
                                            << QStringList{"new-user", QString(1000, 't')};
        QTest::newRow("100 KiB") << FakeHttpResponse::ok("{\"user\":\"new-user\",\"track\":\"new-track\",\"x\":\""
                                                         + QByteArray(100 * 1024, 'x') + "\"}")
                                 << failure << kept;
        FakeHttpResponse stall = FakeHttpResponse::ok("{\"user\":\"new-user\",\"track\":\"new-track\"}");
        stall.stallAfterBytes = 5;
        QTest::newRow("stall") << stall << failure << kept;
        QTest::newRow("server error") << FakeHttpResponse::error(500, "{\"user\":\"new-user\",\"track\":\"new-track\"}")
                                      << failure << kept;
    }

    // One message at most per request; accepted tokens reach the form, the service and the
    // map, and the requested name becomes the track name; refused ones change nothing, and no
    // reply text reaches the log.
    void trackCreationReplies()
    {
        QFETCH(FakeHttpResponse, reply);
        QFETCH(QString, message);
        QFETCH(QStringList, tokens);
        FakeHttpServer server;
        route(server, reply);
        storeMap({{"vd_host", server.url("/").toString()},
                  {"vd_usertoken", "old-user"},
                  {"vd_tracktoken", "old-track"},
                  {"vd_accesstoken", "access-77"}});
        const auto service = makeService();
        service->setTrackCreationTimeoutMs(1000);
        Form form(service.get());
        QSignalSpy messages(service.get(), &AbstractLiveTrackingService::showMessageDialog);
        QSignalSpy trackTokens(service.get(), &Service::trackTokenChanged);
        MessageRecorder log;
        QVERIFY(confirmName(service.get(), QStringLiteral("Ride"), &form));
        if (message.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(trackTokens.count(), 1, 15000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 15000);
        TRY_VERIFY(service->findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
        QTest::qWait(200);
        if (message.isEmpty()) {
            QCOMPARE(messages.count(), 0);
        } else {
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.first().at(0).toString(), Translator::instance()->strError());
            QCOMPARE(messages.first().at(1).toString(), message);
        }
        QCOMPARE(service->userToken(), tokens.at(0));
        QCOMPARE(service->trackToken(), tokens.at(1));
        QCOMPARE(form.userToken->text(), tokens.at(0));
        QCOMPARE(form.trackToken->text(), tokens.at(1));
        QCOMPARE(storedMap().value("vd_usertoken"), QVariant(tokens.at(0)));
        QCOMPARE(storedMap().value("vd_tracktoken"), QVariant(tokens.at(1)));
        // Taken when confirmed, whatever the server answers.
        QCOMPARE(service->trackName(), QStringLiteral("Ride"));
        QCOMPARE(storedMap().value("vd_trackname"), QVariant("Ride"));
        if (QByteArray(QTest::currentDataTag()) == "not JSON")
            QVERIFY(log.all().contains(QLatin1String("Error decoding data ")));
        const QString lines = log.all();
        for (const char *secret : {"new-user", "new-track", "old-user", "old-track", "access-77"})
            QVERIFY2(!lines.contains(QLatin1String(secret)), secret);
    }

    // The form closed before the reply: its fields are gone and not touched; the tokens go to
    // the service and its map directly.
    void replyAfterTheFormClosed()
    {
        FakeHttpServer server;
        FakeHttpResponse later = json({{"user", "late-user"}, {"track", "late-track"}});
        later.delayMs = 500;
        route(server, later);
        storeMap({{"vd_host", server.url("/").toString()}});
        const auto service = makeService();
        auto form = std::make_unique<Form>(service.get());
        QVERIFY(confirmName(service.get(), QStringLiteral("Late"), form.get()));
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 15000);
        form.reset();
        QTRY_COMPARE_WITH_TIMEOUT(service->trackToken(), QStringLiteral("late-track"), 15000);
        QCOMPARE(service->userToken(), QStringLiteral("late-user"));
        QCOMPARE(storedMap().value("vd_usertoken"), QVariant("late-user"));
        QCOMPARE(storedMap().value("vd_tracktoken"), QVariant("late-track"));
        QCOMPARE(service->trackName(), QStringLiteral("Late"));
    }

    // Without any form the reply goes to the service just the same.
    void addTrackWithoutForm()
    {
        FakeHttpServer server;
        route(server, json({{"user", "u9"}, {"track", "t9"}}));
        storeMap({{"vd_host", server.url("/").toString()}});
        const auto service = makeService();
        service->addTrack(QStringLiteral("Direct"));
        QTRY_COMPARE_WITH_TIMEOUT(service->trackToken(), QStringLiteral("t9"), 15000);
        QCOMPARE(service->userToken(), QStringLiteral("u9"));
        QCOMPARE(service->trackName(), QStringLiteral("Direct"));
    }

    void trackPage_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("query");
        QTest::newRow("token") << "t&1 x/ä"
                               << "track=t%261%20x%2F%C3%A4";
        QTest::newRow("empty token") << ""
                                     << "track=";
    }

    void trackPage()
    {
        QFETCH(QString, token);
        QFETCH(QString, query);
        FakeHttpServer server;
        storeMap({{"vd_host", server.url("/").toString()}, {"vd_tracktoken", token}});
        const auto service = makeService();
        Form form(service.get());
        UrlCatcher urls;
        emit form.website->clicked();
        QCOMPARE(urls.urls.size(), 1);
        QCOMPARE(urls.urls.first(), server.url("/livetracking?" + query));
        QVERIFY(server.requests().isEmpty());
    }

    // Without a usable address the service says where to set it and sends nothing: not the
    // track creation, not the page, not a position.
    void withoutAddressNothingIsSent_data()
    {
        QTest::addColumn<QString>("host");
        QTest::newRow("none") << QString();
        QTest::newRow("empty") << "";
        QTest::newRow("not http(s)") << "ftp://live.example.org/";
        QTest::newRow("no address at all") << "live tracking";
    }

    void withoutAddressNothingIsSent()
    {
        QFETCH(QString, host);
        FakeHttpServer server;
        route(server, FakeHttpResponse::ok("{}"));
        QVariantMap stored{{"vd_usertoken", "u1"}, {"vd_tracktoken", "t1"}};
        if (!host.isNull())
            stored.insert("vd_host", host);
        storeMap(stored);
        const auto service = makeService();
        QCOMPARE(service->sendingAddress(), QString());
        Form form(service.get());
        QVERIFY(form.complete());
        QCOMPARE(form.address->text(), host);

        Translator *texts = Translator::instance();
        const QVariantList message{texts->strError(),
                                   texts->strOwnServerAddressNotSet().arg(service->name(), texts->strServerAddress())};
        QSignalSpy messages(service.get(), &AbstractLiveTrackingService::showMessageDialog);
        QSignalSpy asked(service.get(), &AbstractLiveTrackingService::showTextInputDialog);
        UrlCatcher urls;
        emit form.newTrack->clicked();
        emit form.website->clicked();
        service->addTrack(QStringLiteral("Direct"));
        QCOMPARE(messages.count(), 3);
        for (const QList<QVariant> &shown : qAsConst(messages))
            QCOMPARE(shown, message);
        QCOMPARE(asked.count(), 0);
        QVERIFY(urls.urls.isEmpty());

        TrackPoint point(QGeoCoordinate(47.5, 11.25, 600), QDateTime::currentDateTimeUtc());
        service->sendPosition(&point);
        QCOMPARE(BackgroundNetworkProcessor::instance()->pendingRequestCount(), 0);
        QTest::qWait(200);
        QVERIFY(server.requests().isEmpty());
    }

    // A new address in the form drops the tokens and the access word, which belonged to the
    // old one: the next track creation goes to the new address without them. The same address
    // keeps them.
    void newAddressDropsTheTokens()
    {
        FakeHttpServer server;
        route(server, json({{"user", "u9"}, {"track", "t9"}}));
        const QString old = server.url("/").toString();
        storeMap({{"vd_host", old},
                  {"vd_usertoken", "user-4711"},
                  {"vd_tracktoken", "track-4711"},
                  {"vd_accesstoken", "access-4711"}});
        const auto service = makeService();
        Form form(service.get());
        QVERIFY(form.complete());

        form.address->set_text(old);
        QCOMPARE(storedMap().value("vd_usertoken"), QVariant("user-4711"));
        QCOMPARE(service->userToken(), QStringLiteral("user-4711"));

        const QString moved = server.url("/moved/").toString();
        form.address->set_text(moved);
        QCOMPARE(storedMap().value("vd_host"), QVariant(moved));
        QCOMPARE(service->userToken(), QString());
        QCOMPARE(service->trackToken(), QString());
        QCOMPARE(form.userToken->text(), QString());
        QCOMPARE(form.trackToken->text(), QString());
        for (const char *key : {"vd_usertoken", "vd_tracktoken", "vd_accesstoken"})
            QVERIFY2(storedMap().value(key).toString().isEmpty(), key);

        service->addTrack(QStringLiteral("Next"));
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 15000);
        const FakeHttpRequest request = server.requests().first();
        QCOMPARE(request.path, QStringLiteral("/moved/livetracking"));
        QCOMPARE(QUrlQuery(request.query).queryItemValue("usertoken"), QString());
        QCOMPARE(request.header("accesstoken"), OnlineServiceTable::vordanthisAccessToken().toUtf8());
    }

    // A stored host that is not https (nor this machine) gives way to the built-in one.
    void plainHttpHostElsewhereFallsBack()
    {
        storeMap({{"vd_host", "http://live.example.org/"}});
        WarningRecorder warnings;
        const auto service = makeService();
        QCOMPARE(service->hostAddress(), OnlineServiceTable::address(OnlineServiceTable::OS_Vordanthis));
        QCOMPARE(warnings.warnings().size(), 1);
    }

    void pollingOnlyLogs()
    {
        const auto service = makeService();
        WarningRecorder warnings;
        QVERIFY(QMetaObject::invokeMethod(service.get(), "pollPositionsAsync"));
        QVERIFY(QMetaObject::invokeMethod(service.get(), "processPolledPositionsData", Q_ARG(QByteArray, "[]")));
        QCOMPARE(warnings.warnings(), (QStringList{"VordanthisLiveTrackingService does not support polling",
                                                   "VordanthisLiveTrackingService does not support polling"}));
        QCOMPARE(BackgroundNetworkProcessor::instance()->pendingRequestCount(), 0);
    }
};

QTEST_MAIN(TestVordanthisLiveTrackingService)
#include "tst_vordanthislivetrackingservice.moc"
