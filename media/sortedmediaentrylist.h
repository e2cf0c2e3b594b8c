#pragma once

#include <QString>

#include "media/mediaentry.h"
#include "media/mediaentrylist.h"
#include "models/qqmlsearchsortfilterproxymodel.h"

/// The sorted and filtered view of a media list for QML: creation order (`ST_Order`) or, for any
/// other sort type, names in the user's locale; the direction follows `sortAscending`. A non-empty
/// `searchPattern` keeps the entries whose name contains it, ignoring case. The view owns nothing
/// of its source list.
class SortedMediaEntryList : public QQmlSearchSortFilterProxyModel<SortedMediaEntryList, MediaEntryList, MediaEntry>
{
    Q_OBJECT
    Q_PROPERTY(QString searchPattern READ searchPattern WRITE set_searchPattern NOTIFY searchPatternChanged)
    Q_PROPERTY(SortType sortType READ sortType WRITE set_sortType NOTIFY sortTypeChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE set_sortAscending NOTIFY sortAscendingChanged)

public:
    enum SortType : int {
        ST_Order = 0
    };
    Q_ENUM(SortType)

    explicit SortedMediaEntryList(QObject *parent = nullptr);
    ~SortedMediaEntryList() override;

    /// The entry in row idx of the view; null outside the view.
    Q_INVOKABLE MediaEntry *get(int idx) const;

public slots:
    bool set_searchPattern(const QString &searchPattern) { return updateSearchPattern(searchPattern); }
    bool set_sortType(SortedMediaEntryList::SortType sortType) { return updateSortType(sortType); }
    bool set_sortAscending(bool sortAscending) { return updateSortAscending(sortAscending); }

signals:
    void searchPatternChanged(const QString &searchPattern);
    void sortTypeChanged(SortedMediaEntryList::SortType sortType);
    void sortAscendingChanged(bool sortAscending);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
