#include "tracks/trackdirectionindicatormodel.h"

#include <cmath>

#include "tracks/track.h"
#include "tracks/trackpoint.h"

TrackDirectionIndicatorModel::TrackDirectionIndicatorModel(Track *track, QObject *parent)
    : QQmlObjectListModel<TrackDirectionIndicator>(parent)
    , m_track(track)
{
}

// The arrows are spaced by the stored length split into whole METERS_PER_ARROW pieces; an
// arrow goes on the first point whose walked distance (whole metres) reaches the next
// multiple of the spacing, at most one per point, and never more arrows than the length
// earns (point distances that add up to more than the stored length place no extra ones).
// All in doubles: a stored length or point distance that is not finite places nothing
// instead of overflowing an integer.
void TrackDirectionIndicatorModel::updateIndicators(bool reverseDirection)
{
    clear();
    if (!m_track)
        return;
    const double length = std::trunc(double(m_track->distance()));
    if (!(length >= METERS_PER_ARROW))
        return;
    const int arrowCount =
        length >= double(METERS_PER_ARROW) * MAX_ARROWS ? MAX_ARROWS : static_cast<int>(length / METERS_PER_ARROW);
    const QList<TrackPoint *> points = m_track->getAllPoints();
    if (points.size() < 2)
        return;
    const double spacing = std::trunc(double(m_track->distance()) / arrowCount);

    // The next multiple of the spacing is a whole number of metres, so the walked distance
    // reaches it exactly when its whole metres do.
    QList<TrackDirectionIndicator *> arrows;
    double walked = 0;
    double nextArrowAt = spacing;
    for (int i = 1; i < points.size() && arrows.size() < arrowCount; ++i) {
        walked += points.at(i)->distance;
        if (!(walked >= nextArrowAt))
            continue;
        nextArrowAt += spacing;
        const TrackPoint *before = points.at(i - 1);
        const TrackPoint *here = points.at(i);
        const double rotation = reverseDirection ? here->azimuthTo(*before) : before->azimuthTo(*here);
        arrows.append(new TrackDirectionIndicator(here->coordinate(), rotation));
    }
    append(arrows);
}

#include "moc_trackdirectionindicatormodel.cpp"
