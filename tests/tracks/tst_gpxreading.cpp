// GPX reading: fixtures of devices and other programs read into tracks and compared with their
// golden dumps, the edge cases of segments, names, colours, waypoints and point times, times
// with offsets, unusable coordinates, limits, and every prefix of a file.

#include <QBuffer>
#include <QFile>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "support/goldenfile.h"
#include "trackfiletestsupport.h"
#include "tracks/abstracttrackreader.h"
#include "tracks/decimaltext.h"
#include "tracks/gpxtrackreader.h"
#include "tracks/isoinstant.h"
#include "tracks/track.h"
#include "waypoints/groundspeakcachepoint.h"
#include "waypoints/trackwaypoint.h"

Q_DECLARE_METATYPE(TrackFileLimits)

namespace {

using TrackPtr = std::unique_ptr<Track>;

using ReadResult = TrackReadResult;

ReadResult readGpx(const QByteArray &document, const QString &baseName = QStringLiteral("walk"), int maxWaypoints = -1,
                   const TrackFileLimits &limits = TrackFileLimits())
{
    GpxTrackReader reader;
    reader.setLimits(limits);
    return readTrackFile(&reader, document, baseName, maxWaypoints);
}

QDateTime utc(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, Qt::UTC);
}

QList<TrackPoint *> allPoints(const Track *track)
{
    return track->getAllPoints();
}

/// A document of three points whose middle one has the given lat attribute text (or none).
QByteArray middleLatitudeDocument(const QByteArray &latitude)
{
    const QByteArray attribute = latitude == "<none>" ? QByteArray() : " lat=\"" + latitude + "\"";
    return "<gpx><trk><trkseg>"
           "<trkpt lat=\"47.0\" lon=\"8.0\"/>"
           "<trkpt"
           + attribute
           + " lon=\"8.0\"/>"
             "<trkpt lat=\"47.001\" lon=\"8.0\"/>"
             "</trkseg></trk>"
             "<wpt"
           + attribute + " lon=\"8.0\"><name>middle</name></wpt></gpx>";
}

} // namespace

class TestGpxReading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readGolden_data();
    void readGolden();
    void segmentsRoutesAndColours();
    void pointTimes();
    void segmentTimes_data();
    void segmentTimes();
    void isoInstants_data();
    void isoInstants();
    void decimals_data();
    void decimals();
    void waypoints();
    void undeclaredPrefixes();
    void gpx10();
    void unusableLatitude_data();
    void unusableLatitude();
    void offGlobeLongitudeAndInfiniteAltitude();
    void naming_data();
    void naming();
    void noTrack_data();
    void noTrack();
    void limits_data();
    void limits();
    void everyPrefix();
};

void TestGpxReading::initTestCase()
{
    GroundSpeakCachePoint::registerMetaType();
}

void TestGpxReading::readGolden_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("golden");
    QTest::addColumn<int>("maxWaypoints");
    QTest::addColumn<QString>("error");

    QTest::newRow("two trk of two trkseg and one rte") << "read_segments"
                                                       << "read_segments" << -1 << "";
    QTest::newRow("empty rte between two trk") << "read_emptyroute"
                                               << "read_emptyroute" << -1 << "";
    QTest::newRow("author name before name") << "read_authorname"
                                             << "read_authorname" << -1 << "";
    QTest::newRow("point times") << "read_times"
                                 << "read_times" << -1 << "";
    QTest::newRow("waypoints") << "read_waypoints"
                               << "read_waypoints" << 0 << "";
    QTest::newRow("maxWaypoints 2 of 5") << "read_waypoints"
                                         << "read_waypoints_max2" << 2 << "";
    QTest::newRow("Garmin with undeclared prefixes") << "read_garmin"
                                                     << "read_garmin" << -1 << "";
    QTest::newRow("unusable coordinates") << "read_coordinates"
                                          << "read_coordinates" << -1 << "";
    QTest::newRow("truncated document") << "read_truncated"
                                        << "read_truncated" << -1 << "line 11, column 53: Premature end of document.";
    QTest::newRow("GPX 1.0 by gpsbabel") << "gpsbabel_gpx10"
                                         << "gpsbabel_gpx10" << -1 << "";
    QTest::newRow("GPX 1.1 source of gpsbabel") << "gpsbabel_source"
                                                << "gpsbabel_source" << -1 << "";
}

