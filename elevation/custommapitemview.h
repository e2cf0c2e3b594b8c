#pragma once

#include "platform/location/geomapitemview.h"

/// The view that creates the track lines on the map, one delegate per row of its model; it
/// works exactly as GeoMapItemView.
class CustomMapItemView : public GeoMapItemView
{
    Q_OBJECT
public:
    explicit CustomMapItemView(QQuickItem *parent = nullptr)
        : GeoMapItemView(parent)
    {
    }
};
