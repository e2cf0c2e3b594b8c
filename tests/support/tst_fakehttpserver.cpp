#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTest>

#include "support/fakehttpserver.h"

// Checks the loopback server the online tests rely on.
class TestFakeHttpServer : public QObject
{
    Q_OBJECT

private:
    struct Result {
        int status = 0;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QByteArray body;
        QByteArray contentRange;
        QByteArray acceptRanges;
        QUrl finalUrl;
    };

    Result fetch(const QByteArray &method, const QUrl &url, const QByteArray &range = QByteArray(),
                 int transferTimeoutMs = 0)
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        if (!range.isEmpty())
            request.setRawHeader("Range", range);
        if (transferTimeoutMs > 0)
            request.setTransferTimeout(transferTimeoutMs);
        QNetworkReply *reply = m_manager.sendCustomRequest(request, method);
        Result result;
        connect(reply, &QNetworkReply::readyRead, reply, [reply, &result] { result.body += reply->readAll(); });
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(10000);
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.error = reply->error();
        if (reply->isOpen())
            result.body += reply->readAll();
        result.contentRange = reply->rawHeader("Content-Range");
        result.acceptRanges = reply->rawHeader("Accept-Ranges");
        result.finalUrl = reply->url();
        delete reply;
        return result;
    }

    QNetworkAccessManager m_manager;

private slots:
    void routesAndStatus_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("fixed body") << "/hello" << 200 << QByteArray("hello world");
        QTest::newRow("unknown path") << "/missing" << 404 << QByteArray("not found");
        QTest::newRow("server error") << "/broken" << 500 << QByteArray("oops");
        QTest::newRow("redirect followed") << "/moved" << 200 << QByteArray("hello world");
    }

    void routesAndStatus()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        FakeHttpServer server;
        QVERIFY(server.isListening());
        server.setResponse("/hello", FakeHttpResponse::ok("hello world", "text/plain"));
        server.setResponse("/broken", FakeHttpResponse::error(500, "oops"));
        server.setResponse("/moved", FakeHttpResponse::redirect(server.url("/hello").toEncoded()));

        const Result result = fetch("GET", server.url(path + "?a=1"));
        QCOMPARE(result.status, status);
        QCOMPARE(result.body, body);
        QCOMPARE(server.requests().first().path, path);
        QCOMPARE(server.requests().first().query, QStringLiteral("a=1"));
    }

    void ranges_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::addColumn<QByteArray>("acceptRanges");
        const int honour = FakeHttpResponse::RM_Honour;
        QTest::newRow("open range") << honour << QByteArray("bytes=4-") << 206 << QByteArray("456789")
                                    << QByteArray("bytes 4-9/10") << QByteArray("bytes");
        QTest::newRow("end beyond size") << honour << QByteArray("bytes=8-10") << 206 << QByteArray("89")
                                         << QByteArray("bytes 8-9/10") << QByteArray("bytes");
        QTest::newRow("past the end") << honour << QByteArray("bytes=10-") << 416 << QByteArray()
                                      << QByteArray("bytes */10") << QByteArray("bytes");
        QTest::newRow("no range header") << honour << QByteArray() << 200 << QByteArray("0123456789") << QByteArray()
                                         << QByteArray("bytes");
        QTest::newRow("ranges not offered") << int(FakeHttpResponse::RM_None) << QByteArray("bytes=4-") << 200
                                            << QByteArray("0123456789") << QByteArray() << QByteArray();
        QTest::newRow("advertised, ignored") << int(FakeHttpResponse::RM_AdvertiseIgnore) << QByteArray("bytes=4-")
                                             << 200 << QByteArray("0123456789") << QByteArray() << QByteArray("bytes");
    }

    void ranges()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentRange);
        QFETCH(QByteArray, acceptRanges);
        FakeHttpServer server;
        FakeHttpResponse response = FakeHttpResponse::ok("0123456789");
        response.rangeMode = FakeHttpResponse::RangeMode(mode);
        server.setResponse("/file", response);

        const Result result = fetch("GET", server.url("/file"), range);
        QCOMPARE(result.status, status);
        QCOMPARE(result.body, body);
        QCOMPARE(result.contentRange, contentRange);
        QCOMPARE(result.acceptRanges, acceptRanges);
    }

    void headHasNoBody()
    {
        FakeHttpServer server;
        FakeHttpResponse response = FakeHttpResponse::ok("0123456789");
        response.rangeMode = FakeHttpResponse::RM_Honour;
        server.setResponse("/file", response);
        QNetworkReply *reply = m_manager.head(QNetworkRequest(server.url("/file")));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(10000));
        QCOMPARE(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(), 10);
        QCOMPARE(reply->readAll(), QByteArray());
        QCOMPARE(server.requests().first().method, QByteArray("HEAD"));
        delete reply;
    }

    void handlerAndRecordedRequests()
    {
        FakeHttpServer server;
        int calls = 0;
        server.setHandler("/flaky", [&calls](const FakeHttpRequest &request) {
            ++calls;
            return calls < 2 ? FakeHttpResponse::error(503) : FakeHttpResponse::ok(request.body);
        });
        QNetworkRequest request(server.url("/flaky"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
        request.setRawHeader("X-Test", "yes");
        for (int i = 0; i < 2; ++i) {
            QNetworkReply *reply = m_manager.post(request, QByteArray("payload"));
            QSignalSpy finished(reply, &QNetworkReply::finished);
            QVERIFY(finished.wait(10000));
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), i == 0 ? 503 : 200);
            delete reply;
        }
        QCOMPARE(server.requestCount("/flaky"), 2);
        QCOMPARE(server.requests().at(1).body, QByteArray("payload"));
        QCOMPARE(server.requests().at(1).header("x-test"), QByteArray("yes"));
        QCOMPARE(server.requests().at(1).method, QByteArray("POST"));
    }

    void stallAndDrop_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("received");
        QTest::newRow("stall after 3 bytes") << "stall" << QByteArray("012");
        QTest::newRow("never answer") << "never" << QByteArray();
        QTest::newRow("drop connection") << "drop" << QByteArray();
    }

    // A stalled or unanswered transfer ends only through the client's own time-out.
    void stallAndDrop()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, received);
        FakeHttpServer server;
        FakeHttpResponse response = FakeHttpResponse::ok("0123456789");
        response.stallAfterBytes = kind == "stall" ? 3 : -1;
        response.neverAnswer = kind == "never";
        response.dropConnection = kind == "drop";
        server.setResponse("/file", response);
        const Result result = fetch("GET", server.url("/file"), QByteArray(), 300);
        QVERIFY(result.error != QNetworkReply::NoError);
        QCOMPARE(result.body, received);
    }

    void chunkedDelivery()
    {
        FakeHttpServer server;
        FakeHttpResponse response = FakeHttpResponse::ok(QByteArray(100, 'x'));
        response.chunkSize = 30;
        response.chunkIntervalMs = 10;
        server.setResponse("/slow", response);
        const Result result = fetch("GET", server.url("/slow"));
        QCOMPARE(result.status, 200);
        QCOMPARE(result.body, QByteArray(100, 'x'));
    }
};

QTEST_GUILESS_MAIN(TestFakeHttpServer)
#include "tst_fakehttpserver.moc"
