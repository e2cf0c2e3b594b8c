#pragma once

#include <QGeoCoordinate>
#include <QObject>

/// One direction arrow along a track on the map: it stands on a track point and points along
/// the track (rotation in degrees clockwise from true north, 0 to below 360).
class TrackDirectionIndicator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double rotation READ rotation NOTIFY rotationChanged)
    Q_PROPERTY(QGeoCoordinate position READ position NOTIFY positionChanged)

public:
    TrackDirectionIndicator(const QGeoCoordinate &position, double rotation, QObject *parent = nullptr);

    double rotation() const { return m_rotation; }
    QGeoCoordinate position() const { return m_position; }

public slots:
    bool update_rotation(double rotation);
    bool update_position(const QGeoCoordinate &position);

signals:
    void rotationChanged(double rotation);
    void positionChanged(QGeoCoordinate position);

private:
    double m_rotation;
    QGeoCoordinate m_position;
};
