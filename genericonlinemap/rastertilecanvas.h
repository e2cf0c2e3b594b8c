#pragma once

#include <QGeoRectangle>
#include <QImage>

class MFTile;

/// The canvas that the raster map readers (RMap, Oruxmaps) draw a requested web-Mercator tile
/// on: one image per reader, kept between tiles and allocated again only when the tile size
/// changes.
class RasterTileCanvas
{
public:
    /// Makes `canvas` a fully transparent tileSize × tileSize ARGB32 image; false when the size
    /// is not positive or the image cannot be allocated.
    static bool reset(QImage *canvas, int tileSize);
    /// The tile's geographic rectangle: top-left (north, west), bottom-right (south, east).
    static QGeoRectangle geoRectangle(const MFTile &tile);
};