void TestGpxReading::readGolden()
{
    QFETCH(QString, fixture);
    QFETCH(QString, golden);
    QFETCH(int, maxWaypoints);
    QFETCH(QString, error);

    const ReadResult result =
        readGpx(trackFixture(QStringLiteral("gpx/%1.gpx").arg(fixture)), QStringLiteral("walk"), maxWaypoints);
    QVERIFY(result.track);
    QCOMPARE(result.error, error);
    QString report;
    QVERIFY2(matchesGoldenFile(trackFixturePath(QStringLiteral("gpx/%1.gpx.dump").arg(golden)),
                               dumpTrack(result.track.get(), result.from, result.to), false, &report),
             qPrintable(report));
}

void TestGpxReading::segmentsRoutesAndColours()
{
    const ReadResult result = readGpx(trackFixture(QStringLiteral("gpx/read_segments.gpx")));
    const Track *track = result.track.get();
    QVERIFY(track);
    QCOMPARE(track->name(), QStringLiteral("Day one"));
    QCOMPARE(track->description(), QStringLiteral("Two days"));
    QCOMPARE(track->time(), utc(QDate(2024, 6, 1), QTime(7, 30)));
    QCOMPARE(track->color(), QColor(Qt::red));

    const TrackSegmentList *segments = track->trackSegments();
    QCOMPARE(segments->count(), 5);
    const QStringList names = {QString(), QStringLiteral("Day one"), QStringLiteral("Day two"),
                               QStringLiteral("Day two"), QStringLiteral("Way home")};
    const QList<int> counts = {1, 2, 0, 1, 2};
    const QList<QColor> colors = {QColor(), QColor(Qt::red), QColor(), QColor(), QColor(Qt::green)};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(segments->at(i)->name(), names.at(i));
        QCOMPARE(segments->at(i)->points().size(), counts.at(i));
        QCOMPARE(segments->at(i)->color(), colors.at(i));
    }
    QCOMPARE(segments->at(1)->description(), QStringLiteral("Up the valley"));
    QCOMPARE(segments->at(4)->description(), QStringLiteral("By bus"));
    QCOMPARE(segments->at(1)->points().at(0)->altitude(), 1200.5);
    QVERIFY(qIsNaN(segments->at(0)->points().at(0)->altitude()));
    QVERIFY(track->trackPointsLoaded());
    QVERIFY(track->waypointsLoaded());

    const ReadResult empty = readGpx(trackFixture(QStringLiteral("gpx/read_emptyroute.gpx")));
    QVERIFY(empty.track);
    QCOMPARE(empty.track->trackSegments()->count(), 3);
    QCOMPARE(empty.track->trackSegments()->at(1)->points().size(), 0);
    QCOMPARE(empty.track->trackSegments()->at(2)->name(), QStringLiteral("Second"));
    QCOMPARE(empty.track->trackSegments()->at(2)->points().size(), 1);
    QCOMPARE(empty.track->name(), QStringLiteral("First"));
}

void TestGpxReading::pointTimes()
{
    const ReadResult result = readGpx(trackFixture(QStringLiteral("gpx/read_times.gpx")));
    QVERIFY(result.track);
    // 12:00+02:00 is the instant 10:00Z.
    QCOMPARE(result.track->time(), utc(QDate(2018, 5, 1), QTime(10, 0)));
    const QList<TrackPoint *> points = allPoints(result.track.get());
    QCOMPARE(points.size(), 8);
    const QDate day(2018, 5, 1);
    QCOMPARE(points.at(0)->time, utc(day, QTime(10, 0, 0, 0)));
    QCOMPARE(points.at(1)->time, utc(day, QTime(10, 0, 0, 1)));
    QCOMPARE(points.at(2)->time, utc(day, QTime(10, 0, 0, 1)));
    // Without a time element a point keeps the moment of reading ...
    QVERIFY(points.at(3)->time >= result.from && points.at(3)->time <= result.to);
    // ... and the next one is compared with the last accepted time, not with that moment.
    QCOMPARE(points.at(4)->time, utc(day, QTime(10, 30)));
    QCOMPARE(points.at(5)->time, utc(day, QTime(10, 31)));
    QCOMPARE(points.at(6)->time, utc(day, QTime(10, 32, 0, 250)));
    // An unreadable time counts as earlier.
    QCOMPARE(points.at(7)->time, utc(day, QTime(10, 32, 0, 250)));
    QCOMPARE(result.track->trackSegments()->at(0)->time(), utc(day, QTime(10, 0)));
}

