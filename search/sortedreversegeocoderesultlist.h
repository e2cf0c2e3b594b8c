#pragma once

#include "models/qqmlsearchsortfilterproxymodel.h"
#include "search/reversegeocoderesultlist.h"

/// The view of a result list that QML shows. Results have nothing to sort or search by yet: the
/// view shows every row, whatever the search pattern, in list order (reversed when descending).
class SortedReverseGeoCodeResultList
    : public QQmlSearchSortFilterProxyModel<SortedReverseGeoCodeResultList, ReverseGeoCodeResultList,
                                            ReverseGeoCodeResult>
{
    Q_OBJECT
    Q_PROPERTY(QString searchPattern READ searchPattern WRITE set_searchPattern NOTIFY searchPatternChanged)
    Q_PROPERTY(SortType sortType READ sortType WRITE set_sortType NOTIFY sortTypeChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE set_sortAscending NOTIFY sortAscendingChanged)

public:
    enum SortType {
        ST_ListOrder = 0,
    };
    Q_ENUM(SortType)

    explicit SortedReverseGeoCodeResultList(QObject *parent = nullptr);
    ~SortedReverseGeoCodeResultList() override;

    /// The result shown in row idx; null for a negative idx or one past the rows.
    Q_INVOKABLE ReverseGeoCodeResult *get(int idx) const;

public slots:
    bool set_searchPattern(const QString &searchPattern) { return updateSearchPattern(searchPattern); }
    bool set_sortType(SortedReverseGeoCodeResultList::SortType sortType) { return updateSortType(sortType); }
    bool set_sortAscending(bool sortAscending) { return updateSortAscending(sortAscending); }

signals:
    void searchPatternChanged(const QString &searchPattern);
    void sortTypeChanged(SortedReverseGeoCodeResultList::SortType sortType);
    void sortAscendingChanged(bool sortAscending);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
