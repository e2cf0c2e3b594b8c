#include "tracks/kmltrackreader.h"

#include <QIODevice>
#include <QXmlStreamWriter>

#include <cmath>
#include <memory>

#include "tracks/decimaltext.h"
#include "tracks/orderedpointtimes.h"
#include "tracks/track.h"
#include "tracks/tracktextformatter.h"
#include "tracks/trackxmlstream.h"
#include "waypoints/trackwaypoint.h"

namespace {

/// Longitude, latitude and altitude of one coordinate tuple. False when the tuple has fewer
/// than two values or its longitude or latitude is not a number on the globe; an altitude that
/// is not a number gives 0, the texts "nan" and "inf" an unknown altitude, and no third value
/// none.
bool parseTuple(const QStringRef &tuple, double *longitude, double *latitude, double *altitude)
{
    const int firstComma = tuple.indexOf(QLatin1Char(','));
    if (firstComma < 0)
        return false;
    const int secondComma = tuple.indexOf(QLatin1Char(','), firstComma + 1);
    if (!parseDecimal(tuple.left(firstComma), longitude))
        return false;
    const int latitudeLength = secondComma < 0 ? -1 : secondComma - firstComma - 1;
    if (!parseDecimal(tuple.mid(firstComma + 1, latitudeLength), latitude) || !isOnGlobe(*latitude, *longitude))
        return false;
    *altitude = qQNaN();
    if (secondComma >= 0) {
        const int thirdComma = tuple.indexOf(QLatin1Char(','), secondComma + 1);
        if (!parseDecimal(tuple.mid(secondComma + 1, thirdComma < 0 ? -1 : thirdComma - secondComma - 1), altitude))
            *altitude = 0.0;
        *altitude = knownAltitudeOrNaN(*altitude);
    }
    return true;
}

/// Longitude, latitude and altitude of a recorded track's coordinate, given as "lon lat alt"
/// separated by white space. False when the longitude or latitude is missing or not a number on
/// the globe; a missing, unreadable or infinite altitude gives an unknown altitude.
bool parseBlankSeparatedTuple(const QStringRef &text, double *longitude, double *latitude, double *altitude)
{
    QStringRef parts[3];
    int count = 0;
    int at = 0;
    while (at < text.size() && count < 3) {
        if (text.at(at).isSpace()) {
            ++at;
            continue;
        }
        int end = at;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        parts[count++] = text.mid(at, end - at);
        at = end;
    }
    if (count < 2 || !parseDecimal(parts[0], longitude) || !parseDecimal(parts[1], latitude)
        || !isOnGlobe(*latitude, *longitude))
        return false;
    if (count < 3 || !parseDecimal(parts[2], altitude))
        *altitude = qQNaN();
    *altitude = knownAltitudeOrNaN(*altitude);
    return true;
}

/// True for an element of the given local name, with or without a prefix (a recorded track is
/// "gx:Track" in KML 2.2 files and "Track" in later ones).
bool isLocalName(const QXmlStreamReader &xml, QLatin1String localName)
{
    const QStringRef name = xml.qualifiedName();
    const int colon = name.lastIndexOf(QLatin1Char(':'));
    return (colon < 0 ? name : name.mid(colon + 1)) == localName;
}

/// Splits the text of a coordinates element, given in pieces, into its tuples at every run of
/// white space, without copying it: a tuple is handed on as a reference into the piece, and
/// only a tuple cut by the end of a piece is assembled in a small buffer.
class TupleSplitter
{
public:
    /// Hands every complete tuple of the piece to handle, which returns false to stop.
    template<typename Handle>
    bool feed(const QStringRef &piece, Handle handle)
    {
        const QChar *const data = piece.constData();
        const int size = piece.size();
        int at = 0;
        while (at < size) {
            if (data[at].isSpace()) {
                if (!flush(handle))
                    return false;
                ++at;
                continue;
            }
            int end = at;
            while (end < size && !data[end].isSpace())
                ++end;
            if (end == size) {
                m_carry.append(data + at, end - at);
                return true;
            }
            if (!m_carry.isEmpty()) {
                m_carry.append(data + at, end - at);
                if (!flush(handle))
                    return false;
            } else if (!handle(piece.mid(at, end - at))) {
                return false;
            }
            at = end;
        }
        return true;
    }

