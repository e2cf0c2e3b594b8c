#include "settings/transferstallwatch.h"

TransferStallWatch::TransferStallWatch(int windowMs, qint64 minimumBytes)
    : m_windowMs(windowMs)
    , m_minimumBytes(minimumBytes)
{
    m_steady.start();
}

void TransferStallWatch::setRule(int windowMs, qint64 minimumBytes)
{
    m_windowMs = windowMs;
    m_minimumBytes = minimumBytes;
}

void TransferStallWatch::setClock(const Clock &clock)
{
    m_clock = clock;
}

qint64 TransferStallWatch::now() const
{
    return m_clock ? m_clock() : m_steady.elapsed();
}

void TransferStallWatch::start()
{
    m_started = true;
    m_startMs = now();
    m_received = 0;
    m_samples = {{m_startMs, 0}};
}

void TransferStallWatch::setReceived(qint64 totalBytes)
{
    if (!m_started)
        return;
    m_received = totalBytes;
    const qint64 nowMs = now();
    // A sample only every eighth of a window: an older base counts more bytes, never fewer.
    if (nowMs - m_samples.last().atMs >= qMax(1, m_windowMs / 8))
        m_samples.append({nowMs, totalBytes});
    prune(nowMs);
}

bool TransferStallWatch::isStalled()
{
    if (!m_started || m_windowMs <= 0)
        return false;
    const qint64 nowMs = now();
    if (nowMs - m_startMs < m_windowMs)
        return false;
    prune(nowMs);
    // The first sample lies a whole window back or more.
    return m_received - m_samples.first().bytes < m_minimumBytes;
}

void TransferStallWatch::prune(qint64 nowMs)
{
    int drop = 0;
    while (drop + 1 < m_samples.size() && m_samples.at(drop + 1).atMs <= nowMs - m_windowMs)
        ++drop;
    if (drop > 0)
        m_samples.remove(0, drop);
}
