#include "platform/http/httpserver.h"

#include <QTcpServer>
#include <QTcpSocket>

#include "platform/http/httplogging.h"
#include "platform/http/httpserverconnection.h"

HttpServer::HttpServer(QObject *parent)
    : QObject(parent)
{
}

HttpServer::~HttpServer()
{
    close();
}

bool HttpServer::listen(const QList<QHostAddress> &addresses, quint16 port, const Handler &handler)
{
    close();
    m_handler = handler;
    // A free port for the first address may be taken on another one: then another try.
    const int tries = port == 0 ? FREE_PORT_TRIES : 1;
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (listenOnEach(addresses, port))
            return true;
    }
    // All or nothing: no address listens.
    qCWarning(lcHttp) << "Cannot listen on any address on port" << port;
    return false;
}

bool HttpServer::listenOnEach(const QList<QHostAddress> &addresses, quint16 port)
{
    for (const QHostAddress &address : addresses) {
        auto *listener = new QTcpServer(this);
        if (!listener->listen(address, port)) {
            const QAbstractSocket::SocketError error = listener->serverError();
            qCDebug(lcHttp) << "Cannot listen on" << address << port << listener->errorString();
            delete listener;
            // A machine without that kind of address has nobody else on it either.
            if (error == QAbstractSocket::UnsupportedSocketOperationError
                || error == QAbstractSocket::SocketAddressNotAvailableError)
                continue;
            // Someone else holds the port on this address and would receive what is meant for
            // this server: listening on the others alone is no success.
            close();
            return false;
        }
        port = listener->serverPort();
        connect(listener, &QTcpServer::newConnection, this, [this, listener] { acceptConnections(listener); });
        m_listeners.append(listener);
    }
    return !m_listeners.isEmpty();
}

quint16 HttpServer::serverPort() const
{
    return m_listeners.isEmpty() ? 0 : m_listeners.first()->serverPort();
}

void HttpServer::close()
{
    for (QTcpServer *listener : qAsConst(m_listeners)) {
        listener->close();
        listener->deleteLater();
    }
    m_listeners.clear();
    const QList<HttpServerConnection *> connections = m_connections;
    m_connections.clear();
    for (HttpServerConnection *connection : connections) {
        connection->disconnect(this);
        connection->closeForShutdown();
    }
}

void HttpServer::acceptConnections(QTcpServer *listener)
{
    while (listener->hasPendingConnections()) {
        QTcpSocket *socket = listener->nextPendingConnection();
        const QHostAddress peer = HttpServerConnection::peerOf(socket);
        const bool serverFull = m_connections.size() >= m_limits.maxConnections;
        if (serverFull || connectionsFrom(peer) >= m_limits.maxConnectionsPerPeer) {
            qCInfo(lcHttp).nospace().noquote()
                << (serverFull ? "Too many connections" : "Too many connections from one peer")
                << "; closing a new one from " << peer.toString();
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto *connection = new HttpServerConnection(socket, m_limits, m_handler, this);
        m_connections.append(connection);
        connect(connection, &HttpServerConnection::closed, this,
                [this, connection] { m_connections.removeOne(connection); });
    }
}

int HttpServer::connectionsFrom(const QHostAddress &peer) const
{
    int count = 0;
    for (const HttpServerConnection *connection : m_connections) {
        if (connection->peerAddress() == peer)
            ++count;
    }
    return count;
}

#include "moc_httpserver.cpp"
