#include "app/applicationevents.h"

namespace {

// Registers a new event type. Each type() below keeps its own in a function-local static,
// which C++ initialises exactly once, also when several threads ask first at the same time.
QEvent::Type registerType()
{
    return static_cast<QEvent::Type>(QEvent::registerEventType(-1));
}

} // namespace

ExternalRequestEvent::ExternalRequestEvent(int kind, const QString &text)
    : QEvent(type())
    , m_text(text)
    , m_kind(kind)
{
}

QEvent::Type ExternalRequestEvent::type()
{
    static const QEvent::Type registered = registerType();
    return registered;
}

NewFileEvent::NewFileEvent(int code, const QString &filePath, bool flag)
    : QEvent(type())
    , m_code(code)
    , m_filePath(filePath)
    , m_flag(flag)
{
}

QEvent::Type NewFileEvent::type()
{
    static const QEvent::Type registered = registerType();
    return registered;
}

MapFileEvent::MapFileEvent(int code, const QString &filePath)
    : QEvent(type())
    , m_code(code)
    , m_filePath(filePath)
{
}

QEvent::Type MapFileEvent::type()
{
    static const QEvent::Type registered = registerType();
    return registered;
}

MapInitializedEvent::MapInitializedEvent(QObject *engine, bool destroyed, const QString &mapId)
    : QEvent(type())
    , m_destroyed(destroyed)
    , m_engine(engine)
    , m_mapId(mapId)
{
}

QEvent::Type MapInitializedEvent::type()
{
    static const QEvent::Type registered = registerType();
    return registered;
}
