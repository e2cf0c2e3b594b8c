#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QModelIndex>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

#include "models/itemsignalrelay.h"
#include "models/modelslogging.h"
#include "models/qlisttovariantlist.h"
#include "models/qqmlobjectlistmodelbase.h"

/// A list model of QObject items of class T (or of subclasses of T).
///
/// Roles are fixed at construction from T's meta-object: 256 "qtObject" is the
/// item itself, 257 + i is property i of T (inherited properties first, so 257
/// is always "objectName"); the names "id", "index", "class", "model" and
/// "modelData" get no role and leave a gap. Role 0 "display" exists only when a
/// display role name is given; with a uid role name, items are also found by
/// the text of that property through get(uid).
///
/// Ownership: an item that arrives without a parent becomes the model's child
/// and is released with deleteLater() when it leaves the model; an item with a
/// parent stays its parent's and is only watched. An item is held at most once:
/// adding an item that is already held does nothing. Callers remove an item from
/// every list before destroying it, and never hand an item owned by one list to
/// another list.
///
/// Every edit is announced with begin/end row notifications under the root
/// (never a reset); `count` follows after the end notification with one
/// countChanged(). A call with nothing to do changes and emits nothing.
///
/// Threads: a model belongs to the thread that constructs it and is used there
/// only; it takes no locks. Items are moved to that thread before they are
/// added. Item notify signals arrive through automatic connections to a few
/// relays (see ItemSignalRelay), children of the model.
template<typename T>
class QQmlObjectListModel : public QQmlObjectListModelBase
{
public:
    explicit QQmlObjectListModel(QObject *parent = nullptr, const QByteArray &displayRole = QByteArray(),
                                 const QByteArray &uidRole = QByteArray());
    ~QQmlObjectListModel() override = default;

    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    int size() const override;
    int count() const override;
    bool isEmpty() const override;
    bool contains(QObject *item) const override;
    int indexOf(QObject *item) const override;
    int roleForName(const QByteArray &name) const override;
    void clear() override;
    void append(QObject *item) override;
    void prepend(QObject *item) override;
    void insert(int idx, QObject *item) override;
    void move(int idx, int pos) override;
    void remove(QObject *item) override;
    void remove(int idx) override;
    QObject *get(int idx) const override;
    QObject *get(const QString &uid) const override;
    QObject *getFirst() const override;
    QObject *getLast() const override;
    QVariantList toVarArray() const override;

    /// The item in row idx, or null outside the rows.
    T *at(int idx) const;
    /// The items in row order, a copy: a walk over it may change the model.
    QList<T *> items() const { return m_items; }
    /// Adds one item as the last row; null or an item already held does nothing.
    void append(T *item);
    /// Adds the entries as new last rows in one insertion and one countChanged().
    /// Null entries become rows without an item; items already held, and repeats
    /// within the list, are left out.
    void append(const QList<T *> &itemList);

protected:
    void onItemSignal(QObject *sender, int signalIndex) override;

private:
    static const QSet<QByteArray> &reservedRoleNames();
    static const QByteArray &listClassText();

    void insertItem(int row, T *item);
    void referenceItem(T *item);
    void dereferenceItem(T *item);
    void renewUid(T *item);
    void dropUid(T *item);
    QByteArray propertyNameForRole(int role) const;
    void updateCount();

    int m_cachedCount;
    const QByteArray m_uidRoleName;
    const QByteArray m_displayRoleName;
    const QMetaObject *const m_itemMetaObject;
    int m_relayMethodIndex;
    QHash<int, QByteArray> m_roleTable;
    QHash<int, int> m_notifySignalRoles;
    QList<T *> m_items;
    QHash<QString, T *> m_itemsByUid;
    // The items currently held, so that an item is never listed twice, each with the
    // relay of its notify signals.
    QHash<const T *, ItemSignalRelay *> m_heldItems;
};

