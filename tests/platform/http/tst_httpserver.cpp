#include <QCryptographicHash>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <memory>

#include "platform/http/httpserver.h"
#include "platform/http/httpserverrequest.h"
#include "platform/http/httpserverresponse.h"
#include "support/loopback.h"
#include "support/testpaths.h"
#include "support/testwait.h"

Q_DECLARE_METATYPE(QList<QHostAddress>)

namespace {

/// One response as a raw client reads it.
struct Reply {
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers; ///< names in lower case
    QByteArray body;

    QByteArray header(const QByteArray &name) const
    {
        for (const auto &field : headers) {
            if (field.first == name)
                return field.second;
        }
        return QByteArray();
    }
    bool hasHeader(const QByteArray &name) const
    {
        for (const auto &field : headers) {
            if (field.first == name)
                return true;
        }
        return false;
    }
};

/// Takes complete responses off the front of a byte stream; a body without a length ends with
/// the stream (closed). A response to HEAD has no body, whatever its head says.
QList<Reply> takeReplies(QByteArray *stream, bool closed, bool headRequest)
{
    QList<Reply> replies;
    for (;;) {
        const int headEnd = stream->indexOf("\r\n\r\n");
        if (headEnd < 0)
            return replies;
        const QList<QByteArray> lines = stream->left(headEnd).split('\n');
        Reply reply;
        reply.status = lines.first().split(' ').value(1).toInt();
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = line.indexOf(':');
            reply.headers.append(qMakePair(line.left(colon).toLower(), line.mid(colon + 1).trimmed()));
        }
        int offset = headEnd + 4;
        if (reply.status == 100) {
            replies.append(reply);
            stream->remove(0, offset);
            continue;
        }
        if (headRequest) {
            // nothing follows the head
        } else if (reply.header("transfer-encoding") == "chunked") {
            QByteArray body;
            for (;;) {
                const int lineEnd = stream->indexOf("\r\n", offset);
                if (lineEnd < 0)
                    return replies;
                const int size = stream->mid(offset, lineEnd - offset).toInt(nullptr, 16);
                if (stream->size() < lineEnd + 2 + size + 2)
                    return replies;
                body += stream->mid(lineEnd + 2, size);
                offset = lineEnd + 2 + size + 2;
                if (size == 0)
                    break;
            }
            reply.body = body;
        } else if (reply.hasHeader("content-length")) {
            const int length = reply.header("content-length").toInt();
            if (stream->size() < offset + length)
                return replies;
            reply.body = stream->mid(offset, length);
            offset += length;
        } else {
            if (!closed)
                return replies;
            reply.body = stream->mid(offset);
            offset = stream->size();
        }
        stream->remove(0, offset);
        replies.append(reply);
    }
}

/// Runs the event loop (the server lives on this thread) until the socket has news or the time is up.
void waitForActivity(QTcpSocket *socket, int timeoutMs)
{
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    loop.exec();
}

