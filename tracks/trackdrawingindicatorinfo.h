#pragma once

#include <QGeoCoordinate>
#include <QObject>

/// The marked point of a track (its index and position); index -1 marks none.
class TrackDrawingIndicatorInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QGeoCoordinate position READ position NOTIFY positionChanged)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)

public:
    explicit TrackDrawingIndicatorInfo(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    QGeoCoordinate position() const { return m_position; }
    int index() const { return m_index; }

public slots:
    bool update_position(const QGeoCoordinate &position);
    bool update_index(int index);

signals:
    void positionChanged(const QGeoCoordinate &position);
    void indexChanged(int index);

private:
    QGeoCoordinate m_position;
    int m_index = -1;
};