template<typename T>
QQmlObjectListModel<T>::QQmlObjectListModel(QObject *parent, const QByteArray &displayRole, const QByteArray &uidRole)
    : QQmlObjectListModelBase(parent)
    , m_cachedCount(0)
    , m_uidRoleName(uidRole)
    , m_displayRoleName(displayRole)
    , m_itemMetaObject(&T::staticMetaObject)
{
    const QSet<QByteArray> &reserved = reservedRoleNames();

    m_relayMethodIndex = ItemSignalRelay::staticMetaObject.indexOfMethod("relay()");

    if (!m_displayRoleName.isEmpty())
        m_roleTable.insert(Qt::DisplayRole, QByteArrayLiteral("display"));
    m_roleTable.insert(Qt::UserRole, QByteArrayLiteral("qtObject"));

    const int propertyCount = m_itemMetaObject->propertyCount();
    for (int i = 0, role = Qt::UserRole + 1; i < propertyCount; ++i, ++role) {
        const QMetaProperty property = m_itemMetaObject->property(i);
        const QByteArray name(property.name());
        if (reserved.contains(name)) {
            qCWarning(lcModels).noquote().nospace()
                << "Can't have \"" << name << "\" as a role name in " << listClassText();
            continue;
        }
        m_roleTable.insert(role, name);
        if (property.hasNotifySignal())
            m_notifySignalRoles.insert(property.notifySignalIndex(), role);
    }
}

template<typename T>
const QSet<QByteArray> &QQmlObjectListModel<T>::reservedRoleNames()
{
    static const QSet<QByteArray> names{QByteArrayLiteral("id"), QByteArrayLiteral("index"), QByteArrayLiteral("class"),
                                        QByteArrayLiteral("model"), QByteArrayLiteral("modelData")};
    return names;
}

template<typename T>
const QByteArray &QQmlObjectListModel<T>::listClassText()
{
    static const QByteArray text = QByteArrayLiteral("QQmlObjectListModel<") + T::staticMetaObject.className() + '>';
    return text;
}

// The same indexes as QAbstractListModel::index(), without its two virtual calls: a sorted
// view asks for two indexes in every comparison.
template<typename T>
QModelIndex QQmlObjectListModel<T>::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= m_items.size())
        return QModelIndex();
    return createIndex(row, 0);
}

template<typename T>
int QQmlObjectListModel<T>::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

template<typename T>
QVariant QQmlObjectListModel<T>::data(const QModelIndex &index, int role) const
{
    T *item = at(index.row());
    if (!item)
        return QVariant();
    if (role == Qt::UserRole)
        return QVariant::fromValue<QObject *>(item);
    const QByteArray name = propertyNameForRole(role);
    if (name.isEmpty())
        return QVariant();
    return item->property(name.constData());
}

template<typename T>
bool QQmlObjectListModel<T>::setData(const QModelIndex &index, const QVariant &value, int role)
{
    T *item = at(index.row());
    if (!item || role == Qt::UserRole)
        return false;
    const QByteArray name = propertyNameForRole(role);
    // Only declared properties are written: setProperty() on an unknown name
    // would add a dynamic property to the item.
    if (name.isEmpty() || item->metaObject()->indexOfProperty(name.constData()) < 0)
        return false;
    return item->setProperty(name.constData(), value);
}

template<typename T>
QHash<int, QByteArray> QQmlObjectListModel<T>::roleNames() const
{
    return m_roleTable;
}

template<typename T>
int QQmlObjectListModel<T>::size() const
{
    return m_cachedCount;
}

template<typename T>
int QQmlObjectListModel<T>::count() const
{
    return m_cachedCount;
}

template<typename T>
bool QQmlObjectListModel<T>::isEmpty() const
{
    return m_items.isEmpty();
}

template<typename T>
bool QQmlObjectListModel<T>::contains(QObject *item) const
{
    return indexOf(item) >= 0;
}

