#include "tracks/trackdistanceindicatormodel.h"

#include <cmath>

#include "settings/units/unithandler.h"
#include "tracks/track.h"
#include "tracks/trackpoint.h"

TrackDistanceIndicatorModel::TrackDistanceIndicatorModel(Track *track, QObject *parent)
    : QQmlObjectListModel<TrackDistanceIndicator>(parent)
    , m_track(track)
{
}

// The count starts at the first point (the last when reversed), or at the point nearest the
// track's routeStartPosition when that lies strictly inside the track; the length that
// remains from there must reach one interval. Each visited point adds its distance from the
// point before it in index order, in both directions; a label goes on the point where the
// walked distance reaches the interval, which is then taken off once, so a long gap labels
// the following points until it is used up.
void TrackDistanceIndicatorModel::updateIndicators(bool reverseDirection, double distanceMeter)
{
    clear();
    if (!m_track || !std::isfinite(distanceMeter) || distanceMeter <= 0)
        return;
    const QList<TrackPoint *> points = m_track->getAllPoints();
    const int count = points.size();
    double remaining = m_track->distance();
    int first = 0;
    int last = count - 1;

    const QGeoCoordinate start = m_track->routeStartPosition();
    if (start.isValid() && count > 0) {
        int nearest = 0;
        double nearestDistance = points.at(0)->distanceTo(start);
        for (int i = 1; i < count; ++i) {
            const double distance = points.at(i)->distanceTo(start);
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = i;
            }
        }
        if (nearest > 0 && nearest < count - 1) {
            remaining = 0;
            if (reverseDirection) {
                last = nearest;
                for (int i = 0; i <= nearest; ++i)
                    remaining += points.at(i)->distance;
            } else {
                first = nearest;
                for (int i = nearest + 1; i < count; ++i)
                    remaining += points.at(i)->distance;
            }
        }
    }
    if (count == 0 || distanceMeter > remaining)
        return;

    const double unitsPerInterval = UnitHandler::instance()->convertKilometersToLongDistance(distanceMeter / 1000.0);
    QList<TrackDistanceIndicator *> labels;
    double walked = 0;
    auto visit = [&](int index) {
        const TrackPoint *point = points.at(index);
        walked += point->distance;
        if (walked < distanceMeter)
            return;
        const qint64 thousandths = qint64(labels.size() + 1) * 1000;
        labels.append(new TrackDistanceIndicator(point->coordinate(), double(thousandths) * unitsPerInterval));
        walked -= distanceMeter;
    };
    if (reverseDirection) {
        for (int i = last; i >= 0; --i)
            visit(i);
    } else {
        for (int i = first; i < count; ++i)
            visit(i);
    }
    append(labels);
}

#include "moc_trackdistanceindicatormodel.cpp"
