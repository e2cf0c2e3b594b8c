#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

/// A read-only proxy in front of the device an XML reader parses, which ends the data early
/// when the document passes one of two ceilings: its total size, or the length of one tag from
/// its "<" to its ">". QXmlStreamReader's work on a tag grows with the square of its attribute
/// count, so a single tag of a few megabytes would keep it busy for minutes; a bounded tag
/// keeps every document's cost in proportion to its size.
///
/// Only start and end tags of elements count: comments, CDATA sections, processing
/// instructions and declarations may be as long as the whole document. The bytes are scanned
/// as they pass (the quotes of attribute values are followed, so a ">" inside a value does
/// not end the tag); the encodings of XML files keep "<", ">" and quotes as single bytes or
/// as such a byte with zeros, which counts a UTF-16 tag at twice its characters.
///
/// A reader may also bound the attributes of one tag (setMaxTagAttributes): the work on a tag
/// grows with the square of its attributes, so a document of many tags that each hold as many
/// attributes as the tag ceiling allows still costs minutes; counting the "=" outside quoted
/// values stops such a tag before the XML reader sees it.
///
/// Once a ceiling is passed the device reports the end of its data, the XML reader stops with
/// an error at that point, and limitError() says which ceiling it was. The source device stays
/// with the caller and must outlive this one.
class XmlBoundedDevice : public QIODevice
{
public:
    static constexpr qint64 DEFAULT_MAX_TAG_BYTES = 64 * 1024;

    XmlBoundedDevice(QIODevice *source, qint64 maxBytes, qint64 maxTagBytes = DEFAULT_MAX_TAG_BYTES);

    bool isSequential() const override { return true; }

    /// Ends the data at the tag that holds more than maxAttributes attributes; 0 (the
    /// default) sets no such ceiling. Set it before the first read.
    void setMaxTagAttributes(int maxAttributes) { m_maxTagAttributes = maxAttributes; }

    /// The source held more than maxBytes.
    bool sizeExceeded() const { return m_sizeExceeded; }
    /// A tag was longer than maxTagBytes.
    bool tagExceeded() const { return m_tagExceeded; }
    /// A tag held more attributes than the ceiling of setMaxTagAttributes.
    bool attributesExceeded() const { return m_attributesExceeded; }
    /// Empty while no ceiling was passed; else "the file is larger than N bytes", "a tag is
    /// longer than N bytes" or "a tag has more than N attributes".
    QString limitError() const;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    enum class State {
        Text,
        TagOpen,
        Element,
        Bang,
        Comment,
        CData,
        Declaration,
        Instruction
    };

    /// Scans the bytes just read; returns how many of them stay within the tag ceiling.
    qint64 scan(const char *data, qint64 size);
    void scanByte(char byte);
    void elementByte(char byte);

    QIODevice *m_source;
    qint64 m_maxBytes;
    qint64 m_maxTagBytes;
    qint64 m_total = 0;
    qint64 m_tagBytes = 0;
    int m_maxTagAttributes = 0;
    int m_tagAttributes = 0;
    State m_state = State::Text;
    char m_quote = 0;
    /// The bytes after "<!" while it is not yet known what they open; the last bytes of a
    /// comment, CDATA section or instruction while looking for its end.
    QByteArray m_window;
    bool m_sizeExceeded = false;
    bool m_tagExceeded = false;
    bool m_attributesExceeded = false;
};
