#pragma once

#include "models/qqmlsearchsortfilterproxymodel.h"
#include "models/qqmlsourceitemtable.h"
#include "waypoints/abstractoverlay.h"
#include "waypoints/abstractoverlaylist.h"

/// The sorted and filtered view of the overlay list that the overlay page shows: names
/// containing the search pattern (without regard to case), ordered by the locale-aware
/// comparison of the names. The overlay manager sets its overlay list as the source.
///
/// Dynamic sorting and filtering stay on, so a renamed overlay moves to its place. The view
/// owns neither the list nor the overlays; comparisons read the overlays from a table of the
/// source's items by row (QQmlSourceItemTable), renewed whenever the source's rows change.
class SortedAbstractOverlayList
    : public QQmlSearchSortFilterProxyModel<SortedAbstractOverlayList, AbstractOverlayList, AbstractOverlay>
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

    explicit SortedAbstractOverlayList(QObject *parent = nullptr);
    ~SortedAbstractOverlayList() override;

    void setSourceModel(QAbstractItemModel *sourceModel) override;

    /// The overlay shown in row idx; null for a row outside the view.
    Q_INVOKABLE AbstractOverlay *get(int idx) const;
    /// Sorts again in the direction of sortAscending.
    void resort();
    /// Stores sort type and direction without their change signals and sorts again.
    void setSorting(SortType sortType, bool sortAscending);

public slots:
    bool set_searchPattern(const QString &searchPattern) { return updateSearchPattern(searchPattern); }
    bool set_sortType(SortedAbstractOverlayList::SortType sortType) { return updateSortType(sortType); }
    bool set_sortAscending(bool sortAscending) { return updateSortAscending(sortAscending); }

signals:
    void searchPatternChanged(const QString &searchPattern);
    void sortTypeChanged(SortedAbstractOverlayList::SortType sortType);
    void sortAscendingChanged(bool sortAscending);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QQmlSourceItemTable<AbstractOverlay> m_sourceItems;
};
