#include "maps/mapfileobject.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMetaMethod>

#include "ui/translator.h"

namespace {

const char *const KEY_UNIQUE_MAP_ID = "umid";
const char *const KEY_DELETABLE = "deletable";
const char *const KEY_AUTO_MAP_SWITCHING = "automapswitching";
const char *const KEY_IS_OVERLAY = "isoverlay";
const char *const KEY_FOLDER_ID = "folderid";
const char *const MULTI_MAP_NAME = "Mapsforge multi map";

constexpr int LAST_KNOWN_TYPE = MapFileObject::MapType_Sqlite_Oruxmaps;

QString experimental(const QString &text)
{
    return text + QStringLiteral(" (%1)").arg(Translator::instance()->strExperimental().toUpper());
}

} // namespace

MapFileObject::MapFileObject(qlonglong dbRowId, MapType mapType, const QString &mapIdentifier, const QString &name,
                             const QString &comments, const QString &cacheDatabaseFile, bool supportsCaching,
                             float lastZoom, double lastLatitude, double lastLongitude, int defaultZoom,
                             double defaultLatitude, double defaultLongitude, int minZoom, int maxZoom,
                             const QString &mapFilePath, const QString &userAgent, qlonglong filesize,
                             qlonglong timeModified, const QString &attribution, int cacheSize,
                             const QGeoRectangle &boundingBox, const QString &flags, const QString &languages,
                             const QString &preferedLanguage, const QByteArray &sandBoxingdata,
                             MapProjection mapProjection, QObject *parent)
    : QObject(parent)
{
    connect(this, &MapFileObject::languagesChanged, this, &MapFileObject::deriveSupportedLanguages);
    connect(this, &MapFileObject::timeModifiedChanged, this, &MapFileObject::deriveModifiedDateTime);

    m_dbRowId = dbRowId;
    m_mapType = mapType;
    m_mapIdentifier = mapIdentifier;
    m_name = name;
    m_comments = comments;
    m_cacheDatabaseFile = cacheDatabaseFile;
    m_supportsCaching = supportsCaching;
    m_lastZoom = lastZoom;
    m_lastLatitude = lastLatitude;
    m_lastLongitude = lastLongitude;
    m_defaultZoom = defaultZoom;
    m_defaultLatitude = defaultLatitude;
    m_defaultLongitude = defaultLongitude;
    m_minZoom = minZoom;
    m_maxZoom = maxZoom;
    m_mapFilePath = mapFilePath;
    m_userAgent = userAgent;
    m_filesize = filesize;
    // Derived from even when it is 0, so that modifiedDateTime is always set.
    m_timeModified = timeModified;
    deriveModifiedDateTime();
    m_attribution = attribution;
    m_cacheSize = cacheSize;
    m_boundingBox = boundingBox;
    m_flags = flags;
    set_languages(languages);
    m_preferedLanguage = preferedLanguage;
    m_sandBoxingdata = sandBoxingdata;

    MultiMapDataPolicy::registerMetaType();
    m_mapsforgeMultiMapDataPolicy = DEFAULT_MULTI_MAP_DATA_POLICY;
    m_supportsStyling = false;
    m_checked = false;
    m_loadedAsLayer = -1;
    m_mapProjection = mapProjection;

    if (m_mapType == MapType_MapsforgeMultimap) {
        const QStringList parts = m_mapFilePath.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &part : parts)
            multiMapIds.append(part.toLongLong());
    }

    connect(this, &MapFileObject::mapTypeChanged, this, &MapFileObject::mapTypeChangedInternal);
    mapTypeChangedInternal(m_mapType);
    connect(this, &MapFileObject::flags2Changed, this, &MapFileObject::normaliseFlags2);
}

MapFileObject::~MapFileObject() = default;

