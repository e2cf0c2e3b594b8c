#pragma once

#include <QList>
#include <QSet>
#include <QSharedPointer>

#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mftile.h"
#include "mapsforge/graphics/mfmapelementcontainer.h"
#include "mapsforge/render/mftileposition.h"

/// Label selection and the tile ranges label handling works with. Stateless; any thread.
class MFLabelLayout
{
public:
    /// Sorts labels in place, highest priority first (equal priorities in no particular
    /// order), and returns those that clash with no label kept before them, in that order.
    /// ALWAYS labels are always kept and never keep another one out.
    static QList<QSharedPointer<MFMapElementContainer>>
    collisionFreeByPriority(QList<QSharedPointer<MFMapElementContainer>> &labels);

    /// Every tile from upperLeft to lowerRight (both inclusive) at upperLeft's zoom level and
    /// tile size; empty when lowerRight lies left of or above upperLeft.
    static QSet<MFTile> tilesInRange(const MFTile &upperLeft, const MFTile &lowerRight);
    /// The tile holding the box's north-west corner.
    static MFTile upperLeftTile(const MFBoundingBox &box, int zoomLevel, int tileSize);
    /// The tile holding the box's south-east corner.
    static MFTile lowerRightTile(const MFBoundingBox &box, int zoomLevel, int tileSize);
    /// The tiles covering the box.
    static QSet<MFTile> tilesInBoundingBox(const MFBoundingBox &box, int zoomLevel, int tileSize);
    /// The tiles covering the box, rows from north to south, each from west to east, with
    /// their top-left corners relative to topLeftPoint.
    static QList<MFTilePosition> tilePositions(const MFBoundingBox &box, int zoomLevel, const MFPoint &topLeftPoint,
                                               int tileSize);
};
