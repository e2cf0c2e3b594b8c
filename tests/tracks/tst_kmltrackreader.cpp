// KML track files: reading fixtures (indented with tabs, made by gpsbabel, geometries, waypoint
// caps) against their golden dumps, writing against golden files, our own output read back,
// limits and every prefix of a file.

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "support/externaltool.h"
#include "support/goldenfile.h"
#include "support/requiredtool.h"
#include "support/testfiles.h"
#include "trackfiletestsupport.h"
#include "tracks/kmltrackreader.h"
#include "tracks/track.h"
#include "waypoints/trackwaypoint.h"

namespace {

using TrackPtr = std::unique_ptr<Track>;

using ReadResult = TrackReadResult;

ReadResult readKml(const QByteArray &document, const QString &baseName = QStringLiteral("walk"), int maxWaypoints = -1,
                   const TrackFileLimits &limits = TrackFileLimits())
{
    KMLTrackReader reader;
    reader.setLimits(limits);
    return readTrackFile(&reader, document, baseName, maxWaypoints);
}

QByteArray writeKml(Track *track, bool *ok)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KMLTrackReader writer;
    *ok = writer.write(&buffer, track);
    return buffer.data();
}

TrackPtr newTrack(const QString &name = QString(), const QString &description = QString())
{
    return TrackPtr(new Track(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC), name, description, 0, 0.0f, 0));
}

TrackSegment *addSegment(Track *track, const QString &name = QString(), const QString &description = QString())
{
    auto *segment = new TrackSegment(0.0f, QDateTime(), 0, name, description);
    track->trackSegments()->append(segment);
    return segment;
}

void addWaypoint(Track *track, const QGeoCoordinate &position, const QString &name, const QString &description)
{
    auto *waypoint = new TrackWaypoint(position);
    waypoint->update_name(name);
    waypoint->update_description(description);
    track->waypointsSource()->append(waypoint);
}

/// The small tracks of the golden files, by row name.
TrackPtr goldenTrack(const QString &kind)
{
    if (kind == QLatin1String("empty"))
        return newTrack();
    TrackPtr track = newTrack(QStringLiteral("Hut & Lake <north>"), QStringLiteral("Tom & Jerry's \"loop\""));
    if (kind == QLatin1String("escaped"))
        return track;
    if (kind == QLatin1String("waypoints")) {
        addWaypoint(track.get(), QGeoCoordinate(50.5, -0.25, 12.5), QStringLiteral("Pier"),
                    QStringLiteral("Fish & chips"));
        addWaypoint(track.get(), QGeoCoordinate(-33.123456789012, 151.2), QString(), QString());
        addWaypoint(track.get(), QGeoCoordinate(), QStringLiteral("invalid is left out"), QString());
        return track;
    }
    if (kind == QLatin1String("segments")) {
        TrackSegment *first = addSegment(track.get(), QStringLiteral("Morning"), QStringLiteral("Up"));
        first->points().append(new TrackPoint(QGeoCoordinate(50.5, -0.25, 12.5)));
        first->points().append(new TrackPoint(QGeoCoordinate(50.50000000001, -0.24999999999, -3.005)));
        first->points().append(new TrackPoint(QGeoCoordinate(50.6, -0.2)));
        first->points().append(new TrackPoint(QGeoCoordinate()));
        first->points().append(new TrackPoint(QGeoCoordinate(89.99999999999, 179.99999999999, 8848.86)));
        addSegment(track.get());
        return track;
    }
    return nullptr;
}

/// The number of coordinate tuples inside LineString elements of a KML text.
int lineTupleCount(const QByteArray &document)
{
    int count = 0;
    const QRegularExpression line(QStringLiteral("<LineString>.*?<coordinates>(.*?)</coordinates>"),
                                  QRegularExpression::DotMatchesEverythingOption);
    auto matches = line.globalMatch(QString::fromUtf8(document));
    while (matches.hasNext())
        count +=
            matches.next().captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
    return count;
}

} // namespace

Q_DECLARE_METATYPE(TrackFileLimits)

