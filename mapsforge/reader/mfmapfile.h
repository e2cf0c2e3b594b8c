#pragma once

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <array>
#include <memory>

#include "mapsforge/reader/mfmapdatastore.h"
#include "mapsforge/reader/mfmapfileinfo.h"
#include "mapsforge/reader/mfmapreadrecords.h"
#include "mapsforge/reader/mfreadselector.h"
#include "mapsforge/reader/mfwarningonce.h"
#include "mapsforge/reader/mfwaynodepool.h"

class MFIndexCache;
class MFMapFileHeader;
class MFQueryParameters;
class MFReadBuffer;
class MFSubFileParameter;
class QFile;

/// The map data store of one Mapsforge ".map" file. open() reads the header; each read picks the
/// sub-file that serves the zoom level, the blocks that cover the tiles, reads them through one
/// read buffer and the index cache, decodes their POIs and ways, keeps those in the requested
/// area (above the base zoom level) and, for a labels read, only the ways that can carry a label.
///
/// Damaged data gives partial answers and warnings, never more: a bad block is left out, a
/// record that runs past its block ends the block's records, a way whose coordinates cannot be
/// decoded is dropped from there on and reading goes on after it. Reads never use bytes outside
/// the block they belong to. Reads warn once for each cause of fault in the map, however often
/// the damaged blocks are read (the read buffer and index cache each keep their own record).
///
/// Lifecycle: made with the file (which it takes over), opened once, read any number of times,
/// closed (or destroyed, which closes). The file position, read buffer and index cache serve
/// every read, so a map file belongs to one thread; it takes no lock.
class MFMapFile : public MFMapDataStore
{
public:
    /// Bytes of the debug signatures of blocks, POIs and ways.
    static constexpr int SIGNATURE_LENGTH = 32;
    /// Ways are kept when they come within this distance of the requested area.
    static constexpr int WAY_FILTER_DISTANCE = 20;
    static constexpr qint64 BLOCK_OFFSET_MASK = Q_INT64_C(0x7FFFFFFFFF);
    /// The largest block read; larger ones are skipped.
    static constexpr int MAXIMUM_BLOCK_SIZE = 8000000;
    /// Longitudes this far beyond ±180 degrees are put on ±180.
    static constexpr double LONGITUDE_SNAP_DISTANCE = 0.001;
    static constexpr int INDEX_CACHE_SIZE = 64;
    /// The start zoom level of a header whose value is unusable.
    static constexpr int DEFAULT_START_ZOOM_LEVEL = 12;

    /// Nothing is read yet. The map file takes over `inputFile` (which may be null): it closes
    /// and releases it when closed or destroyed.
    MFMapFile(QFile *inputFile, const QString &preferredLanguage);
    ~MFMapFile() override;

    /// Opens the file read-only and reads its header. True when that worked and the file version
    /// is above 1; the file stays open either way, and the header read stays available.
    bool open();
    /// The header's values; null before the header was read.
    QSharedPointer<MFMapFileInfo> getMapFileInfo() const;
    /// Whether the opened file holds what its header promises, for a caller about to take the
    /// file in: reading forgives all of the following, taking the file in does not. The header
    /// is complete (isComplete of its header), its file version is one of the format's, its
    /// bounding box lies on the globe, the file size it gives is the real one, and each sub-file
    /// that serves a zoom level lies inside the file with the first and the last entry of its
    /// index pointing at blocks behind the index (a body cut off or overwritten with zeros fails
    /// here). False, with the first failure in English in `fault`
    /// (when given), otherwise. Reads two index entries of each sub-file through the index cache.
    bool checkFile(QString *fault = nullptr);

    /// The core of every read: the tiles from upperLeft to lowerRight (same zoom level and tile
    /// size). Null for tiles in the wrong order, a zoom level no sub-file serves, an invalid
    /// block pointer or a block that cannot be read, and on a file that is not open.
    QSharedPointer<MFMapReadResult> readMapData(const MFTile &upperLeft, const MFTile &lowerRight,
                                                MFReadSelector selector);

    /// The zoom levels supportsTile() accepts; 0 to 256 unless restricted.
    void restrictToZoomRange(int minZoom, int maxZoom);

    MFBoundingBox boundingBox() const override;
    void close() override;
    /// The file's creation time (its last modification where the file system keeps none), for
    /// every tile.
    qint64 getDataTimestamp(const MFTile &tile) const override;
    QSharedPointer<MFMapReadResult> readLabels(const MFTile &tile) override;
    QSharedPointer<MFMapReadResult> readLabels(const MFTile &upperLeft, const MFTile &lowerRight) override;
    QSharedPointer<MFMapReadResult> readMapData(const MFTile &tile) override;
    QSharedPointer<MFMapReadResult> readMapData(const MFTile &upperLeft, const MFTile &lowerRight) override;
    QSharedPointer<MFMapReadResult> readPoiData(const MFTile &tile) override;
    QSharedPointer<MFMapReadResult> readPoiData(const MFTile &upperLeft, const MFTile &lowerRight) override;
    /// The header's start position, else the centre of its bounding box.
    MFLatLong startPosition() const override;
    int startZoomLevel() const override;
    /// The tile's box meets the map's box (edges included) and its zoom level lies in the range.
    bool supportsTile(const MFTile &tile) const override;

private:
    // The most tag ids a record may have for its vector to be kept among the recent ones.
    static constexpr int FEATURED_TAG_IDS = 6;
    // One slot of the recently made tag vectors of records with features. The ids lie in the
    // slot itself, so that telling a slot apart touches no other memory.
    struct FeaturedTagVector {
        uint hash = 0;
        // -1: the slot is empty.
        int tagIdCount = -1;
        std::array<int, FEATURED_TAG_IDS> tagIds{};
        // The table's tags of tagIds, then the features.
        QVector<MFTag> tags;
    };
    // 4096 slots a table (160 kB): reading whole blocks of a dense town, three in four records
    // with features find their vector there (three in five with 1024 slots).
    static constexpr int FEATURED_TAG_VECTOR_BITS = 12;
    using FeaturedTagVectors = std::array<FeaturedTagVector, 1 << FEATURED_TAG_VECTOR_BITS>;
    struct BlockContext;