void TestGpxReading::segmentTimes_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QList<QDateTime>>("times");

    const QDate may(2005, 5, 1);
    QTest::newRow("route before an earlier track")
        << trackFixture(QStringLiteral("gpx/read_routebeforetrack.gpx"))
        << QList<QDateTime>{utc(QDate(2005, 11, 8), QTime(23, 3, 32)), utc(may, QTime(10, 0)), utc(may, QTime(10, 5))};
    QTest::newRow("later trkseg before an earlier one")
        << QByteArray("<gpx><trk><trkseg>"
                      "<trkpt lat=\"50.0\" lon=\"10.0\"><time>2005-05-02T08:00:00Z</time></trkpt>"
                      "</trkseg><trkseg>"
                      "<trkpt lat=\"50.1\" lon=\"10.0\"><time>2005-05-01T08:00:00Z</time></trkpt>"
                      "<trkpt lat=\"50.2\" lon=\"10.0\"><time>2005-05-01T07:00:00Z</time></trkpt>"
                      "</trkseg></trk></gpx>")
        << QList<QDateTime>{utc(QDate(2005, 5, 2), QTime(8, 0)), utc(may, QTime(8, 0)), utc(may, QTime(8, 0))};
    QTest::newRow("track before an earlier route")
        << QByteArray("<gpx><trk><trkseg>"
                      "<trkpt lat=\"50.0\" lon=\"10.0\"><time>2005-05-02T08:00:00Z</time></trkpt>"
                      "</trkseg></trk><rte>"
                      "<rtept lat=\"50.1\" lon=\"10.0\"><time>2005-05-01T08:00:00Z</time></rtept>"
                      "<rtept lat=\"50.2\" lon=\"10.0\"><time>2005-05-01T08:00:00Z</time></rtept>"
                      "</rte></gpx>")
        << QList<QDateTime>{utc(QDate(2005, 5, 2), QTime(8, 0)), utc(may, QTime(8, 0)), utc(may, QTime(8, 0, 0, 1))};
    const auto walk = [](const QByteArray &glitchTime, const QByteArray &thirdTime, const QByteArray &lastTime) {
        return QByteArray("<gpx><trk><trkseg>"
                          "<trkpt lat=\"50.0\" lon=\"10.0\"><time>2005-05-01T08:00:00Z</time></trkpt>"
                          "<trkpt lat=\"50.1\" lon=\"10.0\"><time>"
                          + glitchTime
                          + "</time></trkpt>"
                            "<trkpt lat=\"50.2\" lon=\"10.0\"><time>"
                          + thirdTime
                          + "</time></trkpt>"
                            "<trkpt lat=\"50.3\" lon=\"10.0\"><time>"
                          + lastTime + "</time></trkpt></trkseg></trk></gpx>");
    };
    QTest::newRow("one glitch dated years ahead")
        << walk("2043-01-01T00:00:00Z", "2005-05-01T08:05:00Z", "2005-05-01T08:09:00Z")
        << QList<QDateTime>{utc(may, QTime(8, 0)), utc(may, QTime(8, 0)), utc(may, QTime(8, 5)), utc(may, QTime(8, 9))};
    QTest::newRow("a jump of a day that holds")
        << walk("2005-05-03T08:00:00Z", "2005-05-03T08:05:00Z", "2005-05-01T08:09:00Z")
        << QList<QDateTime>{utc(may, QTime(8, 0)), utc(QDate(2005, 5, 3), QTime(8, 0)),
                            utc(QDate(2005, 5, 3), QTime(8, 5)), utc(QDate(2005, 5, 3), QTime(8, 5))};
    QTest::newRow("a jump of an hour raises the later times")
        << walk("2005-05-01T09:00:00Z", "2005-05-01T08:05:00Z", "2005-05-01T09:09:00Z")
        << QList<QDateTime>{utc(may, QTime(8, 0)), utc(may, QTime(9, 0)), utc(may, QTime(9, 0)), utc(may, QTime(9, 9))};
    QTest::newRow("a glitch as the last point stays")
        << walk("2005-05-01T08:01:00Z", "2005-05-01T08:05:00Z", "2043-01-01T00:00:00Z")
        << QList<QDateTime>{utc(may, QTime(8, 0)), utc(may, QTime(8, 1)), utc(may, QTime(8, 5)),
                            utc(QDate(2043, 1, 1), QTime(0, 0))};
}

