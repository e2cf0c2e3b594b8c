#include "media/sortedmediaentrylist.h"

SortedMediaEntryList::SortedMediaEntryList(QObject *parent)
    : QQmlSortFilterProxyModel<MediaEntryList, MediaEntry>(parent)
{
    sort(0, Qt::AscendingOrder);
    connect(this, &SortedMediaEntryList::searchPatternChanged, this, &SortedMediaEntryList::invalidate);
    connect(this, &SortedMediaEntryList::sortTypeChanged, this, &SortedMediaEntryList::sortAgain);
    connect(this, &SortedMediaEntryList::sortAscendingChanged, this, &SortedMediaEntryList::sortAgain);
}

SortedMediaEntryList::~SortedMediaEntryList() = default;

MediaEntry *SortedMediaEntryList::get(int idx) const
{
    return QQmlSortFilterProxyModel<MediaEntryList, MediaEntry>::get(idx);
}

bool SortedMediaEntryList::set_searchPattern(const QString &searchPattern)
{
    if (m_searchPattern == searchPattern)
        return false;
    m_searchPattern = searchPattern;
    emit searchPatternChanged(m_searchPattern);
    return true;
}

bool SortedMediaEntryList::set_sortType(SortedMediaEntryList::SortType sortType)
{
    if (m_sortType == sortType)
        return false;
    m_sortType = sortType;
    emit sortTypeChanged(m_sortType);
    return true;
}

bool SortedMediaEntryList::set_sortAscending(bool sortAscending)
{
    if (m_sortAscending == sortAscending)
        return false;
    m_sortAscending = sortAscending;
    emit sortAscendingChanged(m_sortAscending);
    return true;
}

bool SortedMediaEntryList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const MediaEntry *leftEntry = sourceItem(left.row());
    const MediaEntry *rightEntry = sourceItem(right.row());
    if (!leftEntry || !rightEntry)
        return false;
    if (m_sortType == ST_Order)
        return leftEntry->addedCounter() < rightEntry->addedCounter();
    return QString::localeAwareCompare(leftEntry->name(), rightEntry->name()) < 0;
}

bool SortedMediaEntryList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (m_searchPattern.isEmpty())
        return true;
    const MediaEntry *entry = sourceItem(sourceRow);
    return entry && entry->name().contains(m_searchPattern, Qt::CaseInsensitive);
}

void SortedMediaEntryList::sortAgain()
{
    const Qt::SortOrder order = m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
    // sort() returns at once when column and order are unchanged, which would keep the old
    // order after a change of the sort type.
    if (sortColumn() == 0 && sortOrder() == order)
        invalidate();
    else
        sort(0, order);
}
