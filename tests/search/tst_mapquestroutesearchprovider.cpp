// The MapQuest route search: the request address with its options and key (encoded so that
// no stored value can add parameters), the form body, the reply with its status, shape and
// manoeuvres in the unit of the request, the options form and the locale.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSignalSpy>
#include <QTest>

#include "routesearchtestsupport.h"
#include "search/mapquestroutesearchprovider.h"
#include "support/fakehttpserver.h"
#include "support/urlcatcher.h"
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/comboboxfield.h"
#include "ui/doubleinputfield.h"
#include "ui/textinputfield.h"

Q_DECLARE_METATYPE(UnitConstants::DistanceMetric)

namespace {

const QString DEFAULT_KEY = QStringLiteral("Qm7ZpR2wXe9LtK4vBn6YcH1sJd8GfU3a");
const QString ROUTE_PATH = QStringLiteral("/mapquest/directions/v2/route");
const QString OPTIMIZED_PATH = QStringLiteral("/mapquest/directions/v2/optimizedroute");

QString query(const QString &key, const QString &unit, const QString &features, const QString &tail)
{
    return "&ambiguities=ignore&inFormat=kvp&outFormat=json&key=" + key
           + "&doReverseGeocode=false&narrativeType=text&manMaps=false&fullShape=true&unit=" + unit + "&locale=en_US"
           + features + tail;
}

const QString DEFAULT_TAIL =
    QStringLiteral("&cyclingRoadFactor=1.00&roadGradeStrategy=DEFAULT_STRATEGY&routeType=fastest");

QJsonObject maneuver(const QJsonValue &distance, const QJsonValue &startPoint)
{
    QJsonObject object{{"narrative", "Turn left onto Main Street."}, {"iconUrl", "http://icons.example/left.gif"}};
    if (!distance.isUndefined())
        object.insert("distance", distance);
    if (!startPoint.isUndefined())
        object.insert("startPoint", startPoint);
    return object;
}

QByteArray reply(const QJsonArray &shapePoints, const QJsonArray &maneuvers, int status = 0,
                 const QJsonArray &messages = QJsonArray())
{
    QJsonObject route{{"shape", QJsonObject{{"shapePoints", shapePoints}}},
                      {"legs", QJsonArray{QJsonObject{{"maneuvers", maneuvers}}}}};
    QJsonObject root{{"info", QJsonObject{{"statuscode", status}, {"messages", messages}}}, {"route", route}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

} // namespace

class TestMapQuestRouteSearchProvider : public QObject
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
        GlobalSettings *settings = GlobalSettings::instance();
        settings->routeSearchPluginsDataRef().clear();
        settings->set_distanceMetric(UnitConstants::Metric);
        settings->set_preferedLanguage(QString());
        settings->set_mapQuestDefaultApiKey(DEFAULT_KEY);
        QLocale::setDefault(QLocale::c());
        m_server.clearRequests();
    }

    void identity()
    {
        auto provider = m_factory.create();
        QCOMPARE(provider->name(), QStringLiteral("MapQuest"));
        QCOMPARE(provider->getProviderId(), qlonglong(-2));
        QCOMPARE(provider->routeType(), QStringLiteral("fastest"));
        QCOMPARE(provider->roadGradeStrategy(), QStringLiteral("DEFAULT_STRATEGY"));
        QCOMPARE(provider->cyclingRoadFactor(), 1.0);
        QVERIFY(!provider->optimized());
        QVERIFY(provider->apiKey().isEmpty());
    }

