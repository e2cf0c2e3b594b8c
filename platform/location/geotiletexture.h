#pragma once

#include <QImage>
#include <QSharedPointer>

#include "platform/location/geotilespec.h"

/// One decoded tile as the cache hands it to a map: its spec, the image and whether a
/// scene-graph texture has been made from it. Shared between the cache and the maps.
struct GeoTileTexture {
    GeoTileSpec spec;
    QImage image;
    bool textureBound = false;
};

using GeoTileTexturePtr = QSharedPointer<GeoTileTexture>;
