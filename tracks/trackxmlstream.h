#pragma once

#include <QString>
#include <QStringRef>
#include <QXmlStreamReader>

#include <memory>

#include "tracks/trackfilelimits.h"

class QIODevice;
class XmlBoundedDevice;

/// One forward pass over a track file with QXmlStreamReader, bounded by TrackFileLimits.
///
/// Namespace processing is off, so that prefixes that were never declared (common in files of
/// devices) are no error: readers compare name() (the local name) for ordinary elements and
/// qualifiedName() for prefixed extension elements. The stream keeps the element depth
/// itself; loops over the children of an element use nextWithin() with the depth at which
/// that element started, so they end at its own end tag whatever it contains. Every limit,
/// XML error and the end of the device ends all loops (next() returns false); what was read
/// stays with the caller, and errorString() tells what ended the reading.
///
/// The device is read through XmlBoundedDevice, which stops at maxBytes and at a tag longer
/// than its tag ceiling, straight into the XML reader's buffer: the file is never copied.
class TrackXmlStream
{
public:
    TrackXmlStream(QIODevice *device, const TrackFileLimits &limits);
    ~TrackXmlStream();

    TrackXmlStream(const TrackXmlStream &) = delete;
    TrackXmlStream &operator=(const TrackXmlStream &) = delete;

    /// The XML reader, for the names, attributes and texts of the current token. A device
    /// that is not open for reading gives no token at all.
    QXmlStreamReader &xml() { return m_xml; }

    /// Reads the next token. False at the end of the document and after an error.
    bool next();
    /// Reads the next token inside the element that started at the given depth (depth()
    /// right after its start tag). False after that element's end tag, at the end of the
    /// document and after an error.
    bool nextWithin(int elementDepth);
    /// next() up to the next start tag.
    bool nextStart();
    /// nextWithin() up to the next start tag inside the element.
    bool nextStartWithin(int elementDepth);
    /// 1 on the root's start tag, 0 after its end tag.
    int depth() const { return m_depth; }
    bool isStartElement() const { return m_xml.tokenType() == QXmlStreamReader::StartElement; }

    /// Standing on a start tag (or on a piece): reads up to the next piece of the element's
    /// text, then xml().text() is that piece, valid until the next call. False after the
    /// element's end tag, at the end and after an error; a child element is an XML error
    /// ("Expected character data."). Comments and processing instructions are skipped. For
    /// long texts read piece by piece.
    bool nextTextPiece();
    /// Standing on a start tag: the element's text, assembled in a buffer reused by every
    /// call; the reference is valid until the next call. For numbers and times.
    const QString &readTextBuffer();
    /// Standing on a start tag: the element's text as a new string. For names and texts kept.
    QString readText();
    /// Standing on a start tag: passes over the element and everything in it.
    void skipElement();
    /// Called after a function that read a whole element on xml() itself (it stood on the
    /// start tag and returned on the matching end tag): brings the depth up to date.
    void elementReadElsewhere();

    /// Counts one more point, segment or waypoint; false (and the reading ends with an
    /// error) when that passes the limit.
    bool countPoint() { return count(&m_points, m_limits.maxPoints, "points"); }
    bool countSegment() { return count(&m_segments, m_limits.maxSegments, "segments"); }
    bool countWaypoint() { return count(&m_waypoints, m_limits.maxWaypoints, "waypoints"); }

    /// Ends the reading with an error of the given text.
    void fail(const QString &message);
    /// Empty after a complete document; else "line L, column C: reason", with the XML
    /// reader's reason or the limit that was passed.
    QString errorString() const;

private:
    bool count(int *counter, int limit, const char *what);

    std::unique_ptr<XmlBoundedDevice> m_device;
    QXmlStreamReader m_xml;
    TrackFileLimits m_limits;
    QString m_textBuffer;
    int m_depth = 0;
    int m_points = 0;
    int m_segments = 0;
    int m_waypoints = 0;
    bool m_readable = false;
};
