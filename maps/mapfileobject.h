#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QGeoCoordinate>
#include <QGeoRectangle>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include "maps/multimapdatapolicy.h"

/// One map source of the catalogue: its kind, where its data comes from, how it is shown,
/// its disk tile cache and a few marks for the user interface. QML reads and writes the
/// properties directly; the record is also the row of the map list.
///
/// Every setter assigns, emits the change signal and returns true only when the value
/// differs. The derived properties (mapTypeString, supportsStyling, supportedLanguages,
/// modifiedDateTime, folderId) follow their sources through the record's own signals,
/// connected in the constructor. The second flags hash (flags2) holds optional settings
/// under fixed keys; its accessors change it in place without flags2Changed.
///
/// Threads: no lock; a record lives in the thread that owns it. Records made on a worker
/// thread are moved to the GUI thread before they reach the map list.
class MapFileObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qlonglong dbRowId READ dbRowId WRITE set_dbRowId NOTIFY dbRowIdChanged)
    Q_PROPERTY(MapType mapType READ mapType WRITE set_mapType NOTIFY mapTypeChanged)
    Q_PROPERTY(QString mapIdentifier READ mapIdentifier WRITE set_mapIdentifier NOTIFY mapIdentifierChanged)
    Q_PROPERTY(QString name READ name WRITE set_name NOTIFY nameChanged)
    Q_PROPERTY(QString comments READ comments WRITE set_comments NOTIFY commentsChanged)
    Q_PROPERTY(
        QString cacheDatabaseFile READ cacheDatabaseFile WRITE set_cacheDatabaseFile NOTIFY cacheDatabaseFileChanged)
    Q_PROPERTY(bool supportsCaching READ supportsCaching WRITE set_supportsCaching NOTIFY supportsCachingChanged)
    Q_PROPERTY(float lastZoom READ lastZoom WRITE set_lastZoom NOTIFY lastZoomChanged)
    Q_PROPERTY(double lastLatitude READ lastLatitude WRITE set_lastLatitude NOTIFY lastLatitudeChanged)
    Q_PROPERTY(double lastLongitude READ lastLongitude WRITE set_lastLongitude NOTIFY lastLongitudeChanged)
    Q_PROPERTY(int defaultZoom READ defaultZoom WRITE set_defaultZoom NOTIFY defaultZoomChanged)
    Q_PROPERTY(double defaultLatitude READ defaultLatitude WRITE set_defaultLatitude NOTIFY defaultLatitudeChanged)
    Q_PROPERTY(double defaultLongitude READ defaultLongitude WRITE set_defaultLongitude NOTIFY defaultLongitudeChanged)
    Q_PROPERTY(int minZoom READ minZoom WRITE set_minZoom NOTIFY minZoomChanged)
    Q_PROPERTY(int maxZoom READ maxZoom WRITE set_maxZoom NOTIFY maxZoomChanged)
    Q_PROPERTY(QString mapFilePath READ mapFilePath WRITE set_mapFilePath NOTIFY mapFilePathChanged)
    Q_PROPERTY(QString userAgent READ userAgent WRITE set_userAgent NOTIFY userAgentChanged)
    Q_PROPERTY(qlonglong filesize READ filesize WRITE set_filesize NOTIFY filesizeChanged)
    Q_PROPERTY(qlonglong timeModified READ timeModified WRITE set_timeModified NOTIFY timeModifiedChanged)
    Q_PROPERTY(QString attribution READ attribution WRITE set_attribution NOTIFY attributionChanged)
    Q_PROPERTY(int cacheSize READ cacheSize WRITE set_cacheSize NOTIFY cacheSizeChanged)
    Q_PROPERTY(QGeoRectangle boundingBox READ boundingBox WRITE set_boundingBox NOTIFY boundingBoxChanged)
    Q_PROPERTY(QString flags READ flags WRITE set_flags NOTIFY flagsChanged)
    Q_PROPERTY(QString languages READ languages WRITE set_languages NOTIFY languagesChanged)
    Q_PROPERTY(QString preferedLanguage READ preferedLanguage WRITE set_preferedLanguage NOTIFY preferedLanguageChanged)
    Q_PROPERTY(QByteArray sandBoxingdata READ sandBoxingdata WRITE set_sandBoxingdata NOTIFY sandBoxingdataChanged)
    Q_PROPERTY(MapProjection mapProjection READ mapProjection WRITE set_mapProjection NOTIFY mapProjectionChanged)
    Q_PROPERTY(MultiMapDataPolicy::DataPolicy mapsforgeMultiMapDataPolicy READ mapsforgeMultiMapDataPolicy WRITE
                   set_mapsforgeMultiMapDataPolicy NOTIFY mapsforgeMultiMapDataPolicyChanged)
    Q_PROPERTY(QVariantHash headers READ headers WRITE set_headers NOTIFY headersChanged)
    Q_PROPERTY(QVariantHash flags2 READ flags2 WRITE set_flags2 NOTIFY flags2Changed)
    Q_PROPERTY(qlonglong folderId READ folderId NOTIFY folderIdChanged)
    Q_PROPERTY(bool supportsStyling READ supportsStyling NOTIFY supportsStylingChanged)
    Q_PROPERTY(bool checked READ checked WRITE set_checked NOTIFY checkedChanged)
    Q_PROPERTY(QStringList supportedLanguages READ supportedLanguages NOTIFY supportedLanguagesChanged)
    Q_PROPERTY(QString mapTypeString READ mapTypeString NOTIFY mapTypeStringChanged)
    Q_PROPERTY(QDateTime modifiedDateTime READ modifiedDateTime NOTIFY modifiedDateTimeChanged)
    Q_PROPERTY(int loadedAsLayer READ loadedAsLayer NOTIFY loadedAsLayerChanged)
    /// The map has a file of its own (see hasOwnFile()) that was not there when the list was
    /// loaded: the map shows nothing, and the list says why.
    Q_PROPERTY(bool fileMissing READ fileMissing NOTIFY fileMissingChanged)

