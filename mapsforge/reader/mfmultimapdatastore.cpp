#include "mapsforge/reader/mfmultimapdatastore.h"

#include "mapsforge/core/mapsforgelogging.h"

namespace {

const char INVALID_POLICY[] = "Invalid data policy for multi map database";

} // namespace

MFMultiMapDataStore::DataPolicy MFMultiMapDataStore::dataPolicyFromInt(int value)
{
    switch (value) {
    case FIRST_SUPPORTING:
    case MERGE_ALL:
    case MERGE_DEDUPLICATED:
        return DataPolicy(value);
    default:
        return MERGE_DEDUPLICATED;
    }
}

void MFMultiMapDataStore::registerMetaType()
{
    static const int id = qRegisterMetaType<DataPolicy>("MFMultiMapDataStore::DataPolicy");
    Q_UNUSED(id)
}

MFMultiMapDataStore::MFMultiMapDataStore(DataPolicy dataPolicy)
    : m_dataPolicy(dataPolicy)
{
}

MFMultiMapDataStore::~MFMultiMapDataStore() = default;

bool MFMultiMapDataStore::addMapDataStore(const QSharedPointer<MFMapDataStore> &mapDataStore, bool useStartZoomLevel,
                                          bool useStartPosition)
{
    if (!mapDataStore)
        return false;
    if (m_mapDatabases.contains(mapDataStore)) {
        qCWarning(lcMapsforge) << "Duplicate map database";
        return false;
    }
    m_mapDatabases.append(mapDataStore);
    if (useStartZoomLevel)
        m_startZoomLevel = mapDataStore->startZoomLevel();
    if (useStartPosition)
        m_startPosition = mapDataStore->startPosition();
    if (m_boundingBox.isValid())
        m_boundingBox = m_boundingBox.extendBoundingBox(mapDataStore->boundingBox());
    else
        m_boundingBox = mapDataStore->boundingBox();
    return true;
}

void MFMultiMapDataStore::close()
{
    for (const QSharedPointer<MFMapDataStore> &store : qAsConst(m_mapDatabases))
        store->close();
}

qint64 MFMultiMapDataStore::getDataTimestamp(const MFTile &tile) const
{
    switch (m_dataPolicy) {
    case FIRST_SUPPORTING:
        for (const QSharedPointer<MFMapDataStore> &store : m_mapDatabases) {
            if (store->supportsTile(tile))
                return store->getDataTimestamp(tile);
        }
        return 0;
    case MERGE_ALL:
    case MERGE_DEDUPLICATED: {
        qint64 timestamp = 0;
        for (const QSharedPointer<MFMapDataStore> &store : m_mapDatabases) {
            if (store->supportsTile(tile))
                timestamp = qMax(timestamp, store->getDataTimestamp(tile));
        }
        return timestamp;
    }
    }
    qCWarning(lcMapsforge) << INVALID_POLICY;
    return 0;
}

template<typename Read>
QSharedPointer<MFMapReadResult> MFMultiMapDataStore::read(const MFTile &tile, bool invalidPolicyIsWarning,
                                                          Read readStore)
{
    switch (m_dataPolicy) {
    case FIRST_SUPPORTING:
        for (const QSharedPointer<MFMapDataStore> &store : qAsConst(m_mapDatabases)) {
            if (store->supportsTile(tile))
                return readStore(*store);
        }
        return {};
    case MERGE_ALL:
    case MERGE_DEDUPLICATED: {
        auto result = QSharedPointer<MFMapReadResult>::create();
        for (const QSharedPointer<MFMapDataStore> &store : qAsConst(m_mapDatabases)) {
            if (!store->supportsTile(tile))
                continue;
            const QSharedPointer<MFMapReadResult> answer = readStore(*store);
            if (!answer)
                continue;
            result->isWater = result->isWater && answer->isWater;
            result->add(*answer, m_dataPolicy == MERGE_DEDUPLICATED);
        }
        return result;
    }
    }
    if (invalidPolicyIsWarning)
        qCWarning(lcMapsforge) << INVALID_POLICY;
    else
        qCDebug(lcMapsforge) << INVALID_POLICY;
    return {};
}

QSharedPointer<MFMapReadResult> MFMultiMapDataStore::readLabels(const MFTile &tile)
{
    return read(tile, false, [&tile](MFMapDataStore &store) { return store.readLabels(tile); });
}

QSharedPointer<MFMapReadResult> MFMultiMapDataStore::readLabels(const MFTile &upperLeft, const MFTile &lowerRight)
{
    return read(upperLeft, false, [&](MFMapDataStore &store) { return store.readLabels(upperLeft, lowerRight); });
}

QSharedPointer<MFMapReadResult> MFMultiMapDataStore::readMapData(const MFTile &tile)
{
    return read(tile, true, [&tile](MFMapDataStore &store) { return store.readMapData(tile); });
}

QSharedPointer<MFMapReadResult> MFMultiMapDataStore::readMapData(const MFTile &upperLeft, const MFTile &lowerRight)
{
    return read(upperLeft, false, [&](MFMapDataStore &store) { return store.readMapData(upperLeft, lowerRight); });
}

QSharedPointer<MFMapReadResult> MFMultiMapDataStore::readPoiData(const MFTile &tile)
{
    return read(tile, true, [&tile](MFMapDataStore &store) { return store.readPoiData(tile); });
}

QSharedPointer<MFMapReadResult> MFMultiMapDataStore::readPoiData(const MFTile &upperLeft, const MFTile &lowerRight)
{
    return read(upperLeft, false, [&](MFMapDataStore &store) { return store.readPoiData(upperLeft, lowerRight); });
}

MFLatLong MFMultiMapDataStore::startPosition() const
{
    if (m_startPosition.isValid())
        return m_startPosition;
    if (m_boundingBox.isValid())
        return m_boundingBox.getCenterPoint();
    return MFLatLong();
}

bool MFMultiMapDataStore::supportsTile(const MFTile &tile) const
{
    for (const QSharedPointer<MFMapDataStore> &store : m_mapDatabases) {
        if (store->supportsTile(tile))
            return true;
    }
    return false;
}

#include "moc_mfmultimapdatastore.cpp"
