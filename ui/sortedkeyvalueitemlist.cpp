#include "ui/sortedkeyvalueitemlist.h"

#include <QVariant>
#include <QtGlobal>

namespace {

// QVariant's own ordering: its compare() is negative. Qt 5.15 reaches it only through the
// deprecated operator<.
bool variantLess(const QVariant &left, const QVariant &right)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return left < right;
    QT_WARNING_POP
}

} // namespace

SortedKeyValueItemList::SortedKeyValueItemList(QObject *parent)
    : QQmlSortFilterProxyModel<KeyValueItemList, KeyValueItem>(parent)
{
    sort(0, Qt::AscendingOrder);
    connect(this, &SortedKeyValueItemList::searchPatternChanged, this, &SortedKeyValueItemList::invalidate);
    connect(this, &SortedKeyValueItemList::sortTypeChanged, this, &SortedKeyValueItemList::sortAgain);
    connect(this, &SortedKeyValueItemList::sortAscendingChanged, this, &SortedKeyValueItemList::sortAgain);
}

SortedKeyValueItemList::~SortedKeyValueItemList() = default;

KeyValueItem *SortedKeyValueItemList::get(int idx) const
{
    return QQmlSortFilterProxyModel<KeyValueItemList, KeyValueItem>::get(idx);
}

bool SortedKeyValueItemList::set_searchPattern(const QString &searchPattern)
{
    if (m_searchPattern == searchPattern)
        return false;
    m_searchPattern = searchPattern;
    emit searchPatternChanged(m_searchPattern);
    return true;
}

bool SortedKeyValueItemList::set_sortType(SortedKeyValueItemList::SortType sortType)
{
    if (m_sortType == sortType)
        return false;
    m_sortType = sortType;
    emit sortTypeChanged(m_sortType);
    return true;
}

bool SortedKeyValueItemList::set_sortAscending(bool sortAscending)
{
    if (m_sortAscending == sortAscending)
        return false;
    m_sortAscending = sortAscending;
    emit sortAscendingChanged(m_sortAscending);
    return true;
}

void SortedKeyValueItemList::sortAgain()
{
    const Qt::SortOrder order = m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
    // sort() with the column and order in force returns at once, so a new sort type alone
    // needs the rows ordered afresh.
    if (sortColumn() == 0 && sortOrder() == order)
        invalidate();
    else
        sort(0, order);
}

bool SortedKeyValueItemList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const KeyValueItem *leftItem = sourceItem(left.row());
    const KeyValueItem *rightItem = sourceItem(right.row());
    if (!leftItem || !rightItem)
        return false;
    switch (m_sortType) {
    case ST_Value:
        return variantLess(leftItem->value(), rightItem->value());
    case ST_Order:
        return leftItem->insertionOrder() < rightItem->insertionOrder();
    case ST_Name:
        break;
    }
    return QString::localeAwareCompare(leftItem->label(), rightItem->label()) < 0;
}

bool SortedKeyValueItemList::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    Q_UNUSED(sourceParent)
    if (m_searchPattern.isEmpty())
        return true;
    const KeyValueItem *item = sourceItem(sourceRow);
    if (!item)
        return false;
    if (item->label().contains(m_searchPattern, Qt::CaseInsensitive))
        return true;
    return item->value().toString().contains(m_searchPattern, Qt::CaseInsensitive);
}
