#include "tracks/sortedgenericcategorylist.h"

SortedGenericCategoryList::SortedGenericCategoryList(QObject *parent)
    : QQmlSortFilterProxyModel<GenericCategoryList, GenericCategory>(parent)
{
    sort(0, Qt::AscendingOrder);
    connect(this, &SortedGenericCategoryList::searchPatternChanged, this, [this]() { invalidate(); });
    connect(this, &SortedGenericCategoryList::sortTypeChanged, this, &SortedGenericCategoryList::sortAgain);
    connect(this, &SortedGenericCategoryList::sortAscendingChanged, this, &SortedGenericCategoryList::sortAgain);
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
    m_sortType = type;
    m_sortAscending = ascending;
    sortAgain();
}

bool SortedGenericCategoryList::set_searchPattern(const QString &searchPattern)
{
    if (m_searchPattern == searchPattern)
        return false;
    m_searchPattern = searchPattern;
    emit searchPatternChanged(m_searchPattern);
    return true;
}

bool SortedGenericCategoryList::set_sortType(SortedGenericCategoryList::SortType sortType)
{
    if (m_sortType == sortType)
        return false;
    m_sortType = sortType;
    emit sortTypeChanged(m_sortType);
    return true;
}

bool SortedGenericCategoryList::set_sortAscending(bool sortAscending)
{
    if (m_sortAscending == sortAscending)
        return false;
    m_sortAscending = sortAscending;
    emit sortAscendingChanged(m_sortAscending);
    return true;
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
    if (m_searchPattern.isEmpty())
        return true;
    const GenericCategory *category = sourceItem(sourceRow);
    return category && category->name().contains(m_searchPattern, Qt::CaseInsensitive);
}

void SortedGenericCategoryList::sortAgain()
{
    sort(0, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}
