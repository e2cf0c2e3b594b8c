// The position endpoint, spoken to by raw loopback clients: request lines and their exact
// replies with the token off and on, the token drawn at the first start, a line split over
// two packets, the bounds on line length, idle time and connections, a client that resets
// the connection, a port already in use, stopping while a connection is open, and recording
// onto a database that cannot store the points.

#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/socket.h>

#include "core/storage/databasemanager.h"
#include "platform/sqlite/sqlitestatement.h"
#include "support/testwait.h"
#include "support/warningrecorder.h"
#include "tracks/positiontcpserver.h"
#include "tracks/sensormanager.h"
#include "tracks/sensortestsupport.h"
#include "tracks/track.h"
#include "tracks/tracksegment.h"
#include "tracks/webserverlocationsource.h"
#include "ui/translator.h"

using namespace sensortest;

namespace {

const QByteArray HEAD_OK = "HTTP/1.0 200 Ok\r\nContent-Type: application/json; charset=\"utf-8\"\r\n"
                           "Access-Control-Allow-Origin: *\r\n\r\n";
const QByteArray OK = HEAD_OK + "{\"result\":\"ok\"}";
const QByteArray MISSING = HEAD_OK
                           + "{\"error\":-1,\"error_message\":\"One or multiple of the required fields 'lat', 'lon', "
                             "or 'ts' are missing.\",\"result\":\"error\"}";
// Every answer has status 200, a refused one too: a device reads the result from the body.
const QByteArray WRONG_TOKEN =
    HEAD_OK + "{\"error\":-2,\"error_message\":\"Missing or wrong token.\",\"result\":\"error\"}";
const QByteArray NOT_STORED =
    HEAD_OK + "{\"error\":-3,\"error_message\":\"The position could not be saved.\",\"result\":\"error\"}";
const QString TOKEN = QStringLiteral("0123456789abcdef0123456789abcdef");

/// The main database on a file that cannot grow, as on a full disk: fill() keeps it at the
/// pages it has (SQLite's page limit of the connection).
class FullDatabase : public DatabaseManager
{
public:
    using DatabaseManager::DatabaseManager;
    void fill() { m_statement->SqlStatement(QStringLiteral("PRAGMA max_page_count = 1;")); }
};

/// A raw client that collects everything the server sends.
class Client
{
public:
    explicit Client(quint16 port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this]() { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, port);
    }

    bool waitConnected()
    {
        return QTest::qWaitFor([this]() { return socket.state() == QAbstractSocket::ConnectedState; }, 20000);
    }
    /// Whether the server closed the connection within the time.
    bool waitClosed(int ms = 20000)
    {
        return QTest::qWaitFor([this]() { return socket.state() == QAbstractSocket::UnconnectedState; }, ms);
    }
    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }

    QTcpSocket socket;
    QByteArray received;
};

} // namespace

class TestPositionTcpServer : public QObject
{
    Q_OBJECT

private:
    GlobalSettings *m_settings = nullptr;
    std::unique_ptr<SensorManager> m_manager;
    quint16 m_port = 0;

    WebserverLocationSource *source() const
    {
        return qobject_cast<WebserverLocationSource *>(m_manager->currentSource());
    }

    /// Sends a request on a new connection; the reply once the server closed, or an empty
    /// array when it gave none within 300 ms (*open then tells whether it stayed open).
    QByteArray exchange(const QByteArray &request, bool *open = nullptr)
    {
        Client client(m_port);
        if (!client.waitConnected())
            return "not connected";
        client.send(request);
        const bool closed = client.waitClosed(request.startsWith("GET") ? 20000 : 300);
        if (open)
            *open = !closed;
        return client.received;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(useTestSettingsStore(QStringLiteral("VordanthisEndpointTest")),
                 "run through CTest: the test clears the settings store");
    }

    void init()
    {
        m_settings = freshSettings();
        m_port = freePort();
        m_settings->set_locationPluginType(SensorConstants::SPT_WebserverLocation);
        m_settings->set_locationWebserverPort(m_port);
        // Without a token unless a test sets one (tokenDrawnAtFirstStart tests the default).
        m_settings->set_locationWebserverTokenCleared(true);
        m_manager.reset(new SensorManager(nullptr));
        QVERIFY(source());
        QVERIFY(!source()->server()->isListening());
        m_manager->startTracking();
        QVERIFY(source()->isActive());
        QVERIFY(source()->server()->isListening());
    }

    void cleanup() { m_manager.reset(); }

    void cleanupTestCase() { delete GlobalSettings::instance(); }

    void requests_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QGeoPositionInfo>("position");

