// Writing a long track as GPX: a track of 200,000 points in one segment, with altitudes and
// times, written through GpxTrackReader::write into a memory buffer, against a bare
// QXmlStreamWriter loop that writes the same elements and attributes from the same numbers
// (plain arrays, formatted with QString::number and QDateTime::toString); prints both and
// their ratio (goal: the writer within 1.5 times the loop, so that walking the track and
// formatting the numbers add little to the XML writer itself).
// Usage: bench_gpxwrite [points] [rounds]   (defaults 200000 5)

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QVector>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>

#include "tracks/gpxtrackreader.h"
#include "tracks/track.h"

namespace {

int argument(int argc, char *argv[], int index, int fallback)
{
    return argc > index ? QString::fromLocal8Bit(argv[index]).toInt() : fallback;
}

// The fastest of rounds runs of work, in nanoseconds; bytes receives the size written.
template<typename Work>
qint64 fastest(int rounds, Work work, qint64 *bytes)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < rounds; ++round) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QElapsedTimer timer;
        timer.start();
        work(&buffer);
        best = std::min(best, timer.nsecsElapsed());
        *bytes = buffer.size();
    }
    return best;
}

struct PointValues {
    double latitude;
    double longitude;
    double altitude;
    QDateTime time;
};

void writeBare(QIODevice *device, const QVector<PointValues> &points)
{
    QXmlStreamWriter xml(device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("gpx"));
    xml.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("http://www.topografix.com/GPX/1/1"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("Vordanthis"));
    xml.writeStartElement(QStringLiteral("metadata"));
    xml.writeTextElement(QStringLiteral("name"), QStringLiteral("bench"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("trk"));
    xml.writeStartElement(QStringLiteral("trkseg"));
    for (const PointValues &point : points) {
        xml.writeStartElement(QStringLiteral("trkpt"));
        xml.writeAttribute(QStringLiteral("lat"), QString::number(point.latitude, 'f', 11));
        xml.writeAttribute(QStringLiteral("lon"), QString::number(point.longitude, 'f', 11));
        xml.writeTextElement(QStringLiteral("ele"), QString::number(point.altitude, 'g', 6));
        xml.writeTextElement(QStringLiteral("time"), point.time.toString(Qt::ISODate));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = std::max(1, argument(argc, argv, 1, 200000));
    const int rounds = std::max(1, argument(argc, argv, 2, 5));

    Track track(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC), QStringLiteral("bench"), QString(), 0, 0, 0);
    auto *segment = new TrackSegment();
    QVector<PointValues> values;
    values.reserve(count);
    const QDateTime start(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        const QGeoCoordinate coordinate(47.0 + i * 1e-6, 11.0 + i * 1.3e-6, 500.0 + (i % 1000) * 0.25);
        const QDateTime time = start.addSecs(i);
        segment->points().append(new TrackPoint(coordinate, time));
        values.append({coordinate.latitude(), coordinate.longitude(), coordinate.altitude(), time});
    }
    track.trackSegments()->append(segment);

    qint64 writerBytes = 0;
    qint64 bareBytes = 0;
    const qint64 writer = fastest(
        rounds,
        [&track](QIODevice *device) {
            GpxTrackReader reader;
            reader.write(device, &track);
        },
        &writerBytes);
    const qint64 bare = fastest(
        rounds, [&values](QIODevice *device) { writeBare(device, values); }, &bareBytes);

    QTextStream out(stdout);
    out << "points: " << count << ", rounds: " << rounds << "\n";
    out << "GpxTrackReader::write: " << writer / 1000000.0 << " ms (" << writerBytes << " bytes)\n";
    out << "bare QXmlStreamWriter loop: " << bare / 1000000.0 << " ms (" << bareBytes << " bytes)\n";
    out << "ratio: " << double(writer) / double(std::max<qint64>(1, bare)) << " (goal: at most 1.5)\n";
    return 0;
}
