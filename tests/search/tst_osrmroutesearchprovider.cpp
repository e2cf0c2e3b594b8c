// The OSRM route search: the request path and query against the loopback server, the reply
// (geometry, "message", missing or empty routes, no JSON) and the profile option.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include "polylineencoder.h"
#include "routesearchtestsupport.h"
#include "search/osrmroutesearchprovider.h"
#include "support/fakehttpserver.h"
#include "ui/comboboxfield.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"

namespace {

const QByteArray QUERY = "overview=full&steps=true&geometries=polyline6";

QByteArray routeReply(const QByteArray &geometry)
{
    return QJsonDocument(QJsonObject{{"code", "Ok"},
                                     {"routes", QJsonArray{QJsonObject{{"geometry", QString::fromLatin1(geometry)}}}}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

class TestOsrmRouteSearchProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.isListening());
        initRouteSearchTest(m_server.url("/"));
    }

    void init()
    {
        GlobalSettings::instance()->routeSearchPluginsDataRef().clear();
        m_server.clearRequests();
    }

    void identity()
    {
        auto provider = create();
        QCOMPARE(provider->name(), QStringLiteral("OSRM"));
        QCOMPARE(provider->getProviderId(), qlonglong(-2));
    }

    void request_data()
    {
        QTest::addColumn<QVariant>("storedType");
        QTest::addColumn<QList<QGeoCoordinate>>("points");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("selectedRow");

        QTest::newRow("London to Paris") << QVariant()
                                         << QList<QGeoCoordinate>{{51.507351, -0.127758}, {48.856614, 2.352222}}
                                         << "/osrm/route/v1/driving/-0.127758,51.507351;2.352222,48.856614" << 0;
        QTest::newRow("whole numbers, three points")
            << QVariant("car") << QList<QGeoCoordinate>{{47, 8}, {47.5, 8.25}, {-33, -70}}
            << "/osrm/route/v1/car/8.000000,47.000000;8.250000,47.500000;-70.000000,-33.000000" << 1;
        QTest::newRow("stored bike") << QVariant("bike") << QList<QGeoCoordinate>{{47, 8}, {46, 7}}
                                     << "/osrm/route/v1/bike/8.000000,47.000000;7.000000,46.000000" << 2;
        QTest::newRow("hostile profile is one segment")
            << QVariant("driving/../x?y=1") << QList<QGeoCoordinate>{{47, 8}, {46, 7}}
            << "/osrm/route/v1/driving%2F..%2Fx%3Fy%3D1/8.000000,47.000000;7.000000,46.000000" << -1;
    }

    void request()
    {
        QFETCH(QVariant, storedType);
        QFETCH(QList<QGeoCoordinate>, points);
        QFETCH(QString, path);
        QFETCH(int, selectedRow);
        auto owned = create(storedType.isValid() ? QVariantMap{{"rt", storedType}} : QVariantMap());
        OsrmRouteSearchProvider &provider = *owned;
        QCOMPARE(provider.routeType(), storedType.isValid() ? storedType.toString() : QStringLiteral("driving"));

        GenericFieldList fields;
        provider.fillOptionFields(&fields);
        QCOMPARE(fields.count(), 2);
        auto *type = qobject_cast<ComboBoxField *>(fields.at(1));
        QVERIFY(type);
        QCOMPARE(type->label(), Translator::instance()->strType());
        QCOMPARE(type->rows()->count(), 4);
        QCOMPARE(type->currentIndex(), selectedRow);

        m_server.setResponse(path, FakeHttpResponse::ok(routeReply(encodePolyline6(points)), "application/json"));
        RouteRecorder recorder(&provider);
        Markers markers(points);
        provider.searchAsync(markers.list);
        QVERIFY(QTest::qWaitFor([&] { return recorder.ends == 1; }, 10000));
        QCOMPARE(recorder.log,
                 QStringList({"progress", "progressFinished", QStringLiteral("route:%1,0").arg(points.size())}));

        QCOMPARE(m_server.requests().size(), 1);
        const FakeHttpRequest sent = m_server.requests().at(0);
        QCOMPARE(sent.method, QByteArray("GET"));
        QCOMPARE(sent.path, path);
        QCOMPARE(sent.query.toLatin1(), QUERY);
        QCOMPARE(sent.header("User-Agent"), AbstractSearchProvider::defaultUserAgent().toUtf8());
        QVERIFY(sent.body.isEmpty());
    }

    void reply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<QGeoCoordinate>>("path");
        QTest::addColumn<QStringList>("messages");

        const QList<QGeoCoordinate> route{{51.507351, -0.127758}, {50.0, 1.5}, {48.856614, 2.352222}};
        QTest::newRow("encoded route") << routeReply(encodePolyline6(route)) << route << QStringList();
        // The well-known example vector, read at six decimals.
        QTest::newRow("hand-checked vector")
            << routeReply("_p~iF~ps|U_ulLnnqC_mqNvxq`@")
            << QList<QGeoCoordinate>{{3.85, -12.02}, {4.07, -12.095}, {4.3252, -12.6453}} << QStringList();
        QTest::newRow("message wins over a route")
            << QByteArray("{\"message\":\"Too many points\",\"routes\":[{\"geometry\":\"_p~iF~ps|U\"}]}")
            << QList<QGeoCoordinate>() << QStringList({noRouteMessage("Too many points")});
        QTest::newRow("empty message") << QByteArray("{\"message\":\"\",\"routes\":[{\"geometry\":\"_p~iF~ps|U\"}]}")
                                       << QList<QGeoCoordinate>{{3.85, -12.02}} << QStringList();
        QTest::newRow("no routes") << QByteArray("{\"code\":\"NoRoute\"}") << QList<QGeoCoordinate>()
                                   << QStringList({noRouteMessage()});
        QTest::newRow("empty routes") << QByteArray("{\"routes\":[]}") << QList<QGeoCoordinate>()
                                      << QStringList({noRouteMessage()});
        QTest::newRow("wrong types") << QByteArray("{\"routes\":[7,{\"geometry\":1}]}") << QList<QGeoCoordinate>()
                                     << QStringList({noRouteMessage()});
        QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << QList<QGeoCoordinate>()
                                  << QStringList({unreadableMessage(), noRouteMessage()});
    }

