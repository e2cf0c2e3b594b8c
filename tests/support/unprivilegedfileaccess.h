#pragma once

#include <QtGlobal>

/// While it lives, the calling thread gets from the file system only what the permission bits
/// allow its user, also when it runs as root (as the tests do in CI): the capabilities by which
/// root passes over them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) leave the thread's effective
/// set, and come back when it ends. Capabilities belong to each thread: threads started before
/// keep theirs, while a thread started meanwhile inherits the reduced set for its whole life
/// (keep the guard around the calls under test). Another user holds neither capability, and
/// nothing changes for it. Lets a test check the refusal of a read-only or unreadable folder
/// under any user. One at a time per thread.
class UnprivilegedFileAccess
{
public:
    UnprivilegedFileAccess();
    ~UnprivilegedFileAccess();
    UnprivilegedFileAccess(const UnprivilegedFileAccess &) = delete;
    UnprivilegedFileAccess &operator=(const UnprivilegedFileAccess &) = delete;

    /// Whether the thread passes over no permission bit now.
    bool isActive() const { return m_active; }

private:
    quint32 m_dropped = 0; ///< the capabilities taken away, as bits of the first capability word
    bool m_active = false;
};
