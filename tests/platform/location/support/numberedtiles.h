#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

#include "platform/location/geotilespec.h"

/// Generated test tiles: each tile is filled with a colour derived from its zoom, x and y,
/// so a pixel of a screenshot tells which tile was drawn there.
namespace NumberedTiles {

QColor colourOf(int zoom, int x, int y);
inline QColor colourOf(const GeoTileSpec &spec)
{
    return colourOf(spec.zoom(), spec.x(), spec.y());
}
/// A size x size image of the tile's colour.
QImage image(const GeoTileSpec &spec, int size = 256);
/// The same image encoded as PNG.
QByteArray encoded(const GeoTileSpec &spec, int size = 256);
/// True when two colours differ by at most `tolerance` in every channel.
bool near(const QColor &a, const QColor &b, int tolerance = 3);

} // namespace NumberedTiles
