#pragma once

#include <QGeoCoordinate>

/// New tracks for the track manager: a track drawn from a point of the map, position
/// tracking and the recording of a track. None of them is built yet: each call does nothing.
///
/// Life: made and owned by the track manager. GUI thread only.
class TrackRecorder
{
public:
    /// See the members of the same names of TrackManager.
    void toggleTracking();
    void showNewTrackDialog(const QGeoCoordinate &position);
    void toggleRecording();
};
