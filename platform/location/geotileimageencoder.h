#pragma once

#include <QByteArray>
#include <QImage>

/// Encodes drawn tiles as PNG for the caches, losslessly: GeoTileImageDecoder reads back
/// every pixel as it was drawn. Any thread.
class GeoTileImageEncoder
{
public:
    enum Level {
        /// zlib's default level: the smallest files, for tiles encoded once and kept long.
        L_Default,
        /// zlib's fastest level: about the size of the default for a fraction of its time.
        L_Fastest
    };

    /// Replaces *data with the image as PNG; false when encoding fails (*data then holds
    /// what was written before the failure).
    static bool encodePng(const QImage &image, QByteArray *data, Level level);
};
