#include "platform/http/httpserverconnection.h"

#include <QCoreApplication>
#include <QTcpSocket>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

#include "platform/http/httplogging.h"
#include "platform/http/httpserverrequest.h"
#include "platform/http/httpserverresponse.h"

namespace {

/// Input is read and parsed in pieces of at most this size; the socket buffers no more either,
/// so a client that sends faster than requests are answered is slowed down by TCP.
const qint64 INPUT_CHUNK = 64 * 1024;

} // namespace

HttpServerConnection::HttpServerConnection(QTcpSocket *socket, const HttpServerLimits &limits,
                                           const HttpServer::Handler &handler, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_peerAddress(peerOf(socket))
    , m_limits(limits)
    , m_handler(handler)
    , m_parser(limits.maxHeadSize, limits.maxHeaderCount)
{
    m_socket->setParent(this);
    m_socket->setReadBufferSize(INPUT_CHUNK);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpServerConnection::onReadyRead);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &HttpServerConnection::onBytesWritten);
    connect(m_socket, &QTcpSocket::disconnected, this, &HttpServerConnection::onDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            onDisconnected();
    });

    m_requestLineTimer.setSingleShot(true);
    m_requestLineTimer.setInterval(m_limits.requestLineTimeoutMs);
    connect(&m_requestLineTimer, &QTimer::timeout, this, [this] {
        qCDebug(lcHttp) << "First request line not complete in time; closing the connection from" << m_peerAddress;
        closeNow();
    });
    m_headTimer.setSingleShot(true);
    m_headTimer.setInterval(m_limits.headTimeoutMs);
    connect(&m_headTimer, &QTimer::timeout, this, [this] {
        qCDebug(lcHttp) << "Request head not complete in time; closing the connection";
        closeNow();
    });
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(m_limits.idleTimeoutMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &HttpServerConnection::onIdleTimeout);
    m_lingerTimer.setSingleShot(true);
    m_lingerTimer.setInterval(m_limits.lingerTimeoutMs);
    connect(&m_lingerTimer, &QTimer::timeout, this, &HttpServerConnection::closeNow);

    m_requestLineTimer.start();
    m_headTimer.start();
    m_idleTimer.start();
    if (m_socket->bytesAvailable() > 0)
        scheduleProcessing();
}

HttpServerConnection::~HttpServerConnection()
{
    m_socket->disconnect(this);
}

QHostAddress HttpServerConnection::peerOf(const QTcpSocket *socket)
{
    const QHostAddress address = socket->peerAddress();
    bool mapped = false;
    const quint32 ipv4 = address.toIPv4Address(&mapped);
    return mapped && address.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress(ipv4) : address;
}

void HttpServerConnection::sendData(const QByteArray &data)
{
    if (isOpen())
        m_socket->write(data);
}

qint64 HttpServerConnection::pendingOutput() const
{
    return m_socket->bytesToWrite();
}

void HttpServerConnection::onReadyRead()
{
    if (m_state == Closed)
        return;
    if (m_state == Closing) {
        // Draining after the last response: the input is of no use any more.
        while (m_socket->bytesAvailable() > 0 && m_socket->skip(INPUT_CHUNK) > 0) {
        }
        return;
    }
    m_idleTimer.start();
    processInput();
}

void HttpServerConnection::onBytesWritten()
{
    if (m_state == Closed)
        return;
    if (m_state == Closing) {
        if (pendingOutput() == 0)
            shutdownOutput();
        return;
    }
    m_idleTimer.start();
    if (m_response && m_response->m_pumping)
        m_response->pumpFile();
}

void HttpServerConnection::onDisconnected()
{
    if (m_state == Closed)
        return;
    if (m_request && !m_endEmitted)
        qCDebug(lcHttp) << "Client went away before its request was complete";
    closeNow();
}

void HttpServerConnection::onIdleTimeout()
{
    if (m_state != ReadingHead && m_state != Exchanging)
        return;
    if (isWaitingForHandler()) {
        m_idleTimer.start();
        return;
    }
    qCDebug(lcHttp) << "Connection idle too long; closing it";
    closeNow();
}

bool HttpServerConnection::isWaitingForHandler() const
{
    return m_state == Exchanging && m_requestReceived && !m_responseDone && pendingOutput() == 0;
}

void HttpServerConnection::scheduleProcessing()
{
    if (m_processing) {
        m_reprocess = true;
        return;
    }
    if (m_processScheduled)
        return;
    m_processScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_processScheduled = false;
            processInput();
        },
        Qt::QueuedConnection);
}

bool HttpServerConnection::canParse() const
{
    if (m_state == ReadingHead)
        return true;
    return m_state == Exchanging && !m_requestReceived && !m_responseDone;
}

