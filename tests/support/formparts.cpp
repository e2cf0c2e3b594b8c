#include "support/formparts.h"

#include "support/fakehttpserver.h"

QList<QPair<QByteArray, QByteArray>> formParts(const FakeHttpRequest &request)
{
    const QByteArray type = request.header("content-type");
    const int at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return {};
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    QList<QPair<QByteArray, QByteArray>> parts;
    QByteArray body = "\r\n" + request.body;
    int from = body.indexOf("\r\n" + delimiter);
    while (from >= 0) {
        const int start = from + 2 + delimiter.size();
        if (body.mid(start, 2) == "--")
            break;
        const int next = body.indexOf("\r\n" + delimiter, start);
        if (next < 0)
            return {};
        const QByteArray part = body.mid(start + 2, next - start - 2);
        const int split = part.indexOf("\r\n\r\n");
        parts.append({part.left(split), part.mid(split + 4)});
        from = next;
    }
    return parts;
}