public:
    enum MapType : int {
        MapType_Online = 0,
        MapType_Mapsforge = 1,
        MapType_Sqlite_MBTiles = 2,
        MapType_Online_Overlay = 3,
        MapType_MapsforgeMultimap = 4,
        MapType_WMS = 5,
        MapType_Sqlite_Locus = 6,
        MapType_Hillshader = 7,
        MapType_Relief = 8,
        MapType_RMap = 9,
        MapType_Sqlite_Oruxmaps = 10,
        MapType_LASTENTRY = 11,
    };
    Q_ENUM(MapType)

    enum MapProjection : int {
        EPSG_4326 = 0,
        EPSG_900913 = 1,
    };
    Q_ENUM(MapProjection)

    /// The data policy of a multi map that a new record starts with.
    static constexpr MultiMapDataPolicy::DataPolicy DEFAULT_MULTI_MAP_DATA_POLICY =
        MultiMapDataPolicy::MERGE_DEDUPLICATED;

    MapFileObject(qlonglong dbRowId, MapType mapType, const QString &mapIdentifier, const QString &name,
                  const QString &comments, const QString &cacheDatabaseFile, bool supportsCaching, float lastZoom,
                  double lastLatitude, double lastLongitude, int defaultZoom, double defaultLatitude,
                  double defaultLongitude, int minZoom, int maxZoom, const QString &mapFilePath,
                  const QString &userAgent, qlonglong filesize, qlonglong timeModified, const QString &attribution,
                  int cacheSize, const QGeoRectangle &boundingBox, const QString &flags, const QString &languages,
                  const QString &preferedLanguage, const QByteArray &sandBoxingdata, MapProjection mapProjection,
                  QObject *parent = nullptr);
    ~MapFileObject() override;

    /// A new record without parent with the defaults of the kind.
    static MapFileObject *create(MapType type);
    /// A new record without parent that copies this one; deletable, not checked, in no layer.
    /// Without keepDbRowId it is a record of its own and carries no package's unique id.
    MapFileObject *clone(bool keepDbRowId);

    /// The display text of a kind in the current language; empty for an unknown value.
    static QString getMapTypeString(MapFileObject::MapType mapType);

    qlonglong dbRowId() const { return m_dbRowId; }
    MapType mapType() const { return m_mapType; }
    QString mapIdentifier() const { return m_mapIdentifier; }
    QString name() const { return m_name; }
    QString comments() const { return m_comments; }
    QString cacheDatabaseFile() const { return m_cacheDatabaseFile; }
    bool supportsCaching() const { return m_supportsCaching; }
    float lastZoom() const { return m_lastZoom; }
    double lastLatitude() const { return m_lastLatitude; }
    double lastLongitude() const { return m_lastLongitude; }
    int defaultZoom() const { return m_defaultZoom; }
    double defaultLatitude() const { return m_defaultLatitude; }
    double defaultLongitude() const { return m_defaultLongitude; }
    int minZoom() const { return m_minZoom; }
    int maxZoom() const { return m_maxZoom; }
    QString mapFilePath() const { return m_mapFilePath; }
    QString userAgent() const { return m_userAgent; }
    qlonglong filesize() const { return m_filesize; }
    qlonglong timeModified() const { return m_timeModified; }
    QString attribution() const { return m_attribution; }
    int cacheSize() const { return m_cacheSize; }
    QGeoRectangle boundingBox() const { return m_boundingBox; }
    QString flags() const { return m_flags; }
    QString languages() const { return m_languages; }
    QString preferedLanguage() const { return m_preferedLanguage; }
    QByteArray sandBoxingdata() const { return m_sandBoxingdata; }
    MapProjection mapProjection() const { return m_mapProjection; }
    MultiMapDataPolicy::DataPolicy mapsforgeMultiMapDataPolicy() const { return m_mapsforgeMultiMapDataPolicy; }
    QVariantHash headers() const { return m_headers; }
    QVariantHash flags2() const { return m_flags2; }
    qlonglong folderId() const { return m_folderId; }
    bool supportsStyling() const { return m_supportsStyling; }
    bool checked() const { return m_checked; }
    QStringList supportedLanguages() const { return m_supportedLanguages; }
    QString mapTypeString() const { return m_mapTypeString; }
    QDateTime modifiedDateTime() const;
    int loadedAsLayer() const { return m_loadedAsLayer; }

    Q_INVOKABLE bool isOnlineMap() const;
    Q_INVOKABLE bool hasMapTypeCacheSupport() const;
    Q_INVOKABLE QGeoCoordinate getLastPositionAsGeoCoordinate() const;
    Q_INVOKABLE QGeoCoordinate getDefaultPositionAsGeoCoordinate() const;
    Q_INVOKABLE QString getMapTypeString() const;
    Q_INVOKABLE QStringList getSupportedMapTypes(bool online) const;
    Q_INVOKABLE int getIndexForMapType(MapFileObject::MapType mapType, bool online) const;
    Q_INVOKABLE MapFileObject::MapType getMapTypeForIndex(int index, bool online) const;
    Q_INVOKABLE QStringList getSupportedMapProjections() const;
    QList<QPair<QString, MapProjection>> getSupportedMapProjectionsList() const;
    Q_INVOKABLE int getIndexForLanguage(const QString &language) const;

    QString getUniqueMapId() const;
    void setUniqueMapId(const QString &id);
    bool isDeletable() const;
    void setDeletable(bool deletable);
    /// The map is read from a file of its own, named by an absolute mapFilePath: not an online
    /// map, a multi map (whose mapFilePath lists its members) or a map drawn from elevation data.
    bool hasOwnFile() const;
    bool fileMissing() const { return m_fileMissing; }
    /// Sets fileMissing from whether the map's own file exists now.
    void checkFile();
    bool isAutoMapSwitching() const;
    void setAutoMapSwitching(bool autoMapSwitching);
    bool isOverlay() const;
    void setIsOverlay(bool isOverlay);
    /// Writes the folder id into flags2 and mirrors it in folderId.
    void setFolderId(qlonglong folderId);
    /// Writes one entry of flags2 straight into the hash, without flags2Changed: for the
    /// relief and hill-shading settings, which the tile plugin reads when it next takes the map.
    void setFlags2Value(const QString &key, const QVariant &value);

    /// Reads request headers from lines of the form name ":" value. Each line is split at
    /// its first ":" only, so values that hold a colon (URLs, times) are kept.
    void setHeadersFromString(const QString &text);
    QString getHeadersAsString() const;

    QString getMultiMapIdsAsString() const;
    /// The row ids of the member maps of a multi map, read from mapFilePath at construction.
    QList<qlonglong> multiMapIds;

