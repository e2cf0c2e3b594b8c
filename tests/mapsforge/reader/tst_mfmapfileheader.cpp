#include <QTest>

#include <QDir>
#include <QFile>
#include <QSet>

#include "mapsforge/core/mftag.h"
#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/reader/mfindexcache.h"
#include "mapsforge/reader/mfmapfileheader.h"
#include "mapsforge/reader/mfreadbuffer.h"
#include "mapsforge/reader/mfsubfileparameterbuilder.h"
#include "support/testpaths.h"

namespace {

const QString MAPS = testpaths::build(VORDANTHIS_TEST_MAPS);
constexpr qint64 BLOCK_OFFSET_MASK = Q_INT64_C(0x7FFFFFFFFF);

QByteArray mapData(const QString &variant)
{
    QFile file(MAPS + QLatin1Char('/') + variant + QStringLiteral(".map"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test map %s", qPrintable(file.fileName()));
    return file.readAll();
}

struct ParsedHeader {
    MFMapFileHeader header;
    QStringList warnings;
};

ParsedHeader parse(const QByteArray &data)
{
    MapsforgeWarnings recorder;
    MapBytes device(data);
    MFReadBuffer buffer(&device);
    ParsedHeader parsed;
    parsed.header.readHeader(buffer, data.size());
    parsed.warnings = recorder.take();
    return parsed;
}

// The distinct sub-files of the zoom lookup.
QVector<QSharedPointer<MFSubFileParameter>> subFiles(const MFMapFileHeader &header)
{
    QVector<QSharedPointer<MFSubFileParameter>> result;
    for (int zoomLevel = 0; zoomLevel <= header.getZoomLevelMaximum(); ++zoomLevel) {
        const auto subFile = header.getSubFileParameter(zoomLevel);
        if (subFile && !result.contains(subFile))
            result.append(subFile);
    }
    return result;
}

// Reads the index entries of every sub-file (the first thousand blocks and the last) and fills a
// buffer with each block that the index describes, as a reader would; returns the blocks filled.
// Warnings are dropped.
int walkBlocks(const QByteArray &data, const MFMapFileHeader &header)
{
    MapsforgeWarnings recorder;
    MapBytes device(data);
    MFIndexCache cache(&device, 64);
    MFReadBuffer buffer(&device);
    int filled = 0;
    for (const auto &subFile : subFiles(header)) {
        QVector<qint64> blocks;
        for (qint64 block = 0; block < qMin(subFile->numberOfBlocks, qint64(1000)); ++block)
            blocks.append(block);
        if (subFile->numberOfBlocks > 1000)
            blocks.append(subFile->numberOfBlocks - 1);
        for (const qint64 block : qAsConst(blocks)) {
            const qint64 current = cache.getIndexEntry(subFile, block) & BLOCK_OFFSET_MASK;
            const qint64 next = block + 1 == subFile->numberOfBlocks
                                    ? subFile->subFileSize
                                    : cache.getIndexEntry(subFile, block + 1) & BLOCK_OFFSET_MASK;
            const qint64 size = next - current;
            if (current < 1 || current > subFile->subFileSize || next > subFile->subFileSize || size <= 0
                || size > MFReadBuffer::MAXIMUM_BUFFER_SIZE || subFile->startAddress + current + size > data.size())
                continue;
            if (device.seek(subFile->startAddress + current) && buffer.readFromFile(int(size)))
                ++filled;
        }
    }
    return filled;
}

QVector<MFTag> tags(const QStringList &texts)
{
    QVector<MFTag> result;
    for (const QString &text : texts)
        result.append(MFTag(text));
    return result;
}

} // namespace

// The header of a map file, read from maps made by our generator (make_map.py): every field as
// written, the warnings of damaged fields, the zoom lookup, and robustness against damaged and
// truncated files.
class TestMFMapFileHeader : public QObject
{
    Q_OBJECT

private slots:
    void everyField()
    {
        const QByteArray data = mapData(QStringLiteral("basic"));
        const ParsedHeader parsed = parse(data);
        QCOMPARE(parsed.warnings, QStringList());
        const auto info = parsed.header.getMapFileInfo();
        QVERIFY(info);
        QCOMPARE(info->boundingBox, MFBoundingBox(48.20, 16.36, 48.22, 16.38));
        QCOMPARE(info->comment, QStringLiteral("Test map of a town centre"));
        QCOMPARE(info->createdBy, QStringLiteral("make_map.py"));
        QCOMPARE(info->debugFile, false);
        QCOMPARE(info->fileSize, qint64(data.size()));
        QCOMPARE(info->fileVersion, 4);
        QCOMPARE(info->languagesPreference, QStringLiteral("en,fr"));
        QCOMPARE(info->mapDate, Q_INT64_C(1700000000000));
        QCOMPARE(info->numberOfSubFiles, 2);
        QCOMPARE(info->projectionName, QStringLiteral("Mercator"));
        QCOMPARE(info->startPosition, MFLatLong(48.21, 16.37));
        QCOMPARE(info->startZoomLevel, 15);
        QVERIFY(info->hasStartZoomLevel);
        QCOMPARE(info->tilePixelSize, 256);
        QCOMPARE(info->zoomLevelMin, 0);
        QCOMPARE(info->zoomLevelMax, 21);
        QCOMPARE(info->poiTags,
                 tags({"amenity=cafe", "natural=peak", "shop=bakery", "capacity=%b", "level=%h", "roof:colour=%i",
                       "population=%i", "width=%f", "description=%s", "amenity=bench"}));
        QCOMPARE(info->wayTags, tags({"highway=residential", "highway=primary", "natural=water", "building=yes",
                                      "waterway=river", "oneway=yes", "maxspeed=%b"}));

        const auto low = parsed.header.getSubFileParameter(0);
        const auto high = parsed.header.getSubFileParameter(12);
        QVERIFY(low && high);
        QCOMPARE(parsed.header.getSubFileParameter(11), low);
        QCOMPARE(parsed.header.getSubFileParameter(21), high);
        QCOMPARE(low->baseZoomLevel, 10);
        QCOMPARE(low->numberOfBlocks, qint64(1));
        QCOMPARE(high->baseZoomLevel, 14);
        QCOMPARE(high->zoomLevelMin, 12);
        QCOMPARE(high->zoomLevelMax, 21);
        QCOMPARE(high->boundaryTileLeft, qint64(8936));
        QCOMPARE(high->boundaryTileTop, qint64(5680));
        QCOMPARE(high->blocksWidth, qint64(2));
        QCOMPARE(high->blocksHeight, qint64(2));
        QCOMPARE(high->indexStartAddress, high->startAddress);
        QCOMPARE(high->indexEndAddress, high->startAddress + 4 * 5);
        QCOMPARE(high->startAddress, low->startAddress + low->subFileSize);
        QCOMPARE(high->startAddress + high->subFileSize, qint64(data.size()));
        QCOMPARE(walkBlocks(data, parsed.header), 3);
    }

    void absentOptionalFields()
    {
        const ParsedHeader parsed = parse(mapData(QStringLiteral("minimal")));
        QCOMPARE(parsed.warnings, QStringList());
        const auto info = parsed.header.getMapFileInfo();
        QVERIFY(info->comment.isNull());
        QVERIFY(info->createdBy.isNull());
        QVERIFY(info->languagesPreference.isNull());
        QCOMPARE(info->startPosition, MFLatLong());
        QVERIFY(!info->startPosition.isValid());
        QCOMPARE(info->startZoomLevel, 0);
        QVERIFY(!info->hasStartZoomLevel);
        QCOMPARE(info->debugFile, false);
        QCOMPARE(info->numberOfSubFiles, 1);
        QCOMPARE(info->poiTags, tags({"amenity=cafe"}));
        QVERIFY(info->wayTags.isEmpty());
    }

    void debugFile()
    {
        // Each index starts 16 bytes after its sub-file; every block starts with its signature.
        const QByteArray data = mapData(QStringLiteral("debug"));
        const ParsedHeader parsed = parse(data);
        QCOMPARE(parsed.warnings, QStringList());
        QVERIFY(parsed.header.getMapFileInfo()->debugFile);
        MapBytes device(data);
        MFIndexCache cache(&device, 64);
        MFReadBuffer buffer(&device);
        int signatures = 0;
        for (const auto &subFile : subFiles(parsed.header)) {
            QCOMPARE(subFile->indexStartAddress, subFile->startAddress + 16);
            QCOMPARE(data.mid(int(subFile->startAddress), 16), QByteArray("+++IndexStart+++"));
            for (qint64 block = 0; block < subFile->numberOfBlocks; ++block) {
                const qint64 current = cache.getIndexEntry(subFile, block) & BLOCK_OFFSET_MASK;
                const qint64 next = block + 1 < subFile->numberOfBlocks
                                        ? cache.getIndexEntry(subFile, block + 1) & BLOCK_OFFSET_MASK
                                        : subFile->subFileSize;
                if (next == current)
                    continue;
                QVERIFY(device.seek(subFile->startAddress + current));
                QVERIFY(buffer.readFromFile(int(next - current)));
                QVERIFY(buffer.readUTF8EncodedString(32).startsWith(QLatin1String("###TileStart")));
                ++signatures;
            }
        }
        QCOMPARE(signatures, 3);
    }

    void warnings_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("valid") << "basic" << QStringList();
        QTest::newRow("version 6") << "version-6" << QStringList{"unsupported file version: 6"};
        QTest::newRow("version 1") << "version-1" << QStringList{"unsupported file version: 1"};
        QTest::newRow("first valid map date") << "map-date-first-valid" << QStringList();
        QTest::newRow("map date too early") << "map-date-too-early" << QStringList{"invalid map date: 1199999999999"};
        QTest::newRow("stored file size") << "wrong-file-size" << QStringList{"invalid file size: 123456"};
        QTest::newRow("magic") << "bad-magic" << QStringList{"invalid magic byte: mapsforge binary OSX"};
        // The header of the minimal map is 85 bytes: a shorter read leaves the sub-file's
        // address and size unread.
        QTest::newRow("header size 69") << "header-size-69"
                                        << QStringList{"invalid remaining header size: 69", "invalid start address: 0",
                                                       "invalid sub-file size: 0"};
        QTest::newRow("header size 70") << "header-size-70"
                                        << QStringList{"invalid start address: 0", "invalid sub-file size: 0"};
        QTest::newRow("header size 1000000") << "header-size-1000000" << QStringList();
        QTest::newRow("header size 1000001")
            << "header-size-1000001" << QStringList{"invalid remaining header size: 1000001"};
        // The refused read leaves the buffer at its end: every field reads as 0.
        QTest::newRow("header size beyond one read") << "header-size-8000001"
                                                     << QStringList{"invalid remaining header size: 8000001",
                                                                    "invalid read length: 8000001",
                                                                    "reading header data has failed: 8000001",
                                                                    "unsupported file version: 0",
                                                                    "invalid file size: 0",
                                                                    "invalid map date: 0",
                                                                    "invalid string length: 0",
                                                                    "unsupported projection: ",
                                                                    "invalid number of sub-files: 0"};
        QTest::newRow("zoom range 12 to 8") << "zoom-range-inverted" << QStringList{"invalid zoom level range: 12 8"};
        QTest::newRow("overlapping sub-files") << "overlapping-sub-files" << QStringList();
        QTest::newRow("zoom gap") << "zoom-gap" << QStringList();
        QTest::newRow("zoom levels outside the format")
            << "zoom-out-of-format"
            << QStringList{"invalid base zoom level: 200", "invalid minimum zoom level: 23",
                           "invalid maximum zoom level: 30"};
        // Without its sub-file entry the minimal header is 66 bytes long.
        QTest::newRow("no sub-files") << "no-sub-files"
                                      << QStringList{"invalid remaining header size: 66",
                                                     "invalid number of sub-files: 0"};
        QTest::newRow("tag without =") << "tag-without-equals" << QStringList();
        QTest::newRow("negative tag count") << "negative-tag-count" << QStringList{"invalid number of POI tags: -1"};
        QTest::newRow("empty tag") << "null-tag"
                                   << QStringList{"invalid string length: 0", "POI tag must not be null: 1"};
        QTest::newRow("debug") << "debug" << QStringList();
    }
    void warnings()
    {
        QFETCH(QString, variant);
        QFETCH(QStringList, warnings);
        const QByteArray data = mapData(variant);
        const ParsedHeader parsed = parse(data);
        QCOMPARE(parsed.warnings, warnings);
        // The values stay as read; the file size is the real one.
        QVERIFY(parsed.header.getMapFileInfo());
        QCOMPARE(parsed.header.getMapFileInfo()->fileSize, qint64(data.size()));
    }

    void valuesAsRead()
    {
        QCOMPARE(parse(mapData(QStringLiteral("version-1"))).header.getMapFileInfo()->fileVersion, 1);
        QCOMPARE(parse(mapData(QStringLiteral("map-date-too-early"))).header.getMapFileInfo()->mapDate,
                 Q_INT64_C(1199999999999));
        const auto withoutEquals = parse(mapData(QStringLiteral("tag-without-equals"))).header.getMapFileInfo();
        QCOMPARE(withoutEquals->poiTags, (QVector<MFTag>{MFTag("amenity", "cafe"), MFTag("building", "building")}));
        const auto negativeCount = parse(mapData(QStringLiteral("negative-tag-count"))).header.getMapFileInfo();
        QVERIFY(negativeCount->poiTags.isEmpty());
        QCOMPARE(negativeCount->numberOfSubFiles, 1);
        const auto nullTag = parse(mapData(QStringLiteral("null-tag"))).header.getMapFileInfo();
        QCOMPARE(nullTag->poiTags.size(), 2);
        QVERIFY(!nullTag->poiTags.at(1).isSet());
        QCOMPARE(nullTag->numberOfSubFiles, 1);
    }

    void zoomLookup_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("zoomLevel");
        QTest::addColumn<int>("queryZoomLevel");
        QTest::addColumn<int>("baseZoomLevel"); // of the serving sub-file; -1 for none
        QTest::newRow("inverted: below") << "zoom-range-inverted" << 7 << 7 << 5;
        QTest::newRow("inverted: its maximum") << "zoom-range-inverted" << 8 << 8 << -1;
        QTest::newRow("inverted: its minimum") << "zoom-range-inverted" << 12 << 8 << -1;
        QTest::newRow("overlap: before it") << "overlapping-sub-files" << 9 << 9 << 10;
        QTest::newRow("overlap: the later one serves") << "overlapping-sub-files" << 10 << 10 << 14;
        QTest::newRow("overlap: its end") << "overlapping-sub-files" << 14 << 14 << 14;
        QTest::newRow("gap: 7") << "zoom-gap" << 7 << 7 << 5;
        QTest::newRow("gap: 8") << "zoom-gap" << 8 << 8 << -1;
        QTest::newRow("gap: 11") << "zoom-gap" << 11 << 11 << -1;
        QTest::newRow("gap: 12") << "zoom-gap" << 12 << 12 << 14;
        QTest::newRow("gap: 25 clamped to 21") << "zoom-gap" << 25 << 21 << 14;
        QTest::newRow("gap: negative clamped to 0") << "zoom-gap" << -3 << 0 << 5;
        QTest::newRow("out of format: valid") << "zoom-out-of-format" << 7 << 7 << 5;
        QTest::newRow("out of format: base 200 serves nothing") << "zoom-out-of-format" << 9 << 9 << -1;
        QTest::newRow("out of format: valid above") << "zoom-out-of-format" << 21 << 21 << 14;
        QTest::newRow("out of format: 23 to 30 serves nothing") << "zoom-out-of-format" << 23 << 21 << 14;
        QTest::newRow("no sub-files: 14") << "no-sub-files" << 14 << 14 << -1;
        QTest::newRow("no sub-files: 0") << "no-sub-files" << 0 << 0 << -1;
    }
    void zoomLookup()
    {
        QFETCH(QString, variant);
        QFETCH(int, zoomLevel);
        QFETCH(int, queryZoomLevel);
        QFETCH(int, baseZoomLevel);
        const MFMapFileHeader header = parse(mapData(variant)).header;
        QCOMPARE(header.getQueryZoomLevel(zoomLevel), queryZoomLevel);
        const auto subFile = header.getSubFileParameter(queryZoomLevel);
        QCOMPARE(subFile ? subFile->baseZoomLevel : -1, baseZoomLevel);
    }

