#pragma once

#include <QGeoCoordinate>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "settings/units/epsgprojection.h"
#include "settings/units/point3d.h"

class GlobalSettings;
class KeyValueItemList;
class ProjectionTransform;

/// Converts positions between WGS 84 and the reference system of the setting
/// `coordinateProjection` (an EPSG key looked up in ":/core/units/proj4/epsg.txt")
/// and writes coordinate texts in the format of the setting `coordinateMode`.
///
/// Lives on the GUI thread, where the settings change the reference system. The
/// conversions may be called from any thread: the PROJ transformation is used and
/// replaced only under m_mutex.
class CoordinateProjection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CoordinateProjection::CoordinateType coordinateType READ coordinateType NOTIFY coordinateTypeChanged)
    Q_PROPERTY(QString unitString READ unitString NOTIFY unitStringChanged)

public:
    enum CoordinateType {
        CT_Degrees = 0,
        CT_Cartesian = 1
    };
    Q_ENUM(CoordinateType)

    explicit CoordinateProjection(QObject *parent = nullptr);
    ~CoordinateProjection() override;

    CoordinateType coordinateType() const { return m_coordinateType; }
    QString unitString() const { return m_unitString; }

    /// A failed transformation gives infinite x and y; so does a position off the globe
    /// (latitude outside ±90, longitude outside ±180, or NaN).
    Q_INVOKABLE Point3D convertFromWGS84(double lat, double lon, double alt = 0.0) const;
    Q_INVOKABLE Point3D convertFromWGS84(const QGeoCoordinate &coord) const;
    /// A failed transformation gives an invalid coordinate.
    Q_INVOKABLE QGeoCoordinate convertToWGS84(double x, double y, double z = 0.0) const;
    Q_INVOKABLE QGeoCoordinate convertToWGS84(const Point3D &coord) const;
    /// The coordinate text; a `zoom` greater than -1 is appended as " (15.0)".
    /// Empty when the position cannot be transformed or is off the globe.
    Q_INVOKABLE QString convertGeoCoordinateToString(const QGeoCoordinate &coord, double zoom = -1) const;

    static QHash<QString, EpsgProjection> loadEpsgFile(const QString &path);
    static QHash<QString, EpsgProjection> getEpsgProjections();
    /// A new list, owned by `parent`, with one row "code (name)" per entry, valued by the
    /// code and sorted by the code as text (EPSG:2000 < EPSG:20004 < EPSG:2001).
    static KeyValueItemList *createProjectionList(const QHash<QString, EpsgProjection> &projections, QObject *parent);

public slots:
    bool update_coordinateType(CoordinateProjection::CoordinateType coordinateType);
    bool update_unitString(const QString &unitString);

signals:
    void coordinateTypeChanged(CoordinateProjection::CoordinateType coordinateType);
    void unitStringChanged(QString unitString);

private slots:
    void updateCoordinateProjection(const QString &projection);

private:
    bool forward(double &x, double &y, bool *projected) const;

    CoordinateType m_coordinateType = CT_Degrees;
    QString m_unitString;
    QPointer<GlobalSettings> m_settings;

    mutable QMutex m_mutex;
    std::unique_ptr<ProjectionTransform> m_transform; // guarded by m_mutex; null: plain WGS 84
};