class TestKmlTrackReader : public QObject
{
    Q_OBJECT

private slots:
    void readGolden_data();
    void readGolden();
    void tabsAndLineBreaks();
    void gpsbabelFile();
    void geometries();
    void maxWaypoints();
    void recordedTracks_data();
    void recordedTracks();
    void naming_data();
    void naming();
    void noTrack_data();
    void noTrack();
    void limits();
    void writeGolden_data();
    void writeGolden();
    void readBack();
    void everyPrefix();
};

void TestKmlTrackReader::readGolden_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("golden");
    QTest::addColumn<int>("maxWaypoints");

    QTest::newRow("tabs and line breaks") << "read_tabs"
                                          << "read_tabs" << -1;
    QTest::newRow("made by gpsbabel") << "gpsbabel_track"
                                      << "gpsbabel_track" << -1;
    QTest::newRow("geometries") << "read_geometries"
                                << "read_geometries" << -1;
    QTest::newRow("maxWaypoints 2 of 5") << "read_waypoints"
                                         << "read_waypoints_max2" << 2;
}

void TestKmlTrackReader::readGolden()
{
    QFETCH(QString, fixture);
    QFETCH(QString, golden);
    QFETCH(int, maxWaypoints);

    const ReadResult result =
        readKml(trackFixture(QStringLiteral("kml/%1.kml").arg(fixture)), QStringLiteral("walk"), maxWaypoints);
    QVERIFY(result.track);
    QCOMPARE(result.error, QString());
    QString report;
    QVERIFY2(matchesGoldenFile(trackFixturePath(QStringLiteral("kml/%1.kml.dump").arg(golden)),
                               dumpTrack(result.track.get(), result.from, result.to), false, &report),
             qPrintable(report));
}

void TestKmlTrackReader::tabsAndLineBreaks()
{
    const ReadResult result = readKml(trackFixture(QStringLiteral("kml/read_tabs.kml")));
    const Track *track = result.track.get();
    QVERIFY(track);
    // The document name comes first; a later document-level name does not rename the track.
    QCOMPARE(track->name(), QStringLiteral("Tour"));
    QCOMPARE(track->description(), QStringLiteral("Along the river"));

    QCOMPARE(track->trackSegments()->count(), 1);
    const QList<TrackPoint *> &points = track->trackSegments()->at(0)->points();
    QCOMPARE(track->trackSegments()->at(0)->name(), QStringLiteral("River path"));
    QCOMPARE(points.size(), 6);
    QCOMPARE(points.at(0)->coordinate(), QGeoCoordinate(50.0, 7.1, 210));
    QCOMPARE(points.at(1)->coordinate(), QGeoCoordinate(50.001, 7.101, 211.5));
    QCOMPARE(points.at(2)->coordinate(), QGeoCoordinate(50.002, 7.102));
    QVERIFY(qIsNaN(points.at(3)->altitude()));
    // An altitude that is not a number is 0; values after the third are ignored.
    QCOMPARE(points.at(4)->coordinate(), QGeoCoordinate(50.006, 7.106, 0));
    QCOMPARE(points.at(5)->coordinate(), QGeoCoordinate(50.007, 7.107, 214.25));

    // Points of a line have no time, so the track has no duration and no speed.
    for (const TrackPoint *point : points)
        QVERIFY(!point->time.isValid());
    QCOMPARE(track->duration(), 0);
    QCOMPARE(track->trackSegments()->at(0)->avg_speed(), 0.0f);
    QVERIFY(track->distance() > 0);

    // A Point with a single number adds no waypoint.
    const TrackWaypointList *waypoints = track->waypointsSource();
    QCOMPARE(waypoints->count(), 2);
    QCOMPARE(waypoints->at(0)->name(), QStringLiteral("Bridge"));
    QCOMPARE(waypoints->at(0)->description(), QStringLiteral("Old stone bridge"));
    QCOMPARE(waypoints->at(0)->position(), QGeoCoordinate(50.0, 7.12345678901, 212.5));
    QCOMPARE(waypoints->at(1)->name(), QString());
    QCOMPARE(waypoints->at(1)->position(), QGeoCoordinate(50.1, 7.2));
}