    void zoomRanges_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("numberOfSubFiles");
        QTest::addColumn<int>("infoMinimum");
        QTest::addColumn<int>("infoMaximum");
        QTest::newRow("gap") << "zoom-gap" << 2 << 0 << 21;
        QTest::newRow("inverted") << "zoom-range-inverted" << 2 << 0 << 8;
        // Sub-files outside the format stay in the info for the map analysers.
        QTest::newRow("outside the format") << "zoom-out-of-format" << 4 << 0 << 30;
        QTest::newRow("no sub-files") << "no-sub-files" << 0 << 0 << 0;
    }
    void zoomRanges()
    {
        QFETCH(QString, variant);
        QFETCH(int, numberOfSubFiles);
        QFETCH(int, infoMinimum);
        QFETCH(int, infoMaximum);
        const auto info = parse(mapData(variant)).header.getMapFileInfo();
        QCOMPARE(info->numberOfSubFiles, numberOfSubFiles);
        QCOMPARE(info->zoomLevelMin, infoMinimum);
        QCOMPARE(info->zoomLevelMax, infoMaximum);
    }

    void outOfFormatSubFileHasNoGrid()
    {
        // Reading the entries of a sub-file with base zoom level 200 does no tile arithmetic.
        MFSubFileParameterBuilder builder;
        builder.baseZoomLevel = 200;
        builder.boundingBox = MFBoundingBox(48.2, 16.36, 48.22, 16.38);
        builder.startAddress = 100;
        builder.indexStartAddress = 100;
        const auto subFile = builder.build();
        QCOMPARE(subFile->numberOfBlocks, qint64(0));
        QCOMPARE(subFile->indexEndAddress, qint64(100));
    }

    void everyMapParses()
    {
        // Every generated variant and every map writer fixture, broken or not.
        const QStringList maps = QDir(MAPS).entryList({QStringLiteral("*.map")}, QDir::Files, QDir::Name);
        QVERIFY(maps.size() >= 30);
        for (const QString &name : maps) {
            const QByteArray data = mapData(name.chopped(4));
            const ParsedHeader parsed = parse(data);
            QVERIFY2(parsed.header.getMapFileInfo(), qPrintable(name));
            walkBlocks(data, parsed.header);
        }
    }

    void everyTruncation_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::newRow("minimal") << "minimal";
        QTest::newRow("basic") << "basic";
        QTest::newRow("debug") << "debug";
    }
    void everyTruncation()
    {
        // Cut at every byte offset: the header parses, the index is walked, nothing crashes.
        QFETCH(QString, variant);
        const QByteArray data = mapData(variant);
        for (int length = 0; length <= data.size(); ++length) {
            const QByteArray truncated = data.left(length);
            const ParsedHeader parsed = parse(truncated);
            QVERIFY(parsed.header.getMapFileInfo());
            QCOMPARE(parsed.header.getMapFileInfo()->fileSize, qint64(length));
            walkBlocks(truncated, parsed.header);
        }
    }
};

QTEST_GUILESS_MAIN(TestMFMapFileHeader)
#include "tst_mfmapfileheader.moc"