void TestGpxReading::segmentTimes()
{
    QFETCH(QByteArray, document);
    QFETCH(QList<QDateTime>, times);
    const ReadResult result = readGpx(document);
    QVERIFY(result.track);
    QList<QDateTime> read;
    for (const TrackPoint *point : allPoints(result.track.get()))
        read.append(point->time);
    QCOMPARE(read, times);
}

void TestGpxReading::isoInstants_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");

    const QDate day(2018, 5, 1);
    QTest::newRow("Z") << "2018-05-01T12:00:00Z" << utc(day, QTime(12, 0));
    QTest::newRow("no zone is UTC") << "2018-05-01T12:00:00" << utc(day, QTime(12, 0));
    QTest::newRow("+02:00") << "2018-05-01T12:00:00+02:00" << utc(day, QTime(10, 0));
    QTest::newRow("-05:30") << "2018-05-01T12:00:00-05:30" << utc(day, QTime(17, 30));
    QTest::newRow("+0200") << "2018-05-01T12:00:00+0200" << utc(day, QTime(10, 0));
    QTest::newRow("+02") << "2018-05-01T12:00:00+02" << utc(day, QTime(10, 0));
    QTest::newRow("offset across midnight") << "2018-05-01T01:00:00+02:00" << utc(QDate(2018, 4, 30), QTime(23, 0));
    QTest::newRow("milliseconds Z") << "2018-05-01T12:00:00.123Z" << utc(day, QTime(12, 0, 0, 123));
    QTest::newRow("milliseconds with offset") << "2018-05-01T12:00:00.5+01:00" << utc(day, QTime(11, 0, 0, 500));
    QTest::newRow("fraction cut to milliseconds") << "2018-05-01T12:00:00.9996Z" << utc(day, QTime(12, 0, 0, 999));
    QTest::newRow("comma fraction") << "2018-05-01T12:00:00,25Z" << utc(day, QTime(12, 0, 0, 250));
    QTest::newRow("white space around") << "\n   2018-05-01T12:00:00Z  \n" << utc(day, QTime(12, 0));
    QTest::newRow("leap day") << "2020-02-29T23:59:59Z" << utc(QDate(2020, 2, 29), QTime(23, 59, 59));
    QTest::newRow("before the epoch") << "1969-12-31T23:59:59.5Z" << utc(QDate(1969, 12, 31), QTime(23, 59, 59, 500));
    QTest::newRow("date only, as Qt reads it") << "2018-05-01" << utc(day, QTime(0, 0));
    QTest::newRow("space for T, as Qt reads it") << "2018-05-01 12:00:00Z" << utc(day, QTime(12, 0));
    QTest::newRow("24:00, as Qt reads it") << "2018-05-01T24:00:00Z" << utc(QDate(2018, 5, 2), QTime(0, 0));
    QTest::newRow("no leap day") << "2019-02-29T10:00:00Z" << QDateTime();
    QTest::newRow("second 60") << "2018-05-01T12:00:60Z" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
    QTest::newRow("words") << "yesterday" << QDateTime();
    QTest::newRow("basic form") << "20180501T120000Z" << QDateTime();
}

void TestGpxReading::isoInstants()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);

    const QDateTime read = isoInstant(QStringRef(&text));
    QCOMPARE(read.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(read.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
        QCOMPARE(read.timeSpec(), Qt::UTC);
    }
    // A time with an offset in the metadata, a waypoint and a point is that same instant.
    const QByteArray time = text.toUtf8();
    const ReadResult result =
        readGpx("<gpx><metadata><time>" + time + "</time></metadata><wpt lat=\"1\" lon=\"2\"><time>" + time
                + "</time></wpt><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time>" + time
                + "</time></trkpt></trkseg></trk></gpx>");
    QVERIFY(result.track);
    QCOMPARE(result.track->waypointsSource()->at(0)->time(), read);
    QCOMPARE(result.track->trackSegments()->at(0)->points().at(0)->time, read);
    if (expected.isValid())
        QCOMPARE(result.track->time(), read);
}

