#pragma once

#include <QByteArray>

#include <memory>

#include "platform/http/httpheaders.h"

/// The request side of one HTTP/1.1 connection, over http-parser in request mode.
///
/// The owner feeds raw bytes as they arrive; feed() stops where the owner has to act: when the
/// head of a request (request line and header fields) is complete and a body follows, when the
/// request is complete (a request without a body completes together with its head), or when
/// the input is bad. The bytes after a stop are not consumed; the owner feeds them again once
/// it is ready for them, so pipelined requests are taken one at a time.
///
/// The head is bounded: more than maxHeadSize bytes before the head is complete, or more than
/// maxHeaderCount header fields, fail the request with 431; a Content-Length beyond 63 bits
/// with 413; any other malformed input with 400. A failed parser stays failed.
class HttpRequestParser
{
public:
    /// What one feed() call found.
    struct Result {
        qint64 consumed = 0;          ///< bytes taken from the input
        bool headComplete = false;    ///< the head of a request is complete (see head accessors)
        bool messageComplete = false; ///< the request is complete, body included
        int errorStatus = 0;          ///< 0, or the status that answers bad input (400, 413, 431)
        QByteArray body;              ///< body bytes found in this call (chunked framing removed)
    };

    explicit HttpRequestParser(int maxHeadSize = 16 * 1024, int maxHeaderCount = 100);
    ~HttpRequestParser();

    HttpRequestParser(const HttpRequestParser &) = delete;
    HttpRequestParser &operator=(const HttpRequestParser &) = delete;

    Result feed(const char *data, qint64 size);

    /// Whether the request line of the current request has been read: the header fields (or
    /// the end of the head) have begun. Stays true until the next request begins.
    bool isRequestLineComplete() const;
    bool hasFailed() const;
    /// A short English description of the failure, for the log.
    QByteArray errorText() const;

    // The head of the current request: valid from headComplete until the next request begins.
    QByteArray method() const;
    QByteArray target() const;
    int httpMajor() const;
    int httpMinor() const;
    const HttpHeaders &headers() const;
    /// The announced Content-Length, or -1 when there is none (chunked or no body).
    qint64 contentLength() const;
    bool isChunked() const;
    bool hasBody() const;
    /// Whether the connection may carry another request after this one (HTTP/1.1 without
    /// "Connection: close", or HTTP/1.0 with "Connection: keep-alive").
    bool keepAlive() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