MapFileObject *MapFileObject::create(MapType type)
{
    auto *map = new MapFileObject(-1, MapType_Online, QString(), QString(), QString(), QString(), true, 1.0f, 51.47,
                                  0.0, 1, 51.47, 0.0, 1, 20, QString(), QString(), 0, 0, QString(), 0,
                                  QGeoRectangle(QGeoCoordinate(85, -180), QGeoCoordinate(-85, 180)), QString(),
                                  QString(), QString(), QByteArray(), EPSG_4326, nullptr);
    if (type == MapType_MapsforgeMultimap)
        map->set_name(QLatin1String(MULTI_MAP_NAME));
    map->set_mapType(type);
    map->set_maxZoom(22);
    if (type == MapType_Sqlite_MBTiles || type == MapType_Sqlite_Locus) {
        map->set_cacheSize(0);
        map->set_supportsCaching(false);
    } else if (type >= MapType_Online && type <= LAST_KNOWN_TYPE) {
        map->set_cacheSize(100);
        map->set_supportsCaching(true);
    }
    map->set_timeModified(QDateTime::currentMSecsSinceEpoch());
    return map;
}

MapFileObject *MapFileObject::clone(bool keepDbRowId)
{
    auto *copy =
        new MapFileObject(keepDbRowId ? m_dbRowId : -1, m_mapType, m_mapIdentifier, m_name, m_comments,
                          m_cacheDatabaseFile, m_supportsCaching, m_lastZoom, m_lastLatitude, m_lastLongitude,
                          m_defaultZoom, m_defaultLatitude, m_defaultLongitude, m_minZoom, m_maxZoom, m_mapFilePath,
                          m_userAgent, m_filesize, m_timeModified, m_attribution, m_cacheSize, m_boundingBox, m_flags,
                          m_languages, m_preferedLanguage, m_sandBoxingdata, m_mapProjection, nullptr);
    copy->set_headers(m_headers);
    copy->set_mapsforgeMultiMapDataPolicy(m_mapsforgeMultiMapDataPolicy);
    copy->set_flags2(m_flags2);
    copy->setDeletable(true);
    copy->setFolderId(m_folderId);
    // A new record is the user's own: were it to keep the unique id of the package that
    // installed this map, a reinstall of that package would take it for its own and remove it.
    if (!keepDbRowId)
        copy->setUniqueMapId(QString());
    return copy;
}

QString MapFileObject::getMapTypeString(MapFileObject::MapType mapType)
{
    const Translator *t = Translator::instance();
    switch (mapType) {
    case MapType_Online:
        return t->strOnlineMap();
    case MapType_Mapsforge:
        return t->strMapsforge();
    case MapType_Sqlite_MBTiles:
        return t->strMBTiles();
    case MapType_Online_Overlay:
        return t->strOnlineOverlayMap();
    case MapType_MapsforgeMultimap:
        return t->strMapsforgeMultiMap();
    case MapType_WMS:
        return t->strWMSMap();
    case MapType_Sqlite_Locus:
        return t->strSQLiteLocusMap();
    case MapType_Hillshader:
        return experimental(t->strOfflineHillshader());
    case MapType_Relief:
        return experimental(t->strOfflineReliefMap());
    case MapType_RMap:
        return t->strOfflineTwoWayRMap();
    case MapType_Sqlite_Oruxmaps:
        return t->strSQLiteOruxmaps();
    default:
        return QString();
    }
}

bool MapFileObject::isOnlineMap() const
{
    return m_mapType == MapType_Online || m_mapType == MapType_Online_Overlay || m_mapType == MapType_WMS;
}

bool MapFileObject::hasMapTypeCacheSupport() const
{
    return m_mapType != MapType_Sqlite_MBTiles && m_mapType != MapType_Sqlite_Locus;
}

QGeoCoordinate MapFileObject::getLastPositionAsGeoCoordinate() const
{
    return QGeoCoordinate(m_lastLatitude, m_lastLongitude);
}

QGeoCoordinate MapFileObject::getDefaultPositionAsGeoCoordinate() const
{
    return QGeoCoordinate(m_defaultLatitude, m_defaultLongitude);
}

