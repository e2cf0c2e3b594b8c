// Measures hill-shading tiles at zoom 12 inside one 3601-sample cell whose bitmap is already
// cached: the provider thread's drawing (job, render context, instruction, rasteriser, PNG)
// side by side with a bare loop that cuts and scales the same part of the grey image, draws
// it inverted at the same opacity on a transparent tile and encodes the PNG at zlib's fastest
// level. All tiles lie inside the cell. Goal: within 1.3x of the bare loop. Prints both rates and the ratio, the first tile of the cold cell
// (crawl, shading and merge included) separately, then runs the tile under QBENCHMARK.

#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include "genericonlinemap/hillshaderproviderthread.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mftile.h"
#include "mapsforge/graphics/mfhillshadingbitmap.h"
#include "mapsforge/graphics/qmfgraphicfactory.h"
#include "mapsforge/hillshading/mfhillshadingconfig.h"
#include "mapsforge/theme/mfhillshading.h"
#include "support/testpaths.h"

namespace {

constexpr int SIDE = 3601;
constexpr int ZOOM = 12;
constexpr int TILES = 40;

// Eight columns by five rows of tiles from the north-west of the cell (47° N, 11° E), all
// inside it (a tile is about 0.09° wide and 0.06° high).
QList<MFTile> tilesInsideTheCell()
{
    QList<MFTile> tiles;
    const int y0 = MFMercatorProjection::latitudeToTileY(47.9, ZOOM);
    const int x0 = MFMercatorProjection::longitudeToTileX(11.1, ZOOM);
    for (int i = 0; i < TILES; ++i)
        tiles << MFTile(x0 + i % 8, y0 + i / 8, ZOOM, 256);
    return tiles;
}

// The bare loop: the same part of the cell's grey image, inverted, drawn at the opacity and
// encoded.
QByteArray bareTile(const QImage &grey, int padding, const MFTile &tile, double opacity)
{
    const MFBoundingBox box = tile.getBoundingBox();
    const double w = grey.width() - 2 * padding;
    const double h = grey.height() - 2 * padding;
    const QRectF source(padding + (box.minLongitude - 11) * w, padding + (48 - box.maxLatitude) * h,
                        (box.maxLongitude - box.minLongitude) * w, (box.maxLatitude - box.minLatitude) * h);
    QImage inverted = grey.copy(source.toAlignedRect());
    inverted.invertPixels();
    QImage target(256, 256, QImage::Format_ARGB32);
    target.fill(Qt::transparent);
    {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(opacity);
        painter.drawImage(QRectF(0, 0, 256, 256), inverted, source.translated(-source.toAlignedRect().topLeft()));
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Quality 89: zlib level 1 in Qt's PNG writer.
    target.save(&buffer, "PNG", 89);
    return data;
}

} // namespace

class BenchHillshaderTile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedChannels);
        script.start(QStringLiteral(VORDANTHIS_PYTHON),
                     {testpaths::source(VORDANTHIS_HGT_SCRIPT), m_dir.filePath(QStringLiteral("N47E011.hgt")),
                      QStringLiteral("--side"), QString::number(SIDE), QStringLiteral("--pattern"),
                      QStringLiteral("hills"), QStringLiteral("--base"), QStringLiteral("300")});
        QVERIFY(script.waitForFinished(600000) && script.exitCode() == 0);
    }

    void tiles()
    {
        auto factory = QSharedPointer<QMFGraphicFactory>::create();
        auto config = QSharedPointer<MFHillshadingConfig>::create(m_dir.path(), factory, nullptr,
                                                                  HillshaderProviderThread::algorithmFor(0));
        auto instruction = QSharedPointer<MFHillshading>::create(5, 17, 200, 0, true, 0, factory);
        const QList<MFTile> tiles = tilesInsideTheCell();

        QElapsedTimer timer;
        timer.start();
        config->prepareTileSource();
        QByteArray first;
        QVERIFY(HillshaderProviderThread::drawTile(factory, config, instruction, tiles.first(), first));
        const qint64 cold = timer.elapsed();

        const MFBoundingBox box = tiles.first().getBoundingBox();
        const double pxPerLat = 256 / (box.maxLatitude - box.minLatitude);
        const double pxPerLon = 256 / (box.maxLongitude - box.minLongitude);
        const QSharedPointer<MFHillshadingBitmap> bitmap = config->getShadingTile(47, 11, pxPerLat, pxPerLon);
        QVERIFY(bitmap);
        const QImage grey = *static_cast<QImage *>(bitmap->getImagePointer());
        const int padding = bitmap->getPadding();

        // Fastest of three rounds each, after one round that warms both (the machine is shared).
        qint64 bytes = 0;
        qint64 ours = std::numeric_limits<qint64>::max();
        qint64 bare = std::numeric_limits<qint64>::max();
        for (int round = 0; round < 4; ++round) {
            timer.restart();
            for (const MFTile &tile : tiles) {
                QByteArray data;
                HillshaderProviderThread::drawTile(factory, config, instruction, tile, data);
                bytes += data.size();
            }
            if (round > 0)
                ours = qMin(ours, qMax<qint64>(1, timer.nsecsElapsed()));
            timer.restart();
            for (const MFTile &tile : tiles)
                bytes += bareTile(grey, padding, tile, 200.0 / 255.0).size();
            if (round > 0)
                bare = qMin(bare, qMax<qint64>(1, timer.nsecsElapsed()));
        }
        qInfo("zoom %d: provider %.1f tiles/s, bare loop %.1f tiles/s, ratio %.2f (goal <= 1.3); "
              "first tile of the cold cell %lld ms (%lld bytes)",
              ZOOM, TILES * 1e9 / ours, TILES * 1e9 / bare, double(ours) / bare, cold, bytes);
    }

    void tile()
    {
        auto factory = QSharedPointer<QMFGraphicFactory>::create();
        auto config = QSharedPointer<MFHillshadingConfig>::create(m_dir.path(), factory, nullptr,
                                                                  HillshaderProviderThread::algorithmFor(0));
        auto instruction = QSharedPointer<MFHillshading>::create(5, 17, 200, 0, true, 0, factory);
        const QList<MFTile> tiles = tilesInsideTheCell();
        QByteArray first;
        QVERIFY(HillshaderProviderThread::drawTile(factory, config, instruction, tiles.first(), first));
        int i = 0;
        QBENCHMARK
        {
            QByteArray data;
            HillshaderProviderThread::drawTile(factory, config, instruction, tiles.at(i++ % TILES), data);
        }
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(BenchHillshaderTile)
#include "bench_hillshadertile.moc"
