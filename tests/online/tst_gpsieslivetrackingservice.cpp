// The GPSies live-tracking service: its positions at the loopback server, the settings form with
// its stored fields and the masked PIN, the web page, and polling that only logs.

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <cmath>
#include <memory>

#include "online/gpsieslivetrackingservice.h"
#include "settings/backgroundnetworkprocessor.h"
#include "settings/globalsettings.h"
#include "support/fakehttpserver.h"
#include "support/urlcatcher.h"
#include "support/warningrecorder.h"
#include "tracks/trackpoint.h"
#include "ui/buttonfield.h"
#include "ui/genericfieldlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"

namespace {

const QString PROVIDER_KEY = QStringLiteral("101");
const QString PATH = QStringLiteral("/liveTracking.do");
constexpr qint64 SEND_TIME_MS = 1700000000999; // sent at ...000.999: whole seconds only

template<typename T>
T *fieldLabelled(GenericFieldList &fields, const QString &label)
{
    for (int i = 0; i < fields.count(); ++i) {
        if (fields.at(i)->label() == label)
            return qobject_cast<T *>(fields.at(i));
    }
    return nullptr;
}

} // namespace

class TestGPSiesLiveTrackingService : public QObject
{
    Q_OBJECT

private:
    GlobalSettings *m_settings = nullptr;

    void storeMap(const QVariantMap &map) { m_settings->liveTrackingPluginsDataRef().insert(PROVIDER_KEY, map); }
    QVariantMap storedMap() const { return m_settings->liveTrackingPluginsData().value(PROVIDER_KEY).toMap(); }

    // A service with the id the live-tracking manager gives it: second after the custom one.
    static std::unique_ptr<GPSiesLiveTrackingService> makeService()
    {
        AbstractLiveTrackingService::resetProviderIdCounter(101);
        return std::make_unique<GPSiesLiveTrackingService>(BackgroundNetworkProcessor::instance());
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_settings = GlobalSettings::instance();
    }

    void init()
    {
        m_settings->liveTrackingPluginsDataRef().remove(PROVIDER_KEY);
        m_settings->set_liveTrackingRetryCount(1);
    }

    void cleanup() { BackgroundNetworkProcessor::instance()->clearQueue(); }

    void construction()
    {
        storeMap({{"gpsies_user", "walker"}, {"gpsies_pin", "1234"}, {"se", true}});
        const auto service = makeService();
        QCOMPARE(service->getProviderId(), 101LL);
        QCOMPARE(service->name(), QStringLiteral("gpsies.com"));
        QVERIFY(!service->supportsPolling());
        QVERIFY(service->supportsSending());
        QVERIFY(service->sendingEnabled());
        QCOMPARE(service->username(), QStringLiteral("walker"));
        QCOMPARE(service->pin(), QStringLiteral("1234"));
        QCOMPARE(service->hostAddress(), QStringLiteral("http://gpsies.com/"));
        QCOMPARE(service->websiteAddress(), QStringLiteral("https://gpsies.com/liveTracking.do"));

        QSignalSpy changed(service.get(), &GPSiesLiveTrackingService::pinChanged);
        QVERIFY(service->update_pin(QStringLiteral("5678")));
        QVERIFY(!service->update_pin(QStringLiteral("5678")));
        QCOMPARE(changed.count(), 1);
        // The update_ slots themselves store nothing; the form does.
        QCOMPARE(storedMap().value("gpsies_pin"), QVariant("1234"));
    }

