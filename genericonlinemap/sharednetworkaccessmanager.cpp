#include "genericonlinemap/sharednetworkaccessmanager.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

/// Sends every request with "Accept-Encoding: identity" (see the header).
class IdentityNetworkAccessManager : public QNetworkAccessManager
{
protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override
    {
        QNetworkRequest identity(request);
        identity.setRawHeader("Accept-Encoding", "identity");
        return QNetworkAccessManager::createRequest(operation, identity, outgoingData);
    }
};

QPointer<QNetworkAccessManager> s_sharedManager;

} // namespace

QNetworkAccessManager *getSharedNetworkAccessManager()
{
    if (s_sharedManager.isNull())
        s_sharedManager = new IdentityNetworkAccessManager();
    return s_sharedManager;
}

bool hasSharedNetworkAccessManager()
{
    return !s_sharedManager.isNull();
}

bool hasContentEncoding(const QNetworkReply *reply)
{
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    return !encoding.isEmpty() && encoding != "identity";
}
