// The own track-sharing upload: the share form and its options, the sampling of the points,
// the whole upload against the loopback server, and the user token kept out of the export
// and the log.

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

#include "app/abstractmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "online/vordanthistrackuploadservice.h"
#include "settings/globalsettings.h"
#include "settings/onlineservicetable.h"
#include "settings/settingsexportfile.h"
#include "settings/unitconstants.h"
#include "support/fakehttpserver.h"
#include "support/formparts.h"
#include "support/messagerecorder.h"
#include "support/settingsexport.h"
#include "support/testwait.h"
#include "support/urlcatcher.h"
#include "tracks/track.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "ui/buttonfield.h"
#include "ui/comboboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/intinputfield.h"
#include "ui/keyvalueitemlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

using Service = VordanthisTrackUploadService;

Q_DECLARE_METATYPE(FakeHttpResponse)

namespace {

const QString SERVICE_ID = QStringLiteral("vordanthis_tu");
const QString PATH = QStringLiteral("/tracksharing");
constexpr qint64 T0 = 1767225600000; // 2026-01-01T00:00:00Z

class RelayManager : public AbstractManager
{
protected:
    void createMenus(FontAwesomeSymbols *, Translator *) override {}
};

// A track of two segments whose points carry the given times (ms after T0) and distances.
std::unique_ptr<Track> makeTrack(const QList<QList<qint64>> &times, const QList<QList<double>> &distances = {})
{
    auto track = std::make_unique<Track>(QDateTime::fromMSecsSinceEpoch(T0, Qt::UTC), QStringLiteral("Tour"), QString(),
                                         0, 0, 0);
    for (int s = 0; s < times.size(); ++s) {
        auto *segment = new TrackSegment();
        for (int i = 0; i < times.at(s).size(); ++i) {
            auto *point = new TrackPoint(QGeoCoordinate(47.5, 11.25, 600),
                                         QDateTime::fromMSecsSinceEpoch(T0 + times.at(s).at(i), Qt::UTC));
            if (s < distances.size())
                point->distance = float(distances.at(s).at(i));
            segment->points().append(point);
        }
        track->trackSegments()->append(segment);
    }
    return track;
}

QList<int> indicesOf(const QList<TrackPoint *> &selected, const QList<TrackPoint *> &all)
{
    QList<int> result;
    for (TrackPoint *point : selected)
        result.append(all.indexOf(point));
    return result;
}

QString decodedQueryValue(const FakeHttpRequest &request, const QString &key)
{
    return QUrlQuery(request.query).queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

class TestVordanthisTrackUploadService : public QObject
{
    Q_OBJECT

private:
    GlobalSettings *m_settings = nullptr;
    RelayManager m_manager;

    void storeOptions(const QVariantMap &options)
    {
        m_settings->onlineSharingServiceDataRef().insert(SERVICE_ID, options);
    }
    QVariantMap storedOptions() const { return m_settings->onlineSharingServiceData().value(SERVICE_ID).toMap(); }

    struct Session {
        Service *service = nullptr;
        GenericFieldList *form = nullptr;
        MenuInfoItemList *menus = nullptr;
        QString title;
        bool cancelable = true;
        bool topMenus = true;
    };

    // A service that has shown its form for the track.
    Session open(Track *track)
    {
        Session session;
        QSignalSpy shown(&m_manager, &AbstractManager::showFieldEdit);
        session.service = new Service(&m_manager);
        session.service->uploadTrackAsync(track);
        if (shown.count() != 1)
            return session;
        const QList<QVariant> args = shown.first();
        session.title = args.at(0).toString();
        session.form = args.at(1).value<GenericFieldList *>();
        session.menus = args.at(2).value<MenuInfoItemList *>();
        session.topMenus = args.at(3).value<MenuInfoItemList *>() != nullptr;
        session.cancelable = args.at(4).toBool();
        return session;
    }

    static MenuInfoItem *entry(MenuInfoItemList *menus, const QString &title)
    {
        for (int i = 0; menus && i < menus->count(); ++i) {
            if (menus->at(i)->title() == title)
                return menus->at(i);
        }
        return nullptr;
    }

    static void upload(const Session &session) { entry(session.menus, Translator::instance()->strUpload())->trigger(); }

    // The loopback server in place of the service: creation answered by `creation`, points by `points`.
    static void route(FakeHttpServer &server, std::function<FakeHttpResponse(int)> creation,
                      std::function<FakeHttpResponse(int)> points)
    {
        auto created = std::make_shared<int>(0);
        auto logged = std::make_shared<int>(0);
        server.setHandler(PATH, [=](const FakeHttpRequest &request) {
            const QString cmd = QUrlQuery(request.query).queryItemValue("cmd");
            if (cmd == QLatin1String("addTrack"))
                return creation((*created)++);
            if (cmd == QLatin1String("logTrackPoints"))
                return points((*logged)++);
            return FakeHttpResponse::error(404);
        });
    }

    static FakeHttpResponse json(const QVariantMap &reply)
    {
        return FakeHttpResponse::ok(QJsonDocument(QJsonObject::fromVariantMap(reply)).toJson(QJsonDocument::Compact),
                                    "application/json");
    }

    static QList<FakeHttpRequest> requestsOf(const FakeHttpServer &server, const QString &cmd)
    {
        QList<FakeHttpRequest> result;
        for (const FakeHttpRequest &request : server.requests()) {
            if (QUrlQuery(request.query).queryItemValue("cmd") == cmd)
                result.append(request);
        }
        return result;
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_settings = GlobalSettings::instance();
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        qRegisterMetaType<ProgressObject *>();
        qRegisterMetaType<Track *>();
    }

    void init()
    {
        m_settings->onlineSharingServiceDataRef().remove(SERVICE_ID);
        m_settings->set_distanceMetric(UnitConstants::Metric);
    }

    void cleanup() { qDeleteAll(m_manager.findChildren<Service *>(QString(), Qt::FindDirectChildrenOnly)); }

    void shareForm_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<bool>("imperial");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("intervalVisible");
        QTest::addColumn<bool>("distanceVisible");
        QTest::newRow("defaults") << QVariantMap() << false << 0 << 30 << 200 << true << false;
        QTest::newRow("stored values") << QVariantMap{{"vd_sm", 1}, {"vd_sd", 1234.5}, {"vd_st", 45999LL}} << false << 1
                                       << 45 << 1235 << false << true;
        QTest::newRow("imperial") << QVariantMap{{"vd_sm", 1}} << true << 1 << 30 << 656 << false << true;
        QTest::newRow("unknown mode") << QVariantMap{{"vd_sm", 5}} << false << -1 << 30 << 200 << false << false;
    }

    void shareForm()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(bool, imperial);
        QFETCH(int, row);
        QFETCH(int, interval);
        QFETCH(int, distance);
        QFETCH(bool, intervalVisible);
        QFETCH(bool, distanceVisible);
        stored.insert("vd_usertoken", "user-1");
        storeOptions(stored);
        if (imperial)
            m_settings->set_distanceMetric(UnitConstants::Imperial);
        const std::unique_ptr<Track> track = makeTrack({{0}});
        const Session session = open(track.get());
        QVERIFY(session.form);
        Translator *texts = Translator::instance();
        QCOMPARE(session.title, texts->strVordanthis());
        QVERIFY(!session.cancelable);
        QVERIFY(!session.topMenus);
        QCOMPARE(session.form->parent(), session.service);
        QCOMPARE(session.service->shareForm(), session.form);
        QCOMPARE(session.menus->parent(), session.form);
        QCOMPARE(session.menus->count(), 2);
        QCOMPARE(session.menus->at(0)->title(), texts->strUpload());
        QCOMPARE(session.menus->at(1)->title(), texts->strClose());
        QCOMPARE(session.menus->at(1)->menuItemType(), MenuInfoItem::MT_Button);

        QCOMPARE(session.form->count(), 7);
        auto *website = qobject_cast<ButtonField *>(session.form->at(0));
        auto *name = qobject_cast<TextInputField *>(session.form->at(1));
        auto *method = qobject_cast<ComboBoxField *>(session.form->at(2));
        auto *intervalField = qobject_cast<IntInputField *>(session.form->at(3));
        auto *distanceField = qobject_cast<IntInputField *>(session.form->at(4));
        auto *token = qobject_cast<TextInputField *>(session.form->at(5));
        auto *address = qobject_cast<TextInputField *>(session.form->at(6));
        QVERIFY(website && name && method && intervalField && distanceField && token && address);
        QCOMPARE(address->label(), texts->strServerAddress());
        QCOMPARE(address->text(), stored.value("vd_host").toString());
        QCOMPARE(address->section(), texts->strAdvanced());
        QVERIFY(!website->visible());
        QCOMPARE(name->text(), QStringLiteral("Tour"));
        QCOMPARE(method->rows()->count(), 2);
        QCOMPARE(method->currentIndex(), row);
        QCOMPARE(intervalField->value(), interval);
        QCOMPARE(intervalField->minimum(), 30);
        QCOMPARE(intervalField->maximum(), 10000);
        QCOMPARE(intervalField->appendix(), QStringLiteral("s"));
        QCOMPARE(distanceField->value(), distance);
        QCOMPARE(distanceField->minimum(), 10);
        QCOMPARE(distanceField->maximum(), 100000);
        QCOMPARE(distanceField->appendix(), imperial ? QStringLiteral("ft") : QStringLiteral("m"));
        QCOMPARE(intervalField->visible(), intervalVisible);
        QCOMPARE(distanceField->visible(), distanceVisible);
        QCOMPARE(token->text(), QStringLiteral("user-1"));
        QCOMPARE(token->section(), texts->strAdvanced());
        // Building the form, the initial row included, stores nothing.
        QCOMPARE(storedOptions(), stored);
    }

