#include "waypoints/storedoverlayfactory.h"

#include "waypoints/mapsforgepoioverlay.h"
#include "waypoints/watersupplyatoverlay.h"

AbstractOverlay *StoredOverlayFactory::create(int overlayType)
{
    switch (overlayType) {
    case AbstractOverlay::ET_Mapsforge:
        return new MapsforgePoiOverlay();
    case AbstractOverlay::ET_WaterSupply:
        return new WaterSupplyAtOverlay();
    default:
        return nullptr;
    }
}
