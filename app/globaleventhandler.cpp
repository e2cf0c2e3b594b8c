#include "app/globaleventhandler.h"

#include <QCoreApplication>
#include <QEvent>

QPointer<GlobalEventHandler> GlobalEventHandler::s_instance;

GlobalEventHandler::GlobalEventHandler(QObject *parent)
    : QObject(parent)
{
}

GlobalEventHandler::~GlobalEventHandler()
{
    qDeleteAll(m_pendingEvents);
    m_pendingEvents.clear();
}

GlobalEventHandler *GlobalEventHandler::instance()
{
    if (s_instance.isNull())
        s_instance = new GlobalEventHandler();
    return s_instance.data();
}

void GlobalEventHandler::install()
{
    if (auto *app = QCoreApplication::instance())
        app->installEventFilter(instance());
}

void GlobalEventHandler::uninstall()
{
    if (auto *app = QCoreApplication::instance())
        app->removeEventFilter(instance());
}

void GlobalEventHandler::destroyInstance()
{
    if (s_instance.isNull())
        return;
    if (auto *app = QCoreApplication::instance())
        app->removeEventFilter(s_instance.data());
    delete s_instance.data();
}

void GlobalEventHandler::queueEvent(QEvent *event)
{
    if (!event)
        return;
    GlobalEventHandler *handler = instance();
    handler->m_pendingEvents.append(event);
    emit handler->eventQueued();
}

QEvent *GlobalEventHandler::takeNextEvent()
{
    GlobalEventHandler *handler = instance();
    if (handler->m_pendingEvents.isEmpty())
        return nullptr;
    return handler->m_pendingEvents.takeFirst();
}

bool GlobalEventHandler::eventFilter(QObject *, QEvent *)
{
    return false;
}

#include "moc_globaleventhandler.cpp"
