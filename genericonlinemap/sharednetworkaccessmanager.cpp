#include "genericonlinemap/sharednetworkaccessmanager.h"

#include <QCoreApplication>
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
// Allocated with the first origin manager and freed with the managers (deleteManagers()), so
// that they stay reachable until then.
QHash<QString, QNetworkAccessManager *> *s_originManagers = nullptr;
QNetworkAccessManager *s_overflowManager = nullptr;
bool s_deletionRegistered = false;

// Called by the application object's destructor. Each manager runs the transfers it sent on a
// thread of its own, which only its destructor ends: left to the end of the process, that
// thread may still be connecting (or retrying a refused connection) while the static
// destructors of Qt's libraries run, and crash there.
void deleteManagers()
{
    s_deletionRegistered = false;
    // Taken out first: a reply deleted with its manager may set off code that asks for one.
    QNetworkAccessManager *shared = s_sharedManager.data();
    s_sharedManager = nullptr;
    QHash<QString, QNetworkAccessManager *> *origins = s_originManagers;
    s_originManagers = nullptr;
    QNetworkAccessManager *overflow = s_overflowManager;
    s_overflowManager = nullptr;
    delete shared;
    if (origins)
        qDeleteAll(*origins);
    delete origins;
    delete overflow;
}

// After a manager was made: its deletion is registered with the running application object
// (after the manager's own start-up, so that it runs before Qt's network clean-up). Without
// one, the managers stay to the end of the process.
void registerDeletion()
{
    if (s_deletionRegistered || !QCoreApplication::instance())
        return;
    qAddPostRoutine(deleteManagers);
    s_deletionRegistered = true;
}

QString originOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    return QStringLiteral("%1://%2:%3").arg(scheme, url.host().toLower()).arg(port);
}

} // namespace

QNetworkAccessManager *getSharedNetworkAccessManager()
{
    if (s_sharedManager.isNull()) {
        s_sharedManager = new IdentityNetworkAccessManager();
        registerDeletion();
    }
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
        if (!s_overflowManager) {
            s_overflowManager = new IdentityNetworkAccessManager();
            registerDeletion();
        }
        return s_overflowManager;
    }
    auto *manager = new IdentityNetworkAccessManager();
    s_originManagers->insert(origin, manager);
    registerDeletion();
    return manager;
}

bool hasContentEncoding(const QNetworkReply *reply)
{
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    return !encoding.isEmpty() && encoding != "identity";
}
