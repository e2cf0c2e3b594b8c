#include "mapsforge/reader/mfmapfile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <utility>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/core/mflatlongutils.h"
#include "mapsforge/core/mfmercatorprojection.h"
#include "mapsforge/reader/mfindexcache.h"
#include "mapsforge/reader/mfmapfileheader.h"
#include "mapsforge/reader/mfqueryparameters.h"
#include "mapsforge/reader/mfreadbuffer.h"
#include "mapsforge/reader/mfrequiredfields.h"
#include "mapsforge/reader/mfsubfileparameter.h"

namespace {

const QString BLOCK_SIGNATURE = QStringLiteral("###TileStart");
const QString POI_SIGNATURE = QStringLiteral("***POIStart");
const QString WAY_SIGNATURE = QStringLiteral("---WayStart");

const QString TAG_KEY_NAME = QStringLiteral("name");
const QString TAG_KEY_HOUSE_NUMBER = QStringLiteral("addr:housenumber");
const QString TAG_KEY_ELE = QStringLiteral("ele");
const QString TAG_KEY_REF = QStringLiteral("ref");

// Feature bytes of POI records.
constexpr int POI_FEATURE_NAME = 0x80;
constexpr int POI_FEATURE_HOUSE_NUMBER = 0x40;
constexpr int POI_FEATURE_ELEVATION = 0x20;

// Feature bytes of way records.
constexpr int WAY_FEATURE_NAME = 0x80;
constexpr int WAY_FEATURE_HOUSE_NUMBER = 0x40;
constexpr int WAY_FEATURE_REF = 0x20;
constexpr int WAY_FEATURE_LABEL_POSITION = 0x10;
constexpr int WAY_FEATURE_DATA_BLOCKS_BYTE = 0x08;
constexpr int WAY_FEATURE_DOUBLE_DELTA_ENCODING = 0x04;

constexpr int LAYER_SHIFT = 4;
constexpr int NUMBER_OF_TAGS_MASK = 0x0F;
constexpr int MAXIMUM_WAY_COORDINATE_BLOCKS = 32767;
constexpr int MAXIMUM_WAY_NODES = 32767;
constexpr int MINIMUM_WAY_NODES = 2;
// Bytes of the sub-tile bitmap of a way.
constexpr int WAY_BITMAP_SIZE = 2;
// The fewest bytes a node takes: two one-byte VBE-S numbers.
constexpr int MINIMUM_NODE_SIZE = 2;
// The fewest bytes a POI or way record takes (a POI: two one-byte coordinates, the special
// and the feature byte).
constexpr int MINIMUM_RECORD_SIZE = 4;
// Tag vectors a map file keeps for sharing between records of one kind, per table.
constexpr int MAXIMUM_SHARED_TAG_VECTORS = 4096;

// As MFLatLongUtils::microdegreesToDegrees, inline: it runs for every coordinate.
inline double degrees(int microdegrees)
{
    return microdegrees / MFLatLongUtils::CONVERSION_FACTOR;
}

// A longitude just beyond the antimeridian, as the rounding of a writer leaves it, back on it.
double snappedLongitude(double longitude)
{
    if (longitude < MFLatLongUtils::LONGITUDE_MIN
        && MFLatLongUtils::LONGITUDE_MIN - longitude < MFMapFile::LONGITUDE_SNAP_DISTANCE)
        return MFLatLongUtils::LONGITUDE_MIN;
    if (longitude > MFLatLongUtils::LONGITUDE_MAX
        && longitude - MFLatLongUtils::LONGITUDE_MAX < MFMapFile::LONGITUDE_SNAP_DISTANCE)
        return MFLatLongUtils::LONGITUDE_MAX;
    return longitude;
}

// MFTag::equals for features: their keys are the same few texts, mostly shared, and their
// values tell them apart (QString's == takes a null text and an empty one as equal, as equals
// does).
inline bool sameFeature(const MFTag &a, const MFTag &b)
{
    return a.value.size() == b.value.size() && (a.key.constData() == b.key.constData() || a.key == b.key)
           && (a.value.constData() == b.value.constData() || a.value == b.value);
}

// Room for `count` more records (what the zoom table promises), growing geometrically so
// that a read of many blocks does not reallocate for each.
template<typename Record>
void reserveFor(QVector<Record> &records, int count)
{
    const int needed = records.size() + count;
    if (needed > records.capacity())
        records.reserve(qMax(needed, 2 * records.capacity()));
}

} // namespace

