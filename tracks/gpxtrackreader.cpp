#include "tracks/gpxtrackreader.h"

#include <QIODevice>
#include <QVariant>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <memory>

#include "tracks/decimaltext.h"
#include "tracks/garminsymbols.h"
#include "tracks/isoinstant.h"
#include "tracks/orderedpointtimes.h"
#include "tracks/track.h"
#include "tracks/tracktextformatter.h"
#include "tracks/trackslogging.h"
#include "tracks/trackxmlstream.h"
#include "ui/uiresources.h"
#include "waypoints/groundspeakcachepoint.h"
#include "waypoints/groundspeakcachepointattribute.h"
#include "waypoints/groundspeakcachepointlog.h"
#include "waypoints/trackwaypoint.h"

namespace {

int intAttribute(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    return attributes.value(name).toInt();
}

/// Walks the tokens of one geocache element. It keeps the depth below the cache element, so
/// that nesting inside it is bounded and no loop leaves the element that it reads.
class CacheCursor
{
public:
    static constexpr int MAX_DEPTH = 32;

    explicit CacheCursor(QXmlStreamReader &xml)
        : xml(xml)
    {
    }

    /// The next token inside the element that started at elementDepth: false after that
    /// element's end tag, at the end of the document and after an error.
    bool nextWithin(int elementDepth)
    {
        if (xml.atEnd())
            return false;
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > MAX_DEPTH) {
                xml.raiseError(QStringLiteral("geocache elements nested deeper than %1 levels").arg(MAX_DEPTH));
                return false;
            }
            return true;
        case QXmlStreamReader::EndElement:
            return --depth >= elementDepth;
        case QXmlStreamReader::Invalid:
            return false;
        default:
            return true;
        }
    }

    /// The text of the element the reader stands on; a child element is an XML error.
    QString text()
    {
        const QString result = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml.isEndElement())
            --depth;
        return result;
    }

    float floatText()
    {
        bool ok = false;
        const float value = text().toFloat(&ok);
        return ok ? value : 0.0f;
    }

    QXmlStreamReader &xml;
    /// 1 inside the cache element.
    int depth = 1;
};

void readCacheAttributes(CacheCursor &cursor, GroundSpeakCachePoint *cache)
{
    const int elementDepth = cursor.depth;
    while (cursor.nextWithin(elementDepth)) {
        if (cursor.xml.isStartElement() && cursor.xml.name() == QLatin1String("attribute")) {
            GroundSpeakCachePointAttribute attribute;
            attribute.id = intAttribute(cursor.xml.attributes(), QLatin1String("id"));
            attribute.inc = intAttribute(cursor.xml.attributes(), QLatin1String("inc"));
            attribute.text = cursor.text();
            cache->attributes.append(QVariant::fromValue(attribute));
        }
    }
}

void readCacheLog(CacheCursor &cursor, GroundSpeakCachePoint *cache)
{
    GroundSpeakCachePointLog log;
    log.id = intAttribute(cursor.xml.attributes(), QLatin1String("id"));
    const int elementDepth = cursor.depth;
    while (cursor.nextWithin(elementDepth)) {
        if (!cursor.xml.isStartElement())
            continue;
        const QStringRef name = cursor.xml.name();
        if (name == QLatin1String("time")) {
            const QDateTime time = GpxTrackReader::parseTime(cursor.text());
            log.time = time.isValid() ? time.toMSecsSinceEpoch() : 0;
        } else if (name == QLatin1String("type")) {
            log.type = cursor.text();
        } else if (name == QLatin1String("finder")) {
            log.finderId = intAttribute(cursor.xml.attributes(), QLatin1String("id"));
            log.finder = cursor.text();
        } else if (name == QLatin1String("text")) {
            log.text = cursor.text();
        }
    }
    // A log inside which the document ends is dropped.
    if (cursor.xml.isEndElement())
        cache->logs.append(QVariant::fromValue(log));
}

void readCacheLogs(CacheCursor &cursor, GroundSpeakCachePoint *cache)
{
    const int elementDepth = cursor.depth;
    while (cursor.nextWithin(elementDepth)) {
        if (cursor.xml.isStartElement() && cursor.xml.name() == QLatin1String("log"))
            readCacheLog(cursor, cache);
    }
}

