// RMap tiles: RMapFile::getTile against a bare loop of the same decoding and drawing.
//
// The tile of the utm-north test map (tests/data/rmap/make_rmap.py) where four source tiles
// of the full image touch the requested one. getTile chooses the layer, projects the tile's
// box, tests the footprints of the source tiles in its range, reads the four that touch it
// from the file, decodes and warps them. The baseline decodes the same four JPEG tiles from
// memory with QImage and draws them with the same transforms on a QPainter, everything else
// computed before the clock starts. Goal: within 1.3x. (Decoding the whole range with its
// margin of five tiles first would take at least 121 decodes per tile on a large map.)
//
// Prints the best of a few rounds for each, the decodes per tile and the ratio.

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "genericonlinemap/rmap/rmapfile.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mfpoint.h"
#include "mapsforge/core/mftile.h"
#include "settings/units/projectiontransform.h"
#include "support/testpaths.h"

namespace {

constexpr int TILE_SIZE = 256;
constexpr int ZOOM = 15;
constexpr int DRAWS = 300;
constexpr int ROUNDS = 5;

struct SourceTile {
    QByteArray jpeg;
    QTransform transform;
};

struct Request {
    int x = -1;
    int y = -1;
};

// The first tile of ZOOM over the map for which getTile reads exactly four source tiles.
Request findRequest(RMapFile &file)
{
    const QGeoRectangle box = file.getBoundingBox();
    const int x0 = MFMercatorProjection::longitudeToTileX(box.topLeft().longitude(), ZOOM);
    const int x1 = MFMercatorProjection::longitudeToTileX(box.bottomRight().longitude(), ZOOM);
    const int y0 = MFMercatorProjection::latitudeToTileY(box.topLeft().latitude(), ZOOM);
    const int y1 = MFMercatorProjection::latitudeToTileY(box.bottomRight().latitude(), ZOOM);
    for (int y = y0 + 1; y < y1; ++y) {
        for (int x = x0 + 1; x < x1; ++x) {
            const int before = file.getTileReadCount();
            file.getTile(x, y, ZOOM, TILE_SIZE, true);
            if (file.getTileReadCount() - before == 4)
                return {x, y};
        }
    }
    return {};
}

// The JPEG tiles of layer 0 that land on the requested tile, each with the transform that
// puts its image there: from its four corners, projected, as getTile places them.
QVector<SourceTile> sourceTiles(const QString &path, const RMapFile &file, const Request &request)
{
    QFile data(path);
    data.open(QIODevice::ReadOnly);
    const QByteArray bytes = data.readAll();
    const RMapLayer &layer = file.getLayers().first();
    const MFTile tile(request.x, request.y, ZOOM, TILE_SIZE);
    const qint64 mapSize = MFMercatorProjection::getMapSize(ZOOM, TILE_SIZE);
    const MFPoint origin = tile.getOrigin();
    const int rem =
        layer.height % file.getTileHeight() == 0 ? file.getTileHeight() : layer.height % file.getTileHeight();
    const auto toPixel = [&](double x, double y) {
        file.getMapProjection()->inverse(x, y);
        return QPointF(MFMercatorProjection::longitudeToPixelX(x, mapSize) - origin.x,
                       MFMercatorProjection::latitudeToPixelY(y, mapSize) - origin.y);
    };
    QVector<SourceTile> tiles;
    for (int row = 0; row < layer.tilesY; ++row) {
        for (int column = 0; column < layer.tilesX; ++column) {
            const int fileRow = layer.tilesY - 1 - row;
            const qint64 offset = layer.tileOffsets.at(fileRow * layer.tilesX + column) + 8;
            const QByteArray jpeg = bytes.mid(int(offset));
            const QImage image = QImage::fromData(jpeg, "JPG");
            const double nearRows = row == 0 ? 0.0 : double(row - 1) * file.getTileHeight() + rem;
            const double left = file.getOriginX() + double(column) * file.getTileWidth() * layer.resolutionX;
            const double right = left + image.width() * layer.resolutionX;
            const double nearY = file.getOriginY() + nearRows * layer.resolutionY;
            const double farY = nearY + image.height() * layer.resolutionY;
            const QPointF topLeft = toPixel(left, farY);
            const QPointF topRight = toPixel(right, farY);
            const QPointF bottomLeft = toPixel(left, nearY);
            const QPointF bottomRight = toPixel(right, nearY);
            QPolygonF quad({topLeft, topRight, bottomRight, bottomLeft});
            if (!quad.boundingRect().intersects(QRectF(0, 0, TILE_SIZE, TILE_SIZE)))
                continue;
            QTransform transform;
            transform.translate(topLeft.x(), topLeft.y());
            transform.scale(std::ceil(QLineF(topLeft, topRight).length()) / image.width(),
                            std::ceil(QLineF(topLeft, bottomLeft).length()) / image.height());
            transform.rotate(std::atan((topLeft.y() - topRight.y()) / (topLeft.x() - topRight.x())) * 180.0 / M_PI);
            // The JPEG decoder stops at the image's end; the bytes after it are not decoded.
            tiles.append({jpeg.left(int(std::min<qint64>(jpeg.size(), 256 * 1024))), transform});
        }
    }
    return tiles;
}

double bestOf(const std::function<void()> &work)
{
    double best = 1e300;
    for (int round = 0; round < ROUNDS; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString path = testpaths::build(VORDANTHIS_TEST_RMAPS "/utm-north.rmap");
    RMapFile file;
    if (!file.open(path)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 1;
    }
    const Request request = findRequest(file);
    if (request.x < 0) {
        std::fprintf(stderr, "no tile of zoom %d reads four source tiles\n", ZOOM);
        return 1;
    }
    const QVector<SourceTile> tiles = sourceTiles(path, file, request);

    const int readsBefore = file.getTileReadCount();
    const double getTileMs = bestOf([&]() {
        for (int draw = 0; draw < DRAWS; ++draw)
            file.getTile(request.x, request.y, ZOOM, TILE_SIZE, true);
    });
    const double decodesPerTile = double(file.getTileReadCount() - readsBefore) / (DRAWS * ROUNDS);

    QImage canvas(TILE_SIZE, TILE_SIZE, QImage::Format_ARGB32);
    const double baselineMs = bestOf([&]() {
        for (int draw = 0; draw < DRAWS; ++draw) {
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            for (const SourceTile &tile : tiles) {
                const QImage image = QImage::fromData(tile.jpeg, "JPG");
                painter.setTransform(tile.transform);
                painter.drawImage(QPointF(0, 0), image);
            }
            painter.end();
            const QImage copy = canvas.copy();
            Q_UNUSED(copy);
        }
    });

    std::printf("RMap tile %d/%d/%d, %d tiles per round, best of %d rounds\n", ZOOM, request.x, request.y, DRAWS,
                ROUNDS);
    std::printf("  getTile:  %8.2f ms (%.3f ms a tile), %.2f decodes a tile\n", getTileMs, getTileMs / DRAWS,
                decodesPerTile);
    std::printf("  baseline: %8.2f ms (%.3f ms a tile), %d decodes a tile\n", baselineMs, baselineMs / DRAWS,
                int(tiles.size()));
    std::printf("  ratio:    %8.2f (goal: within 1.3)\n", getTileMs / baselineMs);
    return 0;
}
