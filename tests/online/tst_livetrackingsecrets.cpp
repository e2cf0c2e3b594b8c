// The logins of the online services (the GPSies PIN, the own server's user and track tokens
// and its access word, the activity upload's secret and token) stay out of the settings export,
// survive an import that keeps their address, stay behind when an import moves the service to
// another address, and never reach the log: not while positions are sent, not while a track is
// created, not when a reply is refused.

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

#include "app/abstractmanager.h"
#include "app/textinputobject.h"
#include "online/customlivetrackingservice.h"
#include "online/gpsieslivetrackingservice.h"
#include "online/stravabackend.h"
#include "online/vordanthislivetrackingservice.h"
#include "online/vordanthistrackuploadservice.h"
#include "settings/backgroundnetworkprocessor.h"
#include "settings/globalsettings.h"
#include "settings/settingsexportfile.h"
#include "support/fakehttpserver.h"
#include "support/messagerecorder.h"
#include "support/settingsexport.h"
#include "tracks/track.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

namespace {

const QString CUSTOM = QStringLiteral("100");
const QString GPSIES = QStringLiteral("101");
const QString OWN = QStringLiteral("102");
const char *const SECRETS[] = {"pin-4711", "user-tok-4711", "track-tok-4711", "access-4711"};

class RelayManager : public AbstractManager
{
protected:
    void createMenus(FontAwesomeSymbols *, Translator *) override {}
};

// The map with "@A@" and "@B@" replaced by the two addresses in every text value.
QVariantMap withAddresses(const QVariantMap &map, const QString &a, const QString &b)
{
    QVariantMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value().userType() == QMetaType::QString)
            result.insert(it.key(), it.value().toString().replace("@A@", a).replace("@B@", b));
        else
            result.insert(it.key(), it.value());
    }
    return result;
}

std::unique_ptr<Track> makeTrack()
{
    auto track = std::make_unique<Track>(QDateTime::fromMSecsSinceEpoch(1767225600000, Qt::UTC), QStringLiteral("Tour"),
                                         QString(), 0, 0, 0);
    auto *segment = new TrackSegment();
    segment->points().append(
        new TrackPoint(QGeoCoordinate(47.5, 11.25, 600), QDateTime::fromMSecsSinceEpoch(1767225600000, Qt::UTC)));
    track->trackSegments()->append(segment);
    return track;
}

} // namespace

class TestLiveTrackingSecrets : public QObject
{
    Q_OBJECT

private:
    GlobalSettings *m_settings = nullptr;

    void storeMap(const QString &id, const QVariantMap &map)
    {
        m_settings->liveTrackingPluginsDataRef().insert(id, map);
    }
    QVariantMap storedMap(const QString &id) const { return m_settings->liveTrackingPluginsData().value(id).toMap(); }

    void storeSecrets(const QString &host)
    {
        storeMap(GPSIES, {{"gpsies_host", host}, {"gpsies_user", "walker"}, {"gpsies_pin", "pin-4711"}, {"se", true}});
        storeMap(OWN, {{"vd_host", host},
                       {"vd_usertoken", "user-tok-4711"},
                       {"vd_tracktoken", "track-tok-4711"},
                       {"vd_accesstoken", "access-4711"},
                       {"vd_trackname", "Hike"},
                       {"se", true}});
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        m_settings = GlobalSettings::instance();
        qRegisterMetaType<TextInputObject *>();
    }

    void cleanup() { BackgroundNetworkProcessor::instance()->clearQueue(); }

