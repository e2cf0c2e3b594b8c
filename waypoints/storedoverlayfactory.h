#pragma once

class AbstractOverlay;

/// Makes the stored overlays whose kinds read POI files or ask online services: the classes
/// that lie above the storage, which makes the bookmark overlays itself. The owner of the
/// overlays hands create() to the storage (DatabaseManager::setOverlayFactory).
class StoredOverlayFactory
{
public:
    /// A new parentless overlay of the kind (ET_Mapsforge, ET_WaterSupply), or null for any
    /// other kind.
    static AbstractOverlay *create(int overlayType);
};
