#pragma once

#include <QByteArray>
#include <QSet>

#include "mapsforge/core/mapsforgelogging.h"

/// The causes of warnings one reader of a map file has logged. A damaged block is read again
/// for every tile that covers it, so its faults would be logged at every read: each cause (the
/// fixed text a warning begins with) is let through once for the map, the later ones are
/// dropped. Used by the one thread of its map file; no lock.
class MFWarningOnce
{
public:
    /// True the first time the cause comes, false every later time.
    bool first(const char *cause)
    {
        const QByteArray key(cause);
        if (m_causes.contains(key))
            return false;
        m_causes.insert(key);
        return true;
    }

private:
    QSet<QByteArray> m_causes;
};

/// A warning of lcMapsforge (without spaces between its parts, texts unquoted) that begins with
/// the cause, logged only the first time the filter meets the cause; the rest of the message is
/// streamed to it: MF_WARNING_ONCE(m_warnings, "invalid tag ID: ") << tagId;
#define MF_WARNING_ONCE(filter, cause) \
    for (bool mfFirstOfCause = (filter).first(cause); mfFirstOfCause; mfFirstOfCause = false) \
    qCWarning(lcMapsforge).nospace().noquote() << (cause)
