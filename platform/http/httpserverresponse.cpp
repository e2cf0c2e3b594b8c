#include "platform/http/httpserverresponse.h"

#include <QDateTime>
#include <QIODevice>
#include <QLocale>

#include <http_parser.h>

#include "platform/http/httplogging.h"
#include "platform/http/httpserverconnection.h"

namespace {

const QByteArray CONTENT_LENGTH = QByteArrayLiteral("Content-Length");
const QByteArray TRANSFER_ENCODING = QByteArrayLiteral("Transfer-Encoding");
const QByteArray CONNECTION = QByteArrayLiteral("Connection");
const QByteArray DATE = QByteArrayLiteral("Date");
const QByteArray CRLF = QByteArrayLiteral("\r\n");

bool isSafeHeaderText(const QByteArray &text)
{
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    }
    return true;
}

/// The Date field of the current second, formatted once per second.
QByteArray httpDate()
{
    thread_local qint64 cachedSecond = -1;
    thread_local QByteArray cachedText;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const qint64 second = now.toSecsSinceEpoch();
    if (second != cachedSecond) {
        cachedSecond = second;
        cachedText = QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
    }
    return cachedText;
}

} // namespace

QByteArray HttpServerResponse::reasonPhrase(int status)
{
    const char *text = http_status_str(http_status(status));
    if (!text || text[0] == '<')
        return QByteArray();
    return QByteArray(text);
}

HttpServerResponse::HttpServerResponse(HttpServerConnection *connection, bool headRequest, bool http10, bool keepAlive)
    : QObject(connection)
    , m_connection(connection)
    , m_headRequest(headRequest)
    , m_http10(http10)
    , m_keepAlive(keepAlive)
{
}

void HttpServerResponse::setStatus(int status)
{
    if (m_headSent) {
        qCWarning(lcHttp) << "Status set after the response head was sent:" << status;
        return;
    }
    if (status < 200 || status > 999) {
        qCWarning(lcHttp) << "Invalid response status, sending 500 instead:" << status;
        status = 500;
    }
    m_status = status;
}

void HttpServerResponse::setHeader(const QByteArray &name, const QByteArray &value)
{
    if (m_headSent) {
        qCWarning(lcHttp) << "Header set after the response head was sent:" << name;
        return;
    }
    if (name.isEmpty() || !isSafeHeaderText(name) || name.contains(':') || !isSafeHeaderText(value)) {
        qCWarning(lcHttp) << "Header field with a line break dropped:" << name;
        return;
    }
    m_headers.set(name, value);
}

bool HttpServerResponse::canSend() const
{
    return !m_finished && m_connection && m_connection->isOpen();
}

bool HttpServerResponse::bodyAllowed() const
{
    return !m_headRequest && m_status != 204 && m_status != 304 && (m_status < 100 || m_status >= 200);
}

void HttpServerResponse::sendHead(qint64 knownLength)
{
    m_headSent = true;
    m_headers.remove(TRANSFER_ENCODING);
    if (m_headers.contains(CONNECTION)) {
        if (m_headers.value(CONNECTION).trimmed().compare("close", Qt::CaseInsensitive) == 0)
            m_closeAfter = true;
        m_headers.remove(CONNECTION);
    }

    // Framing: a Content-Length of the handler's stands when it is a plain number.
    if (m_headers.contains(CONTENT_LENGTH)) {
        bool ok = false;
        const QByteArray text = m_headers.value(CONTENT_LENGTH).trimmed();
        const qint64 length = text.toLongLong(&ok);
        if (ok && length >= 0 && !text.startsWith('+')) {
            m_contentLength = length;
            m_headers.set(CONTENT_LENGTH, QByteArray::number(length));
        } else {
            qCWarning(lcHttp) << "Invalid Content-Length of a response dropped:" << text;
            m_headers.remove(CONTENT_LENGTH);
        }
    }
    const bool noBodyStatus = m_status == 204 || m_status == 304;
    if (noBodyStatus) {
        m_headers.remove(CONTENT_LENGTH);
        m_contentLength = 0;
    } else if (m_contentLength < 0 && knownLength >= 0) {
        m_contentLength = knownLength;
        m_headers.set(CONTENT_LENGTH, QByteArray::number(knownLength));
    }
    if (m_contentLength < 0 && !m_headRequest) {
        if (m_http10)
            m_closeAfter = true; // the body ends with the connection
        else
            m_chunked = true;
    }

    // The connection closes when the client asked for it, when the request has not been read
    // to its end (its body would be taken for the next request), or when the body ends with it.
    if (!m_keepAlive || !m_connection->isRequestReceived())
        m_closeAfter = true;

    QByteArray head;
    head.reserve(256);
    head += "HTTP/1.1 ";
    head += QByteArray::number(m_status);
    head += ' ';
    head += reasonPhrase(m_status);
    head += CRLF;
    for (const HttpHeaders::Field &field : m_headers.fields()) {
        head += field.first;
        head += ": ";
        head += field.second;
        head += CRLF;
    }
    if (!m_headers.contains(DATE)) {
        head += "Date: ";
        head += httpDate();
        head += CRLF;
    }
    if (m_chunked)
        head += "Transfer-Encoding: chunked\r\n";
    if (m_closeAfter)
        head += "Connection: close\r\n";
    else if (m_http10)
        head += "Connection: keep-alive\r\n";
    head += CRLF;
    m_connection->sendData(head);
}

