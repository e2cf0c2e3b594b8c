#pragma once

#include <QStandardPaths>
#include <QString>
#include <QStringList>

// The GDAL tools (gdal-bin) by which provider tests check whole tiles, and the arguments that
// warp a raster onto one web-Mercator tile of 256 pixels. Tests ask for the tools with
// REQUIRE_TOOLS (support/requiredtool.h) first.
namespace gdaltest {

struct Tools {
    QString dem = QStandardPaths::findExecutable(QStringLiteral("gdaldem"));
    QString warp = QStandardPaths::findExecutable(QStringLiteral("gdalwarp"));
    QString translate = QStandardPaths::findExecutable(QStringLiteral("gdal_translate"));
};

/// gdalwarp arguments that resample source (bilinear) onto tile x, y of the zoom in
/// EPSG:3857, 256 x 256 pixels, written to target; the extent is moved shiftPixels of the
/// tile's pixels to the north-west.
inline QStringList warpToTile(int x, int y, int zoom, double shiftPixels, const QString &source, const QString &target)
{
    const double world = 20037508.342789244;
    const double size = 2 * world / double(1 << zoom);
    const double shift = shiftPixels * size / 256;
    return {QStringLiteral("-q"),
            QStringLiteral("-r"),
            QStringLiteral("bilinear"),
            QStringLiteral("-t_srs"),
            QStringLiteral("EPSG:3857"),
            QStringLiteral("-te"),
            QString::number(-world + x * size - shift, 'f', 6),
            QString::number(world - (y + 1) * size + shift, 'f', 6),
            QString::number(-world + (x + 1) * size - shift, 'f', 6),
            QString::number(world - y * size + shift, 'f', 6),
            QStringLiteral("-ts"),
            QStringLiteral("256"),
            QStringLiteral("256"),
            source,
            target};
}

} // namespace gdaltest
