// The drinking-water overlay against the loopback server (the service table points every
// service there, so nothing leaves 127.0.0.1): the request for a region, the zoom range,
// replies as a table, places that stay, leave and come back, failures, and clearing while a
// request runs.

#include <QAbstractItemModelTester>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include "settings/globalsettings.h"
#include "settings/onlineservicetable.h"
#include "support/fakehttpserver.h"
#include "support/testwait.h"
#include "support/warningrecorder.h"
#include "ui/translator.h"
#include "ui/uiresources.h"
#include "waypoints/watersupplyatoverlay.h"
#include "waypoints/watersupplyatwaypoint.h"

namespace {

const char *const PATH = "/drinkingwater/api/getpois.php";
const char *const KEY = "00112233445566778899aabbccddeeff00112233";

// The rectangle from its bottom-left to its top-right corner.
QGeoRectangle box(double bottom, double left, double top, double right)
{
    return QGeoRectangle(QGeoCoordinate(top, left), QGeoCoordinate(bottom, right));
}

QByteArray place(const char *id, double lat, double lng, const char *name = "spring", int rating = 0)
{
    return QStringLiteral(R"({"id":"%1","lat":%2,"lng":%3,"name":"%4","rating":%5})")
        .arg(QLatin1String(id))
        .arg(lat)
        .arg(lng)
        .arg(QLatin1String(name))
        .arg(rating)
        .toUtf8();
}

QByteArray places(const QList<QByteArray> &elements)
{
    QByteArray body = "{\"pois\":[";
    for (int i = 0; i < elements.size(); ++i)
        body += (i ? "," : "") + elements.at(i);
    return body + "]}";
}

QStringList heldIds(const WaterSupplyAtOverlay &overlay)
{
    QStringList ids;
    for (int i = 0; i < overlay.rawOverlays()->count(); ++i)
        ids << static_cast<WaterSupplyAtWaypoint *>(overlay.rawOverlays()->at(i))->waterSourceId();
    return ids;
}

} // namespace

class TestWaterSupplyAtOverlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void requestForRegion_data();
    void requestForRegion();
    void keyIsEncoded();
    void zoomRange_data();
    void zoomRange();
    void replies_data();
    void replies();
    void heldPlaceKeepsItsFields();
    void removedPlaceComesBack();
    void panningDropsPlacesBeforeTheReply();
    void failuresKeepThePlaces_data();
    void failuresKeepThePlaces();
    void oversizedReplyIsDropped();
    void clearItemsWhileTheServerStalls();
    void noSearch();
    void withoutAddressNothingIsAsked_data();
    void withoutAddressNothingIsAsked();
    void newAddressDropsTheKey();

private:
    // Sends one request for the region and waits until it has ended.
    bool request(WaterSupplyAtOverlay &overlay, const QGeoShape &region, int zoom = 12)
    {
        overlay.loadItemsForRegion(region, zoom);
        if (!overlay.isLoading())
            return false;
        const bool ended = QTest::qWaitFor([&overlay] { return !overlay.isLoading(); }, 15000);
        QTest::qWait(20);
        return ended;
    }

    std::unique_ptr<FakeHttpServer> m_server;
    QByteArray m_body;
};

void TestWaterSupplyAtOverlay::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisTest"));
    initUiResources();
    // The overlay reports a reply that is not JSON on the debug level.
    QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.waypoints.debug=true"));
    GlobalSettings::instance()->set_drinkingWaterApiKey(KEY);
    m_server = std::make_unique<FakeHttpServer>();
    QVERIFY(m_server->isListening());
    m_server->setHandler(PATH,
                         [this](const FakeHttpRequest &) { return FakeHttpResponse::ok(m_body, "application/json"); });
    OnlineServiceTable::setTestServer(m_server->url("/"));
}

void TestWaterSupplyAtOverlay::init()
{
    m_body = "{\"pois\":[]}";
    m_server->clearRequests();
    QLocale::setDefault(QLocale::c());
}

void TestWaterSupplyAtOverlay::cleanupTestCase()
{
    OnlineServiceTable::setTestServer(QUrl());
}