void HttpServerConnection::fillInput()
{
    if (m_inputOffset > 0) {
        m_input.remove(0, m_inputOffset);
        m_inputOffset = 0;
    }
    const qint64 room = INPUT_CHUNK - m_input.size();
    if (room <= 0 || m_socket->bytesAvailable() <= 0)
        return;
    const int oldSize = m_input.size();
    m_input.resize(oldSize + int(room));
    const qint64 got = m_socket->read(m_input.data() + oldSize, room);
    m_input.resize(oldSize + int(qMax<qint64>(got, 0)));
}

void HttpServerConnection::processInput()
{
    if (m_processing) {
        m_reprocess = true;
        return;
    }
    QPointer<HttpServerConnection> guard(this);
    m_processing = true;
    do {
        m_reprocess = false;
        while (canParse()) {
            fillInput();
            const qint64 available = m_input.size() - m_inputOffset;
            if (available <= 0)
                break;
            HttpRequestParser::Result result = m_parser.feed(m_input.constData() + m_inputOffset, available);
            m_inputOffset += int(result.consumed);
            if (m_parser.isRequestLineComplete() || result.headComplete)
                m_requestLineTimer.stop();

            if (result.errorStatus != 0) {
                qCDebug(lcHttp) << "Bad request:" << m_parser.errorText();
                if (m_state == Exchanging)
                    failRequest(result.errorStatus, m_parser.errorText());
                else
                    sendErrorAndClose(result.errorStatus);
                if (!guard)
                    return;
                break;
            }
            if (result.headComplete) {
                beginExchange(result.messageComplete);
                if (!guard)
                    return;
            }
            if (!result.body.isEmpty() && canParse()) {
                int failureStatus = 0;
                if (!m_request->appendBody(result.body, m_limits.maxBodySize, &failureStatus)) {
                    failRequest(failureStatus, failureStatus == 413 ? QByteArray("request body too large")
                                                                    : QByteArray("request body refused"));
                    if (!guard)
                        return;
                    break;
                }
            }
            if (result.messageComplete) {
                completeRequest();
                if (!guard)
                    return;
            }
            if (result.consumed == 0 && !result.headComplete && !result.messageComplete)
                break;
        }
    } while (m_reprocess);
    m_processing = false;
}

void HttpServerConnection::beginExchange(bool messageComplete)
{
    m_headTimer.stop();
    m_state = Exchanging;
    m_requestReceived = messageComplete;
    m_endEmitted = false;
    m_responseDone = false;
    // No protocol upgrade is offered: an Upgrade field is ignored and the connection goes on
    // with HTTP/1.1, but after a CONNECT the client would send a tunnel's bytes.
    m_closeAfterResponse = m_parser.method() == "CONNECT";

    auto *request = new HttpServerRequest(this);
    request->m_method = m_parser.method();
    request->m_target = m_parser.target();
    request->m_url = HttpServerRequest::urlFromTarget(request->m_target, &request->m_path);
    request->m_httpVersion = QByteArray::number(m_parser.httpMajor()) + '.' + QByteArray::number(m_parser.httpMinor());
    request->m_headers = m_parser.headers();
    request->m_peerAddress = m_socket->peerAddress();
    request->m_contentLength = m_parser.contentLength();
    if (messageComplete)
        request->markComplete();
    const bool http10 = m_parser.httpMajor() < 1 || (m_parser.httpMajor() == 1 && m_parser.httpMinor() == 0);
    auto *response = new HttpServerResponse(this, request->m_method == "HEAD", http10,
                                            m_parser.keepAlive() && !m_closeAfterResponse);
    m_request = request;
    m_response = response;
    // The path only: a query may carry an authorisation code or the state that guards it.
    qCDebug(lcHttp) << "Request" << request->m_method << request->m_path << "from" << request->m_peerAddress;

    QPointer<HttpServerConnection> guard(this);
    if (m_handler) {
        m_handler(request, response);
    } else {
        response->setStatus(404);
        response->end();
    }
    if (!guard || m_state != Exchanging || m_request != request)
        return;

    // The body is read only now that the handler has chosen where it goes, or refused it.
    if (!m_requestReceived && !response->isHeadSent()) {
        if (!request->m_useBodyDevice && m_parser.contentLength() > m_limits.maxBodySize) {
            failRequest(413, "request body too large");
            return;
        }
        if (!http10 && request->header("Expect").trimmed().compare("100-continue", Qt::CaseInsensitive) == 0)
            sendData(QByteArrayLiteral("HTTP/1.1 100 Continue\r\n\r\n"));
    }
}