void TestGpxReading::decimals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("plain") << "12.5" << true;
    QTest::newRow("white space and minus") << " \t-0.25\n" << true;
    QTest::newRow("plus") << "+7" << true;
    QTest::newRow("exponent") << "1e-3" << true;
    QTest::newRow("11 decimals") << "-122.12345678901" << true;
    QTest::newRow("more digits than a double holds") << "47.1234567890123456789012345" << true;
    QTest::newRow("more digits than a float holds") << "1234.56789012345" << true;
    QTest::newRow("nan") << "nan" << true;
    QTest::newRow("inf") << "-inf" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("words") << "abc" << false;
    QTest::newRow("comma") << "1,5" << false;
    QTest::newRow("unit") << "12.5m" << false;
    QTest::newRow("hexadecimal") << "0x10" << false;
    QTest::newRow("two signs") << "+-1" << false;
    QTest::newRow("out of range") << "1e400" << false;
    QTest::newRow("not ASCII") << QString::fromUtf8("\xd9\xa1\xd9\xa2") << false;
}

void TestGpxReading::decimals()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);

    double read = -1;
    QCOMPARE(parseDecimal(QStringRef(&text), &read), valid);
    bool ok = false;
    const double qt = text.toDouble(&ok);
    QCOMPARE(ok, valid);
    if (!valid) {
        QCOMPARE(read, -1.0);
        return;
    }
    // The same value as Qt's reading in the C locale, NaN included.
    QVERIFY(read == qt || (qIsNaN(read) && qIsNaN(qt)));
    // Single precision is the float nearest to the text, as strtof gives it.
    float single = -1;
    QVERIFY(parseDecimal(QStringRef(&text), &single));
    const float nearest = std::strtof(text.trimmed().toLatin1().constData(), nullptr);
    QVERIFY(single == nearest || (qIsNaN(single) && qIsNaN(nearest)));
}

void TestGpxReading::waypoints()
{
    const ReadResult result = readGpx(trackFixture(QStringLiteral("gpx/read_waypoints.gpx")));
    QVERIFY(result.track);
    const TrackWaypointList *waypoints = result.track->waypointsSource();
    QCOMPARE(waypoints->count(), 5);
    const TrackWaypoint *summit = waypoints->at(0);
    QCOMPARE(summit->name(), QStringLiteral("Summit"));
    QCOMPARE(summit->description(), QStringLiteral("Cross & book"));
    QCOMPARE(summit->position().altitude(), double(1234.5678f));
    QCOMPARE(summit->wp_cat_id(), 12);
    QCOMPARE(summit->url(), QStringLiteral("https://example.org/summit"));
    QCOMPARE(summit->time(), utc(QDate(2019, 7, 1), QTime(8, 30)));
    QCOMPARE(summit->icon(), GpxTrackReader::garminSymbolIcon(QStringLiteral("Summit")));
    QVERIFY(!summit->icon().isEmpty());

    const TrackWaypoint *cache = waypoints->at(1);
    QCOMPARE(cache->wp_cat_id(), 0);
    QCOMPARE(cache->description(), QStringLiteral("Cache by Owner\nUnder the stone."));
    const GroundSpeakCachePoint record = cache->specialFields()
                                             .value(QLatin1String(GroundSpeakCachePoint::SPECIAL_FIELDS_KEY))
                                             .value<GroundSpeakCachePoint>();
    QCOMPARE(record.id, 42);
    QVERIFY(record.available);
    QVERIFY(!record.archived);
    QCOMPARE(record.name, QStringLiteral("Hidden box"));

    QVERIFY(qIsNaN(waypoints->at(2)->position().altitude()));
    QCOMPARE(waypoints->at(2)->wp_cat_id(), -1);
    QCOMPARE(waypoints->at(3)->position(), QGeoCoordinate(-33.5, -70.25));

    const ReadResult two = readGpx(trackFixture(QStringLiteral("gpx/read_waypoints.gpx")), QString(), 2);
    QCOMPARE(two.track->waypointsSource()->count(), 2);
    QCOMPARE(two.track->waypointsSource()->at(1)->name(), QStringLiteral("Cache"));
    const ReadResult one = readGpx(trackFixture(QStringLiteral("gpx/read_waypoints.gpx")), QString(), 1);
    QCOMPARE(one.track->waypointsSource()->count(), 1);
}

