#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QUrl>
#include <QVariant>
#include <QVector>

#include "app/appconstants.h"
#include "genericonlinemap/mappluginglobalsettings.h"
#include "settings/chartconstants.h"
#include "settings/orderedmap.h"
#include "settings/reversegeocodeconstants.h"
#include "settings/sensorconstants.h"
#include "settings/unitconstants.h"

/// The process-wide settings object (a QML singleton): one change-notifying property per
/// persistent setting, each named after its key in the settings store of the application
/// object's organisation and application names.
///
/// Life: instance() creates and loads it on first use (during start-up, on the GUI thread,
/// before the database is opened) and keeps only a guarded pointer. Once QML has asked for
/// the singleton the QML engine owns it and deletes it at shut-down; a later instance()
/// creates and loads a fresh object. Only the constructor loads and only saveSettings()
/// writes the store; setters never clamp and never save.
///
/// Paths inside the data root (appRootPath) are stored with the root replaced by
/// "/::REPLACE_ME::" (toStoredPath/toAbsolutePath).
class GlobalSettings : public MapPluginGlobalSettings
{
    Q_OBJECT

    VD_CONSTANT_PROPERTY(bool, isDesktopVersion)
    VD_CONSTANT_PROPERTY(QString, appName)
    VD_CONSTANT_PROPERTY(QString, appVersion)
    VD_CONSTANT_PROPERTY(double, devicePixelRatio)
    VD_WRITABLE_PROPERTY(double, bottomOffset)
    VD_CONSTANT_PROPERTY(QString, appRootPath)

