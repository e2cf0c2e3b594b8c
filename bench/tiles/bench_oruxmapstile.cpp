// Oruxmaps tiles: OruxmapsSqliteFile::getTile against a bare baseline of the same work.
//
// The zoom-14 tile of the mercator test map (tests/data/oruxmaps/make_oruxmaps.py) whose query
// takes the most chunks (the twelve of the level-14 layer, nine or so of them drawn). getTile chooses the layer,
// projects the tile's corners, runs one chunk query, decodes the chunks, reprojects their corners and draws them
// clipped to the layer's bounds. The baseline runs the same query through the bare sqlite3 C API, decodes the same
// chunks with QImage and draws them on a QPainter with transforms computed before the clock starts. Goal: within 1.3x.
//
// QBENCHMARK gives each; ratio() prints the best of a few rounds of both and their ratio.
// Usage: bench_oruxmapstile [Qt Test options]

#include <QLineF>
#include <QTest>

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <memory>

#include "genericonlinemap/screencorners.h"
#include "genericonlinemap/sqlite/oruxmaps/oruxmapsqlitefile.h"
#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mftile.h"
#include "settings/units/projectiontransform.h"
#include "support/testpaths.h"

namespace {

constexpr int TILE_SIZE = 256;
constexpr int DRAWS = 50;
constexpr int ROUNDS = 5;

const QString MAP = testpaths::build(VORDANTHIS_TEST_ORUXMAPS "/mercator/feldberg.xml");
const QString DATABASE = testpaths::build(VORDANTHIS_TEST_ORUXMAPS "/mercator/feldberg.db");

double bestOf(const std::function<void()> &work)
{
    double best = 1e300;
    for (int round = 0; round < ROUNDS; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int draw = 0; draw < DRAWS; ++draw)
            work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

class BenchOruxmapsTile : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<OruxmapsSqliteFile> m_file;
    sqlite3 *m_database = nullptr;
    int m_x = -1;
    int m_y = -1;
    int m_zoom = 14;
    int m_chunks = 0;
    QByteArray m_sql;
    QRectF m_clip;
    // The transform of each chunk by (column, row).
    QHash<QPair<int, int>, QTransform> m_transforms;
    QImage m_canvas;

    void drawWithGetTile() { m_file->getTile(m_x, m_y, m_zoom, TILE_SIZE, true); }

    void drawBare()
    {
        m_canvas.fill(Qt::transparent);
        QPainter painter(&m_canvas);
        painter.setClipRect(m_clip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_database, m_sql.constData(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto *bytes = static_cast<const uchar *>(sqlite3_column_blob(statement, 0));
            const int size = sqlite3_column_bytes(statement, 0);
            const int row = sqlite3_column_int(statement, 1);
            const int column = sqlite3_column_int(statement, 2);
            const QImage image = QImage::fromData(bytes, size);
            const auto transform = m_transforms.constFind(qMakePair(column, row));
            if (image.isNull() || transform == m_transforms.cend())
                continue;
            painter.setTransform(*transform);
            painter.drawImage(QPointF(0, 0), image);
        }
        sqlite3_finalize(statement);
        painter.end();
        const QImage copy = m_canvas.copy();
        Q_UNUSED(copy)
    }

private slots:
    void initTestCase()
    {
        m_file = std::make_unique<OruxmapsSqliteFile>(MAP);
        QVERIFY(m_file->open());
        // The tile of zoom 14 over the map with the most chunks under it.
        const QGeoRectangle box = m_file->getBoundingBox();
        for (int y = MFMercatorProjection::latitudeToTileY(box.topLeft().latitude(), m_zoom);
             y <= MFMercatorProjection::latitudeToTileY(box.bottomRight().latitude(), m_zoom); ++y) {
            for (int x = MFMercatorProjection::longitudeToTileX(box.topLeft().longitude(), m_zoom);
                 x <= MFMercatorProjection::longitudeToTileX(box.bottomRight().longitude(), m_zoom); ++x) {
                const int before = m_file->getChunkReadCount();
                m_file->getTile(x, y, m_zoom, TILE_SIZE, true);
                const int chunks = m_file->getChunkReadCount() - before;
                if (chunks > m_chunks) {
                    m_chunks = chunks;
                    m_x = x;
                    m_y = y;
                }
            }
        }
        QVERIFY(m_chunks > 0);
        qInfo("tile %d/%d/%d with %d chunks", m_zoom, m_x, m_y, m_chunks);

        // The query, the clip and the chunk transforms as getTile computes them.
        const OruxmapsMapLayer &layer = m_file->getCalibration()->layers.at(1);
        QCOMPARE(layer.layerLevel, m_zoom);
        const ProjectionTransform &projection = *layer.projectionHandle;
        const double resX = (layer.projectedRight - layer.projectedLeft) / layer.width;
        const double resY = (layer.projectedBottom - layer.projectedTop) / layer.height;
        const MFTile tile(m_x, m_y, m_zoom, TILE_SIZE);
        const MFBoundingBox bounds = tile.getBoundingBox();
        double left = 1e300, right = -1e300, top = -1e300, bottom = 1e300;
        for (const auto &corner : {std::make_pair(bounds.minLongitude, bounds.minLatitude),
                                   std::make_pair(bounds.maxLongitude, bounds.maxLatitude)}) {
            double x = corner.first;
            double y = corner.second;
            projection.forward(x, y);
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::max(top, y);
            bottom = std::min(bottom, y);
        }
        const double chunkW = layer.chunks.imgWidth * resX;
        const double chunkH = layer.chunks.imgHeight * resY;
        m_sql = QStringLiteral("SELECT image, y, x FROM tiles WHERE y>=%1 AND y<=%2 AND x>=%3 AND x<=%4 AND z=%5 "
                               "LIMIT 100")
                    .arg(std::max(0.0, std::floor((top - layer.projectedTop) / chunkH)))
                    .arg(std::ceil((bottom - layer.projectedTop) / chunkH))
                    .arg(std::max(0.0, std::floor((left - layer.projectedLeft) / chunkW)))
                    .arg(std::ceil((right - layer.projectedLeft) / chunkW))
                    .arg(m_zoom)
                    .toLatin1();
        const MFPoint clipTopLeft =
            MFMercatorProjection::getPixelRelativeToTile(MFLatLong(layer.maxLat, layer.minLon), tile);
        const MFPoint clipBottomRight =
            MFMercatorProjection::getPixelRelativeToTile(MFLatLong(layer.minLat, layer.maxLon), tile);
        m_clip = QRectF(QPointF(clipTopLeft.x, clipTopLeft.y), QPointF(clipBottomRight.x, clipBottomRight.y));

        QCOMPARE(sqlite3_open_v2(DATABASE.toUtf8().constData(), &m_database, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt *statement = nullptr;
        QCOMPARE(sqlite3_prepare_v2(m_database, m_sql.constData(), -1, &statement, nullptr), SQLITE_OK);
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            const QImage image = QImage::fromData(static_cast<const uchar *>(sqlite3_column_blob(statement, 0)),
                                                  sqlite3_column_bytes(statement, 0));
            const int row = sqlite3_column_int(statement, 1);
            const int column = sqlite3_column_int(statement, 2);
            const double x0 = double(column) * layer.chunks.imgWidth * resX + layer.projectedLeft;
            const double x1 = (double(column) * layer.chunks.imgWidth + image.width()) * resX + layer.projectedLeft;
            const double y0 = double(row) * layer.chunks.imgHeight * resY + layer.projectedTop;
            const double y1 = (double(row) * layer.chunks.imgHeight + image.height()) * resY + layer.projectedTop;
            QPointF points[4];
            const double corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            for (int index = 0; index < 4; ++index) {
                double longitude = corners[index][0];
                double latitude = corners[index][1];
                projection.inverse(longitude, latitude);
                const MFPoint pixel =
                    MFMercatorProjection::getPixelRelativeToTile(MFLatLong(latitude, longitude), tile);
                points[index] = QPointF(pixel.x, pixel.y);
            }
            const ScreenCorners placed = ScreenCorners::fromPoints(points);
            if (!placed.bounds.intersects(QRectF(0, 0, TILE_SIZE, TILE_SIZE)))
                continue;
            QTransform transform;
            transform.translate(placed.topLeft.x(), placed.topLeft.y());
            transform.scale(std::ceil(QLineF(placed.topLeft, placed.topRight).length()) / image.width(),
                            std::ceil(QLineF(placed.topLeft, placed.bottomLeft).length()) / image.height());
            transform.rotate(
                std::atan((placed.topLeft.y() - placed.topRight.y()) / (placed.topLeft.x() - placed.topRight.x()))
                * 57.29577951308232);
            m_transforms.insert(qMakePair(column, row), transform);
        }
        sqlite3_finalize(statement);
        QCOMPARE(rows, m_chunks);
        m_canvas = QImage(TILE_SIZE, TILE_SIZE, QImage::Format_ARGB32);
    }

    void cleanupTestCase()
    {
        sqlite3_close(m_database);
        m_file.reset();
    }

    void getTile()
    {
        QBENCHMARK
        {
            drawWithGetTile();
        }
    }

    void bareBaseline()
    {
        QBENCHMARK
        {
            drawBare();
        }
    }

    void ratio()
    {
        const double ours = bestOf([this]() { drawWithGetTile(); });
        const double bare = bestOf([this]() { drawBare(); });
        qInfo("getTile %.3f ms a tile, baseline %.3f ms a tile, ratio %.2f (goal: within 1.3)", ours / DRAWS,
              bare / DRAWS, ours / bare);
    }
};

QTEST_MAIN(BenchOruxmapsTile)
#include "bench_oruxmapstile.moc"
