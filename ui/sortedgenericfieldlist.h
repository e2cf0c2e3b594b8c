#pragma once

#include <QString>

#include "models/qqmlsearchsortfilterproxymodel.h"
#include "ui/genericfield.h"
#include "ui/genericfieldlist.h"

/// The sorted and filtered view of a form that the form page creates for its search field:
/// creation order (`ST_Order`) or labels (`ST_Name`), in the direction of `sortAscending`. A
/// non-empty `searchPattern` keeps the fields whose label or section contains it (ignoring case)
/// or whose matchesSearchPattern() accepts it. The view never owns the form.
class SortedGenericFieldList
    : public QQmlSearchSortFilterProxyModel<SortedGenericFieldList, GenericFieldList, GenericField>
{
    Q_OBJECT
    Q_PROPERTY(QString searchPattern READ searchPattern WRITE set_searchPattern NOTIFY searchPatternChanged)
    Q_PROPERTY(SortType sortType READ sortType WRITE set_sortType NOTIFY sortTypeChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE set_sortAscending NOTIFY sortAscendingChanged)

public:
    enum SortType : int {
        ST_Order = 0,
        ST_Name = 1
    };
    Q_ENUM(SortType)

    explicit SortedGenericFieldList(QObject *parent = nullptr);
    ~SortedGenericFieldList() override;

    /// The field in row idx of the view; null outside the view.
    Q_INVOKABLE GenericField *get(int idx) const;

public slots:
    bool set_searchPattern(const QString &searchPattern) { return updateSearchPattern(searchPattern); }
    bool set_sortType(SortedGenericFieldList::SortType sortType) { return updateSortType(sortType); }
    bool set_sortAscending(bool sortAscending) { return updateSortAscending(sortAscending); }

signals:
    void searchPatternChanged(const QString &searchPattern);
    void sortTypeChanged(SortedGenericFieldList::SortType sortType);
    void sortAscendingChanged(bool sortAscending);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
