#pragma once

#include <QGeoRectangle>
#include <QVector>

class Track;

/// Which points of a track get a handle on the map while it is edited: those inside the
/// visible region, at most limit of them, the ones nearest the marked point first; the
/// marked point always. Handles are map items, so a long track would make the map slow if
/// every point had one; its line still shows every point.
class TrackPointHandles
{
public:
    /// The point indices of the handles, ascending. An invalid region stands for the whole
    /// world; a limit below 1 gives the marked point alone.
    static QVector<int> select(const Track &track, const QGeoRectangle &region, int limit);
};