public slots:
    bool set_dbRowId(qlonglong dbRowId);
    bool set_mapType(MapFileObject::MapType mapType);
    bool set_mapIdentifier(const QString &mapIdentifier);
    bool set_name(const QString &name);
    bool set_comments(const QString &comments);
    bool set_cacheDatabaseFile(const QString &cacheDatabaseFile);
    bool set_supportsCaching(bool supportsCaching);
    bool set_lastZoom(float lastZoom);
    bool set_lastLatitude(double lastLatitude);
    bool set_lastLongitude(double lastLongitude);
    bool set_defaultZoom(int defaultZoom);
    bool set_defaultLatitude(double defaultLatitude);
    bool set_defaultLongitude(double defaultLongitude);
    bool set_minZoom(int minZoom);
    bool set_maxZoom(int maxZoom);
    bool set_mapFilePath(const QString &mapFilePath);
    bool set_userAgent(const QString &userAgent);
    bool set_filesize(qlonglong filesize);
    bool set_timeModified(qlonglong timeModified);
    bool set_attribution(const QString &attribution);
    bool set_cacheSize(int cacheSize);
    bool set_boundingBox(const QGeoRectangle &boundingBox);
    bool set_flags(const QString &flags);
    bool set_languages(const QString &languages);
    bool set_preferedLanguage(const QString &preferedLanguage);
    bool set_sandBoxingdata(const QByteArray &sandBoxingdata);
    bool set_mapProjection(MapFileObject::MapProjection mapProjection);
    bool set_mapsforgeMultiMapDataPolicy(MultiMapDataPolicy::DataPolicy mapsforgeMultiMapDataPolicy);
    bool set_headers(const QVariantHash &headers);
    bool set_flags2(const QVariantHash &flags2);
    bool update_folderId(qlonglong folderId);
    bool update_supportsStyling(bool supportsStyling);
    bool set_checked(bool checked);
    bool update_supportedLanguages(const QStringList &supportedLanguages);
    bool update_mapTypeString(const QString &mapTypeString);
    bool update_modifiedDateTime(const QDateTime &modifiedDateTime);
    bool update_loadedAsLayer(int loadedAsLayer);

