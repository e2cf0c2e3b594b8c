#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

/// One small HTTP request for the background queue (BackgroundNetworkProcessor): sent at or after
/// its due time, retried until its failed attempts reach retryCount. Handed to the processor
/// without a parent; the processor owns and deletes it.
class BackgroundNetworkRequest : public QObject
{
    Q_OBJECT

public:
    enum RequestType {
        RT_Get = 0,
        RT_Post = 1
    };

    BackgroundNetworkRequest(const QString &url, int retryCount, bool signalResult, const QDateTime &dueTime,
                             int requestType, const QByteArray &postData, const QHash<QString, QString> &rawHeaders,
                             QObject *parent = nullptr);

    int id() const { return m_id; }

    QString url;
    int retryCount = 0; ///< attempts allowed; the request is dropped when failedAttempts reaches it
    int failedAttempts = 0;
    bool signalResult = false; ///< emit requestFinished when the request ends
    QDateTime dueTime;         ///< the earliest time to send it
    int requestType = RT_Get;
    QByteArray postData;
    QHash<QString, QString> rawHeaders;

signals:
    void requestFinished(bool failed, QByteArray resultData);

private:
    int m_id = 0;
};
