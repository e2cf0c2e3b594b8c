#pragma once

#include <QObject>
#include <QString>

#include "models/qqmlobjectlistmodel.h"
#include "models/qqmlsortfilterproxymodel.h"

// Small item classes and lists used only by the list model tests.

/// An item with two writable notifying properties, a writable property without
/// notify signal and a read-only one without notify signal.
class PlainItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString tag READ tag WRITE setTag)
    Q_PROPERTY(QString label READ label)

public:
    explicit PlainItem(const QString &name = QString(), int value = 0, QObject *parent = nullptr)
        : QObject(parent)
        , m_name(name)
        , m_value(value)
    {
    }

    QString name() const { return m_name; }
    int value() const { return m_value; }
    QString tag() const { return m_tag; }
    QString label() const { return QStringLiteral("<") + m_name + QStringLiteral(">"); }

    void setName(const QString &name)
    {
        if (m_name == name)
            return;
        m_name = name;
        emit nameChanged();
    }
    void setValue(int value)
    {
        if (m_value == value)
            return;
        m_value = value;
        emit valueChanged();
    }
    void setTag(const QString &tag) { m_tag = tag; }

signals:
    void nameChanged();
    void valueChanged();
    void somethingElse();

private:
    QString m_name;
    int m_value = 0;
    QString m_tag;
};

/// A subclass with a property of its own, which lists of PlainItem do not see.
class DerivedItem : public PlainItem
{
    Q_OBJECT
    Q_PROPERTY(int extra READ extra WRITE setExtra NOTIFY extraChanged)

public:
    using PlainItem::PlainItem;
    int extra() const { return m_extra; }
    void setExtra(int extra)
    {
        if (m_extra == extra)
            return;
        m_extra = extra;
        emit extraChanged();
    }

signals:
    void extraChanged();

private:
    int m_extra = 0;
};

/// An item whose property at index 3 carries a reserved role name.
class ReservedNameItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int first READ first NOTIFY firstChanged)
    Q_PROPERTY(int second READ second CONSTANT)
    Q_PROPERTY(int model READ model NOTIFY modelChanged)
    Q_PROPERTY(int fourth READ fourth NOTIFY fourthChanged)

public:
    using QObject::QObject;
    int first() const { return 1; }
    int second() const { return 2; }
    int model() const { return 3; }
    int fourth() const { return 4; }

signals:
    void firstChanged();
    void modelChanged();
    void fourthChanged();
};

/// Two properties that share one notify signal.
class SharedNotifyItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int low READ low NOTIFY boundsChanged)
    Q_PROPERTY(int high READ high NOTIFY boundsChanged)

public:
    using QObject::QObject;
    int low() const { return 0; }
    int high() const { return 1; }

signals:
    void boundsChanged();
};

/// An object of a class unrelated to every item class above.
class OtherObject : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

class PlainItemList : public QQmlObjectListModel<PlainItem>
{
    Q_OBJECT
public:
    explicit PlainItemList(QObject *parent = nullptr, const QByteArray &displayRole = QByteArray(),
                           const QByteArray &uidRole = QByteArray())
        : QQmlObjectListModel<PlainItem>(parent, displayRole, uidRole)
    {
    }
};

/// A view of PlainItemList sorted by value (then name), hiding items whose name
/// does not contain the search pattern.
class SortedPlainItemList : public QQmlSortFilterProxyModel<PlainItemList, PlainItem>
{
    Q_OBJECT
    Q_PROPERTY(QString searchPattern READ searchPattern WRITE setSearchPattern NOTIFY searchPatternChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE setSortAscending NOTIFY sortAscendingChanged)

public:
    explicit SortedPlainItemList(QObject *parent = nullptr, bool ascending = true)
        : QQmlSortFilterProxyModel<PlainItemList, PlainItem>(parent)
        , m_sortAscending(ascending)
    {
        sort(0, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }

    Q_INVOKABLE PlainItem *get(int idx) const { return QQmlSortFilterProxyModel::get(idx); }

    QString searchPattern() const { return m_searchPattern; }
    void setSearchPattern(const QString &pattern)
    {
        if (m_searchPattern == pattern)
            return;
        m_searchPattern = pattern;
        invalidateFilter();
        emit searchPatternChanged();
    }

    bool sortAscending() const { return m_sortAscending; }
    void setSortAscending(bool ascending)
    {
        if (m_sortAscending == ascending)
            return;
        m_sortAscending = ascending;
        sort(0, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
        emit sortAscendingChanged();
    }

signals:
    void searchPatternChanged();
    void sortAscendingChanged();

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const PlainItem *a = sourceItem(left.row());
        const PlainItem *b = sourceItem(right.row());
        if (!a || !b)
            return b != nullptr;
        if (a->value() != b->value())
            return a->value() < b->value();
        return a->name() < b->name();
    }

    bool filterAcceptsRow(int sourceRow, const QModelIndex &) const override
    {
        const PlainItem *item = sourceItem(sourceRow);
        return item && item->name().contains(m_searchPattern);
    }

private:
    QString m_searchPattern;
    bool m_sortAscending;
};