// What every record of one block is read against.
struct MFMapFile::BlockContext {
    const MFSubFileParameter &subFile;
    const MFQueryParameters &parameters;
    const MFBoundingBox &boundingBox;
    const MFBoundingBox &wayFilterBox;
    MFReadSelector selector;
    // The north-west corner of the block's tile.
    double tileLatitude;
    double tileLongitude;
    // The bytes of the block in the read buffer; what lies beyond is not the block's.
    int blockSize;
    // Above the base zoom level a block holds more than the query's tiles.
    bool filterRequired;
    bool debugFile;
    const QVector<MFTag> &poiTags;
    const QVector<MFTag> &wayTags;
};

MFMapFile::MFMapFile(QFile *inputFile, const QString &preferredLanguage)
    : MFMapDataStore(preferredLanguage)
    , inputFile(inputFile)
    , timestamp(QDateTime::currentMSecsSinceEpoch())
{
}

MFMapFile::~MFMapFile()
{
    close();
    if (records)
        records->deref();
}

bool MFMapFile::open()
{
    if (!inputFile)
        return false;
    if (!inputFile->isOpen() && !inputFile->open(QIODevice::ReadOnly)) {
        qCWarning(lcMapsforge).nospace().noquote() << "Error opening file for reading: " << inputFile->fileName();
        return false;
    }
    readFileFacts();
    // A file already at its start keeps what it has buffered (a caller that peeked at the magic
    // text): seeking would read the first bytes again.
    if (inputFile->pos() != 0)
        inputFile->seek(0);
    readBuffer = std::make_unique<MFReadBuffer>(inputFile);
    mapFileHeader = std::make_unique<MFMapFileHeader>();
    mapFileHeader->readHeader(*readBuffer, fileSize);
    indexCache = std::make_unique<MFIndexCache>(inputFile, INDEX_CACHE_SIZE);

    opened = mapFileHeader->getMapFileInfo()->fileVersion > 1;
    return opened;
}

void MFMapFile::readFileFacts()
{
    // Many Linux file systems keep no creation time; the last modification stands in for it.
#if defined(Q_OS_LINUX)
    // One call, with the times in UTC: QFileInfo gives local times, and converting them back
    // has the C library look at the time zone file each time.
    struct statx facts;
    if (inputFile->handle() >= 0
        && ::statx(inputFile->handle(), "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT,
                   STATX_SIZE | STATX_BTIME | STATX_MTIME, &facts)
               == 0
        && (facts.stx_mask & STATX_SIZE) && (facts.stx_mask & (STATX_BTIME | STATX_MTIME))) {
        const struct statx_timestamp &stamp = (facts.stx_mask & STATX_BTIME) ? facts.stx_btime : facts.stx_mtime;
        fileSize = qint64(facts.stx_size);
        timestamp = qint64(stamp.tv_sec) * 1000 + stamp.tv_nsec / 1000000;
        return;
    }
#endif
    fileSize = inputFile->size();
    const QFileInfo fileInfo(*inputFile);
    const QDateTime created = fileInfo.birthTime();
    timestamp = (created.isValid() ? created : fileInfo.lastModified()).toMSecsSinceEpoch();
}

QSharedPointer<MFMapFileInfo> MFMapFile::getMapFileInfo() const
{
    return mapFileHeader ? mapFileHeader->getMapFileInfo() : QSharedPointer<MFMapFileInfo>();
}

