#include <QBuffer>
#include <QTest>

#include <limits>

#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/mapsforgetestsupport.h"
#include "mapsforge/reader/mfindexcache.h"
#include "mapsforge/reader/mfindexcacheentrykey.h"
#include "mapsforge/reader/mfsubfileparameter.h"
#include "mapsforge/reader/mfsubfileparameterbuilder.h"

namespace {

constexpr qint64 START_ADDRESS = 100;
constexpr int BLOCKS = 200;

// A file that records every read: where it started and how many bytes were asked for.
class RecordingFile : public MapBytes
{
public:
    explicit RecordingFile(const QByteArray &data)
        : MapBytes(data, QIODevice::ReadOnly | QIODevice::Unbuffered)
    {
    }
    QList<QPair<qint64, qint64>> reads;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        reads.append(qMakePair(pos(), maxSize));
        return QBuffer::readData(data, maxSize);
    }
};

// A sub-file at zoom 10 whose grid is 20 x 10 blocks (200), starting at START_ADDRESS.
QSharedPointer<MFSubFileParameter> subFile(qint64 startAddress = START_ADDRESS)
{
    MFSubFileParameterBuilder builder;
    builder.baseZoomLevel = 10;
    builder.zoomLevelMin = 8;
    builder.zoomLevelMax = 11;
    builder.startAddress = startAddress;
    builder.indexStartAddress = startAddress;
    builder.subFileSize = 5000;
    // Just inside tiles 500..519 and 300..309.
    builder.boundingBox = MFBoundingBox(
        MFMercatorProjection::tileYToLatitude(310, 10) + 1e-6, MFMercatorProjection::tileXToLongitude(500, 10) + 1e-6,
        MFMercatorProjection::tileYToLatitude(300, 10) - 1e-6, MFMercatorProjection::tileXToLongitude(520, 10) - 1e-6);
    return builder.build();
}

// The entry of block n: its offset 1000 + 7n, with the water flag on every tenth block.
qint64 entry(int block)
{
    return (block % 10 == 0 ? Q_INT64_C(0x8000000000) : 0) + 1000 + 7 * block;
}

QByteArray fileWithIndex(int entries = BLOCKS)
{
    QByteArray data(START_ADDRESS, 'x');
    for (int block = 0; block < entries; ++block) {
        const qint64 value = entry(block);
        for (int shift = 32; shift >= 0; shift -= 8)
            data.append(char((value >> shift) & 0xFF));
    }
    return data;
}

} // namespace

// The index cache: one file access per index block of 128 entries, least recently used blocks
// dropped first, keys equal for equal sub-files.
class TestMFIndexCache : public QObject
{
    Q_OBJECT

private slots:
    void grid()
    {
        const auto parameter = subFile();
        QCOMPARE(parameter->blocksWidth, qint64(20));
        QCOMPARE(parameter->blocksHeight, qint64(10));
        QCOMPARE(parameter->numberOfBlocks, qint64(BLOCKS));
        QCOMPARE(parameter->boundaryTileLeft, qint64(500));
        QCOMPARE(parameter->boundaryTileTop, qint64(300));
        QCOMPARE(parameter->indexEndAddress, START_ADDRESS + 5 * BLOCKS);
    }

    void oneReadPerIndexBlock()
    {
        MapsforgeWarnings recorder;
        RecordingFile file(fileWithIndex());
        MFIndexCache cache(&file, 64);
        const auto parameter = subFile();

        // Block 130 is entry 2 of index block 1: offset 10 of the 640 bytes at start + 640.
        QCOMPARE(cache.getIndexEntry(parameter, 130), entry(130));
        QCOMPARE(file.reads.size(), 1);
        QCOMPARE(file.reads.at(0).first, START_ADDRESS + 640);
        // The index of 200 blocks ends 360 bytes into index block 1.
        QCOMPARE(file.reads.at(0).second, qint64(360));

        QCOMPARE(cache.getIndexEntry(parameter, 131), entry(131));
        QCOMPARE(cache.getIndexEntry(parameter, 199), entry(199));
        QCOMPARE(file.reads.size(), 1);

        QCOMPARE(cache.getIndexEntry(parameter, 0), entry(0));
        QCOMPARE(cache.getIndexEntry(parameter, 127), entry(127));
        QCOMPARE(file.reads.size(), 2);
        QCOMPARE(file.reads.at(1), qMakePair(START_ADDRESS, qint64(640)));

        // An equal sub-file (another object) finds the same cached blocks.
        QCOMPARE(cache.getIndexEntry(subFile(), 128), entry(128));
        QCOMPARE(file.reads.size(), 2);
        QCOMPARE(cache.size(), 2);
        QCOMPARE(recorder.take(), QStringList());

        cache.destroy();
        QCOMPARE(cache.size(), 0);
        QCOMPARE(cache.getIndexEntry(parameter, 5), entry(5));
        QCOMPARE(file.reads.size(), 3);
    }

