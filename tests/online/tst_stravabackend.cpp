// The activity upload against a loopback server: every path from the stored token to the
// refused consent ends with exactly one trackUploadFinished, the options form asks for a missing
// registration, the shared object is counted, and the secrets stay out of the log and the export.

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

#include "app/abstractmanager.h"
#include "app/progressobject.h"
#include "online/oauth2service.h"
#include "online/stravabackend.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "support/formparts.h"
#include "support/messagerecorder.h"
#include "support/settingsexport.h"
#include "support/testwait.h"
#include "support/urlcatcher.h"
#include "tracks/track.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "ui/genericfieldlist.h"
#include "ui/infotextfield.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

Q_DECLARE_METATYPE(FakeHttpResponse)

namespace {

const QString SERVICE_ID = QStringLiteral("strava");
const QString CLIENT_ID = QStringLiteral("54321");
const QString CLIENT_SECRET = QStringLiteral("fedcba9876543210fedcba9876543210fedcba98");
const QString CODE = QStringLiteral("code-4711-xyz");
const QString UPLOADS = QStringLiteral("/api/v3/uploads");
const QString TOKEN = QStringLiteral("/oauth/token");

enum Consent : int {
    C_None = 0,   ///< the browser is never asked
    C_Give = 1,   ///< the user agrees: the redirect brings a code
    C_Refuse = 2, ///< the user refuses: the redirect brings an error
};

class RelayManager : public AbstractManager
{
protected:
    void createMenus(FontAwesomeSymbols *, Translator *) override {}
};

std::unique_ptr<Track> makeTrack(const QString &name)
{
    auto track =
        std::make_unique<Track>(QDateTime::fromMSecsSinceEpoch(1767225600000, Qt::UTC), name, QString(), 0, 0, 0);
    auto *segment = new TrackSegment();
    for (int i = 0; i < 3; ++i) {
        segment->points().append(new TrackPoint(QGeoCoordinate(47.5 + i * 0.001, 11.25, 600),
                                                QDateTime::fromMSecsSinceEpoch(1767225600000 + i * 1000, Qt::UTC)));
    }
    track->trackSegments()->append(segment);
    return track;
}

// The user in the browser: answers each authorise page the program opens.
class Browser
{
public:
    explicit Browser(Consent consent)
        : m_consent(consent)
    {
        m_manager.setProxy(QNetworkProxy::NoProxy);
    }

    /// Answers the pages opened since the last call; returns how many were answered in all.
    int answer(const UrlCatcher &urls)
    {
        while (m_answered < urls.urls.size()) {
            const QUrl page = urls.urls.at(m_answered++);
            const QUrlQuery query(page);
            states << query.queryItemValue("state");
            if (m_consent == C_None)
                continue;
            const QString result = m_consent == C_Give ? "code=" + CODE + "&scope=write,view_private"
                                                       : QStringLiteral("error=access_denied");
            const QUrl redirect(query.queryItemValue("redirect_uri", QUrl::FullyDecoded)
                                + "/?state=" + query.queryItemValue("state") + "&" + result);
            std::unique_ptr<QNetworkReply> reply(m_manager.get(QNetworkRequest(redirect)));
            QSignalSpy finished(reply.get(), &QNetworkReply::finished);
            if (!reply->isFinished())
                finished.wait(20000);
        }
        return m_answered;
    }

    QStringList states;

private:
    Consent m_consent;
    int m_answered = 0;
    QNetworkAccessManager m_manager;
};

// A server that answers a route's requests with the responses in turn, the last one for good.
void answerInTurn(FakeHttpServer *server, const QString &path, const QList<FakeHttpResponse> &responses)
{
    auto index = std::make_shared<int>(0);
    server->setHandler(path, [responses, index](const FakeHttpRequest &) {
        const FakeHttpResponse response = responses.at(qMin(*index, responses.size() - 1));
        ++*index;
        return response;
    });
}

QStringList uploadCredentials(const FakeHttpServer &server)
{
    QStringList result;
    for (const FakeHttpRequest &request : server.requests()) {
        if (request.path == UPLOADS)
            result << QString::fromUtf8(request.header("authorization"));
    }
    return result;
}

} // namespace

class TestStravaBackend : public QObject
{
    Q_OBJECT

private:
    GlobalSettings *m_settings = nullptr;

