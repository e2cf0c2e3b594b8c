// Reads every base-zoom tile of the dense town (dense-town.map, made by the build from
// scripts/make-dense-town.py) with the map file reader, and the same blocks with a bare loop
// that only reads the bytes and decodes their numbers and strings, building no records. Two
// rounds: the tiles at their base zoom level (the zoom-table rows up to it), and the whole
// blocks (every row: each base tile read as the rectangle of its tiles at the sub-file's highest
// zoom level). Prints the time per block (ms) and per MB of block data for both, and the ratios
// (goal: the reader within 3 times the bare loop; a 1 MB block well under 10 ms).
// Usage: bench_mapfile [Qt Test options]   (needs the map writer; see scripts/install-deps.sh)

#include <QTest>

#include <QElapsedTimer>
#include <QFile>

#include "mapsforge/reader/mfindexcache.h"
#include "mapsforge/reader/mfmapfile.h"
#include "mapsforge/reader/mfmapfileheader.h"
#include "mapsforge/reader/mfreadbuffer.h"
#include "mapsforge/reader/mfsubfileparameter.h"
#include "support/testpaths.h"

namespace {

const QString MAP = testpaths::build(VORDANTHIS_TEST_MAPS "/dense-town.map");

struct Block {
    MFTile tile;
    // The tiles of the highest zoom level of the sub-file that cover the base tile.
    MFTile upperLeft;
    MFTile lowerRight;
    qint64 address = 0;
    int size = 0;
    QSharedPointer<MFSubFileParameter> subFile;
};

// The non-empty blocks of every sub-file, read at its base zoom level.
QVector<Block> blocksOf(QFile &file, const MFMapFileHeader &header)
{
    QVector<Block> blocks;
    MFIndexCache index(&file, 64);
    QSharedPointer<MFSubFileParameter> previous;
    for (int zoomLevel = header.getZoomLevelMinimum(); zoomLevel <= header.getZoomLevelMaximum(); ++zoomLevel) {
        const auto subFile = header.getSubFileParameter(zoomLevel);
        if (!subFile || subFile == previous)
            continue;
        previous = subFile;
        for (qint64 number = 0; number < subFile->numberOfBlocks; ++number) {
            const qint64 current = index.getIndexEntry(subFile, number) & MFMapFile::BLOCK_OFFSET_MASK;
            const qint64 next = number + 1 == subFile->numberOfBlocks
                                    ? subFile->subFileSize
                                    : index.getIndexEntry(subFile, number + 1) & MFMapFile::BLOCK_OFFSET_MASK;
            if (next <= current)
                continue;
            const int x = int(subFile->boundaryTileLeft + number % subFile->blocksWidth);
            const int y = int(subFile->boundaryTileTop + number / subFile->blocksWidth);
            const int shift = subFile->zoomLevelMax - subFile->baseZoomLevel;
            blocks.append({MFTile(x, y, subFile->baseZoomLevel, 256),
                           MFTile(x << shift, y << shift, subFile->zoomLevelMax, 256),
                           MFTile(((x + 1) << shift) - 1, ((y + 1) << shift) - 1, subFile->zoomLevelMax, 256),
                           subFile->startAddress + current, int(next - current), subFile});
        }
    }
    return blocks;
}

// Skips the placeholder values of the tag ids just read.
void skipPlaceholders(MFReadBuffer &buffer, const QVector<MFTag> &table, const int *ids, int count, quint64 &sum)
{
    for (int i = 0; i < count; ++i) {
        if (ids[i] < 0 || ids[i] >= table.size())
            continue;
        const QString &value = table.at(ids[i]).value;
        if (value.size() != 2 || value.at(0) != QLatin1Char('%'))
            continue;
        switch (value.at(1).toLatin1()) {
        case 'b':
            sum += buffer.readByte();
            break;
        case 'h':
            sum += quint64(buffer.readShort());
            break;
        case 'i':
        case 'f':
            sum += quint64(buffer.readInt());
            break;
        case 's':
            sum += quint64(buffer.readUTF8EncodedString().size());
            break;
        default:
            break;
        }
    }
}

// Decodes the records of one block up to the zoom-table row of `zoomLevel` as the reader does,
// but builds nothing: every number and string is read and folded into a sum.
quint64 bareDecode(MFReadBuffer &buffer, const Block &block, int zoomLevel, const MFMapFileInfo &info)
{
    quint64 sum = 0;
    int ids[15];
    const int rows = block.subFile->zoomLevelMax - block.subFile->zoomLevelMin + 1;
    const int queryRow = zoomLevel - block.subFile->zoomLevelMin;
    int pois = 0;
    int ways = 0;
    int poisToRead = 0;
    int waysToRead = 0;
    for (int row = 0; row < rows; ++row) {
        pois += buffer.readUnsignedInt();
        ways += buffer.readUnsignedInt();
        if (row == queryRow) {
            poisToRead = pois;
            waysToRead = ways;
        }
    }
    pois = poisToRead;
    ways = waysToRead;
    const int firstWay = buffer.readUnsignedInt() + buffer.getBufferPosition();
    for (int i = 0; i < pois; ++i) {
        sum += quint64(buffer.readSignedInt()) + quint64(buffer.readSignedInt());
        const int special = buffer.readByte();
        const int tags = special & 0x0F;
        for (int t = 0; t < tags; ++t)
            ids[t] = buffer.readUnsignedInt();
        skipPlaceholders(buffer, info.poiTags, ids, tags, sum);
        const int features = buffer.readByte();
        if (features & 0x80)
            sum += quint64(buffer.readUTF8EncodedString().size());
        if (features & 0x40)
            sum += quint64(buffer.readUTF8EncodedString().size());
        if (features & 0x20)
            sum += quint64(buffer.readSignedInt());
    }
    buffer.setBufferPosition(firstWay);
    for (int i = 0; i < ways; ++i) {
        const int size = buffer.readUnsignedInt();
        const int end = buffer.getBufferPosition() + size;
        sum += quint64(buffer.readShort());
        const int special = buffer.readByte();
        const int tags = special & 0x0F;
        for (int t = 0; t < tags; ++t)
            ids[t] = buffer.readUnsignedInt();
        skipPlaceholders(buffer, info.wayTags, ids, tags, sum);
        const int features = buffer.readByte();
        for (const int bit : {0x80, 0x40, 0x20}) {
            if (features & bit)
                sum += quint64(buffer.readUTF8EncodedString().size());
        }
        if (features & 0x10)
            sum += quint64(buffer.readSignedInt()) + quint64(buffer.readSignedInt());
        const int dataBlocks = (features & 0x08) ? buffer.readUnsignedInt() : 1;
        for (int d = 0; d < dataBlocks; ++d) {
            const int coordinateBlocks = buffer.readUnsignedInt();
            for (int c = 0; c < coordinateBlocks; ++c) {
                const int nodes = buffer.readUnsignedInt();
                for (int n = 0; n < nodes; ++n)
                    sum += quint64(buffer.readSignedInt()) + quint64(buffer.readSignedInt());
            }
        }
        buffer.setBufferPosition(end);
    }
    return sum;
}

} // namespace

class BenchMapFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QFile::exists(MAP))
            QSKIP("dense-town.map is missing: the map writer is not installed");
        file.setFileName(MAP);
        QVERIFY(file.open(QIODevice::ReadOnly));
        MFReadBuffer buffer(&file);
        header.readHeader(buffer, file.size());
        blocks = blocksOf(file, header);
        QVERIFY(!blocks.isEmpty());
        for (const Block &block : qAsConst(blocks)) {
            bytes += block.size;
            largest = qMax(largest, block.size);
        }
        map = QSharedPointer<MFMapFile>::create(new QFile(MAP), QStringLiteral("en"));
        QVERIFY(map->open());
    }

    void readMapData_data()
    {
        QTest::addColumn<bool>("wholeBlocks");
        QTest::newRow("base zoom level") << false;
        QTest::newRow("whole blocks") << true;
    }

    // The reader: every block as the tile of its base zoom level, or as the rectangle of its
    // tiles at the sub-file's highest zoom level; POIs and ways built.
    void readMapData()
    {
        QFETCH(bool, wholeBlocks);
        int records = 0;
        QBENCHMARK
        {
            QElapsedTimer timer;
            timer.start();
            for (const Block &block : qAsConst(blocks)) {
                const auto result =
                    wholeBlocks ? map->readMapData(block.upperLeft, block.lowerRight) : map->readMapData(block.tile);
                records += result->pois.size() + result->ways.size();
            }
            measured[wholeBlocks].readerTime += timer.nsecsElapsed();
            ++measured[wholeBlocks].readerRounds;
        }
        QVERIFY(records > 0);
    }

    void bareLoop_data() { readMapData_data(); }

    // The bare loop over the same blocks and rows: the same file reads, only decoding.
    void bareLoop()
    {
        QFETCH(bool, wholeBlocks);
        MFReadBuffer buffer(&file);
        const auto info = header.getMapFileInfo();
        quint64 sum = 0;
        QBENCHMARK
        {
            QElapsedTimer timer;
            timer.start();
            for (const Block &block : qAsConst(blocks)) {
                file.seek(block.address);
                buffer.readFromFile(block.size);
                sum +=
                    bareDecode(buffer, block, wholeBlocks ? block.subFile->zoomLevelMax : block.tile.zoomLevel, *info);
            }
            measured[wholeBlocks].bareTime += timer.nsecsElapsed();
            ++measured[wholeBlocks].bareRounds;
        }
        QVERIFY(sum != 0);
    }

    void cleanupTestCase()
    {
        QTextStream out(stdout);
        const double megabytes = bytes / 1e6;
        out << QStringLiteral("dense town: %1 blocks, %2 MB, largest block %3 kB\n")
                   .arg(blocks.size())
                   .arg(megabytes, 0, 'f', 3)
                   .arg(largest / 1000.0, 0, 'f', 1);
        for (const bool wholeBlocks : {false, true}) {
            const Measured &m = measured[wholeBlocks];
            if (!m.readerRounds || !m.bareRounds)
                continue;
            const double reader = m.readerTime / 1e6 / m.readerRounds;
            const double bare = m.bareTime / 1e6 / m.bareRounds;
            out << (wholeBlocks ? "whole blocks" : "base zoom level") << ":\n";
            out << QStringLiteral("  reader: %1 ms per block, %2 ms per MB\n")
                       .arg(reader / blocks.size(), 0, 'f', 3)
                       .arg(reader / megabytes, 0, 'f', 2);
            out << QStringLiteral("  bare loop: %1 ms per block, %2 ms per MB\n")
                       .arg(bare / blocks.size(), 0, 'f', 3)
                       .arg(bare / megabytes, 0, 'f', 2);
            out << QStringLiteral("  ratio reader / bare loop: %1 (goal: at most 3)\n").arg(reader / bare, 0, 'f', 2);
        }
    }

private:
    struct Measured {
        qint64 readerTime = 0;
        int readerRounds = 0;
        qint64 bareTime = 0;
        int bareRounds = 0;
    };

    QFile file;
    MFMapFileHeader header;
    QVector<Block> blocks;
    QSharedPointer<MFMapFile> map;
    qint64 bytes = 0;
    int largest = 0;
    // Indexed by wholeBlocks.
    Measured measured[2];
};

QTEST_GUILESS_MAIN(BenchMapFile)
#include "bench_mapfile.moc"