bool MFMapFile::checkFile(QString *fault)
{
    const auto refuse = [fault](const QString &reason) {
        if (fault)
            *fault = reason;
        return false;
    };
    const QSharedPointer<MFMapFileInfo> info = getMapFileInfo();
    if (!info || !mapFileHeader->isComplete())
        return refuse(QStringLiteral("its header cannot be read"));
    if (info->fileVersion < MFRequiredFields::SUPPORTED_FILE_VERSION_MIN
        || info->fileVersion > MFRequiredFields::SUPPORTED_FILE_VERSION_MAX)
        return refuse(QStringLiteral("its file version %1 is not one of %2 to %3")
                          .arg(info->fileVersion)
                          .arg(MFRequiredFields::SUPPORTED_FILE_VERSION_MIN)
                          .arg(MFRequiredFields::SUPPORTED_FILE_VERSION_MAX));
    const MFBoundingBox &box = info->boundingBox;
    if (!box.isValid() || box.minLatitude > box.maxLatitude || box.minLongitude > box.maxLongitude)
        return refuse(QStringLiteral("its bounding box %1 is no box on the globe").arg(box.toString()));
    if (!mapFileHeader->hasRealFileSize())
        return refuse(QStringLiteral("its size of %1 bytes is not the size its header gives").arg(fileSize));
    if (!indexCache)
        return refuse(QStringLiteral("it is not open"));

    // A sub-file serves a run of zoom levels; one that a later sub-file overrides everywhere
    // is never read and not checked.
    QSet<const MFSubFileParameter *> checked;
    for (int zoomLevel = mapFileHeader->getZoomLevelMinimum(); zoomLevel <= mapFileHeader->getZoomLevelMaximum();
         ++zoomLevel) {
        const QSharedPointer<MFSubFileParameter> subFile = mapFileHeader->getSubFileParameter(zoomLevel);
        if (!subFile || checked.contains(subFile.data()))
            continue;
        checked.insert(subFile.data());
        const QString name = QStringLiteral("the sub-file of zoom levels %1 to %2")
                                 .arg(subFile->zoomLevelMin)
                                 .arg(subFile->zoomLevelMax);
        // The index end saturates: the index size of a start address in range cannot overflow.
        const qint64 indexSize = subFile->startAddress < MFMapFileHeader::START_ADDRESS_MIN
                                     ? -1
                                     : subFile->indexEndAddress - subFile->startAddress;
        if (indexSize < 0 || subFile->subFileSize < indexSize
            || MFSubFileParameter::addressPlus(subFile->startAddress, subFile->subFileSize) > fileSize)
            return refuse(name + QStringLiteral(" does not lie inside the file"));
        const qint64 first = indexCache->getIndexEntry(subFile, 0) & BLOCK_OFFSET_MASK;
        const qint64 last = indexCache->getIndexEntry(subFile, subFile->numberOfBlocks - 1) & BLOCK_OFFSET_MASK;
        if (first < indexSize || last < first || last > subFile->subFileSize)
            return refuse(name + QStringLiteral(" has an index that points outside its blocks"));
    }
    return true;
}

void MFMapFile::close()
{
    opened = false;
    if (indexCache)
        indexCache->destroy();
    indexCache.reset();
    readBuffer.reset();
    if (!inputFile)
        return;
    inputFile->close();
    // A file made on another thread is released there.
    if (inputFile->thread() == QThread::currentThread())
        delete inputFile;
    else
        inputFile->deleteLater();
    inputFile = nullptr;
}

void MFMapFile::restrictToZoomRange(int minZoom, int maxZoom)
{
    zoomLevelMin = minZoom;
    zoomLevelMax = maxZoom;
}

MFBoundingBox MFMapFile::boundingBox() const
{
    const QSharedPointer<MFMapFileInfo> info = getMapFileInfo();
    return info ? info->boundingBox : MFBoundingBox();
}

qint64 MFMapFile::getDataTimestamp(const MFTile &) const
{
    return timestamp;
}

MFLatLong MFMapFile::startPosition() const
{
    const QSharedPointer<MFMapFileInfo> info = getMapFileInfo();
    if (!info)
        return MFLatLong();
    if (info->startPosition.isValid())
        return info->startPosition;
    return info->boundingBox.getCenterPoint();
}

int MFMapFile::startZoomLevel() const
{
    const QSharedPointer<MFMapFileInfo> info = getMapFileInfo();
    if (!info || !info->hasStartZoomLevel || info->startZoomLevel < 0)
        return DEFAULT_START_ZOOM_LEVEL;
    return info->startZoomLevel;
}

bool MFMapFile::supportsTile(const MFTile &tile) const
{
    if (!opened)
        return false;
    return tile.getBoundingBox().intersects(mapFileHeader->getMapFileInfo()->boundingBox)
           && tile.zoomLevel >= zoomLevelMin && tile.zoomLevel <= zoomLevelMax;
}

QSharedPointer<MFMapReadResult> MFMapFile::readLabels(const MFTile &tile)
{
    return readMapData(tile, tile, MFReadSelector::SELECT_LABELS);
}

QSharedPointer<MFMapReadResult> MFMapFile::readLabels(const MFTile &upperLeft, const MFTile &lowerRight)
{
    return readMapData(upperLeft, lowerRight, MFReadSelector::SELECT_LABELS);
}

QSharedPointer<MFMapReadResult> MFMapFile::readMapData(const MFTile &tile)
{
    return readMapData(tile, tile, MFReadSelector::SELECT_ALL);
}

QSharedPointer<MFMapReadResult> MFMapFile::readMapData(const MFTile &upperLeft, const MFTile &lowerRight)
{
    return readMapData(upperLeft, lowerRight, MFReadSelector::SELECT_ALL);
}

QSharedPointer<MFMapReadResult> MFMapFile::readPoiData(const MFTile &tile)
{
    return readMapData(tile, tile, MFReadSelector::SELECT_POIS);
}

