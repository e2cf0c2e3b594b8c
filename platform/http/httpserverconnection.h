#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "platform/http/httprequestparser.h"
#include "platform/http/httpserver.h"
#include "platform/http/httpserverlimits.h"

class QTcpSocket;
class HttpServerRequest;
class HttpServerResponse;

/// One client connection of an HttpServer: reads requests with its own HttpRequestParser and
/// answers them one after another, in order.
///
/// Life of a request: bytes are read in bounded pieces and fed to the parser. When the head is
/// complete the connection makes a request and a response object and calls the handler; only
/// then is the body read (into memory or the handler's device), and end() follows its last
/// byte. While a response is still being produced the parser rests, so pipelined requests wait
/// in the socket; when both sides of the exchange are done the two objects are released and
/// the next request is read. A response that ends before its request was read closes the
/// connection. Closing is graceful: once the output is flushed the sending side is shut down
/// and the input drained for a short while, so that the client can read the last response.
/// Time-outs: the first request line must arrive soon after the connection was accepted, each
/// head within the head time-out, and no connection may stay idle while waiting for its client
/// (HttpServerLimits).
///
/// Everything runs on the thread of the server; nothing blocks. The connection deletes itself
/// (deferred) when it has closed and emits closed() first.
class HttpServerConnection : public QObject
{
    Q_OBJECT

public:
    HttpServerConnection(QTcpSocket *socket, const HttpServerLimits &limits, const HttpServer::Handler &handler,
                         QObject *parent);
    ~HttpServerConnection() override;

    /// The address of the socket's peer, an IPv4 address mapped into IPv6 as plain IPv4.
    static QHostAddress peerOf(const QTcpSocket *socket);
    /// peerOf() the connection's socket, taken when it was accepted.
    QHostAddress peerAddress() const { return m_peerAddress; }

    /// Closes the connection at once: unsent output is dropped and a request still being
    /// received is told aborted().
    void closeNow();
    /// Ends the connection because its server stops. An exchange in progress is closed at once;
    /// a connection between requests closes gracefully, so that a response that was already
    /// ended still reaches its client. The connection leaves its server (which may be deleted
    /// right after) and deletes itself when it has closed.
    void closeForShutdown();

signals:
    void closed();

private:
    friend class HttpServerResponse;

    enum State {
        ReadingHead,
        Exchanging,
        Closing,
        Closed
    };

    // Used by the response.
    bool isOpen() const { return m_state == ReadingHead || m_state == Exchanging; }
    bool isRequestReceived() const { return m_requestReceived; }
    void sendData(const QByteArray &data);
    qint64 pendingOutput() const;
    void responseFinished(bool closeAfter);

    void onReadyRead();
    void onBytesWritten();
    void onDisconnected();
    void onIdleTimeout();
    void scheduleProcessing();
    void processInput();
    bool canParse() const;
    void fillInput();
    void beginExchange(bool messageComplete);
    void completeRequest();
    void finishExchange();
    void failRequest(int status, const QByteArray &reason);
    void sendErrorAndClose(int status);
    void closeGracefully();
    void shutdownOutput();
    void releaseExchange();
    bool isWaitingForHandler() const;

    QTcpSocket *m_socket = nullptr;
    QHostAddress m_peerAddress;
    HttpServerLimits m_limits;
    HttpServer::Handler m_handler;
    HttpRequestParser m_parser;
    QByteArray m_input;
    int m_inputOffset = 0;

    State m_state = ReadingHead;
    QPointer<HttpServerRequest> m_request;
    QPointer<HttpServerResponse> m_response;
    bool m_requestReceived = false;
    bool m_endEmitted = false;
    bool m_responseDone = false;
    bool m_closeAfterResponse = false;

    bool m_processing = false;
    bool m_reprocess = false;
    bool m_processScheduled = false;
    bool m_outputShutDown = false;

    QTimer m_requestLineTimer;
    QTimer m_headTimer;
    QTimer m_idleTimer;
    QTimer m_lingerTimer;
};
