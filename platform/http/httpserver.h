#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>

#include <functional>

#include "platform/http/httpserverlimits.h"

class QTcpServer;
class HttpServerConnection;
class HttpServerRequest;
class HttpServerResponse;

/// A small HTTP/1.1 server on Qt's event loop.
///
/// listen() binds one listening socket per address and calls the handler for every request as
/// soon as its head (request line and header fields) is complete, with the request and the
/// response to fill; the handler may answer at once (and so refuse a body before it is read),
/// choose where the body goes, or wait for the request's end() and answer then. Requests on one
/// connection are answered one after another, in order, with keep-alive as HTTP/1.1 asks.
/// Malformed or oversized input is answered with 400, 413 or 431 and closes its connection;
/// HttpServerLimits bounds every connection in size and time, and the connections of the
/// server and of each peer address in number.
///
/// Everything runs on the thread that owns the server; nothing blocks. close() and the
/// destructor stop listening and close every connection: exchanges in progress at once
/// (requests still being received are told aborted()), connections between requests
/// gracefully, so that a handler may end its response and delete the server right after. A
/// handler must not delete the server directly; deleteLater() is fine.
class HttpServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(HttpServerRequest *request, HttpServerResponse *response)>;

    explicit HttpServer(QObject *parent = nullptr);
    ~HttpServer() override;

    /// Listens on each address (QHostAddress::AnyIPv4 and AnyIPv6 for every local address) on
    /// the port (0: a free port, shared by all addresses, with a few tries when a port free on
    /// the first address is taken on another); a server already listening is closed first.
    /// Returns whether every address was bound, leaving out only an address of a kind the
    /// machine does not have (a machine without IPv6 still listens on IPv4). When another
    /// process holds the port on one of the addresses, nothing listens and the answer is false:
    /// that process would receive the requests meant for this server.
    bool listen(const QList<QHostAddress> &addresses, quint16 port, const Handler &handler);
    bool isListening() const { return !m_listeners.isEmpty(); }
    /// The port listened on; 0 when not listening.
    quint16 serverPort() const;
    /// Stops listening and closes every open connection (see above).
    void close();

    HttpServerLimits limits() const { return m_limits; }
    /// Limits for connections accepted from now on.
    void setLimits(const HttpServerLimits &limits) { m_limits = limits; }
    int connectionCount() const { return m_connections.size(); }

private:
    /// How often listen() tries with port 0.
    static constexpr int FREE_PORT_TRIES = 8;

    /// One try of listen(): false (and nothing listening) as described there.
    bool listenOnEach(const QList<QHostAddress> &addresses, quint16 port);
    void acceptConnections(QTcpServer *listener);
    int connectionsFrom(const QHostAddress &peer) const;

    QList<QTcpServer *> m_listeners;
    QList<HttpServerConnection *> m_connections;
    Handler m_handler;
    HttpServerLimits m_limits;
};
