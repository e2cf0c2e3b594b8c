#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QEvent;

/// Process-wide queue of import requests. Requests wait here while no application
/// manager listens to eventQueued(); the manager takes them with takeNextEvent() and
/// posts them to the application object. GUI thread only; nothing is locked.
class GlobalEventHandler : public QObject
{
    Q_OBJECT
public:
    ~GlobalEventHandler() override;

    static GlobalEventHandler *instance();
    static void install();
    static void uninstall();
    static void destroyInstance();

    /// Appends the event (the queue owns it until taken) and emits eventQueued().
    static void queueEvent(QEvent *event);
    /// Removes and returns the oldest event, or null when the queue is empty.
    static QEvent *takeNextEvent();

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void eventQueued();

private:
    explicit GlobalEventHandler(QObject *parent = nullptr);

    QList<QEvent *> m_pendingEvents;
    static QPointer<GlobalEventHandler> s_instance;
};