QString MapFileObject::getMapTypeString() const
{
    return getMapTypeString(m_mapType);
}

QStringList MapFileObject::getSupportedMapTypes(bool online) const
{
    QStringList texts;
    for (int index = 0;; ++index) {
        const MapType type = getMapTypeForIndex(index, online);
        if (type == MapType_LASTENTRY)
            break;
        texts.append(getMapTypeString(type));
    }
    return texts;
}

int MapFileObject::getIndexForMapType(MapFileObject::MapType mapType, bool online) const
{
    static const QList<MapType> onlineTypes{MapType_Online, MapType_Online_Overlay, MapType_WMS};
    static const QList<MapType> offlineTypes{MapType_Mapsforge,    MapType_Sqlite_MBTiles, MapType_MapsforgeMultimap,
                                             MapType_Sqlite_Locus, MapType_Hillshader,     MapType_Relief,
                                             MapType_RMap,         MapType_Sqlite_Oruxmaps};
    return (online ? onlineTypes : offlineTypes).indexOf(mapType);
}

MapFileObject::MapType MapFileObject::getMapTypeForIndex(int index, bool online) const
{
    for (int type = MapType_Online; type <= LAST_KNOWN_TYPE; ++type) {
        if (getIndexForMapType(static_cast<MapType>(type), online) == index)
            return static_cast<MapType>(type);
    }
    return MapType_LASTENTRY;
}

QStringList MapFileObject::getSupportedMapProjections() const
{
    return {QStringLiteral("EPSG:4326"), QStringLiteral("EPSG:900913")};
}

QList<QPair<QString, MapFileObject::MapProjection>> MapFileObject::getSupportedMapProjectionsList() const
{
    return {qMakePair(QStringLiteral("EPSG:4326"), EPSG_4326), qMakePair(QStringLiteral("EPSG:900913"), EPSG_900913)};
}

int MapFileObject::getIndexForLanguage(const QString &language) const
{
    return m_supportedLanguages.indexOf(language);
}

QString MapFileObject::getUniqueMapId() const
{
    return m_flags2.value(QLatin1String(KEY_UNIQUE_MAP_ID)).toString();
}

void MapFileObject::setUniqueMapId(const QString &id)
{
    m_flags2.insert(QLatin1String(KEY_UNIQUE_MAP_ID), id);
}

bool MapFileObject::isDeletable() const
{
    return m_flags2.value(QLatin1String(KEY_DELETABLE), true).toBool();
}

void MapFileObject::setDeletable(bool deletable)
{
    m_flags2.insert(QLatin1String(KEY_DELETABLE), deletable);
}

bool MapFileObject::hasOwnFile() const
{
    return !isOnlineMap() && m_mapType != MapType_MapsforgeMultimap && m_mapType != MapType_Hillshader
           && m_mapType != MapType_Relief && QDir::isAbsolutePath(m_mapFilePath);
}

void MapFileObject::checkFile()
{
    const bool missing = hasOwnFile() && !QFileInfo::exists(m_mapFilePath);
    if (missing == m_fileMissing)
        return;
    m_fileMissing = missing;
    emit fileMissingChanged(m_fileMissing);
}

bool MapFileObject::isAutoMapSwitching() const
{
    return m_flags2.value(QLatin1String(KEY_AUTO_MAP_SWITCHING), false).toBool();
}

void MapFileObject::setAutoMapSwitching(bool autoMapSwitching)
{
    m_flags2.insert(QLatin1String(KEY_AUTO_MAP_SWITCHING), autoMapSwitching);
}

bool MapFileObject::isOverlay() const
{
    return m_flags2.value(QLatin1String(KEY_IS_OVERLAY), false).toBool();
}

void MapFileObject::setIsOverlay(bool isOverlay)
{
    m_flags2.insert(QLatin1String(KEY_IS_OVERLAY), isOverlay);
}

