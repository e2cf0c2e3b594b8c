#pragma once

#include <atomic>

/// Whether a provider thread is producing a queued tile and whether the tile is still
/// wanted, shared between the reply (GUI thread) and the provider thread's queue entry.
///
/// The provider thread never touches the reply object: it calls tryStart() when it takes
/// the request and skips the request when that fails. abort() on the GUI thread and
/// tryStart() on the provider thread race on one atomic word, so exactly one of them wins:
/// either the request was not started (the reply finishes at once) or it was (the reply
/// finishes when the provider's answer arrives).
class TileRequestState
{
public:
    /// Provider thread: marks the request in progress; false when it was aborted already.
    bool tryStart();
    /// GUI thread: the provider's answer arrived.
    void finishProgress();
    /// GUI thread: marks the request aborted; returns whether it was in progress.
    bool abort();

    bool isInProgress() const { return (m_flags.load() & InProgress) != 0; }
    bool isAborted() const { return (m_flags.load() & Aborted) != 0; }

private:
    enum Flag : int {
        InProgress = 0x1,
        Aborted = 0x2
    };
    std::atomic<int> m_flags{0};
};
