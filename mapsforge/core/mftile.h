#pragma once

#include <QSet>
#include <QString>

#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mfpoint.h"
#include "mapsforge/core/mfrectangle.h"

/// One tile of the spherical Mercator pyramid: column (0 at -180°), row (0 in the north),
/// zoom level (2^zoom tiles per axis) and edge in pixels. The checking constructor warns
/// about negative or out-of-range numbers and keeps them. The origin and the bounding box
/// are computed on first use and kept in the tile, so one tile object must not be used by
/// two threads at once.
class MFTile
{
public:
    /// The default tile: numbers -1, map size 0.
    MFTile();
    MFTile(int tileX, int tileY, int zoomLevel, int tileSize);

    /// 2^zoomLevel - 1 (0 at zoom 0; 0 with a warning for a negative zoom level).
    static int getMaxTileNumber(int zoomLevel);

    bool isValid() const;
    bool equals(const MFTile &other) const;
    bool operator==(const MFTile &other) const { return equals(other); }
    bool operator!=(const MFTile &other) const { return !equals(other); }
    uint hashCode() const;

    /// The tile's top-left pixel on the whole map.
    MFPoint getOrigin() const;
    /// The tile's box in degrees, latitudes limited to the Mercator range.
    MFBoundingBox getBoundingBox() const;
    MFRectangle getBoundaryAbsolute() const;
    MFRectangle getBoundaryRelative() const;

    MFTile getLeft() const;
    MFTile getRight() const;
    MFTile getAbove() const;
    MFTile getBelow() const;
    MFTile getAboveLeft() const;
    MFTile getAboveRight() const;
    MFTile getBelowLeft() const;
    MFTile getBelowRight() const;
    /// The eight neighbours (wrapping at the map's edges); equal tiles collapse.
    QSet<MFTile> getNeighbours() const;
    MFTile getParent() const;
    int getShiftX(const MFTile &other) const;
    int getShiftY(const MFTile &other) const;

    static MFBoundingBox getBoundingBox(const MFTile &upperLeft, const MFTile &lowerRight);
    static MFRectangle getBoundaryAbsolute(const MFTile &upperLeft, const MFTile &lowerRight);
    static bool tileAreasOverlap(const MFTile &upperLeft1, const MFTile &lowerRight1, const MFTile &upperLeft2,
                                 const MFTile &lowerRight2);

    QString toString() const;

    qint64 mapSize;
    int tileSize;
    int tileX;
    int tileY;
    int zoomLevel;

private:
    mutable MFBoundingBox m_boundingBox;
    mutable MFPoint m_origin;
};

uint qHash(const MFTile &tile, uint seed = 0);
