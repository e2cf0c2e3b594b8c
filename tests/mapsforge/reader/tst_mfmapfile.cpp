#include <QTest>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/reader/mapfiletestsupport.h"
#include "mapsforge/reader/mfmapfile.h"
#include "mapsforge/reader/mfqueryparameters.h"
#include "mapsforge/reader/mfsubfileparameter.h"
#include "mapsforge/reader/mfsubfileparameterbuilder.h"

using namespace MapFileTest;

namespace {

using TileNumbers = QVector<int>; // x, y, zoom level

MFTile tileOf(const TileNumbers &numbers)
{
    return MFTile(numbers.at(0), numbers.at(1), numbers.at(2), 256);
}

const QStringList ANY = {QStringLiteral("*")};

// The tiles of every sub-file's block grid at its base zoom level, and the tile one level above
// each grid's first block: the reads a damaged copy of a map is put through.
QVector<QPair<MFTile, MFTile>> readsOver(const MFMapFileInfo &info, const QVector<int> &baseZoomLevels)
{
    QVector<QPair<MFTile, MFTile>> reads;
    for (const int zoomLevel : baseZoomLevels) {
        const int left = MFMercatorProjection::longitudeToTileX(info.boundingBox.minLongitude, zoomLevel);
        const int right = MFMercatorProjection::longitudeToTileX(info.boundingBox.maxLongitude, zoomLevel);
        const int top = MFMercatorProjection::latitudeToTileY(info.boundingBox.maxLatitude, zoomLevel);
        const int bottom = MFMercatorProjection::latitudeToTileY(info.boundingBox.minLatitude, zoomLevel);
        for (int x = left; x <= right && x < left + 8; ++x) {
            for (int y = top; y <= bottom && y < top + 8; ++y) {
                const MFTile tile(x, y, zoomLevel, 256);
                reads.append({tile, tile});
            }
        }
        const MFTile above(2 * left + 1, 2 * top, zoomLevel + 1, 256);
        reads.append({above, above});
        reads.append({MFTile(left, top, zoomLevel, 256), MFTile(right, bottom, zoomLevel, 256)});
    }
    return reads;
}

} // namespace

