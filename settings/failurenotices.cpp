#include "settings/failurenotices.h"

bool FailureNotices::shouldTell(const QString &source, const QString &cause)
{
    QSet<QString> &told = m_told[source];
    if (told.contains(cause))
        return false;
    told.insert(cause);
    return true;
}

void FailureNotices::succeeded(const QString &source)
{
    m_told.remove(source);
}