void MapFileObject::setFolderId(qlonglong folderId)
{
    m_flags2.insert(QLatin1String(KEY_FOLDER_ID), folderId);
    update_folderId(folderId);
}

void MapFileObject::setFlags2Value(const QString &key, const QVariant &value)
{
    m_flags2.insert(key, value);
}

void MapFileObject::setHeadersFromString(const QString &text)
{
    m_headers.clear();
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString rawName = line.left(colon);
        const QString rawValue = line.mid(colon + 1);
        if (rawName.isEmpty() || rawValue.isEmpty())
            continue;
        m_headers.insert(rawName.trimmed(), rawValue.trimmed());
    }
    emit headersChanged(m_headers);
}

QString MapFileObject::getHeadersAsString() const
{
    QString text;
    for (auto it = m_headers.constBegin(); it != m_headers.constEnd(); ++it)
        text += it.key() + QLatin1Char(':') + it.value().toString() + QLatin1Char('\n');
    return text;
}

QString MapFileObject::getMultiMapIdsAsString() const
{
    QStringList parts;
    parts.reserve(multiMapIds.size());
    for (qlonglong id : multiMapIds)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(','));
}

void MapFileObject::mapTypeChangedInternal(MapFileObject::MapType mapType)
{
    update_mapTypeString(getMapTypeString(mapType));
    update_supportsStyling(mapType == MapType_Mapsforge || mapType == MapType_MapsforgeMultimap);
}

void MapFileObject::deriveSupportedLanguages()
{
    update_supportedLanguages(m_languages.split(QLatin1Char(','), Qt::SkipEmptyParts));
}

QDateTime MapFileObject::modifiedDateTime() const
{
    if (m_modifiedDateTimeStale) {
        m_modifiedDateTime = QDateTime::fromMSecsSinceEpoch(m_modifiedDateTimeMSecs);
        m_modifiedDateTimeStale = false;
    }
    return m_modifiedDateTime;
}

void MapFileObject::deriveModifiedDateTime()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&MapFileObject::modifiedDateTimeChanged))) {
        update_modifiedDateTime(QDateTime::fromMSecsSinceEpoch(m_timeModified));
        return;
    }
    m_modifiedDateTimeMSecs = m_timeModified;
    m_modifiedDateTimeStale = true;
}

void MapFileObject::normaliseFlags2()
{
    setFolderId(m_flags2.value(QLatin1String(KEY_FOLDER_ID), qlonglong(-1)).toLongLong());
    setUniqueMapId(m_flags2.value(QLatin1String(KEY_UNIQUE_MAP_ID)).toString());
}

bool MapFileObject::set_dbRowId(qlonglong dbRowId)
{
    if (m_dbRowId == dbRowId)
        return false;
    m_dbRowId = dbRowId;
    emit dbRowIdChanged(m_dbRowId);
    return true;
}

bool MapFileObject::set_mapType(MapType mapType)
{
    if (m_mapType == mapType)
        return false;
    m_mapType = mapType;
    emit mapTypeChanged(m_mapType);
    return true;
}

bool MapFileObject::set_mapIdentifier(const QString &mapIdentifier)
{
    if (m_mapIdentifier == mapIdentifier)
        return false;
    m_mapIdentifier = mapIdentifier;
    emit mapIdentifierChanged(m_mapIdentifier);
    return true;
}

bool MapFileObject::set_name(const QString &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged(m_name);
    return true;
}

bool MapFileObject::set_comments(const QString &comments)
{
    if (m_comments == comments)
        return false;
    m_comments = comments;
    emit commentsChanged(m_comments);
    return true;
}

bool MapFileObject::set_cacheDatabaseFile(const QString &cacheDatabaseFile)
{
    if (m_cacheDatabaseFile == cacheDatabaseFile)
        return false;
    m_cacheDatabaseFile = cacheDatabaseFile;
    emit cacheDatabaseFileChanged(m_cacheDatabaseFile);
    return true;
}

