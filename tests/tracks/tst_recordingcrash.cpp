// Crash safety of recording: a program records the positions sent to its position endpoint
// and is killed with SIGKILL after a number of answered requests; the database is then
// intact and holds every answered point.

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/storage/storagetesthelpers.h"
#include "support/testpaths.h"
#include "tracks/sensortestsupport.h"

class TestRecordingCrash : public QObject
{
    Q_OBJECT

private slots:
    void answeredPointsSurviveAKill_data()
    {
        QTest::addColumn<int>("answered");
        QTest::newRow("1") << 1;
        QTest::newRow("40") << 40;
    }

    void answeredPointsSurviveAKill()
    {
        QFETCH(int, answered);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("maindb.sqlite"));
        const quint16 port = sensortest::freePort();
        QProcess helper;
        helper.start(testpaths::build(RECORDING_HELPER), {path, QString::number(port)});
        QVERIFY(helper.waitForStarted());
        QVERIFY2(helper.waitForReadyRead(20000), helper.readAllStandardError().constData());
        const QByteArray ready = helper.readLine().trimmed();
        QVERIFY2(ready.startsWith("ready "), ready.constData());
        const qlonglong segmentId = ready.mid(6).toLongLong();
        QVERIFY(segmentId > 0);

        for (int i = 0; i < answered; ++i) {
            QTcpSocket client;
            client.connectToHost(QHostAddress::LocalHost, port);
            QVERIFY(client.waitForConnected(20000));
            client.write(QStringLiteral("GET /?lat=%1&lon=8.5&ts=%2&hacc=5 HTTP/1.1\r\n")
                             .arg(47.0 + i * 0.001, 0, 'f', 6)
                             .arg(1500000000 + 2 * i)
                             .toLatin1());
            QByteArray reply;
            while (client.waitForReadyRead(20000))
                reply += client.readAll();
            reply += client.readAll();
            QVERIFY2(reply.endsWith("{\"result\":\"ok\"}"), reply.constData());
        }
        helper.kill();
        QVERIFY(helper.waitForFinished(5000));
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);

        QCOMPARE(storagetest::query(path, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
        QCOMPARE(storagetest::query(
                     path, QStringLiteral("SELECT count(*) FROM TRACK_POINT WHERE segment_id=%1").arg(segmentId)),
                 QStringList{QString::number(answered)});
    }
};

QTEST_GUILESS_MAIN(TestRecordingCrash)
#include "tst_recordingcrash.moc"
