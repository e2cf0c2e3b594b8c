#include "online/sortedabstractlivetrackingservicelist.h"

#include "models/namesortfilter.h"

SortedAbstractLiveTrackingServiceList::SortedAbstractLiveTrackingServiceList(QObject *parent)
    : QQmlSearchSortFilterProxyModel(ST_Name, true, parent)
{
}

SortedAbstractLiveTrackingServiceList::~SortedAbstractLiveTrackingServiceList() = default;

AbstractLiveTrackingService *SortedAbstractLiveTrackingServiceList::get(int idx) const
{
    if (idx < 0 || idx >= rowCount())
        return nullptr;
    return QQmlSortFilterProxyModel::get(idx);
}

bool SortedAbstractLiveTrackingServiceList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return namesortfilter::lessThan(sourceItem(left.row()), sourceItem(right.row()));
}

bool SortedAbstractLiveTrackingServiceList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return namesortfilter::accepts(sourceItem(sourceRow), searchPattern());
}

#include "moc_sortedabstractlivetrackingservicelist.cpp"
