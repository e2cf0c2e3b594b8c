#include "tracks/trackpointhandles.h"

#include <algorithm>
#include <utility>

#include "tracks/track.h"
#include "tracks/trackdrawingindicatorinfo.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

QVector<int> TrackPointHandles::select(const Track &track, const QGeoRectangle &region, int limit)
{
    const int marked = track.drawingIndicatorInfo() ? track.drawingIndicatorInfo()->index() : -1;
    const TrackPoint *markedPoint = track.getTrackPointAtIndex(marked);
    if (!markedPoint)
        limit = qMax(limit, 0);
    else
        limit = qMax(limit, 1) - 1;

    // The visible points but the marked one, with their squared distance in degrees to the
    // marked point (or the region's centre): cheap and good enough to rank them.
    const QGeoCoordinate reference = markedPoint ? markedPoint->coordinate() : region.center();
    const bool anywhere = !region.isValid();
    QVector<std::pair<double, int>> candidates;
    int index = 0;
    const TrackSegmentList *segments = track.trackSegments();
    for (int s = 0; s < segments->count(); ++s) {
        for (const TrackPoint *point : segments->at(s)->points()) {
            if (index != marked && (anywhere || region.contains(*point))) {
                double rank = 0;
                if (reference.isValid()) {
                    const double dLat = point->latitude() - reference.latitude();
                    const double dLon = point->longitude() - reference.longitude();
                    rank = dLat * dLat + dLon * dLon;
                }
                candidates.append({rank, index});
            }
            ++index;
        }
    }
    if (candidates.size() > limit) {
        std::nth_element(candidates.begin(), candidates.begin() + limit, candidates.end());
        candidates.resize(limit);
    }
    QVector<int> indices;
    indices.reserve(candidates.size() + 1);
    for (const auto &candidate : qAsConst(candidates))
        indices.append(candidate.second);
    if (markedPoint)
        indices.append(marked);
    std::sort(indices.begin(), indices.end());
    return indices;
}
