#pragma once

#include <QString>

// What the track benchmarks share: the generated long GPX file and the resident-size
// readings of this process.
namespace trackbench {

/// Writes a GPX file as devices write it: a few waypoints, then one track with one segment
/// of count points (lat, lon, ele and time each), written in chunks so that the generator
/// never holds the file whole. False when the file cannot be written.
bool generateGpx(const QString &path, int count);

/// A size field of /proc/self/status ("VmRSS", "VmHWM") in kilobytes; -1 when unreadable.
qint64 statusKilobytes(const char *field);

/// Starts a new peak: VmHWM falls back to the current resident size.
void resetPeakResident();

} // namespace trackbench