/// The lat and lon attributes of the element the reader stands on; false when either is
/// missing, not a number or off the globe (see isOnGlobe()). The attributes are not kept: a copy alive while the
/// reader moves on would make it copy its attribute list for every element.
bool readLocation(const QXmlStreamReader &xml, double *latitude, double *longitude)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    return parseDecimal(attributes.value(QLatin1String("lat")), latitude)
           && parseDecimal(attributes.value(QLatin1String("lon")), longitude) && isOnGlobe(*latitude, *longitude);
}

/// An elevation as single precision, widened; 0 when the text is not a number, unknown (NaN)
/// when it is not finite in single precision ("inf", "1e39").
double elevationText(const QString &text)
{
    float value = 0;
    if (parseDecimal(QStringRef(&text), &value))
        return knownAltitudeOrNaN(double(value));
    double wide = 0;
    return parseDecimal(QStringRef(&text), &wide) ? qQNaN() : 0.0;
}

/// One read of one GPX document: walks the stream once, building the track as it goes.
/// Objects are owned by unique pointers until they are handed to the track, so whatever is
/// discarded (no gpx element yet, the document ends inside it) is deleted at once.
class GpxDocumentReader
{
public:
    using TrackFactory = Track *(*)();

    GpxDocumentReader(GpxTrackReader &owner, TrackXmlStream &stream, int maxWaypoints, TrackFactory newTrack)
        : m_owner(owner)
        , m_stream(stream)
        , m_xml(stream.xml())
        , m_maxWaypoints(maxWaypoints)
        , m_newTrack(newTrack)
    {
    }

    /// The track, or null when the document has no gpx element.
    std::unique_ptr<Track> read()
    {
        while (m_stream.nextStart()) {
            const QStringRef name = m_xml.name();
            if (name == QLatin1String("gpx")) {
                if (!m_track)
                    m_track.reset(m_newTrack());
            } else if (name == QLatin1String("metadata")) {
                readMetadata();
            } else if (name == QLatin1String("wpt")) {
                readWaypoint();
            } else if (name == QLatin1String("trk")) {
                readTrack();
            } else if (name == QLatin1String("rte")) {
                readRoute();
            }
        }
        return std::move(m_track);
    }

private:
    void readMetadata()
    {
        const int depth = m_stream.depth();
        while (m_stream.nextStartWithin(depth)) {
            const QStringRef name = m_xml.name();
            if (name == QLatin1String("name")) {
                const QString text = m_stream.readText();
                if (m_track && m_track->name().isEmpty())
                    m_track->set_name(text);
            } else if (name == QLatin1String("desc")) {
                const QString text = m_stream.readText();
                if (m_track)
                    m_track->set_description(text);
            } else if (name == QLatin1String("time")) {
                const QDateTime time = isoInstant(QStringRef(&m_stream.readTextBuffer()));
                if (m_track)
                    m_track->set_time(time);
            }
        }
    }

    void readWaypoint()
    {
        double latitude = 0;
        double longitude = 0;
        if ((m_maxWaypoints >= 1 && m_waypointCount >= m_maxWaypoints) || !readLocation(m_xml, &latitude, &longitude)) {
            m_stream.skipElement();
            return;
        }
        auto waypoint = std::make_unique<TrackWaypoint>(QGeoCoordinate(latitude, longitude));
        const int depth = m_stream.depth();
        while (m_stream.nextStartWithin(depth)) {
            const QStringRef name = m_xml.name();
            if (name == QLatin1String("name")) {
                waypoint->update_name(m_stream.readText());
            } else if (name == QLatin1String("desc")) {
                waypoint->update_description(m_stream.readText());
            } else if (name == QLatin1String("ele")) {
                QGeoCoordinate position = waypoint->position();
                position.setAltitude(elevationText(m_stream.readTextBuffer()));
                waypoint->update_position(position);
            } else if (name == QLatin1String("type")) {
                bool ok = false;
                const qlonglong category = QStringRef(&m_stream.readTextBuffer()).trimmed().toLongLong(&ok, 10);
                waypoint->update_wp_cat_id(ok ? category : 0);
            } else if (name == QLatin1String("url")) {
                waypoint->update_url(m_stream.readText());
            } else if (name == QLatin1String("time")) {
                waypoint->update_time(isoInstant(QStringRef(&m_stream.readTextBuffer())));
            } else if (m_xml.qualifiedName() == QLatin1String("groundspeak:cache")) {
                m_owner.readGroundSpeakCache(m_xml, waypoint.get());
                m_stream.elementReadElsewhere();
            } else if (name == QLatin1String("sym")) {
                const QString icon = GpxTrackReader::garminSymbolIcon(m_stream.readText());
                if (!icon.isEmpty())
                    waypoint->update_icon(icon);
            }
        }
        ++m_waypointCount;
        if (!m_xml.isEndElement() || !m_track || !m_stream.countWaypoint())
            return;
        m_track->waypointsSource()->append(waypoint.release());
    }

