#include "maps/sortedmapstyleobjectlist.h"

#include "models/namesortfilter.h"

SortedMapStyleObjectList::SortedMapStyleObjectList(QObject *parent)
    : QQmlSearchSortFilterProxyModel(ST_Name, true, parent)
{
}

SortedMapStyleObjectList::~SortedMapStyleObjectList() = default;

MapStyleObject *SortedMapStyleObjectList::get(int idx) const
{
    return QQmlSortFilterProxyModel::get(idx);
}

void SortedMapStyleObjectList::setSorting(SortType sortType, bool sortAscending)
{
    storeSorting(sortType, sortAscending);
}

void SortedMapStyleObjectList::resort()
{
    sortAgain();
}

bool SortedMapStyleObjectList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const MapStyleObject *a = sourceItem(left.row());
    const MapStyleObject *b = sourceItem(right.row());
    if (a && b && sortType() == ST_Added && a->timeModified() != b->timeModified())
        return a->timeModified() < b->timeModified();
    return namesortfilter::lessThan(a, b);
}

bool SortedMapStyleObjectList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return namesortfilter::accepts(sourceItem(sourceRow), searchPattern());
}

#include "moc_sortedmapstyleobjectlist.cpp"
