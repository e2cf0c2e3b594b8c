#pragma once

#include <QPointer>

#include "maps/mapsforgestylesettingslayerentrylist.h"
#include "models/qqmlsortfilterproxymodel.h"

/// The base layers of a style menu sorted by name in the locale's order, with the layer the
/// user chose (selectedLayer). Filters nothing; sorts as entries come. The style settings own
/// the view and its list; the style-layer dialog reads the rows and writes selectedLayer.
class SortedMapsforgeStyleSettingsLayerEntryList
    : public QQmlSortFilterProxyModel<MapsforgeStyleSettingsLayerEntryList, MapsforgeStyleSettingsLayerEntry>
{
    Q_OBJECT
    Q_PROPERTY(MapsforgeStyleSettingsLayerEntry *selectedLayer READ selectedLayer WRITE set_selectedLayer NOTIFY
                   selectedLayerChanged)

public:
    explicit SortedMapsforgeStyleSettingsLayerEntryList(QObject *parent = nullptr);
    ~SortedMapsforgeStyleSettingsLayerEntryList() override;

    MapsforgeStyleSettingsLayerEntry *selectedLayer() const { return m_selectedLayer; }

    /// The entry in row idx of the view; null outside the rows.
    Q_INVOKABLE MapsforgeStyleSettingsLayerEntry *get(int idx) const;
    /// The view row of entry; -1 when the list does not hold it.
    Q_INVOKABLE int indexOf(MapsforgeStyleSettingsLayerEntry *entry) const;

public slots:
    bool set_selectedLayer(MapsforgeStyleSettingsLayerEntry *selectedLayer);

signals:
    void selectedLayerChanged(MapsforgeStyleSettingsLayerEntry *selectedLayer);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QPointer<MapsforgeStyleSettingsLayerEntry> m_selectedLayer;
};
