#pragma once

#include <QSharedPointer>
#include <QVector>

#include "mapsforge/core/mfpoint.h"
#include "mapsforge/core/mftag.h"
#include "mapsforge/core/mftile.h"
#include "mapsforge/reader/mfrecordpointer.h"
#include "mapsforge/render/mfshapecontainer.h"

class MFWay;

/// A way as the renderer sees it: its tags and layer, whether it is closed, and its
/// coordinate blocks in pixels, absolute and relative to the upper-left tile it is drawn
/// for (the same as the lower-right one when one tile is rendered).
///
/// Coordinates are converted lazily, once: the absolute ones on first use, after which the
/// way record is released; the relative ones and the centre on first use of each. A container
/// belongs to the job's thread; nothing is locked.
class MFPolylineContainer : public MFShapeContainer
{
public:
    /// One block of absolute pixels, layer 0, no way record; closed when the first and the
    /// last point are exactly equal. Used for the sea area of an all-water tile.
    MFPolylineContainer(const QVector<MFPoint> &coordinates, const MFTile &upperLeft, const MFTile &lowerRight,
                        const QVector<MFTag> &tags);
    /// Tags and layer of the way; closed when its first block's ends lie within 1e-9
    /// degrees; the centre is the way's label position when it has one.
    MFPolylineContainer(const MFRecordPointer<MFWay> &way, const MFTile &upperLeft, const MFTile &lowerRight);

    MFShapeType getShapeType() const override { return MFShapeType::POLYLINE; }

    /// One block per block of the way, in absolute map pixels at the upper-left tile's zoom.
    const QVector<QVector<MFPoint>> &getCoordinatesAbsolute();
    /// The absolute blocks moved by minus the upper-left tile's origin.
    const QVector<QVector<MFPoint>> &getCoordinatesRelativeToOrigin();
    /// The label position, else the centre of the first block's bounding box; unset for a
    /// way without coordinates.
    MFPoint getCenterAbsolute();

    const QVector<MFTag> &getTags() const { return tags; }
    int getLayer() const { return layer; }
    const MFTile &getUpperLeft() const { return upperLeft; }
    const MFTile &getLowerRight() const { return lowerRight; }
    bool isClosedWay() const { return closedWay; }

private:
    MFPoint center;
    QVector<QVector<MFPoint>> coordinatesAbsolute;
    QVector<QVector<MFPoint>> coordinatesRelativeToTile;
    QVector<MFTag> tags;
    int layer;
    MFTile upperLeft;
    MFTile lowerRight;
    bool closedWay;
    MFRecordPointer<MFWay> way;
};
