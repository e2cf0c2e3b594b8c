#pragma once

#include <QHash>
#include <QSet>
#include <QString>

/// Tells a failure to the user once per cause instead of once per attempt: remembers, per
/// source (a map layer, an overlay), the causes already told, until the source works again.
/// A cause is any text that tells causes apart (the host and the reason, for example).
/// Plain value, GUI thread only.
class FailureNotices
{
public:
    /// True when cause has not been told for source since the source last worked (the
    /// caller tells it now); false when it was.
    bool shouldTell(const QString &source, const QString &cause);
    /// The source works again: each cause is told again when it comes back.
    void succeeded(const QString &source);
    /// The number of sources with causes told and not yet cleared.
    int failingSources() const { return m_told.size(); }

private:
    QHash<QString, QSet<QString>> m_told;
};
