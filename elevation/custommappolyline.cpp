#include "elevation/custommappolyline.h"

CustomMapPolyline::CustomMapPolyline(QQuickItem *parent)
    : GeoMapPolyline(parent)
{
}

void CustomMapPolyline::setTrack(Track *track)
{
    if (m_track == track)
        return;
    if (m_track)
        m_track->disconnect(this);
    m_track = track;
    if (track) {
        connect(track, &Track::trackPointAdded, this, &CustomMapPolyline::onTrackPointAdded);
        connect(track, &Track::trackPointRemoved, this, &CustomMapPolyline::onTrackPointRemoved);
        connect(track, &Track::trackPointUpdated, this, &CustomMapPolyline::onTrackPointUpdated);
        connect(track, &Track::trackReloadPath, this, &CustomMapPolyline::reloadPath);
        connect(track, &Track::trackPointsLoadedChanged, this, &CustomMapPolyline::reloadPath);
        connect(track, &QObject::destroyed, this, &CustomMapPolyline::reloadPath);
    }
    reloadPath();
    emit trackChanged();
}

void CustomMapPolyline::reloadPath()
{
    QList<QGeoCoordinate> path;
    if (m_track) {
        const QList<TrackPoint *> points = m_track->getAllPoints();
        path.reserve(points.size());
        for (const TrackPoint *point : points)
            path.append(point->coordinate());
    }
    setPathCoordinates(path);
}

void CustomMapPolyline::onTrackPointAdded(const QGeoCoordinate &position, int index)
{
    if (index == pathLength()) {
        addCoordinate(position);
        return;
    }
    QList<QGeoCoordinate> path = pathCoordinates();
    if (index < 0 || index > path.size()) {
        reloadPath();
        return;
    }
    path.insert(index, position);
    setPathCoordinates(path);
}

void CustomMapPolyline::onTrackPointRemoved(int index)
{
    QList<QGeoCoordinate> path = pathCoordinates();
    if (index < 0 || index >= path.size()) {
        reloadPath();
        return;
    }
    path.removeAt(index);
    setPathCoordinates(path);
}

void CustomMapPolyline::onTrackPointUpdated(const QGeoCoordinate &position, int index)
{
    QList<QGeoCoordinate> path = pathCoordinates();
    if (index < 0 || index >= path.size()) {
        reloadPath();
        return;
    }
    path[index] = position;
    setPathCoordinates(path);
}
