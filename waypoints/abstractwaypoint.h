#pragma once

#include <QDateTime>
#include <QGeoCoordinate>
#include <QObject>
#include <QString>
#include <QVariantMap>

class TrackWaypoint;

/// The base of every point on the map and in waypoint lists: kind, position (altitude NaN
/// when unknown), name, time, distances, visibility, icon with its size and alignment, a
/// map of extra typed values, cluster membership and a drawing-order hint. The property
/// order is the role order of every waypoint list. Setters (update_) assign and signal
/// only when the value differs (plain equality, also for numbers).
///
/// Icon check: every iconChanged runs, inside the emission, a check that empties an icon
/// naming neither an existing file (":/" resources count) nor a "qrc:" address, and then
/// calls handleIconChanged(), through which kinds keep their icons in shape.
///
/// iconWidth and iconHeight start at the setting waypointMarkerSize, read once at
/// construction. A point lives on the GUI thread once it is listed; points made on worker
/// threads are moved there first.
class AbstractWaypoint : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AbstractWaypoint::WaypointType waypointType READ waypointType NOTIFY waypointTypeChanged)
    Q_PROPERTY(QGeoCoordinate position READ position NOTIFY positionChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QDateTime time READ time NOTIFY timeChanged)
    Q_PROPERTY(float distance READ distance NOTIFY distanceChanged)
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(QVariantMap specialFields READ specialFields NOTIFY specialFieldsChanged)
    Q_PROPERTY(bool moveable READ moveable NOTIFY moveableChanged)
    Q_PROPERTY(double distanceToLocation READ distanceToLocation NOTIFY distanceToLocationChanged)
    Q_PROPERTY(int iconWidth READ iconWidth NOTIFY iconWidthChanged)
    Q_PROPERTY(int iconHeight READ iconHeight NOTIFY iconHeightChanged)
    Q_PROPERTY(AbstractWaypoint::IconAlign iconAlign READ iconAlign NOTIFY iconAlignChanged)
    Q_PROPERTY(bool childOfCluster READ childOfCluster NOTIFY childOfClusterChanged)
    Q_PROPERTY(int preferredZIndex READ preferredZIndex NOTIFY preferredZIndexChanged)

public:
    // Stored as an integer in the waypoint tables: a fixed underlying type keeps any
    // stored value defined.
    enum WaypointType : int {
        WP_Track = 0,
        WP_MapsforgePoi = 1,
        WP_SearchResult = 2,
        WP_WaterSupplyAt = 3,
    };
    Q_ENUM(WaypointType)

    /// How the map anchors the icon at the position: its bottom centre or its centre.
    enum IconAlign : int {
        IA_Top = 0,
        IA_Center = 1,
    };
    Q_ENUM(IconAlign)

    AbstractWaypoint(WaypointType type, const QGeoCoordinate &position, QObject *parent = nullptr);
    ~AbstractWaypoint() override;

    AbstractWaypoint::WaypointType waypointType() const { return m_waypointType; }
    QGeoCoordinate position() const { return m_position; }
    QString name() const { return m_name; }
    QDateTime time() const { return m_time; }
    float distance() const { return m_distance; }
    bool visible() const { return m_visible; }
    QString icon() const { return m_icon; }
    QVariantMap specialFields() const { return m_specialFields; }
    bool moveable() const { return m_moveable; }
    double distanceToLocation() const { return m_distanceToLocation; }
    int iconWidth() const { return m_iconWidth; }
    int iconHeight() const { return m_iconHeight; }
    AbstractWaypoint::IconAlign iconAlign() const { return m_iconAlign; }
    bool childOfCluster() const { return m_childOfCluster; }
    int preferredZIndex() const { return m_preferredZIndex; }

    /// Sets the state kept in the stored map: "specialfields" through its setter,
    /// "moveable" directly, without moveableChanged. A key that the map lacks leaves its
    /// state alone.
    virtual void loadFromMap(const QVariantMap &map);
    /// The state kept in the stored map: "specialfields" and "moveable".
    virtual QVariantMap toMap() const;
    /// Copies this point into target, or into a new parentless point of the same kind when
    /// target is null, and returns the copy. A kind that cannot be copied logs a warning and
    /// returns target as it was given.
    virtual AbstractWaypoint *clone(AbstractWaypoint *target) = 0;
    /// A new parentless editable waypoint with this point's data, owned by the caller.
    virtual TrackWaypoint *toTrackWaypoint() = 0;

    /// Sets distanceToLocation to the distance in metres from the position to reference,
    /// signalled when it changed.
    void updateDistanceToLocation(const QGeoCoordinate &reference);
    /// The same without any signal.
    void setDistanceToLocationQuietly(const QGeoCoordinate &reference);
    /// Sets the cluster membership without childOfClusterChanged, for overlays that preset
    /// it on points nobody sees yet.
    void setChildOfClusterQuietly(bool childOfCluster) { m_childOfCluster = childOfCluster; }
    /// Puts one value into the special fields in place, without specialFieldsChanged, for
    /// readers that fill a point nobody sees yet.
    void setSpecialFieldQuietly(const QString &key, const QVariant &value) { m_specialFields.insert(key, value); }

