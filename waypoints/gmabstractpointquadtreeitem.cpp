#include "waypoints/gmabstractpointquadtreeitem.h"

GMAbstractPointQuadTreeItem::~GMAbstractPointQuadTreeItem() = default;
