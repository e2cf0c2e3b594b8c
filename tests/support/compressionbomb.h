#pragma once

#include <QByteArray>

/// The wrappers an HTTP body is compressed in: "Content-Encoding: gzip" and "deflate" (zlib).
enum class BombEncoding {
    Gzip,
    Deflate
};

/// A valid compressed body of inflatedBytes zero bytes (rounded up to whole MiB), about a
/// thousandth of that size: a compression bomb. Built from one compressed MiB repeated, so
/// that even gigabytes take a moment and no memory beyond the result.
QByteArray compressionBomb(BombEncoding encoding, qint64 inflatedBytes);