QSharedPointer<MFMapReadResult> MFMapFile::readPoiData(const MFTile &upperLeft, const MFTile &lowerRight)
{
    return readMapData(upperLeft, lowerRight, MFReadSelector::SELECT_POIS);
}

QSharedPointer<MFMapReadResult> MFMapFile::readMapData(const MFTile &upperLeft, const MFTile &lowerRight,
                                                       MFReadSelector selector)
{
    if (!opened) {
        MF_WARNING_ONCE(warnings, "map file is not open");
        return {};
    }
    if (lowerRight.tileX < upperLeft.tileX || lowerRight.tileY < upperLeft.tileY) {
        qCWarning(lcMapsforge) << "upperLeft tile must be above and left of lowerRight tile";
        return {};
    }
    MFQueryParameters parameters;
    parameters.queryZoomLevel = mapFileHeader->getQueryZoomLevel(upperLeft.zoomLevel);
    const QSharedPointer<MFSubFileParameter> subFile = mapFileHeader->getSubFileParameter(parameters.queryZoomLevel);
    if (!subFile) {
        MF_WARNING_ONCE(warnings, "no sub-file for zoom level: ") << parameters.queryZoomLevel;
        return {};
    }
    parameters.calculateBaseTiles(upperLeft, lowerRight, *subFile);
    parameters.calculateBlocks(*subFile);
    return processBlocks(parameters, subFile, MFTile::getBoundingBox(upperLeft, lowerRight), selector);
}

QSharedPointer<MFMapReadResult> MFMapFile::processBlocks(const MFQueryParameters &parameters,
                                                         const QSharedPointer<MFSubFileParameter> &subFile,
                                                         const MFBoundingBox &boundingBox, MFReadSelector selector)
{
    const QSharedPointer<MFMapFileInfo> info = mapFileHeader->getMapFileInfo();
    const bool filterRequired = parameters.queryZoomLevel > subFile->baseZoomLevel;
    const MFBoundingBox wayFilterBox = filterRequired ? boundingBox.extendMeters(WAY_FILTER_DISTANCE) : boundingBox;
    auto result = QSharedPointer<MFMapReadResult>::create();
    prepareRecords();
    if (!poiFeaturedTagVectors) {
        poiFeaturedTagVectors = std::make_unique<FeaturedTagVectors>();
        wayFeaturedTagVectors = std::make_unique<FeaturedTagVectors>();
    }

    for (qint64 row = parameters.fromBlockY; row <= parameters.toBlockY; ++row) {
        for (qint64 column = parameters.fromBlockX; column <= parameters.toBlockX; ++column) {
            const qint64 blockNumber = row * subFile->blocksWidth + column;
            const qint64 currentPointer = indexCache->getIndexEntry(subFile, blockNumber) & BLOCK_OFFSET_MASK;
            if (currentPointer < 1 || currentPointer > subFile->subFileSize) {
                MF_WARNING_ONCE(warnings, "invalid current block pointer: ") << currentPointer;
                MF_WARNING_ONCE(warnings, "subFileSize: ") << subFile->subFileSize;
                return {};
            }
            const qint64 nextPointer = blockNumber + 1 == subFile->numberOfBlocks
                                           ? subFile->subFileSize
                                           : indexCache->getIndexEntry(subFile, blockNumber + 1) & BLOCK_OFFSET_MASK;
            if (nextPointer > subFile->subFileSize) {
                MF_WARNING_ONCE(warnings, "invalid next block pointer: ") << nextPointer;
                MF_WARNING_ONCE(warnings, "sub-file size: ") << subFile->subFileSize;
                return {};
            }
            // Compared in 64 bits, so that a damaged index cannot wrap a huge size into a small one.
            const qint64 blockSize = nextPointer - currentPointer;
            if (blockSize < 0) {
                MF_WARNING_ONCE(warnings, "current block size must not be negative: ") << blockSize;
                return {};
            }
            if (blockSize == 0)
                continue;
            if (blockSize > MAXIMUM_BLOCK_SIZE) {
                MF_WARNING_ONCE(warnings, "current block size too large: ") << blockSize;
                continue;
            }
            if (currentPointer + blockSize > fileSize) {
                MF_WARNING_ONCE(warnings, "current block largher than file size: ") << blockSize;
                return {};
            }
            // A block beyond the end of the file is not sought: it cannot be read.
            const qint64 blockAddress = MFSubFileParameter::addressPlus(subFile->startAddress, currentPointer);
            if (blockAddress < 0 || blockAddress > fileSize - blockSize || !inputFile->seek(blockAddress)
                || !readBuffer->readFromFile(int(blockSize))) {
                MF_WARNING_ONCE(warnings, "reading current block has failed: ") << blockSize;
                return {};
            }
            const BlockContext block{
                *subFile,
                parameters,
                boundingBox,
                wayFilterBox,
                selector,
                MFMercatorProjection::tileYToLatitude(subFile->boundaryTileTop + row, subFile->baseZoomLevel),
                MFMercatorProjection::tileXToLongitude(subFile->boundaryTileLeft + column, subFile->baseZoomLevel),
                int(blockSize),
                filterRequired,
                info->debugFile,
                info->poiTags,
                info->wayTags};
            processBlock(block, *result);
        }
    }
    return result;
}

