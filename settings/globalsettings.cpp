#include "settings/globalsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

#include "app/enumvalue.h"
#include "genericonlinemap/settingslogging.h"
#include "genericonlinemap/utils.h"
#include "ui/translator.h"

// The store key of every setting is the name of its property.
#define KEY(name) QStringLiteral(#name)

namespace {

const int APP_VERSION_NUMBER = 237;
const char *const REPLACE_MARKER = "/::REPLACE_ME::";
const char *const WINDOW_MAXIMIZED_PATTERN = "desktop%1WindowMaximized";
const char *const WINDOW_SIZE_PATTERN = "desktop%1WindowSize";
const char *const WINDOW_POS_PATTERN = "desktop%1WindowPos";
const char *const MAIN_WINDOW = "Main";
const char *const TRANSLATION_FILE = "vordanthis";
const char *const TRANSLATION_PREFIX = "_";
const char *const TRANSLATION_FOLDER = ":/translations";
const char *const TRANSLATION_SUFFIX = ".qm";
// Qt's catalogues (Debian's qttranslations5-l10n) in Qt's own translations folder.
const char *const QT_TRANSLATION_FILE = "qtbase";
const char *const EXPORT_VERSION_KEY = "version";
const char *const EXPORT_SETTINGS_KEY = "settings";
// Downloads on the desktop never outlive the program (BackgroundFileDownloader::isSupported),
// so the background downloader is off until the user turns it on.
const bool DEFAULT_USE_BACKGROUND_DOWNLOADER = false;
// The program holds no key issued by the drinking-water service: the default has the form of
// one (40 lower-case hexadecimal digits), and the user enters the key the service gives them.
const char *const DEFAULT_DRINKING_WATER_API_KEY = "0123456789abcdef0123456789abcdef01234567";
// The key that the OpenCycleMap source of the predefined online maps has always carried.
const char *const DEFAULT_THUNDERFOREST_API_KEY = "3e91f0d2b7c54a8e96d1f02b4c7e8a53";
// The key that the MapQuest route search sends when the user has entered none of their own.
const char *const DEFAULT_MAPQUEST_API_KEY = "Qm7ZpR2wXe9LtK4vBn6YcH1sJd8GfU3a";

QString windowKey(const char *pattern)
{
    return QString::fromLatin1(pattern).arg(QLatin1String(MAIN_WINDOW));
}

QString documentsFolder()
{
    const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents.first();
}

// The data root as the platform names it: the application's folder inside the documents folder.
QString defaultDataRoot()
{
    return documentsFolder() + QDir::separator() + QCoreApplication::applicationName();
}

QColor toColour(const QVariant &value)
{
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    return QColor(value.toString());
}

// A point comes back from the store or a map as a point, from an export file as {"x", "y"}
// or as [x, y].
QPointF toPoint(const QVariant &value)
{
    if (value.userType() == QMetaType::QPointF || value.userType() == QMetaType::QPoint)
        return value.toPointF();
    if (value.userType() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        return QPointF(map.value(QStringLiteral("x")).toDouble(), map.value(QStringLiteral("y")).toDouble());
    }
    const QVariantList list = value.toList();
    if (list.size() == 2)
        return QPointF(list.at(0).toDouble(), list.at(1).toDouble());
    return QPointF(0, 0);
}

bool isMissing(const QVariant &value)
{
    return !value.isValid() || value.userType() == QMetaType::Nullptr;
}

bool isMap(const QVariant &value)
{
    return value.userType() == QMetaType::QVariantMap || value.userType() == QMetaType::QVariantHash;
}

// A per-service option map without its credentials, at every level.
QVariantMap withoutSecrets(const QVariantMap &map)
{
    QVariantMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (GlobalSettings::isSecretKey(it.key()))
            continue;
        result.insert(it.key(), isMap(it.value()) ? QVariant(withoutSecrets(it.value().toMap())) : it.value());
    }
    return result;
}

