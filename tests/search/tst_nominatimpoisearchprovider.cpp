// The online place search: the request (encoded text, limit, language, viewbox, User-Agent)
// against the loopback server, the reply (places, missing and odd coordinates, limits, no
// JSON), failed transfers and the options form.

#include <QGeoRectangle>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

#include "app/menuinfoitemlist.h"
#include "poisearchrecorder.h"
#include "search/nominatimpoisearchprovider.h"
#include "search/searchresultwaypoint.h"
#include "settings/datadownloader.h"
#include "settings/globalsettings.h"
#include "settings/onlineservicetable.h"
#include "support/fakehttpserver.h"
#include "ui/genericfieldlist.h"
#include "ui/textinputfield.h"

Q_DECLARE_METATYPE(FakeHttpResponse)

namespace {

// The system locale that main() pins for the whole run.
const char PINNED_LOCALE[] = "de_AT.UTF-8";
const QString SEARCH_PATH = QStringLiteral("/nominatim/search");

QString query(const QString &text, int limit, const QString &box = QString())
{
    return "q=" + text + "&format=json&addressdetails=1&namedetails=1&extratags=1&limit=" + QString::number(limit)
           + "&accept-language=de-AT" + (box.isEmpty() ? QString() : "&viewbox=" + box + "&bounded=1");
}

QJsonObject place(const QString &name, const QJsonValue &latitude, const QJsonValue &longitude)
{
    return QJsonObject{{"place_id", 1}, {"display_name", name}, {"lat", latitude}, {"lon", longitude}};
}

QByteArray json(const QJsonArray &places)
{
    return QJsonDocument(places).toJson(QJsonDocument::Compact);
}

QString errorMessage()
{
    const Translator *texts = Translator::instance();
    return "message:" + texts->strError() + "|" + texts->strErrorDownloadingData();
}

QString nothingFoundMessage()
{
    const Translator *texts = Translator::instance();
    return "message:" + texts->strResults() + "|" + texts->strNothingFound();
}

} // namespace

class TestNominatimPoiSearchProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void identityAndOptions();
    void request_data();
    void request();
    void userAgent_data();
    void userAgent();
    void reply_data();
    void reply();
    void failedTransfer_data();
    void failedTransfer();

private:
    // A provider reading the given options, stored under the identifier it is about to take.
    std::unique_ptr<NominatimPoiSearchProvider> create(const QVariantMap &options = QVariantMap());
    // Searches and waits for the provider's answer or, when none comes, for the failure.
    void search(NominatimPoiSearchProvider *provider, PoiSearchRecorder *recorder, const QString &pattern,
                int maxResults, const QGeoShape &box = QGeoShape());

    FakeHttpServer m_server;
    qlonglong m_nextId = -2;
};

void TestNominatimPoiSearchProvider::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
    QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
    // A default locale with a decimal comma: the viewbox numbers must not follow it.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(QLocale::system().bcp47Name(), QStringLiteral("de-AT"));
    qRegisterMetaType<ProgressObject *>();
    qRegisterMetaType<GenericFieldList *>();
    qRegisterMetaType<MenuInfoItemList *>();
    QVERIFY(m_server.isListening());
    OnlineServiceTable::setTestServer(m_server.url("/"));
}

void TestNominatimPoiSearchProvider::init()
{
    m_server.clearRequests();
    m_server.setResponse(SEARCH_PATH, FakeHttpResponse::ok("[]", "application/json"));
}

std::unique_ptr<NominatimPoiSearchProvider> TestNominatimPoiSearchProvider::create(const QVariantMap &options)
{
    QVariantMap &all = GlobalSettings::instance()->poiSearchPluginsDataRef();
    all.remove(QString::number(m_nextId));
    if (!options.isEmpty())
        all.insert(QString::number(m_nextId), options);
    auto provider = std::make_unique<NominatimPoiSearchProvider>();
    if (provider->getProviderId() != m_nextId)
        qFatal("provider identifiers out of step");
    --m_nextId;
    return provider;
}