    // One GET on "/liveTracking.do" with the credentials as typed, 6 decimals for the
    // coordinate, 2 for the altitude and whole seconds for both times.
    void sendsToTheLoopbackServer_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<double>("altitude");
        QTest::addColumn<QString>("ele");
        QTest::newRow("plain") << "walker"
                               << "1234" << 612.345 << "612.35";
        QTest::newRow("empty credentials") << ""
                                           << "" << 0.0 << "0.00";
        QTest::newRow("query characters") << "a&b c"
                                          << "p#1+" << -3.0 << "-3.00";
        QTest::newRow("no altitude") << "walker"
                                     << "1234" << qQNaN() << "nan";
    }

    void sendsToTheLoopbackServer()
    {
        QFETCH(QString, username);
        QFETCH(QString, pin);
        QFETCH(double, altitude);
        QFETCH(QString, ele);
        FakeHttpServer server;
        server.setResponse(PATH, FakeHttpResponse::ok("OK"));
        storeMap({{"gpsies_host", server.url("/").toString()}, {"gpsies_user", username}, {"gpsies_pin", pin}});
        const auto service = makeService();
        service->setClock([] { return SEND_TIME_MS; });
        TrackPoint point(std::isnan(altitude) ? QGeoCoordinate(-47.1234567, 11.5)
                                              : QGeoCoordinate(-47.1234567, 11.5, altitude),
                         QDateTime::fromMSecsSinceEpoch(1600000000750, Qt::UTC));
        service->sendPosition(&point);
        BackgroundNetworkProcessor::instance()->processNow();
        QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(PATH), 1, 15000);
        const FakeHttpRequest request = server.requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, PATH);
        const QUrlQuery query(request.query);
        QStringList keys;
        for (const auto &item : query.queryItems())
            keys << item.first;
        QCOMPARE(keys, (QStringList{"username", "pin", "latitude", "longitude", "requestTimestamp", "locationTimestamp",
                                    "ele"}));
        QCOMPARE(query.queryItemValue("username", QUrl::FullyDecoded), username);
        QCOMPARE(query.queryItemValue("pin", QUrl::FullyDecoded), pin);
        QCOMPARE(query.queryItemValue("latitude"), QStringLiteral("-47.123457"));
        QCOMPARE(query.queryItemValue("longitude"), QStringLiteral("11.500000"));
        QCOMPARE(query.queryItemValue("requestTimestamp"), QStringLiteral("1700000000"));
        QCOMPARE(query.queryItemValue("locationTimestamp"), QStringLiteral("1600000000"));
        QCOMPARE(query.queryItemValue("ele"), ele);
        QVERIFY(request.header("accesstoken").isEmpty());
    }

    // Fields after the common ones: user name, PIN (masked), Website. Every edit stores its key
    // at once, without the setting's change signal; a new form shows the stored values.
    void settingsFormStoresEveryEdit()
    {
        storeMap({{"gpsies_user", "walker"}});
        const auto service = makeService();
        Translator *texts = Translator::instance();
        GenericFieldList fields;
        service->showSettingsDialog(&fields);
        QStringList labels;
        for (int i = fields.count() - 3; i < fields.count(); ++i)
            labels << fields.at(i)->label();
        QCOMPARE(labels, (QStringList{texts->strUsername(), texts->strPIN(), texts->strWebsite()}));
        auto *username = fieldLabelled<TextInputField>(fields, texts->strUsername());
        auto *pin = fieldLabelled<TextInputField>(fields, texts->strPIN());
        QVERIFY(username && pin && fieldLabelled<ButtonField>(fields, texts->strWebsite()));
        QCOMPARE(username->text(), QStringLiteral("walker"));
        QVERIFY(pin->text().isEmpty());
        QVERIFY(!username->passwordEcho());
        QVERIFY(pin->passwordEcho());
        QVERIFY(username->section().isEmpty() && pin->section().isEmpty());

        QSignalSpy settingChanged(m_settings, &GlobalSettings::liveTrackingPluginsDataChanged);
        username->set_text(QStringLiteral("walk"));
        QCOMPARE(service->username(), QStringLiteral("walk"));
        QCOMPARE(storedMap().value("gpsies_user"), QVariant("walk"));
        pin->set_text(QStringLiteral("9"));
        pin->set_text(QStringLiteral("98"));
        QCOMPARE(service->pin(), QStringLiteral("98"));
        QCOMPARE(storedMap().value("gpsies_pin"), QVariant("98"));
        QCOMPARE(settingChanged.count(), 0);

        GenericFieldList again;
        service->showSettingsDialog(&again);
        QCOMPARE(fieldLabelled<TextInputField>(again, texts->strUsername())->text(), QStringLiteral("walk"));
        QCOMPARE(fieldLabelled<TextInputField>(again, texts->strPIN())->text(), QStringLiteral("98"));
        const auto reread = makeService();
        QCOMPARE(reread->username(), QStringLiteral("walk"));
        QCOMPARE(reread->pin(), QStringLiteral("98"));
    }

    void websiteOpensTheHttpsPage_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("page");
        QTest::newRow("built-in host") << ""
                                       << "https://gpsies.com/liveTracking.do";
        QTest::newRow("http host") << "http://127.0.0.1:9"
                                   << "https://127.0.0.1:9/liveTracking.do";
        QTest::newRow("https host") << "https://live.example.org/"
                                    << "https://live.example.org/liveTracking.do";
    }

    void websiteOpensTheHttpsPage()
    {
        QFETCH(QString, host);
        QFETCH(QString, page);
        storeMap({{"gpsies_host", host}});
        const auto service = makeService();
        GenericFieldList fields;
        service->showSettingsDialog(&fields);
        UrlCatcher urls;
        emit fieldLabelled<ButtonField>(fields, Translator::instance()->strWebsite())->clicked();
        QCOMPARE(urls.urls.size(), 1);
        QCOMPARE(urls.urls.first(), QUrl(page));
    }

    // A host that is no http address gives way to the built-in one.
    void unusableHostFallsBack()
    {
        storeMap({{"gpsies_host", "ftp://127.0.0.1/"}});
        WarningRecorder warnings;
        const auto service = makeService();
        QCOMPARE(service->hostAddress(), QStringLiteral("http://gpsies.com/"));
        QCOMPARE(warnings.warnings().size(), 1);
    }

    // Should the base's timer ever call them, the polling slots only log.
    void pollingOnlyLogs()
    {
        const auto service = makeService();
        WarningRecorder warnings;
        QVERIFY(QMetaObject::invokeMethod(service.get(), "pollPositionsAsync"));
        QVERIFY(QMetaObject::invokeMethod(service.get(), "processPolledPositionsData", Q_ARG(QByteArray, "[]")));
        QCOMPARE(warnings.warnings(),
                 (QStringList{"gpsies.com does not support polling", "gpsies.com does not support polling"}));
        QCOMPARE(BackgroundNetworkProcessor::instance()->pendingRequestCount(), 0);
        QVERIFY(!service->isPollingTimerActive());
    }
};

QTEST_MAIN(TestGPSiesLiveTrackingService)
#include "tst_gpsieslivetrackingservice.moc"