    void formChangesAreStoredAtOnce_data()
    {
        QTest::addColumn<bool>("imperial");
        QTest::addColumn<int>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("interval") << false << 3 << QVariant(45) << "vd_st" << QVariant(45000LL);
        QTest::newRow("distance in metres") << false << 4 << QVariant(350) << "vd_sd" << QVariant(350.0);
        QTest::newRow("distance in feet") << true << 4 << QVariant(656) << "vd_sd" << QVariant(199.9488);
        QTest::newRow("method") << false << 2 << QVariant(1) << "vd_sm" << QVariant(1);
        QTest::newRow("user token") << false << 5 << QVariant("pasted") << "vd_usertoken" << QVariant("pasted");
    }

    void formChangesAreStoredAtOnce()
    {
        QFETCH(bool, imperial);
        QFETCH(int, field);
        QFETCH(QVariant, value);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        storeOptions(QVariantMap{{"vd_host", "https://keep.example.org/"}});
        if (imperial)
            m_settings->set_distanceMetric(UnitConstants::Imperial);
        const std::unique_ptr<Track> track = makeTrack({{0}});
        const Session session = open(track.get());
        QVERIFY(session.form);
        QSignalSpy changed(m_settings, &GlobalSettings::onlineSharingServiceDataChanged);
        GenericField *target = session.form->at(field);
        if (auto *number = qobject_cast<IntInputField *>(target)) {
            if (number->value() == value.toInt())
                number->set_value(value.toInt() + 1);
            number->set_value(value.toInt());
        } else if (auto *combo = qobject_cast<ComboBoxField *>(target))
            combo->set_currentIndex(value.toInt());
        else if (auto *text = qobject_cast<TextInputField *>(target))
            text->set_text(value.toString());
        const QVariantMap options = storedOptions();
        QCOMPARE(options.value("vd_host"), QVariant("https://keep.example.org/"));
        QCOMPARE(options.size(), 2);
        QCOMPARE(options.value(key).userType(), expected.userType());
        if (expected.userType() == QMetaType::Double)
            QVERIFY(qAbs(options.value(key).toDouble() - expected.toDouble()) < 1e-9);
        else
            QCOMPARE(options.value(key), expected);
        QCOMPARE(changed.count(), 0);
        if (key == QLatin1String("vd_sm")) {
            QCOMPARE(int(session.service->samplingMode()), 1);
            QVERIFY(!session.form->at(3)->visible());
            QVERIFY(session.form->at(4)->visible());
            qobject_cast<ComboBoxField *>(target)->set_currentIndex(0);
            QVERIFY(session.form->at(3)->visible());
            QVERIFY(!session.form->at(4)->visible());
            QCOMPARE(storedOptions().value("vd_sm"), QVariant(0));
        }
    }

