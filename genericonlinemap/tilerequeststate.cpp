#include "genericonlinemap/tilerequeststate.h"

bool TileRequestState::tryStart()
{
    int flags = m_flags.load();
    do {
        if (flags & Aborted)
            return false;
    } while (!m_flags.compare_exchange_weak(flags, flags | InProgress));
    return true;
}

void TileRequestState::finishProgress()
{
    m_flags.fetch_and(~InProgress);
}

bool TileRequestState::abort()
{
    return (m_flags.fetch_or(Aborted) & InProgress) != 0;
}
