#include "ui/sortedgenericfieldlist.h"

SortedGenericFieldList::SortedGenericFieldList(QObject *parent)
    : QQmlSearchSortFilterProxyModel(ST_Order, true, parent)
{
}

SortedGenericFieldList::~SortedGenericFieldList() = default;

GenericField *SortedGenericFieldList::get(int idx) const
{
    return QQmlSortFilterProxyModel::get(idx);
}

bool SortedGenericFieldList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const GenericField *leftField = sourceItem(left.row());
    const GenericField *rightField = sourceItem(right.row());
    if (!leftField || !rightField)
        return false;
    if (sortType() == ST_Order)
        return leftField->insertionOrder() < rightField->insertionOrder();
    return QString::localeAwareCompare(leftField->label(), rightField->label()) < 0;
}

bool SortedGenericFieldList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const QString &pattern = searchPattern();
    if (pattern.isEmpty())
        return true;
    const GenericField *field = sourceItem(sourceRow);
    if (!field)
        return false;
    return field->label().contains(pattern, Qt::CaseInsensitive) || field->matchesSearchPattern(pattern)
           || field->section().contains(pattern, Qt::CaseInsensitive);
}

#include "moc_sortedgenericfieldlist.cpp"
