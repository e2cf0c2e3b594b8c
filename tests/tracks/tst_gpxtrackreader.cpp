// Track files: the reader factory, GPX writing (golden files, checked by xmllint and gpsbabel
// where they are installed), write errors of both formats, the Garmin symbol table and the geocache extension.

#include <QBuffer>
#include <QDataStream>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "support/externaltool.h"
#include "support/goldenfile.h"
#include "support/requiredtool.h"
#include "support/testpaths.h"
#include "tracks/abstracttrackreader.h"
#include "tracks/gpxtrackreader.h"
#include "tracks/kmltrackreader.h"
#include "tracks/track.h"
#include "waypoints/groundspeakcachepoint.h"
#include "waypoints/groundspeakcachepointattribute.h"
#include "waypoints/groundspeakcachepointlog.h"
#include "waypoints/trackwaypoint.h"

namespace {

using TrackPtr = std::unique_ptr<Track>;

TrackPtr newTrack(const QString &name = QString(), const QString &description = QString())
{
    return TrackPtr(new Track(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC), name, description, 0, 0.0f, 0));
}

TrackSegment *addSegment(Track *track)
{
    auto *segment = new TrackSegment();
    track->trackSegments()->append(segment);
    return segment;
}

void addPoint(TrackSegment *segment, const QGeoCoordinate &coordinate, const QDateTime &time = QDateTime())
{
    segment->points().append(new TrackPoint(coordinate, time));
}

void addWaypoint(Track *track, const QGeoCoordinate &position, const QString &name, const QString &description)
{
    auto *waypoint = new TrackWaypoint(position);
    waypoint->update_name(name);
    waypoint->update_description(description);
    track->waypointsSource()->append(waypoint);
}

QDateTime utc(int hour, int minute, int second, int msec = 0)
{
    return QDateTime(QDate(2018, 6, 1), QTime(hour, minute, second, msec), Qt::UTC);
}

/// The small tracks of the golden files, by row name.
TrackPtr goldenTrack(const QString &kind)
{
    if (kind == QLatin1String("empty"))
        return newTrack();
    if (kind == QLatin1String("escaped")) {
        TrackPtr track = newTrack(QStringLiteral("Hut & Lake <north>"), QStringLiteral("Tom & Jerry's \"loop\" <3"));
        addPoint(addSegment(track.get()), QGeoCoordinate(47.5, 11.25, 512), utc(10, 15, 30));
        return track;
    }
    if (kind == QLatin1String("waypoints")) {
        TrackPtr track = newTrack(QStringLiteral("Waypoints"));
        addWaypoint(track.get(), QGeoCoordinate(47.5, 11.25, 1234.5678), QStringLiteral("Summit"),
                    QStringLiteral("Cross & book"));
        addWaypoint(track.get(), QGeoCoordinate(47.25, 11.5), QStringLiteral("Spring"), QString());
        addWaypoint(track.get(), QGeoCoordinate(47.125, 11.125, 0.5), QString(), QString());
        return track;
    }
    if (kind == QLatin1String("segments")) {
        TrackPtr track = newTrack(QStringLiteral("Segments"));
        TrackSegment *first = addSegment(track.get());
        addPoint(first, QGeoCoordinate(47.5, 11.25, 512), utc(10, 0, 0));
        addPoint(first, QGeoCoordinate(47.5001, 11.2501), utc(10, 0, 5));
        addSegment(track.get());
        TrackSegment *third = addSegment(track.get());
        addPoint(third, QGeoCoordinate(47.6, 11.3, 1234567), QDateTime());
        return track;
    }
    if (kind == QLatin1String("times")) {
        TrackPtr track = newTrack(QStringLiteral("Times"));
        TrackSegment *segment = addSegment(track.get());
        addPoint(segment, QGeoCoordinate(47.5, 11.25, 600), utc(10, 15, 30, 999));
        addPoint(segment, QGeoCoordinate(47.5, 11.26, 601),
                 QDateTime(QDate(2018, 6, 1), QTime(12, 16, 0), Qt::OffsetFromUTC, 2 * 3600));
        addPoint(segment, QGeoCoordinate(47.5, 11.27, 602),
                 QDateTime(QDate(2018, 6, 1), QTime(0, 30, 0), Qt::OffsetFromUTC, -5 * 3600));
        return track;
    }
    if (kind == QLatin1String("negative")) {
        TrackPtr track = newTrack(QStringLiteral("South west"));
        addWaypoint(track.get(), QGeoCoordinate(-33.856784, -70.123456789012, -12.5), QStringLiteral("Low"), QString());
        TrackSegment *segment = addSegment(track.get());
        addPoint(segment, QGeoCoordinate(-47.12345678901, -122.12345678901, -0.0001), utc(8, 0, 0));
        addPoint(segment, QGeoCoordinate(-0.5, -0.25, 0.00001), utc(8, 0, 1));
        return track;
    }
    if (kind == QLatin1String("invalid")) {
        TrackPtr track = newTrack(QStringLiteral("Invalid"));
        addWaypoint(track.get(), QGeoCoordinate(), QStringLiteral("Nowhere"), QString());
        addWaypoint(track.get(), QGeoCoordinate(47.0, 11.0), QStringLiteral("Somewhere"), QString());
        TrackSegment *segment = addSegment(track.get());
        addPoint(segment, QGeoCoordinate(47.5, 11.25, 500), utc(9, 0, 0));
        addPoint(segment, QGeoCoordinate(), utc(9, 0, 1));
        addPoint(segment, QGeoCoordinate(47.5, 11.26, 501), utc(9, 0, 2));
        return track;
    }
    return nullptr;
}

