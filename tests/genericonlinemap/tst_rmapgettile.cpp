#include <QTest>

#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include "genericonlinemap/rastertilecheck.h"
#include "genericonlinemap/rmap/rmapfile.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mfpoint.h"
#include "mapsforge/core/mftile.h"
#include "settings/units/projectiontransform.h"
#include "support/requiredtool.h"
#include "support/testpaths.h"

namespace {

const QString RMAPS = testpaths::build(VORDANTHIS_TEST_RMAPS);

QString rmap(const QString &name)
{
    return RMAPS + QLatin1Char('/') + name + QStringLiteral(".rmap");
}

struct TileRange {
    int x0;
    int x1;
    int y0;
    int y1;
};

// The web-Mercator tiles of `zoom` that the map's box touches.
TileRange tilesOfMap(const RMapFile &file, int zoom)
{
    const QGeoRectangle box = file.getBoundingBox();
    return {MFMercatorProjection::longitudeToTileX(box.topLeft().longitude(), zoom),
            MFMercatorProjection::longitudeToTileX(box.bottomRight().longitude(), zoom),
            MFMercatorProjection::latitudeToTileY(box.topLeft().latitude(), zoom),
            MFMercatorProjection::latitudeToTileY(box.bottomRight().latitude(), zoom)};
}

// Changes of colour from pixel to pixel along the middle row.
int colourChangesAlongRow(const QImage &image)
{
    const int y = image.height() / 2;
    int changes = 0;
    for (int x = 1; x < image.width(); ++x)
        changes += image.pixel(x, y) != image.pixel(x - 1, y) ? 1 : 0;
    return changes;
}

// Pixels of a drawn tile whose coverage contradicts the map's raster extent: a pixel whose
// centre lies more than `margin` pixels inside the extent must be opaque, one more than
// `margin` pixels outside it transparent.
int misplacedPixels(const RMapFile &file, const QImage &image, int x, int y, int zoom, double margin)
{
    const int tileSize = image.width();
    const MFTile tile(x, y, zoom, tileSize);
    const qint64 mapSize = MFMercatorProjection::getMapSize(zoom, tileSize);
    const MFPoint origin = tile.getOrigin();
    const double left = std::min(file.getOriginX(), file.getEndX());
    const double right = std::max(file.getOriginX(), file.getEndX());
    const double bottom = std::min(file.getOriginY(), file.getEndY());
    const double top = std::max(file.getOriginY(), file.getEndY());
    int misplaced = 0;
    for (int py = 0; py < tileSize; ++py) {
        for (int px = 0; px < tileSize; ++px) {
            double mapX = MFMercatorProjection::pixelXToLongitude(origin.x + px + 0.5, mapSize);
            double mapY = MFMercatorProjection::pixelYToLatitude(origin.y + py + 0.5, mapSize);
            // The size of this pixel in map units, along x.
            double nextX = MFMercatorProjection::pixelXToLongitude(origin.x + px + 1.5, mapSize);
            double nextY = mapY;
            if (!file.getMapProjection()->forward(mapX, mapY) || !file.getMapProjection()->forward(nextX, nextY))
                continue;
            const double slack = margin * std::abs(nextX - mapX);
            const bool inside =
                mapX > left + slack && mapX < right - slack && mapY > bottom + slack && mapY < top - slack;
            const bool outside =
                mapX < left - slack || mapX > right + slack || mapY < bottom - slack || mapY > top + slack;
            const int alpha = qAlpha(image.pixel(px, py));
            if ((inside && alpha != 255) || (outside && alpha != 0))
                ++misplaced;
        }
    }
    return misplaced;
}

struct DrawnMap {
    int opaque = 0;
    int reads = 0;
};

// Draws every tile of `zoom` over the map.
DrawnMap drawMap(const QString &name, int zoom)
{
    RMapFile file;
    DrawnMap drawn;
    if (!file.open(rmap(name)))
        return drawn;
    const TileRange range = tilesOfMap(file, zoom);
    for (int y = range.y0; y <= range.y1; ++y) {
        for (int x = range.x0; x <= range.x1; ++x)
            drawn.opaque += opaquePixels(file.getTile(x, y, zoom, 256, true));
    }
    drawn.reads = file.getTileReadCount();
    return drawn;
}

} // namespace

