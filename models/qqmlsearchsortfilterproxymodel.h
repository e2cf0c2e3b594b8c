#pragma once

#include <QString>

#include "models/qqmlsortfilterproxymodel.h"

/// A sorted and filtered view with the three criteria that searchable lists offer to QML: a
/// search pattern, a sort type (the view's own `SortType` enum) and a direction. V is the
/// concrete view, L and T as in QQmlSortFilterProxyModel.
///
/// moc reads no templates, so V declares for its meta-object the properties searchPattern,
/// sortType and sortAscending (READ the getters here), the set_ slots (forwarding to the
/// update functions here) and the signals searchPatternChanged, sortTypeChanged and
/// sortAscendingChanged, which the update functions emit on V. A new search pattern filters the
/// rows again, a new sort type or direction sorts them again; both happen before the change
/// signal goes out, so its receivers already see the view in its new state.
template<typename V, typename L, typename T>
class QQmlSearchSortFilterProxyModel : public QQmlSortFilterProxyModel<L, T>
{
public:
    const QString &searchPattern() const { return m_searchPattern; }
    // V is incomplete where this class is instantiated, so its SortType is named only in bodies.
    auto sortType() const { return static_cast<typename V::SortType>(m_sortType); }
    bool sortAscending() const { return m_sortAscending; }

protected:
    QQmlSearchSortFilterProxyModel(int sortType, bool sortAscending, QObject *parent)
        : QQmlSortFilterProxyModel<L, T>(parent)
        , m_sortType(sortType)
        , m_sortAscending(sortAscending)
    {
        this->sort(0, wantedOrder());
    }

    bool updateSearchPattern(const QString &searchPattern)
    {
        if (m_searchPattern == searchPattern)
            return false;
        m_searchPattern = searchPattern;
        this->invalidate();
        emit view()->searchPatternChanged(m_searchPattern);
        return true;
    }

    bool updateSortType(int sortType)
    {
        if (m_sortType == sortType)
            return false;
        m_sortType = sortType;
        sortAgain();
        emit view()->sortTypeChanged(this->sortType());
        return true;
    }

    bool updateSortAscending(bool sortAscending)
    {
        if (m_sortAscending == sortAscending)
            return false;
        m_sortAscending = sortAscending;
        sortAgain();
        emit view()->sortAscendingChanged(m_sortAscending);
        return true;
    }

    /// Stores sort type and direction without their change signals and sorts again.
    void storeSorting(int sortType, bool sortAscending)
    {
        m_sortType = sortType;
        m_sortAscending = sortAscending;
        sortAgain();
    }

    /// Orders the rows afresh by the current sort type and direction.
    void sortAgain()
    {
        const Qt::SortOrder order = wantedOrder();
        // sort() returns at once when column and order are already in force, which would keep
        // the old order after a change of the sort type alone.
        if (this->sortColumn() == 0 && this->sortOrder() == order)
            this->invalidate();
        else
            this->sort(0, order);
    }

private:
    V *view() { return static_cast<V *>(this); }
    Qt::SortOrder wantedOrder() const { return m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder; }

    QString m_searchPattern;
    int m_sortType;
    bool m_sortAscending;
};
