#pragma once

#include <QQuickItem>

class GeoMap;

/// Base of the items that live on a GeoMap: finds the map among its parent items and
/// calls updateMapGeometry() whenever the map's camera changes, the item is re-parented
/// or a subclass asks with mapGeometryChanged().
///
/// Subclasses place themselves in the map's item coordinates (they are children of the
/// map, directly or through a GeoMapItemView). GUI thread only.
class GeoMapItemBase : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(GeoMap *map READ map NOTIFY mapChanged)
public:
    explicit GeoMapItemBase(QQuickItem *parent = nullptr);
    ~GeoMapItemBase() override;

    GeoMap *map() const;

signals:
    void mapChanged(GeoMap *map);

protected:
    /// Places the item for the map's current camera; called with a map only.
    virtual void updateMapGeometry() = 0;
    /// Asks for updateMapGeometry() now (when there is a map).
    void mapGeometryChanged();

    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void componentComplete() override;

private:
    void attachToMap();

    // The map as a QObject: a map being destroyed re-parents its items after its GeoMap part
    // is gone, so the pointer is only compared and disconnected as a QObject then. Cleared by
    // the map's destroyed() as well, so it never dangles.
    QObject *m_map = nullptr;
};