        const QGeoPositionInfo none;
        QTest::newRow("answered, with the time")
            << QString() << QByteArray("GET /?lat=47.5&lon=8.5&ts=1500000000 HTTP/1.1\r\n") << OK
            << position(QGeoCoordinate(47.5, 8.5), 1500000000000LL);
        QTest::newRow("every value") << QString()
                                     << QByteArray("GET /?lat=47.3769&lon=8.5417&ts=1500000000&alt=408&hacc=5&vacc=7"
                                                   "&speed=1.5&dir=90 HTTP/1.1\r\n")
                                     << OK
                                     << position(QGeoCoordinate(47.3769, 8.5417, 408), 1500000000000LL,
                                                 {{QGeoPositionInfo::HorizontalAccuracy, 5},
                                                  {QGeoPositionInfo::VerticalAccuracy, 7},
                                                  {QGeoPositionInfo::Direction, 90},
                                                  {QGeoPositionInfo::GroundSpeed, 1.5}});
        QTest::newRow("path ignored, keys in any case")
            << QString() << QByteArray("GET /anything?LAT=47.5&Lon=8.5&TS=1500000000\n") << OK
            << position(QGeoCoordinate(47.5, 8.5), 1500000000000LL);
        QTest::newRow("no query") << QString() << QByteArray("GET / HTTP/1.0\r\n") << MISSING << none;
        QTest::newRow("time missing") << QString() << QByteArray("GET /?lat=1&lon=2\r\n") << MISSING << none;
        QTest::newRow("a later key wins") << QString() << QByteArray("GET /?lat=47.5&lat=48&lon=8.5&ts=1\n") << OK
                                          << position(QGeoCoordinate(48, 8.5), 1000);
        QTest::newRow("percent escape is not a number")
            << QString() << QByteArray("GET /?lat=47%2E5&lon=8.5&ts=1\n") << MISSING << none;
        QTest::newRow("time not a number") << QString() << QByteArray("GET /?lat=1&lon=2&ts=soon\n") << MISSING << none;
        QTest::newRow("time not whole seconds")
            << QString() << QByteArray("GET /?lat=1&lon=2&ts=1.5\n") << MISSING << none;
        QTest::newRow("latitude not finite")
            << QString() << QByteArray("GET /?lat=nan&lon=2&ts=3\n") << MISSING << none;
        QTest::newRow("optional values that are not numbers left out")
            << QString() << QByteArray("GET /?lat=1&lon=2&ts=3&alt=high&speed=10&dir=x\n") << OK
            << position(QGeoCoordinate(1, 2), 3000, {{QGeoPositionInfo::GroundSpeed, 10}});
        QTest::newRow("pieces without one '=' ignored") << QString() << QByteArray("GET /?lat=1&lon=2&ts=3&a&b=c=d&&\n")
                                                        << OK << position(QGeoCoordinate(1, 2), 3000);
        QTest::newRow("latitude off the globe")
            << QString() << QByteArray("GET /?lat=95&lon=2&ts=3\n") << MISSING << none;
        QTest::newRow("latitude just off the globe")
            << QString() << QByteArray("GET /?lat=-90.000001&lon=2&ts=3\n") << MISSING << none;
        QTest::newRow("longitude off the globe")
            << QString() << QByteArray("GET /?lat=1&lon=180.5&ts=3\n") << MISSING << none;
        QTest::newRow("longitude far off the globe")
            << QString() << QByteArray("GET /?lat=1&lon=-1e300&ts=3\n") << MISSING << none;
        QTest::newRow("poles and date line") << QString() << QByteArray("GET /?lat=-90&lon=180&ts=3\n") << OK
                                             << position(QGeoCoordinate(-90, 180), 3000);
        QTest::newRow("zero byte ends the line")
            << QString() << QByteArray("GET /?lat=1&lon=2\0&ts=3\n", 24) << MISSING << none;
        QTest::newRow("POST gets no answer")
            << QString() << QByteArray("POST /?lat=1&lon=2&ts=3 HTTP/1.1\r\n") << QByteArray() << none;
        QTest::newRow("get in lower case gets no answer")
            << QString() << QByteArray("get /?lat=1&lon=2&ts=3\r\n") << QByteArray() << none;

