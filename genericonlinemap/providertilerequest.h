#pragma once

#include <QMetaType>
#include <QPointer>
#include <QSharedPointer>

#include "genericonlinemap/tilerequeststate.h"
#include "platform/location/geotilespec.h"

class GenericGeoTiledMapReply;

/// One entry of a provider thread's request queue: a copy of the tile spec, the shared
/// progress state and a guarded pointer to the reply. The provider thread reads the spec
/// and the state only; the reply pointer travels back unread with the answer (a queued
/// signal) to the GUI thread, where it is checked and used.
struct ProviderTileRequest {
    GeoTileSpec spec;
    QSharedPointer<TileRequestState> state;
    QPointer<GenericGeoTiledMapReply> reply;
};

Q_DECLARE_METATYPE(ProviderTileRequest)