void TestGpxReading::undeclaredPrefixes()
{
    const QByteArray document = trackFixture(QStringLiteral("gpx/read_garmin.gpx"));
    QVERIFY(!document.contains("xmlns:gpxx"));
    const ReadResult result = readGpx(document);
    QVERIFY(result.track);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.track->color(), QColor(Qt::magenta));
    QCOMPARE(result.track->trackSegments()->count(), 1);
    QCOMPARE(result.track->trackSegments()->at(0)->color(), QColor(Qt::magenta));
    QCOMPARE(result.track->getTrackPointCount(), 3);
    QCOMPARE(result.track->name(), QStringLiteral("2023-09-09 08:12:44"));
    QCOMPARE(result.track->waypointsSource()->count(), 1);
    QCOMPARE(result.track->waypointsSource()->at(0)->icon(),
             GpxTrackReader::garminSymbolIcon(QStringLiteral("Flag, Blue")));
    QCOMPARE(result.track->duration(), 120000);
    QVERIFY(result.track->distance() > 0);

    // Prefixed ordinary elements are still what their local names say.
    const ReadResult prefixed = readGpx("<g:gpx><g:trk><g:trkseg><g:trkpt lat=\"1\" lon=\"2\"><g:ele>5</g:ele>"
                                        "</g:trkpt></g:trkseg></g:trk></g:gpx>");
    QVERIFY(prefixed.track);
    QCOMPARE(prefixed.track->getTrackPointCount(), 1);
    QCOMPARE(prefixed.track->trackSegments()->at(0)->points().at(0)->altitude(), 5.0);
}

void TestGpxReading::gpx10()
{
    // name, desc and time directly under gpx are GPX 1.0's metadata, which is not read.
    const QByteArray document = trackFixture(QStringLiteral("gpx/gpsbabel_gpx10.gpx"));
    QVERIFY(document.contains("<name>Lake tour</name>"));
    const ReadResult result = readGpx(document);
    QVERIFY(result.track);
    QCOMPARE(result.track->name(), QStringLiteral("Lake loop"));
    QCOMPARE(result.track->description(), QString());
    QVERIFY(result.track->time() >= result.from && result.track->time() <= result.to);
    QCOMPARE(result.track->getTrackPointCount(), 8);
    QCOMPARE(result.track->waypointsSource()->count(), 2);
    QCOMPARE(result.track->waypointsSource()->at(0)->description(), QStringLiteral("Open in summer"));

    // The same tour as GPX 1.1 gives the same points.
    const ReadResult source = readGpx(trackFixture(QStringLiteral("gpx/gpsbabel_source.gpx")));
    const QList<TrackPoint *> expected = allPoints(source.track.get());
    const QList<TrackPoint *> read = allPoints(result.track.get());
    QCOMPARE(read.size(), expected.size());
    for (int i = 0; i < read.size(); ++i) {
        QCOMPARE(read.at(i)->coordinate(), expected.at(i)->coordinate());
        QCOMPARE(read.at(i)->time, expected.at(i)->time);
    }
    QCOMPARE(result.track->distance(), source.track->distance());
}

void TestGpxReading::unusableLatitude_data()
{
    QTest::addColumn<QByteArray>("latitude");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("waypoints");

    QTest::newRow("missing") << QByteArray("<none>") << 2 << 0;
    QTest::newRow("empty") << QByteArray("") << 2 << 0;
    QTest::newRow("abc") << QByteArray("abc") << 2 << 0;
    QTest::newRow("nan") << QByteArray("nan") << 2 << 0;
    QTest::newRow("inf") << QByteArray("-inf") << 2 << 0;
    QTest::newRow("95 is off the globe") << QByteArray("95") << 2 << 0;
    QTest::newRow("1e308 is off the globe") << QByteArray("1e308") << 2 << 0;
    QTest::newRow("-90 is the pole") << QByteArray("-90") << 3 << 1;
    QTest::newRow("good") << QByteArray("47.0005") << 3 << 1;
}