QByteArray writeGpx(Track *track, bool *ok)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    GpxTrackReader reader;
    *ok = reader.write(&buffer, track);
    return buffer.data();
}

QString goldenPath(const QString &name)
{
    return testpaths::source(VORDANTHIS_TEST_DATA "/tracks/gpx/write_%1.gpx").arg(name);
}

/// The valid coordinates of the track's waypoints and points, in the order they are written.
QList<QGeoCoordinate> writtenCoordinates(const Track *track)
{
    QList<QGeoCoordinate> coordinates;
    for (int i = 0; i < track->waypointsSource()->count(); ++i) {
        if (track->waypointsSource()->at(i)->position().isValid())
            coordinates.append(track->waypointsSource()->at(i)->position());
    }
    for (int s = 0; s < track->trackSegments()->count(); ++s) {
        for (const TrackPoint *point : track->trackSegments()->at(s)->points()) {
            if (point->isValid())
                coordinates.append(point->coordinate());
        }
    }
    return coordinates;
}

/// The coordinates of gpsbabel's "unicsv" rows, read by their column titles: the waypoints,
/// then the track points (turned into waypoints by its "transform" filter).
QList<QGeoCoordinate> csvCoordinates(const QByteArray &csv)
{
    QList<QGeoCoordinate> coordinates;
    const QList<QByteArray> lines = csv.trimmed().split('\n');
    if (lines.isEmpty())
        return coordinates;
    const QList<QByteArray> titles = lines.first().trimmed().split(',');
    const int latitude = titles.indexOf("Latitude");
    const int longitude = titles.indexOf("Longitude");
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).trimmed().split(',');
        if (latitude < 0 || longitude < 0 || fields.size() <= qMax(latitude, longitude))
            continue;
        coordinates.append(QGeoCoordinate(fields.at(latitude).toDouble(), fields.at(longitude).toDouble()));
    }
    return coordinates;
}

/// A device open for writing that refuses every byte, as a full disk does.
class RefusingDevice : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override
    {
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
};

/// A geocache waypoint document around the cache element's content.
QByteArray cacheDocument(const QByteArray &cacheAttributes, const QByteArray &content, bool closed = true)
{
    QByteArray document = "<gpx xmlns=\"http://www.topografix.com/GPX/1/0\" "
                          "xmlns:groundspeak=\"http://www.groundspeak.com/cache/1/0/1\"><wpt lat=\"1\" lon=\"2\">"
                          "<groundspeak:cache"
                          + cacheAttributes + ">" + content;
    if (closed)
        document += "</groundspeak:cache><sym>Geocache</sym></wpt></gpx>";
    return document;
}

