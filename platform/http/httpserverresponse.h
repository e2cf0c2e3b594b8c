#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QPointer>

#include "platform/http/httpheaders.h"

class HttpServerConnection;

/// The answer to one HttpServerRequest.
///
/// The handler sets the status and header fields, then either ends the response with a body
/// (end()), streams it (write() ... end()), or streams a device (sendFile()). The head goes out
/// with the first body byte or with end(); status and header fields set after that are ignored.
/// The layer frames the body: Content-Length when the size is known (end() with the whole
/// body, sendFile() with a size, or a Content-Length field set by the handler), chunked
/// transfer for an HTTP/1.1 client otherwise, and for an HTTP/1.0 client the end of the
/// connection. It also sets Date and, when the connection will close, "Connection: close"; the
/// handler's own Connection and Transfer-Encoding fields are not sent. A HEAD request gets the
/// head that GET would get and no body.
///
/// Header fields whose name or value holds a line break or NUL are dropped, so that nothing
/// from outside can add fields or split the response.
///
/// The connection owns the response and deletes it (deferred) once the exchange is over or the
/// connection closes; calls after the connection has gone do nothing.
class HttpServerResponse : public QObject
{
    Q_OBJECT

public:
    int status() const { return m_status; }
    void setStatus(int status);
    /// Sets a header field, replacing earlier fields of the same name.
    void setHeader(const QByteArray &name, const QByteArray &value);
    const HttpHeaders &headers() const { return m_headers; }

    /// Sends a piece of the body (the head first, when it has not gone out yet).
    void write(const QByteArray &data);
    /// Sends the rest of the body, if any, and ends the response.
    void end(const QByteArray &body = QByteArray());
    /// Streams size bytes of the device (-1: until its end) as the body and ends the response
    /// after them. The device must be open for reading; it is read one chunk at a time as the
    /// connection drains, so that a few chunks at most are held in memory. The response takes
    /// the device over and deletes it when done. Returns false, without sending anything, when
    /// the head has already gone out or the device is not readable.
    bool sendFile(QIODevice *device, qint64 size);

    bool isHeadSent() const { return m_headSent; }
    bool isFinished() const { return m_finished; }

    /// The standard reason phrase of a status ("Not Found"), empty for an unknown status.
    static QByteArray reasonPhrase(int status);

    /// Bytes read from a device per chunk, and how many bytes may wait in the connection.
    static constexpr qint64 FileChunkSize = 64 * 1024;
    static constexpr qint64 MaxQueuedFileBytes = 4 * FileChunkSize;

private:
    friend class HttpServerConnection;

    HttpServerResponse(HttpServerConnection *connection, bool headRequest, bool http10, bool keepAlive);

    bool canSend() const;
    bool bodyAllowed() const;
    void sendHead(qint64 knownLength);
    void sendBody(const char *data, qint64 size);
    void finish();
    /// Reads the next chunks of the file being sent while the connection has room for them.
    void pumpFile();
    void failFile(const char *reason);

    QPointer<HttpServerConnection> m_connection;
    bool m_headRequest = false;
    bool m_http10 = false;
    bool m_keepAlive = true;

    int m_status = 200;
    HttpHeaders m_headers;
    bool m_headSent = false;
    bool m_finished = false;
    bool m_chunked = false;
    bool m_closeAfter = false;
    qint64 m_contentLength = -1; ///< the framed length, -1 when unknown
    qint64 m_bodySent = 0;

    QPointer<QIODevice> m_file;
    qint64 m_fileRemaining = -1; ///< -1: until the device's end
    bool m_pumping = false;
};