void TestWaterSupplyAtOverlay::requestForRegion_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QGeoRectangle>("region");
    QTest::addColumn<QString>("location");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString vienna = "48.200000,16.350000,48.100000,16.200000,48.300000,16.500000";
    const QString newYork = "40.700000,-74.000000,40.500000,-74.300000,40.900000,-73.700000";
    QTest::newRow("Vienna, German") << german << box(48.1, 16.2, 48.3, 16.5) << vienna;
    QTest::newRow("Vienna, English") << english << box(48.1, 16.2, 48.3, 16.5) << vienna;
    QTest::newRow("New York, German") << german << box(40.5, -74.3, 40.9, -73.7) << newYork;
    QTest::newRow("New York, English") << english << box(40.5, -74.3, 40.9, -73.7) << newYork;
}

void TestWaterSupplyAtOverlay::requestForRegion()
{
    QFETCH(QLocale, locale);
    QFETCH(QGeoRectangle, region);
    QFETCH(QString, location);
    QLocale::setDefault(locale);
    QCOMPARE(WaterSupplyAtOverlay::locationText(region), location);
    WaterSupplyAtOverlay overlay;
    QVERIFY(request(overlay, region));
    QCOMPARE(m_server->requestCount(PATH), 1);
    const FakeHttpRequest sent = m_server->requests().first();
    QCOMPARE(sent.method, QByteArray("GET"));
    QCOMPARE(sent.query, QString("apikey=%1&loc=%2").arg(KEY, location));
}

void TestWaterSupplyAtOverlay::keyIsEncoded()
{
    // A key from an imported settings file cannot add or replace request parameters.
    GlobalSettings::instance()->set_drinkingWaterApiKey("ab&loc=1#x");
    WaterSupplyAtOverlay overlay;
    WarningRecorder warnings;
    const bool sent = request(overlay, box(1, 2, 3, 4));
    GlobalSettings::instance()->set_drinkingWaterApiKey(KEY);
    QVERIFY(sent);
    QCOMPARE(m_server->requests().first().query,
             QString("apikey=ab%26loc%3D1%23x&loc=2.000000,3.000000,1.000000,2.000000,3.000000,4.000000"));
    QVERIFY(warnings.warnings().isEmpty());
}

void TestWaterSupplyAtOverlay::zoomRange_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("sends");
    QTest::newRow("9") << 9 << false;
    QTest::newRow("10") << 10 << true;
    QTest::newRow("22") << 22 << true;
    QTest::newRow("23") << 23 << false;
}

void TestWaterSupplyAtOverlay::zoomRange()
{
    QFETCH(int, zoom);
    QFETCH(bool, sends);
    WaterSupplyAtOverlay overlay;
    m_body = places({place("a", 47.5, 11.5)});
    QVERIFY(request(overlay, box(47, 11, 48, 12)));
    QCOMPARE(heldIds(overlay), QStringList{"a"});
    m_server->clearRequests();

    QSignalSpy loaded(&overlay, &AbstractOverlay::itemsLoaded);
    overlay.loadItemsForRegion(box(47, 11, 48, 12), zoom);
    QCOMPARE(overlay.isLoading(), sends);
    if (sends) {
        QVERIFY(loaded.wait(15000));
        QCOMPARE(heldIds(overlay), QStringList{"a"});
        QCOMPARE(m_server->requestCount(PATH), 1);
        return;
    }
    QTest::qWait(100);
    QCOMPARE(m_server->requestCount(PATH), 0);
    QVERIFY(overlay.rawOverlays()->isEmpty());
    QVERIFY(!overlay.downloader());
    QCOMPARE(loaded.count(), 0);
    // The ids went with the places: the next reply lists the place again.
    QVERIFY(request(overlay, box(47, 11, 48, 12)));
    QCOMPARE(heldIds(overlay), QStringList{"a"});
}

void TestWaterSupplyAtOverlay::replies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("loadedSignals");
    QTest::newRow("empty object") << QByteArray("{}") << QStringList() << 0;
    QTest::newRow("an array") << QByteArray("[1,2]") << QStringList() << 0;
    QTest::newRow("no places") << QByteArray("{\"pois\":[]}") << QStringList() << 1;
    QTest::newRow("places not a list") << QByteArray("{\"pois\":{\"id\":\"a\"}}") << QStringList() << 1;
    QTest::newRow("two places") << places({place("a", 1, 1), place("b", 2, 2)}) << QStringList({"a", "b"}) << 1;
    QTest::newRow("an id twice") << places({place("a", 1, 1), place("b", 2, 2), place("a", 3, 3)})
                                 << QStringList({"a", "b"}) << 1;
    QTest::newRow("numeric id") << QByteArray(R"({"pois":[{"id":12,"lat":1,"lng":1}]})") << QStringList{"12"} << 1;
    QTest::newRow("elements that are no objects") << QByteArray(R"({"pois":[1,"x",null]})") << QStringList{""} << 1;
}

