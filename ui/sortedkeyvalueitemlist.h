#pragma once

#include <QModelIndex>
#include <QObject>
#include <QString>

#include "models/qqmlsearchsortfilterproxymodel.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"

/// The sorted and filtered view of a KeyValueItemList: sorted by label unless told
/// otherwise, filtered on the label and on the value's text. Owns neither list nor items.
class SortedKeyValueItemList
    : public QQmlSearchSortFilterProxyModel<SortedKeyValueItemList, KeyValueItemList, KeyValueItem>
{
    Q_OBJECT
    Q_PROPERTY(QString searchPattern READ searchPattern WRITE set_searchPattern NOTIFY searchPatternChanged)
    Q_PROPERTY(SortedKeyValueItemList::SortType sortType READ sortType WRITE set_sortType NOTIFY sortTypeChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE set_sortAscending NOTIFY sortAscendingChanged)

public:
    enum SortType : int {
        ST_Name = 0,
        ST_Value = 1,
        ST_Order = 2
    };
    Q_ENUM(SortType)

    explicit SortedKeyValueItemList(QObject *parent = nullptr);
    ~SortedKeyValueItemList() override;

    /// The item in row idx of the view; null outside the view's rows.
    Q_INVOKABLE KeyValueItem *get(int idx) const;

public slots:
    bool set_searchPattern(const QString &searchPattern) { return updateSearchPattern(searchPattern); }
    bool set_sortType(SortedKeyValueItemList::SortType sortType) { return updateSortType(sortType); }
    bool set_sortAscending(bool sortAscending) { return updateSortAscending(sortAscending); }

signals:
    void searchPatternChanged(QString searchPattern);
    void sortTypeChanged(SortedKeyValueItemList::SortType sortType);
    void sortAscendingChanged(bool sortAscending);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
