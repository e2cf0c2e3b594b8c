#pragma once

#include "models/qqmlsearchsortfilterproxymodel.h"
#include "tracks/genericcategorylist.h"

/// The sorted and filtered view of a category list: names containing the search pattern
/// (without regard to case), ordered by the locale-aware comparison of their names.
class SortedGenericCategoryList
    : public QQmlSearchSortFilterProxyModel<SortedGenericCategoryList, GenericCategoryList, GenericCategory>
{
    Q_OBJECT
    Q_PROPERTY(QString searchPattern READ searchPattern WRITE set_searchPattern NOTIFY searchPatternChanged)
    Q_PROPERTY(SortType sortType READ sortType WRITE set_sortType NOTIFY sortTypeChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE set_sortAscending NOTIFY sortAscendingChanged)

public:
    enum SortType : int {
        ST_Name = 0,
    };
    Q_ENUM(SortType)

    explicit SortedGenericCategoryList(QObject *parent = nullptr);
    ~SortedGenericCategoryList() override;

    Q_INVOKABLE GenericCategory *get(int idx) const;
    /// Sets both values without their change signals and sorts again.
    void changeSorting(SortType type, bool ascending);

public slots:
    bool set_searchPattern(const QString &searchPattern) { return updateSearchPattern(searchPattern); }
    bool set_sortType(SortedGenericCategoryList::SortType sortType) { return updateSortType(sortType); }
    bool set_sortAscending(bool sortAscending) { return updateSortAscending(sortAscending); }

signals:
    void searchPatternChanged(const QString &searchPattern);
    void sortTypeChanged(SortedGenericCategoryList::SortType sortType);
    void sortAscendingChanged(bool sortAscending);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