// The settings file holds the logins of the online services (PINs, tokens): after each save
// its folder is made owner-only (0700) and the file owner read-write (0600), also when they
// existed with wider modes. Only the organisation's own folder is touched: without an
// organisation name the file lies in the user's shared configuration folder, which stays as it is.
void restrictToOwner(const QString &settingsFile)
{
    const QFileInfo info(settingsFile);
    if (!info.exists())
        return;
    const QString folder = info.absolutePath();
    const QString organisation = QCoreApplication::organizationName();
    if (!organisation.isEmpty() && QFileInfo(folder).fileName() == organisation
        && !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        qCWarning(lcSettings).nospace().noquote() << "Error restricting the settings folder: " << folder;
    if (!QFile::setPermissions(info.absoluteFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        qCWarning(lcSettings).nospace().noquote() << "Error restricting the settings file: " << info.absoluteFilePath();
}

// Whether the two maps name the same addresses at their own level: every address key has the
// same text in both, or is missing in both.
bool sameAddresses(const QVariantMap &first, const QVariantMap &second)
{
    for (const QVariantMap *map : {&first, &second}) {
        for (auto it = map->cbegin(); it != map->cend(); ++it) {
            if (GlobalSettings::isAddressKey(it.key())
                && first.value(it.key()).toString().trimmed() != second.value(it.key()).toString().trimmed())
                return false;
        }
    }
    return true;
}

} // namespace

/// One key of the export file: its group (read from files of that version on), how the
/// export reads it and how the import applies a value through the property's setter.
struct GlobalSettings::ExportedSetting {
    QString key;
    int group;
    QVariant (*read)(const GlobalSettings &);
    void (*apply)(GlobalSettings &, const QVariant &);
};

QPointer<GlobalSettings> GlobalSettings::s_instance;

GlobalSettings::GlobalSettings(QObject *parent)
    : MapPluginGlobalSettings(parent)
{
    m_isDesktopVersion = true;
    m_appName = QCoreApplication::applicationName();
    m_bottomOffset = 0.0;
    const QString version = QString::number(APP_VERSION_NUMBER);
    m_appVersion = QStringLiteral("%1.%2.%3")
                       .arg(version.left(version.size() - 2), version.mid(version.size() - 2, 1), version.right(1));
    m_appRootPath = defaultDataRoot().replace(QLatin1Char('\\'), QLatin1Char('/'));
    loadSettings();
}

GlobalSettings::~GlobalSettings()
{
    qCDebug(lcSettings) << "GlobalSettings destroyed";
}

GlobalSettings *GlobalSettings::instance()
{
    if (s_instance.isNull())
        s_instance = new GlobalSettings();
    return s_instance.data();
}

int GlobalSettings::defaultMapsforgeTileSize(double devicePixelRatio)
{
    return qRound(std::min(256.0 * devicePixelRatio, 512.0));
}

void GlobalSettings::loadSettings()
{
    QSettings store(QCoreApplication::organizationName(), QCoreApplication::applicationName());

    const QScreen *screen = QGuiApplication::primaryScreen();
    m_devicePixelRatio = std::max(1.0, screen ? screen->devicePixelRatio() : 1.0);
    qCDebug(lcSettings).nospace().noquote() << "Ratio: " << m_devicePixelRatio;

    m_preferedLanguage = store.value(KEY(preferedLanguage)).toString();
    selectLanguage(m_preferedLanguage);

    const auto loadPath = [this](const QSettings &s, const QString &key, const QString &subFolder) {
        QString path = toAbsolutePath(s.value(key, QString()).toString());
        ensurePath(path, subFolder);
        return path;
    };

    m_tileSize = store.value(KEY(tileSize), 256).toInt();
    m_mapScaleFactor = store.value(KEY(mapScaleFactor), 1.0).toDouble();
    m_nightModeEnabled = store.value(KEY(nightModeEnabled), false).toBool();
    m_mapViewMaxMemorySize = store.value(KEY(mapViewMaxMemorySize), 30).toInt();
    if (m_mapViewMaxMemorySize >= 50)
        m_mapViewMaxMemorySize = 50;
    m_mapViewMaxTextureMemorySize = store.value(KEY(mapViewMaxTextureMemorySize), 6).toInt();
    if (m_mapViewMaxTextureMemorySize >= 10)
        m_mapViewMaxTextureMemorySize = 10;
    m_sqliteHighZoomStitchingSubTiles = store.value(KEY(sqliteHighZoomStitchingSubTiles), 100).toInt();
    if (m_sqliteHighZoomStitchingSubTiles <= 0)
        m_sqliteHighZoomStitchingSubTiles = 1;
    m_limitMapsToZoomLevels = store.value(KEY(limitMapsToZoomLevels), false).toBool();
    m_mapsforgeTileSize = store.value(KEY(mapsforgeTileSize), defaultMapsforgeTileSize(m_devicePixelRatio)).toInt();
    m_mapsforgeTextScaleFactor = store.value(KEY(mapsforgeTextScaleFactor), 1.0).toDouble();
    m_mapsforgeUserScaleFactor = store.value(KEY(mapsforgeUserScaleFactor), m_devicePixelRatio).toDouble();
    m_elevationDataCachePath = loadPath(store, KEY(elevationDataCachePath), QStringLiteral("cached_dem"));
    m_mapsforgeEnableInterpolationOverlap = store.value(KEY(mapsforgeEnableInterpolationOverlap), false).toBool();
    m_mapsforgeShadingAlgorithm = static_cast<MapPluginGlobalSettings::ShadingAlgorithmType>(
        store.value(KEY(mapsforgeShadingAlgorithm), int(MapPluginGlobalSettings::SAT_SimpleShading)).toInt());
    m_highQualityRasterRendering = store.value(KEY(highQualityRasterRendering), true).toBool();
    m_lastMapImportPath = loadPath(store, KEY(lastMapImportPath), QStringLiteral("Offline maps"));
    m_mainDatabasePath = loadPath(store, KEY(mainDatabasePath), QStringLiteral(""));
    m_mapCachePath = loadPath(store, KEY(mapCachePath), QStringLiteral("cached_maps"));
    m_offlineMapsPath = loadPath(store, KEY(offlineMapsPath), QStringLiteral("Offline maps"));
    m_lastScreenshotExportPath = loadPath(store, KEY(lastScreenshotExportPath), QStringLiteral("Screenshots"));
    m_lastStyleImportPath = loadPath(store, KEY(lastStyleImportPath), QStringLiteral(""));
    m_mapStylesPath = loadPath(store, KEY(mapStylesPath), QStringLiteral("cached_styles"));
    m_lastIconImportPath = loadPath(store, KEY(lastIconImportPath), QStringLiteral(""));
    m_iconsPath = loadPath(store, KEY(iconsPath), QStringLiteral("cached_icons"));
    m_lastTrackImportPath = loadPath(store, KEY(lastTrackImportPath), QStringLiteral(""));
    m_lastTrackExportPath = loadPath(store, KEY(lastTrackExportPath), QStringLiteral("Exported tracks"));
    m_lastMediaImportPath = loadPath(store, KEY(lastMediaImportPath), QStringLiteral(""));
    m_mediaPath = loadPath(store, KEY(mediaPath), QStringLiteral("cached_media"));
    m_lastElevationDataImportPath = loadPath(store, KEY(lastElevationDataImportPath), QStringLiteral(""));
    m_lastOverlayImportPath = loadPath(store, KEY(lastOverlayImportPath), QStringLiteral(""));
    m_overlaysPath = loadPath(store, KEY(overlaysPath), QStringLiteral("Offline overlays"));
    m_lastAppDatabaseExportPath = loadPath(store, KEY(lastAppDatabaseExportPath), QStringLiteral(""));
    m_miscPath = loadPath(store, KEY(miscPath), QStringLiteral("Misc"));
    m_lastMapId = store.value(KEY(lastMapId), qlonglong(-1)).toLongLong();
    m_lastOverlayMapId = store.value(KEY(lastOverlayMapId), qlonglong(-1)).toLongLong();
    m_lastSelectedMapFolderId = store.value(KEY(lastSelectedMapFolderId), qlonglong(-1)).toLongLong();
    m_lastStyleId = store.value(KEY(lastStyleId), qlonglong(-1)).toLongLong();
    m_lastOverlayStyleId = store.value(KEY(lastOverlayStyleId), qlonglong(-1)).toLongLong();
    m_defaultTrackCategoryId = store.value(KEY(defaultTrackCategoryId), qlonglong(-1)).toLongLong();
    m_defaultWaypointCategoryId = store.value(KEY(defaultWaypointCategoryId), qlonglong(-1)).toLongLong();
    m_lastRouteId = store.value(KEY(lastRouteId), qlonglong(-1)).toLongLong();
    m_lastEditTrackId = store.value(KEY(lastEditTrackId), qlonglong(-1)).toLongLong();
    m_loadedTrackIds = store.value(KEY(loadedTrackIds)).toList();
    m_lastSelectedTrackFolderId = store.value(KEY(lastSelectedTrackFolderId), qlonglong(-1)).toLongLong();
    m_coordinateMode =
        enumValue(store.value(KEY(coordinateMode), int(AppConstants::CM_Decimal)).toInt(), AppConstants::CM_Decimal);
    m_defaultTrackColor = toColour(store.value(KEY(defaultTrackColor), QColor(0, 255, 0)));
    m_defaultTrackWidth = store.value(KEY(defaultTrackWidth), 4).toInt();
    m_defaultRouteColor = toColour(store.value(KEY(defaultRouteColor), QColor(0, 0, 255)));
    m_defaultRouteWidth = store.value(KEY(defaultRouteWidth), 4).toInt();
    m_selectedTrackColor = toColour(store.value(KEY(selectedTrackColor), QColor(255, 0, 0)));
    m_selectedTrackWidth = store.value(KEY(selectedTrackWidth), 6).toInt();
    m_trackOpacity = store.value(KEY(trackOpacity), 1.0).toDouble();
    m_temperatureUnit =
        enumValue(store.value(KEY(temperatureUnit), int(UnitConstants::Celsius)).toInt(), UnitConstants::Celsius);
    m_distanceMetric =
        enumValue(store.value(KEY(distanceMetric), int(UnitConstants::Metric)).toInt(), UnitConstants::Metric);
    m_mapScalebarVisible = store.value(KEY(mapScalebarVisible), true).toBool();
    m_mapCenterCrossVisible = store.value(KEY(mapCenterCrossVisible), false).toBool();
    m_mapCoordinateInfoVisible = store.value(KEY(mapCoordinateInfoVisible), true).toBool();
    m_mapCompassVisible = store.value(KEY(mapCompassVisible), true).toBool();
    m_keepScreenOn = store.value(KEY(keepScreenOn), true).toBool();
    m_userScreenScalingFactor = store.value(KEY(userScreenScalingFactor), 1.0).toDouble();
    m_locationPluginType =
        enumValue(store.value(KEY(locationPluginType), int(SensorConstants::SPT_DefaultLocation)).toInt(),
                  SensorConstants::SPT_DefaultLocation);
    m_recordingMinLocationDistance = store.value(KEY(recordingMinLocationDistance), 1).toInt();
    m_recordingMinLocationInterval = store.value(KEY(recordingMinLocationInterval), 1000).toInt();
    m_locationGpsComPort = store.value(KEY(locationGpsComPort), QStringLiteral("COM10")).toString();
    m_locationWebserverPort = store.value(KEY(locationWebserverPort), 5000).toInt();
    m_gpsMinimumAccuracy = store.value(KEY(gpsMinimumAccuracy), 100).toInt();
    m_locationWebserverToken = store.value(KEY(locationWebserverToken)).toString();
    m_locationWebserverTokenCleared = store.value(KEY(locationWebserverTokenCleared), false).toBool();
    m_wifiServerPort = store.value(KEY(wifiServerPort), 2000).toInt();
    m_mapDirectionMarkerIconPath =
        store.value(KEY(mapDirectionMarkerIconPath), QStringLiteral("qrc:/images/location_dir_marker.png")).toString();
    m_overlayMapOpacity = store.value(KEY(overlayMapOpacity), 0.5).toDouble();
    m_chartXAxisMode = enumValue(store.value(KEY(chartXAxisMode), int(ChartConstants::X_Distance)).toInt(),
                                 ChartConstants::X_Distance);
    m_chartYAxisMode = enumValue(store.value(KEY(chartYAxisMode), int(ChartConstants::Y_Altitude)).toInt(),
                                 ChartConstants::Y_Altitude);
    m_loadedOverlayIds = store.value(KEY(loadedOverlayIds)).toList();
    m_maxVisibleOverlayItems = store.value(KEY(maxVisibleOverlayItems), 100).toInt();
    m_maxSearchResults = store.value(KEY(maxSearchResults), 20).toInt();
    m_lastPoiSearchProviderId = store.value(KEY(lastPoiSearchProviderId), qlonglong(0)).toLongLong();
    m_searchCategoryId = store.value(KEY(searchCategoryId), qlonglong(-1)).toLongLong();
    m_searchHistory = store.value(KEY(searchHistory)).toStringList();
    m_lastSearchTerm = store.value(KEY(lastSearchTerm)).toString();
    m_limitSearchToVisibleRegion = store.value(KEY(limitSearchToVisibleRegion), true).toBool();
    m_poiSearchPluginsData = store.value(KEY(poiSearchPluginsData)).toMap();
    m_routeSearchFirstTime = store.value(KEY(routeSearchFirstTime), true).toBool();
    m_routeSearchPluginsData = store.value(KEY(routeSearchPluginsData)).toMap();
    m_lastRouteSearchProviderId = store.value(KEY(lastRouteSearchProviderId), qlonglong(0)).toLongLong();
    m_tripComputerSettings = store.value(KEY(tripComputerSettings)).toMap();
    m_liveTrackingPluginsData = store.value(KEY(liveTrackingPluginsData)).toMap();
    m_liveTrackingSendingIntervalMs = store.value(KEY(liveTrackingSendingIntervalMs), qlonglong(60000)).toLongLong();
    m_liveTrackingSendingQueueSize = store.value(KEY(liveTrackingSendingQueueSize), 100).toInt();
    m_liveTrackingRetryCount = store.value(KEY(liveTrackingRetryCount), 10).toInt();
    m_importTrackSegmentsAsTracks = store.value(KEY(importTrackSegmentsAsTracks), false).toBool();
    m_createNewFolderFoTrackSegments = store.value(KEY(createNewFolderFoTrackSegments), true).toBool();
    m_recordAmbientSensors = store.value(KEY(recordAmbientSensors), true).toBool();
    m_lastAppVersion = store.value(KEY(lastAppVersion), 1).toInt();
    m_showTopToolbar = store.value(KEY(showTopToolbar), true).toBool();
    m_showTopToolbarHandle = store.value(KEY(showTopToolbarHandle), true).toBool();
    m_showBottomToolbarHandle = store.value(KEY(showBottomToolbarHandle), false).toBool();
    m_mapPopupMenuEnabled = store.value(KEY(mapPopupMenuEnabled), true).toBool();
    m_showRouteDirectionMarkers = store.value(KEY(showRouteDirectionMarkers), true).toBool();
    m_showRouteDistanceMarkers = store.value(KEY(showRouteDistanceMarkers), false).toBool();
    m_routeDistanceMarkersInterval = store.value(KEY(routeDistanceMarkersInterval), 10000.0).toDouble();
    m_trackWaypointLimit = store.value(KEY(trackWaypointLimit), 1000).toInt();
    m_visualizeElevationInRoutes = store.value(KEY(visualizeElevationInRoutes), false).toBool();
    m_alwaysCopyFilesToLocalStorage = store.value(KEY(alwaysCopyFilesToLocalStorage), true).toBool();
    m_usePlainGarminSymbols = store.value(KEY(usePlainGarminSymbols), false).toBool();
    m_trackExportFormat = store.value(KEY(trackExportFormat), QStringLiteral("gpx")).toString();
    m_onlineSharingServiceData = store.value(KEY(onlineSharingServiceData)).toMap();
    m_desktopWindowMode = m_isDesktopVersion ? store.value(KEY(desktopWindowMode), true).toBool() : false;
    m_showRoutingDialogOnTrackRecordingStart = store.value(KEY(showRoutingDialogOnTrackRecordingStart), false).toBool();
    m_automaticControlsFadeOutTime = store.value(KEY(automaticControlsFadeOutTime), 0).toInt();
    m_automaticScreenLockTime = store.value(KEY(automaticScreenLockTime), 0).toInt();
    m_clusterOverlays = store.value(KEY(clusterOverlays), false).toBool();
    m_globalStyle = enumValue(store.value(KEY(globalStyle), int(AppConstants::ST_Dark)).toInt(), AppConstants::ST_Dark);
    m_globalStyleColor = toColour(store.value(KEY(globalStyleColor), QColor(QStringLiteral("#3E65FF"))));
    m_globalButtonColor = toColour(store.value(KEY(globalButtonColor), QColor(QStringLiteral("white"))));
    m_showMagneticCompass = store.value(KEY(showMagneticCompass), false).toBool();
    m_alternativeMouseMode = store.value(KEY(alternativeMouseMode), false).toBool();
    m_automaticMapSwitching = store.value(KEY(automaticMapSwitching), false).toBool();
    m_hqGpsMode = store.value(KEY(hqGpsMode), false).toBool();
    m_pendingBackgroundDownloads = store.value(KEY(pendingBackgroundDownloads)).toMap();
    m_useBackgroundDownloader = store.value(KEY(useBackgroundDownloader), DEFAULT_USE_BACKGROUND_DOWNLOADER).toBool();
    m_showWaypointNames = store.value(KEY(showWaypointNames), false).toBool();
    m_map3dHeightFactor = store.value(KEY(map3dHeightFactor), 1.5).toDouble();
    m_map3dSpeedFactor = store.value(KEY(map3dSpeedFactor), 3.0).toDouble();
    m_waypointMarkerSize = store.value(KEY(waypointMarkerSize), 50).toInt();
    if (m_waypointMarkerSize <= 0)
        m_waypointMarkerSize = 1;
    m_reverseGeoCodeMode =
        enumValue(store.value(KEY(reverseGeoCodeMode), int(ReverseGeoCodeConstants::PT_ProviderOnly)).toInt(),
                  ReverseGeoCodeConstants::PT_ProviderOnly);
    m_reverseGeoCodeModeData = store.value(KEY(reverseGeoCodeModeData)).toMap();
    m_lastReverseGeoCodeProviderId =
        enumValue(store.value(KEY(lastReverseGeoCodeProviderId), int(ReverseGeoCodeConstants::P_Nominatim)).toInt(),
                  ReverseGeoCodeConstants::P_Nominatim);
    m_reverseGeoCodeWays = store.value(KEY(reverseGeoCodeWays), true).toBool();
    m_reverseGeoCodePois = store.value(KEY(reverseGeoCodePois), true).toBool();
    m_showMapAltitudeData = store.value(KEY(showMapAltitudeData), false).toBool();
    m_stopTrackingOnTouch = store.value(KEY(stopTrackingOnTouch), true).toBool();
    m_stopTrackingAndCompassOnBackground = store.value(KEY(stopTrackingAndCompassOnBackground), true).toBool();
    m_mapCenterOffset = QPointF(0, 0);
    m_coordinateProjection = store.value(KEY(coordinateProjection), QStringLiteral("EPSG:4326")).toString();
    m_drinkingWaterApiKey =
        store.value(KEY(drinkingWaterApiKey), QLatin1String(DEFAULT_DRINKING_WATER_API_KEY)).toString();
    m_thunderforestApiKey =
        store.value(KEY(thunderforestApiKey), QLatin1String(DEFAULT_THUNDERFOREST_API_KEY)).toString();
    m_mapQuestDefaultApiKey =
        store.value(KEY(mapQuestDefaultApiKey), QLatin1String(DEFAULT_MAPQUEST_API_KEY)).toString();
    m_drinkingWaterUrl = store.value(KEY(drinkingWaterUrl)).toString();
    m_mapDownloadCatalogueUrl = store.value(KEY(mapDownloadCatalogueUrl)).toString();
    m_styleDownloadUrl1 = store.value(KEY(styleDownloadUrl1)).toString();
    m_styleDownloadUrl2 = store.value(KEY(styleDownloadUrl2)).toString();
    m_desktopMainWindowMaximized = store.value(windowKey(WINDOW_MAXIMIZED_PATTERN), false).toBool();
    m_desktopMainWindowSize = store.value(windowKey(WINDOW_SIZE_PATTERN), QSize(0, 0)).toSize();
    m_desktopMainWindowPos = store.value(windowKey(WINDOW_POS_PATTERN), QPoint(-1, -1)).toPoint();
}

void GlobalSettings::saveSettings()
{
    QSettings store(QCoreApplication::organizationName(), QCoreApplication::applicationName());
    store.clear();
    store.setValue(KEY(tileSize), m_tileSize);
    store.setValue(KEY(mapScaleFactor), m_mapScaleFactor);
    store.setValue(KEY(nightModeEnabled), m_nightModeEnabled);
    store.setValue(KEY(mapViewMaxMemorySize), m_mapViewMaxMemorySize);
    store.setValue(KEY(mapViewMaxTextureMemorySize), m_mapViewMaxTextureMemorySize);
    store.setValue(KEY(sqliteHighZoomStitchingSubTiles), m_sqliteHighZoomStitchingSubTiles);
    store.setValue(KEY(limitMapsToZoomLevels), m_limitMapsToZoomLevels);
    store.setValue(KEY(mapsforgeTileSize), m_mapsforgeTileSize);
    store.setValue(KEY(mapsforgeTextScaleFactor), m_mapsforgeTextScaleFactor);
    store.setValue(KEY(mapsforgeUserScaleFactor), m_mapsforgeUserScaleFactor);
    store.setValue(KEY(elevationDataCachePath), toStoredPath(m_elevationDataCachePath));
    store.setValue(KEY(mapsforgeEnableInterpolationOverlap), m_mapsforgeEnableInterpolationOverlap);
    store.setValue(KEY(mapsforgeShadingAlgorithm), int(m_mapsforgeShadingAlgorithm));
    store.setValue(KEY(highQualityRasterRendering), m_highQualityRasterRendering);
    store.setValue(KEY(lastMapImportPath), toStoredPath(m_lastMapImportPath));
    store.setValue(KEY(mainDatabasePath), toStoredPath(m_mainDatabasePath));
    store.setValue(KEY(mapCachePath), toStoredPath(m_mapCachePath));
    store.setValue(KEY(offlineMapsPath), toStoredPath(m_offlineMapsPath));
    store.setValue(KEY(lastScreenshotExportPath), toStoredPath(m_lastScreenshotExportPath));
    store.setValue(KEY(lastStyleImportPath), toStoredPath(m_lastStyleImportPath));
    store.setValue(KEY(mapStylesPath), toStoredPath(m_mapStylesPath));
    store.setValue(KEY(lastIconImportPath), toStoredPath(m_lastIconImportPath));
    store.setValue(KEY(iconsPath), toStoredPath(m_iconsPath));
    store.setValue(KEY(lastTrackImportPath), toStoredPath(m_lastTrackImportPath));
    store.setValue(KEY(lastTrackExportPath), toStoredPath(m_lastTrackExportPath));
    store.setValue(KEY(lastMediaImportPath), toStoredPath(m_lastMediaImportPath));
    store.setValue(KEY(mediaPath), toStoredPath(m_mediaPath));
    store.setValue(KEY(lastElevationDataImportPath), toStoredPath(m_lastElevationDataImportPath));
    store.setValue(KEY(lastOverlayImportPath), toStoredPath(m_lastOverlayImportPath));
    store.setValue(KEY(overlaysPath), toStoredPath(m_overlaysPath));
    store.setValue(KEY(lastAppDatabaseExportPath), toStoredPath(m_lastAppDatabaseExportPath));
    store.setValue(KEY(miscPath), toStoredPath(m_miscPath));
    store.setValue(KEY(lastMapId), m_lastMapId);
    store.setValue(KEY(lastOverlayMapId), m_lastOverlayMapId);
    store.setValue(KEY(lastSelectedMapFolderId), m_lastSelectedMapFolderId);
    store.setValue(KEY(lastStyleId), m_lastStyleId);
    store.setValue(KEY(lastOverlayStyleId), m_lastOverlayStyleId);
    store.setValue(KEY(defaultTrackCategoryId), m_defaultTrackCategoryId);
    store.setValue(KEY(defaultWaypointCategoryId), m_defaultWaypointCategoryId);
    store.setValue(KEY(lastRouteId), m_lastRouteId);
    store.setValue(KEY(lastEditTrackId), m_lastEditTrackId);
    store.setValue(KEY(loadedTrackIds), m_loadedTrackIds);
    store.setValue(KEY(lastSelectedTrackFolderId), m_lastSelectedTrackFolderId);
    store.setValue(KEY(coordinateMode), int(m_coordinateMode));
    store.setValue(KEY(preferedLanguage), m_preferedLanguage);
    store.setValue(KEY(defaultTrackColor), m_defaultTrackColor);
    store.setValue(KEY(defaultTrackWidth), m_defaultTrackWidth);
    store.setValue(KEY(defaultRouteColor), m_defaultRouteColor);
    store.setValue(KEY(defaultRouteWidth), m_defaultRouteWidth);
    store.setValue(KEY(selectedTrackColor), m_selectedTrackColor);
    store.setValue(KEY(selectedTrackWidth), m_selectedTrackWidth);
    store.setValue(KEY(trackOpacity), m_trackOpacity);
    store.setValue(KEY(temperatureUnit), int(m_temperatureUnit));
    store.setValue(KEY(distanceMetric), int(m_distanceMetric));
    store.setValue(KEY(mapScalebarVisible), m_mapScalebarVisible);
    store.setValue(KEY(mapCenterCrossVisible), m_mapCenterCrossVisible);
    store.setValue(KEY(mapCoordinateInfoVisible), m_mapCoordinateInfoVisible);
    store.setValue(KEY(mapCompassVisible), m_mapCompassVisible);
    store.setValue(KEY(keepScreenOn), m_keepScreenOn);
    store.setValue(KEY(userScreenScalingFactor), m_userScreenScalingFactor);
    store.setValue(KEY(locationPluginType), int(m_locationPluginType));
    store.setValue(KEY(recordingMinLocationDistance), m_recordingMinLocationDistance);
    store.setValue(KEY(recordingMinLocationInterval), m_recordingMinLocationInterval);
    store.setValue(KEY(locationGpsComPort), m_locationGpsComPort);
    store.setValue(KEY(locationWebserverPort), m_locationWebserverPort);
    store.setValue(KEY(gpsMinimumAccuracy), m_gpsMinimumAccuracy);
    store.setValue(KEY(locationWebserverToken), m_locationWebserverToken);
    store.setValue(KEY(locationWebserverTokenCleared), m_locationWebserverTokenCleared);
    store.setValue(KEY(wifiServerPort), m_wifiServerPort);
    store.setValue(KEY(mapDirectionMarkerIconPath), m_mapDirectionMarkerIconPath);
    store.setValue(KEY(overlayMapOpacity), m_overlayMapOpacity);
    store.setValue(KEY(chartXAxisMode), int(m_chartXAxisMode));
    store.setValue(KEY(chartYAxisMode), int(m_chartYAxisMode));
    store.setValue(KEY(loadedOverlayIds), m_loadedOverlayIds);
    store.setValue(KEY(maxVisibleOverlayItems), m_maxVisibleOverlayItems);
    store.setValue(KEY(maxSearchResults), m_maxSearchResults);
    store.setValue(KEY(lastPoiSearchProviderId), m_lastPoiSearchProviderId);
    store.setValue(KEY(searchCategoryId), m_searchCategoryId);
    store.setValue(KEY(searchHistory), m_searchHistory);
    store.setValue(KEY(lastSearchTerm), m_lastSearchTerm);
    store.setValue(KEY(limitSearchToVisibleRegion), m_limitSearchToVisibleRegion);
    store.setValue(KEY(poiSearchPluginsData), m_poiSearchPluginsData);
    store.setValue(KEY(routeSearchFirstTime), m_routeSearchFirstTime);
    store.setValue(KEY(routeSearchPluginsData), m_routeSearchPluginsData);
    store.setValue(KEY(lastRouteSearchProviderId), m_lastRouteSearchProviderId);
    store.setValue(KEY(tripComputerSettings), m_tripComputerSettings);
    store.setValue(KEY(liveTrackingPluginsData), m_liveTrackingPluginsData);
    store.setValue(KEY(liveTrackingSendingIntervalMs), m_liveTrackingSendingIntervalMs);
    store.setValue(KEY(liveTrackingSendingQueueSize), m_liveTrackingSendingQueueSize);
    store.setValue(KEY(liveTrackingRetryCount), m_liveTrackingRetryCount);
    store.setValue(KEY(importTrackSegmentsAsTracks), m_importTrackSegmentsAsTracks);
    store.setValue(KEY(createNewFolderFoTrackSegments), m_createNewFolderFoTrackSegments);
    store.setValue(KEY(recordAmbientSensors), m_recordAmbientSensors);
    store.setValue(KEY(lastAppVersion), m_lastAppVersion);
    store.setValue(KEY(showTopToolbar), m_showTopToolbar);
    store.setValue(KEY(showTopToolbarHandle), m_showTopToolbarHandle);
    store.setValue(KEY(showBottomToolbarHandle), m_showBottomToolbarHandle);
    store.setValue(KEY(mapPopupMenuEnabled), m_mapPopupMenuEnabled);
    store.setValue(KEY(showRouteDirectionMarkers), m_showRouteDirectionMarkers);
    store.setValue(KEY(showRouteDistanceMarkers), m_showRouteDistanceMarkers);
    store.setValue(KEY(routeDistanceMarkersInterval), m_routeDistanceMarkersInterval);
    store.setValue(KEY(trackWaypointLimit), m_trackWaypointLimit);
    store.setValue(KEY(visualizeElevationInRoutes), m_visualizeElevationInRoutes);
    store.setValue(KEY(alwaysCopyFilesToLocalStorage), m_alwaysCopyFilesToLocalStorage);
    store.setValue(KEY(usePlainGarminSymbols), m_usePlainGarminSymbols);
    store.setValue(KEY(trackExportFormat), m_trackExportFormat);
    store.setValue(KEY(onlineSharingServiceData), m_onlineSharingServiceData);
    store.setValue(KEY(desktopWindowMode), m_desktopWindowMode);
    store.setValue(KEY(showRoutingDialogOnTrackRecordingStart), m_showRoutingDialogOnTrackRecordingStart);
    store.setValue(KEY(automaticControlsFadeOutTime), m_automaticControlsFadeOutTime);
    store.setValue(KEY(automaticScreenLockTime), m_automaticScreenLockTime);
    store.setValue(KEY(clusterOverlays), m_clusterOverlays);
    store.setValue(KEY(globalStyle), int(m_globalStyle));
    store.setValue(KEY(globalStyleColor), m_globalStyleColor);
    store.setValue(KEY(globalButtonColor), m_globalButtonColor);
    store.setValue(KEY(showMagneticCompass), m_showMagneticCompass);
    store.setValue(KEY(alternativeMouseMode), m_alternativeMouseMode);
    store.setValue(KEY(automaticMapSwitching), m_automaticMapSwitching);
    store.setValue(KEY(hqGpsMode), m_hqGpsMode);
    store.setValue(KEY(pendingBackgroundDownloads), m_pendingBackgroundDownloads);
    store.setValue(KEY(useBackgroundDownloader), m_useBackgroundDownloader);
    store.setValue(KEY(showWaypointNames), m_showWaypointNames);
    store.setValue(KEY(map3dHeightFactor), m_map3dHeightFactor);
    store.setValue(KEY(map3dSpeedFactor), m_map3dSpeedFactor);
    store.setValue(KEY(waypointMarkerSize), m_waypointMarkerSize);
    store.setValue(KEY(reverseGeoCodeMode), int(m_reverseGeoCodeMode));
    store.setValue(KEY(reverseGeoCodeModeData), m_reverseGeoCodeModeData);
    store.setValue(KEY(lastReverseGeoCodeProviderId), int(m_lastReverseGeoCodeProviderId));
    store.setValue(KEY(reverseGeoCodeWays), m_reverseGeoCodeWays);
    store.setValue(KEY(reverseGeoCodePois), m_reverseGeoCodePois);
    store.setValue(KEY(showMapAltitudeData), m_showMapAltitudeData);
    store.setValue(KEY(stopTrackingOnTouch), m_stopTrackingOnTouch);
    store.setValue(KEY(stopTrackingAndCompassOnBackground), m_stopTrackingAndCompassOnBackground);
    store.setValue(KEY(mapCenterOffset), m_mapCenterOffset);
    store.setValue(KEY(coordinateProjection), m_coordinateProjection);
    store.setValue(KEY(drinkingWaterApiKey), m_drinkingWaterApiKey);
    store.setValue(KEY(thunderforestApiKey), m_thunderforestApiKey);
    store.setValue(KEY(mapQuestDefaultApiKey), m_mapQuestDefaultApiKey);
    store.setValue(KEY(drinkingWaterUrl), m_drinkingWaterUrl);
    store.setValue(KEY(mapDownloadCatalogueUrl), m_mapDownloadCatalogueUrl);
    store.setValue(KEY(styleDownloadUrl1), m_styleDownloadUrl1);
    store.setValue(KEY(styleDownloadUrl2), m_styleDownloadUrl2);
    store.setValue(windowKey(WINDOW_MAXIMIZED_PATTERN), m_desktopMainWindowMaximized);
    store.setValue(windowKey(WINDOW_SIZE_PATTERN), m_desktopMainWindowSize);
    store.setValue(windowKey(WINDOW_POS_PATTERN), m_desktopMainWindowPos);
    store.sync();
    restrictToOwner(store.fileName());
}

QString GlobalSettings::toStoredPath(const QString &path) const
{
    QString stored = path;
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    stored.replace(m_appRootPath, QLatin1String(REPLACE_MARKER));
    return stored;
}

QString GlobalSettings::toAbsolutePath(const QString &path) const
{
    QString absolute = path;
    absolute.replace(QLatin1Char('\\'), QLatin1Char('/'));
    absolute.replace(QLatin1String(REPLACE_MARKER), m_appRootPath);
    return absolute;
}

bool GlobalSettings::isInDataRoot(const QString &path, bool useFolder) const
{
    QString candidate = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (candidate.isEmpty())
        return false;
    if (useFolder)
        candidate = QFileInfo(candidate).path();
    return isPathInsideFolder(candidate, m_appRootPath);
}

void GlobalSettings::ensurePath(QString &path, const QString &subFolder)
{
    if (path.isEmpty()) {
        path = defaultDataRoot();
        if (!subFolder.isEmpty())
            path += QDir::separator() + subFolder;
    }
    if (!QFileInfo(path).isDir() && !QDir().mkpath(path))
        qCWarning(lcSettings).nospace().noquote() << "Error creating path: " << path;
}

QString GlobalSettings::convertOfflineMapsPathToFullPath(QString path, bool)
{
    return path;
}

QString GlobalSettings::convertDatabaseCachePathToFullPath(QString path, bool)
{
    return path;
}

QString GlobalSettings::convertMapStylesPathToFullPath(QString path, bool)
{
    return path;
}

OrderedStringMap GlobalSettings::getSupportedLanguages() const
{
    OrderedStringMap languages;
    languages.insert(QString(""), QStringLiteral("Auto"));
    languages.insert(QStringLiteral("nl"), QStringLiteral("Dutch"));
    languages.insert(QStringLiteral("en"), QStringLiteral("English"));
    languages.insert(QStringLiteral("fr"), QStringLiteral("French"));
    languages.insert(QStringLiteral("de"), QStringLiteral("German"));
    languages.insert(QStringLiteral("it"), QStringLiteral("Italian"));
    languages.insert(QStringLiteral("es"), QStringLiteral("Spanish"));
    languages.insert(QStringLiteral("zh"), QStringLiteral("Traditional Chinese"));
    return languages;
}

QUrl GlobalSettings::convertToUrl(const QString &path) const
{
    if (QFileInfo::exists(path))
        return QUrl::fromLocalFile(path);
    return QUrl(path, QUrl::TolerantMode);
}

void GlobalSettings::selectLanguage(const QString &shortCode)
{
    const QLocale locale = shortCode.isEmpty() ? QLocale::system() : QLocale(shortCode);
    const bool loaded = m_translator.load(locale, QLatin1String(TRANSLATION_FILE), QLatin1String(TRANSLATION_PREFIX),
                                          QLatin1String(TRANSLATION_FOLDER), QLatin1String(TRANSLATION_SUFFIX));
    // Installed once: the translator stays installed and later loads change it in place.
    if (loaded && !m_translatorInstalled && QCoreApplication::instance())
        m_translatorInstalled = QCoreApplication::installTranslator(&m_translator);
    // A language without Qt's catalogue (English among them) leaves the Qt translator empty:
    // Qt's texts then stay in English.
    const bool qtLoaded =
        m_qtTranslator.load(locale, QLatin1String(QT_TRANSLATION_FILE), QLatin1String(TRANSLATION_PREFIX),
                            QLibraryInfo::location(QLibraryInfo::TranslationsPath), QLatin1String(TRANSLATION_SUFFIX));
    if (qtLoaded && !m_qtTranslatorInstalled && QCoreApplication::instance())
        m_qtTranslatorInstalled = QCoreApplication::installTranslator(&m_qtTranslator);
    if (!qtLoaded)
        qCDebug(lcSettings).noquote() << "Qt texts: no catalogue for" << locale.name();
    Translator::instance()->retranslate();

    if (!shortCode.isEmpty()) {
        set_preferedLanguage(shortCode);
        return;
    }
    const QString bcp47 = QLocale::system().bcp47Name();
    const int cut = std::max(bcp47.indexOf(QLatin1Char('_')), bcp47.indexOf(QLatin1Char('-')));
    const QString code = cut >= 0 ? bcp47.left(cut) : bcp47;
    set_preferedLanguage(code);
    qCDebug(lcSettings).nospace().noquote() << "Auto language: " << bcp47 << ", " << code;
}

int GlobalSettings::nextUniqueWindowId()
{
    return m_windowIdCounter++;
}

bool GlobalSettings::isSecretKey(const QString &key)
{
    const QString lower = key.toLower();
    static const char *const secretParts[] = {"token", "password", "passwd", "secret", "apikey", "api_key"};
    for (const char *part : secretParts) {
        if (lower.contains(QLatin1String(part)))
            return true;
    }
    return lower == QLatin1String("pin") || lower.endsWith(QLatin1String("_pin")) || lower == QLatin1String("key");
}

bool GlobalSettings::isAddressKey(const QString &key)
{
    const QString lower = key.toLower();
    return lower == QLatin1String("host") || lower.endsWith(QLatin1String("_host"))
           || lower.endsWith(QLatin1String("url"));
}

QVariantMap GlobalSettings::withStoredSecrets(const QVariantMap &next, const QVariantMap &stored)
{
    QVariantMap result = next;
    // The stored credentials belong to the stored address: none of them goes to another one.
    if (!sameAddresses(next, stored))
        return result;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (isSecretKey(it.key())) {
            if (!result.contains(it.key()))
                result.insert(it.key(), it.value());
        } else if (isMap(it.value()) && result.contains(it.key()) && isMap(result.value(it.key()))) {
            result.insert(it.key(), withStoredSecrets(result.value(it.key()).toMap(), it.value().toMap()));
        }
    }
    return result;
}

void GlobalSettings::setDrinkingWaterAddress(const QString &address)
{
    const QString urlKey = KEY(drinkingWaterUrl);
    const QString apiKey = KEY(drinkingWaterApiKey);
    const QVariantMap options =
        withAddress({{urlKey, m_drinkingWaterUrl}, {apiKey, m_drinkingWaterApiKey}}, urlKey, address);
    set_drinkingWaterUrl(options.value(urlKey).toString());
    set_drinkingWaterApiKey(options.value(apiKey).toString());
}

QVariantMap GlobalSettings::withAddress(const QVariantMap &options, const QString &key, const QString &address)
{
    QVariantMap changed = withoutSecrets(options);
    changed.insert(key, address);
    return withStoredSecrets(changed, options);
}

const QVector<GlobalSettings::ExportedSetting> &GlobalSettings::exportedSettings()
{
    // In the order in which the import applies them.
    static const QVector<ExportedSetting> settings = {
        {KEY(lastMapId), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_lastMapId); },
         [](GlobalSettings &s, const QVariant &v) { s.update_lastMapId(v.toLongLong()); }},
        {KEY(lastOverlayMapId), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_lastOverlayMapId); },
         [](GlobalSettings &s, const QVariant &v) { s.update_lastOverlayMapId(v.toLongLong()); }},
        {KEY(lastStyleId), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_lastStyleId); },
         [](GlobalSettings &s, const QVariant &v) { s.update_lastStyleId(v.toLongLong()); }},
        {KEY(lastOverlayStyleId), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_lastOverlayStyleId); },
         [](GlobalSettings &s, const QVariant &v) { s.update_lastOverlayStyleId(v.toLongLong()); }},
        {KEY(defaultTrackCategoryId), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_defaultTrackCategoryId); },
         [](GlobalSettings &s, const QVariant &v) { s.update_defaultTrackCategoryId(v.toLongLong()); }},
        {KEY(defaultWaypointCategoryId), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_defaultWaypointCategoryId); },
         [](GlobalSettings &s, const QVariant &v) { s.update_defaultWaypointCategoryId(v.toLongLong()); }},
        {KEY(lastRouteId), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_lastRouteId); },
         [](GlobalSettings &s, const QVariant &v) { s.update_lastRouteId(v.toLongLong()); }},
        {KEY(lastEditTrackId), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_lastEditTrackId); },
         [](GlobalSettings &s, const QVariant &v) { s.update_lastEditTrackId(v.toLongLong()); }},
        {KEY(loadedTrackIds), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_loadedTrackIds); },
         [](GlobalSettings &s, const QVariant &v) { s.set_loadedTrackIds(v.toList()); }},
        {KEY(coordinateMode), 1, [](const GlobalSettings &s) { return QVariant(int(s.m_coordinateMode)); },
         [](GlobalSettings &s, const QVariant &v) {
             s.set_coordinateMode(enumValue(v.toInt(), AppConstants::CM_Decimal));
         }},
        {KEY(preferedLanguage), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_preferedLanguage); },
         [](GlobalSettings &s, const QVariant &v) { s.set_preferedLanguage(v.toString()); }},
        {KEY(defaultTrackColor), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_defaultTrackColor); },
         [](GlobalSettings &s, const QVariant &v) { s.set_defaultTrackColor(toColour(v)); }},
        {KEY(defaultTrackWidth), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_defaultTrackWidth); },
         [](GlobalSettings &s, const QVariant &v) { s.set_defaultTrackWidth(v.toInt()); }},
        {KEY(defaultRouteColor), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_defaultRouteColor); },
         [](GlobalSettings &s, const QVariant &v) { s.set_defaultRouteColor(toColour(v)); }},
        {KEY(defaultRouteWidth), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_defaultRouteWidth); },
         [](GlobalSettings &s, const QVariant &v) { s.set_defaultRouteWidth(v.toInt()); }},
        {KEY(selectedTrackColor), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_selectedTrackColor); },
         [](GlobalSettings &s, const QVariant &v) { s.set_selectedTrackColor(toColour(v)); }},
        {KEY(selectedTrackWidth), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_selectedTrackWidth); },
         [](GlobalSettings &s, const QVariant &v) { s.set_selectedTrackWidth(v.toInt()); }},
        {KEY(trackOpacity), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_trackOpacity); },
         [](GlobalSettings &s, const QVariant &v) { s.set_trackOpacity(v.toDouble()); }},
        {KEY(temperatureUnit), 1, [](const GlobalSettings &s) { return QVariant(int(s.m_temperatureUnit)); },
         [](GlobalSettings &s, const QVariant &v) {
             s.set_temperatureUnit(enumValue(v.toInt(), UnitConstants::Celsius));
         }},
        {KEY(distanceMetric), 1, [](const GlobalSettings &s) { return QVariant(int(s.m_distanceMetric)); },
         [](GlobalSettings &s, const QVariant &v) {
             s.set_distanceMetric(enumValue(v.toInt(), UnitConstants::Metric));
         }},
        {KEY(mapScalebarVisible), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_mapScalebarVisible); },
         [](GlobalSettings &s, const QVariant &v) { s.set_mapScalebarVisible(v.toBool()); }},
        {KEY(mapCenterCrossVisible), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_mapCenterCrossVisible); },
         [](GlobalSettings &s, const QVariant &v) { s.set_mapCenterCrossVisible(v.toBool()); }},
        {KEY(mapCoordinateInfoVisible), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_mapCoordinateInfoVisible); },
         [](GlobalSettings &s, const QVariant &v) { s.set_mapCoordinateInfoVisible(v.toBool()); }},
        {KEY(mapCompassVisible), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_mapCompassVisible); },
         [](GlobalSettings &s, const QVariant &v) { s.set_mapCompassVisible(v.toBool()); }},
        {KEY(keepScreenOn), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_keepScreenOn); },
         [](GlobalSettings &s, const QVariant &v) { s.set_keepScreenOn(v.toBool()); }},
        {KEY(userScreenScalingFactor), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_userScreenScalingFactor); },
         [](GlobalSettings &s, const QVariant &v) { s.set_userScreenScalingFactor(v.toDouble()); }},
        {KEY(locationPluginType), 1, [](const GlobalSettings &s) { return QVariant(int(s.m_locationPluginType)); },
         [](GlobalSettings &s, const QVariant &v) {
             s.set_locationPluginType(enumValue(v.toInt(), SensorConstants::SPT_DefaultLocation));
         }},
        {KEY(recordingMinLocationDistance), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_recordingMinLocationDistance); },
         [](GlobalSettings &s, const QVariant &v) { s.set_recordingMinLocationDistance(v.toInt()); }},
        {KEY(recordingMinLocationInterval), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_recordingMinLocationInterval); },
         [](GlobalSettings &s, const QVariant &v) { s.set_recordingMinLocationInterval(v.toInt()); }},
        {KEY(locationGpsComPort), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_locationGpsComPort); },
         [](GlobalSettings &s, const QVariant &v) { s.set_locationGpsComPort(v.toString()); }},
        {KEY(locationWebserverPort), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_locationWebserverPort); },
         [](GlobalSettings &s, const QVariant &v) { s.set_locationWebserverPort(v.toInt()); }},
        {KEY(gpsMinimumAccuracy), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_gpsMinimumAccuracy); },
         [](GlobalSettings &s, const QVariant &v) { s.set_gpsMinimumAccuracy(v.toInt()); }},
        {KEY(wifiServerPort), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_wifiServerPort); },
         [](GlobalSettings &s, const QVariant &v) { s.set_wifiServerPort(v.toInt()); }},
        {KEY(mapDirectionMarkerIconPath), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_mapDirectionMarkerIconPath); },
         [](GlobalSettings &s, const QVariant &v) { s.set_mapDirectionMarkerIconPath(v.toString()); }},
        {KEY(overlayMapOpacity), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_overlayMapOpacity); },
         [](GlobalSettings &s, const QVariant &v) { s.set_overlayMapOpacity(v.toDouble()); }},
        {KEY(chartXAxisMode), 1, [](const GlobalSettings &s) { return QVariant(int(s.m_chartXAxisMode)); },
         [](GlobalSettings &s, const QVariant &v) {
             s.set_chartXAxisMode(enumValue(v.toInt(), ChartConstants::X_Distance));
         }},
        {KEY(chartYAxisMode), 1, [](const GlobalSettings &s) { return QVariant(int(s.m_chartYAxisMode)); },
         [](GlobalSettings &s, const QVariant &v) {
             s.set_chartYAxisMode(enumValue(v.toInt(), ChartConstants::Y_Altitude));
         }},
        {KEY(loadedOverlayIds), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_loadedOverlayIds); },
         [](GlobalSettings &s, const QVariant &v) { s.set_loadedOverlayIds(v.toList()); }},
        {KEY(maxVisibleOverlayItems), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_maxVisibleOverlayItems); },
         [](GlobalSettings &s, const QVariant &v) { s.set_maxVisibleOverlayItems(v.toInt()); }},
        {KEY(maxSearchResults), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_maxSearchResults); },
         [](GlobalSettings &s, const QVariant &v) { s.set_maxSearchResults(v.toInt()); }},
        {KEY(lastPoiSearchProviderId), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_lastPoiSearchProviderId); },
         [](GlobalSettings &s, const QVariant &v) { s.update_lastPoiSearchProviderId(v.toLongLong()); }},
        {KEY(searchCategoryId), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_searchCategoryId); },
         [](GlobalSettings &s, const QVariant &v) { s.update_searchCategoryId(v.toLongLong()); }},
        {KEY(searchHistory), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_searchHistory); },
         [](GlobalSettings &s, const QVariant &v) { s.set_searchHistory(v.toStringList()); }},
        {KEY(lastSearchTerm), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_lastSearchTerm); },
         [](GlobalSettings &s, const QVariant &v) { s.set_lastSearchTerm(v.toString()); }},
        {KEY(limitSearchToVisibleRegion), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_limitSearchToVisibleRegion); },
         [](GlobalSettings &s, const QVariant &v) { s.set_limitSearchToVisibleRegion(v.toBool()); }},
        {KEY(poiSearchPluginsData), 1,
         [](const GlobalSettings &s) { return QVariant(withoutSecrets(s.m_poiSearchPluginsData)); },
         [](GlobalSettings &s, const QVariant &v) {
             s.set_poiSearchPluginsData(withStoredSecrets(v.toMap(), s.m_poiSearchPluginsData));
         }},
        {KEY(routeSearchFirstTime), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_routeSearchFirstTime); },
         [](GlobalSettings &s, const QVariant &v) { s.update_routeSearchFirstTime(v.toBool()); }},
        {KEY(routeSearchPluginsData), 1,
         [](const GlobalSettings &s) { return QVariant(withoutSecrets(s.m_routeSearchPluginsData)); },
         [](GlobalSettings &s, const QVariant &v) {
             s.set_routeSearchPluginsData(withStoredSecrets(v.toMap(), s.m_routeSearchPluginsData));
         }},
        {KEY(lastRouteSearchProviderId), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_lastRouteSearchProviderId); },
         [](GlobalSettings &s, const QVariant &v) { s.update_lastRouteSearchProviderId(v.toLongLong()); }},
        {KEY(tripComputerSettings), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_tripComputerSettings); },
         [](GlobalSettings &s, const QVariant &v) { s.set_tripComputerSettings(v.toMap()); }},
        {KEY(liveTrackingPluginsData), 1,
         [](const GlobalSettings &s) { return QVariant(withoutSecrets(s.m_liveTrackingPluginsData)); },
         [](GlobalSettings &s, const QVariant &v) {
             s.set_liveTrackingPluginsData(withStoredSecrets(v.toMap(), s.m_liveTrackingPluginsData));
         }},
        {KEY(liveTrackingSendingIntervalMs), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_liveTrackingSendingIntervalMs); },
         [](GlobalSettings &s, const QVariant &v) { s.set_liveTrackingSendingIntervalMs(v.toLongLong()); }},
        {KEY(liveTrackingSendingQueueSize), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_liveTrackingSendingQueueSize); },
         [](GlobalSettings &s, const QVariant &v) { s.set_liveTrackingSendingQueueSize(v.toInt()); }},
        {KEY(liveTrackingRetryCount), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_liveTrackingRetryCount); },
         [](GlobalSettings &s, const QVariant &v) { s.set_liveTrackingRetryCount(v.toInt()); }},
        {KEY(importTrackSegmentsAsTracks), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_importTrackSegmentsAsTracks); },
         [](GlobalSettings &s, const QVariant &v) { s.set_importTrackSegmentsAsTracks(v.toBool()); }},
        {KEY(createNewFolderFoTrackSegments), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_createNewFolderFoTrackSegments); },
         [](GlobalSettings &s, const QVariant &v) { s.set_createNewFolderFoTrackSegments(v.toBool()); }},
        {KEY(recordAmbientSensors), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_recordAmbientSensors); },
         [](GlobalSettings &s, const QVariant &v) { s.set_recordAmbientSensors(v.toBool()); }},
        {KEY(showTopToolbar), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_showTopToolbar); },
         [](GlobalSettings &s, const QVariant &v) { s.set_showTopToolbar(v.toBool()); }},
        {KEY(showTopToolbarHandle), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_showTopToolbarHandle); },
         [](GlobalSettings &s, const QVariant &v) { s.set_showTopToolbarHandle(v.toBool()); }},
        {KEY(showBottomToolbarHandle), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_showBottomToolbarHandle); },
         [](GlobalSettings &s, const QVariant &v) { s.set_showBottomToolbarHandle(v.toBool()); }},
        {KEY(mapPopupMenuEnabled), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_mapPopupMenuEnabled); },
         [](GlobalSettings &s, const QVariant &v) { s.set_mapPopupMenuEnabled(v.toBool()); }},
        {KEY(showRouteDirectionMarkers), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_showRouteDirectionMarkers); },
         [](GlobalSettings &s, const QVariant &v) { s.set_showRouteDirectionMarkers(v.toBool()); }},
        {KEY(showRouteDistanceMarkers), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_showRouteDistanceMarkers); },
         [](GlobalSettings &s, const QVariant &v) { s.set_showRouteDistanceMarkers(v.toBool()); }},
        {KEY(routeDistanceMarkersInterval), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_routeDistanceMarkersInterval); },
         [](GlobalSettings &s, const QVariant &v) { s.set_routeDistanceMarkersInterval(v.toDouble()); }},
        {KEY(trackWaypointLimit), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_trackWaypointLimit); },
         [](GlobalSettings &s, const QVariant &v) { s.set_trackWaypointLimit(v.toInt()); }},
        {KEY(visualizeElevationInRoutes), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_visualizeElevationInRoutes); },
         [](GlobalSettings &s, const QVariant &v) { s.set_visualizeElevationInRoutes(v.toBool()); }},
        {KEY(alwaysCopyFilesToLocalStorage), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_alwaysCopyFilesToLocalStorage); },
         [](GlobalSettings &s, const QVariant &v) { s.set_alwaysCopyFilesToLocalStorage(v.toBool()); }},
        {KEY(usePlainGarminSymbols), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_usePlainGarminSymbols); },
         [](GlobalSettings &s, const QVariant &v) { s.set_usePlainGarminSymbols(v.toBool()); }},
        {KEY(trackExportFormat), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_trackExportFormat); },
         [](GlobalSettings &s, const QVariant &v) { s.set_trackExportFormat(v.toString()); }},
        {KEY(onlineSharingServiceData), 1,
         [](const GlobalSettings &s) { return QVariant(withoutSecrets(s.m_onlineSharingServiceData)); },
         [](GlobalSettings &s, const QVariant &v) {
             s.set_onlineSharingServiceData(withStoredSecrets(v.toMap(), s.m_onlineSharingServiceData));
         }},
        {KEY(showRoutingDialogOnTrackRecordingStart), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_showRoutingDialogOnTrackRecordingStart); },
         [](GlobalSettings &s, const QVariant &v) { s.set_showRoutingDialogOnTrackRecordingStart(v.toBool()); }},
        {KEY(automaticControlsFadeOutTime), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_automaticControlsFadeOutTime); },
         [](GlobalSettings &s, const QVariant &v) { s.set_automaticControlsFadeOutTime(v.toInt()); }},
        {KEY(automaticScreenLockTime), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_automaticScreenLockTime); },
         [](GlobalSettings &s, const QVariant &v) { s.set_automaticScreenLockTime(v.toInt()); }},
        {KEY(clusterOverlays), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_clusterOverlays); },
         [](GlobalSettings &s, const QVariant &v) { s.set_clusterOverlays(v.toBool()); }},
        {KEY(globalStyle), 1, [](const GlobalSettings &s) { return QVariant(int(s.m_globalStyle)); },
         [](GlobalSettings &s, const QVariant &v) { s.set_globalStyle(enumValue(v.toInt(), AppConstants::ST_Dark)); }},
        {KEY(globalStyleColor), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_globalStyleColor); },
         [](GlobalSettings &s, const QVariant &v) { s.set_globalStyleColor(toColour(v)); }},
        {KEY(globalButtonColor), 1, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_globalButtonColor); },
         [](GlobalSettings &s, const QVariant &v) { s.set_globalButtonColor(toColour(v)); }},
        {KEY(showMagneticCompass), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_showMagneticCompass); },
         [](GlobalSettings &s, const QVariant &v) { s.set_showMagneticCompass(v.toBool()); }},
        {KEY(alternativeMouseMode), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_alternativeMouseMode); },
         [](GlobalSettings &s, const QVariant &v) { s.set_alternativeMouseMode(v.toBool()); }},
        {KEY(automaticMapSwitching), 1,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_automaticMapSwitching); },
         [](GlobalSettings &s, const QVariant &v) { s.set_automaticMapSwitching(v.toBool()); }},
        {KEY(hqGpsMode), 2, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_hqGpsMode); },
         [](GlobalSettings &s, const QVariant &v) { s.set_hqGpsMode(v.toBool()); }},
        {KEY(lastSelectedTrackFolderId), 2,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_lastSelectedTrackFolderId); },
         [](GlobalSettings &s, const QVariant &v) { s.set_lastSelectedTrackFolderId(v.toLongLong()); }},
        {KEY(lastSelectedMapFolderId), 2,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_lastSelectedMapFolderId); },
         [](GlobalSettings &s, const QVariant &v) { s.set_lastSelectedMapFolderId(v.toLongLong()); }},
        {KEY(useBackgroundDownloader), 2,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_useBackgroundDownloader); },
         [](GlobalSettings &s, const QVariant &v) { s.set_useBackgroundDownloader(v.toBool()); }},
        {KEY(showWaypointNames), 3, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_showWaypointNames); },
         [](GlobalSettings &s, const QVariant &v) { s.set_showWaypointNames(v.toBool()); }},
        {KEY(map3dHeightFactor), 3, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_map3dHeightFactor); },
         [](GlobalSettings &s, const QVariant &v) { s.set_map3dHeightFactor(v.toDouble()); }},
        {KEY(map3dSpeedFactor), 3, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_map3dSpeedFactor); },
         [](GlobalSettings &s, const QVariant &v) { s.set_map3dSpeedFactor(v.toDouble()); }},
        {KEY(waypointMarkerSize), 4,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_waypointMarkerSize); },
         [](GlobalSettings &s, const QVariant &v) { s.set_waypointMarkerSize(v.toInt()); }},
        {KEY(reverseGeoCodeMode), 5, [](const GlobalSettings &s) { return QVariant(int(s.m_reverseGeoCodeMode)); },
         [](GlobalSettings &s, const QVariant &v) {
             s.set_reverseGeoCodeMode(enumValue(v.toInt(), ReverseGeoCodeConstants::PT_ProviderOnly));
         }},
        {KEY(reverseGeoCodeModeData), 5,
         [](const GlobalSettings &s) { return QVariant(withoutSecrets(s.m_reverseGeoCodeModeData)); },
         [](GlobalSettings &s, const QVariant &v) {
             s.set_reverseGeoCodeModeData(withStoredSecrets(v.toMap(), s.m_reverseGeoCodeModeData));
         }},
        {KEY(lastReverseGeoCodeProviderId), 5,
         [](const GlobalSettings &s) { return QVariant(int(s.m_lastReverseGeoCodeProviderId)); },
         [](GlobalSettings &s, const QVariant &v) {
             s.set_lastReverseGeoCodeProviderId(enumValue(v.toInt(), ReverseGeoCodeConstants::P_Nominatim));
         }},
        {KEY(reverseGeoCodeWays), 5,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_reverseGeoCodeWays); },
         [](GlobalSettings &s, const QVariant &v) { s.set_reverseGeoCodeWays(v.toBool()); }},
        {KEY(reverseGeoCodePois), 5,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_reverseGeoCodePois); },
         [](GlobalSettings &s, const QVariant &v) { s.set_reverseGeoCodePois(v.toBool()); }},
        {KEY(showMapAltitudeData), 5,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_showMapAltitudeData); },
         [](GlobalSettings &s, const QVariant &v) { s.set_showMapAltitudeData(v.toBool()); }},
        {KEY(stopTrackingOnTouch), 6,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_stopTrackingOnTouch); },
         [](GlobalSettings &s, const QVariant &v) { s.set_stopTrackingOnTouch(v.toBool()); }},
        {KEY(stopTrackingAndCompassOnBackground), 7,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_stopTrackingAndCompassOnBackground); },
         [](GlobalSettings &s, const QVariant &v) { s.set_stopTrackingAndCompassOnBackground(v.toBool()); }},
        {KEY(mapCenterOffset), 7, [](const GlobalSettings &s) { return QVariant::fromValue(s.m_mapCenterOffset); },
         [](GlobalSettings &s, const QVariant &v) { s.set_mapCenterOffset(toPoint(v)); }},
        {KEY(coordinateProjection), 8,
         [](const GlobalSettings &s) { return QVariant::fromValue(s.m_coordinateProjection); },
         [](GlobalSettings &s, const QVariant &v) { s.set_coordinateProjection(v.toString()); }},
    };
    return settings;
}

