// A failure is told once per source and cause until the source works again, and the reason
// of a failed transfer reads as the user's words for it.

#include <QTest>

#include "settings/failurenotices.h"
#include "settings/networktransfer.h"

class TestFailureNotices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void toldOncePerSourceAndCause()
    {
        FailureNotices notices;
        QVERIFY(notices.shouldTell(QStringLiteral("1"), QStringLiteral("tiles.example\nhost not found")));
        for (int attempt = 0; attempt < 50; ++attempt)
            QVERIFY(!notices.shouldTell(QStringLiteral("1"), QStringLiteral("tiles.example\nhost not found")));
        // Another cause of the same source, and the same cause of another source, are news.
        QVERIFY(notices.shouldTell(QStringLiteral("1"), QStringLiteral("tiles.example\ntime-out")));
        QVERIFY(notices.shouldTell(QStringLiteral("2"), QStringLiteral("tiles.example\nhost not found")));
        QCOMPARE(notices.failingSources(), 2);

        // Once the source works, a failure of it is told again; the other source keeps its record.
        notices.succeeded(QStringLiteral("1"));
        QCOMPARE(notices.failingSources(), 1);
        QVERIFY(notices.shouldTell(QStringLiteral("1"), QStringLiteral("tiles.example\nhost not found")));
        QVERIFY(!notices.shouldTell(QStringLiteral("2"), QStringLiteral("tiles.example\nhost not found")));
        notices.succeeded(QStringLiteral("unknown"));
        QCOMPARE(notices.failingSources(), 2);
    }

    void failureReason_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("host not found") << int(QNetworkReply::HostNotFoundError) << 0 << "host not found";
        QTest::newRow("refused") << int(QNetworkReply::ConnectionRefusedError) << 0 << "connection refused";
        QTest::newRow("time-out") << int(QNetworkReply::TimeoutError) << 0 << "time-out";
        QTest::newRow("transfer time-out") << int(QNetworkReply::OperationCanceledError) << 0 << "time-out";
        QTest::newRow("server error with status") << int(QNetworkReply::InternalServerError) << 500 << "HTTP error 500";
        QTest::newRow("forbidden with status") << int(QNetworkReply::ContentAccessDenied) << 403 << "HTTP error 403";
        QTest::newRow("server error without status")
            << int(QNetworkReply::ServiceUnavailableError) << 0 << "the server answered with an error";
        QTest::newRow("content error without status")
            << int(QNetworkReply::ContentNotFoundError) << 0 << "the server answered with an error";
        QTest::newRow("answer that is no image")
            << int(QNetworkReply::UnknownContentError) << 200 << "the answer is no image";
        QTest::newRow("unknown content error of a 4xx")
            << int(QNetworkReply::UnknownContentError) << 0 << "the server answered with an error";
        QTest::newRow("protocol failure") << int(QNetworkReply::ProtocolFailure) << 0 << "network error";
        QTest::newRow("a failure of the reply's own") << int(QNetworkReply::NoError) << 0 << "network error";
    }
    void failureReason()
    {
        QFETCH(int, error);
        QFETCH(int, status);
        QFETCH(QString, reason);
        QCOMPARE(NetworkTransfer::failureReason(QNetworkReply::NetworkError(error), status), reason);
    }
};

QTEST_GUILESS_MAIN(TestFailureNotices)
#include "tst_failurenotices.moc"