    /// A new segment for a trk or rte, or null when there are too many.
    std::unique_ptr<TrackSegment> newSegment(const QString &name, const QString &description)
    {
        if (!m_stream.countSegment())
            return nullptr;
        return std::make_unique<TrackSegment>(0.0f, QDateTime(), 0, name, description);
    }

    /// Hands a finished segment to the track, whose time it gives when the track has none.
    void appendSegment(std::unique_ptr<TrackSegment> segment)
    {
        if (!m_track)
            return;
        if (!m_track->time().isValid())
            m_track->set_time(segment->time());
        m_track->trackSegments()->append(segment.release());
    }

    QColor readColor()
    {
        QColor color(m_stream.readText());
        if (color.isValid() && m_track && !m_track->color().isValid())
            m_track->set_color(color);
        return color;
    }

    void readTrack()
    {
        QString segmentName;
        QString segmentDescription;
        QColor segmentColor;
        const int depth = m_stream.depth();
        while (m_stream.nextStartWithin(depth)) {
            const QStringRef name = m_xml.name();
            if (name == QLatin1String("name")) {
                segmentName = m_stream.readText();
                if (m_track && m_track->name().isEmpty())
                    m_track->set_name(segmentName);
            } else if (name == QLatin1String("desc")) {
                segmentDescription = m_stream.readText();
            } else if (name == QLatin1String("trkseg")) {
                std::unique_ptr<TrackSegment> segment = newSegment(segmentName, segmentDescription);
                if (!segment)
                    return;
                segment->update_color(segmentColor);
                readPoints(segment.get(), m_stream.depth(), false);
                appendSegment(std::move(segment));
            } else if (m_xml.qualifiedName() == QLatin1String("gpxx:DisplayColor")) {
                segmentColor = readColor();
            }
        }
    }

    void readRoute()
    {
        std::unique_ptr<TrackSegment> segment = newSegment(QString(), QString());
        if (!segment)
            return;
        QColor routeColor;
        const int depth = m_stream.depth();
        while (m_stream.nextStartWithin(depth)) {
            const QStringRef name = m_xml.name();
            if (name == QLatin1String("name")) {
                segment->update_name(m_stream.readText());
            } else if (name == QLatin1String("desc")) {
                segment->update_description(m_stream.readText());
            } else if (m_xml.qualifiedName() == QLatin1String("gpxx:DisplayColor")) {
                routeColor = readColor();
            } else if (name == QLatin1String("rtept")) {
                segment->update_color(routeColor);
                readPoints(segment.get(), depth, true);
                break;
            }
        }
        appendSegment(std::move(segment));
    }

    /// The points of the element that started at depth (a trkseg or rte), up to its end tag;
    /// with currentFirst the stream stands on a point's start tag, which is read first.
    void readPoints(TrackSegment *segment, int depth, bool currentFirst)
    {
        // Times are kept in order within one trkseg or rte only: a route stamped when the
        // file was written must not move the times of a track recorded before it.
        m_times.restart();
        m_jumpPoint = nullptr;
        if (currentFirst)
            readPoint(segment);
        while (m_stream.nextStartWithin(depth)) {
            const QStringRef name = m_xml.name();
            if (name == QLatin1String("trkpt") || name == QLatin1String("rtept"))
                readPoint(segment);
        }
    }

