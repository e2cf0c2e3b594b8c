#include "waypoints/sortedabstractoverlaylist.h"

SortedAbstractOverlayList::SortedAbstractOverlayList(QObject *parent)
    : QQmlSearchSortFilterProxyModel(ST_Name, true, parent)
{
}

SortedAbstractOverlayList::~SortedAbstractOverlayList() = default;

void SortedAbstractOverlayList::setSourceModel(QAbstractItemModel *sourceModel)
{
    m_sourceItems.follow(this, sourceModel);
    QQmlSearchSortFilterProxyModel::setSourceModel(sourceModel);
}

AbstractOverlay *SortedAbstractOverlayList::get(int idx) const
{
    if (idx < 0 || idx >= rowCount())
        return nullptr;
    return m_sourceItems.at(mapToSource(index(idx, 0)).row());
}

void SortedAbstractOverlayList::resort()
{
    sortAgain();
}

void SortedAbstractOverlayList::setSorting(SortType sortType, bool sortAscending)
{
    storeSorting(sortType, sortAscending);
}

bool SortedAbstractOverlayList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const AbstractOverlay *a = m_sourceItems.at(left.row());
    const AbstractOverlay *b = m_sourceItems.at(right.row());
    if (!a || !b)
        return false;
    return QString::localeAwareCompare(a->name(), b->name()) < 0;
}

bool SortedAbstractOverlayList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const QString &pattern = searchPattern();
    if (pattern.isEmpty())
        return true;
    const AbstractOverlay *overlay = m_sourceItems.at(sourceRow);
    return overlay && overlay->name().contains(pattern, Qt::CaseInsensitive);
}

#include "moc_sortedabstractoverlaylist.cpp"
