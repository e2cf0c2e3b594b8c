// The sending URL of a live-tracking service: the credentials, the seventeen position
// placeholders with their number formats, and the background request of one position.

#include <QLocale>
#include <QTest>

#include <clocale>
#include <memory>

#include "online/positionplaceholders.h"
#include "settings/backgroundnetworkrequest.h"
#include "tracks/trackpoint.h"

Q_DECLARE_METATYPE(TrackPoint)

namespace {

const QDateTime SEND_TIME = QDateTime::fromMSecsSinceEpoch(1700000000999LL, Qt::UTC);

// Every value set, none of them zero.
TrackPoint fullPoint()
{
    TrackPoint point(QGeoCoordinate(47.1234567, 11.7654321, 1234.567),
                     QDateTime::fromMSecsSinceEpoch(1600000000750LL, Qt::UTC));
    point.speed = 12.345f;
    point.course = 271.5f;
    point.distance = 15.25f;
    point.watt = 230.5f;
    point.bpm = 142;
    point.cadence = 88;
    point.temperature = -3.5f;
    point.lightintensity = 1500.25f;
    point.humidity = 65.5f;
    point.heartBeats = 9999;
    point.calories = 512;
    point.airPressure = 1013;
    point.steps = 4321;
    point.dbRowId = 77;
    return point;
}

const char *const ALL_PLACEHOLDERS =
    "lat={lat}&lon={lon}&alt={alt}&hf={hf}&cad={cad}&pt={pt}&st={st}&cal={cal}&course={course}&dst={dst}"
    "&speed={speed}&power={power}&temp={temp}&lightint={lightint}&hum={hum}&ap={ap}&steps={steps}";

} // namespace

