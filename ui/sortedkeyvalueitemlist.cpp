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
    : QQmlSearchSortFilterProxyModel(ST_Name, true, parent)
{
}

SortedKeyValueItemList::~SortedKeyValueItemList() = default;

KeyValueItem *SortedKeyValueItemList::get(int idx) const
{
    return QQmlSortFilterProxyModel::get(idx);
}

bool SortedKeyValueItemList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const KeyValueItem *leftItem = sourceItem(left.row());
    const KeyValueItem *rightItem = sourceItem(right.row());
    if (!leftItem || !rightItem)
        return false;
    switch (sortType()) {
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
    const QString &pattern = searchPattern();
    if (pattern.isEmpty())
        return true;
    const KeyValueItem *item = sourceItem(sourceRow);
    if (!item)
        return false;
    if (item->label().contains(pattern, Qt::CaseInsensitive))
        return true;
    return item->value().toString().contains(pattern, Qt::CaseInsensitive);
}

#include "moc_sortedkeyvalueitemlist.cpp"
