#pragma once

/// Position tracking and the recording of a track for the track manager. Neither is built
/// yet: each call does nothing.
///
/// Life: made and owned by the track manager. GUI thread only.
class TrackRecorder
{
public:
    /// See the members of the same names of TrackManager.
    void toggleTracking();
    void toggleRecording();
};