    /// Hands on the last tuple, once the text has ended.
    template<typename Handle>
    bool flush(Handle handle)
    {
        if (m_carry.isEmpty())
            return true;
        const bool more = handle(QStringRef(&m_carry));
        m_carry.resize(0);
        return more;
    }

private:
    QString m_carry;
};

bool holdsAnything(const Track &track)
{
    if (track.waypointsSource()->count() > 0)
        return true;
    const TrackSegmentList *segments = track.trackSegments();
    for (int i = 0; i < segments->count(); ++i) {
        if (!segments->at(i)->points().isEmpty())
            return true;
    }
    return false;
}

/// One read of one KML document. Objects are owned by unique pointers until they are handed
/// to the track, so whatever is discarded is deleted at once.
class KmlDocumentReader
{
public:
    using TrackFactory = Track *(*)();

    KmlDocumentReader(TrackXmlStream &stream, int maxWaypoints, TrackFactory newTrack)
        : m_stream(stream)
        , m_xml(stream.xml())
        , m_maxWaypoints(maxWaypoints)
        , m_newTrack(newTrack)
    {
    }

    /// The track, or null when the document has no kml element.
    std::unique_ptr<Track> read()
    {
        while (m_stream.nextStart()) {
            const QStringRef name = m_xml.name();
            if (name == QLatin1String("kml")) {
                if (!m_track)
                    m_track.reset(m_newTrack());
            } else if (name == QLatin1String("name")) {
                if (m_track && m_track->name().isEmpty())
                    m_track->set_name(m_stream.readText());
            } else if (name == QLatin1String("description")) {
                if (m_track && m_track->description().isEmpty())
                    m_track->set_description(m_stream.readText());
            } else if (name == QLatin1String("Placemark")) {
                readPlacemark();
            }
        }
        return std::move(m_track);
    }

private:
    enum class Geometry {
        None,
        Point,
        Line
    };

    struct Placemark {
        QString name;
        QString description;
        Geometry geometry = Geometry::None;
    };

    void readPlacemark()
    {
        Placemark placemark;
        const int depth = m_stream.depth();
        while (m_stream.nextStartWithin(depth)) {
            const QStringRef name = m_xml.name();
            if (name == QLatin1String("name")) {
                placemark.name = m_stream.readText();
            } else if (name == QLatin1String("description")) {
                placemark.description = m_stream.readText();
            } else if (name == QLatin1String("Point")) {
                placemark.geometry = Geometry::Point;
            } else if (name == QLatin1String("LineString")) {
                placemark.geometry = Geometry::Line;
            } else if (isLocalName(m_xml, QLatin1String("Track"))) {
                readRecordedTrack(placemark);
            } else if (name == QLatin1String("coordinates")) {
                if (!m_track || placemark.geometry == Geometry::None)
                    skipText();
                else if (placemark.geometry == Geometry::Point)
                    readWaypoint(placemark);
                else
                    readLine(placemark);
            }
        }
    }

    void skipText()
    {
        while (m_stream.nextTextPiece()) {
        }
    }

    /// Calls handle for every tuple of the coordinates element, until it returns false.
    template<typename Handle>
    void readTuples(Handle handle)
    {
        TupleSplitter splitter;
        bool more = true;
        while (m_stream.nextTextPiece()) {
            if (more)
                more = splitter.feed(m_xml.text(), handle);
        }
        if (more && m_xml.isEndElement())
            splitter.flush(handle);
    }

