#pragma once

#include <QDateTime>
#include <QGeoShape>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "waypoints/abstractwaypoint.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/sortedabstractwaypointlist.h"

class GlobalSettings;

/// The base of every overlay: a named, stored collection of points that the map shows over
/// any map (bookmarks, the points of a POI file, drinking-water places). The overlay manager
/// lists, stores, shows, searches and unloads overlays through this class alone.
///
/// Storage keeps the row id, name, kind and date added in columns of their own and the rest
/// as the map of toMap() ("cat_id", "zoom_min", "zoom_max", "uoid"; kinds add keys), which
/// loadFromMap() reads back.
///
/// Items: a kind fills rawOverlays in loadItemsForRegion() while the overlay is on the map,
/// and clearItems() empties it. The overlay owns rawOverlays and visibleItemsSource (the
/// items as QML shows them: unsorted, points inside a cluster hidden); rawOverlays owns every
/// item appended to it without a parent and deletes it later when it leaves. Every request
/// of loadItemsForRegion ends with itemsLoaded (a kind says when a request ends without it),
/// every searchAsync with one searchFinished whose points the receiver owns.
///
/// GUI thread only; a kind that works on other threads hands its results over first.
class AbstractOverlay : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qlonglong dbRowId READ dbRowId NOTIFY dbRowIdChanged)
    Q_PROPERTY(AbstractOverlay::OverlayType overlayType READ overlayType NOTIFY overlayTypeChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(SortedAbstractWaypointList *visibleItemsSource READ visibleItemsSource NOTIFY visibleItemsSourceChanged)
    Q_PROPERTY(AbstractWaypointList *rawOverlays READ rawOverlays NOTIFY rawOverlaysChanged)
    Q_PROPERTY(QDateTime dateAdded READ dateAdded NOTIFY dateAddedChanged)
    Q_PROPERTY(AbstractOverlay::LoadedType loadedInMapType READ loadedInMapType NOTIFY loadedInMapTypeChanged)
    Q_PROPERTY(QString overlayTypeString READ overlayTypeString NOTIFY overlayTypeStringChanged)
    Q_PROPERTY(qlonglong wp_cat_id READ wp_cat_id NOTIFY wp_cat_idChanged)
    Q_PROPERTY(int minZoomLevel READ minZoomLevel NOTIFY minZoomLevelChanged)
    Q_PROPERTY(int maxZoomLevel READ maxZoomLevel NOTIFY maxZoomLevelChanged)
    Q_PROPERTY(bool deleteable READ deleteable CONSTANT)
    Q_PROPERTY(QString uniqueOverlayId READ uniqueOverlayId NOTIFY uniqueOverlayIdChanged)

public:
    // Stored as an integer in the overlay table: a fixed underlying type keeps any stored
    // value defined (a kind outside the list has an empty display name).
    enum OverlayType : int {
        ET_Bookmark = 0,
        ET_Mapsforge = 1,
        ET_Vordanthis = 2,
        ET_WaterSupply = 3,
    };
    Q_ENUM(OverlayType)

    enum LoadedType : int {
        LT_Unloaded = 0,
        LT_Loaded = 1,
    };
    Q_ENUM(LoadedType)

    AbstractOverlay(OverlayType type, QObject *parent = nullptr);
    ~AbstractOverlay() override;

    qlonglong dbRowId() const { return m_dbRowId; }
    AbstractOverlay::OverlayType overlayType() const { return m_overlayType; }
    QString name() const { return m_name; }
    SortedAbstractWaypointList *visibleItemsSource() const { return m_visibleItemsSource; }
    AbstractWaypointList *rawOverlays() const { return m_rawOverlays; }
    QDateTime dateAdded() const { return m_dateAdded; }
    AbstractOverlay::LoadedType loadedInMapType() const { return m_loadedInMapType; }
    QString overlayTypeString() const { return m_overlayTypeString; }
    qlonglong wp_cat_id() const { return m_wp_cat_id; }
    int minZoomLevel() const { return m_minZoomLevel; }
    int maxZoomLevel() const { return m_maxZoomLevel; }
    bool deleteable() const { return m_deleteable; }
    QString uniqueOverlayId() const { return m_uniqueOverlayId; }

    /// The display name of a kind: the translator's text of the moment, the drinking-water
    /// service's fixed name, or empty for a value outside the kinds.
    static QString displayNameOfType(int overlayType);

public slots:
    bool update_dbRowId(qlonglong dbRowId);
    bool update_overlayType(AbstractOverlay::OverlayType overlayType);
    bool update_name(const QString &name);
    /// Replaces the pointer only; the view made at construction stays the overlay's child.
    bool update_visibleItemsSource(SortedAbstractWaypointList *visibleItemsSource);
    /// Replaces the pointer only; the list made at construction stays the overlay's child.
    bool update_rawOverlays(AbstractWaypointList *rawOverlays);
    bool update_dateAdded(const QDateTime &dateAdded);
    bool update_loadedInMapType(AbstractOverlay::LoadedType loadedInMapType);
    bool update_overlayTypeString(const QString &overlayTypeString);
    bool update_wp_cat_id(qlonglong wp_cat_id);
    bool update_minZoomLevel(int minZoomLevel);
    bool update_maxZoomLevel(int maxZoomLevel);
    bool update_uniqueOverlayId(const QString &uniqueOverlayId);

    /// Sets the parameters of the stored map ("cat_id", "zoom_min", "zoom_max", "uoid", in
    /// this order, each with its change signal when it differs); a key that the map lacks
    /// leaves its property alone, a value that does not convert gives 0 or "".
    virtual void loadFromMap(const QVariantMap &map);
    /// The stored map: "cat_id", "zoom_min", "zoom_max" and "uoid".
    virtual QVariantMap toMap() const;
    /// Empties rawOverlays in one removal; items it owns are deleted later.
    virtual void clearItems();
    /// Brings rawOverlays up to date for the map area at the zoom level.
    virtual void loadItemsForRegion(const QGeoShape &region, int zoomLevel) = 0;
    /// Whether the overlay has an options page.
    virtual bool hasOptions() = 0;
    /// Whether an item request is still running; the overlay manager starts no region
    /// request and no clustering while it is.
    virtual bool isLoading() = 0;
    /// Takes one item out of rawOverlays; the next region request may bring it back.
    virtual void removeItem(AbstractWaypoint *item) = 0;
    /// Whether the place search may search this overlay.
    virtual bool isSearchable() = 0;
    /// Searches the overlay's points and answers with one searchFinished.
    virtual void searchAsync(const QString &pattern, int maxResults, const QGeoShape &area) = 0;

signals:
    void dbRowIdChanged(qlonglong dbRowId);
    void overlayTypeChanged(AbstractOverlay::OverlayType overlayType);
    void nameChanged(const QString &name);
    void visibleItemsSourceChanged(SortedAbstractWaypointList *visibleItemsSource);
    void rawOverlaysChanged(AbstractWaypointList *rawOverlays);
    void dateAddedChanged(const QDateTime &dateAdded);
    void loadedInMapTypeChanged(AbstractOverlay::LoadedType loadedInMapType);
    void overlayTypeStringChanged(const QString &overlayTypeString);
    void wp_cat_idChanged(qlonglong wp_cat_id);
    void minZoomLevelChanged(int minZoomLevel);
    void maxZoomLevelChanged(int maxZoomLevel);
    void uniqueOverlayIdChanged(const QString &uniqueOverlayId);

    /// Emitted by the overlay manager when it takes the overlay off the map.
    void removeFromMap();
    void searchFinished(const QList<AbstractWaypoint *> &results);
    void itemsLoaded();
    /// A kind that loads its items from a server could not reach it: host, the network error
    /// (a QNetworkReply::NetworkError) and the HTTP status (0 when not known).
    void loadingFailed(const QString &host, int networkError, int httpStatus);
    /// A kind that loads its items from a server cannot ask it, for a setting it misses (its
    /// address): message says which and where to set it.
    void notConfigured(const QString &message);

protected:
    /// For constructors of kinds: values that differ from the base's, set without signals.
    void setDeleteable(bool deleteable) { m_deleteable = deleteable; }
    void setMinZoomLevelQuietly(int minZoomLevel) { m_minZoomLevel = minZoomLevel; }
    /// The settings object the overlay saw at construction; null once it is gone.
    GlobalSettings *settings() const;
    /// For loadItemsForRegion of kinds: outside the zoom range (bounds included) every item
    /// goes and itemsLoaded is emitted; true when that happened and the request ends there.
    bool clearOutsideZoomRange(int zoomLevel);
    /// For loadItemsForRegion of kinds: hands every item whose position the region does not
    /// contain to removeItem(), over a snapshot of rawOverlays.
    void removeItemsOutside(const QGeoShape &region);

private:
    void refreshOverlayTypeString();

    qlonglong m_dbRowId = -1;
    AbstractOverlay::OverlayType m_overlayType = ET_Bookmark;
    QString m_name;
    SortedAbstractWaypointList *m_visibleItemsSource = nullptr;
    AbstractWaypointList *m_rawOverlays = nullptr;
    QDateTime m_dateAdded;
    AbstractOverlay::LoadedType m_loadedInMapType = LT_Unloaded;
    QString m_overlayTypeString;
    qlonglong m_wp_cat_id = -1;
    int m_minZoomLevel = 10;
    int m_maxZoomLevel = 22;
    bool m_deleteable = true;
    QString m_uniqueOverlayId;
    QPointer<GlobalSettings> m_settings;
};