void TestKmlTrackReader::gpsbabelFile()
{
    // gpsbabel writes one tuple per line; every tuple becomes a point.
    const QByteArray document = trackFixture(QStringLiteral("kml/gpsbabel_track.kml"));
    const int tuples = lineTupleCount(document);
    QCOMPARE(tuples, 8);
    const ReadResult result = readKml(document);
    QVERIFY(result.track);
    QCOMPARE(result.track->getTrackPointCount(), tuples);
    QCOMPARE(result.track->waypointsSource()->count(), document.count("<Point>"));
    QCOMPARE(result.track->trackSegments()->at(0)->points().last()->coordinate(),
             QGeoCoordinate(47.499, 11.257, 610.2));
}

void TestKmlTrackReader::geometries()
{
    const ReadResult result = readKml(trackFixture(QStringLiteral("kml/read_geometries.kml")));
    const Track *track = result.track.get();
    QVERIFY(track);
    // Two LineStrings of one MultiGeometry, the recorded track and an empty LineString; the
    // polygon adds nothing.
    QCOMPARE(track->trackSegments()->count(), 4);
    QCOMPARE(track->trackSegments()->at(0)->name(), QStringLiteral("Two parts"));
    QCOMPARE(track->trackSegments()->at(1)->name(), QStringLiteral("Two parts"));
    QCOMPARE(track->trackSegments()->at(1)->description(), QStringLiteral("Ferry between"));
    QCOMPARE(track->trackSegments()->at(0)->points().size(), 2);
    QCOMPARE(track->trackSegments()->at(1)->points().size(), 3);
    QCOMPARE(track->trackSegments()->at(2)->name(), QStringLiteral("Recorded"));
    QCOMPARE(track->trackSegments()->at(2)->points().size(), 1);
    QCOMPARE(track->trackSegments()->at(2)->points().at(0)->time, QDateTime(QDate(2020, 1, 1), QTime(10, 0), Qt::UTC));
    QCOMPARE(track->trackSegments()->at(3)->points().size(), 0);
    QCOMPARE(track->trackSegments()->at(3)->name(), QString());
    QCOMPARE(track->waypointsSource()->count(), 0);
    QCOMPARE(track->name(), QStringLiteral("walk"));
}

void TestKmlTrackReader::maxWaypoints()
{
    const QByteArray document = trackFixture(QStringLiteral("kml/read_waypoints.kml"));
    for (int cap : {0, -1, 2, 1}) {
        const ReadResult result = readKml(document, QStringLiteral("walk"), cap);
        QVERIFY(result.track);
        QCOMPARE(result.track->waypointsSource()->count(), cap >= 1 ? cap : 5);
        QCOMPARE(result.track->waypointsSource()->at(0)->name(), QStringLiteral("A"));
        // Lines after the last waypoint are still read.
        QCOMPARE(result.track->getTrackPointCount(), 2);
    }
    const ReadResult two = readKml(document, QStringLiteral("walk"), 2);
    QCOMPARE(two.track->waypointsSource()->at(1)->name(), QString());
}

void TestKmlTrackReader::recordedTracks_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("points");

    // One line per point: segment, latitude, longitude, altitude, time.
    QTest::newRow("gx:Track") << trackFixture(QStringLiteral("kml/read_gxtrack.kml"))
                              << QStringList{"0 37.371915 -122.207881 156 2010-05-28T02:02:09.000Z",
                                             "0 37.373288 -122.205712 152 2010-05-28T02:02:35.000Z",
                                             "0 37.373939 -122.204678 nan 2010-05-28T02:02:44.000Z",
                                             "0 37.37463 -122.203572 142.199997 2010-05-28T02:02:54.000Z"};
    QTest::newRow("gx:MultiTrack") << trackFixture(QStringLiteral("kml/read_gxmultitrack.kml"))
                                   << QStringList{"0 47 8 400 2021-07-02T08:00:00.000Z",
                                                  "0 47.001 8.001 410 2021-07-02T08:01:00.000Z",
                                                  "1 47.1 8.1 500 2021-07-01T08:00:00.000Z",
                                                  "1 47.101 8.101 510 2021-07-01T08:00:00.000Z"};
    QTest::newRow("Track of KML 2.3, fewer times than positions")
        << QByteArray("<kml><Placemark><Track><when>2022-03-01T10:00:00+01:00</when>"
                      "<coord>1 2 3</coord><coord>\t4\n5 </coord></Track></Placemark></kml>")
        << QStringList{"0 2 1 3 2022-03-01T09:00:00.000Z", "0 5 4 nan "};
}

