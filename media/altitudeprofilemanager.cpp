#include "media/altitudeprofilemanager.h"

#include <QtCharts/QXYSeries>

#include <cmath>
#include <limits>

#include "media/medialogging.h"
#include "settings/units/unithandler.h"
#include "tracks/track.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

AltitudeProfileManager::AltitudeProfileManager(QObject *parent)
    : QObject(parent)
{
    ChartAxisInformation::registerMetaType();
    connect(this, &AltitudeProfileManager::trackChanged, this, &AltitudeProfileManager::watchTrack);
}

AltitudeProfileManager::~AltitudeProfileManager() = default;

bool AltitudeProfileManager::set_appManager(AbstractManager *appManager)
{
    if (m_appManager == appManager)
        return false;
    m_appManager = appManager;
    emit appManagerChanged(appManager);
    return true;
}

bool AltitudeProfileManager::set_track(Track *track)
{
    if (m_track == track)
        return false;
    m_track = track;
    emit trackChanged(track);
    return true;
}

void AltitudeProfileManager::watchTrack(Track *track)
{
    // Connections to tracks set earlier stay: their changes still ask for a redraw.
    if (!track)
        return;
    connect(track, &Track::reverseChanged, this, &AltitudeProfileManager::requestChartRedraw);
    connect(track, &Track::elevationDataUpdated, this, &AltitudeProfileManager::requestChartRedraw);
}

ChartAxisInformation AltitudeProfileManager::updateElevationSeries(QtCharts::QAbstractSeries *series, int width)
{
    auto *xySeries = qobject_cast<QtCharts::QXYSeries *>(series);
    if (!xySeries || width <= 0 || !m_track)
        return ChartAxisInformation();

    rebuild(width);
    xySeries->replace(m_profilePoints);

    ChartAxisInformation result = ChartAxisInformation::emptyRange();
    for (const QPointF &point : qAsConst(m_profilePoints))
        result.include(point.x(), point.y());
    return result;
}

void AltitudeProfileManager::rebuild(int width)
{
    const TrackSegmentList *segments = m_track->trackSegments();
    int pointCount = 0;
    double total = 0;
    for (int s = 0; s < segments->count(); ++s) {
        const QList<TrackPoint *> &points = segments->at(s)->points();
        pointCount += points.size();
        for (const TrackPoint *point : points)
            total += point->distance;
    }
    // Too short to profile: the samples of the last rebuild are shown again.
    if (pointCount < 4 || !(total > 0))
        return;

    const int planned = std::min(width / 2, pointCount);
    m_profilePoints.resize(planned);
    m_profileCoordinates.resize(planned);
    m_sampleDistance = total / planned;

    const UnitHandler *units = UnitHandler::instance();
    int index = 0;
    double mark = 0;
    double position = 0;
    for (int s = 0; s < segments->count(); ++s) {
        for (const TrackPoint *point : segments->at(s)->points()) {
            const double before = position;
            position += point->distance;
            if (before < mark)
                continue;
            if (index == planned) {
                qCWarning(lcMedia) << "AltitudeProfile index overflow: " << index << " size: " << planned;
                break;
            }
            m_profilePoints[index] = QPointF(units->convertKilometersToLongDistance(position / 1000.0),
                                             units->convertMetersToShortDistance(point->altitude()));
            m_profileCoordinates[index] = point->coordinate();
            mark += m_sampleDistance;
            ++index;
        }
    }
    if (index < planned) {
        m_profilePoints.resize(index);
        m_profileCoordinates.resize(index);
    }
    if (m_track->reverse()) {
        for (int i = 0; i < index / 2; ++i)
            std::swap(m_profilePoints[i].rx(), m_profilePoints[index - 1 - i].rx());
    }
}

void AltitudeProfileManager::updateReferencePosition(QtCharts::QAbstractSeries *series,
                                                     const QGeoCoordinate &newPosition, bool forceLoad)
{
    auto *xySeries = qobject_cast<QtCharts::QXYSeries *>(series);
    if (!xySeries || m_profilePoints.isEmpty())
        return;
    if (!forceLoad && m_lastReferencePosition.isValid()
        && !(m_lastReferencePosition.distanceTo(newPosition) > m_sampleDistance))
        return;

    double nearest = std::numeric_limits<double>::max();
    int found = 0;
    for (int i = 0; i < m_profileCoordinates.size(); ++i) {
        const double distance = m_profileCoordinates.at(i).distanceTo(newPosition);
        if (distance < nearest) {
            nearest = distance;
            found = i;
        }
    }
    // A marker series without its point gets one.
    if (xySeries->count() == 0)
        xySeries->append(m_profilePoints.at(found));
    else
        xySeries->replace(0, m_profilePoints.at(found));
    m_lastReferencePosition = newPosition;
}

QGeoCoordinate AltitudeProfileManager::getCoordinateForPoint(const QPointF &point) const
{
    if (m_profilePoints.isEmpty())
        return m_lastReferencePosition;
    double nearest = std::numeric_limits<double>::max();
    int found = 0;
    for (int i = 0; i < m_profilePoints.size(); ++i) {
        const double distance = std::fabs(m_profilePoints.at(i).x() - point.x());
        if (distance < nearest) {
            nearest = distance;
            found = i;
        }
    }
    return m_profileCoordinates.at(found);
}
