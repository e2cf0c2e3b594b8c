#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVector>

class ItemSignalRelay;

/// The QML face of every object list model: the non-template base of
/// QQmlObjectListModel<T>. QML reads and edits any list through its `count`
/// property and these slots; the template implements them once per item class.
class QQmlObjectListModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit QQmlObjectListModelBase(QObject *parent = nullptr);
    ~QQmlObjectListModelBase() override;

public slots:
    virtual int size() const = 0;
    virtual int count() const = 0;
    virtual bool isEmpty() const = 0;
    virtual bool contains(QObject *item) const = 0;
    virtual int indexOf(QObject *item) const = 0;
    virtual int roleForName(const QByteArray &name) const = 0;
    virtual void clear() = 0;
    virtual void append(QObject *item) = 0;
    virtual void prepend(QObject *item) = 0;
    virtual void insert(int idx, QObject *item) = 0;
    virtual void move(int idx, int pos) = 0;
    virtual void remove(QObject *item) = 0;
    virtual void remove(int idx) = 0;
    virtual QObject *get(int idx) const = 0;
    virtual QObject *get(const QString &uid) const = 0;
    virtual QObject *getFirst() const = 0;
    virtual QObject *getLast() const = 0;
    virtual QVariantList toVarArray() const = 0;

signals:
    void countChanged();

protected:
    // Receives the notify signals of every held item through its relay (item is null for a
    // signal that arrives after the item was let go); the template turns each into one
    // dataChanged of the item's row.
    virtual void onItemSignal(QObject *item, int signalIndex) = 0;

    // The relay to connect one more item to, counted until releaseRelay().
    ItemSignalRelay *takeRelay();
    void releaseRelay(ItemSignalRelay *relay);

private:
    friend class ItemSignalRelay;

    // Relays that serve fewer items than they can, the one to fill next last.
    QVector<ItemSignalRelay *> m_relaysWithRoom;
};