/// Runs the geocache reading on the document with the reader placed on the cache start tag.
void readCache(const QByteArray &document, TrackWaypoint *waypoint, QXmlStreamReader *xml)
{
    xml->addData(document);
    while (!xml->atEnd()) {
        xml->readNext();
        if (xml->isStartElement() && xml->qualifiedName() == QLatin1String("groundspeak:cache"))
            break;
    }
    QVERIFY(xml->isStartElement());
    GpxTrackReader reader;
    reader.readGroundSpeakCache(*xml, waypoint);
}

GroundSpeakCachePoint cacheOf(const TrackWaypoint &waypoint)
{
    return waypoint.specialFields()
        .value(QLatin1String(GroundSpeakCachePoint::SPECIAL_FIELDS_KEY))
        .value<GroundSpeakCachePoint>();
}

} // namespace

class TestGpxTrackReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void factory_data();
    void factory();
    void extensionsAndMimeType();

    void writeGolden_data();
    void writeGolden();
    void writeFailures_data();
    void writeFailures();

    void garminSymbols();
    void createMarkerIcons();

    void groundSpeakCache();
    void groundSpeakCacheEdges();
    void groundSpeakCacheRecordStreams();
};

void TestGpxTrackReader::initTestCase()
{
    GroundSpeakCachePoint::registerMetaType();
}

void TestGpxTrackReader::factory_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("gpxAsDefault");
    QTest::addColumn<QString>("expected");

    QTest::newRow("upper-case gpx") << "TRACK.Gpx" << false << "gpx";
    QTest::newRow("kml") << "track.kml" << false << "kml";
    QTest::newRow("txt with default") << "track.txt" << true << "gpx";
    QTest::newRow("txt without default") << "track.txt" << false << "none";
    QTest::newRow("last ending counts") << "track.gpx.kml" << true << "kml";
    QTest::newRow("no dot") << "routegpx" << false << "gpx";
    QTest::newRow("KML upper case in a folder") << "/data/tours/A.B.KML" << false << "kml";
}

void TestGpxTrackReader::factory()
{
    QFETCH(QString, fileName);
    QFETCH(bool, gpxAsDefault);
    QFETCH(QString, expected);

    std::unique_ptr<AbstractTrackReader> reader(AbstractTrackReader::create(fileName, gpxAsDefault));
    const QString kind = dynamic_cast<GpxTrackReader *>(reader.get())   ? QStringLiteral("gpx")
                         : dynamic_cast<KMLTrackReader *>(reader.get()) ? QStringLiteral("kml")
                         : reader                                       ? QStringLiteral("other")
                                                                        : QStringLiteral("none");
    QCOMPARE(kind, expected);
}

void TestGpxTrackReader::extensionsAndMimeType()
{
    QCOMPARE(AbstractTrackReader::supportedExtensions(), QStringList({QStringLiteral("gpx"), QStringLiteral("kml")}));
    const QString gpx = AbstractTrackReader::mimeTypeForFile(QStringLiteral("dummy.gpx"));
    QVERIFY(!gpx.isEmpty());
    QCOMPARE(AbstractTrackReader::mimeTypeForFile(QStringLiteral("tour.gpx")), gpx);
    QCOMPARE(AbstractTrackReader::mimeTypeForFile(QStringLiteral("tour.kml")),
             QStringLiteral("application/vnd.google-earth.kml+xml"));
}

void TestGpxTrackReader::writeGolden_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty track") << "empty";
    QTest::newRow("escaped name and description") << "escaped";
    QTest::newRow("waypoints with and without altitude") << "waypoints";
    QTest::newRow("segment without points") << "segments";
    QTest::newRow("milliseconds and local times") << "times";
    QTest::newRow("negative coordinates") << "negative";
    QTest::newRow("invalid coordinates skipped") << "invalid";
}