void HttpServerConnection::completeRequest()
{
    if (m_state != Exchanging || !m_request)
        return;
    m_requestReceived = true;
    m_endEmitted = true;
    HttpServerRequest *request = m_request;
    QPointer<HttpServerConnection> guard(this);
    request->emitEnd();
    if (!guard)
        return;
    if (m_state == Exchanging && m_request == request && m_responseDone)
        finishExchange();
}

void HttpServerConnection::responseFinished(bool closeAfter)
{
    if (m_state != Exchanging)
        return;
    m_closeAfterResponse = m_closeAfterResponse || closeAfter;
    m_responseDone = true;
    if (!m_requestReceived) {
        // Answered before its body was read: the rest of the body cannot be told apart from
        // a next request, so the connection ends here.
        QPointer<HttpServerConnection> guard(this);
        if (m_request)
            m_request->markAborted();
        if (guard)
            closeGracefully();
        return;
    }
    if (m_endEmitted)
        finishExchange();
}

void HttpServerConnection::finishExchange()
{
    releaseExchange();
    if (m_closeAfterResponse) {
        closeGracefully();
        return;
    }
    m_state = ReadingHead;
    m_requestReceived = false;
    m_endEmitted = false;
    m_responseDone = false;
    m_headTimer.start();
    m_idleTimer.start();
    scheduleProcessing();
}

void HttpServerConnection::releaseExchange()
{
    if (m_request)
        m_request->deleteLater();
    if (m_response)
        m_response->deleteLater();
    m_request = nullptr;
    m_response = nullptr;
}

void HttpServerConnection::failRequest(int status, const QByteArray &reason)
{
    qCDebug(lcHttp) << "Request failed:" << status << reason;
    m_closeAfterResponse = true;
    QPointer<HttpServerConnection> guard(this);
    QPointer<HttpServerResponse> response = m_response;
    if (m_request)
        m_request->markAborted(); // the handler may still answer
    if (!guard || m_state != Exchanging)
        return;
    if (response && !response->isHeadSent()) {
        response->setStatus(status);
        response->setHeader("Content-Type", "text/plain; charset=utf-8");
        response->end(HttpServerResponse::reasonPhrase(status));
    } else if (response && response->isFinished()) {
        closeGracefully();
    } else {
        closeNow();
    }
}

void HttpServerConnection::sendErrorAndClose(int status)
{
    // A request that never got a head of its own: answer on a response without a request.
    m_requestLineTimer.stop();
    m_headTimer.stop();
    m_state = Exchanging;
    m_requestReceived = false;
    m_closeAfterResponse = true;
    auto *response = new HttpServerResponse(this, false, false, false);
    m_response = response;
    response->setStatus(status);
    response->setHeader("Content-Type", "text/plain; charset=utf-8");
    response->end(HttpServerResponse::reasonPhrase(status));
}

void HttpServerConnection::closeGracefully()
{
    if (m_state == Closing || m_state == Closed)
        return;
    m_state = Closing;
    m_requestLineTimer.stop();
    m_headTimer.stop();
    m_idleTimer.stop();
    m_lingerTimer.start();
    releaseExchange();
    m_input.clear();
    m_inputOffset = 0;
    if (pendingOutput() == 0)
        shutdownOutput();
    onReadyRead();
}

void HttpServerConnection::shutdownOutput()
{
    if (m_outputShutDown)
        return;
    m_outputShutDown = true;
    // Half-close: the client reads everything sent so far and then its end of the stream,
    // while input that is still arriving is drained instead of resetting the connection.
    const qintptr descriptor = m_socket->socketDescriptor();
    if (descriptor == -1) {
        m_socket->disconnectFromHost();
        return;
    }
#ifdef Q_OS_WIN
    ::shutdown(SOCKET(descriptor), SD_SEND);
#else
    ::shutdown(int(descriptor), SHUT_WR);
#endif
}

void HttpServerConnection::closeForShutdown()
{
    if (m_state == Closed)
        return;
    // The server may go before a graceful close ends: the connection then belongs to the
    // application (when it lives on its thread), so that one still lingering at exit is freed.
    QCoreApplication *application = QCoreApplication::instance();
    setParent(application && application->thread() == thread() ? application : nullptr);
    if (m_state == Exchanging)
        closeNow();
    else
        closeGracefully();
}

void HttpServerConnection::closeNow()
{
    if (m_state == Closed)
        return;
    m_state = Closed;
    m_requestLineTimer.stop();
    m_headTimer.stop();
    m_idleTimer.stop();
    m_lingerTimer.stop();
    QPointer<HttpServerConnection> guard(this);
    if (m_request && !m_endEmitted)
        m_request->markAborted();
    if (!guard)
        return;
    releaseExchange();
    m_socket->abort();
    emit closed();
    deleteLater();
}

#include "moc_httpserverconnection.cpp"