    void request_data()
    {
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<QString>("settingKey");
        QTest::addColumn<UnitConstants::DistanceMetric>("metric");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");

        const auto metric = UnitConstants::Metric;
        QTest::newRow("defaults") << QVariantMap() << QString() << metric << ROUTE_PATH
                                  << query(DEFAULT_KEY, "k", QString(), DEFAULT_TAIL);
        QTest::newRow("optimized") << QVariantMap{{"optimized", true}} << QString() << metric << OPTIMIZED_PATH
                                   << query(DEFAULT_KEY, "k", QString(), DEFAULT_TAIL);
        QTest::newRow("key of the setting") << QVariantMap() << "SettingKey0123" << metric << ROUTE_PATH
                                            << query("SettingKey0123", "k", QString(), DEFAULT_TAIL);
        QTest::newRow("typed key") << QVariantMap{{"key", "Typed-Key_42"}} << "SettingKey0123" << metric << ROUTE_PATH
                                   << query("Typed-Key_42", "k", QString(), DEFAULT_TAIL);
        QTest::newRow("imperial") << QVariantMap() << QString() << UnitConstants::Imperial << ROUTE_PATH
                                  << query(DEFAULT_KEY, "m", QString(), DEFAULT_TAIL);
        QTest::newRow("nautic") << QVariantMap() << QString() << UnitConstants::Nautic << ROUTE_PATH
                                << query(DEFAULT_KEY, "k", QString(), DEFAULT_TAIL);
        QTest::newRow("features")
            << QVariantMap{{"avoids", QStringList{"Toll Road", "Ferry"}},
                           {"disallows", QStringList{"Country Border Crossing"}},
                           {"prefers", QStringList{"highway"}}}
            << QString() << metric << ROUTE_PATH
            << query(DEFAULT_KEY, "k",
                     "&avoids=Toll+Road&avoids=Ferry&disallows=Country+Border+Crossing&prefers=highway", DEFAULT_TAIL);
        QTest::newRow("other values")
            << QVariantMap{{"crf", 2.5}, {"rgs", "AVOID_UP_HILL"}, {"rt", "bicycle"}} << QString() << metric
            << ROUTE_PATH
            << query(DEFAULT_KEY, "k", QString(),
                     "&cyclingRoadFactor=2.50&roadGradeStrategy=AVOID_UP_HILL&routeType=bicycle");
        QTest::newRow("hostile route type")
            << QVariantMap{{"rt", "fastest&key=x"}} << QString() << metric << ROUTE_PATH
            << query(DEFAULT_KEY, "k", QString(),
                     "&cyclingRoadFactor=1.00&roadGradeStrategy=DEFAULT_STRATEGY&routeType=fastest%26key%3Dx");
        QTest::newRow("hostile values") << QVariantMap{{"key", "k#1/?"},
                                                       {"avoids", QStringList{"a+b&unit=m"}},
                                                       {"rgs", "x/y"}}
                                        << QString() << metric << ROUTE_PATH
                                        << query("k%231%2F%3F", "k", "&avoids=a%2Bb%26unit%3Dm",
                                                 "&cyclingRoadFactor=1.00&roadGradeStrategy=x%2Fy&routeType=fastest");
    }

