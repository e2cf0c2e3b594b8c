#include "tracks/orderedpointtimes.h"

#include "tracks/isoinstant.h"

QDateTime OrderedPointTimes::next(const QStringRef &text)
{
    qint64 msecs = 0;
    const bool parsed = parseIsoInstant(text, &msecs);
    m_jumpRevoked = false;
    if (!m_hasLast) {
        if (!parsed)
            return QDateTime();
        m_hasLast = true;
        m_last = msecs;
        return QDateTime::fromMSecsSinceEpoch(m_last, Qt::UTC);
    }
    if (m_jumpPending && parsed && msecs < m_last) {
        m_jumpRevoked = true;
        m_last = m_beforeJump;
    }
    m_jumpPending = false;
    accept(parsed, msecs);
    return QDateTime::fromMSecsSinceEpoch(m_last, Qt::UTC);
}

void OrderedPointTimes::accept(bool parsed, qint64 msecs)
{
    if (!parsed)
        return;
    if (msecs > m_last) {
        if (msecs - m_last > MAX_TRUSTED_JUMP_MSECS) {
            m_jumpPending = true;
            m_beforeJump = m_last;
        }
        m_last = msecs;
    } else if (msecs == m_last) {
        ++m_last;
    }
}
