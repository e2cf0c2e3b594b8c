#include "platform/location/geomapitembase.h"

#include "platform/location/geomap.h"

GeoMapItemBase::GeoMapItemBase(QQuickItem *parent)
    : QQuickItem(parent)
{
}

GeoMapItemBase::~GeoMapItemBase() = default;

GeoMap *GeoMapItemBase::map() const
{
    return static_cast<GeoMap *>(m_map);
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
    QObject *foundObject = found;
    if (foundObject != m_map) {
        if (m_map)
            disconnect(m_map, nullptr, this, nullptr);
        m_map = foundObject;
        if (found) {
            connect(found, &GeoMap::cameraChanged, this, &GeoMapItemBase::mapGeometryChanged);
            connect(found, &QObject::destroyed, this, [this](QObject *map) {
                if (m_map != map)
                    return;
                m_map = nullptr;
                emit mapChanged(nullptr);
            });
        }
        emit mapChanged(found);
    }
    mapGeometryChanged();
}

#include "moc_geomapitembase.cpp"
