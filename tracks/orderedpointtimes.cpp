#include "tracks/orderedpointtimes.h"

#include "tracks/isoinstant.h"

QDateTime OrderedPointTimes::next(const QStringRef &text)
{
    qint64 msecs = 0;
    const bool parsed = parseIsoInstant(text, &msecs);
    if (!m_hasLast) {
        if (!parsed)
            return QDateTime();
        m_hasLast = true;
        m_last = msecs;
    } else if (parsed && msecs > m_last) {
        m_last = msecs;
    } else if (parsed && msecs == m_last) {
        ++m_last;
    }
    return QDateTime::fromMSecsSinceEpoch(m_last, Qt::UTC);
}
