#pragma once

#include <QByteArray>
#include <QImage>

/// Decodes encoded tiles with a bound on their size: the image header is read first and an
/// image whose declared side exceeds the limit is refused before any pixel is decoded, so
/// a small file that claims a huge image never allocates it. Only the raster formats of tiles
/// are decoded (PNG, JPEG, WebP, GIF, BMP), told from the content: a tile in any other format
/// Qt could read (SVG, TIFF, XPM, ...) is no image, since parsing it could take long or much
/// memory. Any thread.
class GeoTileImageDecoder
{
public:
    enum Result {
        R_Ok,       ///< decoded
        R_NotImage, ///< no tile format recognised, or the data does not decode
        R_TooLarge  ///< the header declares a side above the limit
    };

    /// Tiles from outside may be at most this many times the tile side in each direction.
    static constexpr int MAX_SIDE_FACTOR = 4;

    /// The largest side accepted for tiles of this side (at least one pixel).
    static int maxSideFor(int tileSide);
    /// The tile format of the data by its first bytes ("png", "jpeg", "webp", "gif" or
    /// "bmp"); empty for anything else.
    static QByteArray formatOf(const QByteArray &bytes);
    /// True when the header of the data declares a side above maxSide (no decoding).
    static bool declaresTooLarge(const QByteArray &bytes, int maxSide);
    /// Decodes the data into *image unless its header declares a side above maxSide.
    static Result decode(const QByteArray &bytes, int maxSide, QImage *image);
};
