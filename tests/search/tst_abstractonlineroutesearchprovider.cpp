// The online route-search base: identifiers apart from the text-search providers, the
// inserting options lookup, GET or POST by body against the loopback server, the "User agent"
// field and failed or oversized transfers.

#include <QSignalSpy>
#include <QTest>

#include "routesearchtestsupport.h"
#include "settings/datadownloader.h"
#include "support/fakehttpserver.h"
#include "testsearchproviders.h"
#include "ui/textinputfield.h"

namespace {

// A route provider as a service builds one on the base: it sends its marker count to
// <test server>/route, with the body it was given, and answers with one point per line of
// the reply ("lat,lon").
class TestRouteProvider : public AbstractOnlineRouteSearchProvider
{
public:
    explicit TestRouteProvider(const QUrl &url = QUrl())
        : m_url(url)
    {
        update_name(QStringLiteral("Test route"));
    }

    void searchAsync(const QList<AbstractWaypoint *> &waypoints) override
    {
        QUrl url = m_url;
        url.setQuery(QStringLiteral("n=%1").arg(waypoints.size()));
        QNetworkRequest request(url);
        request.setRawHeader("User-Agent", m_userAgent.toUtf8());
        startRequest(request, body);
    }

    DataDownloader *downloader() const { return m_downloader; }
    ProgressObject *progress() const { return m_progress; }
    using AbstractOnlineRouteSearchProvider::getPluginData;

    QByteArray body;

protected:
    void processDownloadedData(QByteArray data) override
    {
        QList<QGeoCoordinate> path;
        for (const QByteArray &line : data.split('\n')) {
            const QList<QByteArray> parts = line.split(',');
            if (parts.size() == 2)
                path << QGeoCoordinate(parts.at(0).toDouble(), parts.at(1).toDouble());
        }
        finishSearch(QGeoPath(path), {}, QString());
    }

private:
    QUrl m_url;
};

} // namespace

class TestAbstractOnlineRouteSearchProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.isListening());
        initRouteSearchTest(m_server.url("/"));
    }

    void identifiersApartFromTextSearch()
    {
        // Text-search providers count on their own.
        TestOnlineProvider textSearch;
        TestOnlineProvider moreTextSearch;
        QCOMPARE(textSearch.getProviderId(), qlonglong(-2));
        TestRouteProvider first;
        TestRouteProvider second;
        QCOMPARE(first.getProviderId(), qlonglong(-2));
        QCOMPARE(second.getProviderId(), qlonglong(-3));
        QVERIFY(first.isOnline());
        QVERIFY(first.hasOptions());
        first.showOptions();
        QCOMPARE(TestRouteProvider().getProviderId(), qlonglong(-4));
    }

    void optionsWithoutEntry()
    {
        TestRouteProvider provider;
        const QString key = QString::number(provider.getProviderId());
        GlobalSettings::instance()->routeSearchPluginsDataRef().remove(key);
        GlobalSettings::instance()->routeSearchPluginsDataRef().insert(QStringLiteral("99"), QVariantMap{{"rt", "x"}});
        QVERIFY(provider.getPluginData().isEmpty());
        const QVariantMap all = GlobalSettings::instance()->routeSearchPluginsData();
        QVERIFY(all.contains(key));
        QVERIFY(!all.value(key).isValid());
        QCOMPARE(all.value(QStringLiteral("99")).toMap().value("rt").toString(), QStringLiteral("x"));
        QCOMPARE(provider.userAgent(), AbstractSearchProvider::defaultUserAgent());
    }

    void methodFollowsBody_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("no body: GET") << QByteArray() << QByteArray("GET");
        QTest::newRow("body: POST") << QByteArray("from=1.000000,2.000000&to=3,4") << QByteArray("POST");
    }

    void methodFollowsBody()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, method);
        m_server.clearRequests();
        m_server.setResponse(QStringLiteral("/route"), FakeHttpResponse::ok("1,2\n3,4\n", "text/plain"));
        TestRouteProvider provider(m_server.url("/route"));
        provider.body = body;
        RouteRecorder recorder(&provider);
        Markers markers({QGeoCoordinate(1, 2), QGeoCoordinate(3, 4)});
        provider.searchAsync(markers.list);
        QVERIFY(QTest::qWaitFor([&] { return recorder.ends == 1; }, 10000));
        QCOMPARE(recorder.log, QStringList({"progress", "progressFinished", "route:2,0"}));
        QCOMPARE(recorder.lastPath.coordinateAt(1), QGeoCoordinate(3, 4));

        QCOMPARE(m_server.requests().size(), 1);
        const FakeHttpRequest request = m_server.requests().at(0);
        QCOMPARE(request.method, method);
        QCOMPARE(request.body, body);
        QCOMPARE(request.query, QStringLiteral("n=2"));
        QCOMPARE(request.header("User-Agent"), provider.userAgent().toUtf8());
    }

    void userAgentFieldStoresEveryKeystroke()
    {
        m_server.clearRequests();
        m_server.setResponse(QStringLiteral("/route"), FakeHttpResponse::ok("1,2\n", "text/plain"));
        TestRouteProvider provider(m_server.url("/route"));
        GenericFieldList fields;
        provider.fillOptionFields(&fields);
        QCOMPARE(fields.count(), 1);
        auto *agent = qobject_cast<TextInputField *>(fields.at(0));
        QVERIFY(agent);
        QCOMPARE(agent->label(), Translator::instance()->strUserAgent());
        QCOMPARE(agent->text(), AbstractSearchProvider::defaultUserAgent());
        QCOMPARE(agent->parent(), &fields);

        const QStringList typed = {"H", "Hi", "Hik", ""};
        for (const QString &text : typed) {
            agent->set_text(text);
            QCOMPARE(storedRouteOptions(provider.getProviderId()).value("ua").toString(), text);
            QCOMPARE(provider.userAgent(), text);
        }
        QVERIFY(storedRouteOptions(provider.getProviderId()).contains("ua"));

        // An emptied field sends an empty agent, not the default one; a new provider reads it.
        RouteRecorder recorder(&provider);
        Markers markers({QGeoCoordinate(1, 2), QGeoCoordinate(3, 4)});
        provider.searchAsync(markers.list);
        QVERIFY(QTest::qWaitFor([&] { return recorder.ends == 1; }, 10000));
        QVERIFY(m_server.requests().at(0).header("User-Agent") != AbstractSearchProvider::defaultUserAgent().toUtf8());
    }

    void failedTransfer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("404") << 0;
        QTest::newRow("stalled server") << 1;
        QTest::newRow("oversized reply") << 2;
    }

    void failedTransfer()
    {
        QFETCH(int, kind);
        FakeHttpResponse response = FakeHttpResponse::error(404, "missing");
        if (kind == 1)
            response.neverAnswer = true;
        if (kind == 2)
            response = FakeHttpResponse::ok(QByteArray(4096, '1'));
        m_server.setResponse(QStringLiteral("/route"), response);
        TestRouteProvider provider(m_server.url("/route"));
        QCOMPARE(provider.downloader()->maxReplyBytes(), AbstractOnlineRouteSearchProvider::MAX_REPLY_BYTES);
        // The ceiling is the base's; a small one here keeps the reply small.
        if (kind == 2)
            provider.downloader()->update_maxReplyBytes(1024);
        provider.downloader()->update_timeoutMs(kind == 2 ? 5000 : 300);
        RouteRecorder recorder(&provider);
        QSignalSpy canceled(provider.downloader(), &DataDownloader::canceled);
        Markers markers({QGeoCoordinate(1, 2), QGeoCoordinate(3, 4)});
        provider.searchAsync(markers.list);
        QVERIFY(canceled.wait(10000));
        QTest::qWait(100);

        QCOMPARE(recorder.log, QStringList({"progress", unreadableMessage(), "progressFinished"}));
        QCOMPARE(recorder.ends, 0);
        QVERIFY(!provider.progress());
        QCOMPARE(canceled.count(), 1);
        m_server.closeOpenConnections();
    }

private:
    FakeHttpServer m_server;
};

QTEST_GUILESS_MAIN(TestAbstractOnlineRouteSearchProvider)
#include "tst_abstractonlineroutesearchprovider.moc"