void MFMapFile::prepareRecords()
{
    // Only the map file holds the store: what the handles' threads did with its records
    // happens before they are destroyed here (acquire in isOnlyReference).
    if (records && records->isOnlyReference()) {
        records->ways.clear();
        records->pois.clear();
        records->nodePool.clear();
        return;
    }
    if (records)
        records->deref();
    records = new MFMapReadRecords;
    records->ref();
}

bool MFMapFile::processSignature(const QString &expected, const char *message)
{
    const QString signature = readBuffer->readUTF8EncodedString(SIGNATURE_LENGTH);
    if (!signature.startsWith(expected)) {
        MF_WARNING_ONCE(warnings, message) << signature;
        return false;
    }
    return true;
}

void MFMapFile::readZoomTable(const BlockContext &block, qint64 &numberOfPois, qint64 &numberOfWays)
{
    const int rows = block.subFile.zoomLevelMax - block.subFile.zoomLevelMin + 1;
    const int queryRow = block.parameters.queryZoomLevel - block.subFile.zoomLevelMin;
    qint64 pois = 0;
    qint64 ways = 0;
    for (int row = 0; row < rows; ++row) {
        pois += readBuffer->readUnsignedInt();
        ways += readBuffer->readUnsignedInt();
        if (row == queryRow) {
            numberOfPois = pois;
            numberOfWays = ways;
        }
    }
}

bool MFMapFile::processBlock(const BlockContext &block, MFMapReadResult &result)
{
    // Records go straight into the result; what a failed block appended is taken back.
    const int firstPoi = result.pois.size();
    const int firstWay = result.ways.size();
    const auto leaveOut = [&] {
        result.pois.resize(firstPoi);
        result.ways.resize(firstWay);
        return false;
    };

    if (block.debugFile && !processSignature(BLOCK_SIGNATURE, "invalid block signature: "))
        return false;

    qint64 numberOfPois = 0;
    qint64 numberOfWays = 0;
    readZoomTable(block, numberOfPois, numberOfWays);

    const qint64 firstWayOffset = readBuffer->readUnsignedInt();
    if (firstWayOffset < 0) {
        MF_WARNING_ONCE(warnings, "invalid first way offset: ") << firstWayOffset;
        return leaveOut();
    }
    const qint64 firstWayPosition = firstWayOffset + readBuffer->getBufferPosition();
    if (firstWayPosition > block.blockSize) {
        MF_WARNING_ONCE(warnings, "invalid first way offset: ") << firstWayPosition;
        return leaveOut();
    }

    const int poisToRead = int(qBound(qint64(0), numberOfPois, qint64(block.blockSize)));
    const int waysToRead = int(qBound(qint64(0), numberOfWays, qint64(block.blockSize)));
    // A damaged zoom table cannot make room for more records than the block could hold.
    reserveFor(result.pois, qMin(poisToRead, block.blockSize / MINIMUM_RECORD_SIZE));
    if (block.selector != MFReadSelector::SELECT_POIS)
        reserveFor(result.ways, qMin(waysToRead, block.blockSize / MINIMUM_RECORD_SIZE));
    if (!processPois(block, poisToRead, result))
        result.pois.resize(firstPoi);
    if (block.selector == MFReadSelector::SELECT_POIS)
        return true;

    if (readBuffer->getBufferPosition() > firstWayPosition) {
        MF_WARNING_ONCE(warnings, "invalid buffer position: ") << readBuffer->getBufferPosition();
        return leaveOut();
    }
    readBuffer->setBufferPosition(int(firstWayPosition));
    if (!processWays(block, waysToRead, result))
        result.ways.resize(firstWay);
    return true;
}

