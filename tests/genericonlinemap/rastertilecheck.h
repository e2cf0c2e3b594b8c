#pragma once

// Helpers of the raster map tests that compare a drawn web-Mercator tile with GDAL's warp of
// the map's source image.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cmath>

// The count of fully opaque pixels.
inline int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
    }
    return count;
}

// The bounding rectangle of the opaque pixels.
inline QRect opaqueBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 255)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// GDAL's warp of the map's source image onto web-Mercator tile (x, y, zoom) of 256 pixels,
// as PNG with an alpha channel; null when it fails.
inline QImage gdalWarpTile(const QString &sourceTif, const QString &folder, int x, int y, int zoom)
{
    const double world = 2 * 20037508.342789244;
    const double size = world / (1 << zoom);
    const double west = -world / 2 + x * size;
    const double north = world / 2 - y * size;
    const QString warped = folder + QStringLiteral("/warped.tif");
    const QString png = folder + QStringLiteral("/warped.png");
    QFile::remove(warped);
    QFile::remove(png);
    const auto run = [](const QString &program, const QStringList &arguments) {
        QProcess process;
        process.start(program, arguments);
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    };
    const QStringList warp{QStringLiteral("-q"),
                           QStringLiteral("-t_srs"),
                           QStringLiteral("EPSG:3857"),
                           QStringLiteral("-te"),
                           QString::number(west, 'f', 6),
                           QString::number(north - size, 'f', 6),
                           QString::number(west + size, 'f', 6),
                           QString::number(north, 'f', 6),
                           QStringLiteral("-ts"),
                           QStringLiteral("256"),
                           QStringLiteral("256"),
                           QStringLiteral("-r"),
                           QStringLiteral("bilinear"),
                           QStringLiteral("-dstalpha"),
                           sourceTif,
                           warped};
    if (!run(QStringLiteral("gdalwarp"), warp)
        || !run(QStringLiteral("gdal_translate"),
                {QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("PNG"), warped, png}))
        return QImage();
    return QImage(png).convertToFormat(QImage::Format_ARGB32);
}

// Why a drawn tile differs from GDAL's warp of the same source: the opaque areas must agree
// within 2 pixels at every edge and the colours of the pixels opaque in both within a mean of
// maxMean per channel. Empty when they agree.
inline QString gdalComparisonFailure(const QImage &ours, const QImage &theirs, double maxMean)
{
    if (ours.size() != theirs.size())
        return QStringLiteral("sizes differ");
    const QRect ourBounds = opaqueBounds(ours);
    const QRect theirBounds = opaqueBounds(theirs);
    if (ourBounds.isEmpty())
        return QStringLiteral("nothing drawn");
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    if (!near(ourBounds.left(), theirBounds.left()) || !near(ourBounds.right(), theirBounds.right())
        || !near(ourBounds.top(), theirBounds.top()) || !near(ourBounds.bottom(), theirBounds.bottom())) {
        return QStringLiteral("ours %1,%2 %3x%4, GDAL %5,%6 %7x%8")
            .arg(ourBounds.x())
            .arg(ourBounds.y())
            .arg(ourBounds.width())
            .arg(ourBounds.height())
            .arg(theirBounds.x())
            .arg(theirBounds.y())
            .arg(theirBounds.width())
            .arg(theirBounds.height());
    }

    double difference[3] = {0, 0, 0};
    int compared = 0;
    for (int py = 0; py < ours.height(); ++py) {
        for (int px = 0; px < ours.width(); ++px) {
            const QRgb a = ours.pixel(px, py);
            const QRgb b = theirs.pixel(px, py);
            if (qAlpha(a) != 255 || qAlpha(b) != 255)
                continue;
            difference[0] += std::abs(qRed(a) - qRed(b));
            difference[1] += std::abs(qGreen(a) - qGreen(b));
            difference[2] += std::abs(qBlue(a) - qBlue(b));
            ++compared;
        }
    }
    if (compared == 0)
        return QStringLiteral("no pixel opaque in both");
    for (double channel : difference) {
        const double mean = channel / compared;
        if (mean > maxMean)
            return QStringLiteral("mean difference %1").arg(mean);
    }
    return QString();
}