void TestKmlTrackReader::recordedTracks()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, points);

    const ReadResult result = readKml(document);
    QVERIFY(result.track);
    QCOMPARE(result.error, QString());
    QStringList read;
    const TrackSegmentList *segments = result.track->trackSegments();
    for (int s = 0; s < segments->count(); ++s) {
        for (const TrackPoint *point : segments->at(s)->points()) {
            read.append(QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(s)
                            .arg(point->latitude(), 0, 'g', 12)
                            .arg(point->longitude(), 0, 'g', 12)
                            .arg(point->altitude(), 0, 'g', 12)
                            .arg(point->time.toString(Qt::ISODateWithMs)));
        }
        if (!segments->at(s)->points().isEmpty())
            QCOMPARE(segments->at(s)->time(), segments->at(s)->points().first()->time);
    }
    QCOMPARE(read, points);
}

void TestKmlTrackReader::naming_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("expected");

    QTest::newRow("document name") << QByteArray("<kml><Document><name>Tour</name><Placemark><Point><coordinates>8,"
                                                 "47</coordinates></Point></Placemark></Document></kml>")
                                   << "walk"
                                   << "Tour";
    QTest::newRow("placemark names do not count")
        << QByteArray("<kml><Placemark><name>A</name><Point><coordinates>8,47</coordinates></Point></Placemark>"
                      "<name>B</name></kml>")
        << "walk"
        << "B";
    const QByteArray point("<kml><Placemark><Point><coordinates>8,47</coordinates></Point></Placemark></kml>");
    QTest::newRow("from baseName") << point << "walk"
                                   << "walk";
    QTest::newRow("from the reading moment") << point << ""
                                             << "<reading>";
}

void TestKmlTrackReader::naming()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, baseName);
    QFETCH(QString, expected);

    const ReadResult result = readKml(document, baseName);
    QVERIFY(result.track);
    QVERIFY(result.track->time() >= result.from && result.track->time() <= result.to);
    if (expected == QLatin1String("<reading>"))
        QCOMPARE(result.track->name(), QLocale::system().toString(result.track->time(), QLocale::ShortFormat));
    else
        QCOMPARE(result.track->name(), expected);
    QVERIFY(result.track->trackPointsLoaded());
    QVERIFY(result.track->waypointsLoaded());
}

void TestKmlTrackReader::noTrack_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty device") << QByteArray() << "line 1, column 0: Premature end of document.";
    QTest::newRow("not XML") << QByteArray("{\"kml\": 1}") << "line 1, column 1: Start tag expected.";
    QTest::newRow("GPX") << QByteArray("<gpx><wpt lat=\"1\" lon=\"2\"/></gpx>") << "";
    const QString nothing = QStringLiteral("no track, route or point in the file");
    QTest::newRow("nothing readable") << trackFixture(QStringLiteral("kml/read_nothing.kml")) << nothing;
    QTest::newRow("empty kml") << QByteArray("<kml/>") << nothing;
    QTest::newRow("recorded track without coord")
        << QByteArray("<kml><Placemark><gx:Track><when>2010-05-28T02:02:09Z</when></gx:Track></Placemark></kml>")
        << nothing;
}

void TestKmlTrackReader::noTrack()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, error);

    const ReadResult result = readKml(document);
    QVERIFY(!result.track);
    QCOMPARE(result.error, error);
}

