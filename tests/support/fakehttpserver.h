#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QTcpServer;
class QTcpSocket;

/// One request as the fake server received it.
struct FakeHttpRequest {
    QByteArray method;                     ///< "GET", "HEAD", "POST", ...
    QString path;                          ///< path without the query, e.g. "/tiles/1.png"
    QString query;                         ///< the query without "?", undecoded
    QHash<QByteArray, QByteArray> headers; ///< header names in lower case
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

/// What the fake server sends back for one request. Build it with the static helpers and adjust
/// the fields; every field has a harmless default, so `FakeHttpResponse::ok("x")` is a complete answer.
struct FakeHttpResponse {
    /// How a route treats a "Range" request header.
    enum RangeMode {
        RM_None,            ///< no "Accept-Ranges" header; "Range" is ignored (200 with the whole body)
        RM_Honour,          ///< "Accept-Ranges: bytes"; "Range" answered with 206, or 416 past the end;
                            ///< an "If-Range" that is not the answer's ETag or Last-Modified gets 200
        RM_AdvertiseIgnore, ///< "Accept-Ranges: bytes" but "Range" is still answered with 200
    };

    int status = 200;
    QByteArray reason;                            ///< empty: a standard phrase for the status
    QList<QPair<QByteArray, QByteArray>> headers; ///< extra headers, sent in this order
    QByteArray body;
    RangeMode rangeMode = RM_None;
    bool sendContentLength = true; ///< false: the body ends with the connection
    qint64 stallAfterBytes = -1;   ///< >= 0: send the head and this many body bytes, then nothing
    bool neverAnswer = false;      ///< read the request and send nothing at all
    bool dropConnection = false;   ///< close the connection without an answer
    int delayMs = 0;               ///< wait this long before answering
    int chunkSize = 0;             ///< > 0: send the body in chunks of this size ...
    int chunkIntervalMs = 0;       ///< ... this many milliseconds apart
    qint64 streamedBodySize = -1;  ///< >= 0: instead of body, this many filler bytes,
                                   ///< written as the client takes them (the server
                                   ///< never holds more than a few hundred KB)
    bool endlessBody = false;      ///< filler bytes until the client goes away
                                   ///< (no Content-Length)
    int paddingHeaderSize = 0;     ///< > 0: one more header field, "X-Padding", whose line
                                   ///< has this many bytes
    bool chunkedHead = false;      ///< the chunks above carry the head as well as the body
    bool endlessHead = false;      ///< after the status line, header lines until the client
                                   ///< goes away, written as the client takes them

    static FakeHttpResponse ok(const QByteArray &body, const QByteArray &contentType = "application/octet-stream");
    static FakeHttpResponse fromFile(const QString &filePath,
                                     const QByteArray &contentType = "application/octet-stream");
    static FakeHttpResponse error(int status, const QByteArray &body = QByteArray());
    static FakeHttpResponse redirect(const QByteArray &location, int status = 302);

    FakeHttpResponse &withHeader(const QByteArray &name, const QByteArray &value);
};

/// A scripted HTTP/1.1 server on 127.0.0.1 for tests: no test talks to any other host.
/// Tests link the library vd_testsupport and include "support/fakehttpserver.h".
///
/// Life of a test with it:
///   FakeHttpServer server;                       // listens on a free port of 127.0.0.1
///   QVERIFY(server.isListening());
///   server.setResponse("/a.zip", FakeHttpResponse::fromFile(path));
///   downloader.downloadUrl(server.url("/a.zip").toString());
///   ... server.requests() lists what arrived, in order.
///
/// Routes map a path (without the query) to a fixed response or to a handler that builds one per
/// request (for answers that change: fail twice, then succeed). A path without a route gets 404.
/// HEAD gets the headers that GET would get and no body. Every answer closes its connection, so
/// each request arrives on a connection of its own. Connections the server holds open (stalled,
/// never answered) are closed when the client goes away or the server is destroyed.
/// Everything runs on the thread that owns the server, driven by the test's event loop.
class FakeHttpServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<FakeHttpResponse(const FakeHttpRequest &)>;

    explicit FakeHttpServer(QObject *parent = nullptr);
    ~FakeHttpServer() override;

    bool isListening() const;
    quint16 port() const;
    /// "http://127.0.0.1:<port>" followed by pathAndQuery (which starts with "/").
    QUrl url(const QString &pathAndQuery) const;

    void setResponse(const QString &path, const FakeHttpResponse &response);
    void setHandler(const QString &path, Handler handler);
    void removeRoute(const QString &path);

    QList<FakeHttpRequest> requests() const { return m_requests; }
    int requestCount(const QString &path) const;
    void clearRequests() { m_requests.clear(); }
    /// Closes every connection the server still holds open (stalled or unanswered).
    void closeOpenConnections();

signals:
    void requestReceived(const FakeHttpRequest &request);
    /// One chunk of an answer sent in chunks (chunkSize) was written to its socket: a test's
    /// clock can step with the server's.
    void chunkSent(qint64 bytes);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const FakeHttpRequest &request);
    void send(QTcpSocket *socket, const FakeHttpRequest &request, const FakeHttpResponse &response);
    void sendChunks(QPointer<QTcpSocket> socket, const QByteArray &data, int offset, int chunkSize, int intervalMs);
    void streamFiller(QTcpSocket *socket, qint64 size, const QByteArray &piece);

    QTcpServer *m_server = nullptr;
    QHash<QString, Handler> m_routes;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<FakeHttpRequest> m_requests;
};
