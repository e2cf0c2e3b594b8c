#include "platform/http/httprequestparser.h"

#include <http_parser.h>

#include <algorithm>
#include <limits>

struct HttpRequestParser::Private {
    http_parser parser;
    int maxHeadSize = 0;
    int maxHeaderCount = 0;

    // The head of the current request.
    QByteArray target;
    QList<HttpHeaders::Field> fields;
    HttpHeaders headers;
    qint64 contentLength = -1;
    bool chunked = false;
    bool keepAlive = false;

    // Progress through the current request.
    bool inHead = true;
    bool requestLineComplete = false;
    bool lastWasField = false;
    int headerCount = 0;
    qint64 headBytes = 0;
    bool headTooLarge = false;
    bool tooManyFields = false;
    bool lengthTooLarge = false;
    bool failed = false;
    int failedStatus = 0;
    QByteArray errorText;

    Result *current = nullptr;

    static const http_parser_settings settings;

    static Private *self(http_parser *parser) { return static_cast<Private *>(parser->data); }

    static int onMessageBegin(http_parser *parser)
    {
        Private *d = self(parser);
        d->target.clear();
        d->fields.clear();
        d->headers.clear();
        d->contentLength = -1;
        d->chunked = false;
        d->keepAlive = false;
        d->lastWasField = false;
        d->headerCount = 0;
        d->requestLineComplete = false;
        return 0;
    }

    static int onUrl(http_parser *parser, const char *at, size_t length)
    {
        self(parser)->target.append(at, int(length));
        return 0;
    }

    static int onHeaderField(http_parser *parser, const char *at, size_t length)
    {
        Private *d = self(parser);
        if (!d->inHead)
            return 0; // trailer fields of a chunked body are not kept
        d->requestLineComplete = true;
        if (!d->lastWasField) {
            if (++d->headerCount > d->maxHeaderCount) {
                d->tooManyFields = true;
                return 1;
            }
            d->fields.append(HttpHeaders::Field());
            d->lastWasField = true;
        }
        d->fields.last().first.append(at, int(length));
        return 0;
    }

    static int onHeaderValue(http_parser *parser, const char *at, size_t length)
    {
        Private *d = self(parser);
        if (!d->inHead || d->fields.isEmpty())
            return 0;
        d->lastWasField = false;
        d->fields.last().second.append(at, int(length));
        return 0;
    }

    static int onHeadersComplete(http_parser *parser)
    {
        Private *d = self(parser);
        for (const HttpHeaders::Field &field : qAsConst(d->fields))
            d->headers.append(field.first, field.second);
        d->fields.clear();
        d->chunked = (parser->flags & F_CHUNKED) != 0;
        if ((parser->flags & F_CONTENTLENGTH) && parser->content_length > quint64(std::numeric_limits<qint64>::max())) {
            d->lengthTooLarge = true;
            return -1;
        }
        d->contentLength = (parser->flags & F_CONTENTLENGTH) && !d->chunked ? qint64(parser->content_length) : -1;
        d->keepAlive = http_should_keep_alive(parser) != 0;
        d->inHead = false;
        d->requestLineComplete = true;
        d->current->headComplete = true;
        // Stop here when a body follows, so that the owner can decide where it goes before
        // any of it is read. A request without a body runs on to its completion.
        if (d->chunked || d->contentLength > 0)
            http_parser_pause(parser, 1);
        return 0;
    }

    static int onBody(http_parser *parser, const char *at, size_t length)
    {
        self(parser)->current->body.append(at, int(length));
        return 0;
    }

    static int onMessageComplete(http_parser *parser)
    {
        Private *d = self(parser);
        d->current->messageComplete = true;
        d->inHead = true;
        http_parser_pause(parser, 1);
        return 0;
    }

    void fail(int status, const QByteArray &text)
    {
        failed = true;
        failedStatus = status;
        errorText = text;
    }
};

const http_parser_settings HttpRequestParser::Private::settings = {
    &Private::onMessageBegin,
    &Private::onUrl,
    nullptr,
    &Private::onHeaderField,
    &Private::onHeaderValue,
    &Private::onHeadersComplete,
    &Private::onBody,
    &Private::onMessageComplete,
    nullptr,
    nullptr,
};

HttpRequestParser::HttpRequestParser(int maxHeadSize, int maxHeaderCount)
    : d(new Private)
{
    d->maxHeadSize = std::max(1, maxHeadSize);
    d->maxHeaderCount = std::max(0, maxHeaderCount);
    http_parser_init(&d->parser, HTTP_REQUEST);
    d->parser.data = d.get();
}

HttpRequestParser::~HttpRequestParser() = default;

HttpRequestParser::Result HttpRequestParser::feed(const char *data, qint64 size)
{
    Result result;
    if (d->failed) {
        result.errorStatus = d->failedStatus;
        return result;
    }
    if (size <= 0)
        return result;

    if (HTTP_PARSER_ERRNO(&d->parser) == HPE_PAUSED)
        http_parser_pause(&d->parser, 0);

    // While the head is incomplete, hand the parser no more than the rest of the head limit
    // (plus one byte to notice the overflow), so that the head held in memory stays bounded.
    const bool wasInHead = d->inHead;
    qint64 length = size;
    if (wasInHead)
        length = std::min<qint64>(size, d->maxHeadSize - d->headBytes + 1);

    d->current = &result;
    const size_t parsed = http_parser_execute(&d->parser, &Private::settings, data, size_t(length));
    d->current = nullptr;
    result.consumed = qint64(parsed);

    const http_errno error = HTTP_PARSER_ERRNO(&d->parser);
    if (wasInHead) {
        const qint64 headBytes = d->headBytes + result.consumed;
        if (headBytes > d->maxHeadSize)
            d->headTooLarge = true;
        d->headBytes = d->inHead && !result.messageComplete ? headBytes : 0;
    }
    if (d->lengthTooLarge) {
        d->fail(413, "announced body too large");
    } else if (d->tooManyFields) {
        d->fail(431, "too many header fields");
    } else if (d->headTooLarge) {
        d->fail(431, "request head too large");
    } else if (error == HPE_HEADER_OVERFLOW) {
        d->fail(431, http_errno_description(error));
    } else if (error != HPE_OK && error != HPE_PAUSED) {
        d->fail(400, http_errno_description(error));
    }
    if (d->failed) {
        result.headComplete = false;
        result.messageComplete = false;
        result.body.clear();
        result.errorStatus = d->failedStatus;
    }
    return result;
}

bool HttpRequestParser::isRequestLineComplete() const
{
    return d->requestLineComplete;
}

bool HttpRequestParser::hasFailed() const
{
    return d->failed;
}
QByteArray HttpRequestParser::errorText() const
{
    return d->errorText;
}

QByteArray HttpRequestParser::method() const
{
    return QByteArray(http_method_str(http_method(d->parser.method)));
}

QByteArray HttpRequestParser::target() const
{
    return d->target;
}
int HttpRequestParser::httpMajor() const
{
    return d->parser.http_major;
}
int HttpRequestParser::httpMinor() const
{
    return d->parser.http_minor;
}
const HttpHeaders &HttpRequestParser::headers() const
{
    return d->headers;
}
qint64 HttpRequestParser::contentLength() const
{
    return d->contentLength;
}
bool HttpRequestParser::isChunked() const
{
    return d->chunked;
}
bool HttpRequestParser::hasBody() const
{
    return d->chunked || d->contentLength > 0;
}
bool HttpRequestParser::keepAlive() const
{
    return d->keepAlive;
}
