#pragma once

#include <QSet>
#include <QTcpServer>

class QTcpSocket;
class WebserverLocationSource;

/// The position endpoint: a plain TCP server that reads one HTTP GET request line per
/// connection, hands the position of its query to its source, answers with a small JSON
/// document and closes the connection.
///
/// A request line is "GET <target>?<query> [version]" ended by a line feed; the query keys
/// "lat", "lon" and "ts" (seconds since 1970 UTC) are required, "alt", "hacc", "vacc", "dir"
/// and "speed" optional, matched case-insensitively. A required value that is not a number,
/// a latitude outside ±90 or a longitude outside ±180 counts as missing; an optional value
/// that is not a number is left out. While the source asks for a token, the query must carry
/// it as "token", or the request is refused with an error object (error -2) and nothing is
/// passed on. A position that is to be recorded and cannot be stored is answered with an error
/// object (error -3). Every answer has the status 200; the body tells success from refusal. A
/// line that is not a GET gets no answer.
///
/// Bounds: a request line longer than MaxRequestLine bytes closes the connection without an
/// answer, a connection that has not been answered after idleTimeout() is closed, and at most
/// MaxConnections are open at once (further ones are closed at once).
///
/// Life of a connection: each accepted socket is a child of the server; it is released with
/// deleteLater() once it is closed (never inside its own signal handling), and its idle timer
/// dies with it. Everything runs on the GUI thread; a request is handled completely inside
/// one readyRead(), including the hand-over to the source.
class PositionTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    static constexpr int MaxRequestLine = 8 * 1024;
    static constexpr int MaxConnections = 16;
    static constexpr int DefaultIdleTimeoutMs = 10000;

    PositionTcpServer(WebserverLocationSource *source, QObject *parent = nullptr);
    ~PositionTcpServer() override;

    /// Listens on every local address (IPv4 and IPv6) at the port; whether it listens.
    bool listenOnPort(quint16 port);

    int idleTimeout() const { return m_idleTimeoutMs; }
    void setIdleTimeout(int milliseconds) { m_idleTimeoutMs = milliseconds; }
    /// The connections open now.
    int connectionCount() const { return m_clients.size(); }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private slots:
    void readClientData();
    void discardClient();

private:
    void answer(QTcpSocket *socket, const QByteArray &statusLine, const QByteArray &body);
    void dropClient(QTcpSocket *socket);

    WebserverLocationSource *m_source;
    int m_idleTimeoutMs = DefaultIdleTimeoutMs;
    QSet<QTcpSocket *> m_clients;
};
