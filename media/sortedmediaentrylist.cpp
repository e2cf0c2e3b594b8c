#include "media/sortedmediaentrylist.h"

SortedMediaEntryList::SortedMediaEntryList(QObject *parent)
    : QQmlSearchSortFilterProxyModel(ST_Order, true, parent)
{
}

SortedMediaEntryList::~SortedMediaEntryList() = default;

MediaEntry *SortedMediaEntryList::get(int idx) const
{
    return QQmlSortFilterProxyModel::get(idx);
}

bool SortedMediaEntryList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const MediaEntry *leftEntry = sourceItem(left.row());
    const MediaEntry *rightEntry = sourceItem(right.row());
    if (!leftEntry || !rightEntry)
        return false;
    if (sortType() == ST_Order)
        return leftEntry->addedCounter() < rightEntry->addedCounter();
    return QString::localeAwareCompare(leftEntry->name(), rightEntry->name()) < 0;
}

bool SortedMediaEntryList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const QString &pattern = searchPattern();
    if (pattern.isEmpty())
        return true;
    const MediaEntry *entry = sourceItem(sourceRow);
    return entry && entry->name().contains(pattern, Qt::CaseInsensitive);
}

#include "moc_sortedmediaentrylist.cpp"
