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
/// Width and colour are the plain properties of the line, bound by QML. With elevationColored
/// the line is coloured by the heights of its points instead: from green at the lowest height
/// of the line through yellow to red at the highest, in ELEVATION_STEPS steps; a piece that
/// starts at a point without a height keeps the line colour. GUI thread only.
class CustomMapPolyline : public GeoMapPolyline
{
    Q_OBJECT
    Q_PROPERTY(Track *track READ track WRITE setTrack NOTIFY trackChanged)
    Q_PROPERTY(bool elevationColored READ elevationColored WRITE setElevationColored NOTIFY elevationColoredChanged)
public:
    static constexpr int ELEVATION_STEPS = 16;

    explicit CustomMapPolyline(QQuickItem *parent = nullptr);

    Track *track() const { return m_track; }
    void setTrack(Track *track);
    bool elevationColored() const { return m_elevationColored; }
    void setElevationColored(bool elevationColored);

    /// The colour of a height between the lowest and the highest of a line.
    static QColor elevationColor(double altitude, double lowest, double highest);

signals:
    void trackChanged();
    void elevationColoredChanged(bool elevationColored);

protected:
    QVector<QColor> strokeColors() const override;

private:
    void reloadPath();
    void onTrackPointAdded(const QGeoCoordinate &position, int index);
    void onTrackPointRemoved(int index);
    void onTrackPointUpdated(const QGeoCoordinate &position, int index);

    QPointer<Track> m_track;
    bool m_elevationColored = false;
};
