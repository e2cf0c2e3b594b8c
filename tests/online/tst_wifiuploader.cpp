#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include "online/wifiuploader.h"
#include "online/wifiuploaderaccesscode.h"
#include "settings/globalsettings.h"
#include "support/loopback.h"
#include "ui/translator.h"

namespace {

/// A port that was free a moment ago.
quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

const QRegularExpression LOOPBACK_STATUS(QStringLiteral("^http://127\\.0\\.0\\.1:(\\d+)/([0-9a-hjkmnp-tv-z]{8})/$"));

} // namespace

// The uploader's life: state and status through start, stop and restart, the start error on a
// taken port, and the port freed when a running uploader is destroyed. Requests are in
// tst_wifiuploaderrequests.
class TestWifiUploader : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    quint16 usePort(quint16 port)
    {
        GlobalSettings::instance()->set_wifiServerPort(port);
        return port;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_folder.isValid());
    }

    void stateAndStatusThroughStartStopAndRestart()
    {
        WifiUploader uploader;
        QCOMPARE(uploader.serverState(), WifiUploader::ST_Idle);
        QCOMPARE(uploader.statusString(), QString());
        uploader.setListenAddresses({QHostAddress::LocalHost});
        uploader.setFolder(m_folder.path());
        QSignalSpy stateSpy(&uploader, &WifiUploader::serverStateChanged);
        QSignalSpy statusSpy(&uploader, &WifiUploader::statusStringChanged);
        const quint16 port = usePort(freePort());

        uploader.startListening();
        QCOMPARE(uploader.serverState(), WifiUploader::ST_Running);
        QCOMPARE(uploader.serverPort(), port);
        const QRegularExpressionMatch first = LOOPBACK_STATUS.match(uploader.statusString());
        QVERIFY2(first.hasMatch(), qPrintable(uploader.statusString()));
        QCOMPARE(first.captured(1).toInt(), int(port));
        QCOMPARE(stateSpy.count(), 1);
        QCOMPARE(stateSpy.last().first().value<WifiUploader::ServerState>(), WifiUploader::ST_Running);
        QCOMPARE(statusSpy.count(), 1);
        QCOMPARE(statusSpy.last().first().toString(), uploader.statusString());

        // A start while running restarts with a fresh access code; the state does not change.
        uploader.startListening();
        QCOMPARE(uploader.serverState(), WifiUploader::ST_Running);
        const QRegularExpressionMatch second = LOOPBACK_STATUS.match(uploader.statusString());
        QVERIFY(second.hasMatch());
        QCOMPARE(stateSpy.count(), 1);
        QCOMPARE(statusSpy.count(), second.captured(2) == first.captured(2) ? 1 : 2);

        uploader.stopListening();
        QCOMPARE(uploader.serverState(), WifiUploader::ST_Idle);
        QCOMPARE(uploader.statusString(), Translator::instance()->strIdle());
        QCOMPARE(uploader.serverPort(), quint16(0));
        QCOMPARE(stateSpy.count(), 2);
        QCOMPARE(stateSpy.last().first().value<WifiUploader::ServerState>(), WifiUploader::ST_Idle);

        // A second stop changes nothing and says nothing.
        const int statusChanges = statusSpy.count();
        uploader.stopListening();
        QCOMPARE(stateSpy.count(), 2);
        QCOMPARE(statusSpy.count(), statusChanges);

        // The same port can be used again at once.
        uploader.startListening();
        QCOMPARE(uploader.serverState(), WifiUploader::ST_Running);
        QCOMPARE(uploader.serverPort(), port);
        QVERIFY(LOOPBACK_STATUS.match(uploader.statusString()).hasMatch());
        QCOMPARE(stateSpy.count(), 3);
    }

    // By default the uploader listens on every address and shows an IPv4 address of the
    // machine that others on the network can reach (loopback only when there is none).
    void listensOnAllAddressesByDefault()
    {
        WifiUploader uploader;
        uploader.setFolder(m_folder.path());
        const quint16 port = usePort(freePort());
        uploader.startListening();
        QCOMPARE(uploader.serverState(), WifiUploader::ST_Running);
        const QRegularExpression status(QStringLiteral("^http://([0-9.]+):(\\d+)/([0-9a-z]{8})/$"));
        const QRegularExpressionMatch match = status.match(uploader.statusString());
        QVERIFY2(match.hasMatch(), qPrintable(uploader.statusString()));
        const QHostAddress shown(match.captured(1));
        QCOMPARE(shown.protocol(), QAbstractSocket::IPv4Protocol);
        QCOMPARE(match.captured(2).toInt(), int(port));

        // Reached on loopback as well.
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(
            QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/%2/").arg(port).arg(match.captured(3)))));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(10000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        delete reply;
    }

    // A peer that opens 32 connections and sends one byte on each (no access code needed)
    // holds only its own share: another address (::1) is served meanwhile, and the peer itself
    // once its first request lines are overdue. Without an IPv6 loopback the other address is
    // not tried, and the test says so once the rest has passed.
    void onePeerCannotLockOthersOut()
    {
        WifiUploader uploader;
        uploader.setFolder(m_folder.path());
        const quint16 port = usePort(freePort());
        uploader.startListening();
        QCOMPARE(uploader.serverState(), WifiUploader::ST_Running);
        const QString code = uploader.statusString().section(QLatin1Char('/'), 3, 3);
        QCOMPARE(code.size(), WifiUploaderAccessCode::Length);

        std::vector<std::unique_ptr<QTcpSocket>> held;
        for (int i = 0; i < 32; ++i) {
            held.emplace_back(new QTcpSocket);
            held.back()->connectToHost(QHostAddress::LocalHost, port);
            QVERIFY(held.back()->waitForConnected(20000));
            held.back()->write("G");
        }
        const auto open = [&held]() {
            return std::count_if(held.begin(), held.end(), [](const std::unique_ptr<QTcpSocket> &socket) {
                return socket->state() == QAbstractSocket::ConnectedState;
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(open() < 32, 20000);

        QNetworkAccessManager manager;
        const auto status = [&manager, port, code](const QString &host) {
            QNetworkReply *reply =
                manager.get(QNetworkRequest(QUrl(QStringLiteral("http://%1:%2/%3/").arg(host).arg(port).arg(code))));
            QSignalSpy finished(reply, &QNetworkReply::finished);
            finished.wait(20000);
            const int answer = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            delete reply;
            return answer;
        };
        const bool ipv6 = hasIpv6Loopback();
        if (ipv6)
            QCOMPARE(status(QStringLiteral("[::1]")), 200);

        QTRY_COMPARE_WITH_TIMEOUT(open(), std::ptrdiff_t(0), 20000);
        QCOMPARE(status(QStringLiteral("127.0.0.1")), 200);
        if (!ipv6)
            QSKIP(NO_IPV6_LOOPBACK);
    }

    void takenPortGivesTheStartError_data()
    {
        QTest::addColumn<int>("heldAddress"); // a QHostAddress::SpecialAddress
        QTest::addColumn<bool>("defaultAddresses");
        QTest::addColumn<bool>("runningBefore");
        QTest::newRow("loopback taken") << int(QHostAddress::LocalHost) << false << false;
        QTest::newRow("every address taken") << int(QHostAddress::Any) << true << false;
        QTest::newRow("restart on a taken port") << int(QHostAddress::LocalHost) << false << true;
    }

    void takenPortGivesTheStartError()
    {
        QFETCH(int, heldAddress);
        QFETCH(bool, defaultAddresses);
        QFETCH(bool, runningBefore);

        WifiUploader uploader;
        uploader.setFolder(m_folder.path());
        if (!defaultAddresses)
            uploader.setListenAddresses({QHostAddress::LocalHost});
        if (runningBefore) {
            usePort(freePort());
            uploader.startListening();
            QCOMPARE(uploader.serverState(), WifiUploader::ST_Running);
        }
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::SpecialAddress(heldAddress), 0));
        const quint16 port = usePort(holder.serverPort());
        QSignalSpy stateSpy(&uploader, &WifiUploader::serverStateChanged);
        QSignalSpy statusSpy(&uploader, &WifiUploader::statusStringChanged);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot listen on any address")));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Failed to start server on port %1.").arg(port)));
        uploader.startListening();
        QCOMPARE(uploader.serverState(), WifiUploader::ST_Idle);
        QCOMPARE(uploader.statusString(), Translator::instance()->strWifiUploaderStartError());
        QCOMPARE(uploader.serverPort(), quint16(0));
        QCOMPARE(stateSpy.count(), runningBefore ? 1 : 0);
        QCOMPARE(statusSpy.count(), 1);

        // Once the port is free again, a new start succeeds.
        holder.close();
        uploader.startListening();
        QCOMPARE(uploader.serverState(), WifiUploader::ST_Running);
    }

    void destroyingARunningUploaderFreesThePort()
    {
        auto *uploader = new WifiUploader;
        uploader->setListenAddresses({QHostAddress::LocalHost});
        uploader->setFolder(m_folder.path());
        const quint16 port = usePort(freePort());
        uploader->startListening();
        QCOMPARE(uploader->serverState(), WifiUploader::ST_Running);
        QTcpServer other;
        QVERIFY(!other.listen(QHostAddress::LocalHost, port));

        delete uploader;
        QVERIFY2(other.listen(QHostAddress::LocalHost, port), qPrintable(other.errorString()));
    }

    void accessCodes()
    {
        const QByteArray code = WifiUploaderAccessCode::generate();
        QCOMPARE(code.size(), WifiUploaderAccessCode::Length);
        QVERIFY(
            QRegularExpression(QStringLiteral("^[0-9a-hjkmnp-tv-z]{8}$")).match(QString::fromLatin1(code)).hasMatch());
        QVERIFY(WifiUploaderAccessCode::generate() != code || WifiUploaderAccessCode::generate() != code);

        QVERIFY(WifiUploaderAccessCode::matches("0a1b2c3d", QStringLiteral("0a1b2c3d")));
        QVERIFY(WifiUploaderAccessCode::matches("0a1b2c3d", QStringLiteral("OA1B2C3D")));
        QVERIFY(WifiUploaderAccessCode::matches("0a1b2c3d", QStringLiteral("oaIb2c3d")));
        QVERIFY(WifiUploaderAccessCode::matches("0a1b2c3d", QStringLiteral("0aLb2c3d")));
        QVERIFY(!WifiUploaderAccessCode::matches("0a1b2c3d", QStringLiteral("0a1b2c3e")));
        QVERIFY(!WifiUploaderAccessCode::matches("0a1b2c3d", QStringLiteral("0a1b2c3")));
        QVERIFY(!WifiUploaderAccessCode::matches("0a1b2c3d", QStringLiteral("0a1b2c3dd")));
        QVERIFY(!WifiUploaderAccessCode::matches("0a1b2c3d", QStringLiteral("0a1b2c3\u00e4")));
        QVERIFY(!WifiUploaderAccessCode::matches("0a1b2c3d", QString()));
        // Without a code (an idle uploader) nothing matches.
        QVERIFY(!WifiUploaderAccessCode::matches(QByteArray(), QStringLiteral("0a1b2c3d")));
        QVERIFY(!WifiUploaderAccessCode::matches(QByteArray(), QString()));
    }
};

QTEST_GUILESS_MAIN(TestWifiUploader)
#include "tst_wifiuploader.moc"
