#include "fakehttpserver.h"

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 416:
        return "Range Not Satisfiable";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Parses "bytes=first-last" or "bytes=first-"; false for anything else.
bool parseRange(const QByteArray &value, qint64 *first, qint64 *last)
{
    static const QRegularExpression re(QStringLiteral("^\\s*bytes\\s*=\\s*(\\d+)\\s*-\\s*(\\d*)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(value));
    if (!m.hasMatch())
        return false;
    *first = m.captured(1).toLongLong();
    *last = m.captured(2).isEmpty() ? -1 : m.captured(2).toLongLong();
    return true;
}

using HeaderPair = QPair<QByteArray, QByteArray>;

HeaderPair headerPair(const QByteArray &name, const QByteArray &value)
{
    return qMakePair(name, value);
}

// Whether a "Range" may be honoured under the request's "If-Range": always without one,
// otherwise only when it equals the response's "ETag" or "Last-Modified" exactly.
bool ifRangeHolds(const QByteArray &ifRange, const QList<HeaderPair> &headers)
{
    if (ifRange.isEmpty())
        return true;
    for (const HeaderPair &header : headers) {
        const QByteArray name = header.first.toLower();
        if ((name == "etag" || name == "last-modified") && header.second == ifRange.trimmed())
            return true;
    }
    return false;
}

} // namespace

FakeHttpResponse FakeHttpResponse::ok(const QByteArray &body, const QByteArray &contentType)
{
    FakeHttpResponse r;
    r.body = body;
    r.headers.append(headerPair("Content-Type", contentType));
    return r;
}

FakeHttpResponse FakeHttpResponse::fromFile(const QString &filePath, const QByteArray &contentType)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("FakeHttpServer: cannot read fixture %s", qPrintable(filePath));
        return error(500);
    }
    return ok(file.readAll(), contentType);
}

FakeHttpResponse FakeHttpResponse::error(int status, const QByteArray &body)
{
    FakeHttpResponse r;
    r.status = status;
    r.body = body;
    r.headers.append(headerPair("Content-Type", "text/plain"));
    return r;
}

FakeHttpResponse FakeHttpResponse::redirect(const QByteArray &location, int status)
{
    FakeHttpResponse r;
    r.status = status;
    r.headers.append(headerPair("Location", location));
    return r;
}

FakeHttpResponse &FakeHttpResponse::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.append(headerPair(name, value));
    return *this;
}

FakeHttpServer::FakeHttpServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &FakeHttpServer::onNewConnection);
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qWarning("FakeHttpServer: cannot listen: %s", qPrintable(m_server->errorString()));
}

FakeHttpServer::~FakeHttpServer()
{
    closeOpenConnections();
}

bool FakeHttpServer::isListening() const
{
    return m_server->isListening();
}

quint16 FakeHttpServer::port() const
{
    return m_server->serverPort();
}

QUrl FakeHttpServer::url(const QString &pathAndQuery) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(pathAndQuery));
}

void FakeHttpServer::setResponse(const QString &path, const FakeHttpResponse &response)
{
    m_routes.insert(path, [response](const FakeHttpRequest &) { return response; });
}

void FakeHttpServer::setHandler(const QString &path, Handler handler)
{
    m_routes.insert(path, std::move(handler));
}

void FakeHttpServer::removeRoute(const QString &path)
{
    m_routes.remove(path);
}

int FakeHttpServer::requestCount(const QString &path) const
{
    int count = 0;
    for (const FakeHttpRequest &r : m_requests) {
        if (r.path == path)
            ++count;
    }
    return count;
}

void FakeHttpServer::closeOpenConnections()
{
    const QList<QTcpSocket *> sockets = findChildren<QTcpSocket *>();
    for (QTcpSocket *socket : sockets) {
        socket->abort();
        socket->deleteLater();
    }
    m_buffers.clear();
}

void FakeHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

// Reads one request (head and Content-Length body) per connection; bytes after it are ignored,
// since every answer closes the connection.
void FakeHttpServer::onReadyRead(QTcpSocket *socket)
{
    if (!m_buffers.contains(socket))
        return;
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const int headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;

    FakeHttpRequest request;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const int queryStart = target.indexOf('?');
    request.path = QString::fromUtf8(queryStart < 0 ? target : target.left(queryStart));
    request.query = queryStart < 0 ? QString() : QString::fromUtf8(target.mid(queryStart + 1));
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        if (colon > 0)
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    const int contentLength = request.header("content-length").toInt();
    if (buffer.size() < headEnd + 4 + contentLength)
        return;
    request.body = buffer.mid(headEnd + 4, contentLength);
    m_buffers.remove(socket);
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);

    m_requests.append(request);
    emit requestReceived(request);
    answer(socket, request);
}