    void samplingByTime_data()
    {
        QTest::addColumn<QList<QList<qint64>>>("times");
        QTest::addColumn<qlonglong>("samplingTime");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("first always, then exactly due")
            << QList<QList<qint64>>{{0, 29999, 30000}, {59999, 60000}} << 30000LL << QList<int>{0, 2, 4};
        QTest::newRow("a millisecond early is not due")
            << QList<QList<qint64>>{{0, 10000}, {29999, 31000}} << 30000LL << QList<int>{0, 3};
        QTest::newRow("last point only when due")
            << QList<QList<qint64>>{{0}, {30000, 45000}} << 30000LL << QList<int>{0, 1};
        QTest::newRow("every point at interval zero")
            << QList<QList<qint64>>{{0, 0}, {1}} << 0LL << QList<int>{0, 1, 2};
    }

    void samplingByTime()
    {
        QFETCH(QList<QList<qint64>>, times);
        QFETCH(qlonglong, samplingTime);
        QFETCH(QList<int>, expected);
        const std::unique_ptr<Track> track = makeTrack(times);
        const QList<TrackPoint *> all = track->getAllPoints();
        // A stored mode outside the enumeration samples by time as well.
        for (int mode : {0, 5}) {
            const QList<TrackPoint *> selected =
                Service::samplePoints(all, static_cast<Service::SamplingMode>(mode), 1.0, samplingTime);
            QCOMPARE(indicesOf(selected, all), expected);
        }
    }