void TestNominatimPoiSearchProvider::search(NominatimPoiSearchProvider *provider, PoiSearchRecorder *recorder,
                                            const QString &pattern, int maxResults, const QGeoShape &box)
{
    auto *downloader = provider->findChild<DataDownloader *>();
    QVERIFY(downloader);
    QSignalSpy failed(downloader, &DataDownloader::canceled);
    provider->searchAsync(pattern, maxResults, box);
    QTRY_VERIFY_WITH_TIMEOUT(recorder->ends == 1 || failed.count() == 1, 20000);
    // Messages that follow the answer arrive before the event loop turns again.
    QCoreApplication::processEvents();
}

void TestNominatimPoiSearchProvider::identityAndOptions()
{
    auto provider = create();
    QCOMPARE(provider->name(), QStringLiteral("OSM Nominatim"));
    QVERIFY(provider->isOnline());
    QCOMPARE(provider->getProviderId(), qlonglong(-2));
    QVERIFY(provider->hasOptions());
    auto *downloader = provider->findChild<DataDownloader *>();
    QCOMPARE(downloader->timeoutMs(), 10000);
    QCOMPARE(downloader->maxReplyBytes(), qlonglong(2 * 1024 * 1024));

    QSignalSpy shown(provider.get(), &AbstractOnlinePoiSearchProvider::showFieldEdit);
    provider->showOptions();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), Translator::instance()->strOptions());
    auto *fields = shown.at(0).at(1).value<GenericFieldList *>();
    QCOMPARE(fields->count(), 1);
    QCOMPARE(qobject_cast<TextInputField *>(fields->at(0))->label(), Translator::instance()->strUserAgent());
    auto *menus = shown.at(0).at(2).value<MenuInfoItemList *>();
    QCOMPARE(menus->count(), 1);
    QCOMPARE(menus->at(0)->title(), Translator::instance()->strClose());
    QVERIFY(!shown.at(0).at(3).value<MenuInfoItemList *>());
    QCOMPARE(shown.at(0).at(4).toBool(), false);
    menus->at(0)->trigger();
}

void TestNominatimPoiSearchProvider::request_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("maxResults");
    QTest::addColumn<QGeoRectangle>("box");
    QTest::addColumn<QString>("expected");

    const QGeoRectangle none;
    QTest::newRow("space and non-ASCII letter") << "Hütte am See" << 20 << none << query("H%C3%BCtte%20am%20See", 20);
    QTest::newRow("unreserved marks and digits") << "Az09-._~" << 20 << none << query("Az09-._~", 20);
    QTest::newRow("comma, slash and colon")
        << "Main Street 1/2, Town: North" << 20 << none << query("Main%20Street%201%2F2%2C%20Town%3A%20North", 20);
    QTest::newRow("placeholders in the text") << "%1 %2%3 50%" << 20 << none << query("%251%20%252%253%2050%25", 20);
    QTest::newRow("reserved query marks") << "a&b=c?d#e+f" << 20 << none << query("a%26b%3Dc%3Fd%23e%2Bf", 20);
    QTest::newRow("limit") << "Peak" << 7 << none << query("Peak", 7);
    QTest::newRow("empty text") << "" << 20 << none << query("", 20);
    QTest::newRow("whole world") << "Peak" << 20 << QGeoRectangle(QGeoCoordinate(90, -180), QGeoCoordinate(-90, 180))
                                 << query("Peak", 20, "-180,90,180,-90");
    QTest::newRow("box") << "Peak" << 20 << QGeoRectangle(QGeoCoordinate(48.2, 11.5), QGeoCoordinate(48.1, 11.6))
                         << query("Peak", 20, "11.5,48.2,11.6,48.1");
    QTest::newRow("six significant digits")
        << "Peak" << 20 << QGeoRectangle(QGeoCoordinate(48.2, 11.5820395), QGeoCoordinate(48.1, 123.456789))
        << query("Peak", 20, "11.582,48.2,123.457,48.1");
}

void TestNominatimPoiSearchProvider::request()
{
    QFETCH(QString, pattern);
    QFETCH(int, maxResults);
    QFETCH(QGeoRectangle, box);
    QFETCH(QString, expected);
    auto provider = create();
    PoiSearchRecorder recorder(provider.get());
    search(provider.get(), &recorder, pattern, maxResults, box);
    QCOMPARE(recorder.ends, 1);

    QCOMPARE(m_server.requests().size(), 1);
    const FakeHttpRequest sent = m_server.requests().at(0);
    QCOMPARE(sent.method, QByteArray("GET"));
    QCOMPARE(sent.path, SEARCH_PATH);
    QCOMPARE(sent.query, expected);
    QVERIFY(sent.body.isEmpty());
    QCOMPARE(NominatimPoiSearchProvider::requestUrl(pattern, maxResults, box).toString(QUrl::FullyEncoded),
             m_server.url(SEARCH_PATH).toString() + "?" + expected);
}

