#include "search/sortedabstractsearchproviderlist.h"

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
    const AbstractSearchProvider *a = sourceItem(left.row());
    const AbstractSearchProvider *b = sourceItem(right.row());
    if (!a || !b)
        return b != nullptr;
    return QString::localeAwareCompare(a->name(), b->name()) < 0;
}

bool SortedAbstractSearchProviderList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const QString &pattern = searchPattern();
    if (pattern.isEmpty())
        return true;
    const AbstractSearchProvider *provider = sourceItem(sourceRow);
    return provider && provider->name().contains(pattern, Qt::CaseInsensitive);
}
