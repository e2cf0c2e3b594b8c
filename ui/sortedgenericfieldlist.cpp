#include "ui/sortedgenericfieldlist.h"

SortedGenericFieldList::SortedGenericFieldList(QObject *parent)
    : QQmlSortFilterProxyModel<GenericFieldList, GenericField>(parent)
{
    sort(0, Qt::AscendingOrder);
    connect(this, &SortedGenericFieldList::searchPatternChanged, this, &SortedGenericFieldList::invalidate);
    connect(this, &SortedGenericFieldList::sortTypeChanged, this, &SortedGenericFieldList::sortAgain);
    connect(this, &SortedGenericFieldList::sortAscendingChanged, this, &SortedGenericFieldList::sortAgain);
}

SortedGenericFieldList::~SortedGenericFieldList() = default;

GenericField *SortedGenericFieldList::get(int idx) const
{
    return QQmlSortFilterProxyModel<GenericFieldList, GenericField>::get(idx);
}

bool SortedGenericFieldList::set_searchPattern(const QString &searchPattern)
{
    if (m_searchPattern == searchPattern)
        return false;
    m_searchPattern = searchPattern;
    emit searchPatternChanged(m_searchPattern);
    return true;
}

bool SortedGenericFieldList::set_sortType(SortedGenericFieldList::SortType sortType)
{
    if (m_sortType == sortType)
        return false;
    m_sortType = sortType;
    emit sortTypeChanged(m_sortType);
    return true;
}

bool SortedGenericFieldList::set_sortAscending(bool sortAscending)
{
    if (m_sortAscending == sortAscending)
        return false;
    m_sortAscending = sortAscending;
    emit sortAscendingChanged(m_sortAscending);
    return true;
}

bool SortedGenericFieldList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const GenericField *leftField = sourceItem(left.row());
    const GenericField *rightField = sourceItem(right.row());
    if (!leftField || !rightField)
        return false;
    if (m_sortType == ST_Order)
        return leftField->insertionOrder() < rightField->insertionOrder();
    return QString::localeAwareCompare(leftField->label(), rightField->label()) < 0;
}

bool SortedGenericFieldList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (m_searchPattern.isEmpty())
        return true;
    const GenericField *field = sourceItem(sourceRow);
    if (!field)
        return false;
    return field->label().contains(m_searchPattern, Qt::CaseInsensitive)
        || field->matchesSearchPattern(m_searchPattern)
        || field->section().contains(m_searchPattern, Qt::CaseInsensitive);
}

void SortedGenericFieldList::sortAgain()
{
    const Qt::SortOrder order = m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
    // sort() returns at once when column and order are unchanged, which would keep the old
    // order after a change of the sort type.
    if (sortColumn() == 0 && sortOrder() == order)
        invalidate();
    else
        sort(0, order);
}
