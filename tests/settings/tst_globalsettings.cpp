#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QMetaProperty>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cmath>
#include <limits>

#include "settings/globalsettings.h"

// The settings object against the real settings store of the test's private HOME.
class TestGlobalSettings : public QObject
{
    Q_OBJECT

private:
    QString m_root;

    static QSettings *openStore()
    {
        return new QSettings(QCoreApplication::organizationName(), QCoreApplication::applicationName());
    }

    static void clearStore()
    {
        QScopedPointer<QSettings> store(openStore());
        store->clear();
        store->sync();
    }

    // A fresh object that loads the current store.
    static GlobalSettings *reload()
    {
        delete GlobalSettings::instance();
        return GlobalSettings::instance();
    }

    QString withRoot(QString text) const { return text.replace(QLatin1String("<root>"), m_root); }

    // The property's value converted to the type of the expected value (enumerations to int).
    static QVariant propertyAs(QObject *object, const char *name, const QVariant &expected)
    {
        QVariant actual = object->property(name);
        if (actual.userType() != expected.userType()) {
            const QMetaProperty property = object->metaObject()->property(object->metaObject()->indexOfProperty(name));
            if (property.isEnumType())
                actual = QVariant(actual.toInt());
            actual.convert(expected.userType());
        }
        return actual;
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        m_root = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).first()
                 + QStringLiteral("/Vordanthis");
        QVERIFY2(QDir::homePath().startsWith(QDir::tempPath()),
                 "run through CTest: the test clears the settings store of HOME");
    }

    void init() { clearStore(); }

    void cleanupTestCase() { delete GlobalSettings::instance(); }

    void fixedValues()
    {
        GlobalSettings *settings = reload();
        QCOMPARE(settings->isDesktopVersion(), true);
        QCOMPARE(settings->appName(), QStringLiteral("Vordanthis"));
        QCOMPARE(settings->appVersion(), QStringLiteral("2.3.7"));
        QCOMPARE(settings->appRootPath(), m_root);
        QVERIFY(settings->devicePixelRatio() >= 1.0);
        QCOMPARE(settings->bottomOffset(), 0.0);
        QCOMPARE(settings->isMobilePlatform(), false);
        QCOMPARE(settings->supportsPhotoCamera(), false);
        QCOMPARE(settings->isSandboxed(), false);
        QCOMPARE(settings->srtmZoomLevelLimit(), 0);
        QCOMPARE(settings->hillshadingFilterFactor(), 4);
        QCOMPARE(settings->hillshadingAutomaticDownload(), true);
    }

    void instanceIsRecreatedAfterDeletion()
    {
        GlobalSettings *first = GlobalSettings::instance();
        QCOMPARE(GlobalSettings::instance(), first);
        QPointer<GlobalSettings> guard(first);
        delete first;
        QVERIFY(guard.isNull());
        QVERIFY(GlobalSettings::instance() != nullptr);
    }

    void load_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored"); // invalid: the store has no such key
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");

        const QVariant none;
        QTest::newRow("tileSize default") << "tileSize" << none << "tileSize" << QVariant(256);
        QTest::newRow("mapScaleFactor default") << "mapScaleFactor" << none << "mapScaleFactor" << QVariant(1.0);
        QTest::newRow("mapViewMaxMemorySize default")
            << "mapViewMaxMemorySize" << none << "mapViewMaxMemorySize" << QVariant(30);
        QTest::newRow("mapViewMaxMemorySize 80 loads as 50")
            << "mapViewMaxMemorySize" << QVariant(80) << "mapViewMaxMemorySize" << QVariant(50);
        QTest::newRow("mapViewMaxMemorySize 50 stays")
            << "mapViewMaxMemorySize" << QVariant(50) << "mapViewMaxMemorySize" << QVariant(50);
        QTest::newRow("mapViewMaxMemorySize 49 stays")
            << "mapViewMaxMemorySize" << QVariant(49) << "mapViewMaxMemorySize" << QVariant(49);
        QTest::newRow("texture memory default")
            << "mapViewMaxTextureMemorySize" << none << "mapViewMaxTextureMemorySize" << QVariant(6);
        QTest::newRow("texture memory 12 loads as 10")
            << "mapViewMaxTextureMemorySize" << QVariant(12) << "mapViewMaxTextureMemorySize" << QVariant(10);
        QTest::newRow("stitching default")
            << "sqliteHighZoomStitchingSubTiles" << none << "sqliteHighZoomStitchingSubTiles" << QVariant(100);
        QTest::newRow("stitching 0 loads as 1")
            << "sqliteHighZoomStitchingSubTiles" << QVariant(0) << "sqliteHighZoomStitchingSubTiles" << QVariant(1);
        QTest::newRow("stitching -3 loads as 1")
            << "sqliteHighZoomStitchingSubTiles" << QVariant(-3) << "sqliteHighZoomStitchingSubTiles" << QVariant(1);
        QTest::newRow("waypointMarkerSize default")
            << "waypointMarkerSize" << none << "waypointMarkerSize" << QVariant(50);
        QTest::newRow("waypointMarkerSize 0 loads as 1")
            << "waypointMarkerSize" << QVariant(0) << "waypointMarkerSize" << QVariant(1);
        QTest::newRow("waypointMarkerSize -5 loads as 1")
            << "waypointMarkerSize" << QVariant(-5) << "waypointMarkerSize" << QVariant(1);
        QTest::newRow("mapsforgeTileSize default")
            << "mapsforgeTileSize" << none << "mapsforgeTileSize" << QVariant(256);
        QTest::newRow("mapsforgeTileSize stored is kept")
            << "mapsforgeTileSize" << QVariant(1000) << "mapsforgeTileSize" << QVariant(1000);
        QTest::newRow("mapsforgeUserScaleFactor default")
            << "mapsforgeUserScaleFactor" << none << "mapsforgeUserScaleFactor" << QVariant(1.0);
        QTest::newRow("shading algorithm 2 kept")
            << "mapsforgeShadingAlgorithm" << QVariant(2) << "mapsforgeShadingAlgorithm" << QVariant(2);
        QTest::newRow("highQualityRasterRendering default")
            << "highQualityRasterRendering" << none << "highQualityRasterRendering" << QVariant(true);
        QTest::newRow("lastMapId default") << "lastMapId" << none << "lastMapId" << QVariant(qlonglong(-1));
        QTest::newRow("lastMapId 2^53") << "lastMapId" << QVariant(qlonglong(1) << 53) << "lastMapId"
                                        << QVariant(qlonglong(1) << 53);
        QTest::newRow("lastPoiSearchProviderId default")
            << "lastPoiSearchProviderId" << none << "lastPoiSearchProviderId" << QVariant(qlonglong(0));
        QTest::newRow("coordinateMode default") << "coordinateMode" << none << "coordinateMode" << QVariant(0);
        QTest::newRow("coordinateMode stored") << "coordinateMode" << QVariant(3) << "coordinateMode" << QVariant(3);
        // Stored enumerations outside their range load as the setting's default.
        QTest::newRow("coordinateMode 999 loads as 0")
            << "coordinateMode" << QVariant(999) << "coordinateMode" << QVariant(0);
        QTest::newRow("coordinateMode 4 loads as 0")
            << "coordinateMode" << QVariant(4) << "coordinateMode" << QVariant(0);
        QTest::newRow("temperatureUnit -2 loads as 0")
            << "temperatureUnit" << QVariant(-2) << "temperatureUnit" << QVariant(0);
        QTest::newRow("distanceMetric 9 loads as 0")
            << "distanceMetric" << QVariant(9) << "distanceMetric" << QVariant(0);
        QTest::newRow("locationPluginType 50 loads as 0")
            << "locationPluginType" << QVariant(50) << "locationPluginType" << QVariant(0);
        QTest::newRow("chartXAxisMode 3 loads as 0")
            << "chartXAxisMode" << QVariant(3) << "chartXAxisMode" << QVariant(0);
        QTest::newRow("chartYAxisMode -1 loads as 0")
            << "chartYAxisMode" << QVariant(-1) << "chartYAxisMode" << QVariant(0);
        QTest::newRow("globalStyle 1 stays") << "globalStyle" << QVariant(1) << "globalStyle" << QVariant(1);
        QTest::newRow("globalStyle 2 loads as 0") << "globalStyle" << QVariant(2) << "globalStyle" << QVariant(0);
        QTest::newRow("reverseGeoCodeMode 8 loads as 2")
            << "reverseGeoCodeMode" << QVariant(8) << "reverseGeoCodeMode" << QVariant(2);
        QTest::newRow("lastReverseGeoCodeProviderId 5 loads as 0")
            << "lastReverseGeoCodeProviderId" << QVariant(5) << "lastReverseGeoCodeProviderId" << QVariant(0);
        QTest::newRow("defaultTrackColor default")
            << "defaultTrackColor" << none << "defaultTrackColor" << QVariant(QColor(0, 255, 0));
        QTest::newRow("defaultRouteColor default")
            << "defaultRouteColor" << none << "defaultRouteColor" << QVariant(QColor(0, 0, 255));
        QTest::newRow("selectedTrackColor default")
            << "selectedTrackColor" << none << "selectedTrackColor" << QVariant(QColor(255, 0, 0));
        QTest::newRow("colour from a name")
            << "defaultTrackColor" << QVariant("red") << "defaultTrackColor" << QVariant(QColor(Qt::red));
        QTest::newRow("globalStyleColor default")
            << "globalStyleColor" << none << "globalStyleColor" << QVariant(QColor("#3E65FF"));
        QTest::newRow("globalButtonColor default")
            << "globalButtonColor" << none << "globalButtonColor" << QVariant(QColor(Qt::white));
        QTest::newRow("selectedTrackWidth default")
            << "selectedTrackWidth" << none << "selectedTrackWidth" << QVariant(6);
        QTest::newRow("temperatureUnit default") << "temperatureUnit" << none << "temperatureUnit" << QVariant(0);
        QTest::newRow("distanceMetric stored") << "distanceMetric" << QVariant(2) << "distanceMetric" << QVariant(2);
        QTest::newRow("locationGpsComPort default")
            << "locationGpsComPort" << none << "locationGpsComPort" << QVariant("COM10");
        QTest::newRow("locationWebserverPort default")
            << "locationWebserverPort" << none << "locationWebserverPort" << QVariant(5000);
        QTest::newRow("locationWebserverToken default")
            << "locationWebserverToken" << none << "locationWebserverToken" << QVariant(QString());
        QTest::newRow("locationWebserverTokenCleared default")
            << "locationWebserverTokenCleared" << none << "locationWebserverTokenCleared" << QVariant(false);
        QTest::newRow("locationWebserverTokenCleared stored")
            << "locationWebserverTokenCleared" << QVariant(true) << "locationWebserverTokenCleared" << QVariant(true);
        QTest::newRow("wifiServerPort default") << "wifiServerPort" << none << "wifiServerPort" << QVariant(2000);
        QTest::newRow("marker icon default") << "mapDirectionMarkerIconPath" << none << "mapDirectionMarkerIconPath"
                                             << QVariant("qrc:/images/location_dir_marker.png");
        QTest::newRow("marker icon is not a path key")
            << "mapDirectionMarkerIconPath" << QVariant("/::REPLACE_ME::/x.png") << "mapDirectionMarkerIconPath"
            << QVariant("/::REPLACE_ME::/x.png");
        QTest::newRow("overlayMapOpacity default")
            << "overlayMapOpacity" << none << "overlayMapOpacity" << QVariant(0.5);
        QTest::newRow("maxSearchResults default") << "maxSearchResults" << none << "maxSearchResults" << QVariant(20);
        QTest::newRow("liveTrackingSendingIntervalMs default")
            << "liveTrackingSendingIntervalMs" << none << "liveTrackingSendingIntervalMs" << QVariant(qlonglong(60000));
        QTest::newRow("liveTrackingRetryCount default")
            << "liveTrackingRetryCount" << none << "liveTrackingRetryCount" << QVariant(10);
        QTest::newRow("lastAppVersion default") << "lastAppVersion" << none << "lastAppVersion" << QVariant(1);
        QTest::newRow("routeDistanceMarkersInterval default")
            << "routeDistanceMarkersInterval" << none << "routeDistanceMarkersInterval" << QVariant(10000.0);
        QTest::newRow("trackExportFormat default")
            << "trackExportFormat" << none << "trackExportFormat" << QVariant("gpx");
        QTest::newRow("desktopWindowMode default")
            << "desktopWindowMode" << none << "desktopWindowMode" << QVariant(true);
        QTest::newRow("desktopWindowMode stored")
            << "desktopWindowMode" << QVariant(false) << "desktopWindowMode" << QVariant(false);
        QTest::newRow("globalStyle default") << "globalStyle" << none << "globalStyle" << QVariant(0);
        QTest::newRow("useBackgroundDownloader default")
            << "useBackgroundDownloader" << none << "useBackgroundDownloader" << QVariant(false);
        QTest::newRow("map3dHeightFactor default")
            << "map3dHeightFactor" << none << "map3dHeightFactor" << QVariant(1.5);
        QTest::newRow("map3dSpeedFactor default") << "map3dSpeedFactor" << none << "map3dSpeedFactor" << QVariant(3.0);
        QTest::newRow("reverseGeoCodeMode default")
            << "reverseGeoCodeMode" << none << "reverseGeoCodeMode" << QVariant(2);
        QTest::newRow("lastReverseGeoCodeProviderId default")
            << "lastReverseGeoCodeProviderId" << none << "lastReverseGeoCodeProviderId" << QVariant(0);
        QTest::newRow("coordinateProjection default")
            << "coordinateProjection" << none << "coordinateProjection" << QVariant("EPSG:4326");
        QTest::newRow("drinkingWaterApiKey default") << "drinkingWaterApiKey" << none << "drinkingWaterApiKey"
                                                     << QVariant("0123456789abcdef0123456789abcdef01234567");
        QTest::newRow("thunderforestApiKey default")
            << "thunderforestApiKey" << none << "thunderforestApiKey" << QVariant("3e91f0d2b7c54a8e96d1f02b4c7e8a53");
        QTest::newRow("mapQuestDefaultApiKey default") << "mapQuestDefaultApiKey" << none << "mapQuestDefaultApiKey"
                                                       << QVariant("Qm7ZpR2wXe9LtK4vBn6YcH1sJd8GfU3a");
        QTest::newRow("drinkingWaterUrl default")
            << "drinkingWaterUrl" << none << "drinkingWaterUrl" << QVariant(QString());
        QTest::newRow("mapDownloadCatalogueUrl default")
            << "mapDownloadCatalogueUrl" << none << "mapDownloadCatalogueUrl" << QVariant(QString());
        QTest::newRow("styleDownloadUrl1 default")
            << "styleDownloadUrl1" << none << "styleDownloadUrl1" << QVariant(QString());
        QTest::newRow("styleDownloadUrl2 default")
            << "styleDownloadUrl2" << none << "styleDownloadUrl2" << QVariant(QString());
        QTest::newRow("mapCenterOffset is not read")
            << "mapCenterOffset" << QVariant(QPointF(10, 20)) << "mapCenterOffset" << QVariant(QPointF(0, 0));
        QTest::newRow("window size default")
            << "desktopMainWindowSize" << none << "desktopMainWindowSize" << QVariant(QSize(0, 0));
        QTest::newRow("window position default")
            << "desktopMainWindowPos" << none << "desktopMainWindowPos" << QVariant(QPoint(-1, -1));
        QTest::newRow("window maximised stored")
            << "desktopMainWindowMaximized" << QVariant(true) << "desktopMainWindowMaximized" << QVariant(true);
        QTest::newRow("searchHistory stored")
            << "searchHistory" << QVariant(QStringList{"a", "b"}) << "searchHistory" << QVariant(QStringList{"a", "b"});
        QTest::newRow("loadedTrackIds stored")
            << "loadedTrackIds" << QVariant(QVariantList{1, 2}) << "loadedTrackIds" << QVariant(QVariantList{1, 2});
        QTest::newRow("offline maps default")
            << "offlineMapsPath" << none << "offlineMapsPath" << QVariant("<root>/Offline maps");
        QTest::newRow("map import default")
            << "lastMapImportPath" << none << "lastMapImportPath" << QVariant("<root>/Offline maps");
        QTest::newRow("database folder default")
            << "mainDatabasePath" << none << "mainDatabasePath" << QVariant("<root>");
        QTest::newRow("elevation default")
            << "elevationDataCachePath" << none << "elevationDataCachePath" << QVariant("<root>/cached_dem");
        QTest::newRow("stored path with the marker")
            << "offlineMapsPath" << QVariant("/::REPLACE_ME::/maps") << "offlineMapsPath" << QVariant("<root>/maps");
        QTest::newRow("marker alone is the root")
            << "lastTrackExportPath" << QVariant("/::REPLACE_ME::") << "lastTrackExportPath" << QVariant("<root>");
        QTest::newRow("empty path is the sub-folder")
            << "lastTrackExportPath" << QVariant("") << "lastTrackExportPath" << QVariant("<root>/Exported tracks");
    }

    void load()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, property);
        QFETCH(QVariant, expected);
        if (stored.isValid()) {
            QScopedPointer<QSettings> store(openStore());
            store->setValue(key, stored);
        }
        if (expected.userType() == QMetaType::QString)
            expected = withRoot(expected.toString());
        GlobalSettings *settings = reload();
        QCOMPARE(propertyAs(settings, qPrintable(property), expected), expected);
    }

    void firstStartCreatesTheFolders()
    {
        GlobalSettings *settings = reload();
        const char *const paths[] = {"lastMapImportPath",
                                     "mainDatabasePath",
                                     "mapCachePath",
                                     "offlineMapsPath",
                                     "lastScreenshotExportPath",
                                     "lastStyleImportPath",
                                     "mapStylesPath",
                                     "lastIconImportPath",
                                     "iconsPath",
                                     "lastTrackImportPath",
                                     "lastTrackExportPath",
                                     "lastMediaImportPath",
                                     "mediaPath",
                                     "lastElevationDataImportPath",
                                     "lastOverlayImportPath",
                                     "overlaysPath",
                                     "lastAppDatabaseExportPath",
                                     "miscPath",
                                     "elevationDataCachePath"};
        for (const char *name : paths) {
            const QString path = settings->property(name).toString();
            QVERIFY2(path == m_root || path.startsWith(m_root + "/"), name);
            QVERIFY2(QFileInfo(path).isDir(), name);
        }
        QCOMPARE(settings->mapCachePath(), m_root + "/cached_maps");
        QCOMPARE(settings->mediaPath(), m_root + "/cached_media");
        QCOMPARE(settings->miscPath(), m_root + "/Misc");
    }

    void saveWritesEveryKey()
    {
        GlobalSettings *settings = reload();
        {
            QScopedPointer<QSettings> store(openStore());
            store->setValue("someOldKey", 1);
        }
        settings->saveSettings();
        QScopedPointer<QSettings> store(openStore());
        const QStringList keys = store->allKeys();
        QCOMPARE(keys.size(), 145);
        QVERIFY(!keys.contains("someOldKey"));
        for (const char *key :
             {"tileSize", "highQualityRasterRendering", "lastMapImportPath", "preferedLanguage",
              "createNewFolderFoTrackSegments", "mapCenterOffset", "desktopMainWindowMaximized",
              "desktopMainWindowSize", "desktopMainWindowPos", "userScreenScalingFactor", "mapQuestDefaultApiKey",
              "drinkingWaterUrl", "mapDownloadCatalogueUrl", "styleDownloadUrl1", "styleDownloadUrl2"})
            QVERIFY2(keys.contains(key), key);
        for (const char *key : {"srtmZoomLevelLimit", "hillshadingFilterFactor", "hillshadingAutomaticDownload",
                                "bottomOffset", "appRootPath", "devicePixelRatio"})
            QVERIFY2(!keys.contains(key), key);
        QCOMPARE(store->value("offlineMapsPath").toString(), QStringLiteral("/::REPLACE_ME::/Offline maps"));
        QCOMPARE(store->value("mainDatabasePath").toString(), QStringLiteral("/::REPLACE_ME::"));
        QCOMPARE(store->value("coordinateMode").userType(), int(QMetaType::Int));
    }

    // A value outside its enumeration (QML may set any number) is saved as it is and loads
    // as the setting's default.
    void outOfRangeEnumerationsSaveAndLoad()
    {
        GlobalSettings *settings = reload();
        settings->set_coordinateMode(AppConstants::CoordinateMode(999));
        settings->set_temperatureUnit(UnitConstants::Temperature(-7));
        settings->set_globalStyle(AppConstants::GlobalStyle(3));
        QCOMPARE(int(settings->coordinateMode()), 999);
        settings->saveSettings();
        {
            QScopedPointer<QSettings> store(openStore());
            QCOMPARE(store->value("coordinateMode").toInt(), 999);
        }
        settings = reload();
        QCOMPARE(settings->coordinateMode(), AppConstants::CM_Decimal);
        QCOMPARE(settings->temperatureUnit(), UnitConstants::Celsius);
        QCOMPARE(settings->globalStyle(), AppConstants::ST_Dark);
    }

    void saveAndLoadRoundTrip()
    {
        GlobalSettings *settings = reload();
        settings->set_tileSize(512);
        settings->set_defaultTrackColor(QColor(10, 20, 30, 40));
        settings->set_loadedTrackIds({qlonglong(3), qlonglong(5)});
        settings->set_tripComputerSettings({{"sc", 2}, {"al", QVariantList{1, 2}}});
        settings->set_distanceMetric(UnitConstants::Imperial);
        settings->set_desktopMainWindowSize(QSize(800, 600));
        settings->set_desktopMainWindowPos(QPoint(15, 25));
        settings->set_mapCenterOffset(QPointF(3, 4));
        settings->set_hillshadingFilterFactor(9);
        settings->update_lastMapImportPath(m_root + "/elsewhere");
        settings->update_lastMapId(42);
        settings->set_searchHistory({"x"});
        settings->set_drinkingWaterApiKey("ffeeddccbbaa99887766554433221100ffeeddcc");
        settings->set_thunderforestApiKey("aabbccddeeff00112233445566778899");
        settings->set_mapQuestDefaultApiKey("MqOwnDefaultKey0123456789abcdefX");
        settings->set_locationWebserverToken("00112233445566778899aabbccddeeff");
        settings->set_drinkingWaterUrl("https://127.0.0.1:9/water/");
        settings->set_mapDownloadCatalogueUrl("http://127.0.0.1:9/catalogue.txt");
        settings->set_styleDownloadUrl1("http://127.0.0.1:9/first.zip");
        settings->set_styleDownloadUrl2("https://127.0.0.1:9/second.zip");
        settings->saveSettings();

        settings = reload();
        QCOMPARE(settings->tileSize(), 512);
        QCOMPARE(settings->defaultTrackColor(), QColor(10, 20, 30, 40));
        QCOMPARE(settings->loadedTrackIds().size(), 2);
        QCOMPARE(settings->loadedTrackIds().at(1).toLongLong(), qlonglong(5));
        QCOMPARE(settings->tripComputerSettings().value("sc").toInt(), 2);
        QCOMPARE(settings->distanceMetric(), UnitConstants::Imperial);
        QCOMPARE(settings->desktopMainWindowSize(), QSize(800, 600));
        QCOMPARE(settings->desktopMainWindowPos(), QPoint(15, 25));
        QCOMPARE(settings->mapCenterOffset(), QPointF(0, 0));
        QCOMPARE(settings->hillshadingFilterFactor(), 4);
        QCOMPARE(settings->lastMapImportPath(), m_root + "/elsewhere");
        QVERIFY(QFileInfo(m_root + "/elsewhere").isDir());
        QCOMPARE(settings->lastMapId(), qlonglong(42));
        QCOMPARE(settings->searchHistory(), QStringList{"x"});
        // The drinking-water key and the endpoint's token stay in the store: the export never
        // carries them.
        QCOMPARE(settings->drinkingWaterApiKey(), QString("ffeeddccbbaa99887766554433221100ffeeddcc"));
        QCOMPARE(settings->locationWebserverToken(), QStringLiteral("00112233445566778899aabbccddeeff"));
        const QVariantMap exported = settings->toVariantMap().value("settings").toMap();
        QVERIFY(!exported.isEmpty());
        QVERIFY(!exported.contains("drinkingWaterApiKey"));
        QCOMPARE(settings->thunderforestApiKey(), QStringLiteral("aabbccddeeff00112233445566778899"));
        QVERIFY(!exported.contains("thunderforestApiKey"));
        QCOMPARE(settings->mapQuestDefaultApiKey(), QStringLiteral("MqOwnDefaultKey0123456789abcdefX"));
        QVERIFY(!exported.contains("mapQuestDefaultApiKey"));
        QVERIFY(!QJsonDocument::fromVariant(settings->toVariantMap()).toJson().contains("MqOwnDefaultKey"));
        QVERIFY(!QJsonDocument::fromVariant(settings->toVariantMap()).toJson().contains("aabbccddeeff0011"));
        QVERIFY(!exported.contains("locationWebserverToken"));
        // The drinking-water address is kept in the store and stays out of the export file.
        QCOMPARE(settings->drinkingWaterUrl(), QStringLiteral("https://127.0.0.1:9/water/"));
        QVERIFY(!exported.contains("drinkingWaterUrl"));
        // The catalogue address is kept in the store and stays out of the export file.
        QCOMPARE(settings->mapDownloadCatalogueUrl(), QStringLiteral("http://127.0.0.1:9/catalogue.txt"));
        QVERIFY(!exported.contains("mapDownloadCatalogueUrl"));
        // So are the addresses of the two theme archives of the style download form.
        QCOMPARE(settings->styleDownloadUrl1(), QStringLiteral("http://127.0.0.1:9/first.zip"));
        QCOMPARE(settings->styleDownloadUrl2(), QStringLiteral("https://127.0.0.1:9/second.zip"));
        QVERIFY(!exported.contains("styleDownloadUrl1"));
        QVERIFY(!exported.contains("styleDownloadUrl2"));
        QVERIFY(!QJsonDocument::fromVariant(settings->toVariantMap()).toJson().contains("first.zip"));
        QVERIFY(!QJsonDocument::fromVariant(settings->toVariantMap()).toJson().contains("ffeeddccbbaa9988"));
    }

    void setters_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("changes");

        QTest::newRow("int equal") << "tileSize" << QVariant(256) << false;
        QTest::newRow("int different") << "tileSize" << QVariant(128) << true;
        QTest::newRow("int out of range is not clamped") << "mapViewMaxMemorySize" << QVariant(500) << true;
        QTest::newRow("real equal") << "trackOpacity" << QVariant(1.0) << false;
        QTest::newRow("real different") << "trackOpacity" << QVariant(0.25) << true;
        QTest::newRow("bool different") << "keepScreenOn" << QVariant(false) << true;
        QTest::newRow("text equal") << "coordinateProjection" << QVariant("EPSG:4326") << false;
        QTest::newRow("text different") << "coordinateProjection" << QVariant("EPSG:2056") << true;
        QTest::newRow("colour equal") << "defaultTrackColor" << QVariant(QColor(0, 255, 0)) << false;
        QTest::newRow("colour different") << "defaultTrackColor" << QVariant(QColor(0, 254, 0)) << true;
        QTest::newRow("list equal") << "loadedOverlayIds" << QVariant(QVariantList()) << false;
        QTest::newRow("list different") << "loadedOverlayIds" << QVariant(QVariantList{7}) << true;
        QTest::newRow("map different") << "reverseGeoCodeModeData" << QVariant(QVariantMap{{"a", 1}}) << true;
        QTest::newRow("point within fuzziness") << "mapCenterOffset" << QVariant(QPointF(1e-14, 0)) << false;
        QTest::newRow("point different") << "mapCenterOffset" << QVariant(QPointF(1, 0)) << true;
        QTest::newRow("size different") << "desktopMainWindowSize" << QVariant(QSize(1, 1)) << true;
        QTest::newRow("enum different") << "globalStyle" << QVariant(1) << true;
        QTest::newRow("shading 2 is kept") << "mapsforgeShadingAlgorithm" << QVariant(2) << true;
        QTest::newRow("never stored") << "bottomOffset" << QVariant(12.5) << true;
    }

    void setters()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(bool, changes);
        GlobalSettings *settings = reload();
        const QMetaObject *meta = settings->metaObject();
        const QMetaProperty metaProperty = meta->property(meta->indexOfProperty(qPrintable(property)));
        QVERIFY(metaProperty.isWritable());
        QSignalSpy spy(settings, metaProperty.notifySignal());
        QVERIFY(metaProperty.write(settings, value));
        QCOMPARE(spy.count(), changes ? 1 : 0);
        QCOMPARE(propertyAs(settings, qPrintable(property), value), value);
        QVERIFY(metaProperty.write(settings, value));
        QCOMPARE(spy.count(), changes ? 1 : 0);
    }

    void setterResults()
    {
        GlobalSettings *settings = reload();
        QSignalSpy spy(settings, &GlobalSettings::lastMapIdChanged);
        QCOMPARE(settings->update_lastMapId(-1), false);
        QCOMPARE(settings->update_lastMapId(7), true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toLongLong(), qlonglong(7));
        QCOMPARE(settings->set_tileSize(256), false);

        QSignalSpy nanSpy(settings, &GlobalSettings::bottomOffsetChanged);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QCOMPARE(settings->set_bottomOffset(nan), true);
        QCOMPARE(settings->set_bottomOffset(nan), true);
        QCOMPARE(nanSpy.count(), 2);
    }

    void accessOfProperties()
    {
        GlobalSettings *settings = reload();
        const QMetaObject *meta = settings->metaObject();
        const auto property = [meta](const char *name) { return meta->property(meta->indexOfProperty(name)); };
        for (const char *name : {"appRootPath", "mainDatabasePath", "mapCachePath", "offlineMapsPath",
                                 "lastTrackExportPath", "devicePixelRatio", "appVersion"}) {
            QVERIFY2(property(name).isConstant(), name);
            QVERIFY2(!property(name).isWritable(), name);
        }
        for (const char *name : {"lastMapId", "lastAppDatabaseExportPath", "routeSearchFirstTime",
                                 "pendingBackgroundDownloads", "srtmZoomLevelLimit"}) {
            QVERIFY2(!property(name).isWritable(), name);
            QVERIFY2(property(name).hasNotifySignal(), name);
        }
        for (const char *name : {"bottomOffset", "lastSelectedMapFolderId", "preferedLanguage", "tileSize"})
            QVERIFY2(property(name).isWritable(), name);
        QVERIFY(property("distanceMetric").isEnumType());
        QVERIFY(property("locationPluginType").isEnumType());
        QVERIFY(property("chartYAxisMode").isEnumType());
        QVERIFY(property("reverseGeoCodeMode").isEnumType());
    }

    void storedPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stored");

        QTest::newRow("inside") << "<root>/Offline maps/a.map"
                                << "/::REPLACE_ME::/Offline maps/a.map";
        QTest::newRow("root alone") << "<root>"
                                    << "/::REPLACE_ME::";
        QTest::newRow("outside") << "/data/maps/a.map"
                                 << "/data/maps/a.map";
        QTest::newRow("backslashes outside") << "C:\\maps\\a.map"
                                             << "C:/maps/a.map";
        QTest::newRow("empty") << ""
                               << "";
    }

    void storedPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, stored);
        GlobalSettings *settings = GlobalSettings::instance();
        path = withRoot(path);
        QCOMPARE(settings->toStoredPath(path), stored);
        QCOMPARE(settings->toAbsolutePath(stored), path.replace('\\', '/'));
    }

    void storedPathWithBackslashes()
    {
        GlobalSettings *settings = GlobalSettings::instance();
        QString windowsStyle = m_root + "\\cached_icons\\a.png";
        QCOMPARE(settings->toStoredPath(windowsStyle), QStringLiteral("/::REPLACE_ME::/cached_icons/a.png"));
        QCOMPARE(settings->toAbsolutePath("\\::REPLACE_ME::\\x"), m_root + "/x");
    }

    void isInDataRoot_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("useFolder");
        QTest::addColumn<bool>("inside");

        QTest::newRow("root") << "<root>" << false << true;
        QTest::newRow("file inside") << "<root>/Offline maps/a.map" << false << true;
        QTest::newRow("missing file inside") << "<root>/nothing/here.map" << false << true;
        QTest::newRow("folder of a file in the root") << "<root>/a.map" << true << true;
        QTest::newRow("folder of the root") << "<root>" << true << false;
        QTest::newRow("sibling with a longer name") << "<root>2/a.map" << false << false;
        QTest::newRow("dot-dot out of the root") << "<root>/../other/a.map" << false << false;
        QTest::newRow("dot-dot staying inside") << "<root>/Misc/../Offline maps/a.map" << false << true;
        QTest::newRow("backslashes inside") << "<root>\\Misc\\a.txt" << false << true;
        QTest::newRow("outside") << "/usr/share/a.map" << false << false;
        QTest::newRow("root text inside another path") << "/x<root>/a.map" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }

    void isInDataRoot()
    {
        QFETCH(QString, path);
        QFETCH(bool, useFolder);
        QFETCH(bool, inside);
        GlobalSettings *settings = GlobalSettings::instance();
        QCOMPARE(settings->isInDataRoot(withRoot(path), useFolder), inside);
    }

    void isInDataRootFollowsLinks()
    {
        GlobalSettings *settings = GlobalSettings::instance();
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        const QString link = m_root + "/Misc/link-out";
        QFile::remove(link);
        QVERIFY(QFile::link(outside.path(), link));
        QCOMPARE(settings->isInDataRoot(link + "/a.map", false), false);
        QFile::remove(link);
    }

    void ensurePath()
    {
        QString empty;
        GlobalSettings::ensurePath(empty, "Sub folder");
        QCOMPARE(empty, m_root + "/Sub folder");
        QVERIFY(QFileInfo(empty).isDir());

        QTemporaryDir dir;
        QString given = dir.path() + "/a/b";
        GlobalSettings::ensurePath(given, "ignored");
        QCOMPARE(given, dir.path() + "/a/b");
        QVERIFY(QFileInfo(given).isDir());

        QString root;
        GlobalSettings::ensurePath(root, QString());
        QCOMPARE(root, m_root);
    }

    void supportedLanguages()
    {
        const OrderedStringMap languages = GlobalSettings::instance()->getSupportedLanguages();
        const QStringList codes{"", "nl", "en", "fr", "de", "it", "es", "zh"};
        QCOMPARE(QStringList(languages.keys()), codes);
        QCOMPARE(languages.value(""), QStringLiteral("Auto"));
        QCOMPARE(languages.value("zh"), QStringLiteral("Traditional Chinese"));
        QCOMPARE(languages.value("nl"), QStringLiteral("Dutch"));
    }

    void orderedMapReinsertMovesToTheEnd()
    {
        OrderedStringMap languages = GlobalSettings::instance()->getSupportedLanguages();
        languages.insert("nl", "Nederlands");
        QCOMPARE(languages.size(), 8);
        QCOMPARE(languages.keys().last(), QStringLiteral("nl"));
        QCOMPARE(languages.keys().at(1), QStringLiteral("en"));
        QCOMPARE(languages.value("nl"), QStringLiteral("Nederlands"));
    }

    void windowIds()
    {
        GlobalSettings *settings = reload();
        QCOMPARE(settings->nextUniqueWindowId(), 0);
        QCOMPARE(settings->nextUniqueWindowId(), 1);
        QCOMPARE(settings->nextUniqueWindowId(), 2);
    }

    void convertToUrl()
    {
        GlobalSettings *settings = GlobalSettings::instance();
        QCOMPARE(settings->convertToUrl("qrc:/images/location_dir_marker.png"),
                 QUrl("qrc:/images/location_dir_marker.png"));
        QTemporaryFile file;
        QVERIFY(file.open());
        const QUrl url = settings->convertToUrl(file.fileName());
        QCOMPARE(url.scheme(), QStringLiteral("file"));
        QCOMPARE(url.toLocalFile(), file.fileName());
    }

    void pathConvertersReturnThePath()
    {
        MapPluginGlobalSettings *base = GlobalSettings::instance();
        QCOMPARE(base->convertOfflineMapsPathToFullPath("/::REPLACE_ME::/a", true),
                 QStringLiteral("/::REPLACE_ME::/a"));
        QCOMPARE(base->convertDatabaseCachePathToFullPath("x"), QStringLiteral("x"));
        QCOMPARE(base->convertMapStylesPathToFullPath("y", false), QStringLiteral("y"));
    }

    void defaultMapsforgeTileSize_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("tileSize");
        QTest::newRow("1") << 1.0 << 256;
        QTest::newRow("1.25") << 1.25 << 320;
        QTest::newRow("1.5") << 1.5 << 384;
        QTest::newRow("2") << 2.0 << 512;
        QTest::newRow("3") << 3.0 << 512;
    }

    void defaultMapsforgeTileSize()
    {
        QFETCH(double, ratio);
        QFETCH(int, tileSize);
        QCOMPARE(GlobalSettings::defaultMapsforgeTileSize(ratio), tileSize);
    }

    void secretKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("secret");
        QTest::newRow("access token") << "access_token" << true;
        QTest::newRow("own user token") << "vd_usertoken" << true;
        QTest::newRow("own track token") << "vd_tracktoken" << true;
        QTest::newRow("gpsies pin") << "gpsies_pin" << true;
        QTest::newRow("password") << "Password" << true;
        QTest::newRow("api key") << "apiKey" << true;
        QTest::newRow("client secret") << "client_secret" << true;
        QTest::newRow("user name") << "gpsies_user" << false;
        QTest::newRow("user agent") << "ua" << false;
        QTest::newRow("track name") << "vd_trackname" << false;
        QTest::newRow("pinned is no pin") << "pinned" << false;
        QTest::newRow("key") << "key" << true;
        QTest::newRow("key in capitals") << "KEY" << true;
        QTest::newRow("word ending in key") << "monkey" << false;
        QTest::newRow("keyboard") << "keyboard" << false;
    }

    void secretKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, secret);
        QCOMPARE(GlobalSettings::isSecretKey(key), secret);
    }

    void languageWithoutCatalogue()
    {
        GlobalSettings *settings = reload();
        QSignalSpy spy(settings, &GlobalSettings::preferedLanguageChanged);
        settings->selectLanguage("pt");
        QCOMPARE(settings->preferedLanguage(), QStringLiteral("pt"));
        QCOMPARE(spy.count(), 1);
        settings->selectLanguage("pt");
        QCOMPARE(spy.count(), 1);
    }

    void automaticLanguageStoresTheSystemCode()
    {
        GlobalSettings *settings = reload();
        settings->selectLanguage(QString());
        const QString bcp47 = QLocale::system().bcp47Name();
        QCOMPARE(settings->preferedLanguage(), bcp47.section('-', 0, 0).section('_', 0, 0));
        QVERIFY(!settings->preferedLanguage().isEmpty());
    }

    // The store holds the logins of the online services: after each save only the owner may
    // read the file and enter its folder, also when both existed with wider modes.
    void saveRestrictsTheStoreToTheOwner_data()
    {
        QTest::addColumn<bool>("widenFirst");
        QTest::newRow("first save") << false;
        QTest::newRow("existing with wider modes") << true;
    }

    void saveRestrictsTheStoreToTheOwner()
    {
        QFETCH(bool, widenFirst);
        const QString file = QScopedPointer<QSettings>(openStore())->fileName();
        const QString folder = QFileInfo(file).absolutePath();
        QCOMPARE(QFileInfo(folder).fileName(), QStringLiteral("vordanthis.ui"));
        GlobalSettings *settings = reload();
        if (widenFirst) {
            settings->saveSettings();
            const auto wide =
                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
            QVERIFY(QFile::setPermissions(file, wide));
            QVERIFY(QFile::setPermissions(folder, wide | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                      | QFileDevice::ExeOther));
        } else {
            QVERIFY(QDir(folder).removeRecursively());
        }
        settings->liveTrackingPluginsDataRef().insert(
            QStringLiteral("101"), QVariantMap{{QStringLiteral("gpsies_pin"), QStringLiteral("1234")}});
        settings->saveSettings();
        const auto owner =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
        QCOMPARE(QFile::permissions(file), owner);
        QCOMPARE(QFile::permissions(folder), owner | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        QScopedPointer<QSettings> store(openStore());
        QCOMPARE(store->value(QStringLiteral("liveTrackingPluginsData"))
                     .toMap()
                     .value(QStringLiteral("101"))
                     .toMap()
                     .value(QStringLiteral("gpsies_pin"))
                     .toString(),
                 QStringLiteral("1234"));
    }
};

QTEST_GUILESS_MAIN(TestGlobalSettings)
#include "tst_globalsettings.moc"
