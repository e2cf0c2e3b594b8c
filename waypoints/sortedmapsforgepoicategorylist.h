#pragma once

#include "models/qqmlsearchsortfilterproxymodel.h"
#include "waypoints/mapsforgepoicategorylist.h"

/// The sorted and filtered view of the category rows: by creation order (the tree in
/// pre-order) or by name, and only the rows whose own name contains the search pattern
/// (without regard to case), so a matching row is shown without its parent.
class SortedMapsforgePoiCategoryList
    : public QQmlSearchSortFilterProxyModel<SortedMapsforgePoiCategoryList, MapsforgePoiCategoryList,
                                            MapsforgePoiCategory>
{
    Q_OBJECT
    Q_PROPERTY(QString searchPattern READ searchPattern WRITE set_searchPattern NOTIFY searchPatternChanged)
    Q_PROPERTY(SortType sortType READ sortType WRITE set_sortType NOTIFY sortTypeChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE set_sortAscending NOTIFY sortAscendingChanged)

public:
    enum SortType {
        ST_Order = 0,
        ST_Name = 1,
    };
    Q_ENUM(SortType)

    explicit SortedMapsforgePoiCategoryList(QObject *parent = nullptr);
    ~SortedMapsforgePoiCategoryList() override;

    /// The row shown at idx; null for an index outside the view.
    Q_INVOKABLE MapsforgePoiCategory *get(int idx) const;

public slots:
    bool set_searchPattern(const QString &searchPattern) { return updateSearchPattern(searchPattern); }
    bool set_sortType(SortedMapsforgePoiCategoryList::SortType sortType) { return updateSortType(sortType); }
    bool set_sortAscending(bool sortAscending) { return updateSortAscending(sortAscending); }

signals:
    void searchPatternChanged(const QString &searchPattern);
    void sortTypeChanged(SortedMapsforgePoiCategoryList::SortType sortType);
    void sortAscendingChanged(bool sortAscending);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
