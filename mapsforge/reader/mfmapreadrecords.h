#pragma once

#include "mapsforge/reader/mfpointofinterest.h"
#include "mapsforge/reader/mfrecordowner.h"
#include "mapsforge/reader/mfrecordstore.h"
#include "mapsforge/reader/mfway.h"
#include "mapsforge/reader/mfwaynodepool.h"

/// The POIs and ways one read of a map file made. Every handle to one of them holds a
/// reference, so the records stay until the last handle is gone; a map file keeps one more
/// reference and clears the store for its next read once nobody else holds one. The ways'
/// coordinates lie in the node pool beside them, so they live and go together.
struct MFMapReadRecords : MFRecordOwner {
    MFWayNodePool nodePool;
    MFRecordStore<MFPointOfInterest> pois;
    MFRecordStore<MFWay> ways;
};
