#pragma once

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QObject>
#include <QVector>

#include "models/qqmlobjectlistmodelbase.h"

/// The items of a sorted view's source list by row, for views whose comparisons read items
/// far more often than the list changes. T is the item class the view reads; the source may
/// be any object list model (its items are read through the common list base and cast to T,
/// so a row whose item is no T reads as null).
///
/// The table is built on first use and dropped whenever the source announces that its rows
/// change (inserted, removed, moved, reset, new layout) or goes away. A view calls follow()
/// before QSortFilterProxyModel::setSourceModel, so that its connections come first and the
/// table is dropped before the proxy reads the new rows. Same thread as the view.
template<typename T>
class QQmlSourceItemTable
{
public:
    /// Drops the table and follows source (null: none) on behalf of view, which receives
    /// the connections.
    void follow(QObject *view, QAbstractItemModel *source)
    {
        for (const QMetaObject::Connection &connection : qAsConst(m_connections))
            QObject::disconnect(connection);
        m_connections.clear();
        m_source = qobject_cast<const QQmlObjectListModelBase *>(source);
        drop();
        if (!source)
            return;
        const auto dropTable = [this]() { drop(); };
        m_connections = {
            QObject::connect(source, &QAbstractItemModel::rowsInserted, view, dropTable),
            QObject::connect(source, &QAbstractItemModel::rowsRemoved, view, dropTable),
            QObject::connect(source, &QAbstractItemModel::rowsMoved, view, dropTable),
            QObject::connect(source, &QAbstractItemModel::modelReset, view, dropTable),
            QObject::connect(source, &QAbstractItemModel::layoutChanged, view, dropTable),
            QObject::connect(source, &QObject::destroyed, view,
                             [this]() {
                                 m_source = nullptr;
                                 drop();
                             }),
        };
    }

    /// The item in row of the source; null for a row without a T, outside the rows, and
    /// while no list is followed.
    T *at(int row) const
    {
        if (!m_valid) {
            m_items.clear();
            if (m_source) {
                // rowCount(), not count: the list signals its new count only after the rows.
                const int count = m_source->rowCount();
                m_items.reserve(count);
                for (int i = 0; i < count; ++i)
                    m_items.append(qobject_cast<T *>(m_source->get(i)));
            }
            m_valid = true;
        }
        return row >= 0 && row < m_items.size() ? m_items.at(row) : nullptr;
    }

    void drop() { m_valid = false; }

private:
    const QQmlObjectListModelBase *m_source = nullptr;
    QVector<QMetaObject::Connection> m_connections;
    mutable QVector<T *> m_items;
    mutable bool m_valid = false;
};