bool MapFileObject::set_supportsCaching(bool supportsCaching)
{
    if (m_supportsCaching == supportsCaching)
        return false;
    m_supportsCaching = supportsCaching;
    emit supportsCachingChanged(m_supportsCaching);
    return true;
}

bool MapFileObject::set_lastZoom(float lastZoom)
{
    if (m_lastZoom == lastZoom)
        return false;
    m_lastZoom = lastZoom;
    emit lastZoomChanged(m_lastZoom);
    return true;
}

bool MapFileObject::set_lastLatitude(double lastLatitude)
{
    if (m_lastLatitude == lastLatitude)
        return false;
    m_lastLatitude = lastLatitude;
    emit lastLatitudeChanged(m_lastLatitude);
    return true;
}

bool MapFileObject::set_lastLongitude(double lastLongitude)
{
    if (m_lastLongitude == lastLongitude)
        return false;
    m_lastLongitude = lastLongitude;
    emit lastLongitudeChanged(m_lastLongitude);
    return true;
}

bool MapFileObject::set_defaultZoom(int defaultZoom)
{
    if (m_defaultZoom == defaultZoom)
        return false;
    m_defaultZoom = defaultZoom;
    emit defaultZoomChanged(m_defaultZoom);
    return true;
}

bool MapFileObject::set_defaultLatitude(double defaultLatitude)
{
    if (m_defaultLatitude == defaultLatitude)
        return false;
    m_defaultLatitude = defaultLatitude;
    emit defaultLatitudeChanged(m_defaultLatitude);
    return true;
}

bool MapFileObject::set_defaultLongitude(double defaultLongitude)
{
    if (m_defaultLongitude == defaultLongitude)
        return false;
    m_defaultLongitude = defaultLongitude;
    emit defaultLongitudeChanged(m_defaultLongitude);
    return true;
}

bool MapFileObject::set_minZoom(int minZoom)
{
    if (m_minZoom == minZoom)
        return false;
    m_minZoom = minZoom;
    emit minZoomChanged(m_minZoom);
    return true;
}

bool MapFileObject::set_maxZoom(int maxZoom)
{
    if (m_maxZoom == maxZoom)
        return false;
    m_maxZoom = maxZoom;
    emit maxZoomChanged(m_maxZoom);
    return true;
}

bool MapFileObject::set_mapFilePath(const QString &mapFilePath)
{
    if (m_mapFilePath == mapFilePath)
        return false;
    m_mapFilePath = mapFilePath;
    emit mapFilePathChanged(m_mapFilePath);
    return true;
}

bool MapFileObject::set_userAgent(const QString &userAgent)
{
    if (m_userAgent == userAgent)
        return false;
    m_userAgent = userAgent;
    emit userAgentChanged(m_userAgent);
    return true;
}

bool MapFileObject::set_filesize(qlonglong filesize)
{
    if (m_filesize == filesize)
        return false;
    m_filesize = filesize;
    emit filesizeChanged(m_filesize);
    return true;
}

bool MapFileObject::set_timeModified(qlonglong timeModified)
{
    if (m_timeModified == timeModified)
        return false;
    m_timeModified = timeModified;
    emit timeModifiedChanged(m_timeModified);
    return true;
}

bool MapFileObject::set_attribution(const QString &attribution)
{
    if (m_attribution == attribution)
        return false;
    m_attribution = attribution;
    emit attributionChanged(m_attribution);
    return true;
}

bool MapFileObject::set_cacheSize(int cacheSize)
{
    if (m_cacheSize == cacheSize)
        return false;
    m_cacheSize = cacheSize;
    emit cacheSizeChanged(m_cacheSize);
    return true;
}

bool MapFileObject::set_boundingBox(const QGeoRectangle &boundingBox)
{
    if (m_boundingBox == boundingBox)
        return false;
    m_boundingBox = boundingBox;
    emit boundingBoxChanged(m_boundingBox);
    return true;
}

bool MapFileObject::set_flags(const QString &flags)
{
    if (m_flags == flags)
        return false;
    m_flags = flags;
    emit flagsChanged(m_flags);
    return true;
}