bool MFMapFile::readLayerAndTags(const QVector<MFTag> &tagTable, int &layer, bool &plainTags)
{
    const int specialByte = readBuffer->readByte();
    layer = specialByte >> LAYER_SHIFT;
    featureTags.clear();
    bool hasPlaceholders = false;
    if (!readBuffer->readTagIds(tagTable, specialByte & NUMBER_OF_TAGS_MASK, hasPlaceholders))
        return false;
    plainTags = !hasPlaceholders;
    if (hasPlaceholders) {
        recordTags.clear();
        readBuffer->readTagValues(tagTable, recordTags);
    }
    return true;
}

QVector<MFTag> MFMapFile::recordTagVector(const QVector<MFTag> &tagTable, bool plainTags,
                                          QHash<QVector<int>, QVector<MFTag>> &tagVectors,
                                          FeaturedTagVectors &featuredTagVectors)
{
    const QVector<int> &tagIds = readBuffer->getTagIds();
    const auto tableTags = [&tagTable, &tagIds](QVector<MFTag> &tags) {
        for (const int tagId : tagIds)
            tags.append(tagTable.at(tagId));
    };
    if (plainTags && featureTags.isEmpty()) {
        const auto found = tagVectors.constFind(tagIds);
        if (found != tagVectors.constEnd())
            return found.value();
        if (tagVectors.size() >= MAXIMUM_SHARED_TAG_VECTORS)
            tagVectors.clear();
        QVector<MFTag> tags;
        tags.reserve(tagIds.size());
        tableTags(tags);
        tagVectors.insert(tagIds, tags);
        return tags;
    }
    FeaturedTagVector *slot = nullptr;
    uint hash = 0;
    if (plainTags && tagIds.size() <= FEATURED_TAG_IDS) {
        // The features' keys follow from the feature byte: their values tell records apart.
        hash = qHashRange(tagIds.cbegin(), tagIds.cend());
        for (const MFTag &tag : qAsConst(featureTags))
            hash = QtPrivate::QHashCombine()(hash, tag.value);
        // Fibonacci hashing: the slot from the high bits, where every bit of the hash counts.
        slot = &featuredTagVectors[(hash * 0x9E3779B1u) >> (32 - FEATURED_TAG_VECTOR_BITS)];
        if (slot->hash == hash && slot->tagIdCount == tagIds.size()
            && std::equal(tagIds.cbegin(), tagIds.cend(), slot->tagIds.cbegin())
            && slot->tags.size() == tagIds.size() + featureTags.size()
            && std::equal(featureTags.cbegin(), featureTags.cend(), slot->tags.cbegin() + tagIds.size(), sameFeature))
            return slot->tags;
    }
    // The scratch tags are emptied before the next record: their texts move over.
    QVector<MFTag> tags;
    tags.reserve((plainTags ? tagIds.size() : recordTags.size()) + featureTags.size());
    if (plainTags) {
        tableTags(tags);
    } else {
        for (MFTag &tag : recordTags)
            tags.append(std::move(tag));
    }
    for (MFTag &tag : featureTags)
        tags.append(std::move(tag));
    if (slot) {
        slot->hash = hash;
        slot->tagIdCount = tagIds.size();
        std::copy(tagIds.cbegin(), tagIds.cend(), slot->tagIds.begin());
        slot->tags = tags;
    }
    return tags;
}

bool MFMapFile::processPois(const BlockContext &block, int numberOfPois, MFMapReadResult &result)
{
    for (int i = 0; i < numberOfPois; ++i) {
        if (block.debugFile && !processSignature(POI_SIGNATURE, "invalid POI signature: "))
            return false;
        const double latitude = block.tileLatitude + degrees(readBuffer->readSignedInt());
        const double longitude = block.tileLongitude + degrees(readBuffer->readSignedInt());

        // A POI without tags is legal (a name alone, say); only a bad tag id ends the block's POIs.
        int layer = 0;
        bool plainTags = true;
        if (!readLayerAndTags(block.poiTags, layer, plainTags))
            return true;

        const int featureByte = readBuffer->readByte();
        if (featureByte & POI_FEATURE_NAME)
            featureTags.append(MFTag(TAG_KEY_NAME, extractLocalized(readBuffer->readUTF8EncodedString())));
        if (featureByte & POI_FEATURE_HOUSE_NUMBER)
            featureTags.append(MFTag(TAG_KEY_HOUSE_NUMBER, readBuffer->readUTF8EncodedString()));
        if (featureByte & POI_FEATURE_ELEVATION)
            featureTags.append(MFTag(TAG_KEY_ELE, QString::number(readBuffer->readSignedInt())));

        // A record that ran past its block was decoded from bytes that are not its own.
        if (readBuffer->getBufferPosition() > block.blockSize) {
            MF_WARNING_ONCE(warnings, "invalid buffer position: ") << readBuffer->getBufferPosition();
            return true;
        }
        if (block.filterRequired && !block.boundingBox.contains(latitude, longitude))
            continue;
        result.pois.append(MFRecordPointer<MFPointOfInterest>(
            records->pois.emplace(layer,
                                  recordTagVector(block.poiTags, plainTags, poiTagVectors, *poiFeaturedTagVectors),
                                  MFLatLong(latitude, longitude)),
            records));
    }
    return true;
}

