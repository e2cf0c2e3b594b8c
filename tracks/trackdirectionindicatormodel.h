#pragma once

#include <QPointer>

#include "models/qqmlobjectlistmodel.h"
#include "tracks/trackdirectionindicator.h"

class Track;

/// The direction arrows along one track: about one arrow every spacing of the track's
/// stored length, at most 1000, each on the first track point that reaches its spacing.
///
/// Life: the model watches its track through a guarded pointer and never owns it; once the
/// track is gone every rebuild leaves the model empty. The arrows are the model's children.
class TrackDirectionIndicatorModel : public QQmlObjectListModel<TrackDirectionIndicator>
{
    Q_OBJECT

public:
    /// The most arrows along one track.
    static constexpr int MAX_ARROWS = 1000;
    /// The track length that earns one arrow, in metres.
    static constexpr int METERS_PER_ARROW = 1200;

    explicit TrackDirectionIndicatorModel(Track *track, QObject *parent = nullptr);

    Track *track() const { return m_track; }

public slots:
    /// Rebuilds the arrows from the track's points as they are now; reverseDirection turns
    /// every arrow back toward the point before it (the track is followed from its end).
    void updateIndicators(bool reverseDirection);

private:
    QPointer<Track> m_track;
};