void TestWaterSupplyAtOverlay::replies()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, ids);
    QFETCH(int, loadedSignals);
    WaterSupplyAtOverlay overlay;
    QAbstractItemModelTester tester(overlay.rawOverlays(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(overlay.rawOverlays(), &QAbstractItemModel::rowsInserted);
    QSignalSpy loaded(&overlay, &AbstractOverlay::itemsLoaded);
    m_body = body;
    QVERIFY(request(overlay, box(0, 0, 5, 5)));
    QCOMPARE(heldIds(overlay), ids);
    QCOMPARE(inserted.count(), ids.isEmpty() ? 0 : 1);
    QCOMPARE(loaded.count(), loadedSignals);
    for (int i = 0; i < overlay.rawOverlays()->count(); ++i)
        QCOMPARE(overlay.rawOverlays()->at(i)->parent(), overlay.rawOverlays());
}

void TestWaterSupplyAtOverlay::heldPlaceKeepsItsFields()
{
    WaterSupplyAtOverlay overlay;
    m_body = places({place("a", 1, 1, "first", 2)});
    QVERIFY(request(overlay, box(0, 0, 5, 5)));
    QPointer<AbstractWaypoint> held = overlay.rawOverlays()->at(0);
    QSignalSpy loaded(&overlay, &AbstractOverlay::itemsLoaded);
    m_body = places({place("a", 1, 1, "renamed", 5)});
    QVERIFY(request(overlay, box(0, 0, 5, 5)));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(overlay.rawOverlays()->count(), 1);
    QCOMPARE(overlay.rawOverlays()->at(0), held.data());
    QCOMPARE(held->name(), QString("first"));
    QCOMPARE(static_cast<WaterSupplyAtWaypoint *>(held.data())->rating(), 2);
}

void TestWaterSupplyAtOverlay::removedPlaceComesBack()
{
    WaterSupplyAtOverlay overlay;
    m_body = places({place("a", 1, 1), place("b", 2, 2)});
    QVERIFY(request(overlay, box(0, 0, 5, 5)));
    QPointer<AbstractWaypoint> a = overlay.rawOverlays()->at(0);
    overlay.removeItem(a);
    QCOMPARE(heldIds(overlay), QStringList{"b"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!a);
    QVERIFY(request(overlay, box(0, 0, 5, 5)));
    QCOMPARE(heldIds(overlay), QStringList({"b", "a"}));
}

void TestWaterSupplyAtOverlay::panningDropsPlacesBeforeTheReply()
{
    WaterSupplyAtOverlay overlay;
    m_body = places({place("west", 1, 1), place("east", 1, 4)});
    QVERIFY(request(overlay, box(0, 0, 5, 5)));
    QPointer<AbstractWaypoint> east = overlay.rawOverlays()->at(1);
    m_body = places({place("east", 1, 4), place("far", 1, 8)});
    overlay.loadItemsForRegion(box(0, 3, 5, 9), 12);
    QCOMPARE(heldIds(overlay), QStringList{"east"});
    QVERIFY(overlay.isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!overlay.isLoading(), 15000);
    QCOMPARE(heldIds(overlay), QStringList({"east", "far"}));
    QCOMPARE(overlay.rawOverlays()->at(0), east.data());
}

// A failed request keeps the places and reports the service's host with the network error
// (a time-out as TimeoutError); an answer that is no JSON is no failure of the network.
void TestWaterSupplyAtOverlay::failuresKeepThePlaces_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("reported");
    QTest::newRow("server error") << "500" << int(QNetworkReply::InternalServerError);
    QTest::newRow("time-out") << "stall" << int(QNetworkReply::TimeoutError);
    QTest::newRow("connection dropped") << "drop" << int(QNetworkReply::RemoteHostClosedError);
    QTest::newRow("not JSON") << "html" << -1;
}

void TestWaterSupplyAtOverlay::failuresKeepThePlaces()
{
    QFETCH(QString, failure);
    QFETCH(int, reported);
    WaterSupplyAtOverlay overlay;
    m_body = places({place("a", 1, 1)});
    QVERIFY(request(overlay, box(0, 0, 5, 5)));
    QSignalSpy loaded(&overlay, &AbstractOverlay::itemsLoaded);
    QSignalSpy failed(&overlay, &AbstractOverlay::loadingFailed);

    FakeHttpResponse response = FakeHttpResponse::error(500, "broken");
    if (failure == "stall") {
        response = FakeHttpResponse::ok("{\"pois\":[");
        response.stallAfterBytes = 3;
        // The downloader is reused: a short time-out instead of its five seconds.
        overlay.downloader()->update_timeoutMs(200);
    } else if (failure == "drop") {
        response.dropConnection = true;
    } else if (failure == "html") {
        response = FakeHttpResponse::ok("<html>busy</html>");
        QTest::ignoreMessage(QtDebugMsg, "Aquaspot invalid data: <html>busy</html>");
    }
    m_server->setResponse(PATH, response);
    WarningRecorder warnings;
    const bool ended = request(overlay, box(0, 0, 5, 5));
    m_server->setHandler(PATH,
                         [this](const FakeHttpRequest &) { return FakeHttpResponse::ok(m_body, "application/json"); });
    QVERIFY(ended);
    QCOMPARE(heldIds(overlay), QStringList{"a"});
    QCOMPARE(loaded.count(), 0);
    if (reported < 0) {
        QCOMPARE(failed.count(), 0);
    } else {
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toString(), QStringLiteral("127.0.0.1"));
        QCOMPARE(failed.first().at(1).toInt(), reported);
    }
    // The request address carries the key: no log line names it.
    for (const QString &warning : warnings.warnings())
        QVERIFY2(!warning.contains(KEY) && !warning.contains("apikey"), qPrintable(warning));
}

