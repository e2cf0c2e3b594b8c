#include "tracks/gpxtrackreader.h"

#include <charconv>

#include <QIODevice>
#include <QVariant>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "tracks/garminsymbols.h"
#include "tracks/track.h"
#include "tracks/trackslogging.h"
#include "ui/uiresources.h"
#include "waypoints/groundspeakcachepoint.h"
#include "waypoints/groundspeakcachepointattribute.h"
#include "waypoints/groundspeakcachepointlog.h"
#include "waypoints/trackwaypoint.h"

namespace {

/// Locale-independent number and time texts for the writer. Each text reuses one string, so
/// writing a point allocates nothing; a returned reference is valid until the next call.
class GpxTextFormatter
{
public:
    GpxTextFormatter()
    {
        m_latitude.reserve(BUFFER_SIZE);
        m_altitude.reserve(BUFFER_SIZE);
        m_time.reserve(BUFFER_SIZE);
    }

    /// Fixed-point with 11 decimals: 47.50000000000, -122.12345678901.
    const QString &latitude(double value) { return fixed(value, m_latitude); }
    const QString &longitude(double value) { return fixed(value, m_longitude); }
    /// As printf's %g: at most 6 significant digits, 512, 0.5, 1.23457e+06.
    const QString &altitude(double value)
    {
        const auto result = std::to_chars(m_buffer, m_buffer + BUFFER_SIZE, value, std::chars_format::general, 6);
        return assign(m_altitude, result.ptr);
    }
    /// The moment in UTC without fractions of a second: 2018-06-01T10:15:30Z.
    const QString &time(const QDateTime &time)
    {
        const qint64 msecs = time.toMSecsSinceEpoch();
        const qint64 secs = floorDiv(msecs, 1000);
        const qint64 days = floorDiv(secs, 86400);
        const int secondOfDay = int(secs - days * 86400);
        int year = 0;
        unsigned month = 0;
        unsigned day = 0;
        civilFromDays(days, &year, &month, &day);
        if (year < 0 || year > 9999) {
            m_time = QDateTime::fromMSecsSinceEpoch(secs * 1000, Qt::UTC).toString(Qt::ISODate);
            return m_time;
        }
        char *out = m_buffer;
        out = digits(out, year, 4);
        *out++ = '-';
        out = digits(out, int(month), 2);
        *out++ = '-';
        out = digits(out, int(day), 2);
        *out++ = 'T';
        out = digits(out, secondOfDay / 3600, 2);
        *out++ = ':';
        out = digits(out, secondOfDay / 60 % 60, 2);
        *out++ = ':';
        out = digits(out, secondOfDay % 60, 2);
        *out++ = 'Z';
        return assign(m_time, out);
    }

private:
    static constexpr int BUFFER_SIZE = 64;

    const QString &fixed(double value, QString &text)
    {
        const auto result = std::to_chars(m_buffer, m_buffer + BUFFER_SIZE, value, std::chars_format::fixed, 11);
        return assign(text, result.ptr);
    }

    const QString &assign(QString &text, const char *end)
    {
        const int length = int(end - m_buffer);
        text.resize(length);
        QChar *data = text.data();
        for (int i = 0; i < length; ++i)
            data[i] = QLatin1Char(m_buffer[i]);
        return text;
    }

    static qint64 floorDiv(qint64 value, qint64 divisor)
    {
        return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
    }

    static char *digits(char *out, int value, int width)
    {
        for (int i = width - 1; i >= 0; --i) {
            out[i] = char('0' + value % 10);
            value /= 10;
        }
        return out + width;
    }

    /// The proleptic Gregorian date of a day count from 1970-01-01.
    static void civilFromDays(qint64 days, int *year, unsigned *month, unsigned *day)
    {
        days += 719468;
        const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
        const unsigned dayOfEra = unsigned(days - era * 146097);
        const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
        const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
        *day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
        *month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
        *year = int(qint64(yearOfEra) + era * 400 + (*month <= 2 ? 1 : 0));
    }

