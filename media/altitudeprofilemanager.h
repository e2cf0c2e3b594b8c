#pragma once

#include <QGeoCoordinate>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVector>
#include <QtCharts/QAbstractSeries>

#include "app/abstractmanager.h"
#include "media/chartaxisinformation.h"

class Track;

/// The altitude profile of one track for the map overlay: distance along the track against
/// altitude, in the user's units, thinned to at most one sample per two pixels of chart width.
/// Each sample is a track point itself and keeps its coordinate, so that a one-point marker
/// series can be moved to the sample nearest to a map position and a clicked chart point can
/// be turned back into a coordinate.
///
/// QML creates it and binds appManager and track. Every track set is watched: its
/// reverseChanged and elevationDataUpdated ask for a redraw (requestChartRedraw), and a track
/// set earlier keeps asking. The samples live until the next rebuild; a rebuild for a track
/// too short to profile hands the previous samples to the series again. The track is held
/// guarded: one destroyed while set counts as none. Nothing here is owned but the samples.
/// GUI thread only.
class AltitudeProfileManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AbstractManager *appManager READ appManager WRITE set_appManager NOTIFY appManagerChanged)
    Q_PROPERTY(Track *track READ track WRITE set_track NOTIFY trackChanged)

public:
    explicit AltitudeProfileManager(QObject *parent = nullptr);
    ~AltitudeProfileManager() override;

    AbstractManager *appManager() const { return m_appManager; }
    Track *track() const { return m_track; }

    /// Rebuilds the profile for a chart `width` pixels wide, replaces every point of `series`
    /// (an XY series) with the samples and returns their ranges; a NaN altitude takes part in
    /// no range. A null or non-XY series, a width of 0 or less or no track returns all zeros
    /// and changes nothing. A reversed track is drawn mirrored, its start on the right.
    Q_INVOKABLE ChartAxisInformation updateElevationSeries(QtCharts::QAbstractSeries *series, int width);
    /// Moves the one point of the marker `series` to the sample nearest to `newPosition`; the
    /// earlier of equally near samples wins. Unless forced, a move of no more than one sample
    /// step from the last accepted position is ignored.
    Q_INVOKABLE void updateReferencePosition(QtCharts::QAbstractSeries *series, const QGeoCoordinate &newPosition,
                                             bool forceLoad);
    /// The coordinate of the sample whose x is nearest to that of `point` (the earlier of
    /// equally near ones); the last accepted marker position when there is no sample.
    Q_INVOKABLE QGeoCoordinate getCoordinateForPoint(const QPointF &point) const;

    const QVector<QPointF> &profilePoints() const { return m_profilePoints; }
    const QVector<QGeoCoordinate> &profileCoordinates() const { return m_profileCoordinates; }
    QGeoCoordinate lastReferencePosition() const { return m_lastReferencePosition; }
    double sampleDistance() const { return m_sampleDistance; }

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true; an
    /// equal value changes nothing and returns false.
    bool set_appManager(AbstractManager *appManager);
    bool set_track(Track *track);

signals:
    void appManagerChanged(AbstractManager *appManager);
    void trackChanged(Track *track);
    void requestChartRedraw();

private:
    void watchTrack(Track *track);
    void rebuild(int width);

    QPointer<AbstractManager> m_appManager;
    QPointer<Track> m_track;
    QVector<QPointF> m_profilePoints;
    QVector<QGeoCoordinate> m_profileCoordinates;
    QGeoCoordinate m_lastReferencePosition;
    double m_sampleDistance = 0;
};
