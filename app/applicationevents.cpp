#include "app/applicationevents.h"

namespace {

// Registers the type on first use; a function-local static is initialised once,
// also under concurrent first use.
QEvent::Type registeredType(int &slot)
{
    if (slot == 0)
        slot = QEvent::registerEventType(-1);
    return static_cast<QEvent::Type>(slot);
}

int externalRequestEventType = 0;
int newFileEventType = 0;
int mapFileEventType = 0;
int mapInitializedEventType = 0;

} // namespace

ExternalRequestEvent::ExternalRequestEvent(int kind, const QString &text)
    : QEvent(type()), m_text(text), m_kind(kind)
{
}

QEvent::Type ExternalRequestEvent::type()
{
    return registeredType(externalRequestEventType);
}

NewFileEvent::NewFileEvent(int code, const QString &filePath, bool flag)
    : QEvent(type()), m_code(code), m_filePath(filePath), m_flag(flag)
{
}

QEvent::Type NewFileEvent::type()
{
    return registeredType(newFileEventType);
}

MapFileEvent::MapFileEvent(int code, const QString &filePath)
    : QEvent(type()), m_code(code), m_filePath(filePath)
{
}

QEvent::Type MapFileEvent::type()
{
    return registeredType(mapFileEventType);
}

MapInitializedEvent::MapInitializedEvent(QObject *engine, bool destroyed, const QString &mapId)
    : QEvent(type()), m_destroyed(destroyed), m_engine(engine), m_mapId(mapId)
{
}

QEvent::Type MapInitializedEvent::type()
{
    return registeredType(mapInitializedEventType);
}
