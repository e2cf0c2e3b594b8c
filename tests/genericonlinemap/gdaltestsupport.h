#pragma once

#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QtTest>

// The GDAL tools (gdal-bin) by which provider tests check whole tiles, and the arguments that
// warp a raster onto one web-Mercator tile of 256 pixels.
namespace gdaltest {

struct Tools {
    QString dem = QStandardPaths::findExecutable(QStringLiteral("gdaldem"));
    QString warp = QStandardPaths::findExecutable(QStringLiteral("gdalwarp"));
    QString translate = QStandardPaths::findExecutable(QStringLiteral("gdal_translate"));

    bool complete() const { return !dem.isEmpty() && !warp.isEmpty() && !translate.isEmpty(); }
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

// Declares `tools` (gdaltest::Tools) in the calling test function; without all three tools the
// test is skipped, and fails in CI, where gdal-bin is always installed.
#define GDALTEST_REQUIRE_TOOLS(tools) \
    const gdaltest::Tools tools; \
    do { \
        if (!(tools).complete()) { \
            if (!qEnvironmentVariableIsEmpty("CI")) \
                QFAIL("gdal-bin is needed in CI"); \
            QSKIP("gdal-bin is not installed"); \
        } \
    } while (false)
