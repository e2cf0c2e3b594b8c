#include "settings/networktransfer.h"

#include <QMetaEnum>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>

#include "app/progressobject.h"
#include "genericonlinemap/settingslogging.h"
#include "genericonlinemap/utils.h"

namespace NetworkTransfer {

QString errorName(QNetworkReply::NetworkError error)
{
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

void prepareRequest(QNetworkRequest *request)
{
    request->setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, true);
    request->setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
}

void logSslErrors(QNetworkReply *reply, QObject *context)
{
    QObject::connect(reply, &QNetworkReply::sslErrors, context,
                     [](const QList<QSslError> &errors) { qCDebug(lcSettings) << "SSL errors: " << errors; });
}

void dropReply(QPointer<QNetworkReply> &reply, QObject *receiver)
{
    QNetworkReply *dropped = reply;
    reply = nullptr;
    dropped->disconnect(receiver);
    dropped->abort();
    dropped->deleteLater();
}

void restartInactivityTimer(QTimer &timer, int timeoutMs)
{
    if (timeoutMs > 0)
        timer.start(timeoutMs);
    else
        timer.stop();
}

QString progressSizeText(qint64 done, qint64 total)
{
    return total > 0 ? QStringLiteral("%1/%2").arg(getFileSizeString(done), getFileSizeString(total))
                     : getFileSizeString(done);
}

void closeProgressDialog(QPointer<ProgressObject> &progress)
{
    if (!progress)
        return;
    ProgressObject *closed = progress;
    progress = nullptr;
    emit closed->finished();
    closed->deleteLater();
}

} // namespace NetworkTransfer