    void storeOptions(const QVariantMap &options)
    {
        m_settings->onlineSharingServiceDataRef().insert(SERVICE_ID, options);
    }
    QVariantMap storedOptions() const { return m_settings->onlineSharingServiceData().value(SERVICE_ID).toMap(); }

    QVariantMap registration(const FakeHttpServer &server) const
    {
        return {{"client_id", CLIENT_ID}, {"client_secret", CLIENT_SECRET}, {"host", server.url("/").toString()}};
    }

    // The track manager's part: take the shared service for one upload.
    static StravaBackend *take(RelayManager *manager)
    {
        StravaBackend *backend = StravaBackend::instance(manager);
        backend->oauth2()->setRedirectPort(0);
        backend->oauth2()->setRequestTimeoutMs(1000);
        return backend;
    }

    // ... and release that use when this track's upload has ended.
    static void upload(StravaBackend *backend, Track *track)
    {
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection =
            connect(backend, &StravaBackend::trackUploadFinished, backend, [backend, track, connection](Track *ended) {
                if (ended != track)
                    return;
                QObject::disconnect(*connection);
                backend->release();
            });
        backend->uploadTrackAsync(track);
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        m_settings = GlobalSettings::instance();
        qRegisterMetaType<Track *>();
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<ProgressObject *>();
    }

    void init() { m_settings->onlineSharingServiceDataRef().remove(SERVICE_ID); }

    // Every test leaves the shared service released and gone.
    void cleanup() { TRY_COMPARE(StravaBackend::useCount(), 0); }

    void paths_data()
    {
        QTest::addColumn<QString>("storedToken");
        QTest::addColumn<int>("consent");
        QTest::addColumn<FakeHttpResponse>("tokenReply");
        QTest::addColumn<QList<FakeHttpResponse>>("uploadReplies");
        QTest::addColumn<int>("openings"); // authorise pages opened
        QTest::addColumn<int>("tokenRequests");
        QTest::addColumn<QStringList>("bearers");  // the credential of each upload request
        QTest::addColumn<QStringList>("messages"); // error messages, in order
        QTest::addColumn<int>("toasts");
        QTest::addColumn<QString>("tokenAfter"); // the stored token afterwards

        // A failed token request says so; an upload that ends without the track uploaded says that.
        const QString downloadError = Translator::instance()->strErrorDownloadingData();
        const QString uploadError = Translator::instance()->strTrackUploadFailed();
        const FakeHttpResponse created = FakeHttpResponse::ok(
            R"({"id":17,"external_id":"Tour","error":null,"status":"Your activity is still being processed."})",
            "application/json");
        const FakeHttpResponse newToken = FakeHttpResponse::ok(
            R"({"token_type":"Bearer","access_token":"new-token-2","refresh_token":"r-3"})", "application/json");
        const FakeHttpResponse refused = FakeHttpResponse::error(401, R"({"message":"Authorization Error"})");
        FakeHttpResponse stall = FakeHttpResponse::ok("");
        stall.neverAnswer = true;
        const QString longError(600, QLatin1Char('e'));

        QTest::newRow("stored token") << "stored-token-1" << int(C_None) << newToken << QList<FakeHttpResponse>{created}
                                      << 0 << 0 << QStringList{"Bearer stored-token-1"} << QStringList() << 1
                                      << "stored-token-1";
        QTest::newRow("no token, consent given")
            << "" << int(C_Give) << newToken << QList<FakeHttpResponse>{created} << 1 << 1
            << QStringList{"Bearer new-token-2"} << QStringList() << 1 << "new-token-2";
        QTest::newRow("consent refused") << "" << int(C_Refuse) << newToken << QList<FakeHttpResponse>{created} << 1
                                         << 0 << QStringList() << QStringList{uploadError} << 0 << "";
        QTest::newRow("token request failing")
            << "" << int(C_Give) << FakeHttpResponse::error(500) << QList<FakeHttpResponse>{created} << 1 << 1
            << QStringList() << QStringList{downloadError} << 0 << "";
        QTest::newRow("token reply without a token")
            << "" << int(C_Give) << FakeHttpResponse::ok(R"({"errors":[]})", "application/json")
            << QList<FakeHttpResponse>{created} << 1 << 1 << QStringList() << QStringList{uploadError} << 0 << "";
        QTest::newRow("token request stalling") << "" << int(C_Give) << stall << QList<FakeHttpResponse>{created} << 1
                                                << 1 << QStringList() << QStringList{downloadError} << 0 << "";
        QTest::newRow("upload refused with an error")
            << "stored-token-1" << int(C_None) << newToken
            << QList<FakeHttpResponse>{FakeHttpResponse::ok(R"({"id":18,"error":"duplicate of activity 7"})",
                                                            "application/json")}
            << 0 << 0 << QStringList{"Bearer stored-token-1"} << QStringList{"duplicate of activity 7"} << 0
            << "stored-token-1";
        QTest::newRow("long error cut") << "stored-token-1" << int(C_None) << newToken
                                        << QList<FakeHttpResponse>{FakeHttpResponse::ok(
                                               "{\"error\":\"" + longError.toUtf8() + "\"}", "application/json")}
                                        << 0 << 0 << QStringList{"Bearer stored-token-1"}
                                        << QStringList{longError.left(500)} << 0 << "stored-token-1";
        QTest::newRow("upload failing") << "stored-token-1" << int(C_None) << newToken
                                        << QList<FakeHttpResponse>{FakeHttpResponse::error(500)} << 0 << 0
                                        << QStringList{"Bearer stored-token-1"} << QStringList{uploadError} << 0
                                        << "stored-token-1";
        QTest::newRow("upload timing out")
            << "stored-token-1" << int(C_None) << newToken << QList<FakeHttpResponse>{stall} << 0 << 0
            << QStringList{"Bearer stored-token-1"} << QStringList{uploadError} << 0 << "stored-token-1";
        QTest::newRow("upload answered 401 once, then accepted")
            << "old-token-1" << int(C_Give) << newToken << QList<FakeHttpResponse>{refused, created} << 1 << 1
            << QStringList{"Bearer old-token-1", "Bearer new-token-2"} << QStringList() << 1 << "new-token-2";
        QTest::newRow("upload answered 401 twice")
            << "old-token-1" << int(C_Give) << newToken << QList<FakeHttpResponse>{refused, refused} << 1 << 1
            << QStringList{"Bearer old-token-1", "Bearer new-token-2"} << QStringList{uploadError} << 0
            << "new-token-2";
        QTest::newRow("upload answered 401, consent refused")
            << "old-token-1" << int(C_Refuse) << newToken << QList<FakeHttpResponse>{refused} << 1 << 0
            << QStringList{"Bearer old-token-1"} << QStringList{uploadError} << 0 << "";
    }

