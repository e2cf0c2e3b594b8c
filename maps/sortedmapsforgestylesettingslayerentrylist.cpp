#include "maps/sortedmapsforgestylesettingslayerentrylist.h"

#include "models/namesortfilter.h"

SortedMapsforgeStyleSettingsLayerEntryList::SortedMapsforgeStyleSettingsLayerEntryList(QObject *parent)
    : QQmlSortFilterProxyModel(parent)
{
    sort(0, Qt::AscendingOrder);
}

SortedMapsforgeStyleSettingsLayerEntryList::~SortedMapsforgeStyleSettingsLayerEntryList() = default;

MapsforgeStyleSettingsLayerEntry *SortedMapsforgeStyleSettingsLayerEntryList::get(int idx) const
{
    return QQmlSortFilterProxyModel::get(idx);
}

int SortedMapsforgeStyleSettingsLayerEntryList::indexOf(MapsforgeStyleSettingsLayerEntry *entry) const
{
    return QQmlSortFilterProxyModel::indexOf(entry);
}

bool SortedMapsforgeStyleSettingsLayerEntryList::set_selectedLayer(MapsforgeStyleSettingsLayerEntry *selectedLayer)
{
    if (m_selectedLayer == selectedLayer)
        return false;
    m_selectedLayer = selectedLayer;
    emit selectedLayerChanged(m_selectedLayer);
    return true;
}

bool SortedMapsforgeStyleSettingsLayerEntryList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return namesortfilter::lessThan(sourceItem(left.row()), sourceItem(right.row()));
}

#include "moc_sortedmapsforgestylesettingslayerentrylist.cpp"
