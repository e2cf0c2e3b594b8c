#include "waypoints/sortedabstractwaypointlist.h"

#include <QtMath>

#include "models/qqmlobjectlistmodelbase.h"

namespace {

enum class Step {
    Less,
    NotLess,
    Equal
};

// One numeric step of the chain: equal only when both are numbers and equal; a NaN on
// either side ends the chain with "not less".
template<typename N>
Step compareNumbers(N left, N right)
{
    if (qIsNaN(left) || qIsNaN(right))
        return Step::NotLess;
    if (left == right)
        return Step::Equal;
    return left < right ? Step::Less : Step::NotLess;
}

} // namespace

SortedAbstractWaypointList::SortedAbstractWaypointList(QObject *parent)
    : QQmlSearchSortFilterProxyModel(ST_Name, true, parent)
{
}

SortedAbstractWaypointList::~SortedAbstractWaypointList() = default;

void SortedAbstractWaypointList::setSourceModel(QAbstractItemModel *sourceModel)
{
    m_sourceItems.follow(this, sourceModel);
    QQmlSearchSortFilterProxyModel::setSourceModel(sourceModel);
}

AbstractWaypoint *SortedAbstractWaypointList::get(int idx) const
{
    if (idx < 0 || idx >= rowCount())
        return nullptr;
    return sourceWaypoint(mapToSource(index(idx, 0)).row());
}

int SortedAbstractWaypointList::indexOf(AbstractWaypoint *item) const
{
    const auto *list = qobject_cast<const QQmlObjectListModelBase *>(sourceModel());
    if (!list || !item)
        return -1;
    const int sourceRow = list->indexOf(item);
    if (sourceRow < 0)
        return -1;
    return mapFromSource(list->index(sourceRow, 0)).row();
}

void SortedAbstractWaypointList::setSorting(SortType sortType, bool sortAscending)
{
    storeSorting(sortType, sortAscending);
}

bool SortedAbstractWaypointList::set_filterClustered(bool filterClustered)
{
    if (m_filterClustered == filterClustered)
        return false;
    m_filterClustered = filterClustered;
    invalidate();
    emit filterClusteredChanged(m_filterClustered);
    return true;
}

bool SortedAbstractWaypointList::sortsBefore(const AbstractWaypoint *left, const AbstractWaypoint *right, int sortType)
{
    // Each step passes equal values on to the next: date, distance to location, distance
    // from start, altitude, name.
    Step step = Step::Equal;
    switch (sortType) {
    case ST_Date:
        if (left->time() != right->time())
            return left->time() < right->time();
        Q_FALLTHROUGH();
    case ST_DistanceFromLocation:
        step = compareNumbers(left->distanceToLocation(), right->distanceToLocation());
        if (step != Step::Equal)
            return step == Step::Less;
        Q_FALLTHROUGH();
    case ST_DistanceFromStart:
        step = compareNumbers(left->distance(), right->distance());
        if (step != Step::Equal)
            return step == Step::Less;
        Q_FALLTHROUGH();
    case ST_Altitude:
        step = compareNumbers(left->position().altitude(), right->position().altitude());
        if (step != Step::Equal)
            return step == Step::Less;
        Q_FALLTHROUGH();
    default:
        return QString::localeAwareCompare(left->name(), right->name()) < 0;
    }
}

bool SortedAbstractWaypointList::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (sortType() == ST_Unsorted)
        return QSortFilterProxyModel::lessThan(left, right);
    const AbstractWaypoint *leftWaypoint = sourceWaypoint(left.row());
    const AbstractWaypoint *rightWaypoint = sourceWaypoint(right.row());
    if (!leftWaypoint || !rightWaypoint)
        return false;
    return sortsBefore(leftWaypoint, rightWaypoint, sortType());
}

bool SortedAbstractWaypointList::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const AbstractWaypoint *waypoint = sourceWaypoint(sourceRow);
    if (!waypoint)
        return false;
    if (m_filterClustered && waypoint->childOfCluster())
        return false;
    const QString &pattern = searchPattern();
    return pattern.isEmpty() || waypoint->name().contains(pattern, Qt::CaseInsensitive);
}

#include "moc_sortedabstractwaypointlist.cpp"