        QTest::newRow("token: missing") << TOKEN << QByteArray("GET /?lat=47.5&lon=8.5&ts=1500000000 HTTP/1.1\r\n")
                                        << WRONG_TOKEN << none;
        QTest::newRow("token: wrong") << TOKEN
                                      << QByteArray("GET /?token=0123456789abcdef0123456789abcdee&lat=1&lon=2&ts=3\n")
                                      << WRONG_TOKEN << none;
        QTest::newRow("token: shorter") << TOKEN << QByteArray("GET /?token=0123456789abcdef&lat=1&lon=2&ts=3\n")
                                        << WRONG_TOKEN << none;
        QTest::newRow("token: no query") << TOKEN << QByteArray("GET / HTTP/1.0\r\n") << WRONG_TOKEN << none;
        QTest::newRow("token: right") << TOKEN << QByteArray("GET /?token=" + TOKEN.toLatin1() + "&lat=1&lon=2&ts=3\n")
                                      << OK << position(QGeoCoordinate(1, 2), 3000);
        QTest::newRow("token: key in capitals")
            << TOKEN << QByteArray("GET /?lat=1&lon=2&ts=3&Token=" + TOKEN.toLatin1() + "\n") << OK
            << position(QGeoCoordinate(1, 2), 3000);
        QTest::newRow("token: right, fields missing")
            << TOKEN << QByteArray("GET /?token=" + TOKEN.toLatin1() + "&lat=1\n") << MISSING << none;
        QTest::newRow("token: POST gets no answer")
            << TOKEN << QByteArray("POST / HTTP/1.0\r\n") << QByteArray() << none;
    }

    void requests()
    {
        QFETCH(QString, token);
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, reply);
        QFETCH(QGeoPositionInfo, position);
        m_settings->set_locationWebserverToken(token);
        QSignalSpy positions(m_manager.get(), &SensorManager::currentGeoPositionInfoChanged);
        bool open = false;
        QCOMPARE(exchange(request, &open), reply);
        QCOMPARE(open, reply.isEmpty());
        if (position.isValid()) {
            QCOMPARE(positions.count(), 1);
            QCOMPARE(positions.at(0).at(0).value<QGeoPositionInfo>(), position);
        } else {
            QCOMPARE(positions.count(), 0);
        }
    }

    // Without a choice of the user, the endpoint's first start draws a token and asks every
    // request for it; once the user switched it off, no token is drawn again.
    void tokenDrawnAtFirstStart()
    {
        m_manager.reset();
        m_settings = freshSettings();
        m_settings->set_locationPluginType(SensorConstants::SPT_WebserverLocation);
        m_settings->set_locationWebserverPort(m_port);
        QCOMPARE(m_settings->locationWebserverToken(), QString());
        QVERIFY(!m_settings->locationWebserverTokenCleared());
        m_manager.reset(new SensorManager(nullptr));
        m_manager->startTracking();
        QVERIFY(source()->server()->isListening());

        const QString token = m_settings->locationWebserverToken();
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(token).hasMatch(), qPrintable(token));
        QCOMPARE(QSettings().value(QStringLiteral("locationWebserverToken")).toString(), token);
        QVERIFY(m_manager->locationWebserverRequestTemplate().contains(QStringLiteral("/?token=") + token + "&"));
        const QByteArray request("GET /?lat=1&lon=2&ts=3 HTTP/1.1\r\n");
        QCOMPARE(exchange(request), WRONG_TOKEN);
        QCOMPARE(exchange("GET /?token=" + token.toLatin1() + "&lat=1&lon=2&ts=3 HTTP/1.1\r\n"), OK);

        // A restart keeps the token.
        m_manager->stopTracking();
        m_manager->startTracking();
        QCOMPARE(m_settings->locationWebserverToken(), token);

        // Switched off by the user: no token at the next start.
        m_manager->stopTracking();
        m_settings->set_locationWebserverTokenCleared(true);
        m_settings->set_locationWebserverToken(QString());
        m_manager->startTracking();
        QCOMPARE(m_settings->locationWebserverToken(), QString());
        QCOMPARE(exchange(request), OK);
    }

    void tokenSwitchedOffAgain()
    {
        const QByteArray request("GET /?lat=1&lon=2&ts=3 HTTP/1.1\r\n");
        m_settings->set_locationWebserverToken(TOKEN);
        QCOMPARE(exchange(request), WRONG_TOKEN);
        m_settings->set_locationWebserverToken(QString());
        QCOMPARE(exchange(request), OK);
    }

    void lineInTwoPackets()
    {
        QSignalSpy positions(m_manager.get(), &SensorManager::currentGeoPositionInfoChanged);
        Client client(m_port);
        QVERIFY(client.waitConnected());
        client.send("GET /?lat=1&lon=2&ts=3 HTTP/1.1\r");
        QTest::qWait(200);
        QVERIFY(client.received.isEmpty());
        QCOMPARE(positions.count(), 0);
        client.send("\n");
        QVERIFY(client.waitClosed());
        QCOMPARE(client.received, OK);
        QCOMPARE(positions.count(), 1);
    }

    void lineLengthBound_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("lineEnd");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("8 KiB") << PositionTcpServer::MaxRequestLine << true << OK;
        QTest::newRow("8 KiB + 1") << PositionTcpServer::MaxRequestLine + 1 << true << QByteArray();
        QTest::newRow("8 KiB + 2 without a line end") << PositionTcpServer::MaxRequestLine + 2 << false << QByteArray();
        QTest::newRow("much more without a line end") << 200000 << false << QByteArray();
    }

    void lineLengthBound()
    {
        QFETCH(int, length);
        QFETCH(bool, lineEnd);
        QByteArray line("GET /?lat=1&lon=2&ts=3&pad=");
        line.append(QByteArray(length - line.size(), 'x'));
        Client client(m_port);
        QVERIFY(client.waitConnected());
        client.send(lineEnd ? line + "\r\n" : line);
        QVERIFY(client.waitClosed());
        QTEST(client.received, "reply");
    }

    void idleConnectionsAreClosed_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("nothing sent") << QByteArray();
        QTest::newRow("half a line") << QByteArray("GET /?lat=1");
        QTest::newRow("a line that is not a GET") << QByteArray("HEAD / HTTP/1.0\r\n");
    }

    // Whatever came on it, a connection without an answer stays open until its idle time has
    // run out, and is then closed without an answer.
    void idleConnectionsAreClosed()
    {
        QFETCH(QByteArray, sent);
        PositionTcpServer *server = source()->server();
        QCOMPARE(server->idleTimeout(), PositionTcpServer::DefaultIdleTimeoutMs);
        // An hour for the first connection: its idle time cannot run out while the test looks.
        server->setIdleTimeout(3600000);
        Client waiting(m_port);
        QVERIFY(waiting.waitConnected());
        if (!sent.isEmpty())
            waiting.send(sent);
        QTRY_COMPARE_WITH_TIMEOUT(server->connectionCount(), 1, 20000);
        // 300 ms for the second one, which gets the same.
        server->setIdleTimeout(300);
        Client idle(m_port);
        QVERIFY(idle.waitConnected());
        if (!sent.isEmpty())
            idle.send(sent);
        QVERIFY(idle.waitClosed());
        QVERIFY(idle.received.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(server->connectionCount(), 1, 20000);
        // The first one's bytes came before the second connection: read long ago, and still open.
        QCOMPARE(waiting.socket.state(), QAbstractSocket::ConnectedState);
        QVERIFY(waiting.received.isEmpty());
        waiting.socket.disconnectFromHost();
        QTRY_COMPARE_WITH_TIMEOUT(server->connectionCount(), 0, 20000);
    }

    void seventeenthConnectionIsClosed()
    {
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < PositionTcpServer::MaxConnections; ++i) {
            clients.emplace_back(new Client(m_port));
            QVERIFY(clients.back()->waitConnected());
        }
        TRY_COMPARE(source()->server()->connectionCount(), PositionTcpServer::MaxConnections);
        Client extra(m_port);
        QVERIFY(extra.waitClosed());
        QVERIFY(extra.received.isEmpty());
        QCOMPARE(source()->server()->connectionCount(), PositionTcpServer::MaxConnections);

        // The open ones are still served, and once one ends a new one is taken.
        clients.front()->send("GET /?lat=1&lon=2&ts=3\n");
        QVERIFY(clients.front()->waitClosed());
        QCOMPARE(clients.front()->received, OK);
        TRY_COMPARE(source()->server()->connectionCount(), PositionTcpServer::MaxConnections - 1);
        QCOMPARE(exchange("GET /?lat=1&lon=2&ts=4\n"), OK);
    }

    void clientResetsRightAfterSending_data()
    {
        QTest::addColumn<bool>("whileHandled");
        QTest::newRow("before the server reads") << false;
        QTest::newRow("while the server handles the request") << true;
    }

    void clientResetsRightAfterSending()
    {
        QFETCH(bool, whileHandled);
        QSignalSpy positions(m_manager.get(), &SensorManager::currentGeoPositionInfoChanged);
        for (int i = 0; i < 20; ++i) {
            QTcpSocket client;
            // A linger time of 0 makes the close a reset.
            const auto reset = [&client]() {
                const linger immediately{1, 0};
                setsockopt(int(client.socketDescriptor()), SOL_SOCKET, SO_LINGER, &immediately, sizeof(immediately));
                client.abort();
            };
            QMetaObject::Connection handled;
            if (whileHandled)
                handled = connect(m_manager.get(), &SensorManager::currentGeoPositionInfoChanged, this, reset);
            client.connectToHost(QHostAddress::LocalHost, m_port);
            QVERIFY(client.waitForConnected(20000));
            client.write(QByteArray("GET /?lat=1&lon=2&ts=") + QByteArray::number(i + 1) + "\r\n");
            QVERIFY(client.waitForBytesWritten(20000));
            if (whileHandled)
                TRY_VERIFY(client.state() == QAbstractSocket::UnconnectedState);
            else
                reset();
            disconnect(handled);
            QTest::qWait(i % 2 ? 0 : 20);
        }
        TRY_COMPARE(source()->server()->connectionCount(), 0);
        // The server goes on serving.
        QCOMPARE(exchange("GET /?lat=1&lon=2&ts=100\n"), OK);
        QVERIFY(positions.count() >= 1);
    }

    void portInUse()
    {
        m_manager->stopTracking();
        QVERIFY(!source()->server()->isListening());
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::Any, m_port));
        QSignalSpy messages(m_manager.get(), &SensorManager::showErrorMessage);
        m_manager->startTracking();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), Translator::instance()->strGPSError());
        QVERIFY(!source()->isActive());
        QVERIFY(!m_manager->isTracking());
        QCOMPARE(m_manager->gpsState(), SensorManager::GS_Idle);
    }

    // Recording onto a database whose file cannot grow (a full disk): every position that
    // could not be stored is answered with an error; the user is told once, the log says it
    // once.
    void pointThatCannotBeStoredIsAnError()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        FullDatabase database(dir.filePath(QStringLiteral("maindb.sqlite")));
        QVERIFY(database.isOpen());
        m_manager->setDatabaseManager(&database);
        auto *track = new Track(QDateTime::currentDateTimeUtc(), QStringLiteral("recorded"), QString(), 0, 0, 0);
        track->setParent(m_manager.get());
        m_manager->startTrackRecording(track);
        QVERIFY(track->dbRowId() > 0);
        database.fill();
        QSignalSpy messages(m_manager.get(), &SensorManager::showErrorMessage);
        WarningRecorder warnings;

        // Points 100 m and 10 s apart until the file is full, then two more.
        const QGeoCoordinate start(47.0, 8.0);
        int stored = 0;
        int refused = 0;
        for (int i = 0; i < 2000 && refused < 3; ++i) {
            const QGeoCoordinate at = start.atDistanceAndAzimuth(100.0 * i, 0);
            const QByteArray request = QStringLiteral("GET /?lat=%1&lon=%2&ts=%3&hacc=5\n")
                                           .arg(at.latitude(), 0, 'f', 7)
                                           .arg(at.longitude(), 0, 'f', 7)
                                           .arg(1500000000 + 10 * i)
                                           .toLatin1();
            const QByteArray reply = exchange(request);
            if (reply == OK) {
                QCOMPARE(refused, 0);
                ++stored;
            } else {
                QCOMPARE(reply, NOT_STORED);
                ++refused;
            }
        }
        QCOMPARE(refused, 3);
        QVERIFY(stored > 0);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(),
                 Translator::instance()->strRecordingPointsNotSaved().arg(QStringLiteral("database or disk is full")));
        QCOMPARE(warnings.take(), QStringList{"Recording: points cannot be saved: database or disk is full"});
        m_manager->stopTrackRecording();
        m_manager->setDatabaseManager(nullptr);
        bool ok = false;
        const QList<TrackSegment *> segments = database.loadTrackSegments(track->dbRowId(), &ok);
        QVERIFY(ok);
        QCOMPARE(segments.size(), 1);
        const QList<TrackPoint *> points = database.loadSegmentPoints(segments.first()->dbRowId(), &ok);
        QCOMPARE(points.size(), stored);
        qDeleteAll(points);
        qDeleteAll(segments);
    }

    void stopKeepsOpenConnections()
    {
        Client client(m_port);
        QVERIFY(client.waitConnected());
        TRY_COMPARE(source()->server()->connectionCount(), 1);
        m_manager->stopTracking();
        QVERIFY(!source()->isActive());
        QVERIFY(!source()->server()->isListening());
        client.send("GET /?lat=1&lon=2&ts=3\n");
        QVERIFY(client.waitClosed());
        QCOMPARE(client.received, OK);
    }
};

QTEST_GUILESS_MAIN(TestPositionTcpServer)
#include "tst_positiontcpserver.moc"
