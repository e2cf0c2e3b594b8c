#pragma once

#include <QString>

/// Fills the URL templates of online and WMS maps. Placeholders are replaced wherever they
/// occur, case-sensitively, in a fixed order; other text stays as it is (no escaping).
class TileUrlTemplate
{
public:
    /// "{x}", "{y}" (row from the north), "{z}" and "{ts}" (tile size), in that order.
    static QString onlineUrl(const QString &urlTemplate, int x, int y, int zoom, int tileSize);
    /// "{minlon}", "{maxlat}", "{maxlon}", "{minlat}" with the tile's edges (six decimals;
    /// degrees, or spherical Mercator metres when mercatorMetres is set), then "{ts}".
    static QString wmsUrl(const QString &urlTemplate, int x, int y, int zoom, int tileSize, bool mercatorMetres);
};
