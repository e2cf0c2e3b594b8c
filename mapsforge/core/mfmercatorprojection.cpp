#include "mapsforge/core/mfmercatorprojection.h"

#include <cmath>

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/core/mfmathconstants.h"
#include "mapsforge/core/mftile.h"

namespace {

using MFMathConstants::DEGREES_TO_RADIANS;
using MFMathConstants::LN_2;
using MFMathConstants::PI;
constexpr double TWO_PI = 6.283185307179586;
constexpr double FOUR_PI = 12.566370614359172;
constexpr int DEFAULT_TILE_SIZE = 256;

double clampToTile(double pixel, int tileSize, double maxTile)
{
    return std::min(std::max(pixel / tileSize, 0.0), maxTile);
}

} // namespace

qint64 MFMercatorProjection::getMapSize(int zoomLevel, int tileSize)
{
    if (zoomLevel < 0) {
        qCWarning(lcMapsforge).nospace() << "zoom level must not be negative: " << zoomLevel;
        return 0;
    }
    return qint64(tileSize) << zoomLevel;
}

qint64 MFMercatorProjection::getMapSizeWithScaleFactor(double scaleFactor, int tileSize)
{
    if (scaleFactor < 1.0)
        qCWarning(lcMapsforge).nospace() << "scale factor must not < 1 " << scaleFactor;
    return qint64(std::pow(2.0, scaleFactorToZoomLevel(scaleFactor)) * tileSize);
}

double MFMercatorProjection::scaleFactorToZoomLevel(double scaleFactor)
{
    return std::log(scaleFactor) / LN_2;
}

double MFMercatorProjection::zoomLevelToScaleFactor(int zoomLevel)
{
    return std::pow(2.0, zoomLevel);
}

double MFMercatorProjection::calculateGroundResolution(double latitude, qint64 mapSize)
{
    return std::cos(latitude * DEGREES_TO_RADIANS) * EARTH_CIRCUMFERENCE / double(mapSize);
}

double MFMercatorProjection::calculateGroundResolutionWithScaleFactor(double latitude, double scaleFactor, int tileSize)
{
    return calculateGroundResolution(latitude, getMapSizeWithScaleFactor(scaleFactor, tileSize));
}

double MFMercatorProjection::metersToPixels(float meters, double latitude, qint64 mapSize)
{
    return meters / calculateGroundResolution(latitude, mapSize);
}

double MFMercatorProjection::metersToPixelsWithScaleFactor(float meters, double latitude, double scaleFactor,
                                                           int tileSize)
{
    return meters / calculateGroundResolutionWithScaleFactor(latitude, scaleFactor, tileSize);
}

double MFMercatorProjection::longitudeToPixelX(double longitude, qint64 mapSize)
{
    return (longitude + 180.0) / 360.0 * double(mapSize);
}

double MFMercatorProjection::longitudeToPixelX(double longitude, int zoomLevel, int tileSize)
{
    return longitudeToPixelX(longitude, getMapSize(zoomLevel, tileSize));
}

double MFMercatorProjection::longitudeToPixelXWithScaleFactor(double longitude, double scaleFactor, int tileSize)
{
    return longitudeToPixelX(longitude, getMapSizeWithScaleFactor(scaleFactor, tileSize));
}

double MFMercatorProjection::latitudeToPixelY(double latitude, qint64 mapSize)
{
    const double sinLatitude = std::sin(latitude * DEGREES_TO_RADIANS);
    const double size = double(mapSize);
    const double pixelY = (0.5 - std::log((1.0 + sinLatitude) / (1.0 - sinLatitude)) / FOUR_PI) * size;
    if (std::isnan(pixelY) || pixelY <= 0.0)
        return 0.0;
    return pixelY > size ? size : pixelY;
}

double MFMercatorProjection::latitudeToPixelY(double latitude, int zoomLevel, int tileSize)
{
    return latitudeToPixelY(latitude, getMapSize(zoomLevel, tileSize));
}

double MFMercatorProjection::latitudeToPixelYWithScaleFactor(double latitude, double scaleFactor, int tileSize)
{
    return latitudeToPixelY(latitude, getMapSizeWithScaleFactor(scaleFactor, tileSize));
}

MFPoint MFMercatorProjection::getPixel(const MFLatLong &latLong, qint64 mapSize)
{
    return MFPoint(longitudeToPixelX(latLong.longitude, mapSize), latitudeToPixelY(latLong.latitude, mapSize));
}

MFPoint MFMercatorProjection::getPixelWithScaleFactor(const MFLatLong &latLong, double scaleFactor, int tileSize)
{
    return MFPoint(longitudeToPixelXWithScaleFactor(latLong.longitude, scaleFactor, tileSize),
                   latitudeToPixelYWithScaleFactor(latLong.latitude, scaleFactor, tileSize));
}

MFPoint MFMercatorProjection::getPixelRelative(const MFLatLong &latLong, qint64 mapSize, double x, double y)
{
    return MFPoint(longitudeToPixelX(latLong.longitude, mapSize) - x, latitudeToPixelY(latLong.latitude, mapSize) - y);
}

MFPoint MFMercatorProjection::getPixelRelative(const MFLatLong &latLong, qint64 mapSize, const MFPoint &origin)
{
    return getPixelRelative(latLong, mapSize, origin.x, origin.y);
}

MFPoint MFMercatorProjection::getPixelAbsolute(const MFLatLong &latLong, qint64 mapSize)
{
    return getPixelRelative(latLong, mapSize, 0.0, 0.0);
}

MFPoint MFMercatorProjection::getPixelRelativeToTile(const MFLatLong &latLong, const MFTile &tile)
{
    return getPixelRelative(latLong, tile.mapSize, tile.getOrigin());
}

