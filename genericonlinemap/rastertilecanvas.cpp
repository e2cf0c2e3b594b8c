#include "genericonlinemap/rastertilecanvas.h"

#include <QGeoCoordinate>

#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mftile.h"

bool RasterTileCanvas::reset(QImage *canvas, int tileSize)
{
    if (tileSize <= 0)
        return false;
    if (canvas->isNull() || canvas->width() != tileSize || canvas->height() != tileSize)
        *canvas = QImage(tileSize, tileSize, QImage::Format_ARGB32);
    if (canvas->isNull())
        return false;
    canvas->fill(Qt::transparent);
    return true;
}

QGeoRectangle RasterTileCanvas::geoRectangle(const MFTile &tile)
{
    const MFBoundingBox box = tile.getBoundingBox();
    return QGeoRectangle(QGeoCoordinate(box.maxLatitude, box.minLongitude),
                         QGeoCoordinate(box.minLatitude, box.maxLongitude));
}
