#pragma once

#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mfpoint.h"

class MFTile;

/// Conversions of the spherical Mercator tile pyramid between degrees, pixels of the whole
/// map and tile numbers, at a whole zoom level or at a scale factor (2^zoom). Pixels have
/// their origin at the north-west corner; x grows eastwards, y southwards. Stateless; any
/// thread may call it. Out-of-range pixels are warned about and converted all the same.
class MFMercatorProjection
{
public:
    static constexpr double EARTH_CIRCUMFERENCE = 40075016.686;
    static constexpr double LATITUDE_MAX = 85.05112877980659;
    static constexpr double LATITUDE_MIN = -LATITUDE_MAX;

    static qint64 getMapSize(int zoomLevel, int tileSize);
    static qint64 getMapSizeWithScaleFactor(double scaleFactor, int tileSize);
    static double scaleFactorToZoomLevel(double scaleFactor);
    static double zoomLevelToScaleFactor(int zoomLevel);

    static double calculateGroundResolution(double latitude, qint64 mapSize);
    static double calculateGroundResolutionWithScaleFactor(double latitude, double scaleFactor, int tileSize);
    static double metersToPixels(float meters, double latitude, qint64 mapSize);
    static double metersToPixelsWithScaleFactor(float meters, double latitude, double scaleFactor, int tileSize);

    static double longitudeToPixelX(double longitude, qint64 mapSize);
    static double longitudeToPixelX(double longitude, int zoomLevel, int tileSize);
    static double longitudeToPixelXWithScaleFactor(double longitude, double scaleFactor, int tileSize);
    /// Clamped to 0 … mapSize.
    static double latitudeToPixelY(double latitude, qint64 mapSize);
    static double latitudeToPixelY(double latitude, int zoomLevel, int tileSize);
    static double latitudeToPixelYWithScaleFactor(double latitude, double scaleFactor, int tileSize);

    static MFPoint getPixel(const MFLatLong &latLong, qint64 mapSize);
    static MFPoint getPixelWithScaleFactor(const MFLatLong &latLong, double scaleFactor, int tileSize);
    static MFPoint getPixelRelative(const MFLatLong &latLong, qint64 mapSize, double x, double y);
    static MFPoint getPixelRelative(const MFLatLong &latLong, qint64 mapSize, const MFPoint &origin);
    static MFPoint getPixelAbsolute(const MFLatLong &latLong, qint64 mapSize);
    static MFPoint getPixelRelativeToTile(const MFLatLong &latLong, const MFTile &tile);

    static double pixelXToLongitude(double pixelX, qint64 mapSize);
    static double pixelXToLongitudeWithScaleFactor(double pixelX, double scaleFactor, int tileSize);
    static double pixelYToLatitude(double pixelY, qint64 mapSize);
    static double pixelYToLatitudeWithScaleFactor(double pixelY, double scaleFactor, int tileSize);
    static MFLatLong fromPixels(double pixelX, double pixelY, qint64 mapSize);
    static MFLatLong fromPixelsWithScaleFactor(double pixelX, double pixelY, double scaleFactor, int tileSize);

    static qint64 tileToPixel(qint64 tileNumber, int tileSize);
    static int pixelToTile(double pixel, int zoomLevel, int tileSize);
    static int pixelXToTileXWithScaleFactor(double pixelX, double scaleFactor, int tileSize);
    static int pixelYToTileYWithScaleFactor(double pixelY, double scaleFactor, int tileSize);
    /// The column and row of the 256-pixel tile that holds the coordinate.
    static int longitudeToTileX(double longitude, int zoomLevel);
    static int latitudeToTileY(double latitude, int zoomLevel);
    static int longitudeToTileXWithScaleFactor(double longitude, double scaleFactor);
    static int latitudeToTileYWithScaleFactor(double latitude, double scaleFactor);
    /// The western edge of the column and the northern edge of the row (256-pixel tiles).
    static double tileXToLongitude(qint64 tileX, int zoomLevel);
    static double tileYToLatitude(qint64 tileY, int zoomLevel);
    static double tileXToLongitudeWithScaleFactor(qint64 tileX, double scaleFactor);
    static double tileYToLatitudeWithScaleFactor(qint64 tileY, double scaleFactor);
};