    void request()
    {
        QFETCH(QVariantMap, options);
        QFETCH(QString, settingKey);
        QFETCH(UnitConstants::DistanceMetric, metric);
        QFETCH(QString, path);
        QFETCH(QString, query);
        if (!settingKey.isEmpty())
            GlobalSettings::instance()->set_mapQuestDefaultApiKey(settingKey);
        GlobalSettings::instance()->set_distanceMetric(metric);
        auto provider = m_factory.create(options);
        m_server.setResponse(path, FakeHttpResponse::ok(reply({47, 8, 46, 7}, {}), "application/json"));
        RouteRecorder recorder(provider.get());
        Markers markers({{48.137154, 11.575382}, {47, 8}});
        provider->searchAsync(markers.list);
        QVERIFY(QTest::qWaitFor([&] { return recorder.ends == 1; }, 10000));
        QCOMPARE(recorder.log, QStringList({"progress", "progressFinished", "route:2,0"}));

        QCOMPARE(m_server.requests().size(), 1);
        const FakeHttpRequest sent = m_server.requests().at(0);
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.path, path);
        QCOMPARE(sent.query, query);
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(sent.header("User-Agent"), AbstractSearchProvider::defaultUserAgent().toUtf8());
        QCOMPARE(sent.body, QByteArray("from=48.137154,11.575382&to=47.000000,8.000000"));
    }

    void bodyForFourPoints()
    {
        Markers markers({{1, 2}, {3, 4}, {-5.5, -6.25}, {89.999999, 179.5}});
        QCOMPARE(
            MapQuestRouteSearchProvider::requestBody(markers.list),
            QByteArray("from=1.000000,2.000000&to=3.000000,4.000000&to=-5.500000,-6.250000&to=89.999999,179.500000"));
    }

    void fewerThanTwoPoints()
    {
        auto provider = m_factory.create();
        RouteRecorder recorder(provider.get());
        Markers markers({{1, 2}});
        QTest::ignoreMessage(QtWarningMsg, "At least two waypoints are required for route calculation");
        provider->searchAsync(markers.list);
        QTest::ignoreMessage(QtWarningMsg, "At least two waypoints are required for route calculation");
        provider->searchAsync({});
        QTest::qWait(100);
        QVERIFY(recorder.log.isEmpty());
        QCOMPARE(m_server.requests().size(), 0);
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<UnitConstants::DistanceMetric>("requestMetric");
        QTest::addColumn<UnitConstants::DistanceMetric>("replyMetric");
        QTest::addColumn<int>("points");
        // One text per instruction: its distance in metres (rounded to 0.1) and whether its
        // position is valid.
        QTest::addColumn<QStringList>("instructions");
        QTest::addColumn<QString>("serviceError");

        const auto metric = UnitConstants::Metric;
        const auto imperial = UnitConstants::Imperial;
        const QJsonObject start{{"lat", 47.5}, {"lng", 8.25}};
        QTest::newRow("kilometres") << reply({47, 8, 46, 7}, {maneuver(1.5, start)}) << metric << metric << 2
                                    << QStringList{"1500.0 valid"} << QString();
        QTest::newRow("nautic asks for kilometres")
            << reply({47, 8, 46, 7}, {maneuver(1.5, start)}) << UnitConstants::Nautic << UnitConstants::Nautic << 2
            << QStringList{"1500.0 valid"} << QString();
        QTest::newRow("miles") << reply({47, 8, 46, 7}, {maneuver(1, start)}) << imperial << imperial << 2
                               << QStringList{"1609.3 valid"} << QString();
        QTest::newRow("units changed after the request: miles")
            << reply({47, 8, 46, 7}, {maneuver(1, start)}) << imperial << metric << 2 << QStringList{"1609.3 valid"}
            << QString();
        QTest::newRow("units changed after the request: kilometres")
            << reply({47, 8, 46, 7}, {maneuver(1.5, start)}) << metric << imperial << 2 << QStringList{"1500.0 valid"}
            << QString();
        QTest::newRow("odd shape points")
            << reply({47, 8, 46, 7, 45}, {}) << metric << metric << 2 << QStringList() << QString();
        QTest::newRow("manoeuvres without position or distance")
            << reply({47, 8, 46, 7}, {maneuver(QJsonValue::Undefined, QJsonValue::Undefined),
                                      maneuver(2, QJsonObject{{"lng", 8.0}}), maneuver(QJsonValue("3"), QJsonValue(5))})
            << metric << metric << 2 << QStringList{"0.0 invalid", "2000.0 invalid", "0.0 invalid"} << QString();
        QTest::newRow("status with messages ignores the route")
            << reply({47, 8, 46, 7}, {maneuver(1, start)}, 402, {"Bad key. ", "Try again."}) << metric << metric << 0
            << QStringList() << QStringLiteral("Bad key. Try again.");
        QTest::newRow("status without messages counts as none")
            << reply({47, 8, 46, 7}, {maneuver(1, start)}, 402) << metric << metric << 2 << QStringList{"1000.0 valid"}
            << QString();
        QTest::newRow("no route") << QByteArray("{\"info\":{\"statuscode\":0}}") << metric << metric << 0
                                  << QStringList() << QString();
        QTest::newRow("wrong types") << QByteArray(
            "{\"info\":[],\"route\":{\"shape\":7,\"legs\":[5,{\"maneuvers\":{}}]}}")
                                     << metric << metric << 0 << QStringList() << QString();
        QTest::newRow("coordinates out of range are left out")
            << reply({47, 8, 1000, 7, 46, 7}, {}) << metric << metric << 2 << QStringList() << QString();
        QTest::newRow("not JSON") << QByteArray("Service unavailable") << metric << metric << -1 << QStringList()
                                  << QString();
    }

    void replies()
    {
        QFETCH(QByteArray, body);
        QFETCH(UnitConstants::DistanceMetric, requestMetric);
        QFETCH(UnitConstants::DistanceMetric, replyMetric);
        QFETCH(int, points);
        QFETCH(QStringList, instructions);
        QFETCH(QString, serviceError);

        GlobalSettings *settings = GlobalSettings::instance();
        settings->set_distanceMetric(requestMetric);
        auto provider = m_factory.create();
        m_server.setHandler(ROUTE_PATH, [body, replyMetric, settings](const FakeHttpRequest &) {
            // The user switches units while the request is on its way.
            settings->set_distanceMetric(replyMetric);
            return FakeHttpResponse::ok(body, "application/json");
        });
        RouteRecorder recorder(provider.get());
        Markers markers({{47, 8}, {46, 7}});
        provider->searchAsync(markers.list);
        QVERIFY(QTest::qWaitFor([&] { return recorder.ends == 1; }, 10000));
        QTest::qWait(20);
        QCOMPARE(settings->distanceMetric(), replyMetric);

        QStringList expected{"progress"};
        if (points < 0)
            expected << unreadableMessage();
        expected << "progressFinished" << QStringLiteral("route:%1,%2").arg(qMax(points, 0)).arg(instructions.size());
        if (points <= 0)
            expected << noRouteMessage(serviceError);
        QCOMPARE(recorder.log, expected);

        QStringList found;
        for (const RoutingInstruction &instruction : recorder.instructions) {
            QCOMPARE(instruction.instructionType(), RoutingInstruction::RI_Unspecified);
            found << QString::number(instruction.distance(), 'f', 1)
                         + (instruction.position().isValid() ? " valid" : " invalid");
        }
        QCOMPARE(found, instructions);
        if (!recorder.instructions.isEmpty() && recorder.instructions.first().position().isValid()) {
            QCOMPARE(recorder.instructions.first().position(), QGeoCoordinate(47.5, 8.25));
            QCOMPARE(recorder.instructions.first().text(), QStringLiteral("Turn left onto Main Street."));
            QCOMPARE(recorder.instructions.first().icon(), QStringLiteral("http://icons.example/left.gif"));
        }
        if (points > 0)
            QCOMPARE(recorder.lastPath.coordinateAt(1), QGeoCoordinate(46, 7));
    }

    void optionsForm()
    {
        auto provider = m_factory.create({{"avoids", QStringList{"Ferry", "Toll Road", "Ferry"}}, {"rt", "scenic"}});
        const qlonglong id = provider->getProviderId();
        GenericFieldList fields;
        provider->fillOptionFields(&fields);
        QCOMPARE(fields.count(), 28);
        const Translator *texts = Translator::instance();
        QStringList labels;
        for (int i = 0; i < fields.count(); ++i) {
            labels << fields.at(i)->label();
            QCOMPARE(fields.at(i)->parent(), &fields);
        }
        QCOMPARE(labels.mid(0, 4),
                 QStringList({texts->strUserAgent(), texts->strType(), texts->strAvoid() + ":", "Limited Access"}));
        QCOMPARE(labels.at(11), texts->strDisallow() + ":");
        QCOMPARE(labels.mid(20), QStringList({texts->strPrefer() + ":", "highway", texts->strCyclingRoadFactor(),
                                              texts->strRoadGradeStrategy(), texts->strOptimized(), texts->strApiKey(),
                                              texts->strGetApiKey(), texts->strHelp()}));
        QCOMPARE(fields.at(2)->fieldType(), GenericField::FT_Generic);

        // A stored route type the form does not offer selects no row and is still sent.
        auto *type = qobject_cast<ComboBoxField *>(fields.at(1));
        QCOMPARE(type->currentIndex(), -1);
        QVERIFY(provider->requestUrl().toString().endsWith("&routeType=scenic"));
        type->set_currentIndex(1);
        QCOMPARE(storedRouteOptions(id).value("rt").toString(), QStringLiteral("shortest"));
        QCOMPARE(qobject_cast<ComboBoxField *>(fields.at(23))->currentIndex(), 0);
        qobject_cast<ComboBoxField *>(fields.at(23))->set_currentIndex(3);
        QCOMPARE(storedRouteOptions(id).value("rgs").toString(), QStringLiteral("AVOID_ALL_HILLS"));

        // Unticking removes every occurrence; ticking what another form added keeps it once.
        auto *ferry = qobject_cast<CheckboxField *>(fields.at(5));
        QVERIFY(ferry->checked());
        QVERIFY(qobject_cast<CheckboxField *>(fields.at(4))->checked());
        QVERIFY(!qobject_cast<CheckboxField *>(fields.at(10))->checked());
        ferry->set_checked(false);
        QCOMPARE(storedRouteOptions(id).value("avoids").toStringList(), QStringList{"Toll Road"});
        GenericFieldList second;
        provider->fillOptionFields(&second);
        qobject_cast<CheckboxField *>(fields.at(10))->set_checked(true);
        qobject_cast<CheckboxField *>(second.at(10))->set_checked(true);
        QCOMPARE(provider->avoids(), QStringList({"Toll Road", "Tunnel"}));
        QCOMPARE(storedRouteOptions(id).value("avoids").toStringList(), QStringList({"Toll Road", "Tunnel"}));
        qobject_cast<CheckboxField *>(fields.at(12 + 4))->set_checked(true);
        QCOMPARE(storedRouteOptions(id).value("disallows").toStringList(), QStringList{"Unpaved"});
        qobject_cast<CheckboxField *>(fields.at(21))->set_checked(true);
        QCOMPARE(storedRouteOptions(id).value("prefers").toStringList(), QStringList{"highway"});

        auto *factor = qobject_cast<DoubleInputField *>(fields.at(22));
        QCOMPARE(factor->minimum(), 0.1);
        QCOMPARE(factor->maximum(), 100.0);
        QCOMPARE(factor->stepSize(), 0.1);
        factor->set_value(3.25);
        QCOMPARE(storedRouteOptions(id).value("crf").toDouble(), 3.25);
        qobject_cast<CheckboxField *>(fields.at(24))->set_checked(true);
        QCOMPARE(storedRouteOptions(id).value("optimized").toBool(), true);
        qobject_cast<TextInputField *>(fields.at(25))->set_text(QStringLiteral("mine"));
        QCOMPARE(storedRouteOptions(id).value("key").toString(), QStringLiteral("mine"));
        QCOMPARE(provider->apiKey(), QStringLiteral("mine"));

        // A provider created later reads every option back.
        auto again = m_factory.create(storedRouteOptions(id));
        QCOMPARE(again->routeType(), QStringLiteral("shortest"));
        QCOMPARE(again->avoids(), QStringList({"Toll Road", "Tunnel"}));
        QCOMPARE(again->cyclingRoadFactor(), 3.25);
        QVERIFY(again->optimized());
        QCOMPARE(again->roadGradeStrategy(), QStringLiteral("AVOID_ALL_HILLS"));

        UrlCatcher catcher;
        emit qobject_cast<ButtonField *>(fields.at(26))->clicked();
        emit qobject_cast<ButtonField *>(fields.at(27))->clicked();
        QCOMPARE(catcher.urls,
                 QList<QUrl>({m_server.url("/mapquest/plans"), m_server.url("/mapquest/documentation/route")}));
    }

    void locale_data()
    {
        QTest::addColumn<QString>("defaultLocale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("offered system locale") << "en_GB"
                                               << "de"
                                               << "en_GB";
        QTest::newRow("offered system locale with country") << "fr_CA" << QString() << "fr_CA";
        QTest::newRow("language with one locale") << "C"
                                                  << "de"
                                                  << "de_DE";
        QTest::newRow("language with several locales: the first") << "C"
                                                                  << "es"
                                                                  << "es_ES";
        QTest::newRow("chinese") << "C"
                                 << "zh"
                                 << "zh_TW";
        QTest::newRow("language not offered") << "C"
                                              << "pt"
                                              << "en_US";
        QTest::newRow("no language, locale not offered") << "de_DE" << QString() << "en_US";
        QTest::newRow("case-sensitive") << "C"
                                        << "DE"
                                        << "en_US";
    }

    void locale()
    {
        QFETCH(QString, defaultLocale);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(defaultLocale));
        GlobalSettings::instance()->set_preferedLanguage(language);
        auto provider = m_factory.create();
        QCOMPARE(provider->getLocale(), expected);
        QVERIFY(provider->requestUrl().toString().contains("&locale=" + expected + "&"));
    }

private:
    FakeHttpServer m_server;
    RouteProviderFactory<MapQuestRouteSearchProvider> m_factory;
};

QTEST_MAIN(TestMapQuestRouteSearchProvider)
#include "tst_mapquestroutesearchprovider.moc"