    /// One trkpt or rtept, made once its end tag is reached: the hot path of every import.
    /// Numbers and times are read from the stream's reused text buffer.
    void readPoint(TrackSegment *segment)
    {
        double latitude = 0;
        double longitude = 0;
        const bool located = readLocation(m_xml, &latitude, &longitude);
        double altitude = qQNaN();
        QDateTime time = m_readingTime;
        bool timed = false;
        const int depth = m_stream.depth();
        while (m_stream.nextStartWithin(depth)) {
            const QStringRef name = m_xml.name();
            if (name == QLatin1String("ele")) {
                altitude = elevationText(m_stream.readTextBuffer());
            } else if (name == QLatin1String("time")) {
                time = m_times.next(QStringRef(&m_stream.readTextBuffer()));
                timed = true;
                if (m_times.jumpRevoked() && m_jumpPoint)
                    m_jumpPoint->time = m_times.revokedTime();
                m_jumpPoint = nullptr;
            }
        }
        if (!m_xml.isEndElement() || !located || !m_stream.countPoint())
            return;
        m_coordinate.setLatitude(latitude);
        m_coordinate.setLongitude(longitude);
        m_coordinate.setAltitude(altitude);
        auto *point = new TrackPoint(m_coordinate, time);
        segment->points().append(point);
        if (timed)
            m_jumpPoint = point;
        if (timed && !segment->time().isValid())
            segment->update_time(time);
    }

    GpxTrackReader &m_owner;
    TrackXmlStream &m_stream;
    QXmlStreamReader &m_xml;
    const int m_maxWaypoints;
    const TrackFactory m_newTrack;
    std::unique_ptr<Track> m_track;
    int m_waypointCount = 0;
    /// The time of points without a time element.
    const QDateTime m_readingTime = QDateTime::currentDateTime();
    OrderedPointTimes m_times;
    /// The last point whose time was read, which a later time may find to be a glitch.
    TrackPoint *m_jumpPoint = nullptr;
    /// Reused for every point, so that making a point copies its values only.
    QGeoCoordinate m_coordinate{0.0, 0.0};
};

} // namespace

GpxTrackReader::~GpxTrackReader() = default;

Track *GpxTrackReader::read(QIODevice *device, const QString &baseName, int maxWaypoints)
{
    TrackXmlStream stream(device, m_limits);
    GpxDocumentReader document(*this, stream, maxWaypoints, &AbstractTrackReader::newReadTrack);
    return finishRead(document.read(), stream, "GPX", baseName, &m_errorString);
}

bool GpxTrackReader::write(QIODevice *device, Track *track)
{
    if (!canWrite(device, track, "GPX"))
        return false;

    TrackTextFormatter text;
    QXmlStreamWriter xml(device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("gpx"));
    xml.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.topografix.com/GPX/1/1"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("Vordanthis"));

    xml.writeStartElement(QStringLiteral("metadata"));
    if (!track->name().isEmpty())
        xml.writeTextElement(QStringLiteral("name"), track->name());
    if (!track->description().isEmpty())
        xml.writeTextElement(QStringLiteral("desc"), track->description());
    xml.writeEndElement();

    if (const TrackWaypointList *waypoints = track->waypointsSource()) {
        for (int i = 0; i < waypoints->count() && !xml.hasError(); ++i) {
            const TrackWaypoint *waypoint = waypoints->at(i);
            const QGeoCoordinate position = waypoint->position();
            if (!position.isValid())
                continue;
            xml.writeStartElement(QStringLiteral("wpt"));
            xml.writeAttribute(QStringLiteral("lat"), text.latitude(position.latitude()));
            xml.writeAttribute(QStringLiteral("lon"), text.longitude(position.longitude()));
            if (!qIsNaN(position.altitude()))
                xml.writeTextElement(QStringLiteral("ele"), text.altitude(position.altitude()));
            if (!waypoint->name().isEmpty())
                xml.writeTextElement(QStringLiteral("name"), waypoint->name());
            if (!waypoint->description().isEmpty())
                xml.writeTextElement(QStringLiteral("desc"), waypoint->description());
            xml.writeEndElement();
        }
    }

    xml.writeStartElement(QStringLiteral("trk"));
    if (const TrackSegmentList *segments = track->trackSegments()) {
        const QString trkpt = QStringLiteral("trkpt");
        const QString lat = QStringLiteral("lat");
        const QString lon = QStringLiteral("lon");
        const QString ele = QStringLiteral("ele");
        const QString timeName = QStringLiteral("time");
        for (int s = 0; s < segments->count() && !xml.hasError(); ++s) {
            xml.writeStartElement(QStringLiteral("trkseg"));
            for (const TrackPoint *point : segments->at(s)->points()) {
                if (!point->isValid())
                    continue;
                xml.writeStartElement(trkpt);
                xml.writeAttribute(lat, text.latitude(point->latitude()));
                xml.writeAttribute(lon, text.longitude(point->longitude()));
                if (!qIsNaN(point->altitude()))
                    xml.writeTextElement(ele, text.altitude(point->altitude()));
                if (point->time.isValid())
                    xml.writeTextElement(timeName, text.time(point->time));
                xml.writeEndElement();
                if (xml.hasError())
                    break;
            }
            xml.writeEndElement();
        }
    }
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    return writeSucceeded(xml, device, "GPX");
}