// An object that is not a T is in no row, even where a row holds null.
template<typename T>
int QQmlObjectListModel<T>::indexOf(QObject *item) const
{
    T *typed = qobject_cast<T *>(item);
    if (item && !typed)
        return -1;
    return m_items.indexOf(typed);
}

template<typename T>
int QQmlObjectListModel<T>::roleForName(const QByteArray &name) const
{
    for (auto it = m_roleTable.cbegin(); it != m_roleTable.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return -1;
}

template<typename T>
void QQmlObjectListModel<T>::clear()
{
    if (m_items.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_items.size() - 1);
    // Items are let go while they are still listed, in row order.
    for (T *item : qAsConst(m_items))
        dereferenceItem(item);
    m_items.clear();
    m_heldItems.clear();
    endRemoveRows();
    updateCount();
}

template<typename T>
void QQmlObjectListModel<T>::append(QObject *item)
{
    append(qobject_cast<T *>(item));
}

template<typename T>
void QQmlObjectListModel<T>::prepend(QObject *item)
{
    insertItem(0, qobject_cast<T *>(item));
}

template<typename T>
void QQmlObjectListModel<T>::insert(int idx, QObject *item)
{
    if (idx < 0 || idx > m_items.size())
        return;
    insertItem(idx, qobject_cast<T *>(item));
}

template<typename T>
void QQmlObjectListModel<T>::move(int idx, int pos)
{
    const int rows = m_items.size();
    if (idx == pos || idx < 0 || pos < 0 || idx >= rows || pos >= rows)
        return;
    // The item in the larger row always moves up to the smaller row.
    const int low = qMin(idx, pos);
    const int high = qMax(idx, pos);
    beginMoveRows(QModelIndex(), high, high, QModelIndex(), low);
    m_items.move(high, low);
    endMoveRows();
}

template<typename T>
void QQmlObjectListModel<T>::remove(QObject *item)
{
    T *typed = qobject_cast<T *>(item);
    if (!typed)
        return;
    remove(m_items.indexOf(typed));
}

template<typename T>
void QQmlObjectListModel<T>::remove(int idx)
{
    if (idx < 0 || idx >= m_items.size())
        return;
    beginRemoveRows(QModelIndex(), idx, idx);
    T *item = m_items.takeAt(idx);
    dereferenceItem(item);
    m_heldItems.remove(item);
    endRemoveRows();
    updateCount();
}

template<typename T>
QObject *QQmlObjectListModel<T>::get(int idx) const
{
    return at(idx);
}

template<typename T>
QObject *QQmlObjectListModel<T>::get(const QString &uid) const
{
    if (m_itemsByUid.isEmpty())
        return nullptr;
    return m_itemsByUid.value(uid, nullptr);
}

template<typename T>
QObject *QQmlObjectListModel<T>::getFirst() const
{
    return m_items.isEmpty() ? nullptr : m_items.first();
}

template<typename T>
QObject *QQmlObjectListModel<T>::getLast() const
{
    return m_items.isEmpty() ? nullptr : m_items.last();
}

template<typename T>
QVariantList QQmlObjectListModel<T>::toVarArray() const
{
    return qListToVariantList<T>(m_items);
}

template<typename T>
T *QQmlObjectListModel<T>::at(int idx) const
{
    return (idx >= 0 && idx < m_items.size()) ? m_items.at(idx) : nullptr;
}

template<typename T>
void QQmlObjectListModel<T>::append(T *item)
{
    insertItem(m_items.size(), item);
}

template<typename T>
void QQmlObjectListModel<T>::append(const QList<T *> &itemList)
{
    QList<T *> accepted;
    accepted.reserve(itemList.size());
    for (T *item : itemList) {
        if (item) {
            if (m_heldItems.contains(item))
                continue;
            m_heldItems.insert(item, nullptr);
        }
        accepted.append(item);
    }
    if (accepted.isEmpty())
        return;

    const int first = m_items.size();
    beginInsertRows(QModelIndex(), first, first + accepted.size() - 1);
    m_items.reserve(first + accepted.size());
    m_items.append(accepted);
    // Items are taken in once all of them are listed.
    for (T *item : qAsConst(accepted))
        referenceItem(item);
    endInsertRows();
    updateCount();
}

template<typename T>
void QQmlObjectListModel<T>::onItemSignal(QObject *sender, int signalIndex)
{
    T *item = qobject_cast<T *>(sender);
    if (!item)
        return;
    // A signal that arrives after the item was let go (queued from another
    // thread) finds no row and changes nothing.
    const int row = m_items.indexOf(item);
    const int role = m_notifySignalRoles.value(signalIndex, -1);
    if (row < 0 || role < 0)
        return;

    const QByteArray roleName = m_roleTable.value(role);
    if (!m_uidRoleName.isEmpty() && roleName == m_uidRoleName)
        renewUid(item);

    QVector<int> roles{role};
    if (roleName == m_displayRoleName)
        roles.append(Qt::DisplayRole);
    const QModelIndex changed = index(row, 0, QModelIndex());
    emit dataChanged(changed, changed, roles);
}

template<typename T>
void QQmlObjectListModel<T>::insertItem(int row, T *item)
{
    if (!item || m_heldItems.contains(item))
        return;
    m_heldItems.insert(item, nullptr);
    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(row, item);
    referenceItem(item);
    endInsertRows();
    updateCount();
}

template<typename T>
void QQmlObjectListModel<T>::referenceItem(T *item)
{
    if (!item)
        return;
    if (!item->parent())
        item->setParent(this);
    // Signal indices of T stay valid in the meta-object of any subclass of T. The relay's
    // slot takes no arguments, so every signal fits it: connected by index, without the
    // comparison of signatures that a connection by QMetaMethod makes each time.
    ItemSignalRelay *relay = takeRelay();
    m_heldItems.insert(item, relay);
    for (auto it = m_notifySignalRoles.cbegin(); it != m_notifySignalRoles.cend(); ++it)
        QMetaObject::connect(item, it.key(), relay, m_relayMethodIndex, Qt::AutoConnection | Qt::UniqueConnection);
    if (!m_uidRoleName.isEmpty())
        renewUid(item);
}

template<typename T>
void QQmlObjectListModel<T>::dereferenceItem(T *item)
{
    if (!item)
        return;
    QObject::disconnect(this, nullptr, item, nullptr);
    QObject::disconnect(item, nullptr, this, nullptr);
    if (ItemSignalRelay *relay = m_heldItems.value(item)) {
        QObject::disconnect(item, nullptr, relay, nullptr);
        releaseRelay(relay);
    }
    if (!m_uidRoleName.isEmpty())
        dropUid(item);
    if (item->parent() == this)
        item->deleteLater();
}

template<typename T>
void QQmlObjectListModel<T>::renewUid(T *item)
{
    dropUid(item);
    const QString uid = item->property(m_uidRoleName.constData()).toString();
    if (!uid.isEmpty())
        m_itemsByUid.insert(uid, item);
}

template<typename T>
void QQmlObjectListModel<T>::dropUid(T *item)
{
    for (auto it = m_itemsByUid.begin(); it != m_itemsByUid.end(); ++it) {
        if (it.value() == item) {
            m_itemsByUid.erase(it);
            return;
        }
    }
}

template<typename T>
QByteArray QQmlObjectListModel<T>::propertyNameForRole(int role) const
{
    if (role == Qt::DisplayRole)
        return m_displayRoleName;
    return m_roleTable.value(role);
}

template<typename T>
void QQmlObjectListModel<T>::updateCount()
{
    if (m_cachedCount == m_items.size())
        return;
    m_cachedCount = m_items.size();
    emit countChanged();
}