    void samplingByDistance_data()
    {
        QTest::addColumn<QList<QList<double>>>("distances");
        QTest::addColumn<double>("samplingDistance");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("sum equal to the distance")
            << QList<QList<double>>{{0, 100, 100, 50}, {0, 150}} << 200.0 << QList<int>{2, 5};
        QTest::newRow("the sum runs across segments")
            << QList<QList<double>>{{0, 150}, {0, 40, 10}} << 200.0 << QList<int>{4};
        QTest::newRow("first point not at a positive distance")
            << QList<QList<double>>{{0, 300}, {0}} << 200.0 << QList<int>{1};
        QTest::newRow("first point at zero") << QList<QList<double>>{{0, 5}, {0}} << 0.0 << QList<int>{0, 1, 2};
        QTest::newRow("first point below zero") << QList<QList<double>>{{0}, {0}} << -1.0 << QList<int>{0, 1};
    }

    void samplingByDistance()
    {
        QFETCH(QList<QList<double>>, distances);
        QFETCH(double, samplingDistance);
        QFETCH(QList<int>, expected);
        QList<QList<qint64>> times;
        for (const QList<double> &segment : distances)
            times.append(QVector<qint64>(segment.size(), 0).toList());
        const std::unique_ptr<Track> track = makeTrack(times, distances);
        const QList<TrackPoint *> all = track->getAllPoints();
        QCOMPARE(indicesOf(Service::samplePoints(all, Service::SM_Distance, samplingDistance, 1), all), expected);
    }

    // Creation with the encoded name and tokens and both headers; then one "points" part, byte
    // for byte, to the new track; then the track's page.
    void uploadCreatesTheTrackSendsThePointsAndOpensThePage()
    {
        FakeHttpServer server;
        QVERIFY(server.isListening());
        route(
            server,
            [](int) {
                return json({{"user", "u/2+x"}, {"track", "t&1"}});
            },
            [](int) { return FakeHttpResponse::ok("ignored"); });
        storeOptions(
            {{"vd_host", server.url("/").toString()}, {"vd_accesstoken", "test-access"}, {"vd_usertoken", "u 1&k=v"}});
        UrlCatcher urls;
        auto track = makeTrack({{0, 10000, 30000}, {60000}});
        QList<TrackPoint *> points = track->getAllPoints();
        points[0]->setCoordinate(QGeoCoordinate(47.123456789, -11.5, 612.5));
        points[0]->heartBeats = 72;
        points[0]->cadence = 88;
        points[2]->setCoordinate(QGeoCoordinate(-0.000000004, 179.99999999, -3.126));
        points[2]->time = QDateTime::fromMSecsSinceEpoch(T0 + 30999, Qt::UTC);
        points[3]->setCoordinate(QGeoCoordinate(1, 2));
        points[3]->time = QDateTime::fromMSecsSinceEpoch(T0 + 61000, Qt::UTC);
        const Session session = open(track.get());
        QVERIFY(session.form);
        qobject_cast<TextInputField *>(session.form->at(1))->set_text(QStringLiteral("Ä Tour & more/?"));
        QSignalSpy messages(&m_manager, &AbstractManager::showMessageDialog);
        QSignalSpy progress(&m_manager, &AbstractManager::showProgressDialog);

        upload(session);
        QTRY_COMPARE_WITH_TIMEOUT(urls.urls.size(), 1, 10000);

        const QList<FakeHttpRequest> creations = requestsOf(server, "addTrack");
        QCOMPARE(creations.size(), 1);
        const FakeHttpRequest &creation = creations.first();
        QCOMPARE(creation.method, QByteArray("GET"));
        QCOMPARE(creation.path, PATH);
        QCOMPARE(creation.query, QStringLiteral("cmd=addTrack&usertoken=u%201%26k%3Dv"
                                                "&trackname=%C3%84%20Tour%20%26%20more%2F%3F"));
        QCOMPARE(decodedQueryValue(creation, "trackname"), QStringLiteral("Ä Tour & more/?"));
        QCOMPARE(creation.header("accesstoken"), QByteArray("test-access"));
        QCOMPARE(creation.header("user-agent"), QSysInfo::prettyProductName().toUtf8());
        // The track's own name stays.
        QCOMPARE(track->name(), QStringLiteral("Tour"));

        const QList<FakeHttpRequest> uploads = requestsOf(server, "logTrackPoints");
        QCOMPARE(uploads.size(), 1);
        const FakeHttpRequest &pointsRequest = uploads.first();
        QCOMPARE(pointsRequest.method, QByteArray("POST"));
        QCOMPARE(pointsRequest.query, QStringLiteral("cmd=logTrackPoints&usertoken=u%2F2%2Bx&track=t%261"));
        QVERIFY(pointsRequest.header("accesstoken").isEmpty());
        const auto parts = formParts(pointsRequest);
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.first().first.toLower(), QByteArray("content-disposition: form-data; name=\"points\""));
        QCOMPARE(parts.first().second, QByteArray("47.12345679,-11.50000000,612.50,72,88,1767225600,"
                                                  "-0.00000000,179.99999999,-3.13,0,0,1767225630,"
                                                  "1.00000000,2.00000000,nan,0,0,1767225661"));

