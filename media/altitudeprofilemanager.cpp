#include "media/altitudeprofilemanager.h"

#include <QtCharts/QXYSeries>

#include <cmath>
#include <limits>
#include <vector>

#include "media/medialogging.h"
#include "settings/units/unithandler.h"
#include "tracks/track.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

namespace {

// A point due for a sample of the profile, and the distance along the track at its end.
struct DuePoint {
    const TrackPoint *point = nullptr;
    double position = 0.0;
};

// Where the walk along the track for the samples stands.
struct ProfileWalk {
    double position = 0.0;
    double mark = 0.0;
    double step = 0.0;
    // As many entries as samples are planned; the first `found` are the points due so far.
    std::vector<DuePoint> due;
    int found = 0;
};

// Walks one segment's points: each point that starts at or past the mark is due for a sample,
// and the mark moves one step on. Returns false when a point was due with no room left; the
// walk of that segment ends there. Out of line and without a call, so that the position
// stays in a register over the many points between two samples.
Q_NEVER_INLINE bool walkSegment(const QList<TrackPoint *> &points, ProfileWalk *walk)
{
    double position = walk->position;
    double mark = walk->mark;
    const double step = walk->step;
    DuePoint *due = walk->due.data();
    const int capacity = int(walk->due.size());
    int found = walk->found;
    bool room = true;
    for (const TrackPoint *point : points) {
        const double before = position;
        position += point->distance;
        if (before < mark)
            continue;
        if (found == capacity) {
            room = false;
            break;
        }
        due[found++] = DuePoint{point, position};
        mark += step;
    }
    walk->position = position;
    walk->mark = mark;
    walk->found = found;
    return room;
}

} // namespace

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

    ProfileWalk walk;
    walk.step = m_sampleDistance;
    walk.due.resize(size_t(planned));
    for (int s = 0; s < segments->count(); ++s) {
        if (!walkSegment(segments->at(s)->points(), &walk))
            qCWarning(lcMedia) << "AltitudeProfile index overflow: " << planned << " size: " << planned;
    }
    const int index = walk.found;
    const std::vector<DuePoint> &due = walk.due;

    const UnitHandler *units = UnitHandler::instance();
    for (int i = 0; i < index; ++i) {
        const TrackPoint *point = due[size_t(i)].point;
        m_profilePoints[i] = QPointF(units->convertKilometersToLongDistance(due[size_t(i)].position / 1000.0),
                                     units->convertMetersToShortDistance(point->altitude()));
        m_profileCoordinates[i] = point->coordinate();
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

#include "moc_altitudeprofilemanager.cpp"