void FakeHttpServer::answer(QTcpSocket *socket, const FakeHttpRequest &request)
{
    const auto route = m_routes.constFind(request.path);
    const FakeHttpResponse response =
        route == m_routes.constEnd() ? FakeHttpResponse::error(404, "not found") : (*route)(request);
    if (response.delayMs > 0) {
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(response.delayMs, this, [this, guard, request, response] {
            if (guard)
                send(guard, request, response);
        });
    } else {
        send(socket, request, response);
    }
}

void FakeHttpServer::send(QTcpSocket *socket, const FakeHttpRequest &request, const FakeHttpResponse &response)
{
    if (response.neverAnswer)
        return;
    if (response.dropConnection) {
        socket->abort();
        return;
    }

    int status = response.status;
    QByteArray body = response.body;
    QList<QPair<QByteArray, QByteArray>> headers = response.headers;
    if (response.rangeMode != FakeHttpResponse::RM_None)
        headers.append(headerPair("Accept-Ranges", "bytes"));

    qint64 first = 0;
    qint64 last = -1;
    if (status == 200 && response.rangeMode == FakeHttpResponse::RM_Honour
        && parseRange(request.header("range"), &first, &last) && ifRangeHolds(request.header("if-range"), headers)) {
        const qint64 size = body.size();
        if (first >= size) {
            status = 416;
            headers.append(headerPair("Content-Range", "bytes */" + QByteArray::number(size)));
            body.clear();
        } else {
            if (last < 0 || last >= size)
                last = size - 1;
            status = 206;
            headers.append(headerPair("Content-Range", "bytes " + QByteArray::number(first) + '-'
                                                           + QByteArray::number(last) + '/'
                                                           + QByteArray::number(size)));
            body = body.mid(int(first), int(last - first + 1));
        }
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' '
                      + (response.reason.isEmpty() ? reasonPhrase(status) : response.reason) + "\r\n";
    if (response.endlessHead) {
        socket->write(head);
        streamFiller(socket, -1, "X-Filler: " + QByteArray(1000, 'f') + "\r\n");
        return;
    }
    if (response.paddingHeaderSize > 0) {
        static const QByteArray name = "X-Padding: ";
        head += name + QByteArray(qMax(0, response.paddingHeaderSize - name.size() - 2), 'p') + "\r\n";
    }
    for (const auto &header : qAsConst(headers))
        head += header.first + ": " + header.second + "\r\n";
    const bool streamed = response.endlessBody || response.streamedBodySize >= 0;
    if (response.sendContentLength && !response.endlessBody)
        head += "Content-Length: " + QByteArray::number(streamed ? response.streamedBodySize : body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (request.method == "HEAD")
        body.clear();
    if (response.chunkedHead && response.chunkSize > 0) {
        sendChunks(socket, head + body, 0, response.chunkSize, response.chunkIntervalMs);
        return;
    }
    socket->write(head);

    if (streamed && request.method != "HEAD") {
        static const QByteArray filler(64 * 1024, 'x');
        streamFiller(socket, response.endlessBody ? -1 : response.streamedBodySize, filler);
        return;
    }
    if (response.stallAfterBytes >= 0) {
        socket->write(body.left(int(response.stallAfterBytes)));
        return;
    }
    if (response.chunkSize > 0 && body.size() > response.chunkSize) {
        sendChunks(socket, body, 0, response.chunkSize, response.chunkIntervalMs);
        return;
    }
    socket->write(body);
    socket->disconnectFromHost();
}

// Writes data from offset on, a chunk at a time; the data is shared, never copied.
void FakeHttpServer::sendChunks(QPointer<QTcpSocket> socket, const QByteArray &data, int offset, int chunkSize,
                                int intervalMs)
{
    if (!socket)
        return;
    const int size = qMin(chunkSize, data.size() - offset);
    const qint64 written = socket->write(data.constData() + offset, size);
    emit chunkSent(written);
    const int next = offset + size;
    if (next >= data.size()) {
        socket->disconnectFromHost();
        return;
    }
    QTimer::singleShot(intervalMs, this, [this, socket, data, next, chunkSize, intervalMs] {
        sendChunks(socket, data, next, chunkSize, intervalMs);
    });
}

// Writes size bytes, piece after piece, whenever the socket's buffer runs low; size -1
// never ends.
void FakeHttpServer::streamFiller(QTcpSocket *socket, qint64 size, const QByteArray &filler)
{
    const qint64 lowWater = 4 * qMax(64 * 1024, filler.size());
    auto left = std::make_shared<qint64>(size);
    auto refill = [socket, left, filler, lowWater]() {
        while (socket->bytesToWrite() < lowWater && *left != 0 && *left != -2) {
            const qint64 piece = *left < 0 ? filler.size() : qMin<qint64>(filler.size(), *left);
            socket->write(filler.constData(), piece);
            if (*left > 0)
                *left -= piece;
        }
        if (*left == 0) {
            *left = -2; // done: closes once everything is written
            socket->disconnectFromHost();
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, refill);
    refill();
}

#include "moc_fakehttpserver.cpp"
