#pragma once

#include <QtGlobal>

/// Measures how far the process's peak resident memory rises above what it held when the
/// measurement started (Linux: /proc/self/status, the peak reset through
/// /proc/self/clear_refs). Growth, not an absolute size, so that what the test process holds
/// already does not count; bounds on it should be generous, for a busy machine.
class PeakMemory
{
public:
    /// Notes the resident size and starts a new peak.
    PeakMemory();

    /// Whether the peak could be reset; where it cannot, growthKb() tells nothing.
    bool isMeasuring() const { return m_measuring; }
    /// Kilobytes by which the peak since the start exceeds the resident size at the start.
    qint64 growthKb() const;
    /// Kilobytes the allocator may keep of freed memory beyond a plain build: the quarantine of
    /// AddressSanitizer (256 MB by default) with some room, 0 without it. Add it to a bound.
    static qint64 allocatorSlackKb();

private:
    qint64 m_startKb = 0;
    bool m_measuring = false;
};