void TestKmlTrackReader::limits()
{
    QByteArray document = "<kml><Placemark><LineString><coordinates>";
    for (int i = 0; i < 10; ++i)
        document += QByteArray::number(i) + ",1 ";
    document += "</coordinates></LineString></Placemark>"
                "<Placemark><LineString><coordinates/></LineString></Placemark>"
                "<Placemark><Point><coordinates>1,2</coordinates></Point></Placemark>"
                "<Placemark><Point><coordinates>1,3</coordinates></Point></Placemark></kml>";
    TrackFileLimits limits;
    limits.maxPoints = 4;
    ReadResult result = readKml(document, QStringLiteral("walk"), -1, limits);
    QVERIFY(result.track);
    QCOMPARE(result.track->getTrackPointCount(), 4);
    QCOMPARE(result.track->trackSegments()->count(), 1);
    QVERIFY2(result.error.endsWith(QLatin1String("more than 4 points")), qPrintable(result.error));

    limits = TrackFileLimits();
    limits.maxWaypoints = 1;
    result = readKml(document, QStringLiteral("walk"), -1, limits);
    QCOMPARE(result.track->getTrackPointCount(), 10);
    QCOMPARE(result.track->trackSegments()->count(), 2);
    QCOMPARE(result.track->waypointsSource()->count(), 1);
    QVERIFY2(result.error.endsWith(QLatin1String("more than 1 waypoints")), qPrintable(result.error));

    // The XML reader hands out no part of a text that the byte limit cuts: the segment is
    // kept without points.
    limits = TrackFileLimits();
    limits.maxBytes = 60;
    result = readKml(document, QStringLiteral("walk"), -1, limits);
    QVERIFY(result.track);
    QVERIFY2(result.error.endsWith(QLatin1String("the file is larger than 60 bytes")), qPrintable(result.error));
    QCOMPARE(result.track->trackSegments()->count(), 1);
    QCOMPARE(result.track->getTrackPointCount(), 0);

    // One tag of 40000 attributes ends the reading at the tag ceiling; what came before stays.
    QByteArray heavy = "<kml><Placemark><Point><coordinates>1,2</coordinates></Point></Placemark><Placemark";
    for (int i = 0; i < 40000; ++i)
        heavy += " a" + QByteArray::number(i) + "=\"1\"";
    heavy += "><Point><coordinates>1,3</coordinates></Point></Placemark></kml>";
    result = readKml(heavy, QStringLiteral("walk"), -1, TrackFileLimits());
    QVERIFY(result.track);
    QCOMPARE(result.track->waypointsSource()->count(), 1);
    QVERIFY2(result.error.endsWith(QLatin1String("a tag is longer than 65536 bytes")), qPrintable(result.error));
}

void TestKmlTrackReader::writeGolden_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty track") << "empty";
    QTest::newRow("escaped name and description") << "escaped";
    QTest::newRow("waypoints with and without altitude") << "waypoints";
    QTest::newRow("segments, one without points") << "segments";
}

void TestKmlTrackReader::writeGolden()
{
    QFETCH(QString, kind);
    TrackPtr track = goldenTrack(kind);
    QVERIFY(track);
    bool ok = false;
    const QByteArray kml = writeKml(track.get(), &ok);
    QVERIFY(ok);
    QVERIFY(!kml.contains("nan"));
    QString report;
    QVERIFY2(matchesGoldenFile(trackFixturePath(QStringLiteral("kml/write_%1.kml").arg(kind)), kml, false, &report),
             qPrintable(report));

    REQUIRE_TOOLS(QStringLiteral("xmllint"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("track.kml"));
    QVERIFY(writeTestFile(path, kml));
    QByteArray output;
    QString errors;
    QVERIFY2(runExternalTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}, &output, &errors),
             qPrintable(errors));
}