void TestGpxTrackReader::writeGolden()
{
    QFETCH(QString, kind);
    TrackPtr track = goldenTrack(kind);
    QVERIFY(track);
    bool ok = false;
    const QByteArray gpx = writeGpx(track.get(), &ok);
    QVERIFY(ok);
    QVERIFY(!gpx.contains("nan"));

    QString report;
    QVERIFY2(matchesGoldenFile(goldenPath(kind), gpx, false, &report), qPrintable(report));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("track.gpx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(gpx), qint64(gpx.size()));
    file.close();

    QByteArray output;
    QString errors;
    REQUIRE_TOOLS(QStringLiteral("xmllint"), QStringLiteral("gpsbabel"));
    QVERIFY2(runExternalTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}, &output, &errors),
             qPrintable(errors));
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QVERIFY2(runExternalTool(QStringLiteral("gpsbabel"),
                             {QStringLiteral("-i"), QStringLiteral("gpx"), QStringLiteral("-f"), path,
                              QStringLiteral("-x"), QStringLiteral("transform,wpt=trk"), QStringLiteral("-o"),
                              QStringLiteral("unicsv"), QStringLiteral("-F"), QStringLiteral("-")},
                             &output, &errors),
             qPrintable(errors));
    const QList<QGeoCoordinate> expected = writtenCoordinates(track.get());
    const QList<QGeoCoordinate> read = csvCoordinates(output);
    QCOMPARE(read.size(), expected.size());
    for (int i = 0; i < read.size(); ++i) {
        QVERIFY2(qAbs(read.at(i).latitude() - expected.at(i).latitude()) < 1e-6, qPrintable(QString::number(i)));
        QVERIFY2(qAbs(read.at(i).longitude() - expected.at(i).longitude()) < 1e-6, qPrintable(QString::number(i)));
    }
}

void TestGpxTrackReader::writeFailures_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("format");
    QTest::newRow("GPX") << "track.gpx"
                         << "GPX";
    QTest::newRow("KML") << "track.kml"
                         << "KML";
}

void TestGpxTrackReader::writeFailures()
{
    QFETCH(QString, fileName);
    QFETCH(QString, format);
    TrackPtr track = goldenTrack(QStringLiteral("segments"));
    std::unique_ptr<AbstractTrackReader> writer(AbstractTrackReader::create(fileName, false));
    QVERIFY(writer);
    const QByteArray notOpen = format.toLatin1() + ": the device is not open for writing";

    RefusingDevice full;
    QVERIFY(full.open(QIODevice::WriteOnly));
    QTest::ignoreMessage(QtWarningMsg, format.toLatin1() + ": writing failed: No space left on device");
    QVERIFY(!writer->write(&full, track.get()));

    QBuffer closed;
    QTest::ignoreMessage(QtWarningMsg, notOpen.constData());
    QVERIFY(!writer->write(&closed, track.get()));

    QBuffer readOnly;
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    QTest::ignoreMessage(QtWarningMsg, notOpen.constData());
    QVERIFY(!writer->write(&readOnly, track.get()));

    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(!writer->write(&buffer, nullptr));
}

void TestGpxTrackReader::garminSymbols()
{
    const QHash<QString, QString> &symbols = GpxTrackReader::garminSymbols();
    QCOMPARE(symbols.size(), 266);
    QCOMPARE(&symbols, &GpxTrackReader::garminSymbols());
    QSet<QString> indexes;
    for (const QString &index : symbols)
        indexes.insert(index);
    QCOMPARE(indexes.size(), 266);
    QVERIFY(indexes.contains(QStringLiteral("0")) && indexes.contains(QStringLiteral("265")));

    QCOMPARE(symbols.value(QStringLiteral("Anchor")), QStringLiteral("0"));
    QCOMPARE(symbols.value(QStringLiteral("Flag, Blue")), QStringLiteral("141"));
    QCOMPARE(symbols.value(QStringLiteral("Hospital, Euro")), QStringLiteral("265"));
    QCOMPARE(GpxTrackReader::garminSymbolIcon(QStringLiteral("Flag, Blue")), QStringLiteral(":/data/garmin/141.png"));
    for (const char *missing : {"flag, blue", "Flag,Blue", "Flag, Blue ", ""})
        QVERIFY2(GpxTrackReader::garminSymbolIcon(QLatin1String(missing)).isEmpty(), missing);
}

