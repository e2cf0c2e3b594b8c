#pragma once

#include <QModelIndex>
#include <QSortFilterProxyModel>

/// The base of every sorted and filtered view of one list: L is the concrete
/// list class, T its item class. A concrete view (named "Sorted" + list class)
/// declares its own meta-object, orders rows in lessThan(), hides rows in
/// filterAcceptsRow() (both read items through sourceItem(), which may be null),
/// sorts on column 0 in its constructor and publishes get() to QML. Views with
/// the usual search pattern, sort type and direction derive from
/// QQmlSearchSortFilterProxyModel, which keeps those criteria for them.
///
/// The view owns neither its list nor the items; item pointers it hands out are
/// borrowed. Dynamic sorting and filtering stay on, so list edits and item
/// changes (the list's dataChanged) reach the view at once. A view belongs to
/// the thread of its list.
///
/// When its own criteria change, a view re-filters with invalidate(): on long
/// lists invalidateFilter() hides and shows rows range by range, which costs
/// time in proportion to rows times ranges (see bench_listmodel).
template<typename L, typename T>
class QQmlSortFilterProxyModel : public QSortFilterProxyModel
{
public:
    explicit QQmlSortFilterProxyModel(QObject *parent = nullptr)
        : QSortFilterProxyModel(parent)
    {
    }
    ~QQmlSortFilterProxyModel() override = default;

    /// The item that the view shows in row idx; null outside the view's rows,
    /// and while the view has no source list.
    T *get(int idx) const
    {
        const L *list = sourceList();
        if (!list)
            return nullptr;
        return list->at(mapToSource(index(idx, 0, QModelIndex())).row());
    }

    /// The view row of item (the first row that holds it); -1 when the list
    /// does not hold it, when the view hides it, or while there is no source list.
    int indexOf(T *item) const
    {
        const L *list = sourceList();
        if (!list)
            return -1;
        const int sourceRow = list->indexOf(item);
        if (sourceRow < 0)
            return -1;
        return mapFromSource(list->index(sourceRow, 0, QModelIndex())).row();
    }

protected:
    /// The source list, or null when the source is not set or is not an L.
    L *sourceList() const { return dynamic_cast<L *>(sourceModel()); }

    /// The item in row sourceRow of the source list; null for a row without an
    /// item, outside the list, or while there is no source list.
    T *sourceItem(int sourceRow) const
    {
        const L *list = sourceList();
        return list ? list->at(sourceRow) : nullptr;
    }
};
