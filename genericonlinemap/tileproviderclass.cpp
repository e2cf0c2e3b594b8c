#include "genericonlinemap/tileproviderclass.h"

#include "genericonlinemap/abstracttileproviderthread.h"

TileProviderClass::TileProviderClass(const QMetaObject *metaObject, Factory factory)
    : m_metaObject(metaObject)
    , m_factory(std::move(factory))
{
}

bool TileProviderClass::isClassOf(const AbstractTileProviderThread *thread) const
{
    return thread && m_metaObject && thread->metaObject() == m_metaObject;
}

AbstractTileProviderThread *TileProviderClass::create(MapPluginGlobalSettings *settings, QObject *parent) const
{
    return isValid() ? m_factory(settings, parent) : nullptr;
}
