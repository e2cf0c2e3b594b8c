#pragma once

#include "models/qqmlobjectlistmodel.h"
#include "tracks/tracksegment.h"

/// The list model of the segments of one track.
class TrackSegmentList : public QQmlObjectListModel<TrackSegment>
{
    Q_OBJECT

public:
    explicit TrackSegmentList(QObject *parent = nullptr)
        : QQmlObjectListModel<TrackSegment>(parent)
    {
    }
};
