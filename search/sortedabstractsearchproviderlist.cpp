#include "search/sortedabstractsearchproviderlist.h"

#include "models/namesortfilter.h"

SortedAbstractSearchProviderList::SortedAbstractSearchProviderList(QObject *parent)
    : QQmlSearchSortFilterProxyModel(ST_Name, true, parent)
{
}

SortedAbstractSearchProviderList::~SortedAbstractSearchProviderList() = default;

AbstractSearchProvider *SortedAbstractSearchProviderList::get(int idx) const
{
    if (idx < 0 || idx >= rowCount())
        return nullptr;
    return QQmlSortFilterProxyModel::get(idx);
}

bool SortedAbstractSearchProviderList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return namesortfilter::lessThan(sourceItem(left.row()), sourceItem(right.row()));
}

bool SortedAbstractSearchProviderList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return namesortfilter::accepts(sourceItem(sourceRow), searchPattern());
}

#include "moc_sortedabstractsearchproviderlist.cpp"
