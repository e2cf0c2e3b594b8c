#pragma once

#include <QGeoCoordinate>
#include <QPointer>

#include "platform/location/geomappolyline.h"
#include "tracks/track.h"

/// The line of one track on the map: its path is every point of the track, segment after
/// segment, in point index order. It follows the track's point signals: an added point at the
/// end is appended without rebuilding the path, other additions, removals and updates change
/// the one coordinate, and trackReloadPath or a change of trackPointsLoaded rebuilds the path
/// from the track. The track is held by a guarded pointer: a track that goes empties the line.
/// Width and colour are the plain properties of the line, bound by QML. GUI thread only.
class CustomMapPolyline : public GeoMapPolyline
{
    Q_OBJECT
    Q_PROPERTY(Track *track READ track WRITE setTrack NOTIFY trackChanged)
public:
    explicit CustomMapPolyline(QQuickItem *parent = nullptr);

    Track *track() const { return m_track; }
    void setTrack(Track *track);

signals:
    void trackChanged();

private:
    void reloadPath();
    void onTrackPointAdded(const QGeoCoordinate &position, int index);
    void onTrackPointRemoved(int index);
    void onTrackPointUpdated(const QGeoCoordinate &position, int index);

    QPointer<Track> m_track;
};
