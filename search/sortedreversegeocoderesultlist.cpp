#include "search/sortedreversegeocoderesultlist.h"

SortedReverseGeoCodeResultList::SortedReverseGeoCodeResultList(QObject *parent)
    : QQmlSearchSortFilterProxyModel(ST_ListOrder, true, parent)
{
}

SortedReverseGeoCodeResultList::~SortedReverseGeoCodeResultList() = default;

ReverseGeoCodeResult *SortedReverseGeoCodeResultList::get(int idx) const
{
    if (idx < 0 || idx >= rowCount())
        return nullptr;
    return QQmlSortFilterProxyModel::get(idx);
}

bool SortedReverseGeoCodeResultList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return left.row() < right.row();
}

bool SortedReverseGeoCodeResultList::filterAcceptsRow(int, const QModelIndex &) const
{
    return true;
}

#include "moc_sortedreversegeocoderesultlist.cpp"
