#include "tracks/sortedgenericcategorylist.h"

SortedGenericCategoryList::SortedGenericCategoryList(QObject *parent)
    : QQmlSearchSortFilterProxyModel(ST_Name, true, parent)
{
}

SortedGenericCategoryList::~SortedGenericCategoryList() = default;

GenericCategory *SortedGenericCategoryList::get(int idx) const
{
    if (idx < 0 || idx >= rowCount())
        return nullptr;
    return QQmlSortFilterProxyModel::get(idx);
}

void SortedGenericCategoryList::changeSorting(SortType type, bool ascending)
{
    storeSorting(type, ascending);
}

bool SortedGenericCategoryList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const GenericCategory *a = sourceItem(left.row());
    const GenericCategory *b = sourceItem(right.row());
    if (!a || !b)
        return b != nullptr;
    return QString::localeAwareCompare(a->name(), b->name()) < 0;
}

bool SortedGenericCategoryList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const QString &pattern = searchPattern();
    if (pattern.isEmpty())
        return true;
    const GenericCategory *category = sourceItem(sourceRow);
    return category && category->name().contains(pattern, Qt::CaseInsensitive);
}

#include "moc_sortedgenericcategorylist.cpp"
