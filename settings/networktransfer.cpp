#include "settings/networktransfer.h"

#include <QMetaEnum>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>

#include "app/progressobject.h"
#include "genericonlinemap/settingslogging.h"
#include "genericonlinemap/utils.h"
#include "ui/translator.h"

namespace NetworkTransfer {

QString errorName(QNetworkReply::NetworkError error)
{
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

QString failureReason(QNetworkReply::NetworkError error, int httpStatus)
{
    Translator *texts = Translator::instance();
    if (httpStatus >= 400)
        return texts->strFailureHttpError().arg(httpStatus);
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return texts->strFailureHostNotFound();
    case QNetworkReply::ConnectionRefusedError:
        return texts->strFailureConnectionRefused();
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return texts->strFailureTimeout();
    default:
        break;
    }
    // A successful answer whose content is unusable.
    if (error == QNetworkReply::UnknownContentError && httpStatus >= 200 && httpStatus <= 299)
        return texts->strFailureNoImage();
    // The codes of HTTP error answers whose status is not known here.
    if ((error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError))
        return texts->strFailureServerError();
    return texts->strFailureNetwork();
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

void startDeadlineTimer(QTimer &timer, int deadlineMs)
{
    // The same single shot; only who restarts it differs.
    restartInactivityTimer(timer, deadlineMs);
}

void limitReadBuffer(QNetworkReply *reply)
{
    reply->setReadBufferSize(READ_BUFFER_BYTES);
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
