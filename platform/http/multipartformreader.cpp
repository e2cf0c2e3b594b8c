#include "platform/http/multipartformreader.h"

#include <QList>
#include <QPair>

#include "platform/http/httplogging.h"

namespace {

const QByteArray FORM_CRLF = QByteArrayLiteral("\r\n");
const QByteArray CONTENT_DISPOSITION = QByteArrayLiteral("Content-Disposition");
/// RFC 2046 allows boundaries of 1 to 70 characters.
const int MAX_BOUNDARY_LENGTH = 70;
/// Room for transport padding after a delimiter.
const int MAX_DELIMITER_LINE = 256;

using Parameters = QList<QPair<QByteArray, QByteArray>>;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

/// Splits a header value of the form `type; name=value; name="quoted value"` into its type and
/// parameters (names in lower case). A quoted value runs to the next double quote, as browsers
/// write them (they percent-encode quotes and line breaks in names instead of escaping them).
/// Returns false for an unterminated quoted value.
bool parseParameters(const QByteArray &value, QByteArray *type, Parameters *parameters)
{
    const int size = value.size();
    int semicolon = value.indexOf(';');
    *type = (semicolon < 0 ? value : value.left(semicolon)).trimmed();
    int i = semicolon < 0 ? size : semicolon + 1;
    while (i < size) {
        while (i < size && (isBlank(value.at(i)) || value.at(i) == ';'))
            ++i;
        if (i >= size)
            break;
        int nameEnd = i;
        while (nameEnd < size && value.at(nameEnd) != '=' && value.at(nameEnd) != ';')
            ++nameEnd;
        const QByteArray name = value.mid(i, nameEnd - i).trimmed().toLower();
        if (nameEnd >= size || value.at(nameEnd) == ';') {
            parameters->append(qMakePair(name, QByteArray()));
            i = nameEnd;
            continue;
        }
        i = nameEnd + 1;
        while (i < size && isBlank(value.at(i)))
            ++i;
        QByteArray parameterValue;
        if (i < size && value.at(i) == '"') {
            const int close = value.indexOf('"', i + 1);
            if (close < 0)
                return false;
            parameterValue = value.mid(i + 1, close - i - 1);
            i = close + 1;
            while (i < size && value.at(i) != ';')
                ++i;
        } else {
            int end = value.indexOf(';', i);
            if (end < 0)
                end = size;
            parameterValue = value.mid(i, end - i).trimmed();
            i = end;
        }
        parameters->append(qMakePair(name, parameterValue));
    }
    return true;
}

const QByteArray *findParameter(const Parameters &parameters, const QByteArray &name)
{
    for (const auto &parameter : parameters) {
        if (parameter.first == name)
            return &parameter.second;
    }
    return nullptr;
}

} // namespace

MultipartFormReader::MultipartFormReader(QObject *parent)
    : QIODevice(parent)
{
}

QByteArray MultipartFormReader::boundaryFromContentType(const QByteArray &contentType)
{
    QByteArray type;
    Parameters parameters;
    if (!parseParameters(contentType, &type, &parameters))
        return QByteArray();
    const QByteArray *boundary = findParameter(parameters, "boundary");
    return boundary ? *boundary : QByteArray();
}

