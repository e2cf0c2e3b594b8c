#pragma once

#include <QString>

#include "models/qqmlsearchsortfilterproxymodel.h"
#include "models/qqmlsourceitemtable.h"
#include "waypoints/abstractwaypoint.h"
#include "waypoints/abstractwaypointlist.h"

/// The sorted and filtered view of a list of waypoints that managers and overlays hand to
/// QML. Its source is any object list model of waypoints: an AbstractWaypointList or a
/// track's TrackWaypointList (items are read through the common list base, so both work).
///
/// Sorting enters a chain of keys at the step of `sortType` and passes equal values on:
/// date, distance to location, distance from start, altitude, name (locale-aware). A step
/// where either number is NaN (an altitude that is unknown) answers "not less" and passes
/// nothing on, so such rows keep their relative order under the stable sort; `ST_Unsorted`
/// keeps the list order. The filter hides, when `filterClustered` is on, points that a
/// cluster marker stands for, and otherwise keeps the points whose name contains
/// `searchPattern`, ignoring case.
///
/// Dynamic sorting and filtering stay on: item changes reported by the list (a new name,
/// childOfCluster, a distance) sort and filter their rows again. The view owns neither the
/// list nor its items.
///
/// Comparisons read the items from a table of the source's items by row
/// (QQmlSourceItemTable), renewed whenever the source's rows change.
class SortedAbstractWaypointList
    : public QQmlSearchSortFilterProxyModel<SortedAbstractWaypointList, AbstractWaypointList, AbstractWaypoint>
{
    Q_OBJECT
    Q_PROPERTY(QString searchPattern READ searchPattern WRITE set_searchPattern NOTIFY searchPatternChanged)
    Q_PROPERTY(SortType sortType READ sortType WRITE set_sortType NOTIFY sortTypeChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE set_sortAscending NOTIFY sortAscendingChanged)
    Q_PROPERTY(bool filterClustered READ filterClustered WRITE set_filterClustered NOTIFY filterClusteredChanged)

public:
    enum SortType : int {
        ST_Name = 0,
        ST_Date = 1,
        ST_DistanceFromStart = 2,
        ST_DistanceFromLocation = 3,
        ST_Altitude = 4,
        ST_Unsorted = 5,
    };
    Q_ENUM(SortType)

    explicit SortedAbstractWaypointList(QObject *parent = nullptr);
    ~SortedAbstractWaypointList() override;

    bool filterClustered() const { return m_filterClustered; }

    void setSourceModel(QAbstractItemModel *sourceModel) override;

    /// The point in row idx of the view; null outside the view.
    Q_INVOKABLE AbstractWaypoint *get(int idx) const;
    /// The view row of item; -1 when the source does not hold it or the view hides it.
    int indexOf(AbstractWaypoint *item) const;
    /// Stores sort type and direction without their change signals and sorts again.
    void setSorting(SortType sortType, bool sortAscending);

    /// Whether left sorts before right by the chain of keys entered at sortType (a value
    /// outside `ST_Date` to `ST_Altitude` enters at the name): the view's comparison of two
    /// rows for every sort type but `ST_Unsorted`.
    static bool sortsBefore(const AbstractWaypoint *left, const AbstractWaypoint *right, int sortType);

public slots:
    bool set_searchPattern(const QString &searchPattern) { return updateSearchPattern(searchPattern); }
    bool set_sortType(SortedAbstractWaypointList::SortType sortType) { return updateSortType(sortType); }
    bool set_sortAscending(bool sortAscending) { return updateSortAscending(sortAscending); }
    /// Filters the rows again at once when the value changed.
    bool set_filterClustered(bool filterClustered);

signals:
    void searchPatternChanged(const QString &searchPattern);
    void sortTypeChanged(SortedAbstractWaypointList::SortType sortType);
    void sortAscendingChanged(bool sortAscending);
    void filterClusteredChanged(bool filterClustered);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    /// The point in row sourceRow of the source list; null for a row without one.
    AbstractWaypoint *sourceWaypoint(int sourceRow) const { return m_sourceItems.at(sourceRow); }

    bool m_filterClustered = false;
    QQmlSourceItemTable<AbstractWaypoint> m_sourceItems;
};
