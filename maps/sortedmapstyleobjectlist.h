#pragma once

#include "maps/mapstyleobjectlist.h"
#include "models/qqmlsearchsortfilterproxymodel.h"

/// The sorted and filtered view of the style list that the styles page shows: filtered by a
/// search text in the name (without regard to case), sorted by name or by the time a style was
/// added (equal times fall through to the name), in either direction.
///
/// The style manager owns the view and sets its source list; QML sets the search text, sort
/// type and direction and reads rows through get.
class SortedMapStyleObjectList
    : public QQmlSearchSortFilterProxyModel<SortedMapStyleObjectList, MapStyleObjectList, MapStyleObject>
{
    Q_OBJECT
    Q_PROPERTY(QString searchPattern READ searchPattern WRITE set_searchPattern NOTIFY searchPatternChanged)
    Q_PROPERTY(SortType sortType READ sortType WRITE set_sortType NOTIFY sortTypeChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE set_sortAscending NOTIFY sortAscendingChanged)

public:
    enum SortType : int {
        ST_Name = 0,
        ST_Added = 1,
    };
    Q_ENUM(SortType)

    explicit SortedMapStyleObjectList(QObject *parent = nullptr);
    ~SortedMapStyleObjectList() override;

    /// The style shown in row idx; null for a row outside the view.
    Q_INVOKABLE MapStyleObject *get(int idx) const;
    /// Stores sort type and direction without their change signals and sorts again (the
    /// sort entries of the style menu).
    void setSorting(SortType sortType, bool sortAscending);
    /// Sorts again in the current order.
    void resort();

public slots:
    bool set_searchPattern(const QString &searchPattern) { return updateSearchPattern(searchPattern); }
    bool set_sortType(SortedMapStyleObjectList::SortType sortType) { return updateSortType(sortType); }
    bool set_sortAscending(bool sortAscending) { return updateSortAscending(sortAscending); }

signals:
    void searchPatternChanged(const QString &searchPattern);
    void sortTypeChanged(SortedMapStyleObjectList::SortType sortType);
    void sortAscendingChanged(bool sortAscending);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
