#include "platform/location/geotilecache.h"

#include "platform/location/locationlogging.h"

GeoTileCache::GeoTileCache(QObject *parent)
    : QObject(parent)
{
}

GeoTileCache::~GeoTileCache() = default;

void GeoTileCache::handleError(const GeoTileSpec &spec, const QString &errorString)
{
    qCWarning(lcLocation).noquote() << "tile cache:" << spec.toString() << ':' << errorString;
}

void GeoTileCache::printStats() {}

#include "moc_geotilecache.cpp"