    char m_buffer[BUFFER_SIZE];
    QString m_latitude;
    QString m_longitude;
    QString m_altitude;
    QString m_time;
};

int intAttribute(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    return attributes.value(name).toInt();
}

/// The text of the element the reader stands on; a child element is an XML error.
QString elementText(QXmlStreamReader &xml)
{
    return xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
}

float floatText(QXmlStreamReader &xml)
{
    bool ok = false;
    const float value = elementText(xml).toFloat(&ok);
    return ok ? value : 0.0f;
}

bool isEndOf(const QXmlStreamReader &xml, QLatin1String name)
{
    return xml.isEndElement() && xml.name() == name;
}

void readCacheAttributes(QXmlStreamReader &xml, GroundSpeakCachePoint *cache)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (isEndOf(xml, QLatin1String("attributes")))
            return;
        if (xml.isStartElement() && xml.name() == QLatin1String("attribute")) {
            GroundSpeakCachePointAttribute attribute;
            attribute.id = intAttribute(xml.attributes(), QLatin1String("id"));
            attribute.inc = intAttribute(xml.attributes(), QLatin1String("inc"));
            attribute.text = elementText(xml);
            cache->attributes.append(QVariant::fromValue(attribute));
        }
    }
}

void readCacheLog(QXmlStreamReader &xml, GroundSpeakCachePoint *cache)
{
    GroundSpeakCachePointLog log;
    log.id = intAttribute(xml.attributes(), QLatin1String("id"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (isEndOf(xml, QLatin1String("log"))) {
            cache->logs.append(QVariant::fromValue(log));
            return;
        }
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("time")) {
            const QDateTime time = GpxTrackReader::parseTime(elementText(xml));
            log.time = time.isValid() ? time.toMSecsSinceEpoch() : 0;
        } else if (name == QLatin1String("type")) {
            log.type = elementText(xml);
        } else if (name == QLatin1String("finder")) {
            log.finderId = intAttribute(xml.attributes(), QLatin1String("id"));
            log.finder = elementText(xml);
        } else if (name == QLatin1String("text")) {
            log.text = elementText(xml);
        }
    }
}

void readCacheLogs(QXmlStreamReader &xml, GroundSpeakCachePoint *cache)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (isEndOf(xml, QLatin1String("logs")))
            return;
        if (xml.isStartElement() && xml.name() == QLatin1String("log"))
            readCacheLog(xml, cache);
    }
}

} // namespace

GpxTrackReader::~GpxTrackReader() = default;

Track *GpxTrackReader::read(QIODevice *device, const QString &baseName, int maxWaypoints)
{
    Q_UNUSED(device)
    Q_UNUSED(maxWaypoints)
    qCWarning(lcTracks).noquote() << baseName << ": reading GPX files is not available";
    return nullptr;
}

bool GpxTrackReader::write(QIODevice *device, Track *track)
{
    if (!device || !device->isOpen() || !device->isWritable()) {
        qCWarning(lcTracks) << "GPX: the device is not open for writing";
        return false;
    }
    if (!track)
        return false;

    GpxTextFormatter text;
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
    if (xml.hasError()) {
        qCWarning(lcTracks).noquote() << "GPX: writing failed:" << device->errorString();
        return false;
    }
    return true;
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

    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.qualifiedName() == QLatin1String("groundspeak:cache"))
            break;
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("name")) {
            cache.name = elementText(xml);
        } else if (name == QLatin1String("placed_by")) {
            cache.placedBy = elementText(xml);
        } else if (name == QLatin1String("owner")) {
            cache.ownerId = intAttribute(xml.attributes(), QLatin1String("id"));
            cache.owner = elementText(xml);
        } else if (name == QLatin1String("type")) {
            cache.type = elementText(xml);
        } else if (name == QLatin1String("container")) {
            cache.container = elementText(xml);
        } else if (name == QLatin1String("attributes")) {
            readCacheAttributes(xml, &cache);
        } else if (name == QLatin1String("difficulty")) {
            cache.difficulty = floatText(xml);
        } else if (name == QLatin1String("terrain")) {
            cache.terrain = floatText(xml);
        } else if (name == QLatin1String("country")) {
            cache.country = elementText(xml);
        } else if (name == QLatin1String("state")) {
            cache.state = elementText(xml);
        } else if (name == QLatin1String("short_description") || name == QLatin1String("summary")) {
            cache.shortDescription = elementText(xml);
        } else if (name == QLatin1String("long_description") || name == QLatin1String("description")) {
            cache.longDescription = elementText(xml);
            waypoint->update_description(waypoint->description() + QLatin1Char('\n') + cache.longDescription);
        } else if (name == QLatin1String("encoded_hints") || name == QLatin1String("hints")) {
            cache.encodedHints = elementText(xml);
        } else if (name == QLatin1String("logs")) {
            readCacheLogs(xml, &cache);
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
