#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QVector>

#include "mapsforge/reader/mfmapdatastore.h"

/// Several map data stores read as one, under a data policy: the first store that has the tile,
/// or all that have it merged (with or without the records they share). The stores are added
/// before the first read and kept in the order added; the first one added usually gives the
/// start zoom level and position. Belongs to one thread, like the stores in it.
class MFMultiMapDataStore : public MFMapDataStore
{
    Q_GADGET

public:
    /// How the stores combine; stored with a map record as its number.
    enum DataPolicy : int {
        /// The answer of the first store (in the order added) that supports the tile.
        FIRST_SUPPORTING = 0,
        /// All supporting stores' answers, one after another.
        MERGE_ALL = 1,
        /// Merged, records already present left out.
        MERGE_DEDUPLICATED = 2,
    };
    Q_ENUM(DataPolicy)

    /// The policy a number stands for, or MERGE_DEDUPLICATED for a number that is none.
    static DataPolicy dataPolicyFromInt(int value);
    /// Registers DataPolicy as the meta type "MFMultiMapDataStore::DataPolicy", so that
    /// properties of that type are read as it (not as a plain int); QML sees its number.
    /// Any thread may call it, any number of times.
    static void registerMetaType();

    /// An empty store: unset bounding box and start position, start zoom level 0. Any other
    /// number than the three policies makes every read null and every timestamp 0, each with a
    /// message.
    explicit MFMultiMapDataStore(DataPolicy dataPolicy);
    ~MFMultiMapDataStore() override;

    /// False, with the warning "Duplicate map database", when the store is already in; else
    /// appends it, takes its start zoom level and start position when told to, and widens the
    /// bounding box by its box.
    bool addMapDataStore(const QSharedPointer<MFMapDataStore> &mapDataStore, bool useStartZoomLevel,
                         bool useStartPosition);

    DataPolicy dataPolicy() const { return m_dataPolicy; }
    QVector<QSharedPointer<MFMapDataStore>> mapDatabases() const { return m_mapDatabases; }

    void setStartPosition(const MFLatLong &startPosition) { m_startPosition = startPosition; }
    void setStartZoomLevel(int startZoomLevel) { m_startZoomLevel = startZoomLevel; }

    MFBoundingBox boundingBox() const override { return m_boundingBox; }
    /// Closes every added store; the list stays.
    void close() override;
    qint64 getDataTimestamp(const MFTile &tile) const override;
    QSharedPointer<MFMapReadResult> readLabels(const MFTile &tile) override;
    QSharedPointer<MFMapReadResult> readLabels(const MFTile &upperLeft, const MFTile &lowerRight) override;
    QSharedPointer<MFMapReadResult> readMapData(const MFTile &tile) override;
    QSharedPointer<MFMapReadResult> readMapData(const MFTile &upperLeft, const MFTile &lowerRight) override;
    QSharedPointer<MFMapReadResult> readPoiData(const MFTile &tile) override;
    QSharedPointer<MFMapReadResult> readPoiData(const MFTile &upperLeft, const MFTile &lowerRight) override;
    /// The position set, else the centre of the bounding box, else unset.
    MFLatLong startPosition() const override;
    int startZoomLevel() const override { return m_startZoomLevel; }
    /// Whether any added store supports the tile.
    bool supportsTile(const MFTile &tile) const override;

private:
    // Asks the stores that support `tile` by the policy; `invalidPolicyIsWarning` chooses the
    // level of the message for a policy that is none of the three.
    template<typename Read>
    QSharedPointer<MFMapReadResult> read(const MFTile &tile, bool invalidPolicyIsWarning, Read readStore);

    DataPolicy m_dataPolicy;
    MFBoundingBox m_boundingBox;
    QVector<QSharedPointer<MFMapDataStore>> m_mapDatabases;
    MFLatLong m_startPosition;
    int m_startZoomLevel = 0;
};
