// Small keep-alive GET requests per second from one local client, one after another, through
// the HTTP server layer and through a bare QTcpServer that answers every request head with a
// fixed response of the same size without parsing it; prints both and their ratio (goal: the
// layer within 2 times the bare server).
// Usage: bench_httpserver [request count]   (default 20000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>

#include "platform/http/httpserver.h"
#include "platform/http/httpserverrequest.h"
#include "platform/http/httpserverresponse.h"

namespace {

const QByteArray REQUEST = "GET /hello HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: bench\r\nAccept: */*\r\n\r\n";
const QByteArray BODY = "hello";

/// The bare baseline: counts request heads by their blank line and answers each with fixed bytes.
class BareServer : public QObject
{
public:
    BareServer()
    {
        m_response = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n"
                     "Date: Mon, 01 Jan 2024 00:00:00 GMT\r\n\r\n"
                     + BODY;
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                m_pending += socket->readAll();
                int end;
                while ((end = m_pending.indexOf("\r\n\r\n")) >= 0) {
                    m_pending.remove(0, end + 4);
                    socket->write(m_response);
                }
            });
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
    QByteArray m_response;
    QByteArray m_pending;
};

/// Sends `count` requests on one connection, each after the previous response has arrived;
/// returns the elapsed milliseconds, or -1 when a response did not come.
qint64 run(quint16 port, int count)
{
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    if (!client.waitForConnected(5000))
        return -1;
    client.setSocketOption(QAbstractSocket::LowDelayOption, 1);

    QEventLoop loop;
    QByteArray received;
    int answered = 0;
    QElapsedTimer timer;
    QObject::connect(&client, &QTcpSocket::readyRead, &loop, [&] {
        received += client.readAll();
        for (;;) {
            const int headEnd = received.indexOf("\r\n\r\n");
            if (headEnd < 0 || received.size() < headEnd + 4 + BODY.size())
                return;
            received.remove(0, headEnd + 4 + BODY.size());
            if (++answered == count) {
                loop.quit();
                return;
            }
            client.write(REQUEST);
        }
    });
    QObject::connect(&client, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    timer.start();
    client.write(REQUEST);
    loop.exec();
    return answered == count ? timer.elapsed() : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    QTextStream out(stdout);

    HttpServer server;
    server.listen({QHostAddress::LocalHost}, 0, [](HttpServerRequest *, HttpServerResponse *response) {
        response->setHeader("Content-Type", "text/plain");
        response->end(BODY);
    });
    BareServer bare;

    // A short warm-up of both, then the measured runs.
    run(server.serverPort(), 200);
    run(bare.port(), 200);
    const qint64 layerMs = run(server.serverPort(), count);
    const qint64 bareMs = run(bare.port(), count);
    if (layerMs < 0 || bareMs < 0) {
        out << "a request was not answered\n";
        return 1;
    }
    const auto perSecond = [count](qint64 ms) { return ms > 0 ? count * 1000.0 / ms : 0.0; };
    out << "requests: " << count << "\n";
    out << "layer " << layerMs << " ms, " << QString::number(perSecond(layerMs), 'f', 0) << " requests/s\n";
    out << "bare  " << bareMs << " ms, " << QString::number(perSecond(bareMs), 'f', 0) << " requests/s\n";
    out << "ratio (layer time / bare time) " << QString::number(bareMs > 0 ? double(layerMs) / bareMs : 0.0, 'f', 2)
        << "\n";
    return 0;
}