        QCOMPARE(urls.urls.first(), server.url("/tracksharing?track=t%261"));
        QCOMPARE(session.service->userToken(), QStringLiteral("u/2+x"));
        QCOMPARE(session.service->trackToken(), QStringLiteral("t&1"));
        QCOMPARE(storedOptions().value("vd_usertoken"), QVariant("u/2+x"));
        QVERIFY(session.form->at(0)->visible());
        QCOMPARE(messages.count(), 0);
        QVERIFY(progress.count() >= 1);
        TRY_VERIFY(session.service->findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly).size() == 1);

        // The link opens the same page again.
        qobject_cast<ButtonField *>(session.form->at(0))->clicked();
        QCOMPARE(urls.urls.size(), 2);
        QCOMPARE(urls.urls.last(), urls.urls.first());
    }

    // Without a usable address Upload says where to set it and sends nothing.
    void withoutAddressUploadSendsNothing_data()
    {
        QTest::addColumn<QString>("host");
        QTest::newRow("none") << QString();
        QTest::newRow("not http(s)") << "ftp://tracks.example.org/";
    }

    void withoutAddressUploadSendsNothing()
    {
        QFETCH(QString, host);
        FakeHttpServer server;
        QVariantMap stored{{"vd_usertoken", "user-4711"}};
        if (!host.isNull())
            stored.insert("vd_host", host);
        storeOptions(stored);
        // No address is built in to fall back to.
        QCOMPARE(OnlineServiceTable::address(OnlineServiceTable::OS_Vordanthis), QString());
        UrlCatcher urls;
        auto track = makeTrack({{0}});
        const Session session = open(track.get());
        QVERIFY(session.form);
        QSignalSpy messages(&m_manager, &AbstractManager::showMessageDialog);
        upload(session);
        Translator *texts = Translator::instance();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().at(0).toString(), texts->strError());
        QCOMPARE(messages.first().at(1).toString(),
                 texts->strTrackSharingAddressNotSet().arg(texts->strVordanthis(), texts->strServerAddress()));
        QTest::qWait(200);
        QVERIFY(server.requests().isEmpty());
        QVERIFY(urls.urls.isEmpty());
    }

    // A new address in the form drops the user token and the access word, which belonged to
    // the old one; the same address keeps them.
    void newAddressDropsTheToken()
    {
        FakeHttpServer server;
        route(
            server, [](int) { return FakeHttpResponse::error(500); }, [](int) { return FakeHttpResponse::ok(""); });
        const QString old = server.url("/").toString();
        storeOptions({{"vd_host", old}, {"vd_usertoken", "user-4711"}, {"vd_accesstoken", "access-4711"}});
        auto track = makeTrack({{0}});
        const Session session = open(track.get());
        QVERIFY(session.form);
        auto *token = qobject_cast<TextInputField *>(session.form->at(5));
        auto *address = qobject_cast<TextInputField *>(session.form->at(6));
        QVERIFY(token && address);

        address->set_text(old);
        QCOMPARE(storedOptions().value("vd_usertoken"), QVariant("user-4711"));
        const QString moved = server.url("/moved/").toString();
        address->set_text(moved);
        QCOMPARE(storedOptions().value("vd_host"), QVariant(moved));
        QCOMPARE(session.service->userToken(), QString());
        QCOMPARE(token->text(), QString());
        QVERIFY(storedOptions().value("vd_usertoken").toString().isEmpty());
        QVERIFY(!storedOptions().contains("vd_accesstoken"));

        upload(session);
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 15000);
        const FakeHttpRequest request = server.requests().first();
        QCOMPARE(request.path, QStringLiteral("/moved/tracksharing"));
        QCOMPARE(decodedQueryValue(request, "usertoken"), QString());
        QCOMPARE(request.header("accesstoken"), OnlineServiceTable::vordanthisAccessToken().toUtf8());
    }

    void emptyTrackSendsAnEmptyPointsPart()
    {
        FakeHttpServer server;
        route(
            server,
            [](int) {
                return json({{"user", "u"}, {"track", "t"}});
            },
            [](int) { return FakeHttpResponse::ok(""); });
        storeOptions({{"vd_host", server.url("/").toString()}});
        UrlCatcher urls;
        Track track(QDateTime(), QStringLiteral("empty"), QString(), 0, 0, 0);
        const Session session = open(&track);
        upload(session);
        QTRY_COMPARE_WITH_TIMEOUT(urls.urls.size(), 1, 10000);
        const QList<FakeHttpRequest> creations = requestsOf(server, "addTrack");
        QCOMPARE(creations.size(), 1);
        // An empty user token goes out as an empty value.
        QVERIFY(creations.first().query.contains(QLatin1String("&usertoken=&")));
        QCOMPARE(creations.first().header("accesstoken"), OnlineServiceTable::vordanthisAccessToken().toUtf8());
        const auto parts = formParts(requestsOf(server, "logTrackPoints").first());
        QCOMPARE(parts.size(), 1);
        QVERIFY(parts.first().second.isEmpty());
    }

    void creationReplies_data()
    {
        QTest::addColumn<FakeHttpResponse>("reply");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::addColumn<bool>("pointsSent");
        // A failed track creation is a failed upload, and says so.
        const QString failure = Translator::instance()->strTrackUploadFailed();
        QTest::newRow("user and track") << json({{"user", "nu-77"}, {"track", "nt-77"}}) << QString() << true;
        QTest::newRow("error beside user and track")
            << json({{"error", "Unknown user"}, {"user", "nu-77"}, {"track", "nt-77"}}) << "Unknown user" << false;
        QTest::newRow("user missing") << json({{"track", "nt-77"}}) << failure << false;
        QTest::newRow("track missing") << json({{"user", "nu-77"}}) << failure << false;
        QTest::newRow("empty track") << json({{"user", "nu-77"}, {"track", ""}}) << failure << false;
        QTest::newRow("not JSON") << FakeHttpResponse::ok("{\"user\":\"nu-77\",\"track\":") << failure << false;
        QTest::newRow("server error") << FakeHttpResponse::error(500, "{\"user\":\"nu-77\",\"track\":\"nt-77\"}")
                                      << failure << false;
        QTest::newRow("reply too large") << FakeHttpResponse::ok("{\"user\":\"nu-77\",\"track\":\"nt-77\",\"x\":\""
                                                                 + QByteArray(70000, 'x') + "\"}")
                                         << failure << false;
        FakeHttpResponse silent;
        silent.neverAnswer = true;
        QTest::newRow("time-out") << silent << failure << false;
    }

    void creationReplies()
    {
        QFETCH(FakeHttpResponse, reply);
        QFETCH(QString, message);
        QFETCH(bool, pointsSent);
        FakeHttpServer server;
        route(
            server, [reply](int) { return reply; }, [](int) { return FakeHttpResponse::ok(""); });
        storeOptions(
            {{"vd_host", server.url("/").toString()}, {"vd_usertoken", "old-77"}, {"vd_accesstoken", "access-77"}});
        UrlCatcher urls;
        MessageRecorder log;
        auto track = makeTrack({{0}});
        const Session session = open(track.get());
        QSignalSpy messages(&m_manager, &AbstractManager::showMessageDialog);
        upload(session);
        if (pointsSent) {
            QTRY_COMPARE_WITH_TIMEOUT(urls.urls.size(), 1, 10000);
            QCOMPARE(session.service->userToken(), QStringLiteral("nu-77"));
            QCOMPARE(session.service->trackToken(), QStringLiteral("nt-77"));
            QCOMPARE(messages.count(), 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 15000);
            QCOMPARE(messages.first().at(0).toString(), Translator::instance()->strError());
            QCOMPARE(messages.first().at(1).toString(), message);
            QCOMPARE(session.service->userToken(), QStringLiteral("old-77"));
            QVERIFY(session.service->trackToken().isEmpty());
            QVERIFY(!session.form->at(0)->visible());
            QCOMPARE(storedOptions().value("vd_usertoken"), QVariant("old-77"));
        }
        TRY_VERIFY(session.service->findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly).size() == 1);
        QCOMPARE(requestsOf(server, "logTrackPoints").size(), pointsSent ? 1 : 0);
        if (QByteArray(QTest::currentDataTag()) == "not JSON")
            QVERIFY(log.all().contains(QLatin1String("Error decoding data ")));
        // No token and not the access word reach the log, whatever happened.
        const QString lines = log.all();
        for (const char *secret : {"nu-77", "nt-77", "old-77", "access-77"})
            QVERIFY2(!lines.contains(QLatin1String(secret)), secret);
    }

    void failedPointsUploadOpensNoPage()
    {
        FakeHttpServer server;
        route(
            server,
            [](int) {
                return json({{"user", "u"}, {"track", "t"}});
            },
            [](int) { return FakeHttpResponse::error(503); });
        storeOptions({{"vd_host", server.url("/").toString()}, {"vd_usertoken", "typed-user-9"}});
        UrlCatcher urls;
        MessageRecorder log;
        auto track = makeTrack({{0}});
        const Session session = open(track.get());
        QSignalSpy messages(&m_manager, &AbstractManager::showMessageDialog);
        upload(session);
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 10000);
        // The failure is logged, without the address's tokens.
        QVERIFY(log.all().contains(QLatin1String("ServiceUnavailableError")));
        QVERIFY(!log.all().contains(QLatin1String("typed-user-9")));
        QVERIFY(!log.all().contains(QLatin1String("track=")));
        QCOMPARE(messages.first().at(0).toString(), Translator::instance()->strError());
        QCOMPARE(messages.first().at(1).toString(), Translator::instance()->strTrackUploadFailed());
        TRY_VERIFY(session.service->findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly).size() == 1);
        QVERIFY(urls.urls.isEmpty());
        // The created track stays reachable through the link.
        QCOMPARE(session.service->trackToken(), QStringLiteral("t"));
        QVERIFY(session.form->at(0)->visible());
    }

    // Two presses, two tracks: every page opened belongs to the reply that arrived last.
    void uploadTwiceOpensThePageOfTheLastReply()
    {
        FakeHttpServer server;
        route(
            server,
            [](int n) {
                FakeHttpResponse reply = json({{"user", "u"}, {"track", QStringLiteral("t%1").arg(n + 1)}});
                reply.delayMs = n == 0 ? 0 : 300;
                return reply;
            },
            [](int) {
                FakeHttpResponse reply = FakeHttpResponse::ok("");
                reply.delayMs = 900;
                return reply;
            });
        storeOptions({{"vd_host", server.url("/").toString()}});
        UrlCatcher urls;
        auto track = makeTrack({{0}});
        const Session session = open(track.get());
        upload(session);
        upload(session);
        QTRY_COMPARE_WITH_TIMEOUT(urls.urls.size(), 2, 15000);
        QCOMPARE(requestsOf(server, "addTrack").size(), 2);
        QStringList sentTo;
        for (const FakeHttpRequest &request : requestsOf(server, "logTrackPoints"))
            sentTo.append(decodedQueryValue(request, "track"));
        sentTo.sort();
        QCOMPARE(sentTo, (QStringList{"t1", "t2"}));
        QCOMPARE(session.service->trackToken(), QStringLiteral("t2"));
        QCOMPARE(urls.urls.at(0), server.url("/tracksharing?track=t2"));
        QCOMPARE(urls.urls.at(1), server.url("/tracksharing?track=t2"));
    }

    void closeFinishesOnce()
    {
        auto track = makeTrack({{0}});
        const Session session = open(track.get());
        QSignalSpy finished(session.service, &AbstractOnlineService::trackUploadFinished);
        QSignalSpy editingFinished(session.form, &GenericFieldList::editingFinished);
        QPointer<GenericFieldList> form = session.form;
        QPointer<MenuInfoItemList> menus = session.menus;
        entry(session.menus, Translator::instance()->strClose())->trigger();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().value<Track *>(), track.get());
        QCOMPARE(editingFinished.count(), 1);
        // The view's own save after the close changes nothing.
        emit form->save();
        QCOMPARE(finished.count(), 1);
        TRY_VERIFY(form.isNull());
        QVERIFY(menus.isNull());
    }

    void saveFromTheViewFinishesToo()
    {
        auto track = makeTrack({{0}});
        const Session session = open(track.get());
        QSignalSpy finished(session.service, &AbstractOnlineService::trackUploadFinished);
        emit session.form->save();
        QCOMPARE(finished.count(), 1);
    }

    // Closing while the creation runs releases the service with its request: no message, no page.
    void releaseDropsTheRunningRequest()
    {
        FakeHttpServer server;
        FakeHttpResponse silent;
        silent.neverAnswer = true;
        route(
            server, [silent](int) { return silent; }, [](int) { return FakeHttpResponse::ok(""); });
        storeOptions({{"vd_host", server.url("/").toString()}});
        UrlCatcher urls;
        auto track = makeTrack({{0}});
        const Session session = open(track.get());
        QPointer<Service> service = session.service;
        connect(service, &AbstractOnlineService::trackUploadFinished, service, &AbstractOnlineService::release);
        QSignalSpy messages(&m_manager, &AbstractManager::showMessageDialog);
        upload(session);
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 10000);
        entry(session.menus, Translator::instance()->strClose())->trigger();
        TRY_VERIFY(service.isNull());
        QTest::qWait(200);
        QCOMPARE(messages.count(), 0);
        QVERIFY(urls.urls.isEmpty());
    }

    // A stored host that is not https (nor this machine) is no address: there is no built-in one
    // to fall back to, so the page is not opened and the form says where to set one.
    void unusableHostFallsBackToTheBuiltInOne_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("expected"); // empty: none
        QTest::newRow("plain http elsewhere") << "http://tracks.example.org/" << QString();
        QTest::newRow("https elsewhere") << "https://tracks.example.org/base"
                                         << "https://tracks.example.org/base/";
        QTest::newRow("loopback http") << "http://127.0.0.1:9/"
                                       << "http://127.0.0.1:9/";
    }

    void unusableHostFallsBackToTheBuiltInOne()
    {
        QFETCH(QString, host);
        QFETCH(QString, expected);
        storeOptions({{"vd_host", host}});
        UrlCatcher urls;
        auto track = makeTrack({{0}});
        const Session session = open(track.get());
        session.service->update_trackToken(QStringLiteral("abc"));
        QSignalSpy messages(&m_manager, &AbstractManager::showMessageDialog);
        qobject_cast<ButtonField *>(session.form->at(0))->clicked();
        if (expected.isEmpty()) {
            QVERIFY(urls.urls.isEmpty());
            QCOMPARE(messages.count(), 1);
            return;
        }
        QCOMPARE(urls.urls.size(), 1);
        QCOMPARE(urls.urls.first().toString(), expected + QStringLiteral("tracksharing?track=abc"));
    }

    // The tokens are credentials: the export leaves them out, the import keeps the stored ones.
    void tokensStayOutOfTheExport()
    {
        QVERIFY(GlobalSettings::isSecretKey(QStringLiteral("vd_usertoken")));
        QVERIFY(GlobalSettings::isSecretKey(QStringLiteral("vd_accesstoken")));
        QVERIFY(!GlobalSettings::isSecretKey(QStringLiteral("vd_sm")));
        storeOptions({{"vd_usertoken", "secret-user-7"}, {"vd_accesstoken", "secret-access-7"}, {"vd_sm", 1}});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.vds"));
        QString error;
        const QByteArray exported = writtenSettingsExport(m_settings, path, &error);
        QVERIFY2(!exported.isEmpty(), qPrintable(error));
        QVERIFY(exported.contains("vd_sm"));
        QVERIFY(!exported.contains("secret-user-7"));
        QVERIFY(!exported.contains("secret-access-7"));
        QVERIFY(!exported.contains("vd_usertoken"));

        storeOptions({{"vd_usertoken", "stored-user-8"}, {"vd_sm", 0}});
        QVERIFY2(SettingsExportFile::read(m_settings, path, &error), qPrintable(error));
        QCOMPARE(storedOptions().value("vd_usertoken"), QVariant("stored-user-8"));
        QCOMPARE(storedOptions().value("vd_sm").toInt(), 1);
    }
};

QTEST_MAIN(TestVordanthisTrackUploadService)
#include "tst_vordanthistrackuploadservice.moc"
