#include "platform/http/httpheaders.h"

bool HttpHeaders::sameName(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

void HttpHeaders::append(const QByteArray &name, const QByteArray &value)
{
    m_fields.append(qMakePair(name, value));
}

void HttpHeaders::set(const QByteArray &name, const QByteArray &value)
{
    bool replaced = false;
    for (int i = 0; i < m_fields.size();) {
        if (!sameName(m_fields.at(i).first, name)) {
            ++i;
        } else if (!replaced) {
            m_fields[i] = qMakePair(name, value);
            replaced = true;
            ++i;
        } else {
            m_fields.removeAt(i);
        }
    }
    if (!replaced)
        append(name, value);
}

void HttpHeaders::remove(const QByteArray &name)
{
    for (int i = m_fields.size() - 1; i >= 0; --i) {
        if (sameName(m_fields.at(i).first, name))
            m_fields.removeAt(i);
    }
}

bool HttpHeaders::contains(const QByteArray &name) const
{
    for (const Field &field : m_fields) {
        if (sameName(field.first, name))
            return true;
    }
    return false;
}

QByteArray HttpHeaders::value(const QByteArray &name, const QByteArray &defaultValue) const
{
    for (const Field &field : m_fields) {
        if (sameName(field.first, name))
            return field.second;
    }
    return defaultValue;
}

QList<QByteArray> HttpHeaders::values(const QByteArray &name) const
{
    QList<QByteArray> result;
    for (const Field &field : m_fields) {
        if (sameName(field.first, name))
            result.append(field.second);
    }
    return result;
}
