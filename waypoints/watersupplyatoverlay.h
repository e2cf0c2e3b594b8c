#pragma once

#include "waypoints/abstractoverlay.h"

/// The overlay of drinking-water places of the online service.
class WaterSupplyAtOverlay : public AbstractOverlay
{
    Q_OBJECT

public:
    explicit WaterSupplyAtOverlay(QObject *parent = nullptr) : AbstractOverlay(ET_WaterSupply, parent) {}
};
