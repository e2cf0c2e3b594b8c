#include "waypoints/sortedgenericfolderlist.h"

SortedGenericFolderList::SortedGenericFolderList(QObject *parent)
    : QQmlSearchSortFilterProxyModel(ST_Name, true, parent)
{
}

SortedGenericFolderList::~SortedGenericFolderList() = default;

GenericFolder *SortedGenericFolderList::get(int idx) const
{
    if (idx < 0 || idx >= rowCount())
        return nullptr;
    return QQmlSortFilterProxyModel::get(idx);
}

bool SortedGenericFolderList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const GenericFolder *a = sourceItem(left.row());
    const GenericFolder *b = sourceItem(right.row());
    if (!a || !b)
        return b != nullptr;
    return QString::localeAwareCompare(a->label(), b->label()) < 0;
}

bool SortedGenericFolderList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const QString &pattern = searchPattern();
    if (pattern.isEmpty())
        return true;
    const GenericFolder *folder = sourceItem(sourceRow);
    return folder && folder->label().contains(pattern, Qt::CaseInsensitive);
}

#include "moc_sortedgenericfolderlist.cpp"
