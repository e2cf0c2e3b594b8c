#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

/// A small map that keeps its keys in insertion order: readers walk keys() for the order
/// and look each value up with value(). Inserting a key again moves it to the end.
template<typename K, typename V>
class OrderedMap
{
public:
    void insert(const K &key, const V &value)
    {
        if (m_values.contains(key))
            m_keys.removeOne(key);
        m_values.insert(key, value);
        m_keys.append(key);
    }

    const QList<K> &keys() const { return m_keys; }
    V value(const K &key, const V &defaultValue = V()) const { return m_values.value(key, defaultValue); }
    bool contains(const K &key) const { return m_values.contains(key); }
    int size() const { return m_keys.size(); }
    bool isEmpty() const { return m_keys.isEmpty(); }

private:
    QList<K> m_keys;
    QHash<K, V> m_values;
};

using OrderedStringMap = OrderedMap<QString, QString>;
Q_DECLARE_METATYPE(OrderedStringMap)
