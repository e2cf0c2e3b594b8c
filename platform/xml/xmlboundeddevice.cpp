#include "platform/xml/xmlboundeddevice.h"

#include <cstring>

namespace {

const QByteArray COMMENT_OPEN = QByteArrayLiteral("--");
const QByteArray CDATA_OPEN = QByteArrayLiteral("[CDATA[");
const QByteArray COMMENT_CLOSE = QByteArrayLiteral("-->");
const QByteArray CDATA_CLOSE = QByteArrayLiteral("]]>");
const QByteArray INSTRUCTION_CLOSE = QByteArrayLiteral("?>");

// Keeps the last bytes of a construct, as many as its closing sequence has, and tells whether
// they are that sequence. Zero bytes (UTF-16) are left out.
bool closes(QByteArray *window, char byte, const QByteArray &closing)
{
    if (byte == 0)
        return false;
    window->append(byte);
    if (window->size() > closing.size())
        window->remove(0, window->size() - closing.size());
    return *window == closing;
}

} // namespace

XmlBoundedDevice::XmlBoundedDevice(QIODevice *source, qint64 maxBytes, qint64 maxTagBytes)
    : m_source(source)
    , m_maxBytes(maxBytes)
    , m_maxTagBytes(maxTagBytes)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

QString XmlBoundedDevice::limitError() const
{
    if (m_tagExceeded)
        return QStringLiteral("a tag is longer than %1 bytes").arg(m_maxTagBytes);
    if (m_attributesExceeded)
        return QStringLiteral("a tag has more than %1 attributes").arg(m_maxTagAttributes);
    if (m_sizeExceeded)
        return QStringLiteral("the file is larger than %1 bytes").arg(m_maxBytes);
    return QString();
}

qint64 XmlBoundedDevice::readData(char *data, qint64 maxSize)
{
    if (m_tagExceeded || m_attributesExceeded)
        return -1;
    const qint64 allowed = m_maxBytes - m_total;
    if (allowed <= 0) {
        char extra = 0;
        if (!m_sizeExceeded && m_source->read(&extra, 1) > 0)
            m_sizeExceeded = true;
        return -1;
    }
    const qint64 read = m_source->read(data, qMin(maxSize, allowed));
    if (read <= 0)
        return read;
    const qint64 kept = scan(data, read);
    m_total += kept;
    return kept > 0 ? kept : -1;
}

// One byte inside an element's tag: counted, quotes followed, the tag ended at its ">".
inline void XmlBoundedDevice::elementByte(char byte)
{
    // Past the ceiling the count stays, so that scan() stops even at the closing ">".
    if (++m_tagBytes > m_maxTagBytes)
        return;
    if (m_quote != 0) {
        if (byte == m_quote)
            m_quote = 0;
    } else if (byte == '"' || byte == '\'') {
        m_quote = byte;
    } else if (byte == '=') {
        // Past the ceiling the count stays, so that scan() stops at this byte.
        if (++m_tagAttributes > m_maxTagAttributes && m_maxTagAttributes > 0)
            m_attributesExceeded = true;
    } else if (byte == '>') {
        m_state = State::Text;
        m_tagBytes = 0;
    }
}

qint64 XmlBoundedDevice::scan(const char *data, qint64 size)
{
    // Text and the inside of element tags are nearly all of a document: text runs to the
    // next "<" at once, tags take the inline step; the rarer constructs go through scanByte().
    for (qint64 i = 0; i < size; ++i) {
        if (m_state == State::Text) {
            const void *open = std::memchr(data + i, '<', size_t(size - i));
            if (!open)
                return size;
            i = static_cast<const char *>(open) - data;
            scanByte(data[i]);
        } else if (m_state == State::Element) {
            elementByte(data[i]);
        } else {
            scanByte(data[i]);
        }
        if (m_tagBytes > m_maxTagBytes) {
            m_tagExceeded = true;
            return i;
        }
        if (m_attributesExceeded)
            return i;
    }
    return size;
}

void XmlBoundedDevice::scanByte(char byte)
{
    switch (m_state) {
    case State::Text:
        if (byte == '<') {
            m_state = State::TagOpen;
            m_tagBytes = 1;
            m_tagAttributes = 0;
        }
        return;
    case State::TagOpen:
        if (byte == 0) {
            ++m_tagBytes;
            return;
        }
        if (byte == '!') {
            m_state = State::Bang;
            m_window.clear();
            return;
        }
        if (byte == '?') {
            m_state = State::Instruction;
            m_window.clear();
            return;
        }
        m_state = State::Element;
        m_quote = 0;
        scanByte(byte);
        return;
    case State::Element:
        elementByte(byte);
        return;
    case State::Bang:
        if (byte == 0)
            return;
        m_window.append(byte);
        if (m_window == COMMENT_OPEN) {
            m_state = State::Comment;
            m_window.clear();
        } else if (m_window == CDATA_OPEN) {
            m_state = State::CData;
            m_window.clear();
        } else if (!COMMENT_OPEN.startsWith(m_window) && !CDATA_OPEN.startsWith(m_window)) {
            m_state = State::Declaration;
            scanByte(byte);
        }
        return;
    case State::Comment:
        if (closes(&m_window, byte, COMMENT_CLOSE))
            m_state = State::Text;
        return;
    case State::CData:
        if (closes(&m_window, byte, CDATA_CLOSE))
            m_state = State::Text;
        return;
    case State::Instruction:
        if (closes(&m_window, byte, INSTRUCTION_CLOSE))
            m_state = State::Text;
        return;
    case State::Declaration:
        if (byte == '>')
            m_state = State::Text;
        return;
    }
}