class TestPositionPlaceholders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void cleanupTestCase()
    {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, "C");
    }

    void fillsPlaceholders_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<TrackPoint>("point");
        QTest::addColumn<QString>("expected");

        QTest::newRow("every placeholder")
            << QString::fromLatin1(ALL_PLACEHOLDERS) << fullPoint()
            << "lat=47.123457&lon=11.765432&alt=1234.57&hf=142&cad=88&pt=1600000000&st=1700000000&cal=512"
               "&course=271.50&dst=15.25&speed=12.35&power=230.50&temp=-3.50&lightint=1500.25&hum=65.50"
               "&ap=1013&steps=4321";

        TrackPoint south = fullPoint();
        south.setCoordinate(QGeoCoordinate(-33.8688, -151.2093, -12.3));
        QTest::newRow("negative coordinates keep 6 decimals")
            << "{lat},{lon},{alt}" << south << "-33.868800,-151.209300,-12.30";

        TrackPoint noAltitude = fullPoint();
        noAltitude.setCoordinate(QGeoCoordinate(1.5, 2.5));
        QTest::newRow("missing altitude") << "ele={alt}" << noAltitude << "ele=nan";

        TrackPoint recorded(QGeoCoordinate(0, 0, 0), QDateTime::fromSecsSinceEpoch(5, Qt::UTC));
        QTest::newRow("sensor values of a recorded point are zero")
            << "{power},{temp},{lightint},{hum},{course},{dst},{speed}|{hf},{cad},{cal},{ap},{steps}" << recorded
            << "0.00,0.00,0.00,0.00,0.00,0.00,0.00|0,0,0,0,0";

        QTest::newRow("times in whole seconds") << "{pt}/{st}" << fullPoint() << "1600000000/1700000000";
        QTest::newRow("a placeholder twice")
            << "{lat}-{lat}&{steps}{steps}" << fullPoint() << "47.123457-47.123457&43214321";
        QTest::newRow("unknown and differently cased braces stay")
            << "{latitude}{LAT}{tf}{}" << fullPoint() << "{latitude}{LAT}{tf}{}";
        QTest::newRow("heart beats and row id have none")
            << "{heartBeats}{dbRowId}" << fullPoint() << "{heartBeats}{dbRowId}";
        QTest::newRow("no placeholders") << "http://127.0.0.1/x?a=1" << fullPoint() << "http://127.0.0.1/x?a=1";
    }

    void fillsPlaceholders()
    {
        QFETCH(QString, url);
        QFETCH(TrackPoint, point);
        QFETCH(QString, expected);
        QCOMPARE(fillPositionPlaceholders(url, &point, SEND_TIME), expected);

        // The same texts whatever the user's locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        const QString german = fillPositionPlaceholders(url, &point, SEND_TIME);
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, "C");
        QCOMPARE(german, expected);
    }

    // The point is read during the call only.
    void pointMayGoAfterTheCall()
    {
        auto *point = new TrackPoint(fullPoint());
        const QString url = fillPositionPlaceholders(QStringLiteral("{lat}"), point, SEND_TIME);
        delete point;
        QCOMPARE(url, QStringLiteral("47.123457"));
        QCOMPARE(fillPositionPlaceholders(QStringLiteral("{lat}"), nullptr, SEND_TIME), QStringLiteral("{lat}"));
    }

    void insertsCredentials_data()
    {
        QTest::addColumn<QString>("urlTemplate");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "u=%1&p=%2"
                               << "walker"
                               << "1234"
                               << "u=walker&p=1234";
        QTest::newRow("every occurrence") << "%1/%2/%1/%2"
                                          << "a"
                                          << "b"
                                          << "a/b/a/b";
        QTest::newRow("empty credentials") << "u=%1&p=%2"
                                           << ""
                                           << ""
                                           << "u=&p=";
        QTest::newRow("query characters are encoded") << "u=%1&p=%2"
                                                      << "a&b=c #d+"
                                                      << "x?y/z"
                                                      << "u=a%26b%3Dc%20%23d%2B&p=x%3Fy%2Fz";
        QTest::newRow("unreserved characters stay") << "u=%1"
                                                    << "Az09-._~"
                                                    << ""
                                                    << "u=Az09-._~";
        QTest::newRow("utf-8 bytes") << "u=%1" << QString::fromUtf8("Jörg") << ""
                                     << "u=J%C3%B6rg";
        QTest::newRow("a credential holding a marker is not scanned again") << "u=%1&p=%2"
                                                                            << "%2"
                                                                            << "secret"
                                                                            << "u=%252&p=secret";
        QTest::newRow("a credential holding a placeholder keeps it encoded") << "u=%1&lat={lat}"
                                                                             << "{lat}"
                                                                             << ""
                                                                             << "u=%7Blat%7D&lat={lat}";
        QTest::newRow("%20 starts with a marker; %3 and a lone % stay") << "a=%20&b=%3&c=%"
                                                                        << "x"
                                                                        << "y"
                                                                        << "a=y0&b=%3&c=%";
    }

    void insertsCredentials()
    {
        QFETCH(QString, urlTemplate);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, expected);
        QCOMPARE(insertLiveTrackingCredentials(urlTemplate, first, second), expected);
    }

    // One GET due at the given time, without body, headers or result signal.
    void positionRequest()
    {
        const QDateTime due = QDateTime::currentDateTime();
        std::unique_ptr<BackgroundNetworkRequest> request(
            createPositionRequest(QStringLiteral("http://127.0.0.1/p?x=1"), 7, due));
        QCOMPARE(request->url, QStringLiteral("http://127.0.0.1/p?x=1"));
        QCOMPARE(request->retryCount, 7);
        QCOMPARE(request->failedAttempts, 0);
        QCOMPARE(request->signalResult, false);
        QCOMPARE(request->dueTime, due);
        QCOMPARE(request->requestType, int(BackgroundNetworkRequest::RT_Get));
        QVERIFY(request->postData.isEmpty());
        QVERIFY(request->rawHeaders.isEmpty());
        QCOMPARE(request->parent(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestPositionPlaceholders)
#include "tst_positionplaceholders.moc"
