#pragma once

#include <QSharedPointer>
#include <QVector>

#include "genericonlinemap/mapsforge/mfpointofinterest.h"
#include "genericonlinemap/mapsforge/mfway.h"

/// What one block of a map file yields: its POIs and its ways, in file order.
struct MFPoiWayBundle {
    QVector<QSharedPointer<MFPointOfInterest>> pois;
    QVector<QSharedPointer<MFWay>> ways;
};