signals:
    void dbRowIdChanged(qlonglong dbRowId);
    void mapTypeChanged(MapFileObject::MapType mapType);
    void mapIdentifierChanged(const QString &mapIdentifier);
    void nameChanged(const QString &name);
    void commentsChanged(const QString &comments);
    void cacheDatabaseFileChanged(const QString &cacheDatabaseFile);
    void supportsCachingChanged(bool supportsCaching);
    void lastZoomChanged(float lastZoom);
    void lastLatitudeChanged(double lastLatitude);
    void lastLongitudeChanged(double lastLongitude);
    void defaultZoomChanged(int defaultZoom);
    void defaultLatitudeChanged(double defaultLatitude);
    void defaultLongitudeChanged(double defaultLongitude);
    void minZoomChanged(int minZoom);
    void maxZoomChanged(int maxZoom);
    void mapFilePathChanged(const QString &mapFilePath);
    void userAgentChanged(const QString &userAgent);
    void filesizeChanged(qlonglong filesize);
    void timeModifiedChanged(qlonglong timeModified);
    void attributionChanged(const QString &attribution);
    void cacheSizeChanged(int cacheSize);
    void boundingBoxChanged(const QGeoRectangle &boundingBox);
    void flagsChanged(const QString &flags);
    void languagesChanged(const QString &languages);
    void preferedLanguageChanged(const QString &preferedLanguage);
    void sandBoxingdataChanged(const QByteArray &sandBoxingdata);
    void mapProjectionChanged(MapFileObject::MapProjection mapProjection);
    void mapsforgeMultiMapDataPolicyChanged(MultiMapDataPolicy::DataPolicy mapsforgeMultiMapDataPolicy);
    void headersChanged(const QVariantHash &headers);
    void flags2Changed(const QVariantHash &flags2);
    void folderIdChanged(qlonglong folderId);
    void supportsStylingChanged(bool supportsStyling);
    void checkedChanged(bool checked);
    void fileMissingChanged(bool fileMissing);
    void supportedLanguagesChanged(const QStringList &supportedLanguages);
    void mapTypeStringChanged(const QString &mapTypeString);
    void modifiedDateTimeChanged(const QDateTime &modifiedDateTime);
    void loadedAsLayerChanged(int loadedAsLayer);

private slots:
    void mapTypeChangedInternal(MapFileObject::MapType mapType);
    void deriveSupportedLanguages();
    void deriveModifiedDateTime();
    void normaliseFlags2();

private:
    qlonglong m_dbRowId = -1;
    MapType m_mapType = MapType_Online;
    QString m_mapIdentifier;
    QString m_name;
    QString m_comments;
    QString m_cacheDatabaseFile;
    bool m_supportsCaching = false;
    float m_lastZoom = 0.0f;
    double m_lastLatitude = 0.0;
    double m_lastLongitude = 0.0;
    int m_defaultZoom = 0;
    double m_defaultLatitude = 0.0;
    double m_defaultLongitude = 0.0;
    int m_minZoom = 0;
    int m_maxZoom = 0;
    QString m_mapFilePath;
    QString m_userAgent;
    qlonglong m_filesize = 0;
    qlonglong m_timeModified = 0;
    QString m_attribution;
    int m_cacheSize = 0;
    QGeoRectangle m_boundingBox;
    QString m_flags;
    QString m_languages;
    QString m_preferedLanguage;
    QByteArray m_sandBoxingdata;
    MapProjection m_mapProjection = EPSG_4326;
    MultiMapDataPolicy::DataPolicy m_mapsforgeMultiMapDataPolicy = DEFAULT_MULTI_MAP_DATA_POLICY;
    QVariantHash m_headers;
    QVariantHash m_flags2;
    qlonglong m_folderId = -1;
    bool m_supportsStyling = false;
    bool m_checked = false;
    bool m_fileMissing = false;
    QStringList m_supportedLanguages;
    QString m_mapTypeString;
    // modifiedDateTime is timeModified in local time. A conversion to local time costs more
    // than the rest of a new record, so while nothing follows modifiedDateTimeChanged the
    // date is only marked stale and made on the next read, from m_modifiedDateTimeMSecs.
    mutable QDateTime m_modifiedDateTime;
    qlonglong m_modifiedDateTimeMSecs = 0;
    mutable bool m_modifiedDateTimeStale = true;
    int m_loadedAsLayer = -1;
};
