#include "models/qqmlobjectlistmodelbase.h"

#include "models/itemsignalrelay.h"

QQmlObjectListModelBase::QQmlObjectListModelBase(QObject *parent)
    : QAbstractListModel(parent)
{
}

QQmlObjectListModelBase::~QQmlObjectListModelBase() = default;

ItemSignalRelay *QQmlObjectListModelBase::takeRelay()
{
    if (m_relaysWithRoom.isEmpty())
        m_relaysWithRoom.append(new ItemSignalRelay(this));
    ItemSignalRelay *relay = m_relaysWithRoom.last();
    if (++relay->m_load == ItemSignalRelay::CAPACITY)
        m_relaysWithRoom.removeLast();
    return relay;
}

void QQmlObjectListModelBase::releaseRelay(ItemSignalRelay *relay)
{
    if (relay->m_load-- == ItemSignalRelay::CAPACITY)
        m_relaysWithRoom.append(relay);
}

#include "moc_qqmlobjectlistmodelbase.cpp"