// RMapFile::getTile on the maps of tests/data/rmap/make_rmap.py: where the map lands on the
// web-Mercator tiles, which layer and how many source tiles a tile takes, filtering, tile
// sizes, and tiles that do not project.
class TestRMapGetTile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.*.debug=false")); }

    void tileOutsideTheMapIsTransparentWithoutReading()
    {
        RMapFile file;
        QVERIFY(file.open(rmap(QStringLiteral("utm-north"))));
        const QImage image = file.getTile(3, 3, 4, 256, true);
        QCOMPARE(image.size(), QSize(256, 256));
        QCOMPARE(image.format(), QImage::Format_ARGB32);
        QCOMPARE(opaquePixels(image), 0);
        QCOMPARE(image.pixel(0, 0), 0u);
        QCOMPARE(file.getTileReadCount(), 0);
    }

    void nonPositiveTileSizeGivesNullImage()
    {
        RMapFile file;
        QVERIFY(file.open(rmap(QStringLiteral("utm-north"))));
        QVERIFY(file.getTile(0, 0, 0, 0, true).isNull());
        QVERIFY(file.getTile(0, 0, 0, -256, true).isNull());
    }

    // Every tile over the map shows it exactly over the map's extent: rows stacked edge to
    // edge (also when a layer height is a whole number of tiles), edge tiles clipped, no gap
    // and nothing outside, on every layer the zooms choose.
    void mapLandsOnItsExtent_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("tileSize");
        QTest::newRow("UTM north, coarsest layer") << "utm-north" << 11 << 256;
        QTest::newRow("UTM north, middle layer") << "utm-north" << 13 << 256;
        QTest::newRow("UTM north, full image") << "utm-north" << 14 << 256;
        QTest::newRow("UTM north, full image, 512") << "utm-north" << 14 << 512;
        QTest::newRow("UTM south, points in degrees") << "utm-south" << 14 << 256;
        QTest::newRow("geographic, origin at the top") << "geographic" << 12 << 256;
        QTest::newRow("Gauss-Krueger") << "gauss-krueger" << 14 << 256;
        QTest::newRow("layer height a multiple of the tile height, layer 0") << "tile-multiple" << 14 << 256;
        QTest::newRow("layer height a multiple of the tile height, layer 1") << "tile-multiple" << 13 << 256;
    }
    void mapLandsOnItsExtent()
    {
        QFETCH(QString, map);
        QFETCH(int, zoom);
        QFETCH(int, tileSize);
        RMapFile file;
        QVERIFY(file.open(rmap(map)));
        const TileRange range = tilesOfMap(file, zoom);
        int opaque = 0;
        for (int y = range.y0; y <= range.y1; ++y) {
            for (int x = range.x0; x <= range.x1; ++x) {
                const QImage image = file.getTile(x, y, zoom, tileSize, true);
                QCOMPARE(image.size(), QSize(tileSize, tileSize));
                const int misplaced = misplacedPixels(file, image, x, y, zoom, 2.0);
                QVERIFY2(
                    misplaced == 0,
                    qPrintable(
                        QStringLiteral("tile %1/%2/%3: %4 misplaced pixels").arg(zoom).arg(x).arg(y).arg(misplaced)));
                opaque += opaquePixels(image);
            }
        }
        QVERIFY(opaque > 0);
    }

    // The layer fits the tile's resolution: coarser than the coarsest layer takes the last
    // one (one source tile), finer than the full image takes layer 0, magnified.
    void layerChoice_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("minReads");
        QTest::addColumn<int>("maxReads");
        QTest::newRow("coarser than the coarsest layer") << 6 << 1 << 1;
        QTest::newRow("finer than the full image") << 19 << 1 << 4;
    }
    void layerChoice()
    {
        QFETCH(int, zoom);
        QFETCH(int, minReads);
        QFETCH(int, maxReads);
        RMapFile file;
        QVERIFY(file.open(rmap(QStringLiteral("utm-north"))));
        const QGeoCoordinate centre = file.getBoundingBox().center();
        const int x = MFMercatorProjection::longitudeToTileX(centre.longitude(), zoom);
        const int y = MFMercatorProjection::latitudeToTileY(centre.latitude(), zoom);
        const QImage image = file.getTile(x, y, zoom, 256, true);
        QVERIFY(file.getTileReadCount() >= minReads);
        QVERIFY2(file.getTileReadCount() <= maxReads, qPrintable(QString::number(file.getTileReadCount())));
        QVERIFY(opaquePixels(image) > 0);
        if (zoom > 15)
            QCOMPARE(opaquePixels(image), 256 * 256);
    }

    // Only the source tiles that touch the requested tile are read, not the whole margin.
    void readsOnlyTheTouchingSourceTiles()
    {
        RMapFile file;
        QVERIFY(file.open(rmap(QStringLiteral("utm-north"))));
        const QGeoCoordinate centre = file.getBoundingBox().center();
        const int zoom = 16;
        const QImage image =
            file.getTile(MFMercatorProjection::longitudeToTileX(centre.longitude(), zoom),
                         MFMercatorProjection::latitudeToTileY(centre.latitude(), zoom), zoom, 256, true);
        QCOMPARE(opaquePixels(image), 256 * 256);
        // Layer 0 has 4 x 4 source tiles; the tile (about 40 source pixels wide) touches at
        // most two in each direction.
        QVERIFY(file.getTileReadCount() >= 1);
        QVERIFY2(file.getTileReadCount() <= 4, qPrintable(QString::number(file.getTileReadCount())));
    }

    void smoothScalingFiltersMagnifiedImages()
    {
        RMapFile file;
        QVERIFY(file.open(rmap(QStringLiteral("utm-north"))));
        const QGeoCoordinate centre = file.getBoundingBox().center();
        const int zoom = 19;
        const int x = MFMercatorProjection::longitudeToTileX(centre.longitude(), zoom);
        const int y = MFMercatorProjection::latitudeToTileY(centre.latitude(), zoom);
        const QImage sharp = file.getTile(x, y, zoom, 256, false);
        const QImage smooth = file.getTile(x, y, zoom, 256, true);
        // About 8 source pixels span the tile: without filtering the row has about as many
        // steps, with filtering a ramp between them.
        QVERIFY2(colourChangesAlongRow(sharp) <= 16, qPrintable(QString::number(colourChangesAlongRow(sharp))));
        QVERIFY(colourChangesAlongRow(smooth) > 2 * colourChangesAlongRow(sharp));
    }

    void tileSizeChangesBetweenCalls()
    {
        RMapFile file;
        QVERIFY(file.open(rmap(QStringLiteral("utm-north"))));
        const QGeoCoordinate centre = file.getBoundingBox().center();
        const int x = MFMercatorProjection::longitudeToTileX(centre.longitude(), 15);
        const int y = MFMercatorProjection::latitudeToTileY(centre.latitude(), 15);
        const QImage small = file.getTile(x, y, 15, 256, true);
        const QImage large = file.getTile(x, y, 15, 512, true);
        QCOMPARE(small.size(), QSize(256, 256));
        QCOMPARE(large.size(), QSize(512, 512));
        // The same picture at twice the size.
        const QImage reduced = large.scaled(256, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (const QPoint &point : {QPoint(64, 64), QPoint(128, 128), QPoint(192, 100)}) {
            const QRgb a = small.pixel(point);
            const QRgb b = reduced.pixel(point);
            QVERIFY(std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40);
        }
        // The earlier result is a copy, untouched by the later call.
        QCOMPARE(small.size(), QSize(256, 256));
    }

    // Tiles whose offsets lie outside the file, or point at no JPEG data, stay transparent;
    // the two outside the file are never read.
    void brokenTileOffsetsStayTransparent()
    {
        const DrawnMap good = drawMap(QStringLiteral("utm-north"), 14);
        const DrawnMap broken = drawMap(QStringLiteral("bad-tile-offsets"), 14);
        QVERIFY(good.opaque > 0);
        QVERIFY(broken.opaque > 0);
        QVERIFY(broken.opaque < good.opaque);
        QVERIFY(broken.reads < good.reads);
    }

    // Side by side with GDAL's warp of the same source image: the same pixels covered (edges
    // within 2 pixels) and the same colours (each source tile is warped affinely from its
    // corners, GDAL warps every pixel exactly).
    void gdalCrossCheck_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("corner");
        QTest::newRow("zoom 13, north-west corner") << 13 << true;
        QTest::newRow("zoom 14, north-west corner") << 14 << true;
        QTest::newRow("zoom 14, centre") << 14 << false;
        QTest::newRow("zoom 16, centre") << 16 << false;
    }
    void gdalCrossCheck()
    {
        QFETCH(int, zoom);
        QFETCH(bool, corner);
        REQUIRE_TOOLS(QStringLiteral("gdalwarp"));
        RMapFile file;
        QVERIFY(file.open(rmap(QStringLiteral("utm-north"))));
        const QGeoCoordinate at = corner ? file.getBoundingBox().topLeft() : file.getBoundingBox().center();
        const int x = MFMercatorProjection::longitudeToTileX(at.longitude(), zoom);
        const int y = MFMercatorProjection::latitudeToTileY(at.latitude(), zoom);
        const QImage ours = file.getTile(x, y, zoom, 256, true);
        QTemporaryDir folder;
        const QImage theirs = gdalWarpTile(RMAPS + QStringLiteral("/utm-north.tif"), folder.path(), x, y, zoom);
        QVERIFY(!theirs.isNull());
        const QString failure = gdalComparisonFailure(ours, theirs, 6.0);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // A Gauss-Krueger map seen from far away: the tiles of zooms 0 to 3 reach far outside the
    // projection's domain. They draw without any undefined conversion, and the zoom-2 tile
    // whose corner at 90 degrees east does not transform draws the coarsest layer whole.
    void tilesOutsideTheProjectionDomain()
    {
        RMapFile file;
        QVERIFY(file.open(rmap(QStringLiteral("gauss-krueger"))));
        for (int zoom = 0; zoom <= 3; ++zoom) {
            const int tiles = 1 << zoom;
            for (int y = 0; y < tiles; ++y) {
                for (int x = 0; x < tiles; ++x)
                    QCOMPARE(file.getTile(x, y, zoom, 256, true).size(), QSize(256, 256));
            }
        }
        const int before = file.getTileReadCount();
        file.getTile(2, 1, 2, 256, true);
        const RMapLayer &coarsest = file.getLayers().last();
        QCOMPARE(file.getTileReadCount() - before, coarsest.tilesX * coarsest.tilesY);
    }
};

QTEST_GUILESS_MAIN(TestRMapGetTile)
#include "tst_rmapgettile.moc"
