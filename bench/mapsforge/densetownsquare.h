#pragma once

#include <QVector>

#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mftile.h"

// The tiles the Mapsforge benchmarks match against the dense town's theme: those covering a
// fixed square around the town's centre, the same area at every zoom level.

/// Half the side of the square around the town's centre, in degrees of latitude (one and a
/// half times as many degrees of longitude).
constexpr double DENSE_TOWN_SQUARE = 0.006;

/// The 256-pixel tiles of the zoom level that cover the square around the centre, row by row
/// from north to south, each from west to east.
inline QVector<MFTile> denseTownSquareTiles(const MFLatLong &centre, int zoomLevel)
{
    const int left = MFMercatorProjection::longitudeToTileX(centre.getLongitude() - DENSE_TOWN_SQUARE * 1.5, zoomLevel);
    const int right =
        MFMercatorProjection::longitudeToTileX(centre.getLongitude() + DENSE_TOWN_SQUARE * 1.5, zoomLevel);
    const int top = MFMercatorProjection::latitudeToTileY(centre.getLatitude() + DENSE_TOWN_SQUARE, zoomLevel);
    const int bottom = MFMercatorProjection::latitudeToTileY(centre.getLatitude() - DENSE_TOWN_SQUARE, zoomLevel);
    QVector<MFTile> tiles;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x)
            tiles.append(MFTile(x, y, zoomLevel, 256));
    }
    return tiles;
}
