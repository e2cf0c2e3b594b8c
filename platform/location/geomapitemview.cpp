#include "platform/location/geomapitemview.h"

#include <QAbstractItemModel>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>

#include "platform/location/geomap.h"
#include "platform/location/locationlogging.h"

GeoMapItemView::GeoMapItemView(QQuickItem *parent)
    : QQuickItem(parent)
{
}

GeoMapItemView::~GeoMapItemView()
{
    clearRows();
}

QQmlComponent *GeoMapItemView::delegate() const
{
    return m_delegate;
}

void GeoMapItemView::setModel(const QVariant &model)
{
    QVariant plain = model;
    if (plain.userType() == qMetaTypeId<QJSValue>())
        plain = plain.value<QJSValue>().toVariant();
    if (plain == m_model)
        return;
    if (m_itemModel)
        disconnect(m_itemModel, nullptr, this, nullptr);
    m_model = plain;
    m_itemModel = qobject_cast<QAbstractItemModel *>(plain.value<QObject *>());
    if (m_itemModel) {
        connect(m_itemModel, &QAbstractItemModel::rowsInserted, this, &GeoMapItemView::onRowsInserted);
        connect(m_itemModel, &QAbstractItemModel::rowsRemoved, this, &GeoMapItemView::onRowsRemoved);
        connect(m_itemModel, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    onDataChanged(topLeft, bottomRight);
                });
        connect(m_itemModel, &QAbstractItemModel::rowsMoved, this, &GeoMapItemView::rebuild);
        connect(m_itemModel, &QAbstractItemModel::modelReset, this, &GeoMapItemView::rebuild);
        connect(m_itemModel, &QAbstractItemModel::layoutChanged, this, &GeoMapItemView::rebuild);
        connect(m_itemModel, &QObject::destroyed, this, &GeoMapItemView::clearRows);
    }
    emit modelChanged();
    rebuild();
}

void GeoMapItemView::setDelegate(QQmlComponent *delegate)
{
    if (delegate == m_delegate)
        return;
    m_delegate = delegate;
    emit delegateChanged();
    rebuild();
}

QObject *GeoMapItemView::itemAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).object : nullptr;
}

void GeoMapItemView::componentComplete()
{
    QQuickItem::componentComplete();
    m_complete = true;
    rebuild();
}

void GeoMapItemView::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemParentHasChanged || !m_complete)
        return;
    // A view taken off its map (also while the map is being destroyed, when the QML context
    // of the delegates may be gone already) drops its delegates; a new parent makes them anew
    // on the map it sits on.
    if (value.item)
        rebuild();
    else
        clearRows();
}

QQuickItem *GeoMapItemView::delegateParent() const
{
    for (QQuickItem *item = parentItem(); item; item = item->parentItem()) {
        if (auto *geoMap = qobject_cast<GeoMap *>(item))
            return geoMap;
    }
    return parentItem();
}

int GeoMapItemView::sourceRowCount() const
{
    if (m_itemModel)
        return m_itemModel->rowCount();
    if (m_model.userType() == QMetaType::QVariantList)
        return m_model.toList().size();
    if (m_model.userType() == QMetaType::QStringList)
        return m_model.toStringList().size();
    bool isNumber = false;
    const int number = m_model.toInt(&isNumber);
    return isNumber ? qMax(0, number) : 0;
}

void GeoMapItemView::clearRows()
{
    const int before = m_rows.size();
    for (Row &row : m_rows)
        destroyRow(row);
    m_rows.clear();
    if (before != 0)
        emit countChanged(0);
}

void GeoMapItemView::rebuild()
{
    clearRows();
    if (!m_complete || !m_delegate)
        return;
    const int rows = sourceRowCount();
    m_rows.reserve(rows);
    for (int i = 0; i < rows; ++i)
        m_rows.append(createRow(i));
    if (rows != 0)
        emit countChanged(rows);
}

GeoMapItemView::Row GeoMapItemView::createRow(int index)
{
    Row row;
    QQmlContext *parentContext = m_delegate->creationContext();
    if (!parentContext)
        parentContext = qmlContext(this);
    if (!parentContext || !parentContext->isValid())
        return row;
    row.context = new QQmlContext(parentContext, this);
    row.roles = new QQmlPropertyMap(row.context);
    fillRow(row, index);
    row.context->setContextProperty(QStringLiteral("model"), row.roles);

    QObject *object = m_delegate->beginCreate(row.context);
    if (!object) {
        qCWarning(lcLocation).noquote() << "map item view:" << m_delegate->errorString();
        delete row.context;
        row.context = nullptr;
        row.roles = nullptr;
        return row;
    }
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    object->setParent(this);
    if (auto *item = qobject_cast<QQuickItem *>(object))
        item->setParentItem(delegateParent());
    m_delegate->completeCreate();
    row.object = object;
    return row;
}

void GeoMapItemView::destroyRow(Row &row)
{
    delete row.object;
    row.object = nullptr;
    delete row.context;
    row.context = nullptr;
    row.roles = nullptr;
}

void GeoMapItemView::fillRow(Row &row, int index)
{
    row.context->setContextProperty(QStringLiteral("index"), index);
    if (m_itemModel) {
        const QModelIndex modelIndex = m_itemModel->index(index, 0);
        const QHash<int, QByteArray> roles = m_itemModel->roleNames();
        for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
            const QString name = QString::fromUtf8(it.value());
            const QVariant value = m_itemModel->data(modelIndex, it.key());
            row.roles->insert(name, value);
            row.context->setContextProperty(name, value);
        }
    } else if (m_model.userType() == QMetaType::QVariantList || m_model.userType() == QMetaType::QStringList) {
        const QVariant value = m_model.toList().value(index);
        row.roles->insert(QStringLiteral("modelData"), value);
        row.context->setContextProperty(QStringLiteral("modelData"), value);
    } else {
        row.roles->insert(QStringLiteral("modelData"), index);
        row.context->setContextProperty(QStringLiteral("modelData"), index);
    }
    row.roles->insert(QStringLiteral("index"), index);
}

void GeoMapItemView::renumber(int from)
{
    for (int i = from; i < m_rows.size(); ++i) {
        if (m_rows[i].context) {
            m_rows[i].context->setContextProperty(QStringLiteral("index"), i);
            m_rows[i].roles->insert(QStringLiteral("index"), i);
        }
    }
}

void GeoMapItemView::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || !m_complete || !m_delegate)
        return;
    for (int i = first; i <= last; ++i)
        m_rows.insert(i, createRow(i));
    renumber(last + 1);
    emit countChanged(m_rows.size());
}

void GeoMapItemView::onRowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || first >= m_rows.size())
        return;
    last = qMin(last, m_rows.size() - 1);
    for (int i = first; i <= last; ++i)
        destroyRow(m_rows[i]);
    m_rows.remove(first, last - first + 1);
    renumber(first);
    emit countChanged(m_rows.size());
}

void GeoMapItemView::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (topLeft.parent().isValid())
        return;
    for (int i = topLeft.row(); i <= bottomRight.row() && i < m_rows.size(); ++i) {
        if (m_rows[i].context)
            fillRow(m_rows[i], i);
    }
}

#include "moc_geomapitemview.cpp"