void TestNominatimPoiSearchProvider::userAgent_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("ua missing") << QVariant();
    QTest::newRow("ua empty") << QVariant("");
    QTest::newRow("own ua") << QVariant("Hiker/1.0 (someone@example.org)");
}

void TestNominatimPoiSearchProvider::userAgent()
{
    QFETCH(QVariant, stored);
    auto provider = create(stored.isValid() ? QVariantMap{{"ua", stored}} : QVariantMap());
    PoiSearchRecorder recorder(provider.get());
    search(provider.get(), &recorder, "Peak", 20);
    QCOMPARE(m_server.requests().size(), 1);
    const QByteArray sent = m_server.requests().at(0).header("User-Agent");
    if (!stored.isValid())
        QCOMPARE(sent, AbstractSearchProvider::defaultUserAgent().toUtf8());
    else if (stored.toString().isEmpty())
        // No agent of ours: the network layer sends its own.
        QVERIFY(sent != AbstractSearchProvider::defaultUserAgent().toUtf8());
    else
        QCOMPARE(sent, stored.toString().toUtf8());
}

void TestNominatimPoiSearchProvider::reply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("maxResults");
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    const QStringList nothingFound{nothingFoundMessage()};
    QTest::newRow("empty array") << QByteArray("[]") << 20 << none << nothingFound;
    QTest::newRow("three places, one without lat")
        << json({place("Hut", "47.5", "11.25"), QJsonObject{{"display_name", "Lake"}, {"lon", "11"}},
                 place("Peak", "-33.125", "-70.5")})
        << 20 << QStringList({"Hut@47.5,11.25", "Peak@-33.125,-70.5"}) << none;
    QTest::newRow("without name or lon") << json({QJsonObject{{"lat", "1"}, {"lon", "2"}},
                                                  QJsonObject{{"display_name", "A"}, {"lat", "1"}},
                                                  place("B", "1", "2")})
                                         << 20 << QStringList({"B@1,2"}) << none;
    QTest::newRow("numeric lat") << json({place("Zero", 47.5, "11.5")}) << 20 << QStringList({"Zero@0,11.5"}) << none;
    QTest::newRow("lat that is no number")
        << json({place("Odd", "north", "11.5")}) << 20 << QStringList({"Odd@0,11.5"}) << none;
    QTest::newRow("latitude 95") << json({place("Off", "95", "11"), place("On", "90", "-180")}) << 20
                                 << QStringList({"On@90,-180"}) << none;
    QTest::newRow("longitude 180.5") << json({place("Off", "0", "180.5")}) << 20 << none << nothingFound;
    QTest::newRow("not finite") << json(
        {place("Nan", "nan", "1"), place("Inf", "1", "inf"), place("Big", "1e999", "1")})
                                << 20 << none << nothingFound;
    QTest::newRow("odd elements") << QByteArray(
        "[1,\"x\",null,[],{\"display_name\":\"C\",\"lat\":\"2\",\"lon\":\"3\"}]")
                                  << 20 << QStringList({"C@2,3"}) << none;
    QTest::newRow("object instead of array")
        << QByteArray("{\"display_name\":\"A\",\"lat\":\"1\",\"lon\":\"2\"}") << 20 << none << nothingFound;

    QJsonArray fifty;
    QStringList twenty;
    for (int i = 0; i < 50; ++i) {
        fifty.append(place(QStringLiteral("Place %1").arg(i), QString::number(i), "10"));
        if (i < 20)
            twenty << QStringLiteral("Place %1@%1,10").arg(i);
    }
    QTest::newRow("50 places, 20 wanted") << json(fifty) << 20 << twenty << none;

    const QString longName = QString(999, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x8F\x94") + "tail";
    QTest::newRow("long name") << json({place(QString(1500, QLatin1Char('n')), "1", "2")}) << 20
                               << QStringList({QString(1000, QLatin1Char('n')) + "@1,2"}) << none;
    QTest::newRow("long name cut before a surrogate pair")
        << json({place(longName, "1", "2")}) << 20 << QStringList({QString(999, QLatin1Char('a')) + "@1,2"}) << none;
    QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << 20 << none
                              << QStringList({errorMessage(), nothingFoundMessage()});
}