void TestGpxReading::unusableLatitude()
{
    QFETCH(QByteArray, latitude);
    QFETCH(int, points);
    QFETCH(int, waypoints);

    const ReadResult result = readGpx(middleLatitudeDocument(latitude));
    QVERIFY(result.track);
    const QList<TrackPoint *> read = allPoints(result.track.get());
    QCOMPARE(read.size(), points);
    QCOMPARE(result.track->waypointsSource()->count(), waypoints);
    QCOMPARE(read.first()->coordinate(), QGeoCoordinate(47.0, 8.0));
    QCOMPARE(read.last()->coordinate(), QGeoCoordinate(47.001, 8.0));
    if (points == 2) {
        // The others stay, and the distance is that between them, with no jump to 0°, 0°.
        const double distance = QGeoCoordinate(47.0, 8.0).distanceTo(QGeoCoordinate(47.001, 8.0));
        QCOMPARE(result.track->distance(), float(distance));
    }
}

void TestGpxReading::offGlobeLongitudeAndInfiniteAltitude()
{
    const ReadResult result =
        readGpx("<gpx><trk><trkseg>"
                "<trkpt lat=\"47\" lon=\"8\"><ele>inf</ele></trkpt>"
                "<trkpt lat=\"47\" lon=\"181\"/>"
                "<trkpt lat=\"47\" lon=\"-180\"><ele>1e39</ele></trkpt>"
                "</trkseg></trk>"
                "<wpt lat=\"1\" lon=\"-181\"/><wpt lat=\"1\" lon=\"1\"><ele>-inf</ele></wpt></gpx>");
    QVERIFY(result.track);
    const QList<TrackPoint *> read = allPoints(result.track.get());
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(1)->longitude(), -180.0);
    for (const TrackPoint *point : read)
        QVERIFY(std::isnan(point->altitude()));
    QCOMPARE(result.track->waypointsSource()->count(), 1);
    QVERIFY(std::isnan(result.track->waypointsSource()->at(0)->position().altitude()));
}

void TestGpxReading::naming_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("expected");

    const QByteArray timed = "<gpx><metadata><time>2018-05-01T12:00:00+02:00</time></metadata></gpx>";
    const QString timeName = QLocale::system().toString(utc(QDate(2018, 5, 1), QTime(10, 0)), QLocale::ShortFormat);
    QTest::newRow("named in the file") << QByteArray("<gpx><trk><name>Tour</name></trk></gpx>") << "walk"
                                       << "Tour";
    QTest::newRow("from baseName") << QByteArray("<gpx/>") << "walk"
                                   << "walk";
    QTest::newRow("from the metadata time") << timed << "" << timeName;
    QTest::newRow("from the reading moment") << QByteArray("<gpx/>") << ""
                                             << "<reading>";
}

void TestGpxReading::naming()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, baseName);
    QFETCH(QString, expected);

    const ReadResult result = readGpx(document, baseName);
    QVERIFY(result.track);
    if (expected == QLatin1String("<reading>")) {
        QVERIFY(result.track->time() >= result.from && result.track->time() <= result.to);
        QCOMPARE(result.track->name(), QLocale::system().toString(result.track->time(), QLocale::ShortFormat));
    } else {
        QCOMPARE(result.track->name(), expected);
    }
    QVERIFY(!result.track->name().isEmpty());
}

void TestGpxReading::noTrack_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty device") << QByteArray() << "line 1, column 0: Premature end of document.";
    QTest::newRow("not XML") << QByteArray("GPX? no") << "line 1, column 1: Start tag expected.";
    QTest::newRow("XML without gpx") << QByteArray("<kml><Placemark/></kml>") << "";
    QTest::newRow("content before gpx is dropped")
        << QByteArray("<root><wpt lat=\"1\" lon=\"2\"/><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk>")
        << "line 1, column 80: Premature end of document.";
}