    VD_READONLY_PROPERTY(QString, lastMapImportPath)
    VD_CONSTANT_PROPERTY(QString, mainDatabasePath)
    VD_CONSTANT_PROPERTY(QString, mapCachePath)
    VD_CONSTANT_PROPERTY(QString, offlineMapsPath)
    VD_READONLY_PROPERTY(QString, lastScreenshotExportPath)
    VD_READONLY_PROPERTY(QString, lastStyleImportPath)
    VD_CONSTANT_PROPERTY(QString, mapStylesPath)
    VD_READONLY_PROPERTY(QString, lastIconImportPath)
    VD_CONSTANT_PROPERTY(QString, iconsPath)
    VD_READONLY_PROPERTY(QString, lastTrackImportPath)
    VD_CONSTANT_PROPERTY(QString, lastTrackExportPath)
    VD_READONLY_PROPERTY(QString, lastMediaImportPath)
    VD_CONSTANT_PROPERTY(QString, mediaPath)
    VD_READONLY_PROPERTY(QString, lastElevationDataImportPath)
    VD_READONLY_PROPERTY(QString, lastOverlayImportPath)
    VD_CONSTANT_PROPERTY(QString, overlaysPath)
    VD_READONLY_PROPERTY(QString, lastAppDatabaseExportPath)
    VD_CONSTANT_PROPERTY(QString, miscPath)
    VD_READONLY_PROPERTY(qlonglong, lastMapId)
    VD_READONLY_PROPERTY(qlonglong, lastOverlayMapId)
    VD_WRITABLE_PROPERTY(qlonglong, lastSelectedMapFolderId)
    VD_READONLY_PROPERTY(qlonglong, lastStyleId)
    VD_READONLY_PROPERTY(qlonglong, lastOverlayStyleId)
    VD_READONLY_PROPERTY(qlonglong, defaultTrackCategoryId)
    VD_READONLY_PROPERTY(qlonglong, defaultWaypointCategoryId)
    VD_READONLY_PROPERTY(qlonglong, lastRouteId)
    VD_READONLY_PROPERTY(qlonglong, lastEditTrackId)
    VD_WRITABLE_PROPERTY(QVariantList, loadedTrackIds)
    VD_WRITABLE_PROPERTY(qlonglong, lastSelectedTrackFolderId)
    VD_WRITABLE_PROPERTY(AppConstants::CoordinateMode, coordinateMode)
    VD_WRITABLE_PROPERTY(QString, preferedLanguage)
    VD_WRITABLE_PROPERTY(QColor, defaultTrackColor)
    VD_WRITABLE_PROPERTY(int, defaultTrackWidth)
    VD_WRITABLE_PROPERTY(QColor, defaultRouteColor)
    VD_WRITABLE_PROPERTY(int, defaultRouteWidth)
    VD_WRITABLE_PROPERTY(QColor, selectedTrackColor)
    VD_WRITABLE_PROPERTY(int, selectedTrackWidth)
    VD_WRITABLE_PROPERTY(double, trackOpacity)
    VD_WRITABLE_PROPERTY(UnitConstants::Temperature, temperatureUnit)
    VD_WRITABLE_PROPERTY(UnitConstants::DistanceMetric, distanceMetric)
    VD_WRITABLE_PROPERTY(bool, mapScalebarVisible)
    VD_WRITABLE_PROPERTY(bool, mapCenterCrossVisible)
    VD_WRITABLE_PROPERTY(bool, mapCoordinateInfoVisible)
    VD_WRITABLE_PROPERTY(bool, mapCompassVisible)
    VD_WRITABLE_PROPERTY(bool, keepScreenOn)
    VD_WRITABLE_PROPERTY(double, userScreenScalingFactor)
    VD_WRITABLE_PROPERTY(SensorConstants::SensorPluginType, locationPluginType)
    VD_WRITABLE_PROPERTY(int, recordingMinLocationDistance)
    VD_WRITABLE_PROPERTY(int, recordingMinLocationInterval)
    VD_WRITABLE_PROPERTY(QString, locationGpsComPort)
    VD_WRITABLE_PROPERTY(int, locationWebserverPort)
    VD_WRITABLE_PROPERTY(int, gpsMinimumAccuracy)
    // The shared secret that the position endpoint asks of every request; empty: none asked.
    // A credential: stored, never exported or logged.
    VD_WRITABLE_PROPERTY(QString, locationWebserverToken)
    // The user switched the position endpoint's token off: none is drawn at its next use.
    // False (the default) while a token is set or none was ever drawn.
    VD_WRITABLE_PROPERTY(bool, locationWebserverTokenCleared)
    VD_WRITABLE_PROPERTY(int, wifiServerPort)
    VD_WRITABLE_PROPERTY(QString, mapDirectionMarkerIconPath)
    VD_WRITABLE_PROPERTY(double, overlayMapOpacity)
    VD_WRITABLE_PROPERTY(ChartConstants::XAxisMode, chartXAxisMode)
    VD_WRITABLE_PROPERTY(ChartConstants::YAxisMode, chartYAxisMode)
    VD_WRITABLE_PROPERTY(QVariantList, loadedOverlayIds)
    VD_WRITABLE_PROPERTY(int, maxVisibleOverlayItems)
    VD_WRITABLE_PROPERTY(int, maxSearchResults)
    VD_READONLY_PROPERTY(qlonglong, lastPoiSearchProviderId)
    VD_READONLY_PROPERTY(qlonglong, searchCategoryId)
    VD_WRITABLE_PROPERTY(QStringList, searchHistory)
    VD_WRITABLE_PROPERTY(QString, lastSearchTerm)
    VD_WRITABLE_PROPERTY(bool, limitSearchToVisibleRegion)
    VD_WRITABLE_PROPERTY(QVariantMap, poiSearchPluginsData)
    VD_READONLY_PROPERTY(bool, routeSearchFirstTime)
    VD_WRITABLE_PROPERTY(QVariantMap, routeSearchPluginsData)
    VD_READONLY_PROPERTY(qlonglong, lastRouteSearchProviderId)
    VD_WRITABLE_PROPERTY(QVariantMap, tripComputerSettings)
    VD_WRITABLE_PROPERTY(QVariantMap, liveTrackingPluginsData)
    VD_WRITABLE_PROPERTY(qlonglong, liveTrackingSendingIntervalMs)
    VD_WRITABLE_PROPERTY(int, liveTrackingSendingQueueSize)
    VD_WRITABLE_PROPERTY(int, liveTrackingRetryCount)
    VD_WRITABLE_PROPERTY(bool, importTrackSegmentsAsTracks)
    VD_WRITABLE_PROPERTY(bool, createNewFolderFoTrackSegments)
    VD_WRITABLE_PROPERTY(bool, recordAmbientSensors)
    VD_READONLY_PROPERTY(int, lastAppVersion)
    VD_WRITABLE_PROPERTY(bool, showTopToolbar)
    VD_WRITABLE_PROPERTY(bool, showTopToolbarHandle)
    VD_WRITABLE_PROPERTY(bool, showBottomToolbarHandle)
    VD_WRITABLE_PROPERTY(bool, mapPopupMenuEnabled)
    VD_WRITABLE_PROPERTY(bool, showRouteDirectionMarkers)
    VD_WRITABLE_PROPERTY(bool, showRouteDistanceMarkers)
    VD_WRITABLE_PROPERTY(double, routeDistanceMarkersInterval)
    VD_WRITABLE_PROPERTY(int, trackWaypointLimit)
    VD_WRITABLE_PROPERTY(bool, visualizeElevationInRoutes)
    VD_WRITABLE_PROPERTY(bool, alwaysCopyFilesToLocalStorage)
    VD_WRITABLE_PROPERTY(bool, usePlainGarminSymbols)
    VD_WRITABLE_PROPERTY(QString, trackExportFormat)
    VD_WRITABLE_PROPERTY(QVariantMap, onlineSharingServiceData)
    VD_WRITABLE_PROPERTY(bool, desktopWindowMode)
    VD_WRITABLE_PROPERTY(bool, showRoutingDialogOnTrackRecordingStart)
    VD_WRITABLE_PROPERTY(int, automaticControlsFadeOutTime)
    VD_WRITABLE_PROPERTY(int, automaticScreenLockTime)
    VD_WRITABLE_PROPERTY(bool, clusterOverlays)
    VD_WRITABLE_PROPERTY(AppConstants::GlobalStyle, globalStyle)
    VD_WRITABLE_PROPERTY(QColor, globalStyleColor)
    VD_WRITABLE_PROPERTY(QColor, globalButtonColor)
    VD_WRITABLE_PROPERTY(bool, showMagneticCompass)
    VD_WRITABLE_PROPERTY(bool, alternativeMouseMode)
    VD_WRITABLE_PROPERTY(bool, automaticMapSwitching)
    VD_WRITABLE_PROPERTY(bool, hqGpsMode)
    VD_READONLY_PROPERTY(QVariantMap, pendingBackgroundDownloads)
    VD_WRITABLE_PROPERTY(bool, useBackgroundDownloader)
    VD_WRITABLE_PROPERTY(bool, showWaypointNames)
    VD_WRITABLE_PROPERTY(double, map3dHeightFactor)
    VD_WRITABLE_PROPERTY(double, map3dSpeedFactor)
    VD_WRITABLE_PROPERTY(int, waypointMarkerSize)
    VD_WRITABLE_PROPERTY(ReverseGeoCodeConstants::ProviderMode, reverseGeoCodeMode)
    VD_WRITABLE_PROPERTY(QVariantMap, reverseGeoCodeModeData)
    VD_WRITABLE_PROPERTY(ReverseGeoCodeConstants::Provider, lastReverseGeoCodeProviderId)
    VD_WRITABLE_PROPERTY(bool, reverseGeoCodeWays)
    VD_WRITABLE_PROPERTY(bool, reverseGeoCodePois)
    VD_WRITABLE_PROPERTY(bool, showMapAltitudeData)
    VD_WRITABLE_PROPERTY(bool, stopTrackingOnTouch)
    VD_WRITABLE_PROPERTY(bool, stopTrackingAndCompassOnBackground)
    VD_WRITABLE_PROPERTY(QPointF, mapCenterOffset)
    VD_WRITABLE_PROPERTY(QString, coordinateProjection)
    // The key of the drinking-water service: kept in the settings store only (never in the
    // export file) and never logged.
    VD_WRITABLE_PROPERTY(QString, drinkingWaterApiKey)
    // The base address of the drinking-water service; empty (the default): none, so the
    // overlay asks nothing and says where to set it. Kept in the settings store only, not in the
    // export file. A new address goes together with a new key (setDrinkingWaterAddress).
    VD_WRITABLE_PROPERTY(QString, drinkingWaterUrl)
    // The key that the predefined OpenCycleMap source puts into its tile addresses: kept in
    // the settings store only (never in the export file) and never logged.
    VD_WRITABLE_PROPERTY(QString, thunderforestApiKey)
    // The key that the MapQuest route search sends when the user has entered none of their
    // own: kept in the settings store only (never in the export file) and never logged.
    VD_WRITABLE_PROPERTY(QString, mapQuestDefaultApiKey)
    // The address of the map download catalogue file; empty (the default): none, so the
    // catalogue page fetches nothing. Kept in the settings store only, not in the export file.
    VD_WRITABLE_PROPERTY(QString, mapDownloadCatalogueUrl)
    // The addresses of the two theme archives that the style download form offers as buttons
    // (the first and the second archive button); empty (the default): none, so the button
    // downloads nothing. Kept in the settings store only, not in the export file.
    VD_WRITABLE_PROPERTY(QString, styleDownloadUrl1)
    VD_WRITABLE_PROPERTY(QString, styleDownloadUrl2)
    VD_WRITABLE_PROPERTY(bool, desktopMainWindowMaximized)
    VD_WRITABLE_PROPERTY(QSize, desktopMainWindowSize)
    VD_WRITABLE_PROPERTY(QPoint, desktopMainWindowPos)

public:
    /// The format version that toVariantMap() writes.
    static const int EXPORT_VERSION = 8;