void TestKmlTrackReader::readBack()
{
    TrackPtr track = goldenTrack(QStringLiteral("segments"));
    addWaypoint(track.get(), QGeoCoordinate(50.5, -0.25, 12.5), QStringLiteral("Pier"), QStringLiteral("Fish & chips"));
    addWaypoint(track.get(), QGeoCoordinate(-33.123456789012, 151.2), QString(), QString());
    bool ok = false;
    const QByteArray kml = writeKml(track.get(), &ok);
    QVERIFY(ok);
    QVERIFY(kml.contains("-0.25000000000,50.50000000000,12.50"));

    const ReadResult result = readKml(kml);
    QVERIFY(result.track);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.track->name(), track->name());
    QCOMPARE(result.track->description(), track->description());
    QCOMPARE(result.track->trackSegments()->count(), 2);
    QCOMPARE(result.track->trackSegments()->at(0)->name(), QStringLiteral("Morning"));
    QCOMPARE(result.track->trackSegments()->at(0)->description(), QStringLiteral("Up"));
    QCOMPARE(result.track->trackSegments()->at(1)->points().size(), 0);

    // The same coordinates to 11 decimals and altitudes to 2, in the same order; the point
    // without a valid coordinate is not written.
    QList<const TrackPoint *> expected;
    for (const TrackPoint *point : track->trackSegments()->at(0)->points()) {
        if (point->isValid())
            expected.append(point);
    }
    const QList<TrackPoint *> &read = result.track->trackSegments()->at(0)->points();
    QCOMPARE(read.size(), expected.size());
    for (int i = 0; i < read.size(); ++i) {
        QVERIFY(qAbs(read.at(i)->latitude() - expected.at(i)->latitude()) < 0.6e-11);
        QVERIFY(qAbs(read.at(i)->longitude() - expected.at(i)->longitude()) < 0.6e-11);
        if (qIsNaN(expected.at(i)->altitude()))
            QVERIFY(qIsNaN(read.at(i)->altitude()));
        else
            QVERIFY(qAbs(read.at(i)->altitude() - expected.at(i)->altitude()) < 0.0051);
    }
    QCOMPARE(result.track->waypointsSource()->count(), 2);
    QCOMPARE(result.track->waypointsSource()->at(0)->name(), QStringLiteral("Pier"));
    QCOMPARE(result.track->waypointsSource()->at(0)->description(), QStringLiteral("Fish & chips"));
    QCOMPARE(result.track->waypointsSource()->at(0)->position(), QGeoCoordinate(50.5, -0.25, 12.5));
    QVERIFY(qIsNaN(result.track->waypointsSource()->at(1)->position().altitude()));

    REQUIRE_TOOLS(QStringLiteral("gpsbabel"));
    // Another program reads our file with the same points.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("track.kml"));
    QVERIFY(writeTestFile(path, kml));
    QByteArray output;
    QString errors;
    QVERIFY2(runExternalTool(QStringLiteral("gpsbabel"),
                             {QStringLiteral("-i"), QStringLiteral("kml"), QStringLiteral("-f"), path,
                              QStringLiteral("-o"), QStringLiteral("gpx"), QStringLiteral("-F"), QStringLiteral("-")},
                             &output, &errors),
             qPrintable(errors));
    // gpsbabel reads the empty coordinates of the second segment as a point at 0, 0; only the
    // first segment is compared.
    const QByteArray firstSegment =
        output.mid(output.indexOf("<trkseg>"), output.indexOf("</trkseg>") - output.indexOf("<trkseg>"));
    QCOMPARE(firstSegment.count("<trkpt"), expected.size());
    QCOMPARE(output.count("<wpt"), 2);
}

void TestKmlTrackReader::everyPrefix()
{
    // Cut at every byte, a file reads without a crash or a leak into a track or into null.
    for (const QString &name : {QStringLiteral("kml/read_tabs.kml"), QStringLiteral("kml/read_geometries.kml")}) {
        const QString failure = readEveryPrefix([] { return new KMLTrackReader(); }, trackFixture(name), "</kml>");
        QVERIFY2(failure.isEmpty(), qPrintable(name + QStringLiteral(": ") + failure));
    }
}

QTEST_GUILESS_MAIN(TestKmlTrackReader)
#include "tst_kmltrackreader.moc"