void TestWaterSupplyAtOverlay::oversizedReplyIsDropped()
{
    WaterSupplyAtOverlay overlay;
    QByteArray body = places({place("a", 1, 1)});
    body.insert(1, "\"padding\":\"" + QByteArray(WaterSupplyAtOverlay::MAX_REPLY_BYTES, 'x') + "\",");
    m_body = body;
    QSignalSpy loaded(&overlay, &AbstractOverlay::itemsLoaded);
    WarningRecorder warnings;
    QVERIFY(request(overlay, box(0, 0, 5, 5)));
    QVERIFY(overlay.rawOverlays()->isEmpty());
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(warnings.warnings().size(), 1);
    QVERIFY(warnings.warnings().first().startsWith("reply too large: "));
    QVERIFY(!warnings.warnings().first().contains(KEY));
}

void TestWaterSupplyAtOverlay::clearItemsWhileTheServerStalls()
{
    WaterSupplyAtOverlay overlay;
    m_body = places({place("a", 1, 1)});
    QVERIFY(request(overlay, box(0, 0, 5, 5)));
    FakeHttpResponse never;
    never.neverAnswer = true;
    m_server->setResponse(PATH, never);
    QSignalSpy loaded(&overlay, &AbstractOverlay::itemsLoaded);
    overlay.loadItemsForRegion(box(0, 0, 5, 5), 12);
    QVERIFY(overlay.isLoading());
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount(PATH), 2, 15000);
    QPointer<DataDownloader> downloader = overlay.downloader();
    overlay.clearItems();
    QVERIFY(!overlay.isLoading());
    QVERIFY(!overlay.downloader());
    QVERIFY(overlay.rawOverlays()->isEmpty());
    QVERIFY(downloader);
    TRY_VERIFY(!downloader);
    m_server->closeOpenConnections();
    QTest::qWait(100);
    QCOMPARE(loaded.count(), 0);
    m_server->setHandler(PATH,
                         [this](const FakeHttpRequest &) { return FakeHttpResponse::ok(m_body, "application/json"); });

    // The next request makes a downloader of its own and finds the place again.
    QVERIFY(request(overlay, box(0, 0, 5, 5)));
    QCOMPARE(heldIds(overlay), QStringList{"a"});
    QCOMPARE(loaded.count(), 1);
}