    void reply()
    {
        QFETCH(QByteArray, body);
        QFETCH(QList<QGeoCoordinate>, path);
        QFETCH(QStringList, messages);
        m_server.setHandler(QStringLiteral("/osrm/route/v1/driving/8.000000,47.000000;7.000000,46.000000"),
                            [body](const FakeHttpRequest &) { return FakeHttpResponse::ok(body, "application/json"); });
        auto owned = create();
        OsrmRouteSearchProvider &provider = *owned;
        RouteRecorder recorder(&provider);
        Markers markers({{47, 8}, {46, 7}});
        provider.searchAsync(markers.list);
        QVERIFY(QTest::qWaitFor([&] { return recorder.ends == 1; }, 10000));
        QTest::qWait(20);

        QStringList expected{"progress"};
        if (messages.size() == 2)
            expected << messages.takeFirst();
        expected << "progressFinished" << QStringLiteral("route:%1,0").arg(path.size()) << messages;
        QCOMPARE(recorder.log, expected);
        QCOMPARE(recorder.lastPath.size(), path.size());
        for (int i = 0; i < path.size(); ++i) {
            QVERIFY2(qAbs(recorder.lastPath.coordinateAt(i).latitude() - path.at(i).latitude()) < 1e-9,
                     qPrintable(QString::number(i)));
            QVERIFY(qAbs(recorder.lastPath.coordinateAt(i).longitude() - path.at(i).longitude()) < 1e-9);
        }
        QVERIFY(recorder.instructions.isEmpty());
    }

    void profileChangeIsStoredAtOnce()
    {
        auto owned = create();
        OsrmRouteSearchProvider &provider = *owned;
        const qlonglong id = provider.getProviderId();
        auto *fields = new GenericFieldList;
        provider.fillOptionFields(fields);
        auto *type = qobject_cast<ComboBoxField *>(fields->at(1));
        QCOMPARE(type->currentIndex(), 0);
        QVERIFY(!storedRouteOptions(id).contains("rt"));
        type->set_currentIndex(3);
        QCOMPARE(storedRouteOptions(id).value("rt").toString(), QStringLiteral("foot"));
        QCOMPARE(provider.routeType(), QStringLiteral("foot"));
        type->set_currentIndex(7);
        QCOMPARE(provider.routeType(), QStringLiteral("foot"));
        // Cancelling the form keeps what was chosen.
        emit fields->cancel();
        delete fields;
        QCOMPARE(storedRouteOptions(id).value("rt").toString(), QStringLiteral("foot"));
        QCOMPARE(create()->routeType(), QStringLiteral("driving"));
    }

private:
    std::unique_ptr<OsrmRouteSearchProvider> create(const QVariantMap &options = QVariantMap())
    {
        return m_factory.create(options);
    }

    FakeHttpServer m_server;
    RouteProviderFactory<OsrmRouteSearchProvider> m_factory;
};

QTEST_GUILESS_MAIN(TestOsrmRouteSearchProvider)
#include "tst_osrmroutesearchprovider.moc"
