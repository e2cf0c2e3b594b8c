#include <QRegularExpression>
#include <QTest>

#include <QDir>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "genericonlinemap/rastertilecheck.h"
#include "genericonlinemap/sqlite/oruxmaps/oruxmapsqlitefile.h"
#include "mapsforge/core/mfboundingbox.h"
#include "mapsforge/core/mflatlong.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/core/mftile.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "settings/units/projectiontransform.h"
#include "support/requiredtool.h"
#include "support/testpaths.h"

namespace {

const QString ORUXMAPS = testpaths::build(VORDANTHIS_TEST_ORUXMAPS);

struct Case {
    QString folder;
    QString calibration;
};

const QHash<QString, Case> &cases()
{
    static const QHash<QString, Case> all{
        {QStringLiteral("utm"), {QStringLiteral("utm"), QStringLiteral("roads")}},
        {QStringLiteral("swiss"), {QStringLiteral("swiss"), QStringLiteral("bern")}},
        {QStringLiteral("mercator"), {QStringLiteral("mercator"), QStringLiteral("feldberg")}},
        {QStringLiteral("many-chunks"), {QStringLiteral("many-chunks"), QStringLiteral("dense")}},
        {QStringLiteral("one-point"), {QStringLiteral("one-point"), QStringLiteral("onepoint")}},
    };
    return all;
}

QString calibrationPath(const QString &name)
{
    const Case c = cases().value(name);
    return ORUXMAPS + QLatin1Char('/') + c.folder + QLatin1Char('/') + c.calibration + QStringLiteral(".xml");
}

// A copy of a test map in `dir`; returns the copy's calibration path.
QString copyMap(const QString &name, const QTemporaryDir &dir)
{
    const Case c = cases().value(name);
    const QString target = dir.path() + QLatin1Char('/') + c.calibration;
    for (const QString &suffix : {QStringLiteral(".xml"), QStringLiteral(".db")}) {
        QFile::remove(target + suffix);
        QFile::copy(ORUXMAPS + QLatin1Char('/') + c.folder + QLatin1Char('/') + c.calibration + suffix,
                    target + suffix);
        QFile(target + suffix).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return target + QStringLiteral(".xml");
}

// Runs SQL on the database of a copied map.
void changeDatabase(const QString &calibration, const QString &sql)
{
    vdsqlite::SQLiteDatabase database(calibration.left(calibration.size() - 4) + QStringLiteral(".db"));
    database.ExecuteSql(sql);
}

// The web-Mercator tile of `zoom` at the centre of the map's first layer.
QPoint centreTile(const OruxmapsSqliteFile &file, int zoom)
{
    const QGeoCoordinate centre = file.getBoundingBox().center();
    return QPoint(MFMercatorProjection::longitudeToTileX(centre.longitude(), zoom),
                  MFMercatorProjection::latitudeToTileY(centre.latitude(), zoom));
}

int visiblePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
    }
    return count;
}

// Opaque pixels whose blue lies between the two values of the source image's checker.
int blendedCheckerPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qAlpha(pixel) == 255 && qBlue(pixel) > 41 && qBlue(pixel) < 199 ? 1 : 0;
        }
    }
    return count;
}

} // namespace