bool MapFileObject::set_languages(const QString &languages)
{
    if (m_languages == languages)
        return false;
    m_languages = languages;
    emit languagesChanged(m_languages);
    return true;
}

bool MapFileObject::set_preferedLanguage(const QString &preferedLanguage)
{
    if (m_preferedLanguage == preferedLanguage)
        return false;
    m_preferedLanguage = preferedLanguage;
    emit preferedLanguageChanged(m_preferedLanguage);
    return true;
}

bool MapFileObject::set_sandBoxingdata(const QByteArray &sandBoxingdata)
{
    if (m_sandBoxingdata == sandBoxingdata)
        return false;
    m_sandBoxingdata = sandBoxingdata;
    emit sandBoxingdataChanged(m_sandBoxingdata);
    return true;
}

bool MapFileObject::set_mapProjection(MapProjection mapProjection)
{
    if (m_mapProjection == mapProjection)
        return false;
    m_mapProjection = mapProjection;
    emit mapProjectionChanged(m_mapProjection);
    return true;
}

bool MapFileObject::set_mapsforgeMultiMapDataPolicy(MultiMapDataPolicy::DataPolicy mapsforgeMultiMapDataPolicy)
{
    if (m_mapsforgeMultiMapDataPolicy == mapsforgeMultiMapDataPolicy)
        return false;
    m_mapsforgeMultiMapDataPolicy = mapsforgeMultiMapDataPolicy;
    emit mapsforgeMultiMapDataPolicyChanged(m_mapsforgeMultiMapDataPolicy);
    return true;
}

bool MapFileObject::set_headers(const QVariantHash &headers)
{
    if (m_headers == headers)
        return false;
    m_headers = headers;
    emit headersChanged(m_headers);
    return true;
}

bool MapFileObject::set_flags2(const QVariantHash &flags2)
{
    if (m_flags2 == flags2)
        return false;
    m_flags2 = flags2;
    emit flags2Changed(m_flags2);
    return true;
}

bool MapFileObject::update_folderId(qlonglong folderId)
{
    if (m_folderId == folderId)
        return false;
    m_folderId = folderId;
    emit folderIdChanged(m_folderId);
    return true;
}

bool MapFileObject::update_supportsStyling(bool supportsStyling)
{
    if (m_supportsStyling == supportsStyling)
        return false;
    m_supportsStyling = supportsStyling;
    emit supportsStylingChanged(m_supportsStyling);
    return true;
}

bool MapFileObject::set_checked(bool checked)
{
    if (m_checked == checked)
        return false;
    m_checked = checked;
    emit checkedChanged(m_checked);
    return true;
}

bool MapFileObject::update_supportedLanguages(const QStringList &supportedLanguages)
{
    if (m_supportedLanguages == supportedLanguages)
        return false;
    m_supportedLanguages = supportedLanguages;
    emit supportedLanguagesChanged(m_supportedLanguages);
    return true;
}

bool MapFileObject::update_mapTypeString(const QString &mapTypeString)
{
    if (m_mapTypeString == mapTypeString)
        return false;
    m_mapTypeString = mapTypeString;
    emit mapTypeStringChanged(m_mapTypeString);
    return true;
}

bool MapFileObject::update_modifiedDateTime(const QDateTime &modifiedDateTime)
{
    if (this->modifiedDateTime() == modifiedDateTime)
        return false;
    m_modifiedDateTime = modifiedDateTime;
    m_modifiedDateTimeStale = false;
    emit modifiedDateTimeChanged(m_modifiedDateTime);
    return true;
}

bool MapFileObject::update_loadedAsLayer(int loadedAsLayer)
{
    if (m_loadedAsLayer == loadedAsLayer)
        return false;
    m_loadedAsLayer = loadedAsLayer;
    emit loadedAsLayerChanged(m_loadedAsLayer);
    return true;
}

#include "moc_mapfileobject.cpp"
