#include "settings/backgroundnetworkrequest.h"

namespace {
// Requests are created on the GUI thread only.
int s_nextId = 0;
} // namespace

BackgroundNetworkRequest::BackgroundNetworkRequest(const QString &url, int retryCount, bool signalResult,
                                                   const QDateTime &dueTime, int requestType,
                                                   const QByteArray &postData,
                                                   const QHash<QString, QString> &rawHeaders, QObject *parent)
    : QObject(parent)
    , url(url)
    , retryCount(retryCount)
    , signalResult(signalResult)
    , dueTime(dueTime)
    , requestType(requestType)
    , postData(postData)
    , rawHeaders(rawHeaders)
    , m_id(s_nextId++)
{
}

#include "moc_backgroundnetworkrequest.cpp"