void TestGpxReading::noTrack()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, error);

    const ReadResult result = readGpx(document);
    QVERIFY(!result.track);
    QCOMPARE(result.error, error);

    GpxTrackReader reader;
    QBuffer closed;
    QVERIFY(!reader.read(&closed, QStringLiteral("walk"), -1));
    QCOMPARE(reader.errorString(), QStringLiteral("the device is not open for reading"));
}

void TestGpxReading::limits_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<TrackFileLimits>("limits");
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("waypoints");
    QTest::addColumn<QString>("error");

    const QByteArray points = "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"1\"/><trkpt lat=\"1\" lon=\"2\"/>"
                              "<trkpt lat=\"1\" lon=\"3\"/></trkseg><trkseg/><trkseg/></trk>"
                              "<wpt lat=\"1\" lon=\"1\"/><wpt lat=\"1\" lon=\"2\"/></gpx>";
    TrackFileLimits limits;
    limits.maxPoints = 2;
    QTest::newRow("points") << points << limits << 1 << 2 << 0 << "more than 2 points";
    limits = TrackFileLimits();
    limits.maxSegments = 2;
    QTest::newRow("segments") << points << limits << 2 << 3 << 0 << "more than 2 segments";
    limits = TrackFileLimits();
    limits.maxWaypoints = 1;
    QTest::newRow("waypoints") << points << limits << 3 << 3 << 1 << "more than 1 waypoints";
    limits = TrackFileLimits();
    limits.maxDepth = 4;
    QTest::newRow("depth") << QByteArray("<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"1\"><a><b/></a></trkpt></trkseg>"
                                         "</trk></gpx>")
                           << limits << 1 << 0 << 0 << "elements nested deeper than 4 levels";
    limits = TrackFileLimits();
    limits.maxBytes = 80;
    QTest::newRow("bytes") << points << limits << 1 << 2 << 0 << "the file is larger than 80 bytes";

    // A tag of many attributes would cost the XML reader time in the square of their count.
    QByteArray heavyPoint = "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"1\"/><trkpt lat=\"47.1\" lon=\"11.1\"";
    for (int i = 0; i < 40000; ++i)
        heavyPoint += " a" + QByteArray::number(i) + "=\"1\"";
    heavyPoint += "/></trkseg></trk></gpx>";
    QTest::newRow("tag of 40000 attributes")
        << heavyPoint << TrackFileLimits() << 1 << 1 << 0 << "a tag is longer than 65536 bytes";
    const QByteArray longText(100000, 'x');
    QTest::newRow("long texts are no tags") << QByteArray(
        "<gpx><trk><desc>" + longText + "</desc><cmt><![CDATA[<b " + longText + "]]></cmt><!-- " + longText
        + " --><trkseg><trkpt lat=\"1\" lon=\"1\" a=\">" + longText.left(1000) + "\"/></trkseg></trk></gpx>")
                                            << TrackFileLimits() << 1 << 1 << 0 << "";
}

void TestGpxReading::limits()
{
    QFETCH(QByteArray, document);
    QFETCH(TrackFileLimits, limits);
    QFETCH(int, segments);
    QFETCH(int, points);
    QFETCH(int, waypoints);
    QFETCH(QString, error);

    const ReadResult result = readGpx(document, QStringLiteral("walk"), -1, limits);
    QVERIFY(result.track);
    QCOMPARE(result.track->trackSegments()->count(), segments);
    QCOMPARE(result.track->getTrackPointCount(), points);
    QCOMPARE(result.track->waypointsSource()->count(), waypoints);
    QVERIFY2(error.isEmpty() ? result.error.isEmpty() : result.error.endsWith(error), qPrintable(result.error));
    QVERIFY(result.track->trackPointsLoaded());
}

void TestGpxReading::everyPrefix()
{
    // Cut at every byte, a file reads without a crash or a leak into a track or into null.
    for (const QString &name : {QStringLiteral("gpx/read_garmin.gpx"), QStringLiteral("gpx/read_waypoints.gpx")}) {
        const QString failure = readEveryPrefix([] { return new GpxTrackReader(); }, trackFixture(name), "</gpx>");
        QVERIFY2(failure.isEmpty(), qPrintable(name + QStringLiteral(": ") + failure));
    }
}

QTEST_GUILESS_MAIN(TestGpxReading)
#include "tst_gpxreading.moc"