public slots:
    bool update_waypointType(AbstractWaypoint::WaypointType waypointType);
    bool update_position(const QGeoCoordinate &position);
    bool update_name(const QString &name);
    bool update_time(const QDateTime &time);
    bool update_distance(float distance);
    bool update_visible(bool visible);
    bool update_icon(const QString &icon);
    bool update_specialFields(const QVariantMap &specialFields);
    bool update_moveable(bool moveable);
    bool update_distanceToLocation(double distanceToLocation);
    bool update_iconWidth(int iconWidth);
    bool update_iconHeight(int iconHeight);
    bool update_iconAlign(AbstractWaypoint::IconAlign iconAlign);
    bool update_childOfCluster(bool childOfCluster);
    bool update_preferredZIndex(int preferredZIndex);

signals:
    void waypointTypeChanged(AbstractWaypoint::WaypointType waypointType);
    void positionChanged(const QGeoCoordinate &position);
    void nameChanged(const QString &name);
    void timeChanged(const QDateTime &time);
    void distanceChanged(float distance);
    void visibleChanged(bool visible);
    void iconChanged(const QString &icon);
    void specialFieldsChanged(const QVariantMap &specialFields);
    void moveableChanged(bool moveable);
    void distanceToLocationChanged(double distanceToLocation);
    void iconWidthChanged(int iconWidth);
    void iconHeightChanged(int iconHeight);
    void iconAlignChanged(AbstractWaypoint::IconAlign iconAlign);
    void childOfClusterChanged(bool childOfCluster);
    void preferredZIndexChanged(int preferredZIndex);

protected:
    /// Called after every icon change (once the icon check is done); does nothing here.
    virtual void handleIconChanged();
    /// Set fields without their signals (and the icon without its check), for constructors
    /// of kinds and for filling a point that nobody sees yet.
    void setPreferredZIndexQuietly(int preferredZIndex) { m_preferredZIndex = preferredZIndex; }
    void setPositionQuietly(const QGeoCoordinate &position) { m_position = position; }
    void setNameQuietly(const QString &name) { m_name = name; }
    void setIconQuietly(const QString &icon) { m_icon = icon; }
    void setMoveableQuietly(bool moveable) { m_moveable = moveable; }

protected slots:
    void handleIconChangedInternal();

private slots:
    void checkIcon(const QString &icon);

private:
    AbstractWaypoint::WaypointType m_waypointType = WP_Track;
    QGeoCoordinate m_position;
    QString m_name;
    QDateTime m_time;
    float m_distance = 0.0f;
    bool m_visible = true;
    QString m_icon;
    QVariantMap m_specialFields;
    bool m_moveable = true;
    double m_distanceToLocation = 0.0;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
    AbstractWaypoint::IconAlign m_iconAlign = IA_Top;
    bool m_childOfCluster = false;
    int m_preferredZIndex = 2;
};

/// Whether a lies south-west of b: both its latitude and its longitude are less than b's.
/// A strict partial order, not a strict weak one: points that differ in one coordinate only,
/// or in opposite directions, are ordered neither way, so it must not drive std::sort.
bool waypointLessThan(const AbstractWaypoint *a, const AbstractWaypoint *b);