    /// The first tuple of a Point's coordinates.
    void readWaypoint(const Placemark &placemark)
    {
        if (m_maxWaypoints >= 1 && m_waypointCount >= m_maxWaypoints) {
            skipText();
            return;
        }
        QGeoCoordinate position;
        bool found = false;
        readTuples([&position, &found](const QStringRef &tuple) {
            double longitude = 0, latitude = 0, altitude = 0;
            found = parseTuple(tuple, &longitude, &latitude, &altitude);
            if (found)
                position = QGeoCoordinate(latitude, longitude, altitude);
            return false;
        });
        if (!found || !m_xml.isEndElement() || !m_stream.countWaypoint())
            return;
        auto waypoint = std::make_unique<TrackWaypoint>(QGeoCoordinate());
        waypoint->update_position(position);
        waypoint->update_name(placemark.name);
        waypoint->update_description(placemark.description);
        m_track->waypointsSource()->append(waypoint.release());
        ++m_waypointCount;
    }

    /// Every tuple of a LineString's coordinates; the segment is kept also without points.
    void readLine(const Placemark &placemark)
    {
        if (!m_stream.countSegment())
            return;
        auto segment = std::make_unique<TrackSegment>(0.0f, QDateTime(), 0, placemark.name, placemark.description);
        QList<TrackPoint *> &points = segment->points();
        readTuples([this, &points](const QStringRef &tuple) {
            double longitude = 0, latitude = 0, altitude = 0;
            if (!parseTuple(tuple, &longitude, &latitude, &altitude))
                return true;
            if (!m_stream.countPoint())
                return false;
            m_coordinate.setLatitude(latitude);
            m_coordinate.setLongitude(longitude);
            m_coordinate.setAltitude(altitude);
            points.append(new TrackPoint(m_coordinate));
            return true;
        });
        m_track->trackSegments()->append(segment.release());
    }

    /// A recorded track (also one of a MultiTrack) as one segment: its when elements give the
    /// times and its coord elements the positions, both in document order, the n-th time
    /// belonging to the n-th position. A position without a time has none.
    void readRecordedTrack(const Placemark &placemark)
    {
        if (!m_track || !m_stream.countSegment()) {
            m_stream.skipElement();
            return;
        }
        auto segment = std::make_unique<TrackSegment>(0.0f, QDateTime(), 0, placemark.name, placemark.description);
        QList<TrackPoint *> &points = segment->points();
        QVector<QDateTime> times;
        QVector<int> coordIndexes;
        int coordCount = 0;
        OrderedPointTimes orderedTimes;
        const int depth = m_stream.depth();
        while (m_stream.nextStartWithin(depth)) {
            if (isLocalName(m_xml, QLatin1String("when"))) {
                const QDateTime time = orderedTimes.next(QStringRef(&m_stream.readTextBuffer()));
                if (orderedTimes.jumpRevoked())
                    times.last() = orderedTimes.revokedTime();
                times.append(time);
            } else if (isLocalName(m_xml, QLatin1String("coord"))) {
                double longitude = 0, latitude = 0, altitude = 0;
                const int coordIndex = coordCount++;
                if (!parseBlankSeparatedTuple(QStringRef(&m_stream.readTextBuffer()), &longitude, &latitude, &altitude))
                    continue;
                if (!m_stream.countPoint())
                    break;
                m_coordinate.setLatitude(latitude);
                m_coordinate.setLongitude(longitude);
                m_coordinate.setAltitude(altitude);
                points.append(new TrackPoint(m_coordinate));
                coordIndexes.append(coordIndex);
            }
        }
        for (int i = 0; i < points.size(); ++i) {
            if (coordIndexes.at(i) < times.size())
                points.at(i)->time = times.at(coordIndexes.at(i));
        }
        for (const TrackPoint *point : qAsConst(points)) {
            if (point->time.isValid()) {
                segment->update_time(point->time);
                break;
            }
        }
        m_track->trackSegments()->append(segment.release());
    }