QVariantMap GlobalSettings::toVariantMap() const
{
    QVariantMap values;
    for (const ExportedSetting &setting : exportedSettings())
        values.insert(setting.key, setting.read(*this));
    QVariantMap root;
    root.insert(QLatin1String(EXPORT_VERSION_KEY), EXPORT_VERSION);
    root.insert(QLatin1String(EXPORT_SETTINGS_KEY), values);
    return root;
}

bool GlobalSettings::fromVariantMap(const QVariantMap &root, QString *errorText)
{
    const QVariant versionValue = root.value(QLatin1String(EXPORT_VERSION_KEY));
    const int version = isMissing(versionValue) ? 1 : versionValue.toInt();
    const QVariant settingsValue = root.value(QLatin1String(EXPORT_SETTINGS_KEY));
    if (!isMap(settingsValue)) {
        if (errorText)
            *errorText = isMissing(settingsValue) ? QStringLiteral("no \"settings\" object")
                                                  : QStringLiteral("\"settings\" is not an object");
        return false;
    }
    const QVariantMap values = settingsValue.toMap();
    for (const ExportedSetting &setting : exportedSettings()) {
        // Group 1 is read from every file, group N from files of version N or higher.
        if (setting.group > 1 && setting.group > version)
            continue;
        const QVariant value = values.value(setting.key);
        if (isMissing(value))
            continue;
        setting.apply(*this, value);
    }
    return true;
}

// The library compiles its sources in unity batches: the macro ends with this file.
#undef KEY

#include "moc_globalsettings.cpp"