    void paths()
    {
        QFETCH(QString, storedToken);
        QFETCH(int, consent);
        QFETCH(FakeHttpResponse, tokenReply);
        QFETCH(QList<FakeHttpResponse>, uploadReplies);
        QFETCH(int, openings);
        QFETCH(int, tokenRequests);
        QFETCH(QStringList, bearers);
        QFETCH(QStringList, messages);
        QFETCH(int, toasts);
        QFETCH(QString, tokenAfter);

        FakeHttpServer server;
        server.setResponse(TOKEN, tokenReply);
        answerInTurn(&server, UPLOADS, uploadReplies);
        QVariantMap options = registration(server);
        if (!storedToken.isEmpty())
            options.insert("access_token", storedToken);
        storeOptions(options);

        UrlCatcher urls;
        Browser browser{Consent(consent)};
        RelayManager manager;
        QSignalSpy messageSpy(&manager, &AbstractManager::showMessageDialog);
        QSignalSpy toastSpy(&manager, &AbstractManager::showToast);
        StravaBackend *backend = take(&manager);
        QSignalSpy finished(backend, &StravaBackend::trackUploadFinished);
        QPointer<StravaBackend> guard(backend);
        auto track = makeTrack(QStringLiteral("Tour"));

        upload(backend, track.get());
        QTRY_COMPARE_WITH_TIMEOUT((browser.answer(urls), finished.count()), 1, 30000);
        QTest::qWait(200);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(0).value<Track *>(), track.get());
        TRY_VERIFY(guard.isNull());

