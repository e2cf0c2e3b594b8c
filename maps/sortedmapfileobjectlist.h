#pragma once

#include "maps/mapfileobjectlist.h"
#include "models/qqmlsearchsortfilterproxymodel.h"

/// The sorted and filtered view of the map list that the map page shows. Filters by folder
/// (a negative folder id shows every folder), by a search text in the name (without regard
/// to case) and by kind (offline, online, overlays); sorts by name, by kind (its translated
/// text) or by the time the map was added, each key falling through to the next when equal:
/// kind, then time, then name.
///
/// The map manager owns the view and sets its source list and folder; QML sets the search
/// text, sort type, direction and filter type and reads rows through get.
class SortedMapFileObjectList
    : public QQmlSearchSortFilterProxyModel<SortedMapFileObjectList, MapFileObjectList, MapFileObject>
{
    Q_OBJECT
    Q_PROPERTY(QString searchPattern READ searchPattern WRITE set_searchPattern NOTIFY searchPatternChanged)
    Q_PROPERTY(SortType sortType READ sortType WRITE set_sortType NOTIFY sortTypeChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE set_sortAscending NOTIFY sortAscendingChanged)
    Q_PROPERTY(FilterType filterType READ filterType WRITE set_filterType NOTIFY filterTypeChanged)
    Q_PROPERTY(qlonglong folderId READ folderId NOTIFY folderIdChanged)

public:
    enum SortType : int {
        ST_Name = 0,
        ST_Type = 1,
        ST_Added = 2,
    };
    Q_ENUM(SortType)

    enum FilterType : int {
        FT_All = 0,
        FT_Offline = 1,
        FT_Online = 2,
        FT_Overlay = 3,
    };
    Q_ENUM(FilterType)

    explicit SortedMapFileObjectList(QObject *parent = nullptr);
    ~SortedMapFileObjectList() override;

    FilterType filterType() const { return m_filterType; }
    qlonglong folderId() const { return m_folderId; }

    /// The map shown in row idx; null for a row outside the view.
    Q_INVOKABLE MapFileObject *get(int idx) const;
    /// Stores sort type and direction without their change signals and sorts again (the
    /// sort entries of the map menu).
    void setSorting(SortType sortType, bool sortAscending);

public slots:
    bool set_searchPattern(const QString &searchPattern) { return updateSearchPattern(searchPattern); }
    bool set_sortType(SortedMapFileObjectList::SortType sortType) { return updateSortType(sortType); }
    bool set_sortAscending(bool sortAscending) { return updateSortAscending(sortAscending); }
    bool set_filterType(SortedMapFileObjectList::FilterType filterType);
    bool update_folderId(qlonglong folderId);

signals:
    void searchPatternChanged(const QString &searchPattern);
    void sortTypeChanged(SortedMapFileObjectList::SortType sortType);
    void sortAscendingChanged(bool sortAscending);
    void filterTypeChanged(SortedMapFileObjectList::FilterType filterType);
    void folderIdChanged(qlonglong folderId);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    FilterType m_filterType = FT_All;
    qlonglong m_folderId = -1;
};
