#pragma once

#include <QElapsedTimer>
#include <QVector>
#include <QtGlobal>

#include <functional>

/// The stall rule of one transfer: it has stalled once it has run for a whole window and
/// received fewer than a minimum of bytes over the last window. A server that sends a byte now
/// and then keeps an inactivity time-out away, but not this rule; a slow transfer that goes on
/// steadily passes it however long it takes.
///
/// The owner feeds it the running byte count of the transfer and asks it as often as it likes.
/// Time comes from a clock in milliseconds: a steady clock unless the owner hands in another
/// (a test's). The window is looked at through samples at least an eighth of a window apart,
/// so it holds a few of them whatever the rate; the bytes it counts are those of a stretch of up
/// to an eighth more than the window, never fewer than arrived in the window itself.
class TransferStallWatch
{
public:
    using Clock = std::function<qint64()>;

    TransferStallWatch(int windowMs, qint64 minimumBytes);

    /// A window of 0 ms or less turns the rule off.
    void setRule(int windowMs, qint64 minimumBytes);
    int windowMs() const { return m_windowMs; }
    qint64 minimumBytes() const { return m_minimumBytes; }
    /// An empty clock stands for the steady clock.
    void setClock(const Clock &clock);

    /// A transfer starts now, with no bytes received.
    void start();
    /// The transfer has received totalBytes since start().
    void setReceived(qint64 totalBytes);
    /// Whether the transfer has stalled by now; false before start().
    bool isStalled();

private:
    struct Sample {
        qint64 atMs;
        qint64 bytes;
    };

    qint64 now() const;
    /// Drops the samples older than the newest one that lies a whole window back.
    void prune(qint64 nowMs);

    int m_windowMs;
    qint64 m_minimumBytes;
    Clock m_clock;
    QElapsedTimer m_steady;
    bool m_started = false;
    qint64 m_startMs = 0;
    qint64 m_received = 0;
    QVector<Sample> m_samples;
};