bool MFMapFile::processWays(const BlockContext &block, int numberOfWays, MFMapReadResult &result)
{
    for (int i = 0; i < numberOfWays; ++i) {
        if (block.debugFile && !processSignature(WAY_SIGNATURE, "invalid way signature: "))
            return false;
        const qint64 wayDataSize = readBuffer->readUnsignedInt();
        if (wayDataSize < 0) {
            MF_WARNING_ONCE(warnings, "invalid way data size: ") << wayDataSize;
            return false;
        }
        // Where the way ends: after a decode error inside it, reading goes on there.
        const qint64 wayEnd = readBuffer->getBufferPosition() + wayDataSize;
        if (wayEnd > block.blockSize) {
            MF_WARNING_ONCE(warnings, "invalid way data size: ") << wayDataSize;
            return true;
        }

        if (block.parameters.useTileBitmask) {
            // A way of other sub-tiles is skipped without being decoded.
            const int tileBitmask = quint16(readBuffer->readShort());
            if ((tileBitmask & block.parameters.queryTileBitmask) == 0) {
                readBuffer->setBufferPosition(int(wayEnd));
                continue;
            }
        } else {
            readBuffer->skipBytes(WAY_BITMAP_SIZE);
        }

        // A way without tags is legal; only a bad tag id ends the block's ways.
        int layer = 0;
        bool plainTags = true;
        if (!readLayerAndTags(block.wayTags, layer, plainTags))
            return true;

        const int featureByte = readBuffer->readByte();
        const bool hasName = featureByte & WAY_FEATURE_NAME;
        const bool hasHouseNumber = featureByte & WAY_FEATURE_HOUSE_NUMBER;
        const bool hasRef = featureByte & WAY_FEATURE_REF;
        if (hasName)
            featureTags.append(MFTag(TAG_KEY_NAME, extractLocalized(readBuffer->readUTF8EncodedString())));
        if (hasHouseNumber)
            featureTags.append(MFTag(TAG_KEY_HOUSE_NUMBER, readBuffer->readUTF8EncodedString()));
        if (hasRef)
            featureTags.append(MFTag(TAG_KEY_REF, readBuffer->readUTF8EncodedString()));
        const bool hasLabelPosition = featureByte & WAY_FEATURE_LABEL_POSITION;
        int labelLatitudeOffset = 0;
        int labelLongitudeOffset = 0;
        if (hasLabelPosition) {
            labelLatitudeOffset = readBuffer->readSignedInt();
            labelLongitudeOffset = readBuffer->readSignedInt();
        }
        const int numberOfWayDataBlocks =
            (featureByte & WAY_FEATURE_DATA_BLOCKS_BYTE) ? readBuffer->readUnsignedInt() : 1;
        if (numberOfWayDataBlocks < 1) {
            MF_WARNING_ONCE(warnings, "invalid number of way data blocks: ") << numberOfWayDataBlocks;
            readBuffer->setBufferPosition(int(wayEnd));
            continue;
        }
        // Made when the first data block is kept (or the label filter wants them), then shared
        // by the way's other blocks.
        QVector<MFTag> tags;
        bool tagsMade = false;
        // A labels read wants no way that cannot carry a label: its data is not decoded.
        if (block.selector != MFReadSelector::SELECT_ALL && !hasName && !hasHouseNumber && !hasRef) {
            tags = recordTagVector(block.wayTags, plainTags, wayTagVectors, *wayFeaturedTagVectors);
            tagsMade = true;
            if (!wayAsLabelTagFilter(tags)) {
                readBuffer->setBufferPosition(int(wayEnd));
                continue;
            }
        }

        const bool doubleDeltaEncoding = featureByte & WAY_FEATURE_DOUBLE_DELTA_ENCODING;
        for (int j = 0; j < numberOfWayDataBlocks; ++j) {
            // A block that cannot be decoded leaves the position unknown: the way's remaining
            // blocks are dropped and reading goes on at its end.
            MFWayNodePool &nodePool = records->nodePool;
            const int firstNode = nodePool.nodeCount();
            const int firstBlock = nodePool.blockCount();
            if (!processWayDataBlock(block, doubleDeltaEncoding, wayEnd)) {
                nodePool.truncate(firstNode, firstBlock);
                break;
            }
            // A block outside the query's box leaves the pool again before a record is made for it.
            if (block.filterRequired
                && !block.wayFilterBox.intersectsArea(nodePool.nodes() + firstNode, nodePool.nodeCount() - firstNode)) {
                nodePool.truncate(firstNode, firstBlock);
                continue;
            }
            MFLatLong labelPosition;
            if (hasLabelPosition) {
                const MFLatLong &first = nodePool.nodes()[firstNode];
                labelPosition = MFLatLong(first.latitude + degrees(labelLatitudeOffset),
                                          first.longitude + degrees(labelLongitudeOffset));
            }
            if (!tagsMade) {
                tags = recordTagVector(block.wayTags, plainTags, wayTagVectors, *wayFeaturedTagVectors);
                tagsMade = true;
            }
            MFWayBlocks wayBlocks(&nodePool, firstBlock, nodePool.blockCount() - firstBlock);
            // The way's last block takes the tags over: no more blocks share them.
            MFWay *way = j + 1 < numberOfWayDataBlocks
                             ? records->ways.emplace(layer, tags, std::move(wayBlocks), labelPosition)
                             : records->ways.emplace(layer, std::move(tags), std::move(wayBlocks), labelPosition);
            result.ways.append(MFRecordPointer<MFWay>(way, records));
        }
        readBuffer->setBufferPosition(int(wayEnd));
    }
    return true;
}

