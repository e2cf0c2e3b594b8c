#pragma once

#include <QVector>

#include "mapsforge/reader/mfpoiwaybundle.h"

/// The answer of a map data store for a tile or a rectangle of tiles: the POIs and ways that lie
/// there, in the order read, and whether the tile is sea. Records are shared, never copied: a
/// handle keeps its record alive (see MFRecordPointer), so a result may go while shapes and
/// labels made from its records stay.
class MFMapReadResult
{
public:
    /// Appends the bundle's POIs and ways.
    void add(const MFPoiWayBundle &bundle);
    /// Appends the other result's POIs and then its ways, in their order. With deduplicate, a
    /// record equal to one already here (one appended by this call included) is left out.
    void add(const MFMapReadResult &other, bool deduplicate);

    /// Set by the renderer's callers to paint the tile as water; map files never set it, and
    /// merging combines it with AND.
    bool isWater = false;
    QVector<MFRecordPointer<MFPointOfInterest>> pois;
    QVector<MFRecordPointer<MFWay>> ways;
};
