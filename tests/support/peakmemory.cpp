#include "peakmemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

namespace {

qint64 statusKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

PeakMemory::PeakMemory()
    : m_startKb(statusKb("VmRSS"))
{
    // "5" resets the peak resident size to the current one.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    m_measuring =
        m_startKb >= 0 && clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1 && clearRefs.flush();
}

qint64 PeakMemory::growthKb() const
{
    return statusKb("VmHWM") - m_startKb;
}

qint64 PeakMemory::allocatorSlackKb()
{
#if defined(__SANITIZE_ADDRESS__)
    return 320 * 1024;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return 320 * 1024;
#else
    return 0;
#endif
#else
    return 0;
#endif
}
