#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "platform/http/httpheaders.h"

class HttpServerConnection;

/// One request that reached an HttpServer, handed to the server's handler together with its
/// HttpServerResponse as soon as the request's head is complete.
///
/// The body is read only after the handler has returned: either it is collected in memory (up
/// to HttpServerLimits::maxBodySize; beyond it the server answers 413) or, when the handler
/// sets a body device, every piece is written to that device as it arrives and nothing is kept.
/// end() follows the last body byte; aborted() tells that the request will never end: the
/// connection went away, the body broke a limit or was malformed, the body device refused a
/// write, or the response was finished before the body was read. A handler that answers in
/// its aborted() slot still reaches the client when the connection is open; otherwise the
/// server answers (413, 400, 500) and closes the connection.
///
/// The connection owns the request and deletes it (deferred) once the exchange is over or the
/// connection closes; keep it in a QPointer, or connect with it as the context object.
class HttpServerRequest : public QObject
{
    Q_OBJECT

public:
    QByteArray method() const { return m_method; }
    /// The request target exactly as sent, such as "/a%20b?x=1". It may carry secrets (access
    /// codes, authorisation codes): log it at debug level only.
    QByteArray target() const { return m_target; }
    /// The target as a relative URL: its path percent-decoded once, its query as sent.
    QUrl url() const { return m_url; }
    /// The path of the target, percent-decoded once (UTF-8).
    QString path() const { return m_path; }
    /// "1.1" or "1.0".
    QByteArray httpVersion() const { return m_httpVersion; }
    const HttpHeaders &headers() const { return m_headers; }
    QByteArray header(const QByteArray &name) const { return m_headers.value(name); }
    QHostAddress peerAddress() const { return m_peerAddress; }
    /// The length the client announced for the body, or -1 when it announced none (a chunked
    /// body, or a request without a body).
    qint64 contentLength() const { return m_contentLength; }

    /// Sends the body to the device as it arrives instead of collecting it; the device must be
    /// open for writing and outlive the request (the request does not own it). Takes effect
    /// only while the handler runs, before any body byte has been read.
    void setBodyDevice(QIODevice *device);
    QIODevice *bodyDevice() const { return m_bodyDevice; }
    /// The body collected in memory (empty when a body device was set).
    QByteArray body() const { return m_body; }
    /// True once the whole request has been received; end() follows (or has followed). A
    /// request without a body is complete when the handler is called.
    bool isComplete() const { return m_complete; }

    /// Splits a request target into the decoded path and the query; a target that is not a
    /// path (such as "*" or an authority) gives an empty path.
    static QUrl urlFromTarget(const QByteArray &target, QString *path);

signals:
    void end();
    void aborted();

private:
    friend class HttpServerConnection;

    explicit HttpServerRequest(QObject *parent);

    /// Takes a body piece; false when the body device refused it or the memory limit was passed.
    bool appendBody(const QByteArray &data, qint64 memoryLimit, int *failureStatus);
    void markComplete();
    void emitEnd();
    /// Emits aborted() once, unless end() was emitted.
    void markAborted();

    QByteArray m_method;
    QByteArray m_target;
    QUrl m_url;
    QString m_path;
    QByteArray m_httpVersion;
    HttpHeaders m_headers;
    QHostAddress m_peerAddress;
    qint64 m_contentLength = -1;
    QPointer<QIODevice> m_bodyDevice;
    bool m_useBodyDevice = false;
    bool m_bodyStarted = false;
    QByteArray m_body;
    bool m_complete = false;
    bool m_endEmitted = false;
    bool m_abortedEmitted = false;
};