        QCOMPARE(urls.urls.size(), openings);
        for (const QUrl &page : qAsConst(urls.urls)) {
            QCOMPARE(page.path(), QStringLiteral("/oauth/authorize"));
            QCOMPARE(QUrlQuery(page).queryItemValue("client_id"), CLIENT_ID);
            QCOMPARE(QUrlQuery(page).queryItemValue("scope", QUrl::FullyDecoded), QStringLiteral("write,view_private"));
            QCOMPARE(QUrlQuery(page).queryItemValue("response_type"), QStringLiteral("code"));
        }
        QCOMPARE(server.requestCount(TOKEN), tokenRequests);
        for (const FakeHttpRequest &request : server.requests()) {
            if (request.path != TOKEN)
                continue;
            const QUrlQuery body(QString::fromUtf8(request.body));
            QCOMPARE(body.queryItemValue("client_id"), CLIENT_ID);
            QCOMPARE(body.queryItemValue("client_secret"), CLIENT_SECRET);
            QCOMPARE(body.queryItemValue("code"), CODE);
        }
        QCOMPARE(uploadCredentials(server), bearers);
        QStringList shown;
        for (const QList<QVariant> &message : qAsConst(messageSpy)) {
            QCOMPARE(message.at(0).toString(), Translator::instance()->strError());
            shown << message.at(1).toString();
        }
        QCOMPARE(shown, messages);
        QCOMPARE(toastSpy.count(), toasts);
        if (toasts > 0)
            QCOMPARE(toastSpy.first().at(0).toString(), Translator::instance()->strSuccess());
        QCOMPARE(storedOptions().value("access_token").toString(), tokenAfter);
        QCOMPARE(storedOptions().value("client_secret").toString(), CLIENT_SECRET);
    }

    // The upload itself: the activity's fields and the track as a GPX file.
    void uploadRequest()
    {
        FakeHttpServer server;
        server.setResponse(UPLOADS, FakeHttpResponse::ok(R"({"id":1,"error":null})", "application/json"));
        QVariantMap options = registration(server);
        options.insert("access_token", "tok-5");
        storeOptions(options);
        RelayManager manager;
        StravaBackend *backend = take(&manager);
        QSignalSpy finished(backend, &StravaBackend::trackUploadFinished);
        auto track = makeTrack(QStringLiteral("Morning ride 1/2"));
        upload(backend, track.get());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);

        QCOMPARE(server.requests().size(), 1);
        const FakeHttpRequest request = server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, UPLOADS);
        QCOMPARE(request.header("authorization"), QByteArray("Bearer tok-5"));
        const QList<QPair<QByteArray, QByteArray>> parts = formParts(request);
        QCOMPARE(parts.size(), 3);
        QVERIFY(parts.at(0).first.toLower().contains("name=\"data_type\""));
        QCOMPARE(parts.at(0).second, QByteArray("gpx"));
        QVERIFY(parts.at(1).first.toLower().contains("name=\"name\""));
        QCOMPARE(parts.at(1).second, QByteArray("Morning ride 1/2"));
        QVERIFY2(parts.at(2).first.contains("name=\"file\"; filename=\"Morning ride 1_2\""), parts.at(2).first);
        QVERIFY(parts.at(2).first.toLower().contains("content-type: application/octet-stream"));
        QVERIFY(parts.at(2).second.startsWith("<?xml"));
        QVERIFY(parts.at(2).second.contains("<gpx"));
        QVERIFY(parts.at(2).second.contains("lat=\"47.5"));
    }

    // Uploads that arrive while the user is asked wait for the same consent.
    void uploadsShareOneAuthorisation()
    {
        FakeHttpServer server;
        server.setResponse(TOKEN, FakeHttpResponse::ok(R"({"access_token":"tok-6"})", "application/json"));
        server.setResponse(UPLOADS, FakeHttpResponse::ok(R"({"id":1})", "application/json"));
        storeOptions(registration(server));
        UrlCatcher urls;
        Browser browser(C_None);
        RelayManager manager;
        StravaBackend *first = take(&manager);
        QSignalSpy finished(first, &StravaBackend::trackUploadFinished);
        auto one = makeTrack(QStringLiteral("One"));
        auto two = makeTrack(QStringLiteral("Two"));
        upload(first, one.get());
        StravaBackend *second = take(&manager);
        QCOMPARE(second, first);
        QCOMPARE(StravaBackend::useCount(), 2);
        upload(second, two.get());
        TRY_COMPARE(urls.urls.size(), 1);
        QTest::qWait(100);
        QCOMPARE(urls.urls.size(), 1);
        QCOMPARE(finished.count(), 0);

        Browser consenting(C_Give);
        consenting.answer(urls);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 20000);
        QCOMPARE(server.requestCount(TOKEN), 1);
        QCOMPARE(server.requestCount(UPLOADS), 2);
        QCOMPARE(uploadCredentials(server), QStringList({"Bearer tok-6", "Bearer tok-6"}));
        QList<Track *> ended;
        for (const QList<QVariant> &arguments : qAsConst(finished))
            ended << arguments.at(0).value<Track *>();
        QCOMPARE(ended.count(one.get()), 1);
        QCOMPARE(ended.count(two.get()), 1);
    }

    // Without a registration the options form opens instead of the browser; what is typed
    // there is stored at once and used by the next upload.
    void notConfigured()
    {
        FakeHttpServer server;
        server.setResponse(TOKEN, FakeHttpResponse::ok(R"({"access_token":"tok-7"})", "application/json"));
        server.setResponse(UPLOADS, FakeHttpResponse::ok(R"({"id":1})", "application/json"));
        const QString host = server.url("/").toString();
        storeOptions({{"host", host}, {"client_id", CLIENT_ID}});
        UrlCatcher urls;
        RelayManager manager;
        QSignalSpy dialogs(&manager, &AbstractManager::showFieldEditDialog);
        QSignalSpy messages(&manager, &AbstractManager::showMessageDialog);
        StravaBackend *backend = take(&manager);
        QSignalSpy finished(backend, &StravaBackend::trackUploadFinished);
        auto track = makeTrack(QStringLiteral("Tour"));
        upload(backend, track.get());

        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.first().at(0).toString(), Translator::instance()->strStrava());
        QCOMPARE(dialogs.first().at(2).toBool(), false);
        auto *form = dialogs.first().at(1).value<GenericFieldList *>();
        QCOMPARE(form, backend->optionsForm());
        QCOMPARE(form->count(), 4);
        QVERIFY(qobject_cast<InfoTextField *>(form->at(0)));
        QCOMPARE(form->at(0)->label(), Translator::instance()->strActivityUploadNotConfigured());
        auto *id = qobject_cast<TextInputField *>(form->at(1));
        auto *secret = qobject_cast<TextInputField *>(form->at(2));
        auto *address = qobject_cast<TextInputField *>(form->at(3));
        QVERIFY(id && secret && address);
        QCOMPARE(id->label(), Translator::instance()->strClientId());
        QCOMPARE(id->text(), CLIENT_ID);
        QVERIFY(!id->passwordEcho());
        QCOMPARE(secret->label(), Translator::instance()->strClientSecret());
        QCOMPARE(secret->text(), QString());
        QVERIFY(secret->passwordEcho());
        QCOMPARE(address->label(), Translator::instance()->strMapUrl());
        QCOMPARE(address->text(), host);
        QVERIFY(!address->passwordEcho());

        // A second upload meanwhile waits for the same form.
        auto other = makeTrack(QStringLiteral("Other"));
        upload(take(&manager), other.get());
        QCOMPARE(dialogs.count(), 1);

        id->set_text(QStringLiteral("99999"));
        secret->set_text(CLIENT_SECRET);
        QCOMPARE(storedOptions().value("client_id").toString(), QStringLiteral("99999"));
        QCOMPARE(storedOptions().value("client_secret").toString(), CLIENT_SECRET);
        QCOMPARE(storedOptions().value("host").toString(), host);
        QCOMPARE(finished.count(), 0);

        QSignalSpy closed(form, &GenericFieldList::editingFinished);
        emit form->save();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(finished.count(), 2);
        QVERIFY(urls.urls.isEmpty());
        QCOMPARE(server.requests().size(), 0);
        QCOMPARE(messages.count(), 0);
        TRY_COMPARE(StravaBackend::useCount(), 0);

        // The next upload authorises with what was typed.
        Browser browser(C_Give);
        StravaBackend *next = take(&manager);
        QSignalSpy nextFinished(next, &StravaBackend::trackUploadFinished);
        upload(next, track.get());
        QTRY_COMPARE_WITH_TIMEOUT((browser.answer(urls), nextFinished.count()), 1, 30000);
        QCOMPARE(urls.urls.size(), 1);
        QCOMPARE(QUrlQuery(urls.urls.first()).queryItemValue("client_id"), QStringLiteral("99999"));
        QCOMPARE(QUrl(urls.urls.first()).adjusted(QUrl::RemoveQuery).toString(), host + "oauth/authorize");
        QCOMPARE(server.requestCount(UPLOADS), 1);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(storedOptions().value("access_token").toString(), QStringLiteral("tok-7"));
    }

    // An address from the settings that would send the secret in the clear is not taken.
    void plainHttpHostRefused()
    {
        storeOptions({{"client_id", CLIENT_ID}, {"client_secret", CLIENT_SECRET}, {"host", "http://example.org/"}});
        UrlCatcher urls;
        RelayManager manager;
        StravaBackend *backend = take(&manager);
        QSignalSpy finished(backend, &StravaBackend::trackUploadFinished);
        backend->oauth2()->setRedirectTimeoutMs(200);
        auto track = makeTrack(QStringLiteral("Tour"));
        upload(backend, track.get());
        QCOMPARE(urls.urls.size(), 1);
        QCOMPARE(urls.urls.first().adjusted(QUrl::RemoveQuery).toString(),
                 QStringLiteral("https://www.strava.com/oauth/authorize"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    }

    void sharedInstance()
    {
        RelayManager manager;
        StravaBackend *first = StravaBackend::instance(&manager);
        StravaBackend *second = StravaBackend::instance(&manager);
        QCOMPARE(second, first);
        QCOMPARE(first->parent(), &manager);
        QCOMPARE(first->serviceId(), SERVICE_ID);
        QCOMPARE(StravaBackend::useCount(), 2);
        QPointer<StravaBackend> guard(first);
        first->release();
        QCOMPARE(StravaBackend::useCount(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard.isNull());
        second->release();
        QCOMPARE(StravaBackend::useCount(), 0);
        TRY_VERIFY(guard.isNull());
        StravaBackend *third = StravaBackend::instance(&manager);
        QVERIFY(third);
        QCOMPARE(StravaBackend::useCount(), 1);
        third->release();
        QCOMPARE(StravaBackend::useCount(), 0);
    }

    // With debug output on, no path writes the token, the secret, the code or the state.
    void secretsStayOutOfTheLog()
    {
        FakeHttpServer server;
        server.setResponse(TOKEN, FakeHttpResponse::ok(R"({"access_token":"fresh-token-9"})", "application/json"));
        answerInTurn(&server, UPLOADS,
                     {FakeHttpResponse::error(401), FakeHttpResponse::ok(R"({"error":"bad"})"),
                      FakeHttpResponse::error(500), FakeHttpResponse::ok("not json")});
        QVariantMap options = registration(server);
        options.insert("access_token", "stale-token-8");
        storeOptions(options);
        UrlCatcher urls;
        Browser browser(C_Give);
        RelayManager manager;
        {
            MessageRecorder log;
            for (int round = 0; round < 3; ++round) {
                StravaBackend *backend = take(&manager);
                QSignalSpy finished(backend, &StravaBackend::trackUploadFinished);
                auto track = makeTrack(QStringLiteral("Tour"));
                upload(backend, track.get());
                QTRY_COMPARE_WITH_TIMEOUT((browser.answer(urls), finished.count()), 1, 30000);
                TRY_COMPARE(StravaBackend::useCount(), 0);
            }
            QCOMPARE(browser.states.size(), 1);
            QVERIFY(!log.messages().isEmpty());
            const QString all = log.all();
            for (const QString &secret : {CLIENT_SECRET, CODE, browser.states.first(), QStringLiteral("stale-token-8"),
                                          QStringLiteral("fresh-token-9")})
                QVERIFY2(!all.contains(secret), qPrintable(secret));
        }
        QCOMPARE(server.requestCount(UPLOADS), 4);
    }

    void secretsStayOutOfTheExport()
    {
        QVERIFY(GlobalSettings::isSecretKey(QStringLiteral("access_token")));
        QVERIFY(GlobalSettings::isSecretKey(QStringLiteral("client_secret")));
        QVERIFY(!GlobalSettings::isSecretKey(QStringLiteral("client_id")));
        storeOptions({{"client_id", CLIENT_ID},
                      {"client_secret", CLIENT_SECRET},
                      {"access_token", "exported-token-3"},
                      {"host", "https://activities.example.org/"}});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.vds"));
        QString error;
        const QByteArray exported = writtenSettingsExport(m_settings, path, &error);
        QVERIFY2(!exported.isEmpty(), qPrintable(error));
        QVERIFY(exported.contains(CLIENT_ID.toUtf8()));
        QVERIFY(!exported.contains("access_token"));
        QVERIFY(!exported.contains("client_secret"));
        QVERIFY(!exported.contains("exported-token-3"));
        QVERIFY(!exported.contains(CLIENT_SECRET.toUtf8()));
    }
};

QTEST_MAIN(TestStravaBackend)
#include "tst_stravabackend.moc"
