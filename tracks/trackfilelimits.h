#pragma once

#include <QtGlobal>

/// The ceilings of one track file read from outside. Reading stops with an error at the first
/// one that is passed and keeps what was read before it, so a hostile or broken file costs at
/// most this much memory. The defaults hold multi-day recordings at one point a second.
struct TrackFileLimits {
    /// Bytes read from the device; also bounds every single text of the file.
    qint64 maxBytes = qint64(512) * 1024 * 1024;
    /// Nesting of elements.
    int maxDepth = 256;
    /// Points of all segments together.
    int maxPoints = 5000000;
    /// Segments (track segments and routes, or line strings).
    int maxSegments = 100000;
    /// Waypoints; a smaller maxWaypoints of the caller still drops the rest quietly.
    int maxWaypoints = 100000;
};
