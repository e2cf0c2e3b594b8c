#pragma once

#include "models/qqmlobjectlistmodel.h"
#include "waypoints/mapsforgepoicategory.h"

/// The rows of the category page of a POI overlay, without display or unique-id role. It
/// parents the rows appended without a parent and deletes them later when they are removed.
class MapsforgePoiCategoryList : public QQmlObjectListModel<MapsforgePoiCategory>
{
    Q_OBJECT

public:
    explicit MapsforgePoiCategoryList(QObject *parent = nullptr)
        : QQmlObjectListModel<MapsforgePoiCategory>(parent)
    {
    }
};
