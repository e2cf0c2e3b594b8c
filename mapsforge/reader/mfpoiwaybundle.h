#pragma once

#include <QVector>

#include "mapsforge/reader/mfpointofinterest.h"
#include "mapsforge/reader/mfrecordpointer.h"
#include "mapsforge/reader/mfway.h"

/// What one block of a map file yields: its POIs and its ways, in file order.
struct MFPoiWayBundle {
    QVector<MFRecordPointer<MFPointOfInterest>> pois;
    QVector<MFRecordPointer<MFWay>> ways;
};
