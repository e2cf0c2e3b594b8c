#pragma once

#include <QNetworkReply>
#include <QPointer>
#include <QString>

class QNetworkRequest;
class QTimer;
class ProgressObject;

/// The steps that the downloaders on the shared network access manager take alike: preparing a
/// request, watching a reply, the inactivity time-out and the progress dialog's end.
namespace NetworkTransfer {

/// The enumerator name of error, for log lines.
QString errorName(QNetworkReply::NetworkError error);

/// Why a transfer failed, in words for the user (translated, lower case, no full stop): the
/// HTTP status when the server answered with one (httpStatus 400 or more), else what the
/// network error says: host not found, connection refused, time-out, an error answer of the
/// server, or any other network error. UnknownContentError with a successful status (2xx)
/// stands for an answer that is no image.
QString failureReason(QNetworkReply::NetworkError error, int httpStatus);

/// Allows pipelining and follows only redirects that are no less safe.
void prepareRequest(QNetworkRequest *request);

/// Logs the reply's SSL errors (debug level) for as long as context lives.
void logSslErrors(QNetworkReply *reply, QObject *context);

/// Forgets the running reply without any signal to receiver: disconnects, aborts and deletes it
/// later, so that aborting it can no longer reach receiver. reply must not be null.
void dropReply(QPointer<QNetworkReply> &reply, QObject *receiver);

/// (Re)starts the single-shot inactivity timer; a time-out of 0 or less stops it.
void restartInactivityTimer(QTimer &timer, int timeoutMs);

/// Starts the single-shot timer of a transfer's overall deadline, which nothing restarts: a
/// server that keeps a transfer alive with a byte now and then ends it there all the same. A
/// deadline of 0 or less stops it.
void startDeadlineTimer(QTimer &timer, int deadlineMs);

/// The most bytes a reply holds that its owner has not read yet. Beyond them Qt stops reading
/// from the network until the owner reads: a fast answer waits for the owner's writes instead
/// of filling memory.
constexpr qint64 READ_BUFFER_BYTES = 1024 * 1024;

/// Bounds the reply's read buffer to READ_BUFFER_BYTES.
void limitReadBuffer(QNetworkReply *reply);

/// "done/total" in file-size units, or only "done" while the total is unknown.
QString progressSizeText(qint64 done, qint64 total);

/// Tells the progress dialog that the transfer is over and deletes its object later; nothing
/// when there is none.
void closeProgressDialog(QPointer<ProgressObject> &progress);

} // namespace NetworkTransfer