void TestNominatimPoiSearchProvider::reply()
{
    QFETCH(QByteArray, body);
    QFETCH(int, maxResults);
    QFETCH(QStringList, places);
    QFETCH(QStringList, messages);
    m_server.setResponse(SEARCH_PATH, FakeHttpResponse::ok(body, "application/json"));
    auto provider = create();
    PoiSearchRecorder recorder(provider.get());
    search(provider.get(), &recorder, "Peak", maxResults);
    QCOMPARE(recorder.ends, 1);

    // An unreadable answer is reported before the dialog closes, "Nothing found." after the results.
    QStringList expected{PoiSearchRecorder::progressEntry(true)};
    if (messages.size() == 2)
        expected << messages.takeFirst();
    QStringList names;
    for (const QString &entry : places)
        names << entry.section(QLatin1Char('@'), 0, 0);
    expected << "progressFinished"
             << "results:" + names.join(QLatin1Char(',')) << messages;
    QCOMPARE(recorder.log, expected);

    QStringList found;
    for (AbstractWaypoint *waypoint : recorder.results) {
        auto *result = qobject_cast<SearchResultWaypoint *>(waypoint);
        QVERIFY(result);
        QCOMPARE(result->waypointType(), AbstractWaypoint::WP_SearchResult);
        QVERIFY(!result->moveable());
        found << QStringLiteral("%1@%2,%3")
                     .arg(result->name())
                     .arg(result->position().latitude())
                     .arg(result->position().longitude());
    }
    QCOMPARE(found, places);
}

void TestNominatimPoiSearchProvider::failedTransfer_data()
{
    QTest::addColumn<FakeHttpResponse>("response");
    FakeHttpResponse stall = FakeHttpResponse::ok(json({place("Hut", "1", "2")}), "application/json");
    stall.stallAfterBytes = 5;
    FakeHttpResponse huge = FakeHttpResponse::ok(QByteArray(), "application/json");
    huge.streamedBodySize = 3 * 1024 * 1024;
    QTest::newRow("404") << FakeHttpResponse::error(404, "[]");
    QTest::newRow("stall") << stall;
    QTest::newRow("3 MiB") << huge;
    // A byte now and then keeps the time-out away, not the deadline.
    FakeHttpResponse drip =
        FakeHttpResponse::ok(QByteArray(400, ' ') + json({place("Hut", "1", "2")}), "application/json");
    drip.chunkSize = 1;
    drip.chunkIntervalMs = 100;
    QTest::newRow("dripping answer") << drip;
}

void TestNominatimPoiSearchProvider::failedTransfer()
{
    QFETCH(FakeHttpResponse, response);
    m_server.setResponse(SEARCH_PATH, response);
    auto provider = create();
    // A time-out that the stalled answer runs into soon, and a deadline the dripping one does.
    auto *downloader = provider->findChild<DataDownloader *>();
    QCOMPARE(downloader->deadlineMs(), AbstractOnlinePoiSearchProvider::DEADLINE_MS);
    downloader->update_timeoutMs(1000);
    downloader->update_deadlineMs(1500);
    PoiSearchRecorder recorder(provider.get());
    search(provider.get(), &recorder, "Peak", 20);
    QTest::qWait(100);
    QCOMPARE(recorder.log, QStringList({PoiSearchRecorder::progressEntry(true), errorMessage(), "progressFinished"}));
    QCOMPARE(recorder.ends, 0);
    m_server.closeOpenConnections();
}

// The system locale is read once, from the environment of the process: it is pinned before
// the application starts.
int main(int argc, char *argv[])
{
    qputenv("LC_ALL", PINNED_LOCALE);
    qputenv("LANG", PINNED_LOCALE);
    QCoreApplication app(argc, argv);
    TestNominatimPoiSearchProvider test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nominatimpoisearchprovider.moc"