QByteArray seed(const QString &name)
{
    QFile file(testpaths::source(VORDANTHIS_FUZZ_CORPUS "/httprequest/") + name + QStringLiteral(".http"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing seed %s", qPrintable(name));
    return file.readAll();
}

} // namespace

// The server layer against a raw TCP client on 127.0.0.1: framing, keep-alive, pipelining,
// limits, time-outs and streamed files.
class TestHttpServer : public QObject
{
    Q_OBJECT

private:
    HttpServer *m_server = nullptr;
    QStringList m_events; ///< what the handler saw, in order
    QString m_filePath;   ///< the file "/file" sends
    QPointer<QIODevice> m_sentFile;

    /// The routes of the test server.
    void handle(HttpServerRequest *request, HttpServerResponse *response)
    {
        const QString path = request->path();
        m_events << QStringLiteral("head ") + path;
        response->setHeader("Content-Type", "text/plain");
        if (path == QLatin1String("/hello")) {
            response->end("hello");
        } else if (path == QLatin1String("/first") || path == QLatin1String("/second")) {
            // Answer on the next turn of the event loop, so that a pipelined request has to wait.
            QTimer::singleShot(20, response, [response, path] { response->end(path.toUtf8()); });
        } else if (path == QLatin1String("/late")) {
            QTimer::singleShot(400, response, [response] { response->end("late"); });
        } else if (path == QLatin1String("/stream")) {
            response->write("a");
            response->write("b");
            response->end("c");
        } else if (path.startsWith(QLatin1String("/decode/"))) {
            const QUrlQuery query(request->url());
            response->end(
                (path + QLatin1Char('|') + query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded)).toUtf8());
        } else if (path == QLatin1String("/inject")) {
            response->setHeader("X-Safe", "yes");
            response->setHeader("X-Evil", "a\r\nSet-Cookie: stolen=1");
            response->end("checked");
        } else if (path == QLatin1String("/refuse")) {
            response->setStatus(403);
            response->end("refused");
        } else if (path == QLatin1String("/echo")) {
            connect(request, &HttpServerRequest::end, response, [this, request, response] {
                m_events << QStringLiteral("end ") + QString::fromLatin1(request->body());
                response->end(request->method() + ' ' + request->path().toUtf8() + ' ' + request->body());
            });
            connect(request, &HttpServerRequest::aborted, this, [this] { m_events << QStringLiteral("aborted"); });
        } else if (path == QLatin1String("/file")) {
            auto *file = new QFile(m_filePath);
            QVERIFY(file->open(QIODevice::ReadOnly));
            m_sentFile = file;
            QVERIFY(response->sendFile(file, file->size()));
        } else if (path == QLatin1String("/wait")) {
            // Never answered: the test closes the server.
            connect(request, &HttpServerRequest::aborted, this, [this] { m_events << QStringLiteral("aborted"); });
        } else {
            response->setStatus(404);
            response->end("not found");
        }
    }

    void startServer(const HttpServerLimits &limits = HttpServerLimits(),
                     const QList<QHostAddress> &addresses = {QHostAddress::LocalHost})
    {
        delete m_server;
        m_events.clear();
        m_server = new HttpServer(this);
        m_server->setLimits(limits);
        QVERIFY(m_server->listen(addresses, 0, [this](HttpServerRequest *request, HttpServerResponse *response) {
            handle(request, response);
        }));
    }

    static HttpServerLimits lowLimits()
    {
        HttpServerLimits limits;
        limits.maxHeadSize = 1024;
        limits.maxHeaderCount = 10;
        limits.maxBodySize = 1000;
        return limits;
    }

    void connectClient(QTcpSocket *socket, const QHostAddress &address = QHostAddress::LocalHost)
    {
        socket->connectToHost(address, m_server->serverPort());
        QVERIFY(socket->waitForConnected(20000));
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }

    /// Reads until `count` replies are complete or the connection closes.
    static QList<Reply> readReplies(QTcpSocket *socket, QByteArray *stream, int count, bool headRequest = false)
    {
        QList<Reply> replies;
        QElapsedTimer timer;
        timer.start();
        while (replies.size() < count && timer.elapsed() < 10000) {
            stream->append(socket->readAll());
            const bool closed = socket->state() != QAbstractSocket::ConnectedState;
            replies += takeReplies(stream, closed, headRequest);
            if (replies.size() >= count || closed)
                break;
            waitForActivity(socket, 100);
        }
        return replies;
    }

    static bool waitForClose(QTcpSocket *socket, int timeoutMs)
    {
        if (socket->state() == QAbstractSocket::UnconnectedState)
            return true;
        QElapsedTimer timer;
        timer.start();
        while (socket->state() != QAbstractSocket::UnconnectedState && timer.elapsed() < timeoutMs) {
            socket->readAll();
            waitForActivity(socket, 50);
        }
        return socket->state() == QAbstractSocket::UnconnectedState;
    }

    /// Connects the client and sends the head of a seed request; returns the seed.
    QByteArray sendHeadOf(QTcpSocket *client, const QString &seedName, int *headSize)
    {
        connectClient(client);
        const QByteArray request = seed(seedName);
        *headSize = request.indexOf("\r\n\r\n") + 4;
        client->write(request.left(*headSize));
        return request;
    }

    static void sendBytewise(QTcpSocket *socket, const QByteArray &data, const std::function<void(int)> &afterByte)
    {
        for (int i = 0; i < data.size(); ++i) {
            socket->write(data.constData() + i, 1);
            socket->flush();
            QTest::qWait(1);
            if (afterByte)
                afterByte(i);
        }
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void cleanup()
    {
        delete m_server;
        m_server = nullptr;
    }

    void rawRequests_data()
    {
        QTest::addColumn<QString>("seedName");
        QTest::addColumn<bool>("bytewise");
        QTest::addColumn<bool>("lowLimits");
        QTest::addColumn<QStringList>("replies"); ///< "status body" of each reply, in order
        QTest::addColumn<QStringList>("headers"); ///< "name: value" every reply must carry
        QTest::addColumn<bool>("staysOpen");      ///< a further request is answered on the connection

        const QStringList none;
        QTest::newRow("GET with keep-alive") << "get-keep-alive" << false << false << QStringList{"200 hello"}
                                             << QStringList{"content-length: 5"} << true;
        QTest::newRow("GET with Connection: close")
            << "get-close" << false << false << QStringList{"200 hello"} << QStringList{"connection: close"} << false;
        QTest::newRow("two pipelined requests answered in order")
            << "pipelined" << false << false << QStringList{"200 /first", "200 /second"} << none << true;
        QTest::newRow("HTTP/1.0") << "http10" << false << false << QStringList{"200 hello"}
                                  << QStringList{"connection: close"} << false;
        QTest::newRow("HTTP/1.0 with keep-alive") << "http10-keep-alive" << false << false << QStringList{"200 hello"}
                                                  << QStringList{"connection: keep-alive"} << true;
        QTest::newRow("HEAD") << "head" << false << false << QStringList{"200 "} << QStringList{"content-length: 5"}
                              << true;
        QTest::newRow("streamed response is chunked") << "streamed-response" << false << false << QStringList{"200 abc"}
                                                      << QStringList{"transfer-encoding: chunked"} << true;
        QTest::newRow("path decoded once, query decoded")
            << "url-decoding" << false << false << QStringList{QString::fromUtf8("200 /decode/a%20b/\xc3\xa4|x y+z")}
            << none << true;
        QTest::newRow("header with a line break dropped")
            << "header-injection" << false << false << QStringList{"200 checked"} << QStringList{"x-safe: yes"} << true;
        QTest::newRow("Upgrade ignored, HTTP/1.1 goes on")
            << "upgrade-ignored" << false << false << QStringList{"200 hello", "200 /second"} << none << true;
        QTest::newRow("CONNECT answered, then closed")
            << "connect" << false << false << QStringList{"404 not found"} << QStringList{"connection: close"} << false;
        QTest::newRow("body with Content-Length")
            << "post-length" << false << false << QStringList{"200 POST /echo hello world"} << none << true;
        QTest::newRow("chunked request body")
            << "post-chunked" << false << false << QStringList{"200 POST /echo hello world"} << none << true;
        QTest::newRow("chunked body, then a GET") << "post-chunked-then-get" << false << false
                                                  << QStringList{"200 POST /echo abc", "200 /second"} << none << true;
        QTest::newRow("chunked body one byte at a time")
            << "post-chunked" << true << false << QStringList{"200 POST /echo hello world"} << none << true;
        QTest::newRow("pipelined requests one byte at a time")
            << "pipelined" << true << false << QStringList{"200 /first", "200 /second"} << none << true;
        QTest::newRow("malformed request line")
            << "bad-request-line" << false << false << QStringList{"400 Bad Request"}
            << QStringList{"connection: close"} << false;
        QTest::newRow("unknown method") << "bad-method" << false << false << QStringList{"400 Bad Request"} << none
                                        << false;
        QTest::newRow("bad chunk size") << "bad-chunk-size" << false << false << QStringList{"400 Bad Request"}
                                        << QStringList{"connection: close"} << false;
        QTest::newRow("Content-Length and chunked together")
            << "length-and-chunked" << false << false << QStringList{"400 Bad Request"} << none << false;
        QTest::newRow("header block over the limit")
            << "head-too-large" << false << true << QStringList{"431 Request Header Fields Too Large"}
            << QStringList{"connection: close"} << false;
        QTest::newRow("too many header fields") << "too-many-fields" << false << true
                                                << QStringList{"431 Request Header Fields Too Large"} << none << false;
        QTest::newRow("announced body over the memory limit")
            << "body-too-large" << false << true << QStringList{"413 Payload Too Large"}
            << QStringList{"connection: close"} << false;
        QTest::newRow("announced length beyond 63 bits")
            << "length-beyond-63-bits" << false << false << QStringList{"413 Payload Too Large"} << none << false;
        QTest::newRow("chunked body over the memory limit")
            << "chunked-body-too-large" << false << true << QStringList{"413 Payload Too Large"} << none << false;
        QTest::newRow("Expect: 100-continue refused at the head")
            << "expect-continue-refused" << false << false << QStringList{"403 refused"}
            << QStringList{"connection: close"} << false;
    }

    void rawRequests()
    {
        QFETCH(QString, seedName);
        QFETCH(bool, bytewise);
        QFETCH(bool, lowLimits);
        QFETCH(QStringList, replies);
        QFETCH(QStringList, headers);
        QFETCH(bool, staysOpen);

        startServer(lowLimits ? TestHttpServer::lowLimits() : HttpServerLimits());
        QTcpSocket client;
        connectClient(&client);
        const QByteArray request = seed(seedName);
        const bool head = request.startsWith("HEAD ");
        if (bytewise) {
            // No request ends before its last byte has arrived.
            const int lastByte = request.size() - 1;
            sendBytewise(&client, request, [&](int index) {
                if (index < lastByte && request.endsWith("0\r\n\r\n"))
                    QVERIFY2(!m_events.join(',').contains(QLatin1String("end ")), qPrintable(QString::number(index)));
            });
        } else {
            client.write(request);
        }

        QByteArray stream;
        const QList<Reply> got = readReplies(&client, &stream, replies.size(), head);
        QStringList texts;
        for (const Reply &reply : got)
            texts << QString::number(reply.status) + QLatin1Char(' ') + QString::fromUtf8(reply.body);
        QCOMPARE(texts, replies);
        for (const Reply &reply : got) {
            for (const QString &header : headers) {
                const QStringList nameValue = header.split(QStringLiteral(": "));
                QCOMPARE(QString::fromLatin1(reply.header(nameValue.at(0).toLatin1())), nameValue.at(1));
            }
            QVERIFY(reply.hasHeader("date"));
            QVERIFY(!reply.hasHeader("x-evil") && !reply.hasHeader("set-cookie"));
        }

        if (staysOpen) {
            QVERIFY(!stream.contains("HTTP/1.1"));
            client.write(seed(QStringLiteral("get-keep-alive")));
            const QList<Reply> next = readReplies(&client, &stream, 1);
            QCOMPARE(next.size(), 1);
            QCOMPARE(next.first().body, QByteArray("hello"));
        } else {
            QVERIFY(waitForClose(&client, 20000));
        }
    }

    void endComesAfterTheLastBodyByte()
    {
        startServer();
        QTcpSocket client;
        int headSize = 0;
        const QByteArray request = sendHeadOf(&client, QStringLiteral("post-length"), &headSize);
        TRY_VERIFY(m_events.contains(QStringLiteral("head /echo")));
        sendBytewise(&client, request.mid(headSize, request.size() - headSize - 1), {});
        QTest::qWait(50);
        QCOMPARE(m_events, QStringList{"head /echo"});
        client.write(request.right(1));
        TRY_COMPARE(m_events, (QStringList{"head /echo", "end hello world"}));
    }

    void expectContinueAccepted()
    {
        startServer();
        QTcpSocket client;
        int headSize = 0;
        const QByteArray request = sendHeadOf(&client, QStringLiteral("expect-continue"), &headSize);
        QByteArray stream;
        QList<Reply> replies = readReplies(&client, &stream, 1);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().status, 100);
        QVERIFY(!m_events.join(',').contains(QLatin1String("end")));

        client.write(request.mid(headSize));
        replies = readReplies(&client, &stream, 1);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().status, 200);
        QCOMPARE(replies.first().body, QByteArray("POST /echo hello"));
    }

    void expectContinueRefusedReadsNoBody()
    {
        startServer();
        QTcpSocket client;
        connectClient(&client);
        client.write(seed(QStringLiteral("expect-continue-refused")));
        QByteArray stream;
        const QList<Reply> replies = readReplies(&client, &stream, 1);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().status, 403);
        QVERIFY(waitForClose(&client, 20000));
        QCOMPARE(m_events, QStringList{"head /refuse"});
    }

    void timeOuts_data()
    {
        QTest::addColumn<QString>("seedName");
        QTest::addColumn<bool>("headTimeOut"); ///< lower the head time-out, else the idle time-out
        QTest::addColumn<int>("replies");
        QTest::newRow("client stops in the middle of its head") << "incomplete-head" << true << 0;
        QTest::newRow("kept-alive connection without a next request") << "get-keep-alive" << false << 1;
    }

    void timeOuts()
    {
        QFETCH(QString, seedName);
        QFETCH(bool, headTimeOut);
        QFETCH(int, replies);
        HttpServerLimits limits;
        (headTimeOut ? limits.headTimeoutMs : limits.idleTimeoutMs) = 200;
        startServer(limits);
        QTcpSocket client;
        connectClient(&client);
        QElapsedTimer timer;
        timer.start();
        client.write(seed(seedName));
        QByteArray stream;
        QCOMPARE(readReplies(&client, &stream, replies).size(), replies);
        QVERIFY(waitForClose(&client, 20000));
        QVERIFY(timer.elapsed() >= 150);
        TRY_COMPARE(m_server->connectionCount(), 0);
    }

    void slowHandlerIsNotIdle()
    {
        // A complete request whose answer takes longer than the idle time is not closed.
        HttpServerLimits limits;
        limits.idleTimeoutMs = 100;
        startServer(limits);
        QTcpSocket client;
        connectClient(&client);
        client.write("GET /late HTTP/1.1\r\nHost: x\r\n\r\n");
        QByteArray stream;
        const QList<Reply> replies = readReplies(&client, &stream, 1);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().body, QByteArray("late"));
    }

    void connectionsOverTheLimitAreClosed()
    {
        HttpServerLimits limits;
        limits.maxConnections = 2;
        startServer(limits);
        QTcpSocket first;
        QTcpSocket second;
        QTcpSocket third;
        connectClient(&first);
        connectClient(&second);
        TRY_COMPARE(m_server->connectionCount(), 2);
        connectClient(&third);
        QVERIFY(waitForClose(&third, 20000));
        for (QTcpSocket *client : {&first, &second}) {
            client->write(seed(QStringLiteral("get-keep-alive")));
            QByteArray stream;
            const QList<Reply> replies = readReplies(client, &stream, 1);
            QCOMPARE(replies.size(), 1);
            QCOMPARE(replies.first().status, 200);
        }
        first.disconnectFromHost();
        TRY_COMPARE(m_server->connectionCount(), 1);
    }

    // One peer that opens every connection it can and sends next to nothing holds only its
    // own share: another address is served meanwhile. (The request line time-out is long
    // here, so that the share is still held when it is counted; firstRequestLineIsDue and
    // the Wi-Fi uploader's test show it ending.)
    void onePeerCannotLockOthersOut_data()
    {
        QTest::addColumn<QList<QHostAddress>>("addresses");
        QTest::newRow("IPv4 and IPv6 listeners")
            << QList<QHostAddress>{QHostAddress::LocalHost, QHostAddress::LocalHostIPv6};
        QTest::newRow("dual-stack listener") << QList<QHostAddress>{QHostAddress::Any};
    }

    void onePeerCannotLockOthersOut()
    {
        QFETCH(QList<QHostAddress>, addresses);
        HttpServerLimits limits;
        limits.requestLineTimeoutMs = 120000;
        const int perPeer = limits.maxConnectionsPerPeer;
        QVERIFY(perPeer < limits.maxConnections);
        startServer(limits, addresses);

        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < limits.maxConnections; ++i) {
            idle.emplace_back(new QTcpSocket);
            connectClient(idle.back().get());
            idle.back()->write(seed(QStringLiteral("first-byte")));
        }
        // The peer's share is taken; its further connections are closed at once.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->connectionCount(), perPeer, 20000);
        const auto closed = [&idle]() {
            return std::count_if(idle.begin(), idle.end(), [](const std::unique_ptr<QTcpSocket> &socket) {
                return socket->state() == QAbstractSocket::UnconnectedState;
            });
        };
        QTRY_COMPARE_WITH_TIMEOUT(closed(), std::ptrdiff_t(limits.maxConnections - perPeer), 20000);

        // The other address is ::1.
        if (!hasIpv6Loopback())
            QSKIP(NO_IPV6_LOOPBACK);
        QTcpSocket other;
        connectClient(&other, QHostAddress::LocalHostIPv6);
        other.write(seed(QStringLiteral("get-keep-alive")));
        QByteArray stream;
        const QList<Reply> replies = readReplies(&other, &stream, 1);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().status, 200);
        QCOMPARE(replies.first().body, QByteArray("hello"));
        QCOMPARE(m_server->connectionCount(), perPeer + 1);
    }

    // The first request line is due soon; a connection that sent it waits for the rest of
    // its head up to the head time-out.
    void firstRequestLineIsDue()
    {
        HttpServerLimits limits;
        limits.requestLineTimeoutMs = 5000;
        limits.headTimeoutMs = 120000;
        limits.idleTimeoutMs = 120000;
        startServer(limits);
        QTcpSocket lineSent;
        QTcpSocket byteSent;
        connectClient(&lineSent);
        connectClient(&byteSent);
        lineSent.write(seed(QStringLiteral("request-line-only")) + "Host: 127.0.0.1");
        byteSent.write(seed(QStringLiteral("first-byte")));
        QVERIFY(waitForClose(&byteSent, 20000));
        QTRY_COMPARE_WITH_TIMEOUT(m_server->connectionCount(), 1, 20000);
        QCOMPARE(lineSent.state(), QAbstractSocket::ConnectedState);
        lineSent.write("\r\n\r\n");
        QByteArray stream;
        const QList<Reply> replies = readReplies(&lineSent, &stream, 1);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().body, QByteArray("hello"));
    }

    void sendFileStreamsWithoutBuffering()
    {
        QTemporaryDir dir;
        m_filePath = dir.filePath(QStringLiteral("big.bin"));
        QCryptographicHash sent(QCryptographicHash::Sha256);
        const qint64 fileSize = 64 * 1024 * 1024;
        {
            QFile file(m_filePath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray block(1024 * 1024, Qt::Uninitialized);
            for (int i = 0; i < 64; ++i) {
                for (int b = 0; b < block.size(); b += 4)
                    qToLittleEndian<quint32>(quint32(i * 0x9e3779b9u + b), block.data() + b);
                sent.addData(block);
                QCOMPARE(file.write(block), qint64(block.size()));
            }
        }
        startServer();
        QTcpSocket client;
        client.setReadBufferSize(64 * 1024);
        connectClient(&client);
        client.write("GET /file HTTP/1.1\r\nHost: x\r\n\r\n");

        // While the client does not read, the server reads the file no further than what the
        // connection can hold: the kernel's socket buffers and a few chunks of its own.
        TRY_VERIFY(m_sentFile);
        QTest::qWait(300);
        QVERIFY(m_sentFile);
        const qint64 readWhileStalled = m_sentFile->pos();
        qInfo("read while the client stalled: %lld bytes", readWhileStalled);
        QVERIFY(readWhileStalled < 16 * 1024 * 1024);

        QByteArray head;
        while (!head.contains("\r\n\r\n")) {
            if (client.bytesAvailable() == 0)
                waitForActivity(&client, 100);
            QVERIFY(client.state() == QAbstractSocket::ConnectedState);
            head += client.read(1);
        }
        QVERIFY(head.contains("Content-Length: 67108864\r\n"));
        QCryptographicHash received(QCryptographicHash::Sha256);
        qint64 total = 0;
        while (total < fileSize) {
            if (client.bytesAvailable() == 0)
                waitForActivity(&client, 1000);
            QVERIFY(client.bytesAvailable() > 0 || client.state() == QAbstractSocket::ConnectedState);
            const QByteArray piece = client.read(64 * 1024);
            received.addData(piece);
            total += piece.size();
        }
        QCOMPARE(total, fileSize);
        QCOMPARE(received.result(), sent.result());
        TRY_VERIFY(!m_sentFile); // released after the last chunk
    }

    void closeEndsOpenConnections()
    {
        startServer();
        QTcpSocket waiting;
        QTcpSocket idle;
        connectClient(&waiting);
        connectClient(&idle);
        waiting.write("POST /wait HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\nhalf");
        TRY_COMPARE(m_events, QStringList{"head /wait"});
        TRY_COMPARE(m_server->connectionCount(), 2);
        const quint16 port = m_server->serverPort();
        m_server->close();
        QVERIFY(!m_server->isListening());
        QCOMPARE(m_events, (QStringList{"head /wait", "aborted"}));
        QVERIFY(waitForClose(&waiting, 20000));
        QVERIFY(waitForClose(&idle, 20000));
        QTcpSocket late;
        late.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(!late.waitForConnected(200));
    }

    void clientGoingAwayAbortsTheRequest()
    {
        startServer();
        QTcpSocket client;
        connectClient(&client);
        client.write("POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\nhalf");
        TRY_COMPARE(m_events, QStringList{"head /echo"});
        client.abort();
        TRY_COMPARE(m_events, (QStringList{"head /echo", "aborted"}));
        TRY_COMPARE(m_server->connectionCount(), 0);
    }

    // An address this machine lacks is left out (a documentation address here, ::1 where the
    // loopback has no IPv6 address): listening on the others is a success. A port that another
    // process holds on the only address is none.
    void listenLeavesOutAddressesTheMachineLacks()
    {
        HttpServer server;
        // 192.0.2.1 (a documentation address) is not local, so it cannot be bound.
        QVERIFY(server.listen({QHostAddress(QStringLiteral("192.0.2.1")), QHostAddress::LocalHost}, 0, {}));
        QVERIFY(server.isListening());
        QVERIFY(server.serverPort() != 0);

        QTcpServer occupier;
        QVERIFY(occupier.listen(QHostAddress::LocalHost));
        HttpServer blocked;
        QVERIFY(!blocked.listen({QHostAddress::LocalHost}, occupier.serverPort(), {}));
        QVERIFY(!blocked.isListening());
        QCOMPARE(blocked.serverPort(), quint16(0));

        // A free port is found for both loopback addresses (for 127.0.0.1 alone without ::1).
        HttpServer both;
        QVERIFY(both.listen({QHostAddress::LocalHost, QHostAddress::LocalHostIPv6}, 0, {}));
        QVERIFY(both.serverPort() != 0);

        server.close();
        QVERIFY(!server.isListening());
    }

    // One loopback address taken by another process is no success on the other alone: that
    // process would receive what is meant for this server.
    void listenFailsWhenAnotherProcessHoldsOneAddress_data()
    {
        QTest::addColumn<int>("taken"); // a QHostAddress::SpecialAddress
        QTest::newRow("127.0.0.1 taken") << int(QHostAddress::LocalHost);
        QTest::newRow("::1 taken") << int(QHostAddress::LocalHostIPv6);
    }

    void listenFailsWhenAnotherProcessHoldsOneAddress()
    {
        QFETCH(int, taken);
        const QHostAddress address{QHostAddress::SpecialAddress(taken)};
        if (address.protocol() == QAbstractSocket::IPv6Protocol && !hasIpv6Loopback())
            QSKIP(NO_IPV6_LOOPBACK);
        QTcpServer holder;
        QVERIFY(holder.listen(address));
        HttpServer both;
        QVERIFY(!both.listen({QHostAddress::LocalHost, QHostAddress::LocalHostIPv6}, holder.serverPort(), {}));
        QVERIFY(!both.isListening());
        QCOMPARE(both.serverPort(), quint16(0));
    }

    void urlFromTarget_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("code");
        QTest::newRow("plain") << QByteArray("/a/b") << "/a/b" << QString();
        QTest::newRow("decoded once") << QByteArray("/a%2520b%2Fc") << "/a%20b/c" << QString();
        QTest::newRow("query kept apart") << QByteArray("/?state=x&code=4%2F0A+b&code=2") << "/"
                                          << "4/0A+b";
        QTest::newRow("absolute form") << QByteArray("http://127.0.0.1:10000/cb?code=z") << "/cb"
                                       << "z";
        QTest::newRow("asterisk") << QByteArray("*") << "*" << QString();
    }

    void urlFromTarget()
    {
        QFETCH(QByteArray, target);
        QFETCH(QString, path);
        QFETCH(QString, code);
        QString decodedPath;
        const QUrl url = HttpServerRequest::urlFromTarget(target, &decodedPath);
        QCOMPARE(decodedPath, path);
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded), code);
    }
};

QTEST_GUILESS_MAIN(TestHttpServer)
#include "tst_httpserver.moc"
