#include "waypoints/sortedmapsforgepoicategorylist.h"

#include "models/namesortfilter.h"

SortedMapsforgePoiCategoryList::SortedMapsforgePoiCategoryList(QObject *parent)
    : QQmlSearchSortFilterProxyModel(ST_Order, true, parent)
{
}

SortedMapsforgePoiCategoryList::~SortedMapsforgePoiCategoryList() = default;

MapsforgePoiCategory *SortedMapsforgePoiCategoryList::get(int idx) const
{
    if (idx < 0 || idx >= rowCount())
        return nullptr;
    return QQmlSortFilterProxyModel::get(idx);
}

bool SortedMapsforgePoiCategoryList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const MapsforgePoiCategory *a = sourceItem(left.row());
    const MapsforgePoiCategory *b = sourceItem(right.row());
    if (sortType() != ST_Order)
        return namesortfilter::lessThan(a, b);
    if (!a || !b)
        return b != nullptr;
    return a->insertionOrder() < b->insertionOrder();
}

bool SortedMapsforgePoiCategoryList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return namesortfilter::accepts(sourceItem(sourceRow), searchPattern());
}

#include "moc_sortedmapsforgepoicategorylist.cpp"