    TrackXmlStream &m_stream;
    QXmlStreamReader &m_xml;
    const int m_maxWaypoints;
    const TrackFactory m_newTrack;
    std::unique_ptr<Track> m_track;
    int m_waypointCount = 0;
    /// Reused for every point, so that making a point copies its values only.
    QGeoCoordinate m_coordinate{0.0, 0.0};
};

} // namespace

KMLTrackReader::~KMLTrackReader() = default;

Track *KMLTrackReader::read(QIODevice *device, const QString &baseName, int maxWaypoints)
{
    TrackXmlStream stream(device, m_limits);
    KmlDocumentReader document(stream, maxWaypoints, &AbstractTrackReader::newReadTrack);
    std::unique_ptr<Track> track = document.read();
    // A whole document of which nothing was read is no track: importing it would store an empty
    // one. A document cut short keeps its (empty) track with the error, as every partial read.
    const bool nothingRead = track && stream.errorString().isEmpty() && !holdsAnything(*track);
    if (nothingRead)
        track.reset();
    Track *read = finishRead(std::move(track), stream, "KML", baseName, &m_errorString);
    if (nothingRead)
        m_errorString = QStringLiteral("no track, route or point in the file");
    return read;
}

bool KMLTrackReader::write(QIODevice *device, Track *track)
{
    if (!canWrite(device, track, "KML"))
        return false;

    TrackTextFormatter text;
    QXmlStreamWriter xml(device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("kml"));
    xml.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("http://earth.google.com/kml/2.2"));
    xml.writeStartElement(QStringLiteral("Document"));
    xml.writeComment(QStringLiteral("Created with Vordanthis."));

    const QString nameTag = QStringLiteral("name");
    const QString descriptionTag = QStringLiteral("description");
    const QString placemarkTag = QStringLiteral("Placemark");
    const QString coordinatesTag = QStringLiteral("coordinates");
    const auto writeTexts = [&](const QString &name, const QString &description) {
        if (!name.isEmpty())
            xml.writeTextElement(nameTag, name);
        if (!description.isEmpty())
            xml.writeTextElement(descriptionTag, description);
    };
    writeTexts(track->name(), track->description());

    if (const TrackWaypointList *waypoints = track->waypointsSource()) {
        for (int i = 0; i < waypoints->count() && !xml.hasError(); ++i) {
            const TrackWaypoint *waypoint = waypoints->at(i);
            const QGeoCoordinate position = waypoint->position();
            if (!position.isValid())
                continue;
            xml.writeStartElement(placemarkTag);
            writeTexts(waypoint->name(), waypoint->description());
            xml.writeStartElement(QStringLiteral("Point"));
            xml.writeTextElement(coordinatesTag,
                                 text.coordinateTuple(position.longitude(), position.latitude(), position.altitude()));
            xml.writeEndElement();
            xml.writeEndElement();
        }
    }

    if (const TrackSegmentList *segments = track->trackSegments()) {
        const QString separator = QStringLiteral(" ");
        for (int s = 0; s < segments->count() && !xml.hasError(); ++s) {
            const TrackSegment *segment = segments->at(s);
            xml.writeStartElement(placemarkTag);
            writeTexts(segment->name(), segment->description());
            xml.writeStartElement(QStringLiteral("LineString"));
            xml.writeStartElement(coordinatesTag);
            bool first = true;
            for (const TrackPoint *point : segment->points()) {
                if (!point->isValid())
                    continue;
                if (!first)
                    xml.writeCharacters(separator);
                first = false;
                xml.writeCharacters(text.coordinateTuple(point->longitude(), point->latitude(), point->altitude()));
                if (xml.hasError())
                    break;
            }
            xml.writeEndElement();
            xml.writeEndElement();
            xml.writeEndElement();
        }
    }

    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return writeSucceeded(xml, device, "KML");
}
