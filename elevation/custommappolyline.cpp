#include "elevation/custommappolyline.h"

#include <algorithm>
#include <cmath>
#include <limits>

CustomMapPolyline::CustomMapPolyline(QQuickItem *parent)
    : GeoMapPolyline(parent)
{
    // Pieces without a height take the line colour into the coloured stroke.
    connect(this, &GeoMapPolyline::lineColorChanged, this, [this]() {
        if (m_elevationColored)
            geometryDirty();
    });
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

void CustomMapPolyline::setElevationColored(bool elevationColored)
{
    if (m_elevationColored == elevationColored)
        return;
    m_elevationColored = elevationColored;
    emit elevationColoredChanged(elevationColored);
    geometryDirty();
}

QColor CustomMapPolyline::elevationColor(double altitude, double lowest, double highest)
{
    const double share = highest > lowest ? (altitude - lowest) / (highest - lowest) : 0.0;
    const int step = qBound(0, int(share * ELEVATION_STEPS), ELEVATION_STEPS - 1);
    // Hue 120 (green) for the lowest step down to 0 (red) for the highest.
    return QColor::fromHsv(120 - step * 120 / (ELEVATION_STEPS - 1), 230, 220);
}

QVector<QColor> CustomMapPolyline::strokeColors() const
{
    if (!m_elevationColored)
        return {};
    const QList<QGeoCoordinate> path = pathCoordinates();
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    for (const QGeoCoordinate &coordinate : path) {
        if (std::isnan(coordinate.altitude()))
            continue;
        lowest = std::min(lowest, coordinate.altitude());
        highest = std::max(highest, coordinate.altitude());
    }
    QVector<QColor> colours;
    colours.reserve(path.size());
    for (const QGeoCoordinate &coordinate : path)
        colours.append(std::isnan(coordinate.altitude()) ? lineColor()
                                                         : elevationColor(coordinate.altitude(), lowest, highest));
    return colours;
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

#include "moc_custommappolyline.cpp"
