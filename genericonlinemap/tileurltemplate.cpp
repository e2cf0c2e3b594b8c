#include "genericonlinemap/tileurltemplate.h"

#include <cmath>

#include "mapsforge/core/mftile.h"

namespace {

constexpr double PI = 3.141592653589793;
constexpr double MERCATOR_HALF_EXTENT = 20037508.34;
constexpr double METRES_PER_DEGREE = 111319.490778;
constexpr int BOX_TILE_SIZE = 256;

double longitudeToMetres(double longitude)
{
    return longitude * MERCATOR_HALF_EXTENT / 180.0;
}

double latitudeToMetres(double latitude)
{
    return std::log(std::tan((latitude + 90.0) * PI / 360.0)) / (PI / 180.0) * METRES_PER_DEGREE;
}

// Six decimals; a value that rounds to zero is written without a minus sign.
QString edge(double value)
{
    return QString::number(std::abs(value) < 5e-7 ? 0.0 : value, 'f', 6);
}

} // namespace

QString TileUrlTemplate::onlineUrl(const QString &urlTemplate, int x, int y, int zoom, int tileSize)
{
    QString url = urlTemplate;
    url.replace(QLatin1String("{x}"), QString::number(x));
    url.replace(QLatin1String("{y}"), QString::number(y));
    url.replace(QLatin1String("{z}"), QString::number(zoom));
    url.replace(QLatin1String("{ts}"), QString::number(tileSize));
    return url;
}

QString TileUrlTemplate::wmsUrl(const QString &urlTemplate, int x, int y, int zoom, int tileSize, bool mercatorMetres)
{
    const MFBoundingBox box = MFTile(x, y, zoom, BOX_TILE_SIZE).getBoundingBox();
    double west = box.minLongitude;
    double north = box.maxLatitude;
    double east = box.maxLongitude;
    double south = box.minLatitude;
    if (mercatorMetres) {
        west = longitudeToMetres(west);
        east = longitudeToMetres(east);
        north = latitudeToMetres(north);
        south = latitudeToMetres(south);
    }
    QString url = urlTemplate;
    url.replace(QLatin1String("{minlon}"), edge(west));
    url.replace(QLatin1String("{maxlat}"), edge(north));
    url.replace(QLatin1String("{maxlon}"), edge(east));
    url.replace(QLatin1String("{minlat}"), edge(south));
    url.replace(QLatin1String("{ts}"), QString::number(tileSize));
    return url;
}
