#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QVector>

class GeoMap;
class QAbstractItemModel;
class QQmlComponent;
class QQmlContext;
class QQmlPropertyMap;

/// Creates one delegate item on the map per row of a model.
///
/// `model` is a QAbstractItemModel (rows of the root), a list (one row per entry) or a
/// number (that many rows). Each delegate is created in a context of its own with
/// `index`, `model` (the row's roles by name) and, for item models, every role name as a
/// context property, and for lists `modelData`. Delegates become children of the map the
/// view sits on, so map items among them (GeoMapQuickItem, GeoMapPolyline, ...) place
/// themselves. Inserted, removed, moved and changed rows and resets are followed; the view
/// owns its delegates and deletes them with the rows or with itself. GUI thread only.
class GeoMapItemView : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QVariant model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QQmlComponent *delegate READ delegate WRITE setDelegate NOTIFY delegateChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit GeoMapItemView(QQuickItem *parent = nullptr);
    ~GeoMapItemView() override;

    QVariant model() const { return m_model; }
    void setModel(const QVariant &model);
    QQmlComponent *delegate() const;
    void setDelegate(QQmlComponent *delegate);
    int count() const { return m_rows.size(); }
    /// The delegate object of a row, null when there is none.
    Q_INVOKABLE QObject *itemAt(int row) const;

signals:
    void modelChanged();
    void delegateChanged();
    void countChanged(int count);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    struct Row {
        QQmlContext *context = nullptr;
        QQmlPropertyMap *roles = nullptr;
        QObject *object = nullptr;
    };

    void rebuild();
    void clearRows();
    Row createRow(int row);
    void destroyRow(Row &row);
    void fillRow(Row &row, int index);
    void renumber(int from);
    QQuickItem *delegateParent() const;
    int sourceRowCount() const;

    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    QVariant m_model;
    QPointer<QAbstractItemModel> m_itemModel;
    QPointer<QQmlComponent> m_delegate;
    QVector<Row> m_rows;
    bool m_complete = false;
};
