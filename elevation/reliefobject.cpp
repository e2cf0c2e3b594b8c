#include "elevation/reliefobject.h"

ReliefObject::ReliefObject(QObject *parent, const QVector<ReliefColorEntry> &entries)
    : QObject(parent)
    , m_entries(entries)
{
}

ReliefObject::~ReliefObject() = default;

QVariantList ReliefObject::entryList() const
{
    QVariantList list;
    list.reserve(m_entries.size());
    for (const ReliefColorEntry &entry : m_entries)
        list.append(QVariant::fromValue(entry));
    return list;
}

void ReliefObject::setEntries(const QVector<ReliefColorEntry> &entries)
{
    if (m_entries == entries)
        return;
    m_entries = entries;
    emit entriesChanged();
}

void ReliefObject::appendEntry(const ReliefColorEntry &entry)
{
    m_entries.append(entry);
    emit entriesChanged();
}

#include "moc_reliefobject.cpp"
