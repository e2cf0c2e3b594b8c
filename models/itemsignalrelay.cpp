#include "models/itemsignalrelay.h"

#include "models/qqmlobjectlistmodelbase.h"

ItemSignalRelay::ItemSignalRelay(QQmlObjectListModelBase *model)
    : QObject(model)
    , m_model(model)
{
}

ItemSignalRelay::~ItemSignalRelay() = default;

void ItemSignalRelay::relay()
{
    m_model->onItemSignal(sender(), senderSignalIndex());
}

#include "moc_itemsignalrelay.cpp"
