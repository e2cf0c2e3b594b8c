#include "trackfiletestsupport.h"

#include <QBuffer>
#include <QFile>
#include <QTextStream>

#include "support/testpaths.h"
#include "tracks/abstracttrackreader.h"
#include "tracks/track.h"
#include "waypoints/groundspeakcachepoint.h"
#include "waypoints/trackwaypoint.h"

namespace {

QString timeText(const QDateTime &time, const QDateTime &readFrom, const QDateTime &readTo)
{
    if (!time.isValid())
        return QStringLiteral("none");
    if (time >= readFrom && time <= readTo)
        return QStringLiteral("reading");
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QString quoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString colorText(const QColor &color)
{
    return color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("none");
}

QString coordinateText(const QGeoCoordinate &coordinate)
{
    if (!coordinate.isValid())
        return QStringLiteral("invalid");
    return QStringLiteral("%1 %2 %3")
        .arg(coordinate.latitude(), 0, 'f', 11)
        .arg(coordinate.longitude(), 0, 'f', 11)
        .arg(coordinate.altitude(), 0, 'f', 2);
}

} // namespace

QByteArray dumpTrack(const Track *track, const QDateTime &readFrom, const QDateTime &readTo)
{
    if (!track)
        return "no track\n";
    QString out;
    QTextStream stream(&out);
    stream << "track " << quoted(track->name()) << " description " << quoted(track->description()) << "\n";
    stream << "  time " << timeText(track->time(), readFrom, readTo) << " color " << colorText(track->color())
           << " distance " << QString::number(track->distance(), 'f', 1) << " duration " << track->duration()
           << " pointsLoaded " << track->trackPointsLoaded() << " waypointsLoaded " << track->waypointsLoaded() << "\n";
    const TrackSegmentList *segments = track->trackSegments();
    for (int s = 0; s < segments->count(); ++s) {
        const TrackSegment *segment = segments->at(s);
        stream << "segment " << s << " " << quoted(segment->name()) << " description " << quoted(segment->description())
               << " color " << colorText(segment->color()) << "\n";
        stream << "  time " << timeText(segment->time(), readFrom, readTo) << " points " << segment->points().size()
               << " distance " << QString::number(segment->distance(), 'f', 1) << " duration " << segment->duration()
               << " ascent " << QString::number(segment->ascent(), 'f', 1) << " descent "
               << QString::number(segment->descent(), 'f', 1) << "\n";
        for (const TrackPoint *point : segment->points())
            stream << "  point " << coordinateText(point->coordinate()) << " "
                   << timeText(point->time, readFrom, readTo) << "\n";
    }
    const TrackWaypointList *waypoints = track->waypointsSource();
    for (int w = 0; w < waypoints->count(); ++w) {
        const TrackWaypoint *waypoint = waypoints->at(w);
        stream << "waypoint " << w << " " << quoted(waypoint->name()) << " description "
               << quoted(waypoint->description()) << "\n";
        stream << "  at " << coordinateText(waypoint->position()) << " time "
               << timeText(waypoint->time(), readFrom, readTo) << " category " << waypoint->wp_cat_id() << " url "
               << quoted(waypoint->url()) << " icon " << quoted(waypoint->icon()) << "\n";
        const QVariant cache =
            waypoint->specialFields().value(QLatin1String(GroundSpeakCachePoint::SPECIAL_FIELDS_KEY));
        if (cache.isValid()) {
            const GroundSpeakCachePoint record = cache.value<GroundSpeakCachePoint>();
            stream << "  cache " << record.id << " " << quoted(record.name) << " available " << record.available
                   << " archived " << record.archived << "\n";
        }
    }
    stream.flush();
    return out.toUtf8();
}

QString trackFixturePath(const QString &name)
{
    return testpaths::source(VORDANTHIS_TEST_DATA "/tracks/") + name;
}

QByteArray trackFixture(const QString &name)
{
    QFile file(trackFixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

TrackReadResult readTrackFile(AbstractTrackReader *reader, const QByteArray &document, const QString &baseName,
                              int maxWaypoints)
{
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    TrackReadResult result;
    result.from = QDateTime::currentDateTime();
    result.track.reset(reader->read(&buffer, baseName, maxWaypoints));
    result.to = QDateTime::currentDateTime();
    result.error = reader->errorString();
    return result;
}

QString readEveryPrefix(const std::function<AbstractTrackReader *()> &newReader, const QByteArray &document,
                        const QByteArray &endTag)
{
    const auto read = [&newReader](const QByteArray &text) {
        std::unique_ptr<AbstractTrackReader> reader(newReader());
        return readTrackFile(reader.get(), text, QStringLiteral("walk"), -1);
    };
    const TrackReadResult whole = read(document);
    if (!whole.track)
        return QStringLiteral("the whole document gave no track");
    const int allPoints = whole.track->getTrackPointCount();
    const int allWaypoints = whole.track->waypointsSource()->count();
    int tracks = 0;
    for (int size = 0; size < document.size(); ++size) {
        const QByteArray prefix = document.left(size);
        const TrackReadResult result = read(prefix);
        if (!result.track)
            continue;
        ++tracks;
        if (result.error.isEmpty() != prefix.contains(endTag))
            return QStringLiteral("%1 bytes: error \"%2\"").arg(size).arg(result.error);
        if (result.track->getTrackPointCount() > allPoints || result.track->waypointsSource()->count() > allWaypoints)
            return QStringLiteral("%1 bytes: more than the whole document").arg(size);
        if (!result.track->trackPointsLoaded() || !result.track->waypointsLoaded())
            return QStringLiteral("%1 bytes: not marked as loaded").arg(size);
    }
    if (tracks <= document.size() / 2)
        return QStringLiteral("only %1 of %2 prefixes gave a track").arg(tracks).arg(document.size());
    return QString();
}