bool MFMapFile::processWayDataBlock(const BlockContext &block, bool doubleDeltaEncoding, qint64 wayEnd)
{
    const int numberOfCoordinateBlocks = readBuffer->readUnsignedInt();
    if (numberOfCoordinateBlocks < 1 || numberOfCoordinateBlocks > MAXIMUM_WAY_COORDINATE_BLOCKS) {
        MF_WARNING_ONCE(warnings, "invalid number of way coordinate blocks: ") << numberOfCoordinateBlocks;
        return false;
    }
    for (int i = 0; i < numberOfCoordinateBlocks; ++i) {
        const int numberOfNodes = readBuffer->readUnsignedInt();
        // Each node takes at least two bytes: a count the way cannot hold is as bad as one
        // outside the format.
        if (numberOfNodes < MINIMUM_WAY_NODES || numberOfNodes > MAXIMUM_WAY_NODES
            || qint64(numberOfNodes) * MINIMUM_NODE_SIZE > wayEnd - readBuffer->getBufferPosition()) {
            MF_WARNING_ONCE(warnings, "invalid number of way nodes: ") << numberOfNodes;
            return false;
        }
        MFLatLong *nodes = records->nodePool.appendBlock(numberOfNodes);
        if (doubleDeltaEncoding)
            decodeWayNodesDoubleDelta(nodes, numberOfNodes, block.tileLatitude, block.tileLongitude);
        else
            decodeWayNodesSingleDelta(nodes, numberOfNodes, block.tileLatitude, block.tileLongitude);
        if (readBuffer->getBufferPosition() > wayEnd) {
            MF_WARNING_ONCE(warnings, "invalid number of way nodes: ") << numberOfNodes;
            return false;
        }
    }
    return true;
}

void MFMapFile::decodeWayNodesSingleDelta(MFLatLong *node, int numberOfNodes, double tileLatitude, double tileLongitude)
{
    double latitude = tileLatitude + degrees(readBuffer->readSignedInt());
    double longitude = tileLongitude + degrees(readBuffer->readSignedInt());
    node[0] = MFLatLong(latitude, longitude);
    for (int i = 1; i < numberOfNodes; ++i) {
        latitude += degrees(readBuffer->readSignedInt());
        longitude = snappedLongitude(longitude + degrees(readBuffer->readSignedInt()));
        node[i] = MFLatLong(latitude, longitude);
    }
}

void MFMapFile::decodeWayNodesDoubleDelta(MFLatLong *node, int numberOfNodes, double tileLatitude, double tileLongitude)
{
    double latitude = tileLatitude + degrees(readBuffer->readSignedInt());
    double longitude = tileLongitude + degrees(readBuffer->readSignedInt());
    node[0] = MFLatLong(latitude, longitude);
    double latitudeOffset = 0;
    double longitudeOffset = 0;
    for (int i = 1; i < numberOfNodes; ++i) {
        latitudeOffset += degrees(readBuffer->readSignedInt());
        longitudeOffset += degrees(readBuffer->readSignedInt());
        latitude += latitudeOffset;
        longitude = snappedLongitude(longitude + longitudeOffset);
        node[i] = MFLatLong(latitude, longitude);
    }
}
