#pragma once

#include "models/qqmlsearchsortfilterproxymodel.h"
#include "search/abstractsearchproviderlist.h"

/// The sorted and filtered view of a provider list that QML shows: names containing the search
/// pattern (without regard to case), ordered by the locale-aware comparison of the names.
class SortedAbstractSearchProviderList
    : public QQmlSearchSortFilterProxyModel<SortedAbstractSearchProviderList, AbstractSearchProviderList,
                                            AbstractSearchProvider>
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

    explicit SortedAbstractSearchProviderList(QObject *parent = nullptr);
    ~SortedAbstractSearchProviderList() override;

    /// The provider shown in row idx; null for a negative idx or one past the rows.
    Q_INVOKABLE AbstractSearchProvider *get(int idx) const;

public slots:
    bool set_searchPattern(const QString &searchPattern) { return updateSearchPattern(searchPattern); }
    bool set_sortType(SortedAbstractSearchProviderList::SortType sortType) { return updateSortType(sortType); }
    bool set_sortAscending(bool sortAscending) { return updateSortAscending(sortAscending); }

signals:
    void searchPatternChanged(const QString &searchPattern);
    void sortTypeChanged(SortedAbstractSearchProviderList::SortType sortType);
    void sortAscendingChanged(bool sortAscending);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