void TestGpxTrackReader::createMarkerIcons()
{
    QTemporaryDir dir;
    QImage background(64, 64, QImage::Format_ARGB32);
    background.fill(Qt::white);
    const QString backgroundPath = dir.filePath(QStringLiteral("background.png"));
    QVERIFY(background.save(backgroundPath));
    QFile existing(dir.filePath(QStringLiteral("7.png")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();

    GpxTrackReader::createMarkerIcons(backgroundPath, dir.path());
    for (int index : {0, 7, 265}) {
        const QImage marker(dir.filePath(QStringLiteral("%1.png").arg(index)));
        const QImage symbol(QStringLiteral(":/data/garmin_plain/%1.png").arg(index));
        QCOMPARE(marker.size(), QSize(64, 64));
        QCOMPARE(symbol.size(), QSize(22, 22));
        QCOMPARE(marker.pixelColor(0, 0), QColor(Qt::white));
        // An opaque pixel of the symbol shows at its place on the marker.
        for (int y = 0; y < symbol.height(); ++y) {
            for (int x = 0; x < symbol.width(); ++x) {
                if (symbol.pixelColor(x, y).alpha() == 255)
                    QCOMPARE(marker.pixelColor(21 + x, 13 + y), symbol.pixelColor(x, y));
            }
        }
    }
}

void TestGpxTrackReader::groundSpeakCache()
{
    TrackWaypoint waypoint;
    waypoint.update_description(QStringLiteral("Cache by Owner"));
    QSignalSpy specialFieldsSpy(&waypoint, &AbstractWaypoint::specialFieldsChanged);
    QXmlStreamReader xml;
    readCache(cacheDocument(" id=\"42\" available=\"True\" archived=\"false\"",
                            "<groundspeak:name>Old mill</groundspeak:name>"
                            "<groundspeak:placed_by>Jane &amp; Joe</groundspeak:placed_by>"
                            "<groundspeak:owner id=\"1234\">Jane</groundspeak:owner>"
                            "<groundspeak:type>Traditional Cache</groundspeak:type>"
                            "<groundspeak:container>Small</groundspeak:container>"
                            "<groundspeak:attributes>"
                            "<groundspeak:attribute id=\"6\" inc=\"1\">Recommended for kids</groundspeak:attribute>"
                            "<groundspeak:attribute id=\"24\" inc=\"0\">Wheelchair accessible</groundspeak:attribute>"
                            "</groundspeak:attributes>"
                            "<groundspeak:difficulty>1.5</groundspeak:difficulty>"
                            "<groundspeak:terrain>x</groundspeak:terrain>"
                            "<groundspeak:country>Austria</groundspeak:country>"
                            "<groundspeak:state>Tyrol</groundspeak:state>"
                            "<groundspeak:short_description>Short</groundspeak:short_description>"
                            "<groundspeak:long_description>First long</groundspeak:long_description>"
                            "<groundspeak:description>Second long</groundspeak:description>"
                            "<groundspeak:hints>Under the stone</groundspeak:hints>"
                            "<groundspeak:logs>"
                            "<groundspeak:log id=\"7\"><groundspeak:date>ignored</groundspeak:date>"
                            "<groundspeak:time>2019-07-01T08:30:00Z</groundspeak:time>"
                            "<groundspeak:type>Found it</groundspeak:type>"
                            "<groundspeak:finder id=\"99\">Max</groundspeak:finder>"
                            "<groundspeak:text>TFTC</groundspeak:text></groundspeak:log>"
                            "<groundspeak:log id=\"8\"><groundspeak:time>2019-07-02T10:00:00+02:00</groundspeak:time>"
                            "<groundspeak:finder id=\"x\">Eve</groundspeak:finder></groundspeak:log>"
                            "</groundspeak:logs>"),
              &waypoint, &xml);
    QVERIFY(!xml.hasError());
    QVERIFY(xml.isEndElement());
    QCOMPARE(xml.qualifiedName(), QLatin1String("groundspeak:cache"));
    QCOMPARE(specialFieldsSpy.count(), 0);

    const GroundSpeakCachePoint cache = cacheOf(waypoint);
    QCOMPARE(cache.id, 42);
    QVERIFY(cache.available);
    QVERIFY(!cache.archived);
    QCOMPARE(cache.name, QStringLiteral("Old mill"));
    QCOMPARE(cache.placedBy, QStringLiteral("Jane & Joe"));
    QCOMPARE(cache.owner, QStringLiteral("Jane"));
    QCOMPARE(cache.ownerId, 1234);
    QCOMPARE(cache.type, QStringLiteral("Traditional Cache"));
    QCOMPARE(cache.container, QStringLiteral("Small"));
    QCOMPARE(cache.attributes.size(), 2);
    const auto first = cache.attributes.at(0).value<GroundSpeakCachePointAttribute>();
    const auto second = cache.attributes.at(1).value<GroundSpeakCachePointAttribute>();
    QCOMPARE(first.id, 6);
    QCOMPARE(first.inc, 1);
    QCOMPARE(first.text, QStringLiteral("Recommended for kids"));
    QCOMPARE(second.id, 24);
    QCOMPARE(second.inc, 0);
    QCOMPARE(cache.difficulty, 1.5f);
    QCOMPARE(cache.terrain, 0.0f);
    QCOMPARE(cache.country, QStringLiteral("Austria"));
    QCOMPARE(cache.state, QStringLiteral("Tyrol"));
    QCOMPARE(cache.shortDescription, QStringLiteral("Short"));
    QCOMPARE(cache.longDescription, QStringLiteral("Second long"));
    QCOMPARE(cache.encodedHints, QStringLiteral("Under the stone"));
    QCOMPARE(waypoint.description(), QStringLiteral("Cache by Owner\nFirst long\nSecond long"));

    QCOMPARE(cache.logs.size(), 2);
    const auto found = cache.logs.at(0).value<GroundSpeakCachePointLog>();
    QCOMPARE(found.id, 7);
    QCOMPARE(found.time, QDateTime(QDate(2019, 7, 1), QTime(8, 30), Qt::UTC).toMSecsSinceEpoch());
    QCOMPARE(found.type, QStringLiteral("Found it"));
    QCOMPARE(found.finderId, 99);
    QCOMPARE(found.finder, QStringLiteral("Max"));
    QCOMPARE(found.text, QStringLiteral("TFTC"));
    const auto offset = cache.logs.at(1).value<GroundSpeakCachePointLog>();
    QCOMPARE(offset.id, 8);
    // The clock reading is kept and labelled UTC; the offset is dropped.
    QCOMPARE(offset.time, QDateTime(QDate(2019, 7, 2), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch());
    QCOMPARE(offset.finderId, 0);
    QCOMPARE(offset.finder, QStringLiteral("Eve"));
    QVERIFY(offset.text.isEmpty());
}

void TestGpxTrackReader::groundSpeakCacheEdges()
{
    {
        // Only an id: available is false; no attributes element; an empty description still
        // gets the line feed before the long description.
        TrackWaypoint waypoint;
        QXmlStreamReader xml;
        readCache(cacheDocument(" id=\"42\"", "<groundspeak:long_description>Long</groundspeak:long_description>"),
                  &waypoint, &xml);
        const GroundSpeakCachePoint cache = cacheOf(waypoint);
        QCOMPARE(cache.id, 42);
        QVERIFY(!cache.available);
        QVERIFY(cache.attributes.isEmpty());
        QVERIFY(cache.logs.isEmpty());
        QCOMPARE(waypoint.description(), QStringLiteral("\nLong"));
    }
    {
        // A cache element without attributes is left to the waypoint's own reading.
        TrackWaypoint waypoint;
        QXmlStreamReader xml;
        readCache(cacheDocument("", "<groundspeak:name>Old mill</groundspeak:name>"), &waypoint, &xml);
        QVERIFY(waypoint.specialFields().isEmpty());
        QVERIFY(xml.isStartElement());
        QCOMPARE(xml.qualifiedName(), QLatin1String("groundspeak:cache"));
    }
    {
        // The document ends inside the second log: the first log and what came before stay.
        TrackWaypoint waypoint;
        QXmlStreamReader xml;
        readCache(
            cacheDocument(" id=\"5\" archived=\"TRUE\"",
                          "<groundspeak:owner>Jane</groundspeak:owner><groundspeak:logs>"
                          "<groundspeak:log id=\"1\"><groundspeak:text>Complete</groundspeak:text></groundspeak:log>"
                          "<groundspeak:log id=\"2\"><groundspeak:text>Cut off",
                          false),
            &waypoint, &xml);
        QVERIFY(xml.atEnd());
        const GroundSpeakCachePoint cache = cacheOf(waypoint);
        QCOMPARE(cache.id, 5);
        QVERIFY(cache.archived);
        QCOMPARE(cache.ownerId, 0);
        QCOMPARE(cache.owner, QStringLiteral("Jane"));
        QCOMPARE(cache.logs.size(), 1);
        QCOMPARE(cache.logs.at(0).value<GroundSpeakCachePointLog>().text, QStringLiteral("Complete"));
    }
    {
        // An element inside a text element is an XML error; what was read is kept.
        TrackWaypoint waypoint;
        QXmlStreamReader xml;
        readCache(cacheDocument(" id=\"6\"", "<groundspeak:type>Multi</groundspeak:type>"
                                             "<groundspeak:name>A<b>bold</b></groundspeak:name>"
                                             "<groundspeak:country>Never read</groundspeak:country>"),
                  &waypoint, &xml);
        QVERIFY(xml.hasError());
        const GroundSpeakCachePoint cache = cacheOf(waypoint);
        QCOMPARE(cache.type, QStringLiteral("Multi"));
        QVERIFY(cache.country.isEmpty());
    }
}

void TestGpxTrackReader::groundSpeakCacheRecordStreams()
{
    TrackWaypoint waypoint;
    QXmlStreamReader xml;
    readCache(
        cacheDocument(" id=\"77\" available=\"false\" archived=\"true\"",
                      "<groundspeak:owner id=\"3\">Ann</groundspeak:owner>"
                      "<groundspeak:terrain>2.5</groundspeak:terrain>"
                      "<groundspeak:attributes><groundspeak:attribute id=\"1\" inc=\"1\">Dogs</groundspeak:attribute>"
                      "</groundspeak:attributes><groundspeak:logs><groundspeak:log id=\"4\">"
                      "<groundspeak:time>2020-02-29T23:59:59</groundspeak:time></groundspeak:log></groundspeak:logs>"),
        &waypoint, &xml);
    const QVariantMap fields = waypoint.specialFields();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << fields;
    }
    QVariantMap readBack;
    QDataStream in(bytes);
    in >> readBack;
    QCOMPARE(in.status(), QDataStream::Ok);
    const QVariant stored = readBack.value(QLatin1String(GroundSpeakCachePoint::SPECIAL_FIELDS_KEY));
    QCOMPARE(stored.userType(), qMetaTypeId<GroundSpeakCachePoint>());
    QCOMPARE(stored.value<GroundSpeakCachePoint>(), cacheOf(waypoint));
    QCOMPARE(stored.value<GroundSpeakCachePoint>().logs.size(), 1);
}

QTEST_GUILESS_MAIN(TestGpxTrackReader)
#include "tst_gpxtrackreader.moc"
