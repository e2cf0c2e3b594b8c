#include <QCoreApplication>
#include <QLocale>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrlQuery>

#include "search/abstractsearchprovider.h"
#include "search/reversegeocodefetcher.h"
#include "settings/datadownloader.h"
#include "settings/onlineservicetable.h"
#include "support/fakehttpserver.h"

Q_DECLARE_METATYPE(FakeHttpResponse)

namespace {

const QString REVERSE_PATH = QStringLiteral("/nominatim/reverse");

} // namespace

// The place name at a coordinate from the Nominatim "reverse" request, against the loopback
// server: the request, the answers that name a place and every answer that does not.
class TestReverseGeoCodeFetcher : public QObject
{
    Q_OBJECT

private:
    FakeHttpServer m_server;

    // The name one fetch answers with; the fetch must end within the test's limit.
    QString fetchName(ReverseGeoCodeFetcher &fetcher, const QGeoCoordinate &coordinate)
    {
        QSignalSpy finished(&fetcher, &ReverseGeoCodeFetcher::finished);
        fetcher.fetch(coordinate);
        if (!finished.wait(20000) || finished.count() != 1)
            return QStringLiteral("<no single answer>");
        return finished.first().first().toString();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        // A default locale with a decimal comma: the coordinates must not follow it.
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        QVERIFY(m_server.isListening());
        OnlineServiceTable::setTestServer(m_server.url("/"));
    }

    void cleanupTestCase() { OnlineServiceTable::setTestServer(QUrl()); }

    void init() { m_server.clearRequests(); }

    void request()
    {
        m_server.setResponse(REVERSE_PATH, FakeHttpResponse::ok("{\"display_name\":\"Here\"}", "application/json"));
        ReverseGeoCodeFetcher fetcher;
        QCOMPARE(fetchName(fetcher, QGeoCoordinate(47.123456789, -8.5)), QStringLiteral("Here"));

        QCOMPARE(m_server.requests().size(), 1);
        const FakeHttpRequest sent = m_server.requests().first();
        QCOMPARE(sent.method, QByteArray("GET"));
        QCOMPARE(sent.path, REVERSE_PATH);
        const QUrlQuery query(sent.query);
        QCOMPARE(query.queryItemValue(QStringLiteral("format")), QStringLiteral("jsonv2"));
        QCOMPARE(query.queryItemValue(QStringLiteral("lat")), QStringLiteral("47.1234568"));
        QCOMPARE(query.queryItemValue(QStringLiteral("lon")), QStringLiteral("-8.5000000"));
        QCOMPARE(QString::fromUtf8(sent.header("User-Agent")), AbstractSearchProvider::defaultUserAgent());
        QVERIFY(sent.header("Authorization").isEmpty());
        QVERIFY(sent.header("Cookie").isEmpty());
    }

    void answers_data()
    {
        QTest::addColumn<FakeHttpResponse>("response");
        QTest::addColumn<QString>("expected");

        const QString longName(600, QLatin1Char('x'));
        QTest::newRow("display_name") << FakeHttpResponse::ok("{\"display_name\":\" Rue 1, Town \"}")
                                      << QStringLiteral("Rue 1, Town");
        QTest::newRow("long name cut to 500")
            << FakeHttpResponse::ok(QByteArray("{\"display_name\":\"") + longName.toUtf8() + "\"}")
            << QString(500, QLatin1Char('x'));
        QTest::newRow("no display_name") << FakeHttpResponse::ok("{\"error\":\"Unable to geocode\"}") << QString();
        QTest::newRow("display_name not a text") << FakeHttpResponse::ok("{\"display_name\":12}") << QString();
        QTest::newRow("not JSON") << FakeHttpResponse::ok("<html>busy</html>") << QString();
        QTest::newRow("JSON array") << FakeHttpResponse::ok("[{\"display_name\":\"x\"}]") << QString();
        QByteArray large = "{\"display_name\":\"big\",\"pad\":\"" + QByteArray(100 * 1024, 'a') + "\"}";
        QTest::newRow("100 KiB") << FakeHttpResponse::ok(large) << QString();
        QTest::newRow("HTTP 500") << FakeHttpResponse::error(500, "{\"display_name\":\"x\"}") << QString();
    }
    void answers()
    {
        QFETCH(FakeHttpResponse, response);
        QFETCH(QString, expected);
        m_server.setResponse(REVERSE_PATH, response);
        ReverseGeoCodeFetcher fetcher;
        QCOMPARE(fetchName(fetcher, QGeoCoordinate(1, 2)), expected);
    }

    void surrogatePairNotSplit()
    {
        QString name(499, QLatin1Char('a'));
        name += QString::fromUcs4(U"\U0001F600tail");
        const QByteArray reply = QByteArray("{\"display_name\":\"") + name.toUtf8() + "\"}";
        QCOMPARE(ReverseGeoCodeFetcher::placeNameFromReply(reply), QString(499, QLatin1Char('a')));
    }

    void stallEndsAfterTimeout()
    {
        FakeHttpResponse stall = FakeHttpResponse::ok("{\"display_name\":\"late\"}");
        stall.neverAnswer = true;
        m_server.setResponse(REVERSE_PATH, stall);
        ReverseGeoCodeFetcher fetcher;
        QCOMPARE(fetcher.timeoutMs(), 10000);
        fetcher.setTimeoutMs(200);
        QCOMPARE(fetchName(fetcher, QGeoCoordinate(1, 2)), QString());
    }

    // A byte now and then keeps the time-out away, not the deadline.
    void drippingAnswerEndsAtTheDeadline()
    {
        FakeHttpResponse drip = FakeHttpResponse::ok(QByteArray(400, ' ') + "{\"display_name\":\"late\"}");
        drip.chunkSize = 1;
        drip.chunkIntervalMs = 100;
        m_server.setResponse(REVERSE_PATH, drip);
        ReverseGeoCodeFetcher fetcher;
        auto *downloader = fetcher.findChild<DataDownloader *>();
        QVERIFY(downloader);
        QCOMPARE(downloader->deadlineMs(), ReverseGeoCodeFetcher::DEADLINE_MS);
        downloader->update_deadlineMs(1500);
        QCOMPARE(fetchName(fetcher, QGeoCoordinate(1, 2)), QString());
        m_server.closeOpenConnections();
    }

    void secondFetchWhileRunningIgnored()
    {
        FakeHttpResponse slow = FakeHttpResponse::ok("{\"display_name\":\"one\"}");
        slow.delayMs = 300;
        m_server.setResponse(REVERSE_PATH, slow);
        ReverseGeoCodeFetcher fetcher;
        QSignalSpy finished(&fetcher, &ReverseGeoCodeFetcher::finished);
        fetcher.fetch(QGeoCoordinate(1, 2));
        fetcher.fetch(QGeoCoordinate(3, 4));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QCOMPARE(finished.first().first().toString(), QStringLiteral("one"));
        QCOMPARE(m_server.requestCount(REVERSE_PATH), 1);
    }
};

QTEST_MAIN(TestReverseGeoCodeFetcher)
#include "tst_reversegeocodefetcher.moc"