    ~GlobalSettings() override;

    /// The live settings object; creates and loads it when there is none.
    static GlobalSettings *instance();

    /// The stored form of a path: backslashes become slashes and the data root becomes
    /// "/::REPLACE_ME::".
    QString toStoredPath(const QString &path) const;
    /// The inverse of toStoredPath: "/::REPLACE_ME::" becomes the current data root.
    QString toAbsolutePath(const QString &path) const;
    /// Whether the path (or, with useFolder, its folder) lies inside the data root. Both
    /// sides are resolved first (".." and symbolic links), and the root must be a whole path
    /// prefix, so "<root>2/x" and "<root>/../x" are outside. Callers decide with it which
    /// files they may delete.
    Q_INVOKABLE bool isInDataRoot(const QString &path, bool useFolder) const;
    /// Fills an empty path with the data root (and the sub-folder, when given) and creates
    /// the folder when it is missing. A path that is not empty keeps its value.
    static void ensurePath(QString &path, const QString &subFolder);

    QString convertOfflineMapsPathToFullPath(QString path, bool qmlFormat = false) override;
    QString convertDatabaseCachePathToFullPath(QString path, bool qmlFormat = false) override;
    QString convertMapStylesPathToFullPath(QString path, bool qmlFormat = false) override;

    Q_INVOKABLE bool isMobilePlatform() const { return false; }
    Q_INVOKABLE bool supportsPhotoCamera() const { return false; }
    Q_INVOKABLE bool isSandboxed() const { return false; }
    /// The languages the user can choose from, "" (follow the system) first.
    Q_INVOKABLE OrderedStringMap getSupportedLanguages() const;
    /// A local-file URL for an existing file or folder, otherwise the text parsed as a URL.
    Q_INVOKABLE QUrl convertToUrl(const QString &path) const;
    /// Loads the catalogue of the language (the system language for an empty code) into the
    /// settings' translator, installs it once it holds a catalogue, renews every text and
    /// remembers the code (for an empty code the system's) in preferedLanguage.
    Q_INVOKABLE void selectLanguage(const QString &shortCode);
    /// 0, 1, 2, ... for each call.
    Q_INVOKABLE int nextUniqueWindowId();
    Q_INVOKABLE void updateScreenBounds() {}