void HttpServerResponse::sendBody(const char *data, qint64 size)
{
    if (size <= 0 || !bodyAllowed())
        return;
    if (m_contentLength >= 0 && m_bodySent + size > m_contentLength) {
        qCWarning(lcHttp) << "Response body longer than its Content-Length; the rest is dropped";
        size = m_contentLength - m_bodySent;
        m_closeAfter = true;
        if (size <= 0)
            return;
    }
    m_bodySent += size;
    if (m_chunked) {
        QByteArray chunk;
        chunk.reserve(int(size) + 16);
        chunk += QByteArray::number(size, 16);
        chunk += CRLF;
        chunk.append(data, int(size));
        chunk += CRLF;
        m_connection->sendData(chunk);
    } else {
        m_connection->sendData(QByteArray(data, int(size)));
    }
}

void HttpServerResponse::write(const QByteArray &data)
{
    if (!canSend() || m_pumping)
        return;
    if (!m_headSent)
        sendHead(-1);
    sendBody(data.constData(), data.size());
}

void HttpServerResponse::end(const QByteArray &body)
{
    if (!canSend() || m_pumping)
        return;
    if (!m_headSent)
        sendHead(body.size());
    sendBody(body.constData(), body.size());
    finish();
}

bool HttpServerResponse::sendFile(QIODevice *device, qint64 size)
{
    if (!device)
        return false;
    if (!canSend() || m_headSent || m_pumping || !device->isReadable()) {
        qCWarning(lcHttp) << "Cannot send a device: head already sent or device not readable";
        device->deleteLater();
        return false;
    }
    device->setParent(this);
    m_file = device;
    m_fileRemaining = size < 0 ? -1 : size;
    sendHead(size);
    if (!bodyAllowed() || m_fileRemaining == 0) {
        finish();
        return true;
    }
    m_pumping = true;
    if (device->isSequential())
        connect(device, &QIODevice::readyRead, this, &HttpServerResponse::pumpFile);
    pumpFile();
    return true;
}

void HttpServerResponse::pumpFile()
{
    if (!m_pumping || !canSend())
        return;
    QPointer<HttpServerResponse> guard(this);
    while (m_pumping && m_connection && m_connection->pendingOutput() < MaxQueuedFileBytes) {
        if (!m_file) {
            failFile("device deleted");
            return;
        }
        const qint64 wanted = m_fileRemaining < 0 ? FileChunkSize : qMin(FileChunkSize, m_fileRemaining);
        QByteArray chunk(int(wanted), Qt::Uninitialized);
        const qint64 got = m_file->read(chunk.data(), wanted);
        if (got < 0) {
            failFile("read error");
            return;
        }
        if (got == 0) {
            if (m_file->isSequential() && !m_file->atEnd())
                return; // wait for readyRead
            if (m_fileRemaining > 0) {
                failFile("device ended early");
                return;
            }
            m_pumping = false;
            finish();
            return;
        }
        sendBody(chunk.constData(), got);
        if (!guard)
            return;
        if (m_fileRemaining > 0) {
            m_fileRemaining -= got;
            if (m_fileRemaining == 0) {
                m_pumping = false;
                finish();
                return;
            }
        }
    }
}

void HttpServerResponse::failFile(const char *reason)
{
    qCWarning(lcHttp) << "Sending a device failed:" << reason << (m_file ? m_file->errorString() : QString());
    m_pumping = false;
    m_finished = true;
    if (m_file)
        m_file->deleteLater();
    // The body cannot be completed as framed: the client must see a broken connection.
    if (m_connection)
        m_connection->closeNow();
}

void HttpServerResponse::finish()
{
    if (m_finished)
        return;
    if (m_chunked && canSend())
        m_connection->sendData(QByteArrayLiteral("0\r\n\r\n"));
    if (m_contentLength >= 0 && bodyAllowed() && m_bodySent != m_contentLength) {
        qCWarning(lcHttp) << "Response body shorter than its Content-Length; closing the connection";
        m_closeAfter = true;
    }
    m_finished = true;
    if (m_file) {
        m_file->deleteLater();
        m_file.clear();
    }
    if (m_connection)
        m_connection->responseFinished(m_closeAfter);
}

#include "moc_httpserverresponse.cpp"
