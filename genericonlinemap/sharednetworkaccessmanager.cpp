#include "genericonlinemap/sharednetworkaccessmanager.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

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
// Allocated once and never freed, as the managers are: they stay reachable to the end.
QHash<QString, QNetworkAccessManager *> *s_originManagers = nullptr;
QNetworkAccessManager *s_overflowManager = nullptr;

QString originOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    return QStringLiteral("%1://%2:%3").arg(scheme, url.host().toLower()).arg(port);
}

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

QNetworkAccessManager *getOriginNetworkAccessManager(const QUrl &url)
{
    if (!s_originManagers)
        s_originManagers = new QHash<QString, QNetworkAccessManager *>();
    const QString origin = originOf(url);
    if (QNetworkAccessManager *manager = s_originManagers->value(origin))
        return manager;
    if (s_originManagers->size() >= MAX_ORIGIN_MANAGERS) {
        if (!s_overflowManager)
            s_overflowManager = new IdentityNetworkAccessManager();
        return s_overflowManager;
    }
    auto *manager = new IdentityNetworkAccessManager();
    s_originManagers->insert(origin, manager);
    return manager;
}

bool hasContentEncoding(const QNetworkReply *reply)
{
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    return !encoding.isEmpty() && encoding != "identity";
}
