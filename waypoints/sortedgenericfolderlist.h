#pragma once

#include "models/qqmlsearchsortfilterproxymodel.h"
#include "waypoints/genericfolderlist.h"

/// The sorted and filtered view of a folder list: labels containing the search pattern
/// (without regard to case), ordered by the locale-aware comparison of their labels. The
/// root folder " - " is sorted like any other.
class SortedGenericFolderList
    : public QQmlSearchSortFilterProxyModel<SortedGenericFolderList, GenericFolderList, GenericFolder>
{
    Q_OBJECT
    Q_PROPERTY(QString searchPattern READ searchPattern WRITE set_searchPattern NOTIFY searchPatternChanged)
    Q_PROPERTY(SortType sortType READ sortType WRITE set_sortType NOTIFY sortTypeChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE set_sortAscending NOTIFY sortAscendingChanged)

public:
    enum SortType {
        ST_Name = 0,
    };
    Q_ENUM(SortType)

    explicit SortedGenericFolderList(QObject *parent = nullptr);
    ~SortedGenericFolderList() override;

    /// The folder shown in row idx; null for a negative idx or one past the rows.
    Q_INVOKABLE GenericFolder *get(int idx) const;

public slots:
    bool set_searchPattern(const QString &searchPattern) { return updateSearchPattern(searchPattern); }
    bool set_sortType(SortedGenericFolderList::SortType sortType) { return updateSortType(sortType); }
    bool set_sortAscending(bool sortAscending) { return updateSortAscending(sortAscending); }

signals:
    void searchPatternChanged(const QString &searchPattern);
    void sortTypeChanged(SortedGenericFolderList::SortType sortType);
    void sortAscendingChanged(bool sortAscending);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