bool MultipartFormReader::start(const QByteArray &contentType)
{
    QByteArray type;
    Parameters parameters;
    if (!parseParameters(contentType, &type, &parameters)
        || type.compare("multipart/form-data", Qt::CaseInsensitive) != 0) {
        fail(QStringLiteral("not a multipart/form-data body"));
        return false;
    }
    const QByteArray *boundary = findParameter(parameters, "boundary");
    if (!boundary || boundary->isEmpty()) {
        fail(QStringLiteral("missing boundary"));
        return false;
    }
    if (boundary->size() > MAX_BOUNDARY_LENGTH || boundary->contains('\r') || boundary->contains('\n')) {
        fail(QStringLiteral("invalid boundary"));
        return false;
    }
    m_boundary = *boundary;
    m_delimiter = FORM_CRLF + "--" + m_boundary;
    // The first delimiter may open the body without a line break before it.
    m_buffer = FORM_CRLF;
    m_state = Preamble;
    return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool MultipartFormReader::finish()
{
    if (m_state == Epilogue)
        return true;
    if (m_state != Failed)
        fail(QStringLiteral("body ended before the closing boundary"));
    return false;
}

qint64 MultipartFormReader::readData(char *, qint64)
{
    return -1;
}

qint64 MultipartFormReader::writeData(const char *data, qint64 size)
{
    switch (m_state) {
    case NotStarted:
    case Failed:
        return -1;
    case Epilogue:
        return size; // whatever follows the closing boundary is ignored
    default:
        break;
    }
    m_buffer.append(data, int(size));
    process();
    return m_state == Failed ? -1 : size;
}

void MultipartFormReader::process()
{
    for (;;) {
        switch (m_state) {
        case Preamble:
        case PartBody: {
            const bool inPart = m_state == PartBody;
            const int at = m_buffer.indexOf(m_delimiter);
            if (at < 0) {
                // Hand on everything but a tail that may be the start of a delimiter.
                const int flush = m_buffer.size() - (m_delimiter.size() - 1);
                if (flush > 0) {
                    const QByteArray data = m_buffer.left(flush);
                    m_buffer.remove(0, flush);
                    if (inPart)
                        emit partData(data);
                }
                return;
            }
            const QByteArray data = m_buffer.left(at);
            m_buffer.remove(0, at + m_delimiter.size());
            m_state = AfterDelimiter;
            if (inPart) {
                if (!data.isEmpty())
                    emit partData(data);
                emit partFinished();
            }
            break;
        }
        case AfterDelimiter: {
            if (m_buffer.size() < 2)
                return;
            if (m_buffer.startsWith("--")) {
                m_state = Epilogue;
                m_buffer.clear();
                emit finished();
                return;
            }
            const int end = m_buffer.indexOf(FORM_CRLF);
            if (end < 0 || end > MAX_DELIMITER_LINE) {
                if (m_buffer.size() > MAX_DELIMITER_LINE)
                    fail(QStringLiteral("malformed boundary line"));
                return;
            }
            for (int i = 0; i < end; ++i) {
                if (!isBlank(m_buffer.at(i))) {
                    fail(QStringLiteral("malformed boundary line"));
                    return;
                }
            }
            m_buffer.remove(0, end + 2);
            m_part = MultipartFormPart();
            m_partHeadBytes = 0;
            m_state = PartHead;
            break;
        }
        case PartHead: {
            const int end = m_buffer.indexOf(FORM_CRLF);
            if (end < 0 || m_partHeadBytes + end + 2 > MaxPartHeadSize) {
                if (m_partHeadBytes + m_buffer.size() > MaxPartHeadSize)
                    fail(QStringLiteral("part head too large"));
                return;
            }
            m_partHeadBytes += end + 2;
            const QByteArray line = m_buffer.left(end);
            m_buffer.remove(0, end + 2);
            if (!takeHeaderLine(line))
                return;
            break;
        }
        case NotStarted:
        case Epilogue:
        case Failed:
            return;
        }
        if (m_state == Failed)
            return;
    }
}

bool MultipartFormReader::takeHeaderLine(const QByteArray &line)
{
    if (!line.isEmpty()) {
        const int colon = line.indexOf(':');
        const QByteArray name = colon > 0 ? line.left(colon) : QByteArray();
        if (name.isEmpty() || name.contains(' ') || name.contains('\t')) {
            fail(QStringLiteral("malformed part header"));
            return false;
        }
        if (m_part.headers.size() >= MaxPartHeaderCount) {
            fail(QStringLiteral("too many part header fields"));
            return false;
        }
        m_part.headers.append(name, line.mid(colon + 1).trimmed());
        return true;
    }

    // The empty line: the head is complete; every form-data part names its field.
    QByteArray type;
    Parameters parameters;
    const QByteArray *name = nullptr;
    if (parseParameters(m_part.headers.value(CONTENT_DISPOSITION), &type, &parameters)
        && type.compare("form-data", Qt::CaseInsensitive) == 0)
        name = findParameter(parameters, "name");
    if (!name) {
        fail(QStringLiteral("malformed part header: no form-data name"));
        return false;
    }
    m_part.name = QString::fromUtf8(*name);
    if (const QByteArray *fileName = findParameter(parameters, "filename")) {
        m_part.fileName = QString::fromUtf8(*fileName);
        m_part.hasFileName = true;
    }
    m_state = PartBody;
    emit partStarted(m_part);
    return true;
}

void MultipartFormReader::fail(const QString &reason)
{
    qCDebug(lcHttp) << "Multipart body:" << reason;
    m_state = Failed;
    m_buffer.clear();
    setErrorString(reason);
    emit failed(reason);
}

#include "moc_multipartformreader.cpp"