    QSharedPointer<MFMapReadResult> processBlocks(const MFQueryParameters &parameters,
                                                  const QSharedPointer<MFSubFileParameter> &subFile,
                                                  const MFBoundingBox &boundingBox, MFReadSelector selector);
    // Appends the block's records to `result`; false: the block is left out (nothing appended).
    bool processBlock(const BlockContext &block, MFMapReadResult &result);
    // Reads a debug signature; false, with `message` and the signature, unless it starts
    // with `expected`.
    bool processSignature(const QString &expected, const char *message);
    // The special byte (layer and number of tags) and the tag ids of a record; the tags
    // themselves into recordTags only where a tag takes a value from the record (`plainTags`
    // false), since plain tags are mostly found among the shared vectors. Empties featureTags.
    // False on a bad tag id (a record without tags is no failure).
    bool readLayerAndTags(const QVector<MFTag> &tagTable, int &layer, bool &plainTags);
    // The record's tags as a vector of their own: its tags (from the table, or recordTags),
    // then featureTags. Records without features and with plain tags share one vector per
    // tag ids (`tagVectors`); records with plain tags and features (a house number, a street's
    // name) share one too while it stays among the recently made ones (`featuredTagVectors`).
    QVector<MFTag> recordTagVector(const QVector<MFTag> &tagTable, bool plainTags,
                                   QHash<QVector<int>, QVector<MFTag>> &tagVectors,
                                   FeaturedTagVectors &featuredTagVectors);
    // Returns false when the block's POIs are to be dropped.
    bool processPois(const BlockContext &block, int numberOfPois, MFMapReadResult &result);
    // Returns false when the block's ways are to be dropped.
    bool processWays(const BlockContext &block, int numberOfWays, MFMapReadResult &result);
    // The coordinate blocks of one way data block appended to the records' node pool; false when a count is
    // invalid or the data runs past `wayEnd` (the caller then drops what was appended).
    bool processWayDataBlock(const BlockContext &block, bool doubleDeltaEncoding, qint64 wayEnd);
    void decodeWayNodesDoubleDelta(MFLatLong *node, int numberOfNodes, double tileLatitude, double tileLongitude);
    void decodeWayNodesSingleDelta(MFLatLong *node, int numberOfNodes, double tileLatitude, double tileLongitude);
    // Makes `records` an empty store (node pool included) that nobody else holds: the last one
    // when every handle to its records is gone, else a new one.
    void prepareRecords();
    // The file's size and the time its data was made (creation, else last modification).
    void readFileFacts();
    // The zoom-table row of the query: numbers of POIs and ways up to its zoom level.
    void readZoomTable(const BlockContext &block, qint64 &numberOfPois, qint64 &numberOfWays);

    QFile *inputFile;
    qint64 fileSize = 0;
    qint64 timestamp;
    bool opened = false;
    std::unique_ptr<MFReadBuffer> readBuffer;
    std::unique_ptr<MFMapFileHeader> mapFileHeader;
    std::unique_ptr<MFIndexCache> indexCache;
    int zoomLevelMin = 0;
    int zoomLevelMax = 256;
    // The causes of the reads' warnings logged so far.
    MFWarningOnce warnings;

    // Scratch of the record being read, reused so that reading allocates only what the
    // records keep: its tags. A way's nodes are decoded straight into the records' node pool.
    QVector<MFTag> recordTags;
    // The features of the record being read (name, house number, elevation or reference).
    QVector<MFTag> featureTags;
    // The POIs and ways of the current read, made in place, with the coordinates of the ways;
    // the map file holds one reference, every handle in a result (and its copies) one more.
    MFMapReadRecords *records = nullptr;
    // The tag vectors of records whose tags are the table's entries, by their tag ids: records
    // of the same kind share one vector. Bounded; emptied when full.
    QHash<QVector<int>, QVector<MFTag>> poiTagVectors;
    QHash<QVector<int>, QVector<MFTag>> wayTagVectors;
    // The recently made tag vectors of records with features, by a hash of their tag ids and
    // features; a slot holds the last vector made for its hash. Made by the first read: a map
    // file opened for its header alone makes none.
    std::unique_ptr<FeaturedTagVectors> poiFeaturedTagVectors;
    std::unique_ptr<FeaturedTagVectors> wayFeaturedTagVectors;
};
