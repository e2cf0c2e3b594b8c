#include "platform/location/geomapitembase.h"

#include "platform/location/geomap.h"

GeoMapItemBase::GeoMapItemBase(QQuickItem *parent) : QQuickItem(parent) {}

GeoMapItemBase::~GeoMapItemBase() = default;

GeoMap *GeoMapItemBase::map() const
{
    return m_map;
}

void GeoMapItemBase::mapGeometryChanged()
{
    if (m_map && isComponentComplete())
        updateMapGeometry();
}

void GeoMapItemBase::componentComplete()
{
    QQuickItem::componentComplete();
    attachToMap();
}

void GeoMapItemBase::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged)
        attachToMap();
}

void GeoMapItemBase::attachToMap()
{
    GeoMap *found = nullptr;
    for (QQuickItem *item = parentItem(); item; item = item->parentItem()) {
        if ((found = qobject_cast<GeoMap *>(item)))
            break;
    }
    if (found != m_map) {
        if (m_map)
            disconnect(m_map, nullptr, this, nullptr);
        m_map = found;
        if (found)
            connect(found, &GeoMap::cameraChanged, this, &GeoMapItemBase::mapGeometryChanged);
        emit mapChanged(found);
    }
    mapGeometryChanged();
}
