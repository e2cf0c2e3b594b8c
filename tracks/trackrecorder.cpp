#include "tracks/trackrecorder.h"

void TrackRecorder::toggleTracking() {}

void TrackRecorder::toggleRecording() {}
