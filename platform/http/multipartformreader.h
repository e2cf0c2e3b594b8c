#pragma once

#include <QByteArray>
#include <QIODevice>

#include "platform/http/multipartformpart.h"

/// An incremental reader of multipart/form-data bodies: a write-only device that is fed the
/// body in pieces of any size (as HttpServerRequest::setBodyDevice does) and reports each part
/// as it goes: partStarted() with the part's head, partData() with its bytes as they arrive (so
/// a large file can go straight to disk), partFinished() at its end, and finished() at the
/// closing boundary. Only a few bytes more than one piece are held at any time.
///
/// start() takes the boundary from the Content-Type of the request. A missing or bad boundary,
/// a malformed part head, or a body that ends (finish()) before its closing boundary emit
/// failed() with a reason; a failed reader refuses further writes, so the request that feeds it
/// is aborted. A part whose closing delimiter never came is not reported finished.
///
/// Slots connected to the signals must not delete the reader directly (deleteLater() is fine).
class MultipartFormReader : public QIODevice
{
    Q_OBJECT

public:
    explicit MultipartFormReader(QObject *parent = nullptr);

    /// Reads the boundary of a "multipart/form-data; boundary=..." value and opens the reader
    /// for writing. Returns false (and fails) when the type is not multipart/form-data or has
    /// no usable boundary.
    bool start(const QByteArray &contentType);
    /// The body has ended: returns true when the closing boundary was seen, and fails otherwise.
    bool finish();

    bool isFinished() const { return m_state == Epilogue; }
    bool hasFailed() const { return m_state == Failed; }
    QByteArray boundary() const { return m_boundary; }

    /// The boundary parameter of a Content-Type value (quoted or not), or empty.
    static QByteArray boundaryFromContentType(const QByteArray &contentType);

    bool isSequential() const override { return true; }

    /// Bounds of one part's head.
    static constexpr int MaxPartHeadSize = 16 * 1024;
    static constexpr int MaxPartHeaderCount = 100;

signals:
    void partStarted(const MultipartFormPart &part);
    void partData(const QByteArray &data);
    void partFinished();
    void finished();
    void failed(const QString &reason);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    enum State {
        NotStarted,
        Preamble,
        AfterDelimiter,
        PartHead,
        PartBody,
        Epilogue,
        Failed
    };

    void process();
    bool takeHeaderLine(const QByteArray &line);
    void fail(const QString &reason);

    State m_state = NotStarted;
    QByteArray m_boundary;
    QByteArray m_delimiter; ///< CR LF "--" boundary
    QByteArray m_buffer;
    MultipartFormPart m_part;
    int m_partHeadBytes = 0;
};