double MFMercatorProjection::pixelXToLongitude(double pixelX, qint64 mapSize)
{
    if (pixelX < 0.0 || pixelX > double(mapSize))
        qCWarning(lcMapsforge).nospace() << "invalid pixelX coordinate " << mapSize << ": " << pixelX;
    return 360.0 * (pixelX / double(mapSize) - 0.5);
}

double MFMercatorProjection::pixelXToLongitudeWithScaleFactor(double pixelX, double scaleFactor, int tileSize)
{
    const qint64 mapSize = getMapSizeWithScaleFactor(scaleFactor, tileSize);
    if (pixelX < 0.0 || pixelX > double(mapSize))
        qCWarning(lcMapsforge).nospace() << "invalid pixelX coordinate at zoom level " << scaleFactor << ": " << pixelX;
    return 360.0 * (pixelX / double(mapSize) - 0.5);
}

double MFMercatorProjection::pixelYToLatitude(double pixelY, qint64 mapSize)
{
    if (pixelY < 0.0 || pixelY > double(mapSize))
        qCWarning(lcMapsforge).nospace() << "invalid pixelY coordinate " << mapSize << ": " << pixelY;
    const double y = 0.5 - pixelY / double(mapSize);
    return 90.0 - 360.0 * std::atan(std::exp(-y * TWO_PI)) / PI;
}

double MFMercatorProjection::pixelYToLatitudeWithScaleFactor(double pixelY, double scaleFactor, int tileSize)
{
    const qint64 mapSize = getMapSizeWithScaleFactor(scaleFactor, tileSize);
    if (pixelY < 0.0 || pixelY > double(mapSize))
        qCWarning(lcMapsforge).nospace() << "invalid pixelY coordinate at zoom level " << scaleFactor << ": " << pixelY;
    const double y = 0.5 - pixelY / double(mapSize);
    return 90.0 - 360.0 * std::atan(std::exp(-y * TWO_PI)) / PI;
}

MFLatLong MFMercatorProjection::fromPixels(double pixelX, double pixelY, qint64 mapSize)
{
    const double longitude = pixelXToLongitude(pixelX, mapSize);
    return MFLatLong(pixelYToLatitude(pixelY, mapSize), longitude);
}

MFLatLong MFMercatorProjection::fromPixelsWithScaleFactor(double pixelX, double pixelY, double scaleFactor,
                                                          int tileSize)
{
    const double longitude = pixelXToLongitudeWithScaleFactor(pixelX, scaleFactor, tileSize);
    return MFLatLong(pixelYToLatitudeWithScaleFactor(pixelY, scaleFactor, tileSize), longitude);
}

qint64 MFMercatorProjection::tileToPixel(qint64 tileNumber, int tileSize)
{
    return tileNumber * tileSize;
}

int MFMercatorProjection::pixelToTile(double pixel, int zoomLevel, int tileSize)
{
    return int(clampToTile(pixel, tileSize, std::pow(2.0, zoomLevel) - 1.0));
}

int MFMercatorProjection::pixelXToTileXWithScaleFactor(double pixelX, double scaleFactor, int tileSize)
{
    return int(clampToTile(pixelX, tileSize, scaleFactor - 1.0));
}

int MFMercatorProjection::pixelYToTileYWithScaleFactor(double pixelY, double scaleFactor, int tileSize)
{
    return int(clampToTile(pixelY, tileSize, scaleFactor - 1.0));
}

int MFMercatorProjection::longitudeToTileX(double longitude, int zoomLevel)
{
    return pixelToTile(longitudeToPixelX(longitude, zoomLevel, DEFAULT_TILE_SIZE), zoomLevel, DEFAULT_TILE_SIZE);
}

int MFMercatorProjection::latitudeToTileY(double latitude, int zoomLevel)
{
    return pixelToTile(latitudeToPixelY(latitude, zoomLevel, DEFAULT_TILE_SIZE), zoomLevel, DEFAULT_TILE_SIZE);
}

int MFMercatorProjection::longitudeToTileXWithScaleFactor(double longitude, double scaleFactor)
{
    const double pixelX = longitudeToPixelXWithScaleFactor(longitude, scaleFactor, DEFAULT_TILE_SIZE);
    return int(clampToTile(pixelX, DEFAULT_TILE_SIZE, scaleFactor - 1.0));
}

int MFMercatorProjection::latitudeToTileYWithScaleFactor(double latitude, double scaleFactor)
{
    const double pixelY = latitudeToPixelYWithScaleFactor(latitude, scaleFactor, DEFAULT_TILE_SIZE);
    return int(clampToTile(pixelY, DEFAULT_TILE_SIZE, scaleFactor - 1.0));
}

double MFMercatorProjection::tileXToLongitude(qint64 tileX, int zoomLevel)
{
    return pixelXToLongitude(double(tileX * DEFAULT_TILE_SIZE), getMapSize(zoomLevel, DEFAULT_TILE_SIZE));
}

double MFMercatorProjection::tileYToLatitude(qint64 tileY, int zoomLevel)
{
    return pixelYToLatitude(double(tileY * DEFAULT_TILE_SIZE), getMapSize(zoomLevel, DEFAULT_TILE_SIZE));
}

double MFMercatorProjection::tileXToLongitudeWithScaleFactor(qint64 tileX, double scaleFactor)
{
    return pixelXToLongitudeWithScaleFactor(double(tileX * DEFAULT_TILE_SIZE), scaleFactor, DEFAULT_TILE_SIZE);
}

double MFMercatorProjection::tileYToLatitudeWithScaleFactor(qint64 tileY, double scaleFactor)
{
    return pixelYToLatitudeWithScaleFactor(double(tileY * DEFAULT_TILE_SIZE), scaleFactor, DEFAULT_TILE_SIZE);
}