// The reader of one map file over maps made by make_map.py: which blocks a read covers, which
// records it keeps, how it decodes them, and what it does with damaged files.
class TestMFMapFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(mapPath(QStringLiteral("basic"))), "the test maps are made by the build");
    }

    void reads_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("language");
        QTest::addColumn<TileNumbers>("upperLeft");
        QTest::addColumn<TileNumbers>("lowerRight"); // empty: the upper-left tile alone
        QTest::addColumn<int>("selector");
        QTest::addColumn<QStringList>("pois"); // ANY: not compared
        QTest::addColumn<QStringList>("ways");
        QTest::addColumn<QStringList>("warnings");

        const int all = int(MFReadSelector::SELECT_ALL);
        const int poisOnly = int(MFReadSelector::SELECT_POIS);
        const int labels = int(MFReadSelector::SELECT_LABELS);
        // The first block of the basic map's grid; the primary road ("B 221") starts in the
        // block below it, where it is stored.
        const TileNumbers first = {8936, 5680, 14};

        // One block, no bitmap test, no box filter; records of zoom-table rows up to 14, names in
        // the default language.
        QTest::newRow("base zoom level") << "basic" << QString() << first << TileNumbers() << all
                                         << QStringList{"Kahlenberg"}
                                         << QStringList{"Hauptstraße", "Teich", "waterway=river"} << QStringList();
        QTest::newRow("base zoom level, English")
            << "basic"
            << "en" << first << TileNumbers() << all << QStringList{"Kahlenberg"}
            << QStringList{"Main Street", "Teich", "waterway=river"} << QStringList();
        QTest::newRow("POIs only") << "basic" << QString() << first << TileNumbers() << poisOnly
                                   << QStringList{"Kahlenberg"} << QStringList() << QStringList();
        // Only ways with a name, house number or reference: the river has none.
        QTest::newRow("labels") << "basic" << QString() << first << TileNumbers() << labels << QStringList{"Kahlenberg"}
                                << QStringList{"Hauptstraße", "Teich"} << QStringList();
        // Two levels below: 4 x 4 base tiles, clamped to the 2 x 2 grid; block 2 is empty (its
        // index entry equals the next) and block 3, the last, runs to the end of the sub-file.
        QTest::newRow("two levels below")
            << "grid" << QString() << TileNumbers{2234, 1420, 12} << TileNumbers() << all
            << QStringList{"Nordwest", "Nordost", "Suedost"} << QStringList() << QStringList();
        QTest::newRow("empty block") << "grid" << QString() << TileNumbers{8936, 5681, 14} << TileNumbers() << all
                                     << QStringList() << QStringList() << QStringList();
        QTest::newRow("last block") << "grid" << QString() << TileNumbers{8937, 5681, 14} << TileNumbers() << all
                                    << QStringList{"Suedost"} << QStringList() << QStringList();
        // One level above, tile (2k, 2m + 1): mask 0x00CC. The broken way of bitmap 0x8000 is
        // skipped without being decoded (no warning), as is the way of bitmap 0x0002; POIs
        // outside the tile are filtered.
        QTest::newRow("one level above") << "sub-tiles" << QString() << TileNumbers{17872, 11361, 15} << TileNumbers()
                                         << all << QStringList{"Suedwest"} << QStringList{"Suedwest"} << QStringList();
        // Three levels above, tile (8k + 5, 8m + 6) as (5, 6): column 2, row 3, bit 0x0002.
        QTest::newRow("three levels above")
            << "sub-tiles" << QString() << TileNumbers{71493, 45446, 17} << TileNumbers() << all << QStringList()
            << QStringList{"Suedost"} << QStringList();
        // At the base zoom level every way is decoded: the broken one is dropped, the good ones
        // after it are read.
        QTest::newRow("bad node count, then good ways")
            << "sub-tiles" << QString() << first << TileNumbers() << all << QStringList{"Nordost", "Suedwest"}
            << QStringList{"Suedwest", "Suedost"} << QStringList{"invalid number of way nodes: 1"};
        // A way with two data blocks gives two records with the same tags.
        QTest::newRow("two data blocks") << "basic" << QString() << TileNumbers{35747, 22723, 16} << TileNumbers()
                                         << all << QStringList{"Kahlenberg", "Café Central"}
                                         << QStringList{"Hauptstraße", "Teich", "waterway=river", "7", "7"}
                                         << QStringList();
        // Zoom 23, above the highest sub-file (21): that sub-file serves it, the café's tile only.
        const TileNumbers cafe = {MFMercatorProjection::longitudeToTileX(16.3655, 23),
                                  MFMercatorProjection::latitudeToTileY(48.2105, 23), 23};
        QTest::newRow("above the highest sub-file")
            << "basic"
            << "fr" << cafe << TileNumbers() << all << QStringList{"Café Central"} << ANY << QStringList();
        QTest::newRow("rectangle with an oversized block")
            << "oversized-block" << QString() << first << TileNumbers{8937, 5681, 14} << all
            << QStringList{"Kahlenberg"} << QStringList() << QStringList{"current block size too large: 8000001"};
        // A record without tags is kept, and the records after it are read.
        QTest::newRow("records without tags")
            << "records-without-tags" << QString() << first << TileNumbers() << all
            << QStringList{"Nur ein Name", "Café", "Bäckerei"} << QStringList{"3", "Gasse"} << QStringList();
        QTest::newRow("bad coordinate block count, then a good way")
            << "bad-coordinate-block-count" << QString() << first << TileNumbers() << all << QStringList()
            << QStringList{"Gasse"} << QStringList{"invalid number of way coordinate blocks: 0"};
        QTest::newRow("bad node count, then a good way")
            << "bad-node-count" << QString() << first << TileNumbers() << all << QStringList() << QStringList{"Gasse"}
            << QStringList{"invalid number of way nodes: 1"};
        // A bad tag id ends the block's POIs.
        QTest::newRow("bad tag id") << "bad-tag-id" << QString() << first << TileNumbers() << all << QStringList()
                                    << QStringList() << QStringList{"invalid tag ID: 200"};
        QTest::newRow("debug file") << "debug" << QString() << first << TileNumbers() << all
                                    << QStringList{"Kahlenberg"}
                                    << QStringList{"Hauptstraße", "Teich", "waterway=river"} << QStringList();
    }

    void reads()
    {
        QFETCH(QString, variant);
        QFETCH(QString, language);
        QFETCH(TileNumbers, upperLeft);
        QFETCH(TileNumbers, lowerRight);
        QFETCH(int, selector);
        QFETCH(QStringList, pois);
        QFETCH(QStringList, ways);
        QFETCH(QStringList, warnings);

        const QSharedPointer<MFMapFile> map = openMap(mapPath(variant), language);
        QVERIFY(map);
        MapsforgeWarnings recorder;
        const MFTile ul = tileOf(upperLeft);
        const MFTile lr = lowerRight.isEmpty() ? ul : tileOf(lowerRight);
        const QSharedPointer<MFMapReadResult> result = map->readMapData(ul, lr, MFReadSelector(selector));
        QCOMPARE(recorder.take(), warnings);
        QVERIFY(result);
        QVERIFY(!result->isWater);
        if (pois != ANY)
            QCOMPARE(poiLabels(*result), pois);
        if (ways != ANY)
            QCOMPARE(wayLabels(*result), ways);
    }

    // The six store operations are the core read with their selector, for one tile or a
    // rectangle; a rectangle in the wrong order is refused.
    void storeOperations()
    {
        const QSharedPointer<MFMapFile> map = openMap(mapPath(QStringLiteral("grid")));
        QVERIFY(map);
        const MFTile west(8936, 5680, 14, 256);
        const MFTile east(8937, 5681, 14, 256);
        const QStringList all = {"Nordwest", "Nordost", "Suedost"};
        QCOMPARE(poiLabels(*map->readMapData(west)), QStringList{"Nordwest"});
        QCOMPARE(poiLabels(*map->readPoiData(west)), QStringList{"Nordwest"});
        QCOMPARE(poiLabels(*map->readLabels(west)), QStringList{"Nordwest"});
        QCOMPARE(poiLabels(*map->readMapData(west, east)), all);
        QCOMPARE(poiLabels(*map->readPoiData(west, east)), all);
        QCOMPARE(poiLabels(*map->readLabels(west, east)), all);

        MapsforgeWarnings recorder;
        QVERIFY(!map->readMapData(east, west));
        QVERIFY(!map->readMapData(MFTile(8937, 5680, 14, 256), MFTile(8936, 5681, 14, 256)));
        const QString wrongOrder = QStringLiteral("upperLeft tile must be above and left of lowerRight tile");
        QCOMPARE(recorder.take(), QStringList({wrongOrder, wrongOrder}));
    }

    // The features of the records: layer, placeholder tags, house number, elevation, the label
    // position, the ring with a hole.
    void recordContents()
    {
        const QSharedPointer<MFMapFile> map = openMap(mapPath(QStringLiteral("basic")), QStringLiteral("en"));
        QVERIFY(map);
        const MFTile tile(35747, 22723, 16, 256);
        const auto result = map->readMapData(MFTile(tile.tileX * 4, tile.tileY * 4, 18, 256),
                                             MFTile(tile.tileX * 4 + 3, tile.tileY * 4 + 3, 18, 256));
        QVERIFY(result);
        // In the order of their zoom-table rows.
        QCOMPARE(poiLabels(*result), QStringList({"Kahlenberg", "Central Coffee House", "Bäckerei", "amenity=bench"}));

        const auto &kahlenberg = result->pois.at(0);
        QCOMPARE(kahlenberg->layer, 5);
        QCOMPARE(tagValue(kahlenberg->tags, "ele"), QString("484"));
        QVERIFY(qAbs(kahlenberg->position.latitude - 48.2110) < 1e-6);
        QVERIFY(qAbs(kahlenberg->position.longitude - 16.3660) < 1e-6);
        const auto &bakery = result->pois.at(2);
        QCOMPARE(bakery->layer, 6);
        QCOMPARE(bakery->tags, QVector<MFTag>({MFTag("shop", "bakery"), MFTag("name", "Bäckerei"),
                                               MFTag("addr:housenumber", "12a")}));
        QCOMPARE(result->pois.at(3)->tags,
                 QVector<MFTag>({MFTag("amenity", "bench"), MFTag("capacity", "120"), MFTag("level", "-2"),
                                 MFTag("roof:colour", "#ff102030"), MFTag("population", "-5"), MFTag("width", "2.5"),
                                 MFTag("description", "Holzbank")}));

        const auto &street = result->ways.at(0);
        QCOMPARE(street->tags, QVector<MFTag>({MFTag("highway", "residential"), MFTag("oneway", "yes"),
                                               MFTag("maxspeed", "30"), MFTag("name", "Main Street")}));
        QVERIFY(qAbs(street->labelPosition.latitude - 48.2105) < 1e-6);
        QVERIFY(qAbs(street->labelPosition.longitude - 16.3651) < 1e-6);
        QCOMPARE(street->latLongs.size(), 1);
        QCOMPARE(street->latLongs.first().size(), 3);
        const auto &pond = result->ways.at(1);
        QCOMPARE(pond->layer, 5);
        QCOMPARE(pond->labelPosition, MFLatLong());
        QCOMPARE(pond->latLongs.size(), 2);
        QCOMPARE(pond->latLongs.at(0).size(), 5);
        QCOMPARE(pond->latLongs.at(1).size(), 4);
        QCOMPARE(result->ways.at(3)->tags, result->ways.at(4)->tags);
        QVERIFY(result->ways.at(3)->latLongs != result->ways.at(4)->latLongs);

        const auto below = map->readMapData(MFTile(8936, 5681, 14, 256));
        QVERIFY(below);
        QCOMPARE(wayLabels(*below), QStringList{"B 221"});
        QCOMPARE(below->ways.first()->layer, 7);
    }

    // A record handed out stays as read while the map file reads on (its next records are made
    // elsewhere until nothing of the earlier read is held) and after the result and the map file
    // are gone.
    void recordsOutliveTheirRead()
    {
        QSharedPointer<MFMapFile> map = openMap(mapPath(QStringLiteral("basic")), QStringLiteral("en"));
        QVERIFY(map);
        const MFTile upperLeft(35747 * 4, 22723 * 4, 18, 256);
        const MFTile lowerRight(35747 * 4 + 3, 22723 * 4 + 3, 18, 256);
        auto result = map->readMapData(upperLeft, lowerRight);
        QVERIFY(result);
        QVERIFY(!result->ways.isEmpty() && !result->pois.isEmpty());
        const MFRecordPointer<MFWay> street = result->ways.first();
        const MFRecordPointer<MFPointOfInterest> poi = result->pois.last();
        const MFWay streetAsRead(street->layer, street->tags, street->latLongs.toVectors(), street->labelPosition);
        const MFPointOfInterest poiAsRead(poi->layer, poi->tags, poi->position);
        result.reset();

        for (int i = 0; i < 3; ++i) {
            const auto again = map->readMapData(MFTile(8936, 5681, 14, 256));
            QVERIFY(again);
            QVERIFY(!again->ways.isEmpty());
            QVERIFY(street->equals(streetAsRead));
        }
        map.reset();
        QVERIFY(street->equals(streetAsRead));
        QVERIFY(poi->equals(poiAsRead));
        QCOMPARE(street->tags.last(), MFTag("name", "Main Street"));
    }

    // Placeholder values in the format's own text: signed bytes, colours without padding, the
    // shortest text of a float.
    void placeholderTexts()
    {
        const QSharedPointer<MFMapFile> map = openMap(mapPath(QStringLiteral("placeholder-texts")));
        QVERIFY(map);
        const auto result = map->readPoiData(MFTile(8936, 5681, 14, 256));
        QVERIFY(result);
        QCOMPARE(result->pois.size(), 3);
        QCOMPARE(result->pois.at(0)->tags, QVector<MFTag>({MFTag("level", "-1"), MFTag("roof:colour", "#123456"),
                                                           MFTag("width", "123456.7"), MFTag("name", "Basement")}));
        QCOMPARE(tagValue(result->pois.at(1)->tags, "level"), QString("-2"));
        QCOMPARE(tagValue(result->pois.at(2)->tags, "level"), QString("127"));
    }

    // Single delta: each node is the previous one plus the stored offset; double delta: the
    // offset grows by the stored value.
    void deltaEncodings()
    {
        const QSharedPointer<MFMapFile> map = openMap(mapPath(QStringLiteral("deltas")));
        QVERIFY(map);
        const auto result = map->readMapData(MFTile(8936, 5680, 14, 256));
        QVERIFY(result);
        QCOMPARE(wayLabels(*result), QStringList({"Einfach", "Doppelt"}));
        const QVector<double> expected[] = {{0, 10e-6, 20e-6}, {0, 10e-6, 30e-6}};
        for (int i = 0; i < 2; ++i) {
            const QVector<MFLatLong> nodes = result->ways.at(i)->latLongs.first();
            QCOMPARE(nodes.size(), 3);
            for (int k = 0; k < 3; ++k) {
                QVERIFY2(qAbs(nodes.at(k).latitude - nodes.first().latitude - expected[i].at(k)) < 1e-9,
                         qPrintable(QString::number(k)));
                QCOMPARE(nodes.at(k).longitude, nodes.first().longitude);
            }
        }
        QVERIFY(qAbs(result->ways.first()->latLongs.first().first().latitude
                     - (MFMercatorProjection::tileYToLatitude(5680, 14) - 0.005))
                < 1e-9);
    }

    // A longitude less than 0.001 degrees past 180 is put on 180; one farther stays.
    void longitudeSnap()
    {
        const QSharedPointer<MFMapFile> map = openMap(mapPath(QStringLiteral("antimeridian")));
        QVERIFY(map);
        const int row = MFMercatorProjection::latitudeToTileY(-16.995, 14);
        const auto result = map->readMapData(MFTile(16383, row, 14, 256));
        QVERIFY(result);
        QCOMPARE(result->ways.size(), 1);
        const QVector<MFLatLong> nodes = result->ways.first()->latLongs.first();
        QCOMPARE(nodes.size(), 3);
        QVERIFY(qAbs(nodes.at(0).longitude - (MFMercatorProjection::tileXToLongitude(16383, 14) + 0.021)) < 1e-9);
        QCOMPARE(nodes.at(1).longitude, 180.0);
        QVERIFY(qAbs(nodes.at(2).longitude - 180.002) < 1e-9);
    }

    void tileBitmask_data()
    {
        QTest::addColumn<TileNumbers>("upperLeft");
        QTest::addColumn<TileNumbers>("lowerRight");
        QTest::addColumn<int>("difference");
        QTest::addColumn<int>("bitmask");
        QTest::newRow("north-west quarter") << TileNumbers{4, 6, 3} << TileNumbers{4, 6, 3} << 1 << 0xCC00;
        QTest::newRow("north-east quarter") << TileNumbers{5, 6, 3} << TileNumbers{5, 6, 3} << 1 << 0x3300;
        QTest::newRow("south-west quarter") << TileNumbers{4, 7, 3} << TileNumbers{4, 7, 3} << 1 << 0x00CC;
        QTest::newRow("south-east quarter") << TileNumbers{5, 7, 3} << TileNumbers{5, 7, 3} << 1 << 0x0033;
        QTest::newRow("two quarters") << TileNumbers{4, 7, 3} << TileNumbers{5, 7, 3} << 1 << 0x00FF;
        QTest::newRow("(5, 6) three levels above") << TileNumbers{5, 6, 5} << TileNumbers{5, 6, 5} << 3 << 0x0002;
        QTest::newRow("first sub-tile") << TileNumbers{0, 0, 2} << TileNumbers{0, 0, 2} << 2 << 0x8000;
        QTest::newRow("last sub-tile") << TileNumbers{3, 3, 2} << TileNumbers{3, 3, 2} << 2 << 0x0001;
        QTest::newRow("whole block") << TileNumbers{0, 0, 4} << TileNumbers{15, 15, 4} << 4 << 0xFFFF;
        QTest::newRow("far rectangle") << TileNumbers{0, 0, 20} << TileNumbers{1000000, 0, 20} << 10 << 0xF000;
    }

    void tileBitmask()
    {
        QFETCH(TileNumbers, upperLeft);
        QFETCH(TileNumbers, lowerRight);
        QFETCH(int, difference);
        QFETCH(int, bitmask);
        MapsforgeWarnings recorder;
        QCOMPARE(MFQueryParameters::calculateTileBitmask(tileOf(upperLeft), tileOf(lowerRight), difference), bitmask);
    }

    // Base tiles and blocks of a read below, at and above the base zoom level, clamped to a
    // 3 x 2 grid whose top-left block is base tile (10, 20).
    void queryBlocks_data()
    {
        QTest::addColumn<TileNumbers>("upperLeft");
        QTest::addColumn<TileNumbers>("lowerRight");
        QTest::addColumn<QVector<qint64>>("blocks"); // from x, from y, to x, to y
        QTest::addColumn<bool>("useTileBitmask");
        QTest::newRow("at the base zoom level")
            << TileNumbers{11, 21, 10} << TileNumbers{11, 21, 10} << QVector<qint64>{1, 1, 1, 1} << false;
        QTest::newRow("two levels below")
            << TileNumbers{2, 5, 8} << TileNumbers{2, 5, 8} << QVector<qint64>{0, 0, 1, 1} << false;
        QTest::newRow("below, clamped") << TileNumbers{1, 2, 7} << TileNumbers{1, 2, 7} << QVector<qint64>{0, 0, 2, 1}
                                        << false;
        QTest::newRow("above") << TileNumbers{45, 82, 12} << TileNumbers{47, 87, 12} << QVector<qint64>{1, 0, 1, 1}
                               << true;
        QTest::newRow("outside the grid")
            << TileNumbers{30, 30, 10} << TileNumbers{30, 30, 10} << QVector<qint64>{20, 10, 2, 1} << false;
    }

    void queryBlocks()
    {
        QFETCH(TileNumbers, upperLeft);
        QFETCH(TileNumbers, lowerRight);
        QFETCH(QVector<qint64>, blocks);
        QFETCH(bool, useTileBitmask);
        MFSubFileParameterBuilder builder;
        builder.baseZoomLevel = 10;
        builder.zoomLevelMin = 6;
        builder.zoomLevelMax = 14;
        builder.startAddress = 100;
        builder.subFileSize = 1000;
        builder.boundingBox = MFBoundingBox(MFMercatorProjection::tileYToLatitude(22, 10) + 0.01,
                                            MFMercatorProjection::tileXToLongitude(10, 10) + 0.01,
                                            MFMercatorProjection::tileYToLatitude(20, 10) - 0.01,
                                            MFMercatorProjection::tileXToLongitude(13, 10) - 0.01);
        const auto subFile = builder.build();
        QCOMPARE(subFile->boundaryTileLeft, qint64(10));
        QCOMPARE(subFile->blocksWidth, qint64(3));
        QCOMPARE(subFile->blocksHeight, qint64(2));
        MapsforgeWarnings recorder;
        MFQueryParameters parameters;
        parameters.calculateBaseTiles(tileOf(upperLeft), tileOf(lowerRight), *subFile);
        parameters.calculateBlocks(*subFile);
        QCOMPARE(
            QVector<qint64>({parameters.fromBlockX, parameters.fromBlockY, parameters.toBlockX, parameters.toBlockY}),
            blocks);
        QCOMPARE(parameters.useTileBitmask, useTileBitmask);
    }

    // Only the header's version decides whether a file opens; the file's facts come from the
    // header and the file system.
    void opening()
    {
        MapsforgeWarnings recorder;
        QVERIFY(!MFMapFile(nullptr, QString()).open());
        MFMapFile missing(new QFile(mapPath(QStringLiteral("no-such-map"))), QString());
        QVERIFY(!missing.open());
        QCOMPARE(recorder.take(),
                 QStringList("Error opening file for reading: " + mapPath(QStringLiteral("no-such-map"))));
        QVERIFY(!missing.readMapData(MFTile(0, 0, 0, 256)));
        QVERIFY(!missing.supportsTile(MFTile(0, 0, 0, 256)));

        MFMapFile version1(new QFile(mapPath(QStringLiteral("version-1"))), QString());
        QVERIFY(!version1.open());
        QVERIFY(version1.getMapFileInfo());
        QVERIFY(!version1.readMapData(MFTile(8936, 5680, 14, 256)));
        recorder.take();

        const QSharedPointer<MFMapFile> basic = openMap(mapPath(QStringLiteral("basic")));
        QVERIFY(basic);
        QCOMPARE(basic->boundingBox(), basic->getMapFileInfo()->boundingBox);
        QCOMPARE(basic->startPosition(), MFLatLong(48.21, 16.37));
        QCOMPARE(basic->startZoomLevel(), 15);
        const QSharedPointer<MFMapFile> minimal = openMap(mapPath(QStringLiteral("minimal")));
        QCOMPARE(minimal->startPosition(), minimal->boundingBox().getCenterPoint());
        // Without a start zoom in the header, the format's default.
        QCOMPARE(minimal->startZoomLevel(), MFMapFile::DEFAULT_START_ZOOM_LEVEL);

        // The creation time, or the last modification where the file system keeps none.
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("copy.map"));
        QVERIFY(QFile::copy(mapPath(QStringLiteral("minimal")), copy));
        QFile touched(copy);
        QVERIFY(touched.open(QIODevice::ReadWrite));
        const QDateTime modified = QDateTime::fromMSecsSinceEpoch(Q_INT64_C(1500000000000), Qt::UTC);
        QVERIFY(touched.setFileTime(modified, QFileDevice::FileModificationTime));
        touched.close();
        const QSharedPointer<MFMapFile> copied = openMap(copy);
        QVERIFY(copied);
        const QFileInfo info(copy);
        const qint64 expected =
            info.birthTime().isValid() ? info.birthTime().toMSecsSinceEpoch() : modified.toMSecsSinceEpoch();
        QCOMPARE(copied->getDataTimestamp(MFTile(0, 0, 0, 256)), expected);
        QCOMPARE(copied->getDataTimestamp(MFTile(5, 5, 5, 256)), expected);
        QCOMPARE(recorder.take(), QStringList());
    }

    // What a file must hold to be taken in: the check names the first failure; reading the same
    // files forgives it (brokenVariants).
    void checkFile_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("fault"); // empty: the file passes

        for (const char *variant : {"basic", "minimal", "debug", "grid", "sub-tiles", "overlapping-sub-files",
                                    "zoom-gap", "zoom-out-of-format", "header-size-1000000", "map-date-too-early"})
            QTest::newRow(variant) << QString::fromLatin1(variant) << QString();
        for (const char *variant : {"writer-town", "writer-lake"}) {
            if (QFile::exists(mapPath(QLatin1String(variant))))
                QTest::newRow(variant) << QString::fromLatin1(variant) << QString();
        }
        const QString unread = QStringLiteral("its header cannot be read");
        QTest::newRow("bad-magic") << "bad-magic" << unread;
        QTest::newRow("header-size-69") << "header-size-69" << unread;
        QTest::newRow("header-size-1000001") << "header-size-1000001" << unread;
        // Its fields run past the 70 bytes it gives itself.
        QTest::newRow("header-size-70") << "header-size-70" << unread;
        QTest::newRow("no-sub-files, a header of 66 bytes") << "no-sub-files" << unread;
        QTest::newRow("version-6") << "version-6"
                                   << "its file version 6 is not one of 3 to 5";
        QTest::newRow("wrong-file-size") << "wrong-file-size"
                                         << QStringLiteral("its size of %1 bytes is not the size its header gives")
                                                .arg(QFileInfo(mapPath("wrong-file-size")).size());
        QTest::newRow("truncated") << "truncated"
                                   << QStringLiteral("its size of %1 bytes is not the size its header gives")
                                          .arg(QFileInfo(mapPath("truncated")).size());
        QTest::newRow("invalid-index") << "invalid-index"
                                       << "the sub-file of zoom levels 12 to 21 has an index that points outside its "
                                          "blocks";
        QTest::newRow("oversized-block") << "oversized-block"
                                         << "the sub-file of zoom levels 12 to 21 does not lie inside the file";
    }

    void checkFile()
    {
        QFETCH(QString, variant);
        QFETCH(QString, fault);
        MapsforgeWarnings recorder;
        MFMapFile map(new QFile(mapPath(variant)), QString());
        QVERIFY(map.open());
        QString reason = QStringLiteral("untouched");
        QCOMPARE(map.checkFile(&reason), fault.isEmpty());
        QCOMPARE(reason, fault.isEmpty() ? QStringLiteral("untouched") : fault);
        recorder.take();
    }

    // A tile is supported when its box meets the map's (edges included) and its zoom level lies
    // in the range, 0 to 256 unless restricted.
    void supportedTiles()
    {
        MapsforgeWarnings recorder;
        const QSharedPointer<MFMapFile> map = openMap(mapPath(QStringLiteral("basic")));
        QVERIFY(map);
        QVERIFY(map->supportsTile(MFTile(8936, 5680, 14, 256)));
        QVERIFY(map->supportsTile(MFTile(0, 0, 0, 256)));
        QVERIFY(!map->supportsTile(MFTile(8930, 5680, 14, 256)));
        map->restrictToZoomRange(10, 16);
        QVERIFY(!map->supportsTile(MFTile(0, 0, 0, 256)));
        QVERIFY(map->supportsTile(MFTile(8936, 5680, 14, 256)));
        QVERIFY(!map->supportsTile(MFTile(71488, 45440, 17, 256)));
        map->close();
        QVERIFY(!map->supportsTile(MFTile(8936, 5680, 14, 256)));
        QVERIFY(!map->readMapData(MFTile(8936, 5680, 14, 256)));
        map->close();
    }

    // Every broken variant gives null or partial results and warnings, never a crash, and a
    // zoom level without sub-file gives null. Each cause of a warning is logged once for the map:
    // the warnings of one read are checked on a map of their own, and are not logged again.
    void brokenVariants_data()
    {
        QTest::addColumn<QString>("variant");
        for (const char *variant :
             {"bad-magic", "header-size-69", "header-size-8000001", "zoom-range-inverted", "zoom-gap",
              "zoom-out-of-format", "no-sub-files", "negative-tag-count", "null-tag", "bad-tag-id", "bad-node-count",
              "bad-coordinate-block-count", "oversized-string", "oversized-block", "invalid-index", "long-vbe",
              "truncated", "wrong-file-size", "version-6"})
            QTest::newRow(variant) << QString::fromLatin1(variant);
    }

    void brokenVariants()
    {
        QFETCH(QString, variant);
        MapsforgeWarnings recorder;
        MFMapFile map(new QFile(mapPath(variant)), QStringLiteral("en"));
        if (!map.open())
            return;
        const auto info = map.getMapFileInfo();
        for (const auto &read : readsOver(*info, {5, 10, 14})) {
            for (const auto selector :
                 {MFReadSelector::SELECT_ALL, MFReadSelector::SELECT_POIS, MFReadSelector::SELECT_LABELS}) {
                const auto result = map.readMapData(read.first, read.second, selector);
                if (result)
                    QVERIFY(result->pois.size() + result->ways.size() <= info->fileSize);
            }
        }
        map.close();
        MFMapFile fresh(new QFile(mapPath(variant)), QStringLiteral("en"));
        QVERIFY(fresh.open());
        if (variant == QLatin1String("zoom-gap")) {
            recorder.take();
            QVERIFY(!fresh.readMapData(MFTile(279, 177, 9, 256)));
            QCOMPARE(recorder.take(), QStringList("no sub-file for zoom level: 9"));
            QVERIFY(!fresh.readMapData(MFTile(279, 177, 9, 256)));
            QCOMPARE(recorder.take(), QStringList());
        }
        if (variant == QLatin1String("invalid-index")) {
            recorder.take();
            QVERIFY(!fresh.readMapData(MFTile(8936, 5680, 14, 256)));
            const QStringList warnings = recorder.take();
            QCOMPARE(warnings.size(), 2);
            QCOMPARE(warnings.first(), QStringLiteral("invalid current block pointer: 274877906944"));
            QVERIFY(warnings.last().startsWith(QLatin1String("subFileSize: ")));
            QVERIFY(!fresh.readMapData(MFTile(8936, 5680, 14, 256)));
            QCOMPARE(recorder.take(), QStringList());
        }
        if (variant == QLatin1String("truncated")) {
            recorder.take();
            QVERIFY(!fresh.readMapData(MFTile(8936, 5681, 14, 256)));
            QCOMPARE(recorder.take().size(), 1);
            QVERIFY(!fresh.readMapData(MFTile(8936, 5681, 14, 256)));
            QCOMPARE(recorder.take(), QStringList());
        }
        fresh.close();
    }

    // Random byte flips over the test maps (fixed seeds): whatever a flip breaks, the check of
    // the file names a fault or passes, and a read gives null or a bounded result, never a
    // crash, never a read outside the file's data.
    void randomByteFlips()
    {
        QStringList fixtures = {mapPath(QStringLiteral("basic")), mapPath(QStringLiteral("debug")),
                                mapPath(QStringLiteral("sub-tiles"))};
        for (const char *name : {"writer-town", "writer-lake"}) {
            if (QFile::exists(mapPath(QLatin1String(name))))
                fixtures.append(mapPath(QLatin1String(name)));
        }
        QTemporaryDir folder;
        const QString damaged = folder.filePath(QStringLiteral("damaged.map"));
        MapsforgeWarnings recorder;
        int cases = 0;
        for (int fixture = 0; fixture < fixtures.size(); ++fixture) {
            QFile source(fixtures.at(fixture));
            QVERIFY(source.open(QIODevice::ReadOnly));
            const QByteArray original = source.readAll();
            // The reads cover the original grid, however a flip changes the header.
            const QSharedPointer<MFMapFile> intact = openMap(fixtures.at(fixture));
            QVERIFY(intact);
            const auto reads = readsOver(*intact->getMapFileInfo(), {5, 10, 14});
            QRandomGenerator random(quint32(1000 + fixture));
            for (int i = 0; i < 700; ++i, ++cases) {
                QByteArray data = original;
                const int flips = 1 + int(random.bounded(4));
                // Half the cases aim at the header and index, where a flip does most harm.
                const int range = (i % 2) ? data.size() : qMin(data.size(), 400);
                for (int k = 0; k < flips; ++k) {
                    const int position = int(random.bounded(range));
                    data[position] = char(data.at(position) ^ (1 << random.bounded(8)));
                }
                QFile out(damaged);
                QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
                QCOMPARE(out.write(data), qint64(data.size()));
                out.close();

                MFMapFile map(new QFile(damaged), QStringLiteral("en"));
                if (!map.open())
                    continue;
                QString fault;
                if (!map.checkFile(&fault))
                    QVERIFY(!fault.isEmpty());
                for (const auto &read : reads) {
                    const auto result = map.readMapData(read.first, read.second, MFReadSelector::SELECT_ALL);
                    if (result)
                        QVERIFY(result->pois.size() + result->ways.size() <= data.size());
                }
                recorder.take();
            }
        }
        QVERIFY(cases >= 2000);
    }
};

QTEST_GUILESS_MAIN(TestMFMapFile)
#include "tst_mfmapfile.moc"
