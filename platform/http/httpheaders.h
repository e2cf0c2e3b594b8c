#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

/// The header fields of a request, a response or a multipart part, in the order they came.
/// Names compare case-insensitively; a repeated field stays a separate entry.
class HttpHeaders
{
public:
    using Field = QPair<QByteArray, QByteArray>;

    void append(const QByteArray &name, const QByteArray &value);
    /// Replaces every field of this name by one field with the value, at the place of the first.
    void set(const QByteArray &name, const QByteArray &value);
    void remove(const QByteArray &name);
    void clear() { m_fields.clear(); }

    bool contains(const QByteArray &name) const;
    /// The value of the first field of this name, or defaultValue when there is none.
    QByteArray value(const QByteArray &name, const QByteArray &defaultValue = QByteArray()) const;
    /// The values of every field of this name, in order.
    QList<QByteArray> values(const QByteArray &name) const;

    const QList<Field> &fields() const { return m_fields; }
    int size() const { return m_fields.size(); }
    bool isEmpty() const { return m_fields.isEmpty(); }

    static bool sameName(const QByteArray &a, const QByteArray &b);

private:
    QList<Field> m_fields;
};
