// Position requests answered per second on loopback, one connection each as the endpoint
// serves them: the position endpoint (recording off, the position going to the sensor
// manager) against a bare QTcpServer that answers every request line with the same fixed
// reply and closes; prints both and their ratio (goal: the endpoint within 2 times the bare
// server).
// Usage: bench_positionendpoint [request count]   (default 5000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>

#include <functional>

#include "settings/globalsettings.h"
#include "tracks/positiontcpserver.h"
#include "tracks/sensormanager.h"
#include "tracks/webserverlocationsource.h"

namespace {

const QByteArray REPLY = "HTTP/1.0 200 Ok\r\nContent-Type: application/json; charset=\"utf-8\"\r\n"
                         "Access-Control-Allow-Origin: *\r\n\r\n{\"result\":\"ok\"}";

QByteArray request(int i)
{
    return "GET /?lat=" + QByteArray::number(47.0 + i * 1e-5, 'f', 6)
           + "&lon=8.5&ts=" + QByteArray::number(1500000000 + i) + "&hacc=5&speed=1.5&dir=90 HTTP/1.1\r\n";
}

/// The bare baseline: answers the first line of each connection with the fixed reply.
class BareServer : public QObject
{
public:
    BareServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                if (!socket->canReadLine())
                    return;
                socket->readLine();
                socket->write(REPLY);
                socket->close();
            });
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
};

/// Sends `count` requests, each on a new connection once the previous one was answered and
/// closed; the elapsed milliseconds, or -1 when an answer was wrong or missing.
qint64 run(quint16 port, int count)
{
    QEventLoop loop;
    int answered = 0;
    bool failed = false;
    QElapsedTimer timer;
    std::function<void()> next = [&]() {
        auto *client = new QTcpSocket;
        auto *received = new QByteArray;
        QObject::connect(client, &QTcpSocket::connected, client,
                         [client, i = answered]() { client->write(request(i)); });
        QObject::connect(client, &QTcpSocket::readyRead, client,
                         [client, received]() { *received += client->readAll(); });
        QObject::connect(client, &QTcpSocket::disconnected, &loop, [&, client, received]() {
            *received += client->readAll();
            failed = failed || *received != REPLY;
            delete received;
            client->deleteLater();
            if (failed || ++answered == count)
                loop.quit();
            else
                next();
        });
        client->connectToHost(QHostAddress::LocalHost, port);
    };
    timer.start();
    next();
    loop.exec();
    return failed ? -1 : timer.elapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisBench"));
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 5000;
    QTextStream out(stdout);

    GlobalSettings *settings = GlobalSettings::instance();
    settings->set_locationPluginType(SensorConstants::SPT_WebserverLocation);
    settings->set_locationWebserverPort(0);
    SensorManager manager(nullptr);
    manager.startTracking();
    auto *source = qobject_cast<WebserverLocationSource *>(manager.currentSource());
    if (!source || !source->server()->isListening()) {
        out << "the endpoint does not listen\n";
        return 1;
    }
    const quint16 endpointPort = source->server()->serverPort();
    BareServer bare;

    // A short warm-up of both, then the measured runs.
    run(endpointPort, 100);
    run(bare.port(), 100);
    const qint64 endpointMs = run(endpointPort, count);
    const qint64 bareMs = run(bare.port(), count);
    if (endpointMs < 0 || bareMs < 0) {
        out << "a request was not answered as expected\n";
        return 1;
    }
    const auto perSecond = [count](qint64 ms) { return ms > 0 ? count * 1000.0 / ms : 0.0; };
    out << "requests: " << count << "\n";
    out << "endpoint " << endpointMs << " ms, " << QString::number(perSecond(endpointMs), 'f', 0) << " requests/s\n";
    out << "bare     " << bareMs << " ms, " << QString::number(perSecond(bareMs), 'f', 0) << " requests/s\n";
    out << "ratio (endpoint time / bare time) "
        << QString::number(bareMs > 0 ? double(endpointMs) / bareMs : 0.0, 'f', 2) << "\n";
    return 0;
}
