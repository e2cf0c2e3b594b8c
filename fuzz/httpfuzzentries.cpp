#include "httpfuzzentries.h"

#include <QByteArray>
#include <QStringList>

#include "platform/http/httprequestparser.h"
#include "platform/http/httpserverrequest.h"
#include "platform/http/multipartformreader.h"

namespace {

// Small limits, so that the fuzzer reaches them.
const int MAX_HEAD_SIZE = 1024;
const int MAX_HEADER_COUNT = 16;

/// Everything the parser reported, as text that two runs can be compared by.
QStringList parseRequests(const QByteArray &input, int pieceSize, QString *failure)
{
    QStringList events;
    HttpRequestParser parser(MAX_HEAD_SIZE, MAX_HEADER_COUNT);
    QByteArray body;
    // Bytes arrive pieceSize at a time, as from a socket; the parser is fed what has arrived
    // and not been consumed.
    int offset = 0;
    int arrived = 0;
    for (;;) {
        if (offset == arrived) {
            if (arrived == input.size())
                break;
            arrived = qMin(input.size(), arrived + pieceSize);
        }
        const int available = arrived - offset;
        const HttpRequestParser::Result result = parser.feed(input.constData() + offset, available);
        if (result.consumed < 0 || result.consumed > available) {
            *failure = QStringLiteral("consumed %1 of %2 bytes").arg(result.consumed).arg(available);
            return events;
        }
        offset += int(result.consumed);
        if (result.errorStatus != 0) {
            if (result.errorStatus != 400 && result.errorStatus != 413 && result.errorStatus != 431)
                *failure = QStringLiteral("unexpected error status %1").arg(result.errorStatus);
            // Input that is both malformed and over a limit may be refused for either,
            // depending on where the pieces end: only the refusal itself must not change.
            events << QStringLiteral("error");
            return events;
        }
        if (result.headComplete) {
            QString path;
            const QUrl url = HttpServerRequest::urlFromTarget(parser.target(), &path);
            QStringList head;
            head << QString::fromLatin1(parser.method()) << QString::fromLatin1(parser.target().toPercentEncoding())
                 << path << url.query(QUrl::FullyEncoded)
                 << QStringLiteral("%1.%2").arg(parser.httpMajor()).arg(parser.httpMinor())
                 << QString::number(parser.contentLength()) << QString::number(parser.isChunked())
                 << QString::number(parser.keepAlive());
            if (parser.headers().size() > MAX_HEADER_COUNT || parser.target().size() > MAX_HEAD_SIZE) {
                *failure = QStringLiteral("head beyond its limits");
                return events;
            }
            for (const HttpHeaders::Field &field : parser.headers().fields())
                head << QString::fromLatin1(field.first.toPercentEncoding() + ':' + field.second.toPercentEncoding());
            events << QStringLiteral("head ") + head.join(QLatin1Char(' '));
        }
        body += result.body;
        if (result.messageComplete) {
            events << QStringLiteral("message ") + QString::fromLatin1(body.toBase64());
            body.clear();
        }
        if (result.consumed == 0 && !result.headComplete && !result.messageComplete) {
            if (arrived == input.size())
                break;
            arrived = qMin(input.size(), arrived + pieceSize);
        }
    }
    if (!body.isEmpty())
        events << QStringLiteral("partial body ") + QString::fromLatin1(body.toBase64());
    return events;
}

QStringList readForm(const QByteArray &contentType, const QByteArray &body, int pieceSize, int splitAt)
{
    QStringList events;
    MultipartFormReader reader;
    QByteArray data;
    QObject::connect(&reader, &MultipartFormReader::partStarted, [&](const MultipartFormPart &part) {
        events << QStringLiteral("part %1 %2 %3 %4")
                      .arg(part.name, part.fileName)
                      .arg(part.hasFileName)
                      .arg(part.headers.size());
    });
    QObject::connect(&reader, &MultipartFormReader::partData, [&](const QByteArray &piece) { data += piece; });
    QObject::connect(&reader, &MultipartFormReader::partFinished, [&] {
        events << QStringLiteral("data ") + QString::fromLatin1(data.toBase64());
        data.clear();
    });
    QObject::connect(&reader, &MultipartFormReader::finished, [&] { events << QStringLiteral("finished"); });
    QObject::connect(&reader, &MultipartFormReader::failed,
                     [&](const QString &reason) { events << QStringLiteral("failed ") + reason; });
    if (!reader.start(contentType))
        return events;
    int offset = 0;
    while (offset < body.size()) {
        int length = qMin(pieceSize, body.size() - offset);
        if (splitAt > offset && splitAt < offset + length)
            length = splitAt - offset;
        if (reader.write(body.constData() + offset, length) < 0)
            break;
        offset += length;
    }
    reader.finish();
    return events;
}

} // namespace

bool fuzzHttpRequestParser(const uint8_t *data, size_t size, QString *failure)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    QString whole;
    QString bytewise;
    QString halves;
    const QStringList wholeEvents = parseRequests(input, input.size(), &whole);
    const QStringList bytewiseEvents = parseRequests(input, 1, &bytewise);
    const QStringList halvesEvents = parseRequests(input, qMax(1, input.size() / 2 + 1), &halves);
    const QString problem = !whole.isEmpty() ? whole : !bytewise.isEmpty() ? bytewise : halves;
    if (!problem.isEmpty()) {
        *failure = problem;
        return false;
    }
    if (wholeEvents != bytewiseEvents || wholeEvents != halvesEvents) {
        *failure = QStringLiteral("pieces change the result:\n  whole: %1\n  bytes: %2\n  halves: %3")
                       .arg(wholeEvents.join(QLatin1String(" | ")), bytewiseEvents.join(QLatin1String(" | ")),
                            halvesEvents.join(QLatin1String(" | ")));
        return false;
    }
    return true;
}

bool fuzzMultipartFormReader(const uint8_t *data, size_t size, QString *failure)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const int lineEnd = input.indexOf('\n');
    if (lineEnd < 0)
        return true;
    const QByteArray contentType = input.left(lineEnd);
    const QByteArray body = input.mid(lineEnd + 1);
    const QStringList whole = readForm(contentType, body, qMax(1, body.size()), -1);
    const QStringList bytewise = readForm(contentType, body, 1, -1);
    const QStringList split = readForm(contentType, body, qMax(1, body.size()), body.size() / 2);
    if (whole != bytewise || whole != split) {
        *failure = QStringLiteral("pieces change the result:\n  whole: %1\n  bytes: %2\n  split: %3")
                       .arg(whole.join(QLatin1String(" | ")), bytewise.join(QLatin1String(" | ")),
                            split.join(QLatin1String(" | ")));
        return false;
    }
    return true;
}