    void keysAreSecret_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("secret");
        QTest::newRow("PIN") << "gpsies_pin" << true;
        QTest::newRow("user token") << "vd_usertoken" << true;
        QTest::newRow("track token") << "vd_tracktoken" << true;
        QTest::newRow("access word") << "vd_accesstoken" << true;
        QTest::newRow("user name") << "gpsies_user" << false;
        QTest::newRow("track name") << "vd_trackname" << false;
        QTest::newRow("host") << "vd_host" << false;
    }

    void keysAreSecret()
    {
        QFETCH(QString, key);
        QFETCH(bool, secret);
        QCOMPARE(GlobalSettings::isSecretKey(key), secret);
    }

    // The export leaves the four values out; importing it keeps those stored at that moment,
    // as long as it leaves the services where they are.
    void exportLeavesThemOutAndImportKeepsTheStoredOnes()
    {
        const QString host = QStringLiteral("https://live.example.org/");
        storeSecrets(host);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.vds"));
        QString error;
        const QByteArray exported = writtenSettingsExport(m_settings, path, &error);
        QVERIFY2(!exported.isEmpty(), qPrintable(error));
        QVERIFY(exported.contains("walker"));
        QVERIFY(exported.contains("Hike"));
        for (const char *secret : SECRETS)
            QVERIFY2(!exported.contains(secret), secret);

        storeMap(GPSIES, {{"gpsies_host", host}, {"gpsies_pin", "pin-now"}});
        storeMap(OWN, {{"vd_host", host},
                       {"vd_usertoken", "user-now"},
                       {"vd_tracktoken", "track-now"},
                       {"vd_accesstoken", "access-now"}});
        QVERIFY2(SettingsExportFile::read(m_settings, path, &error), qPrintable(error));
        QCOMPARE(storedMap(GPSIES).value("gpsies_pin"), QVariant("pin-now"));
        QCOMPARE(storedMap(GPSIES).value("gpsies_user"), QVariant("walker"));
        QCOMPARE(storedMap(OWN).value("vd_usertoken"), QVariant("user-now"));
        QCOMPARE(storedMap(OWN).value("vd_tracktoken"), QVariant("track-now"));
        QCOMPARE(storedMap(OWN).value("vd_accesstoken"), QVariant("access-now"));
        QCOMPARE(storedMap(OWN).value("vd_trackname"), QVariant("Hike"));
    }

    // A settings file whose entry gives a service another address takes none of its stored
    // secrets along: after the import, what the service sends to the imported host carries none
    // of them. "@A@" is the stored address, "@B@" the imported one (two paths of one loopback
    // server); "setting" names the map of the entry.
    void importToAnotherAddressLeavesTheSecrets_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QVariantMap>("imported");
        QTest::addColumn<QStringList>("secrets");

        QTest::newRow("activity upload, host")
            << "onlineSharingServiceData" << StravaBackend::SERVICE_ID
            << QVariantMap{{"host", "@A@"},
                           {"client_id", "54321"},
                           {"client_secret", "client-secret-4711"},
                           {"access_token", "bearer-4711"}}
            << QVariantMap{{"host", "@B@"}} << QStringList{"client-secret-4711", "bearer-4711"};
        QTest::newRow("own live tracking, vd_host") << "liveTrackingPluginsData" << OWN
                                                    << QVariantMap{{"vd_host", "@A@"},
                                                                   {"vd_usertoken", "user-tok-4711"},
                                                                   {"vd_tracktoken", "track-tok-4711"},
                                                                   {"vd_accesstoken", "access-4711"},
                                                                   {"se", true}}
                                                    << QVariantMap{{"vd_host", "@B@"}, {"se", true}}
                                                    << QStringList{"user-tok-4711", "track-tok-4711", "access-4711"};
        QTest::newRow("own track sharing, vd_host")
            << "onlineSharingServiceData" << VordanthisTrackUploadService::SERVICE_ID
            << QVariantMap{{"vd_host", "@A@"}, {"vd_usertoken", "user-tok-4711"}, {"vd_accesstoken", "access-4711"}}
            << QVariantMap{{"vd_host", "@B@"}} << QStringList{"user-tok-4711", "access-4711"};
        QTest::newRow("GPSies, gpsies_host")
            << "liveTrackingPluginsData" << GPSIES
            << QVariantMap{{"gpsies_host", "@A@"}, {"gpsies_user", "walker"}, {"gpsies_pin", "pin-4711"}, {"se", true}}
            << QVariantMap{{"gpsies_host", "@B@"}, {"gpsies_user", "walker"}, {"se", true}} << QStringList{"pin-4711"};
        // The custom service keeps no secret of its own; one stored in its map by hand stays too.
        QTest::newRow("custom service, surl and purl")
            << "liveTrackingPluginsData" << CUSTOM
            << QVariantMap{{"surl", "@A@track?lat={lat}"},
                           {"purl", "@A@users"},
                           {"apikey", "custom-key-4711"},
                           {"se", true}}
            << QVariantMap{{"surl", "@B@track?lat={lat}"}, {"purl", "@B@users"}, {"se", true}}
            << QStringList{"custom-key-4711"};
        QTest::newRow("route search entry, host") << "routeSearchPluginsData" << QStringLiteral("mapquest")
                                                  << QVariantMap{{"host", "@A@"}, {"key", "route-key-4711"}}
                                                  << QVariantMap{{"host", "@B@"}} << QStringList{"route-key-4711"};
        QTest::newRow("place search entry, url") << "poiSearchPluginsData" << QStringLiteral("nominatim")
                                                 << QVariantMap{{"url", "@A@"}, {"api_key", "search-key-4711"}}
                                                 << QVariantMap{{"url", "@B@"}} << QStringList{"search-key-4711"};
        QTest::newRow("reverse geocoding entry, host")
            << "reverseGeoCodeModeData" << QStringLiteral("provider")
            << QVariantMap{{"host", "@A@"}, {"token", "reverse-tok-4711"}} << QVariantMap{{"host", "@B@"}}
            << QStringList{"reverse-tok-4711"};
    }

    void importToAnotherAddressLeavesTheSecrets()
    {
        QFETCH(QString, setting);
        QFETCH(QString, id);
        QFETCH(QVariantMap, stored);
        QFETCH(QVariantMap, imported);
        QFETCH(QStringList, secrets);

        FakeHttpServer server;
        const auto answer = [](const FakeHttpRequest &) { return FakeHttpResponse::ok("{}"); };
        for (const char *path : {"/b/liveTracking.do", "/b/livetracking", "/b/tracksharing", "/b/track",
                                 "/b/api/v3/uploads", "/b/oauth/token"})
            server.setHandler(QLatin1String(path), answer);
        const QString a = server.url("/a/").toString();
        const QString b = server.url("/b/").toString();
        stored = withAddresses(stored, a, b);
        imported = withAddresses(imported, a, b);

        const QByteArray property = setting.toLatin1();
        QVariantMap all = m_settings->property(property.constData()).toMap();
        all.insert(id, stored);
        QVERIFY(m_settings->setProperty(property.constData(), all));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("moved.vds"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QVariantMap root{{"version", 8}, {"settings", QVariantMap{{setting, QVariantMap{{id, imported}}}}}};
        file.write(QJsonDocument::fromVariant(root).toJson());
        file.close();
        QString error;
        QVERIFY2(SettingsExportFile::read(m_settings, path, &error), qPrintable(error));

        const QVariantMap now = m_settings->property(property.constData()).toMap().value(id).toMap();
        for (auto it = imported.cbegin(); it != imported.cend(); ++it) {
            if (GlobalSettings::isAddressKey(it.key()))
                QCOMPARE(now.value(it.key()), it.value());
        }
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            for (const QString &secret : qAsConst(secrets))
                QVERIFY2(it.value().toString() != secret, qPrintable(it.key()));
        }

        // What the service sends now, to the imported address.
        RelayManager manager;
        auto track = makeTrack();
        TrackPoint point(QGeoCoordinate(47.5, 11.25, 600), QDateTime::currentDateTimeUtc());
        std::unique_ptr<AbstractLiveTrackingService> live;
        if (id == CUSTOM) {
            AbstractLiveTrackingService::resetProviderIdCounter(100);
            live = std::make_unique<CustomLiveTrackingService>(BackgroundNetworkProcessor::instance());
        } else if (id == GPSIES) {
            AbstractLiveTrackingService::resetProviderIdCounter(101);
            live = std::make_unique<GPSiesLiveTrackingService>(BackgroundNetworkProcessor::instance());
        } else if (id == OWN) {
            AbstractLiveTrackingService::resetProviderIdCounter(102);
            live = std::make_unique<VordanthisLiveTrackingService>(BackgroundNetworkProcessor::instance());
        }
        if (live) {
            live->sendPosition(&point);
            BackgroundNetworkProcessor::instance()->processNow();
            QTRY_VERIFY_WITH_TIMEOUT(!server.requests().isEmpty(), 20000);
        } else if (id == VordanthisTrackUploadService::SERVICE_ID) {
            auto *sharing = new VordanthisTrackUploadService(&manager);
            sharing->uploadTrackAsync(track.get());
            sharing->addTrack();
            QTRY_VERIFY_WITH_TIMEOUT(!server.requests().isEmpty(), 20000);
        } else if (id == StravaBackend::SERVICE_ID) {
            // Without its secret and token the upload asks for them first and sends nothing.
            QSignalSpy form(&manager, &AbstractManager::showFieldEditDialog);
            StravaBackend *strava = StravaBackend::instance(&manager);
            strava->uploadTrackAsync(track.get());
            QTRY_VERIFY_WITH_TIMEOUT(form.count() + server.requests().size() > 0, 20000);
            QTest::qWait(200);
        }
        QTRY_COMPARE_WITH_TIMEOUT(BackgroundNetworkProcessor::instance()->pendingRequestCount(), 0, 20000);
        for (const FakeHttpRequest &request : server.requests()) {
            QVERIFY2(request.path.startsWith("/b/"), qPrintable(request.path));
            QByteArray sent = request.query.toUtf8() + request.body;
            for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it)
                sent += it.value();
            const QByteArray decoded = QByteArray::fromPercentEncoding(sent);
            for (const QString &secret : qAsConst(secrets))
                QVERIFY2(!decoded.contains(secret.toUtf8()), qPrintable(secret));
        }
    }

    // Every message, debug lines included, while both services send (answered in full, too
    // long and with an error) and the own one creates tracks whose replies are taken or refused.
    void nothingReachesTheLog()
    {
        FakeHttpServer server;
        int sends = 0;
        const auto answer = [&sends](const FakeHttpRequest &request) {
            if (QUrlQuery(request.query).queryItemValue("cmd") == QLatin1String("addTrack"))
                return FakeHttpResponse::ok("not json, user-tok-4711");
            switch (sends++ % 3) {
            case 0:
                return FakeHttpResponse::ok("OK");
            case 1:
                return FakeHttpResponse::ok(QByteArray(100 * 1024, 'x'));
            default:
                return FakeHttpResponse::error(500, "track-tok-4711");
            }
        };
        server.setHandler(QStringLiteral("/liveTracking.do"), answer);
        server.setHandler(QStringLiteral("/livetracking"), answer);
        storeSecrets(server.url("/").toString());
        m_settings->set_liveTrackingRetryCount(2);
        m_settings->set_liveTrackingSendingIntervalMs(100);

        MessageRecorder log;
        AbstractLiveTrackingService::resetProviderIdCounter(101);
        GPSiesLiveTrackingService gpsies(BackgroundNetworkProcessor::instance());
        VordanthisLiveTrackingService own(BackgroundNetworkProcessor::instance());
        QCOMPARE(own.userToken(), QStringLiteral("user-tok-4711"));
        QSignalSpy messages(&own, &AbstractLiveTrackingService::showMessageDialog);
        TrackPoint point(QGeoCoordinate(47.5, 11.25, 600), QDateTime::currentDateTimeUtc());
        for (int i = 0; i < 3; ++i) {
            gpsies.sendPosition(&point);
            own.sendPosition(&point);
        }
        own.addTrack(QStringLiteral("Ride"));
        BackgroundNetworkProcessor::instance()->processNow();
        QTRY_VERIFY_WITH_TIMEOUT(server.requests().size() >= 7, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(BackgroundNetworkProcessor::instance()->pendingRequestCount(), 0, 20000);
        QTest::qWait(300);

        QVERIFY(log.all().contains(QLatin1String("Error decoding data ")));
        const QString lines = log.all();
        for (const char *secret : SECRETS)
            QVERIFY2(!lines.contains(QLatin1String(secret)), secret);
        m_settings->set_liveTrackingSendingIntervalMs(60000);
    }
};

QTEST_MAIN(TestLiveTrackingSecrets)
#include "tst_livetrackingsecrets.moc"
