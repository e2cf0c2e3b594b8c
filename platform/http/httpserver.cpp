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
    for (const QHostAddress &address : addresses) {
        auto *listener = new QTcpServer(this);
        if (!listener->listen(address, port)) {
            qCDebug(lcHttp) << "Cannot listen on" << address << port << listener->errorString();
            delete listener;
            continue;
        }
        port = listener->serverPort();
        connect(listener, &QTcpServer::newConnection, this, [this, listener] { acceptConnections(listener); });
        m_listeners.append(listener);
    }
    if (m_listeners.isEmpty())
        qCWarning(lcHttp) << "Cannot listen on any address on port" << port;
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
