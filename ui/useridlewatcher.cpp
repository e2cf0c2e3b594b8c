#include "ui/useridlewatcher.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

constexpr int MS_PER_SECOND = 1000;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

UserIdleWatcher::UserIdleWatcher(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this]() { setIdle(true); });
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

UserIdleWatcher::~UserIdleWatcher()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool UserIdleWatcher::set_timeoutSeconds(int timeoutSeconds)
{
    if (m_timeoutSeconds == timeoutSeconds)
        return false;
    m_timeoutSeconds = timeoutSeconds;
    emit timeoutSecondsChanged(timeoutSeconds);
    restart();
    return true;
}

// The application's filter sees each event once for every object it is sent to on its way
// (the window, then the items); restarting the timer for each is cheap.
bool UserIdleWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (isUserInput(event->type()))
        restart();
    return QObject::eventFilter(watched, event);
}

void UserIdleWatcher::restart()
{
    setIdle(false);
    if (m_timeoutSeconds > 0)
        m_timer.start(m_timeoutSeconds * MS_PER_SECOND);
    else
        m_timer.stop();
}

void UserIdleWatcher::setIdle(bool idle)
{
    if (m_idle == idle)
        return;
    m_idle = idle;
    emit idleChanged(idle);
}

#include "moc_useridlewatcher.cpp"