const QHash<QString, QString> &GpxTrackReader::garminSymbols()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> symbols;
        const QStringList &names = GarminSymbols::names();
        symbols.reserve(names.size());
        for (int index = 0; index < names.size(); ++index)
            symbols.insert(names.at(index), QString::number(index));
        return symbols;
    }();
    return table;
}

QString GpxTrackReader::garminSymbolIcon(const QString &symbolName)
{
    const auto found = garminSymbols().constFind(symbolName);
    if (found == garminSymbols().constEnd())
        return QString();
    return QStringLiteral(":/data/garmin/%1.png").arg(found.value());
}

void GpxTrackReader::createMarkerIcons(const QString &backgroundPath, const QString &targetFolder)
{
    initUiResources();
    GarminSymbols::createMarkerIcons(backgroundPath, QStringLiteral(":/data/garmin_plain"), targetFolder);
}

void GpxTrackReader::readGroundSpeakCache(QXmlStreamReader &xml, TrackWaypoint *waypoint)
{
    GroundSpeakCachePoint cache;
    const QXmlStreamAttributes attributes = xml.attributes();
    if (attributes.isEmpty()) {
        qCDebug(lcTracks) << "GSCP: no attribute ID found. Returning.";
        return;
    }
    cache.id = intAttribute(attributes, QLatin1String("id"));
    cache.available = GroundSpeakCachePoint::parseBoolString(attributes.value(QLatin1String("available")));
    cache.archived = GroundSpeakCachePoint::parseBoolString(attributes.value(QLatin1String("archived")));

    // The cache ends at its own end tag ("groundspeak:cache" in a well-formed document).
    CacheCursor cursor(xml);
    while (cursor.nextWithin(1)) {
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("name")) {
            cache.name = cursor.text();
        } else if (name == QLatin1String("placed_by")) {
            cache.placedBy = cursor.text();
        } else if (name == QLatin1String("owner")) {
            cache.ownerId = intAttribute(xml.attributes(), QLatin1String("id"));
            cache.owner = cursor.text();
        } else if (name == QLatin1String("type")) {
            cache.type = cursor.text();
        } else if (name == QLatin1String("container")) {
            cache.container = cursor.text();
        } else if (name == QLatin1String("attributes")) {
            readCacheAttributes(cursor, &cache);
        } else if (name == QLatin1String("difficulty")) {
            cache.difficulty = cursor.floatText();
        } else if (name == QLatin1String("terrain")) {
            cache.terrain = cursor.floatText();
        } else if (name == QLatin1String("country")) {
            cache.country = cursor.text();
        } else if (name == QLatin1String("state")) {
            cache.state = cursor.text();
        } else if (name == QLatin1String("short_description") || name == QLatin1String("summary")) {
            cache.shortDescription = cursor.text();
        } else if (name == QLatin1String("long_description") || name == QLatin1String("description")) {
            cache.longDescription = cursor.text();
            waypoint->update_description(waypoint->description() + QLatin1Char('\n') + cache.longDescription);
        } else if (name == QLatin1String("encoded_hints") || name == QLatin1String("hints")) {
            cache.encodedHints = cursor.text();
        } else if (name == QLatin1String("logs")) {
            readCacheLogs(cursor, &cache);
        }
    }
    waypoint->setSpecialFieldQuietly(QLatin1String(GroundSpeakCachePoint::SPECIAL_FIELDS_KEY),
                                     QVariant::fromValue(cache));
}

QDateTime GpxTrackReader::parseTime(const QString &text)
{
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return QDateTime();
    return QDateTime(parsed.date(), parsed.time(), Qt::UTC);
}
