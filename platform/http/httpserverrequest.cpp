#include "platform/http/httpserverrequest.h"

#include <QIODevice>

#include <http_parser.h>

#include "platform/http/httplogging.h"

HttpServerRequest::HttpServerRequest(QObject *parent)
    : QObject(parent)
{
}

void HttpServerRequest::setBodyDevice(QIODevice *device)
{
    if (m_bodyStarted || m_complete) {
        qCWarning(lcHttp) << "Body device set too late: the body is already being read";
        return;
    }
    m_bodyDevice = device;
    m_useBodyDevice = device != nullptr;
}

QUrl HttpServerRequest::urlFromTarget(const QByteArray &target, QString *path)
{
    QByteArray rawPath;
    QByteArray rawQuery;
    bool hasQuery = false;
    // http-parser splits the origin form "/path?query" as well as the absolute form
    // "http://host/path?query"; its offsets are 16 bits wide.
    http_parser_url parts;
    http_parser_url_init(&parts);
    if (target.size() <= 0xffff && http_parser_parse_url(target.constData(), size_t(target.size()), 0, &parts) == 0) {
        if (parts.field_set & (1 << UF_PATH))
            rawPath = target.mid(parts.field_data[UF_PATH].off, parts.field_data[UF_PATH].len);
        if (parts.field_set & (1 << UF_QUERY)) {
            hasQuery = true;
            rawQuery = target.mid(parts.field_data[UF_QUERY].off, parts.field_data[UF_QUERY].len);
        }
    }

    const QString decodedPath = QUrl::fromPercentEncoding(rawPath);
    QUrl url;
    url.setPath(decodedPath, QUrl::DecodedMode);
    if (hasQuery)
        url.setQuery(QString::fromUtf8(rawQuery), QUrl::TolerantMode);
    if (path)
        *path = decodedPath;
    return url;
}

bool HttpServerRequest::appendBody(const QByteArray &data, qint64 memoryLimit, int *failureStatus)
{
    m_bodyStarted = true;
    if (m_useBodyDevice) {
        if (m_bodyDevice && m_bodyDevice->write(data) == data.size())
            return true;
        qCWarning(lcHttp) << "Request body refused by its device:"
                          << (m_bodyDevice ? m_bodyDevice->errorString() : QStringLiteral("device deleted"));
        *failureStatus = 500;
        return false;
    }
    if (m_body.size() + qint64(data.size()) > memoryLimit) {
        *failureStatus = 413;
        return false;
    }
    m_body.append(data);
    return true;
}

void HttpServerRequest::markComplete()
{
    m_complete = true;
}

void HttpServerRequest::emitEnd()
{
    m_complete = true;
    m_endEmitted = true;
    emit end();
}

void HttpServerRequest::markAborted()
{
    if (m_endEmitted || m_abortedEmitted)
        return;
    m_abortedEmitted = true;
    emit aborted();
}

#include "moc_httpserverrequest.cpp"
