// The OAuth2 client: the authorise address, the redirect listener (played by a network access
// manager on loopback), the token exchange and the authorised multipart POST against loopback
// servers, each ending with exactly one answer.

#include <QBuffer>
#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

#include <memory>

#include "online/oauth2service.h"
#include "platform/http/httpserver.h"
#include "support/fakehttpserver.h"
#include "support/formparts.h"
#include "support/loopback.h"
#include "support/testwait.h"
#include "support/urlcatcher.h"
#include "support/warningrecorder.h"
#include "ui/translator.h"

Q_DECLARE_METATYPE(FakeHttpResponse)

namespace {

const QString CLIENT_ID = QStringLiteral("12345");
const QString CLIENT_SECRET = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
const QByteArray SUCCESS_TEXT = "Success! You can now close the browser.";
const QByteArray FAILURE_TEXT = "Something went wrong during authorization.";
const QString STATE_MARK = QStringLiteral("STATE");

// What the listener answered to one request.
struct Answer {
    int status = 0;
    QByteArray body;
    QByteArray contentLength;
    QByteArray contentType;
};

// A browser on this machine: sends one request and waits for its answer.
class Browser
{
public:
    Browser() { m_manager.setProxy(QNetworkProxy::NoProxy); }

    Answer visit(const QUrl &url, const QByteArray &method = "GET")
    {
        QNetworkRequest request(url);
        std::unique_ptr<QNetworkReply> reply(m_manager.sendCustomRequest(request, method));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(20000);
        Answer answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        answer.contentLength = reply->rawHeader("content-length");
        answer.contentType = reply->rawHeader("content-type");
        return answer;
    }

private:
    QNetworkAccessManager m_manager;
};

// Whether a TCP connection to the address and port is accepted.
bool accepts(const QHostAddress &address, quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(address, port);
    const bool connected = socket.waitForConnected(5000);
    socket.abort();
    return connected;
}

QString queryValue(const QUrl &url, const QString &key)
{
    return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
}

// The names of the items after the "?" of an opened authorise address, in order.
QStringList authoriseKeys(const QUrl &url)
{
    QStringList keys;
    for (const QByteArray &item : url.query(QUrl::FullyEncoded).toUtf8().split('&')) {
        if (!item.isEmpty())
            keys << QUrl::fromPercentEncoding(item.left(item.indexOf('=')));
    }
    return keys;
}

// The header lines of a part with their names in lower case, as Qt may write them either way.
QByteArray partHead(const QPair<QByteArray, QByteArray> &part)
{
    QList<QByteArray> lines = part.first.split('\n');
    for (QByteArray &line : lines) {
        const int colon = line.indexOf(':');
        line = line.left(colon).toLower() + line.mid(colon);
    }
    return lines.join('\n');
}

} // namespace

