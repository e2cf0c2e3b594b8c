#include "tracks/trackrecorder.h"

void TrackRecorder::toggleTracking() {}

void TrackRecorder::showNewTrackDialog(const QGeoCoordinate &) {}

void TrackRecorder::toggleRecording() {}
