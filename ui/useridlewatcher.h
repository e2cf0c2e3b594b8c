#pragma once

#include <QObject>
#include <QTimer>

/// Tells when the user has left every window of the program alone for a while: `idle` turns
/// true once no pointer, wheel, touch or key input has reached the program for
/// `timeoutSeconds`, and false again at the next input. A timeout of 0 or less switches it off
/// (never idle). It watches the application's events through an event filter from its
/// construction to its end; it never consumes an event. GUI thread only.
class UserIdleWatcher : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int timeoutSeconds READ timeoutSeconds WRITE set_timeoutSeconds NOTIFY timeoutSecondsChanged)
    Q_PROPERTY(bool idle READ idle NOTIFY idleChanged)

public:
    explicit UserIdleWatcher(QObject *parent = nullptr);
    ~UserIdleWatcher() override;

    int timeoutSeconds() const { return m_timeoutSeconds; }
    bool idle() const { return m_idle; }

public slots:
    bool set_timeoutSeconds(int timeoutSeconds);

signals:
    void timeoutSecondsChanged(int timeoutSeconds);
    void idleChanged(bool idle);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Input came (or the timeout changed): not idle, and the count starts again.
    void restart();
    void setIdle(bool idle);

    QTimer m_timer;
    int m_timeoutSeconds = 0;
    bool m_idle = false;
};
