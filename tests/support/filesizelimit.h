#pragma once

#include <QtGlobal>

/// While it lives, the process writes no file beyond `bytes`: a write that would pass that
/// size writes up to it and the next one fails (EFBIG), as writes to a full disk fail
/// (ENOSPC). Opening and creating files still works, so a writer fails where it does on a
/// full disk: at the write that leaves its buffer, mostly the last one at the commit. The
/// limit (RLIMIT_FSIZE) holds for every thread and every file of the process, the test's own
/// log included when it goes to a file: keep the guard around the calls under test only. The
/// signal the kernel sends at such a write is ignored meanwhile. One at a time.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    /// Whether the limit is in force (the system allowed it).
    bool isActive() const { return m_active; }

private:
    quint64 m_previous = 0;
    void (*m_previousHandler)(int) = nullptr;
    bool m_active = false;
};
