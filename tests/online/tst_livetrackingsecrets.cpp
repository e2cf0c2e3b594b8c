// The logins of the live-tracking services (the GPSies PIN, the own server's user and track
// tokens and its access word) stay out of the settings export, survive an import, and never
// reach the log: not while positions are sent, not while a track is created, not when a reply
// is refused.

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

#include "app/textinputobject.h"
#include "online/gpsieslivetrackingservice.h"
#include "online/vordanthislivetrackingservice.h"
#include "settings/backgroundnetworkprocessor.h"
#include "settings/globalsettings.h"
#include "settings/settingsexportfile.h"
#include "support/fakehttpserver.h"
#include "support/messagerecorder.h"
#include "support/settingsexport.h"
#include "tracks/trackpoint.h"

namespace {

const QString GPSIES = QStringLiteral("101");
const QString OWN = QStringLiteral("102");
const char *const SECRETS[] = {"pin-4711", "user-tok-4711", "track-tok-4711", "access-4711"};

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

    // The export leaves the four values out; importing it keeps those stored at that moment.
    void exportLeavesThemOutAndImportKeepsTheStoredOnes()
    {
        storeSecrets(QStringLiteral("https://live.example.org/"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.vds"));
        QString error;
        const QByteArray exported = writtenSettingsExport(m_settings, path, &error);
        QVERIFY2(!exported.isEmpty(), qPrintable(error));
        QVERIFY(exported.contains("walker"));
        QVERIFY(exported.contains("Hike"));
        for (const char *secret : SECRETS)
            QVERIFY2(!exported.contains(secret), secret);

        storeMap(GPSIES, {{"gpsies_pin", "pin-now"}});
        storeMap(OWN, {{"vd_usertoken", "user-now"}, {"vd_tracktoken", "track-now"}, {"vd_accesstoken", "access-now"}});
        QVERIFY2(SettingsExportFile::read(m_settings, path, &error), qPrintable(error));
        QCOMPARE(storedMap(GPSIES).value("gpsies_pin"), QVariant("pin-now"));
        QCOMPARE(storedMap(GPSIES).value("gpsies_user"), QVariant("walker"));
        QCOMPARE(storedMap(OWN).value("vd_usertoken"), QVariant("user-now"));
        QCOMPARE(storedMap(OWN).value("vd_tracktoken"), QVariant("track-now"));
        QCOMPARE(storedMap(OWN).value("vd_accesstoken"), QVariant("access-now"));
        QCOMPARE(storedMap(OWN).value("vd_trackname"), QVariant("Hike"));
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
