#include "online/sortedlivetrackinguserlist.h"

#include "models/namesortfilter.h"

SortedLiveTrackingUserList::SortedLiveTrackingUserList(QObject *parent)
    : QQmlSearchSortFilterProxyModel(ST_Name, true, parent)
{
}

SortedLiveTrackingUserList::~SortedLiveTrackingUserList() = default;

LiveTrackingUser *SortedLiveTrackingUserList::get(int idx) const
{
    if (idx < 0 || idx >= rowCount())
        return nullptr;
    return QQmlSortFilterProxyModel::get(idx);
}

bool SortedLiveTrackingUserList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return namesortfilter::lessThan(sourceItem(left.row()), sourceItem(right.row()));
}

bool SortedLiveTrackingUserList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return namesortfilter::accepts(sourceItem(sourceRow), searchPattern());
}

#include "moc_sortedlivetrackinguserlist.cpp"