    /// The export map: "version" (8) and "settings" with the 98 exported keys. Secret
    /// entries inside the per-service maps (tokens, passwords, PINs, keys) are left out.
    QVariantMap toVariantMap() const;
    /// Applies an export map: the key groups that its "version" carries (1 when absent),
    /// each changed setting emitting its signal. A key that is missing or null is skipped;
    /// the per-service maps keep the stored secrets that the map does not carry, unless it
    /// moves the service to another address (withStoredSecrets). Returns
    /// false (and changes nothing) when "settings" is missing or not an object. Does not save.
    bool fromVariantMap(const QVariantMap &root, QString *errorText = nullptr);

    /// Whether a key of a per-service option map holds a credential that never leaves the
    /// settings store.
    static bool isSecretKey(const QString &key);
    /// Whether a key of a per-service option map names an address that the service's requests
    /// go to: "host" and the keys that end in "_host" or "url" ("vd_host", "surl", ...).
    static bool isAddressKey(const QString &key);
    /// A per-service option map as next gives it, with the credentials of stored added where
    /// next has no value of its own, at every level; but where next names another address than
    /// stored (an address key whose text differs, or that only one of them has), none of stored's
    /// credentials at that level and below: they belong to the old host, and the user enters
    /// them again. The settings import and every form that changes a service's address take
    /// this rule.
    static QVariantMap withStoredSecrets(const QVariantMap &next, const QVariantMap &stored);
    /// The option map with the address under key set to address; when that changes the
    /// address, without the map's credentials (withStoredSecrets).
    static QVariantMap withAddress(const QVariantMap &options, const QString &key, const QString &address);

    /// Sets the drinking-water service's address; a different one drops the stored key
    /// (withAddress), which belonged to the old host.
    void setDrinkingWaterAddress(const QString &address);

    /// The mapsforgeTileSize default: 256 times the ratio, at most 512, rounded.
    static int defaultMapsforgeTileSize(double devicePixelRatio);

    // Members that their owners edit in place, without a change signal; the values reach
    // the store at the next save.
    QVariantList &loadedTrackIdsRef() { return m_loadedTrackIds; }
    QVariantList &loadedOverlayIdsRef() { return m_loadedOverlayIds; }
    QVariantMap &poiSearchPluginsDataRef() { return m_poiSearchPluginsData; }
    QVariantMap &routeSearchPluginsDataRef() { return m_routeSearchPluginsData; }
    QVariantMap &liveTrackingPluginsDataRef() { return m_liveTrackingPluginsData; }
    QVariantMap &onlineSharingServiceDataRef() { return m_onlineSharingServiceData; }

public slots:
    /// Clears the store and writes every key with its current value.
    void saveSettings();

private:
    explicit GlobalSettings(QObject *parent = nullptr);

    struct ExportedSetting;
    static const QVector<ExportedSetting> &exportedSettings();

    void loadSettings();

    QTranslator m_translator;
    bool m_translatorInstalled = false;
    // Qt's own texts (standard buttons and the like) in the same language.
    QTranslator m_qtTranslator;
    bool m_qtTranslatorInstalled = false;
    int m_windowIdCounter = 0;

    static QPointer<GlobalSettings> s_instance;
};
