#pragma once

#include <QDateTime>
#include <QGeoCoordinate>
#include <QObject>
#include <QString>
#include <QVariantMap>

/// The base of every point on the map: kind, position (altitude NaN when unknown), name,
/// time, distance, visibility, icon and a map of extra typed values. Holds the stored
/// fields only; setters assign and signal only when the value differs.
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

public:
    enum WaypointType : int {
        WP_Track = 0,
        WP_MapsforgePoi = 1,
        WP_SearchResult = 2,
        WP_WaterSupplyAt = 3,
    };
    Q_ENUM(WaypointType)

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

    /// Sets the state kept in the stored map; a key that the map lacks leaves its state alone.
    virtual void loadFromMap(const QVariantMap &map);
    /// The state kept in the stored map: "specialfields" and "moveable".
    virtual QVariantMap toMap() const;

public slots:
    bool update_waypointType(AbstractWaypoint::WaypointType waypointType);
    bool update_position(const QGeoCoordinate & position);
    bool update_name(const QString & name);
    bool update_time(const QDateTime & time);
    bool update_distance(float distance);
    bool update_visible(bool visible);
    bool update_icon(const QString & icon);
    bool update_specialFields(const QVariantMap & specialFields);
    bool update_moveable(bool moveable);

signals:
    void waypointTypeChanged(AbstractWaypoint::WaypointType waypointType);
    void positionChanged(const QGeoCoordinate & position);
    void nameChanged(const QString & name);
    void timeChanged(const QDateTime & time);
    void distanceChanged(float distance);
    void visibleChanged(bool visible);
    void iconChanged(const QString & icon);
    void specialFieldsChanged(const QVariantMap & specialFields);
    void moveableChanged(bool moveable);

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
};
