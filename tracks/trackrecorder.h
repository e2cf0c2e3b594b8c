#pragma once

#include <QPointer>

class GlobalSettings;
class KeyValueItem;
class Track;
class TrackManager;

/// Position tracking and the recording of tracks for the track manager: which track a
/// recording writes into, and editingMode kept in step with the sensor manager, which does
/// the recording itself.
///
/// Starting a recording while the last edited or recorded track (lastEditTrackId) is listed
/// asks how: a new track, the last track continued, a new segment of it, or a new track with
/// the last one taken off the map. Without such a track a new one, named with the current
/// time, records at once.
///
/// Life: made and owned by the track manager; the choice is the manager's child and its
/// request the manager's signal. GUI thread only.
class TrackRecorder
{
public:
    /// The values of the rows of the recording choice.
    enum RecordingChoice : int {
        RC_NewTrack = 0,
        RC_NewTrackUnloadLast = 1,
        RC_ContinueTrack = 2,
        RC_NewSegment = 3,
    };

    TrackRecorder(TrackManager *manager, GlobalSettings *settings);

    /// See the members of the same names of TrackManager.
    void toggleTracking();
    void startTrackRecording(Track *track);
    void stopTrackRecording();
    void toggleRecording();
    /// The sensor manager's isRecordingChanged: a recording it ended ends the recording mode.
    void onRecordingChanged(bool isRecording);

private:
    /// A new track named with the current time, shown as the recorded track.
    Track *createRecordingTrack();
    /// The track to continue, shown as the recorded track with its details when it is not
    /// on the map.
    Track *showWithDetails(Track *track);
    /// The answer of the choice: null for none; lastTrack is null when it was deleted meanwhile.
    void applyChoice(KeyValueItem *selected, Track *lastTrack);

    TrackManager *m_manager;
    QPointer<GlobalSettings> m_settings;
};