    void leastRecentlyUsedBlockGoesFirst()
    {
        RecordingFile file(fileWithIndex());
        MFIndexCache cache(&file, 1);
        const auto parameter = subFile();
        const auto other = subFile(START_ADDRESS - 10);
        QCOMPARE(cache.getIndexEntry(parameter, 1), entry(1));
        QCOMPARE(cache.getIndexEntry(other, 3), entry(1));
        QCOMPARE(cache.size(), 1);
        QCOMPARE(file.reads.size(), 2);
        QCOMPARE(cache.getIndexEntry(parameter, 1), entry(1));
        QCOMPARE(file.reads.size(), 3);

        MFIndexCache two(&file, 2);
        file.reads.clear();
        two.getIndexEntry(parameter, 0);   // index block 0
        two.getIndexEntry(parameter, 128); // index block 1
        two.getIndexEntry(parameter, 1);   // block 0 is now the most recent
        two.getIndexEntry(other, 0);       // drops index block 1 of the first sub-file
        QCOMPARE(file.reads.size(), 3);
        two.getIndexEntry(parameter, 2);
        QCOMPARE(file.reads.size(), 3);
        two.getIndexEntry(parameter, 129);
        QCOMPARE(file.reads.size(), 4);
    }

    void shortRead()
    {
        // The file ends inside index block 1 (after 150 entries): the missing entries read 0,
        // which no reader accepts as a block offset, and the block stays cached.
        MapsforgeWarnings recorder;
        RecordingFile file(fileWithIndex(150));
        MFIndexCache cache(&file, 64);
        const auto parameter = subFile();
        QCOMPARE(cache.getIndexEntry(parameter, 149), entry(149));
        QCOMPARE(cache.getIndexEntry(parameter, 150), qint64(0));
        QCOMPARE(cache.getIndexEntry(parameter, 199), qint64(0));
        QCOMPARE(recorder.take(), QStringList{QStringLiteral("could not read index block with size: 360")});
        QCOMPARE(cache.size(), 1);
    }

    void blockNumbersOutsideTheGrid_data()
    {
        QTest::addColumn<qint64>("blockNumber");
        QTest::newRow("the number of blocks") << qint64(BLOCKS);
        QTest::newRow("far beyond") << Q_INT64_C(0x7FFFFFFFFFFF);
        QTest::newRow("negative") << qint64(-1);
    }
    void blockNumbersOutsideTheGrid()
    {
        QFETCH(qint64, blockNumber);
        MapsforgeWarnings recorder;
        RecordingFile file(fileWithIndex());
        MFIndexCache cache(&file, 64);
        QCOMPARE(cache.getIndexEntry(subFile(), blockNumber), qint64(0));
        QCOMPARE(recorder.take(), QStringList{QStringLiteral("invalid block number: %1").arg(blockNumber)});
        QVERIFY(file.reads.isEmpty());
        QCOMPARE(cache.getIndexEntry({}, 0), qint64(0));
    }

    void damagedStartAddresses_data()
    {
        QTest::addColumn<qint64>("startAddress");
        QTest::newRow("largest") << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min();
        QTest::newRow("beyond the file") << qint64(100000);
    }
    void damagedStartAddresses()
    {
        // Addresses that overflow, lie before the file or beyond it read nothing and give 0.
        QFETCH(qint64, startAddress);
        MapsforgeWarnings recorder;
        RecordingFile file(fileWithIndex());
        MFIndexCache cache(&file, 64);
        QCOMPARE(cache.getIndexEntry(subFile(startAddress), 150), qint64(0));
        recorder.take();
    }

    void keys()
    {
        const auto parameter = subFile();
        const MFIndexCacheEntryKey key(parameter, 3);
        QCOMPARE(key.hashCode(), (parameter->hashCode() + 217u) * 31u + 3u);
        QCOMPARE(key, MFIndexCacheEntryKey(subFile(), 3));
        QVERIFY(key != MFIndexCacheEntryKey(subFile(), 4));
        QVERIFY(key != MFIndexCacheEntryKey(subFile(START_ADDRESS + 1), 3));
        QVERIFY(key != MFIndexCacheEntryKey({}, 3));

        const MFIndexCacheEntryKey nullKey({}, Q_INT64_C(0x100000002));
        QCOMPARE(nullKey.hashCode(), 3u + 6727u);
        QCOMPARE(nullKey, MFIndexCacheEntryKey({}, Q_INT64_C(0x100000002)));
        QCOMPARE(qHash(nullKey), nullKey.hashCode());
    }

    void subFileEqualityAndHash()
    {
        MFSubFileParameterBuilder builder;
        builder.startAddress = Q_INT64_C(0x100000005);
        builder.subFileSize = 1000;
        builder.baseZoomLevel = 14;
        const auto parameter = builder.build();
        // s = 5 XOR 1 = 4, z = 1000: ((4 + 217) * 31 + 1000) * 31 + 14.
        QCOMPARE(parameter->hashCode(), ((4u + 217u) * 31u + 1000u) * 31u + 14u);
        builder.zoomLevelMin = 3;
        builder.indexStartAddress = 77;
        QVERIFY(parameter->equals(*builder.build()));
        builder.baseZoomLevel = 13;
        QVERIFY(!parameter->equals(*builder.build()));
    }
};

QTEST_GUILESS_MAIN(TestMFIndexCache)
#include "tst_mfindexcache.moc"