void TestWaterSupplyAtOverlay::noSearch()
{
    WaterSupplyAtOverlay overlay;
    QSignalSpy found(&overlay, &AbstractOverlay::searchFinished);
    overlay.searchAsync("spring", 10, box(0, 0, 5, 5));
    QTest::qWait(50);
    QCOMPARE(found.count(), 0);
    QVERIFY(!overlay.hasOptions());
    QVERIFY(!overlay.isSearchable());
    QCOMPARE(m_server->requestCount(PATH), 0);
}

// Without an address that is http(s) the overlay asks nothing and says where to set it; the
// address set by the user is where it asks.
void TestWaterSupplyAtOverlay::withoutAddressNothingIsAsked_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("none") << "";
    QTest::newRow("not http(s)") << "ftp://water.example.org/";
    QTest::newRow("no address at all") << "drinking water";
}

void TestWaterSupplyAtOverlay::withoutAddressNothingIsAsked()
{
    QFETCH(QString, address);
    OnlineServiceTable::setTestServer(QUrl());
    GlobalSettings::instance()->set_drinkingWaterUrl(address);
    // No address is built in to fall back to.
    if (WaterSupplyAtOverlay::serviceAddress(GlobalSettings::instance()) != QString())
        OnlineServiceTable::setTestServer(m_server->url("/"));
    QCOMPARE(WaterSupplyAtOverlay::serviceAddress(GlobalSettings::instance()), QString());
    WaterSupplyAtOverlay overlay;
    QSignalSpy notConfigured(&overlay, &AbstractOverlay::notConfigured);
    QSignalSpy failed(&overlay, &AbstractOverlay::loadingFailed);
    overlay.loadItemsForRegion(box(1, 2, 3, 4), 12);
    const bool loading = overlay.isLoading();
    QTest::qWait(100);
    const int failures = failed.count();
    const int requests = m_server->requests().size();

    GlobalSettings::instance()->set_drinkingWaterUrl(m_server->url("/water/").toString());
    overlay.loadItemsForRegion(box(1, 2, 3, 4), 12);
    const bool asked = QTest::qWaitFor([this] { return !m_server->requests().isEmpty(); }, 15000);
    GlobalSettings::instance()->set_drinkingWaterUrl(QString());
    OnlineServiceTable::setTestServer(m_server->url("/"));

    QVERIFY(!loading);
    Translator *texts = Translator::instance();
    QCOMPARE(notConfigured.count(), 1);
    QCOMPARE(
        notConfigured.first().first().toString(),
        texts->strDrinkingWaterAddressNotSet().arg(WaterSupplyAtOverlay::serviceName(), texts->strServerAddress()));
    QCOMPARE(failures, 0);
    QCOMPARE(requests, 0);
    QVERIFY(asked);
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->requests().first().path, QStringLiteral("/water/api/getpois.php"));
}

// A new address drops the stored key, which belonged to the old host; the same one keeps it.
void TestWaterSupplyAtOverlay::newAddressDropsTheKey()
{
    GlobalSettings *settings = GlobalSettings::instance();
    settings->set_drinkingWaterUrl(QStringLiteral("https://water.example.org/"));
    settings->setDrinkingWaterAddress(QStringLiteral("https://water.example.org/"));
    const QString keyKept = settings->drinkingWaterApiKey();
    settings->setDrinkingWaterAddress(m_server->url("/moved/").toString());
    const QString keyAfterMove = settings->drinkingWaterApiKey();
    WaterSupplyAtOverlay overlay;
    const bool sent = request(overlay, box(1, 2, 3, 4));
    settings->set_drinkingWaterUrl(QString());
    settings->set_drinkingWaterApiKey(KEY);

    QCOMPARE(keyKept, QString(KEY));
    QCOMPARE(keyAfterMove, QString());
    QVERIFY(sent);
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->requests().first().path, QStringLiteral("/moved/api/getpois.php"));
    QVERIFY(!m_server->requests().first().query.contains(KEY));
}

QTEST_GUILESS_MAIN(TestWaterSupplyAtOverlay)
#include "tst_watersupplyatoverlay.moc"