// OruxmapsSqliteFile::getTile on the map folders of tests/data/oruxmaps/make_oruxmaps.py: the
// layer a zoom draws from, the chunks a tile takes, clipping, sizes and filtering, undecodable
// chunks, and the tiles side by side with GDAL's warp of the same images.
class TestOruxmapsGetTile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.*.debug=false")); }

    void notOpenGivesNullImage()
    {
        OruxmapsSqliteFile file(calibrationPath(QStringLiteral("utm")));
        QTest::ignoreMessage(QtWarningMsg, "Oruxmaps SQLite database not loaded!");
        QVERIFY(file.getTile(8560, 5760, 14, 256, true).isNull());
        QCOMPARE(file.getTileQueryCount(), 0);
    }

    // The layer drawn is told apart by spoiling the chunks of the other level in a copy: the
    // tile stays whole when the spoilt level is not drawn and is empty when it is.
    void layerOfTheZoom_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("level");
        QTest::newRow("zoom 10, below the range: level 12") << 10 << 12;
        QTest::newRow("zoom 12: level 12") << 12 << 12;
        QTest::newRow("zoom 13, no layer: the finer level 14") << 13 << 14;
        QTest::newRow("zoom 14: level 14") << 14 << 14;
        QTest::newRow("zoom 17, above the range: level 14") << 17 << 14;
    }
    void layerOfTheZoom()
    {
        QFETCH(int, zoom);
        QFETCH(int, level);
        for (const int spoilt : {12, 14}) {
            QTemporaryDir dir;
            const QString path = copyMap(QStringLiteral("utm"), dir);
            changeDatabase(path, QStringLiteral("UPDATE tiles SET image = x'0102' WHERE z = %1;").arg(spoilt));
            OruxmapsSqliteFile file(path);
            QVERIFY(file.open());
            QCOMPARE(file.getMinZoom(), 12);
            QCOMPARE(file.getMaxZoom(), 14);
            const QPoint tile = centreTile(file, zoom);
            const QImage image = file.getTile(tile.x(), tile.y(), zoom, 256, true);
            QCOMPARE(image.size(), QSize(256, 256));
            QCOMPARE(file.getTileQueryCount(), 1);
            QVERIFY(file.getChunkReadCount() > 0);
            if (spoilt == level)
                QCOMPARE(visiblePixels(image), 0);
            else
                QVERIFY(opaquePixels(image) > 0);
        }
    }

    void tileOutsideTheLayerIsTransparentWithoutQuery()
    {
        OruxmapsSqliteFile file(calibrationPath(QStringLiteral("utm")));
        QVERIFY(file.open());
        for (const int zoom : {12, 14}) {
            const QImage image = file.getTile(0, 0, zoom, 256, true);
            QCOMPARE(image.size(), QSize(256, 256));
            QCOMPARE(image.format(), QImage::Format_ARGB32);
            QCOMPARE(visiblePixels(image), 0);
        }
        QCOMPARE(file.getTileQueryCount(), 0);
    }

    void notDrawableLayerGivesTransparentTile()
    {
        OruxmapsSqliteFile file(calibrationPath(QStringLiteral("one-point")));
        QVERIFY(file.open());
        QVERIFY(!file.getCalibration()->layers.constFirst().drawable);
        // The layer's bounds still say where the map lies.
        const QPoint tile = centreTile(file, 14);
        const QImage image = file.getTile(tile.x(), tile.y(), 14, 256, true);
        QCOMPARE(image.size(), QSize(256, 256));
        QCOMPARE(visiblePixels(image), 0);
        QCOMPARE(file.getTileQueryCount(), 0);
    }

    // 120 chunks lie under one tile; one query draws at most 100 of them.
    void atMostOneHundredChunks()
    {
        OruxmapsSqliteFile file(calibrationPath(QStringLiteral("many-chunks")));
        QVERIFY(file.open());
        const QPoint tile = centreTile(file, 14);
        const QImage image = file.getTile(tile.x(), tile.y(), 14, 256, true);
        QCOMPARE(file.getTileQueryCount(), 1);
        QCOMPARE(file.getChunkReadCount(), 100);
        QVERIFY(opaquePixels(image) > 0);
    }

    void undecodableChunkLeavesHole()
    {
        QTemporaryDir dir;
        const QString path = copyMap(QStringLiteral("mercator"), dir);
        OruxmapsSqliteFile whole(path);
        QVERIFY(whole.open());
        // The tile under the centre of chunk (1, 1) of the level-14 layer.
        const OruxmapsMapLayer &layer = whole.getCalibration()->layers.at(1);
        QCOMPARE(layer.layerLevel, 14);
        const double resolution = (layer.projectedRight - layer.projectedLeft) / layer.width;
        double longitude = layer.projectedLeft + 1.5 * layer.chunks.imgWidth * resolution;
        double latitude = layer.projectedTop - 1.5 * layer.chunks.imgHeight * resolution;
        QVERIFY(layer.projectionHandle->inverse(longitude, latitude));
        const QPoint tile(MFMercatorProjection::longitudeToTileX(longitude, 14),
                          MFMercatorProjection::latitudeToTileY(latitude, 14));
        const QImage before = whole.getTile(tile.x(), tile.y(), 14, 256, false);

        changeDatabase(path, QStringLiteral("UPDATE tiles SET image = x'89504e470d0a1a0a' WHERE z = 14 AND x = 1 "
                                            "AND y = 1;"));
        OruxmapsSqliteFile spoilt(path);
        QVERIFY(spoilt.open());
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.genericonlinemap.rastermaps.debug=true"));
        QTest::ignoreMessage(QtDebugMsg, "Image is null");
        const QImage after = spoilt.getTile(tile.x(), tile.y(), 14, 256, false);
        QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.*.debug=false"));
        const int hole = opaquePixels(before) - opaquePixels(after);
        // The 128-pixel chunk of 10 m pixels is about 86 tile pixels wide at zoom 14.
        QVERIFY2(hole > 2000, qPrintable(QString::number(hole)));
        QVERIFY(opaquePixels(after) > 2000);
    }

    // The chunks are cut at the layer's geographic bounds: with the bounds moved to the centre
    // of the map, nothing is drawn north or west of them.
    void chunksAreCutAtTheLayerBounds()
    {
        QTemporaryDir dir;
        const QString path = copyMap(QStringLiteral("mercator"), dir);
        OruxmapsSqliteFile original(path);
        QVERIFY(original.open());
        const OruxmapsMapLayer layer = original.getCalibration()->layers.at(1);
        QCOMPARE(layer.layerLevel, 14);
        const double latitude = (layer.minLat + layer.maxLat) / 2;
        const double longitude = (layer.minLon + layer.maxLon) / 2;
        QFile xml(path);
        QVERIFY(xml.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(xml.readAll());
        xml.close();
        const QRegularExpression bounds(QStringLiteral("maxLat=\"[^\"]*\" minLon=\"[^\"]*\""));
        QVERIFY(text.contains(bounds));
        text.replace(
            bounds, QStringLiteral("maxLat=\"%1\" minLon=\"%2\"").arg(latitude, 0, 'f', 12).arg(longitude, 0, 'f', 12));
        QVERIFY(xml.open(QIODevice::WriteOnly | QIODevice::Truncate));
        xml.write(text.toUtf8());
        xml.close();

        OruxmapsSqliteFile cut(path);
        QVERIFY(cut.open());
        const int zoom = 15;
        const QPoint tile(MFMercatorProjection::longitudeToTileX(longitude, zoom),
                          MFMercatorProjection::latitudeToTileY(latitude, zoom));
        const QImage image = cut.getTile(tile.x(), tile.y(), zoom, 256, true);
        const MFPoint corner = MFMercatorProjection::getPixelRelativeToTile(MFLatLong(latitude, longitude),
                                                                            MFTile(tile.x(), tile.y(), zoom, 256));
        QVERIFY(corner.x >= 0 && corner.x < 256 && corner.y >= 0 && corner.y < 256);
        const QRect drawn = opaqueBounds(image);
        QVERIFY(!drawn.isEmpty());
        QVERIFY2(
            drawn.left() >= std::floor(corner.x) && drawn.top() >= std::floor(corner.y),
            qPrintable(
                QStringLiteral("%1,%2 from %3,%4").arg(drawn.left()).arg(drawn.top()).arg(corner.x).arg(corner.y)));
        QVERIFY(drawn.left() <= corner.x + 1 && drawn.top() <= corner.y + 1);
        // The map goes on past the tile's right and bottom edges: the chunks are cut there.
        QCOMPARE(drawn.right(), 255);
        QCOMPARE(drawn.bottom(), 255);
    }

    void tileSizes()
    {
        OruxmapsSqliteFile file(calibrationPath(QStringLiteral("utm")));
        QVERIFY(file.open());
        for (const int size : {256, 512, 256}) {
            const int zoom = size == 512 ? 15 : 16;
            const QPoint tile = centreTile(file, zoom);
            const QImage image = file.getTile(tile.x(), tile.y(), zoom, size, true);
            QCOMPARE(image.size(), QSize(size, size));
            QCOMPARE(image.format(), QImage::Format_ARGB32);
            QVERIFY(opaquePixels(image) > size * size * 9 / 10);
        }
        QVERIFY(file.getTile(0, 0, 0, 0, true).isNull());
    }

    // Magnified four times, nearest-neighbour sampling keeps the checker of the source image
    // (blue 40 or 200) sharp; smooth sampling blends its edges.
    void smoothSampling()
    {
        OruxmapsSqliteFile file(calibrationPath(QStringLiteral("mercator")));
        QVERIFY(file.open());
        const QPoint tile = centreTile(file, 16);
        const QImage sharp = file.getTile(tile.x(), tile.y(), 16, 256, false);
        const QImage smooth = file.getTile(tile.x(), tile.y(), 16, 256, true);
        QCOMPARE(blendedCheckerPixels(sharp), 0);
        QVERIFY2(blendedCheckerPixels(smooth) > 256, qPrintable(QString::number(blendedCheckerPixels(smooth))));
    }

    // Side by side with GDAL's warp of the same source image.
    void gdalCrossCheck_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("corner");
        for (const QString &map : {QStringLiteral("utm"), QStringLiteral("swiss"), QStringLiteral("mercator")}) {
            QTest::newRow(qPrintable(map + QStringLiteral(", zoom 13, north-west corner"))) << map << 13 << true;
            QTest::newRow(qPrintable(map + QStringLiteral(", zoom 14, centre"))) << map << 14 << false;
            QTest::newRow(qPrintable(map + QStringLiteral(", zoom 16, centre"))) << map << 16 << false;
        }
    }
    void gdalCrossCheck()
    {
        QFETCH(QString, map);
        QFETCH(int, zoom);
        QFETCH(bool, corner);
        REQUIRE_TOOLS(QStringLiteral("gdalwarp"));
        OruxmapsSqliteFile file(calibrationPath(map));
        QVERIFY(file.open());
        const QGeoRectangle box = file.getBoundingBox();
        const QGeoCoordinate at = corner ? box.topLeft() : box.center();
        const int x = MFMercatorProjection::longitudeToTileX(at.longitude(), zoom);
        const int y = MFMercatorProjection::latitudeToTileY(at.latitude(), zoom);
        const QImage ours = file.getTile(x, y, zoom, 256, true);
        QTemporaryDir folder;
        const QImage theirs =
            gdalWarpTile(ORUXMAPS + QStringLiteral("/sources/%1-14.tif").arg(map), folder.path(), x, y, zoom);
        QVERIFY(!theirs.isNull());
        const QString failure = gdalComparisonFailure(ours, theirs, 6.0);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

QTEST_GUILESS_MAIN(TestOruxmapsGetTile)
#include "tst_oruxmapsgettile.moc"