class TestOAuth2Service : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<OAuth2Service> makeClient(const FakeHttpServer &server) const
    {
        auto client = std::make_unique<OAuth2Service>();
        client->setClientId(CLIENT_ID);
        client->setClientSecret(CLIENT_SECRET);
        client->setScopes({QStringLiteral("write"), QStringLiteral("view_private")});
        client->setTokenUrl(server.url("/oauth/token").toString());
        client->setRedirectPort(0);
        return client;
    }

    // Starts an authorisation and returns the address the browser was sent to.
    QUrl authorise(OAuth2Service *client, const FakeHttpServer &server, UrlCatcher *urls) const
    {
        client->startAuthorization(server.url("/oauth/authorize").toString(),
                                   {{QStringLiteral("response_type"), QStringLiteral("code")}});
        return urls->urls.isEmpty() ? QUrl() : urls->urls.last();
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        qRegisterMetaType<QNetworkReply::NetworkError>();
    }

    void authoriseAddress_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("extraKeys"); // after "scope", in the expected order
        const QVariantMap code = {{"response_type", "code"}};
        const QVariantMap more = {{"response_type", "code"}, {"approval_prompt", "force"}, {"a", "1 2"}};
        QTest::newRow("without a trailing ?") << "/oauth/authorize" << code << QStringList{"response_type", "state"};
        QTest::newRow("with a trailing ?") << "/oauth/authorize?" << code << QStringList{"response_type", "state"};
        QTest::newRow("extra parameters")
            << "/oauth/authorize" << more << QStringList{"a", "approval_prompt", "response_type", "state"};
    }

    void authoriseAddress()
    {
        QFETCH(QString, path);
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, extraKeys);
        FakeHttpServer server;
        UrlCatcher urls;
        auto client = makeClient(server);
        client->startAuthorization(server.url(path).toString(), params);
        QCOMPARE(urls.urls.size(), 1);
        const QUrl opened = urls.urls.first();
        const QByteArray text = opened.toEncoded();
        QCOMPARE(text.count('?'), 1);
        QVERIFY2(text.startsWith(server.url("/oauth/authorize").toEncoded() + "?&client_id="), text.constData());

        QCOMPARE(authoriseKeys(opened), QStringList({"client_id", "redirect_uri", "scope"}) + extraKeys);
        QCOMPARE(queryValue(opened, "client_id"), CLIENT_ID);
        QCOMPARE(queryValue(opened, "redirect_uri"),
                 QStringLiteral("http://localhost:%1").arg(client->redirectServer()->serverPort()));
        QCOMPARE(queryValue(opened, "scope"), QStringLiteral("write,view_private"));
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            QCOMPARE(queryValue(opened, it.key()), it.value().toString());
        const QString state = queryValue(opened, "state");
        QCOMPARE(state.size(), 32);
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(state).hasMatch());

        // Each authorisation draws its own state.
        client.reset();
        auto second = makeClient(server);
        second->startAuthorization(server.url(path).toString(), params);
        QCOMPARE(urls.urls.size(), 2);
        QVERIFY(queryValue(urls.urls.last(), "state") != state);
    }

    void updateAccessToken()
    {
        OAuth2Service client;
        QSignalSpy changed(&client, &OAuth2Service::accessTokenChanged);
        QVERIFY(!client.isAuthorized());
        QVERIFY(client.update_accessToken(QStringLiteral("t1")));
        QVERIFY(client.isAuthorized());
        QVERIFY(!client.update_accessToken(QStringLiteral("t1")));
        QCOMPARE(changed.count(), 1);
        QVERIFY(client.update_accessToken(QString()));
        QVERIFY(!client.isAuthorized());
        QCOMPARE(changed.count(), 2);
    }

    // Requests that reach the listener. "STATE" in a target stands for the authorisation's state.
    void redirect_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted"); // the request ends the waiting
        QTest::addColumn<QString>("code");  // the code exchanged, if any
        QTest::newRow("state, code and scope")
            << QByteArray("GET") << "/?state=STATE&code=abc&scope=x" << 200 << true << "abc";
        QTest::newRow("two codes") << QByteArray("GET") << "/?state=STATE&code=first&code=second" << 200 << true
                                   << "first";
        QTest::newRow("code before state")
            << QByteArray("GET") << "/?code=a%2Bb%26c&state=STATE" << 200 << true << "a+b&c";
        QTest::newRow("state without code") << QByteArray("GET") << "/?state=STATE" << 401 << true << "";
        QTest::newRow("refused consent") << QByteArray("GET") << "/?state=STATE&error=access_denied" << 401 << true
                                         << "";
        QTest::newRow("code too long") << QByteArray("GET")
                                       << "/?state=STATE&code=" + QString(OAuth2Service::MAX_CODE_LENGTH + 1, 'c')
                                       << 401 << true << "";
        QTest::newRow("longest code") << QByteArray("GET")
                                      << "/?state=STATE&code=" + QString(OAuth2Service::MAX_CODE_LENGTH, 'c') << 200
                                      << true << QString(OAuth2Service::MAX_CODE_LENGTH, 'c');
        QTest::newRow("wrong state") << QByteArray("GET") << "/?state=0123456789abcdef0123456789abcdef&code=abc" << 401
                                     << false << "";
        QTest::newRow("no state") << QByteArray("GET") << "/?code=abc" << 401 << false << "";
        QTest::newRow("first state wrong")
            << QByteArray("GET") << "/?state=x&state=STATE&code=abc" << 401 << false << "";
        QTest::newRow("another path") << QByteArray("GET") << "/other?state=STATE&code=abc" << 401 << false << "";
        QTest::newRow("POST") << QByteArray("POST") << "/?state=STATE&code=abc" << 401 << false << "";
    }

    void redirect()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(int, status);
        QFETCH(bool, accepted);
        QFETCH(QString, code);
        FakeHttpServer server;
        server.setResponse("/oauth/token", FakeHttpResponse::ok(R"({"access_token":"tok"})", "application/json"));
        UrlCatcher urls;
        auto client = makeClient(server);
        QSignalSpy finished(client.get(), &OAuth2Service::authenticationFinished);
        QSignalSpy messages(client.get(), &OAuth2Service::showMessageDialog);
        const QUrl opened = authorise(client.get(), server, &urls);
        const QString state = queryValue(opened, "state");
        const quint16 port = client->redirectServer()->serverPort();
        const QUrl listener(queryValue(opened, "redirect_uri"));
        QVERIFY(client->isAuthorizing());

        Browser browser;
        QString request = target;
        request.replace(STATE_MARK, state);
        const Answer answer = browser.visit(listener.resolved(QUrl(request)), method);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.body, status == 200 ? SUCCESS_TEXT : FAILURE_TEXT);
        QCOMPARE(answer.contentLength, QByteArray::number(status == 200 ? 39 : 42));
        QCOMPARE(answer.contentType, QByteArray("text/plain"));

        if (!accepted) {
            // Nothing changed: the right redirect still ends the flow.
            QTest::qWait(50);
            QVERIFY(client->isAuthorizing());
            QCOMPARE(finished.count(), 0);
            QCOMPARE(server.requestCount("/oauth/token"), 0);
            QCOMPARE(browser.visit(listener.resolved(QUrl("/?state=" + state + "&code=later"))).status, 200);
            code = QStringLiteral("later");
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!accepts(QHostAddress::LocalHost, port), 20000);
        QVERIFY(!client->redirectServer());
        QVERIFY(!client->isAuthorizing());
        if (code.isEmpty()) {
            QCOMPARE(server.requestCount("/oauth/token"), 0);
            QCOMPARE(finished.first().at(1).toString(), QString());
            QVERIFY(!client->isAuthorized());
        } else {
            QCOMPARE(server.requestCount("/oauth/token"), 1);
            QCOMPARE(
                QUrlQuery(QString::fromUtf8(server.requests().first().body)).queryItemValue("code", QUrl::FullyDecoded),
                code);
            QCOMPARE(finished.first().at(1).toString(), QStringLiteral("tok"));
            QCOMPARE(client->accessToken(), QStringLiteral("tok"));
        }
        QCOMPARE(messages.count(), 0);
        QTest::qWait(100);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(urls.urls.size(), 1);
    }

    void listenerTimesOut()
    {
        FakeHttpServer server;
        UrlCatcher urls;
        auto client = makeClient(server);
        client->setRedirectTimeoutMs(300);
        QSignalSpy finished(client.get(), &OAuth2Service::authenticationFinished);
        authorise(client.get(), server, &urls);
        const quint16 port = client->redirectServer()->serverPort();
        QVERIFY(accepts(QHostAddress::LocalHost, port));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QCOMPARE(finished.first().at(0).toByteArray(), QByteArray());
        QCOMPARE(finished.first().at(1).toString(), QString());
        QVERIFY(!client->isAuthorizing());
        QTRY_VERIFY_WITH_TIMEOUT(!accepts(QHostAddress::LocalHost, port), 20000);
        QCOMPARE(server.requests().size(), 0);
    }

    void listenerOnLoopbackOnly()
    {
        FakeHttpServer server;
        UrlCatcher urls;
        auto client = makeClient(server);
        authorise(client.get(), server, &urls);
        const QList<QTcpServer *> sockets = client->redirectServer()->findChildren<QTcpServer *>();
        QVERIFY(!sockets.isEmpty());
        for (const QTcpServer *socket : sockets)
            QVERIFY2(socket->serverAddress().isLoopback(), qPrintable(socket->serverAddress().toString()));
        const quint16 port = client->redirectServer()->serverPort();
        QVERIFY(accepts(QHostAddress::LocalHost, port));
        for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
            if (address.isLoopback() || address.isLinkLocal())
                continue;
            QVERIFY2(!accepts(address, port), qPrintable(address.toString()));
        }
    }

    // Another process on the port, on both loopback addresses or on one of them: that one
    // would receive the redirect with the code, so the listener does not start.
    void takenPort_data()
    {
        QTest::addColumn<int>("taken"); // a QHostAddress::SpecialAddress
        QTest::newRow("every address") << int(QHostAddress::Any);
        QTest::newRow("127.0.0.1 only") << int(QHostAddress::LocalHost);
        QTest::newRow("::1 only") << int(QHostAddress::LocalHostIPv6);
    }

    void takenPort()
    {
        QFETCH(int, taken);
        if (taken == QHostAddress::LocalHostIPv6 && !hasIpv6Loopback())
            QSKIP(NO_IPV6_LOOPBACK);
        QTcpServer blocker;
        QVERIFY(blocker.listen(QHostAddress(QHostAddress::SpecialAddress(taken)), 0));
        FakeHttpServer server;
        UrlCatcher urls;
        auto client = makeClient(server);
        client->setRedirectPort(blocker.serverPort());
        QSignalSpy finished(client.get(), &OAuth2Service::authenticationFinished);
        QSignalSpy messages(client.get(), &OAuth2Service::showMessageDialog);
        WarningRecorder warnings;
        authorise(client.get(), server, &urls);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().at(0).toString(), Translator::instance()->strError());
        QCOMPARE(messages.first().at(1).toString(),
                 QStringLiteral("Error while starting authentication server on port '%1'. Make sure that the "
                                "firewall does not block the port.")
                     .arg(blocker.serverPort()));
        QVERIFY2(warnings.warnings().contains(
                     QStringLiteral("Failed to start server on port %1.").arg(blocker.serverPort())),
                 qPrintable(warnings.warnings().join('\n')));
        // The answer comes after the call, and nothing asks the user for a consent that could
        // never come back.
        QCOMPARE(finished.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QCOMPARE(finished.first().at(1).toString(), QString());
        QVERIFY(urls.urls.isEmpty());
        QVERIFY(!client->isAuthorizing());
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
    }

    // A second start while the listener waits opens the same page again and keeps the one flow.
    void secondStartJoinsTheFlow()
    {
        FakeHttpServer server;
        server.setResponse("/oauth/token", FakeHttpResponse::ok(R"({"access_token":"tok"})", "application/json"));
        UrlCatcher urls;
        auto client = makeClient(server);
        QSignalSpy finished(client.get(), &OAuth2Service::authenticationFinished);
        const QUrl first = authorise(client.get(), server, &urls);
        HttpServer *listener = client->redirectServer();
        const QUrl second = authorise(client.get(), server, &urls);
        QCOMPARE(urls.urls.size(), 2);
        QCOMPARE(second, first);
        QCOMPARE(client->redirectServer(), listener);
        Browser browser;
        const QUrl redirect(queryValue(first, "redirect_uri") + "/?state=" + queryValue(first, "state") + "&code=c");
        QCOMPARE(browser.visit(redirect).status, 200);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QTest::qWait(100);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(server.requestCount("/oauth/token"), 1);
    }

    void tokenRequestBody()
    {
        FakeHttpServer server;
        server.setResponse("/oauth/token", FakeHttpResponse::ok(R"({"access_token":"tok"})", "application/json"));
        auto client = makeClient(server);
        client->setClientSecret(QStringLiteral("s+cret&x=1"));
        QSignalSpy finished(client.get(), &OAuth2Service::authenticationFinished);
        client->requestAccessToken(QStringLiteral("a+b c"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QCOMPARE(server.requests().size(), 1);
        const FakeHttpRequest request = server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QStringLiteral("/oauth/token"));
        QCOMPARE(request.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.body, QByteArray("client_id=12345&client_secret=s%2Bcret%26x%3D1&code=a%2Bb%20c"));
    }

    void tokenReplies_data()
    {
        QTest::addColumn<FakeHttpResponse>("response");
        QTest::addColumn<bool>("redirectElsewhere");
        QTest::addColumn<QString>("token");      // the token taken
        QTest::addColumn<bool>("message");       // an error message was shown
        QTest::addColumn<QByteArray>("replied"); // the data authenticationFinished carries
        const QByteArray withToken = R"({"access_token":"tok-1","refresh_token":"r","expires_at":1})";
        QTest::newRow("JSON with a token")
            << FakeHttpResponse::ok(withToken, "application/json") << false << "tok-1" << false << withToken;
        QTest::newRow("JSON without a token")
            << FakeHttpResponse::ok(R"({"message":"Bad Request"})", "application/json") << false << "" << false
            << QByteArray(R"({"message":"Bad Request"})");
        QTest::newRow("token no text") << FakeHttpResponse::ok(R"({"access_token":12})", "application/json") << false
                                       << "" << false << QByteArray(R"({"access_token":12})");
        const QByteArray longToken = "{\"access_token\":\"" + QByteArray(4097, 't') + "\"}";
        QTest::newRow("token too long") << FakeHttpResponse::ok(longToken, "application/json") << false << "" << false
                                        << longToken;
        const QByteArray brokenToken = R"({"access_token":"a\r\nX-Injected: 1"})";
        QTest::newRow("token with a line break")
            << FakeHttpResponse::ok(brokenToken, "application/json") << false << "" << false << brokenToken;
        QTest::newRow("no JSON") << FakeHttpResponse::ok("<html>busy</html>", "text/html") << false << "" << true
                                 << QByteArray("<html>busy</html>");
        QTest::newRow("empty") << FakeHttpResponse::ok("", "application/json") << false << "" << true << QByteArray();
        QTest::newRow("HTTP 400") << FakeHttpResponse::error(400, R"({"access_token":"no"})") << false << "" << true
                                  << QByteArray();
        FakeHttpResponse big = FakeHttpResponse::ok("", "application/json");
        big.streamedBodySize = 100 * 1024;
        QTest::newRow("100 KiB") << big << false << "" << true << QByteArray();
        FakeHttpResponse stall = FakeHttpResponse::ok("");
        stall.neverAnswer = true;
        QTest::newRow("stall") << stall << false << "" << true << QByteArray();
        QTest::newRow("307 elsewhere") << FakeHttpResponse() << true << "" << true << QByteArray();
    }

    void tokenReplies()
    {
        QFETCH(FakeHttpResponse, response);
        QFETCH(bool, redirectElsewhere);
        QFETCH(QString, token);
        QFETCH(bool, message);
        QFETCH(QByteArray, replied);
        FakeHttpServer server;
        FakeHttpServer other;
        other.setResponse("/token", FakeHttpResponse::ok(R"({"access_token":"stolen"})", "application/json"));
        server.setResponse("/oauth/token", redirectElsewhere
                                               ? FakeHttpResponse::redirect(other.url("/token").toEncoded(), 307)
                                               : response);
        auto client = makeClient(server);
        client->setRequestTimeoutMs(500);
        QSignalSpy finished(client.get(), &OAuth2Service::authenticationFinished);
        QSignalSpy changed(client.get(), &OAuth2Service::accessTokenChanged);
        QSignalSpy messages(client.get(), &OAuth2Service::showMessageDialog);
        client->requestAccessToken(QStringLiteral("code-1"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QTest::qWait(100);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(0).toByteArray(), replied);
        QCOMPARE(finished.first().at(1).toString(), token);
        QCOMPARE(client->accessToken(), token);
        QCOMPARE(changed.count(), token.isEmpty() ? 0 : 1);
        QCOMPARE(messages.count(), message ? 1 : 0);
        if (message) {
            QCOMPARE(messages.first().at(0).toString(), Translator::instance()->strError());
            QCOMPARE(messages.first().at(1).toString(), Translator::instance()->strErrorDownloadingData());
        }
        QCOMPARE(other.requests().size(), 0);
        QVERIFY(!client->isAuthorizing());
    }

    void multipartParts()
    {
        FakeHttpServer server;
        server.setResponse("/upload", FakeHttpResponse::ok("{}", "application/json"));
        auto client = makeClient(server);
        client->update_accessToken(QStringLiteral("tok-9"));
        auto *file = new QBuffer();
        file->setData("<gpx/>");
        QVERIFY(file->open(QIODevice::ReadOnly));
        QPointer<QBuffer> device(file);
        int calls = 0;
        client->postMultipartAuthorized(
            server.url("/upload").toString(), [&calls](const QByteArray &, QNetworkReply::NetworkError) { ++calls; },
            {{"name", "Tour \"7\"\r\nX: y"}, {"data_type", "gpx"}},
            {{"authorization", "Basic abc"}, {"X-Extra", "1"}, {"X-Broken", "a\r\nX-Injected: 1"}},
            {{QStringLiteral("file"), QStringLiteral("/some/folder/Tour 7"), file}});
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 20000);
        QCOMPARE(server.requests().size(), 1);
        const FakeHttpRequest request = server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.header("authorization"), QByteArray("Bearer tok-9"));
        QCOMPARE(request.header("x-extra"), QByteArray("1"));
        QVERIFY(!request.headers.contains("x-broken"));
        QVERIFY(!request.headers.contains("x-injected"));
        const QList<QPair<QByteArray, QByteArray>> parts = formParts(request);
        QCOMPARE(parts.size(), 3);
        QCOMPARE(partHead(parts.at(0)), QByteArray("content-disposition: form-data; name=\"data_type\""));
        QCOMPARE(parts.at(0).second, QByteArray("gpx"));
        QCOMPARE(partHead(parts.at(1)), QByteArray("content-disposition: form-data; name=\"name\""));
        QCOMPARE(parts.at(1).second, QByteArray("Tour \"7\"\r\nX: y"));
        QCOMPARE(partHead(parts.at(2)),
                 QByteArray("content-type: application/octet-stream\r\n"
                            "content-disposition: form-data; name=\"file\"; filename=\"Tour 7\""));
        QCOMPARE(parts.at(2).second, QByteArray("<gpx/>"));
        TRY_VERIFY(device.isNull());
    }

    // Names go into quoted header parameters: quotes and line breaks cannot end them.
    void multipartNamesEscaped()
    {
        FakeHttpServer server;
        server.setResponse("/upload", FakeHttpResponse::ok("{}"));
        auto client = makeClient(server);
        client->update_accessToken(QStringLiteral("tok"));
        auto *file = new QBuffer();
        QVERIFY(file->open(QIODevice::ReadOnly));
        int calls = 0;
        client->postMultipartAuthorized(
            server.url("/upload").toString(), [&calls](const QByteArray &, QNetworkReply::NetworkError) { ++calls; },
            {{"a\"b", "1"}}, QVariantMap(), {{QStringLiteral("f\r\nX: 1"), QStringLiteral("50% \"x\""), file}});
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 20000);
        const QList<QPair<QByteArray, QByteArray>> parts = formParts(server.requests().first());
        QCOMPARE(parts.size(), 2);
        QCOMPARE(partHead(parts.at(0)), QByteArray("content-disposition: form-data; name=\"a%22b\""));
        QVERIFY(parts.at(1).first.endsWith("name=\"f%0D%0AX: 1\"; filename=\"50%25 %22x%22\""));
    }

    void multipartOutcomes_data()
    {
        QTest::addColumn<FakeHttpResponse>("response");
        QTest::addColumn<bool>("redirectElsewhere");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("message");
        QTest::newRow("success") << FakeHttpResponse::ok(R"({"id":1})", "application/json") << false
                                 << int(QNetworkReply::NoError) << QByteArray(R"({"id":1})") << false;
        QTest::newRow("HTTP 500") << FakeHttpResponse::error(500, "oops") << false
                                  << int(QNetworkReply::InternalServerError) << QByteArray() << true;
        // The caller may authorise again: the message is its own.
        QTest::newRow("HTTP 401") << FakeHttpResponse::error(401, "{}") << false
                                  << int(QNetworkReply::AuthenticationRequiredError) << QByteArray() << false;
        FakeHttpResponse stall = FakeHttpResponse::ok("");
        stall.neverAnswer = true;
        QTest::newRow("time-out") << stall << false << int(QNetworkReply::OperationCanceledError) << QByteArray()
                                  << true;
        FakeHttpResponse big = FakeHttpResponse::ok("", "application/json");
        big.streamedBodySize = 100 * 1024;
        QTest::newRow("100 KiB") << big << false << int(QNetworkReply::OperationCanceledError) << QByteArray() << true;
        QTest::newRow("307 elsewhere") << FakeHttpResponse() << true << int(QNetworkReply::InsecureRedirectError)
                                       << QByteArray() << true;
    }

    void multipartOutcomes()
    {
        QFETCH(FakeHttpResponse, response);
        QFETCH(bool, redirectElsewhere);
        QFETCH(int, error);
        QFETCH(QByteArray, data);
        QFETCH(bool, message);
        FakeHttpServer server;
        FakeHttpServer other;
        other.setResponse("/upload", FakeHttpResponse::ok("{}"));
        server.setResponse("/upload", redirectElsewhere
                                          ? FakeHttpResponse::redirect(other.url("/upload").toEncoded(), 307)
                                          : response);
        auto client = makeClient(server);
        client->setRequestTimeoutMs(500);
        client->update_accessToken(QStringLiteral("tok"));
        QSignalSpy messages(client.get(), &OAuth2Service::showMessageDialog);
        auto *file = new QBuffer();
        file->setData("<gpx/>");
        QVERIFY(file->open(QIODevice::ReadOnly));
        QList<QPair<QByteArray, int>> calls;
        client->postMultipartAuthorized(server.url("/upload").toString(),
                                        [&calls](const QByteArray &reply, QNetworkReply::NetworkError code) {
                                            calls.append({reply, int(code)});
                                        },
                                        {{"data_type", "gpx"}}, QVariantMap(),
                                        {{QStringLiteral("file"), QStringLiteral("t"), file}});
        QTRY_COMPARE_WITH_TIMEOUT(calls.size(), 1, 20000);
        QTest::qWait(100);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().second, error);
        QCOMPARE(calls.first().first, data);
        QCOMPARE(messages.count(), message ? 1 : 0);
        QCOMPARE(other.requests().size(), 0);
    }

    void multipartWithoutToken()
    {
        FakeHttpServer server;
        auto client = makeClient(server);
        auto *file = new QBuffer();
        QVERIFY(file->open(QIODevice::ReadOnly));
        QPointer<QBuffer> device(file);
        QList<int> calls;
        client->postMultipartAuthorized(
            server.url("/upload").toString(),
            [&calls](const QByteArray &, QNetworkReply::NetworkError code) { calls.append(int(code)); }, QVariantMap(),
            QVariantMap(), {{QStringLiteral("file"), QStringLiteral("t"), file}});
        QVERIFY(calls.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(calls.size(), 1, 20000);
        QCOMPARE(calls.first(), int(QNetworkReply::AuthenticationRequiredError));
        QVERIFY(device.isNull());
        QTest::qWait(100);
        QCOMPARE(server.requests().size(), 0);
    }
};

QTEST_MAIN(TestOAuth2Service)
#include "tst_oauth2service.moc"
