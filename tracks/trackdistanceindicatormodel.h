#pragma once

#include <QPointer>

#include "models/qqmlobjectlistmodel.h"
#include "tracks/trackdistanceindicator.h"

class Track;

/// The distance labels along one track: one label each time the distance walked from the
/// track's start (its end when reversed, or the point nearest its routeStartPosition) reaches
/// another interval, labelled with the distance in whole long display units.
///
/// Life: the model watches its track through a guarded pointer and never owns it; once the
/// track is gone every rebuild leaves the model empty. The labels are the model's children.
class TrackDistanceIndicatorModel : public QQmlObjectListModel<TrackDistanceIndicator>
{
    Q_OBJECT

public:
    explicit TrackDistanceIndicatorModel(Track *track, QObject *parent = nullptr);

    Track *track() const { return m_track; }

public slots:
    /// Rebuilds the labels, one every distanceMeter metres. An interval that is not a finite
    /// positive number places none (it would otherwise put a label on every point).
    void updateIndicators(bool reverseDirection, double distanceMeter);

private:
    QPointer<Track> m_track;
};
