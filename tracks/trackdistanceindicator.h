#pragma once

#include <QGeoCoordinate>
#include <QObject>
#include <QString>

/// One distance label along a track on the map: it stands on a track point and shows the
/// whole long display units (kilometres, miles or nautical miles) counted up to it.
class TrackDistanceIndicator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    Q_PROPERTY(QGeoCoordinate position READ position NOTIFY positionChanged)

public:
    /// distance is in thousandths of the long display unit; the label is its whole units,
    /// truncated toward zero, as a plain integer.
    TrackDistanceIndicator(const QGeoCoordinate &position, double distance, QObject *parent = nullptr);

    QString label() const { return m_label; }
    QGeoCoordinate position() const { return m_position; }

public slots:
    bool update_label(const QString &label);
    bool update_position(const QGeoCoordinate &position);

signals:
    void labelChanged(QString label);
    void positionChanged(QGeoCoordinate position);

private:
    QString m_label;
    QGeoCoordinate m_position;
};
