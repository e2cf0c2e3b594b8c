#pragma once

#include <QString>

#include "media/fileitem.h"
#include "media/fileitemlist.h"
#include "models/qqmlsearchsortfilterproxymodel.h"
#include "models/qqmlsourceitemtable.h"

/// The sorted and filtered view of a folder listing for the file browser. Folders (the way up
/// ".." among them) come before files; within each group the entries are ordered by
/// `sortType`: name in the user's locale, or date, size and suffix, each falling through to
/// the next on a tie (name stands alone); entries still equal keep the listing order. In
/// descending order every rule is reversed, so files come first. A non-empty `searchPattern`
/// keeps the entries whose shown name contains it, ignoring case. The view owns nothing of its
/// source list. Comparisons read the entries from a table of the source's items by row
/// (QQmlSourceItemTable), renewed whenever the source's rows change.
class SortedFileItemList : public QQmlSearchSortFilterProxyModel<SortedFileItemList, FileItemList, FileItem>
{
    Q_OBJECT
    Q_PROPERTY(QString searchPattern READ searchPattern WRITE set_searchPattern NOTIFY searchPatternChanged)
    Q_PROPERTY(SortType sortType READ sortType WRITE set_sortType NOTIFY sortTypeChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE set_sortAscending NOTIFY sortAscendingChanged)

public:
    enum SortType : int {
        ST_Name = 0,
        ST_Date = 1,
        ST_Size = 2,
        ST_Type = 3
    };
    Q_ENUM(SortType)

    explicit SortedFileItemList(QObject *parent = nullptr);
    ~SortedFileItemList() override;

    void setSourceModel(QAbstractItemModel *sourceModel) override;

    /// The entry in row idx of the view; null outside the view.
    Q_INVOKABLE FileItem *get(int idx) const;

    /// Stores sort type and direction without their change signals and sorts again (the
    /// browser's sort menu); QML uses the property setters, which do signal.
    void setSorting(SortedFileItemList::SortType sortType, bool sortAscending);

public slots:
    bool set_searchPattern(const QString &searchPattern) { return updateSearchPattern(searchPattern); }
    bool set_sortType(SortedFileItemList::SortType sortType) { return updateSortType(sortType); }
    bool set_sortAscending(bool sortAscending) { return updateSortAscending(sortAscending); }

signals:
    void searchPatternChanged(const QString &searchPattern);
    void sortTypeChanged(SortedFileItemList::SortType sortType);
    void sortAscendingChanged(bool sortAscending);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QQmlSourceItemTable<FileItem> m_sourceItems;
};
