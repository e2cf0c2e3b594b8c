#include "tracks/trackxmlstream.h"

#include "platform/xml/xmlboundeddevice.h"

#include <QIODevice>

TrackXmlStream::TrackXmlStream(QIODevice *device, const TrackFileLimits &limits)
    : m_limits(limits)
{
    m_readable = device && device->isOpen() && device->isReadable();
    if (m_readable) {
        m_device = std::make_unique<XmlBoundedDevice>(device, m_limits.maxBytes);
        m_xml.setDevice(m_device.get());
    }
    // After setDevice(), which turns namespace processing back on.
    m_xml.setNamespaceProcessing(false);
    m_textBuffer.reserve(64);
}

TrackXmlStream::~TrackXmlStream() = default;

bool TrackXmlStream::next()
{
    if (!m_readable || m_xml.atEnd())
        return false;
    switch (m_xml.readNext()) {
    case QXmlStreamReader::StartElement:
        if (++m_depth > m_limits.maxDepth) {
            fail(QStringLiteral("elements nested deeper than %1 levels").arg(m_limits.maxDepth));
            return false;
        }
        return true;
    case QXmlStreamReader::EndElement:
        --m_depth;
        return true;
    case QXmlStreamReader::Invalid:
        return false;
    default:
        return true;
    }
}

bool TrackXmlStream::nextWithin(int elementDepth)
{
    if (!next())
        return false;
    return !(m_xml.tokenType() == QXmlStreamReader::EndElement && m_depth < elementDepth);
}

bool TrackXmlStream::nextStart()
{
    while (next()) {
        if (isStartElement())
            return true;
    }
    return false;
}

bool TrackXmlStream::nextStartWithin(int elementDepth)
{
    while (nextWithin(elementDepth)) {
        if (isStartElement())
            return true;
    }
    return false;
}

bool TrackXmlStream::nextTextPiece()
{
    while (next()) {
        switch (m_xml.tokenType()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            return true;
        case QXmlStreamReader::EndElement:
            return false;
        case QXmlStreamReader::StartElement:
            fail(QStringLiteral("Expected character data."));
            return false;
        default:
            break;
        }
    }
    return false;
}

const QString &TrackXmlStream::readTextBuffer()
{
    m_textBuffer.resize(0);
    while (nextTextPiece())
        m_textBuffer.append(m_xml.text());
    return m_textBuffer;
}

QString TrackXmlStream::readText()
{
    if (!nextTextPiece())
        return QString();
    QString text = m_xml.text().toString();
    while (nextTextPiece())
        text.append(m_xml.text());
    return text;
}

void TrackXmlStream::skipElement()
{
    const int elementDepth = m_depth;
    while (nextWithin(elementDepth)) {
    }
}

void TrackXmlStream::elementReadElsewhere()
{
    if (m_xml.tokenType() == QXmlStreamReader::EndElement)
        --m_depth;
}

void TrackXmlStream::fail(const QString &message)
{
    if (!m_xml.hasError())
        m_xml.raiseError(message);
}

QString TrackXmlStream::errorString() const
{
    if (!m_readable)
        return QStringLiteral("the device is not open for reading");
    if (!m_xml.hasError())
        return QString();
    const QString limitError = m_device->limitError();
    const QString reason = limitError.isEmpty() ? m_xml.errorString() : limitError;
    return QStringLiteral("line %1, column %2: %3").arg(m_xml.lineNumber()).arg(m_xml.columnNumber()).arg(reason);
}

bool TrackXmlStream::count(int *counter, int limit, const char *what)
{
    if (*counter >= limit) {
        fail(QStringLiteral("more than %1 %2").arg(limit).arg(QLatin1String(what)));
        return false;
    }
    ++*counter;
    return true;
}
