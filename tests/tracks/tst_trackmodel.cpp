// The track model: segment statistics, the point comparator, point indexes, distances,
// viewport, drawing indicator, flag and routing maps, copies and the track lists.

#include <QAbstractItemModelTester>
#include <QGeoRectangle>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include "tracks/sortedtracklist.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"

namespace {

TrackSegment *segmentOf(const QList<QGeoCoordinate> &coordinates, qint64 startMs = 0, qint64 stepMs = 1000)
{
    auto *segment = new TrackSegment();
    qint64 ms = startMs;
    for (const QGeoCoordinate &c : coordinates) {
        segment->points().append(new TrackPoint(c, QDateTime::fromMSecsSinceEpoch(ms)));
        ms += stepMs;
    }
    return segment;
}

Track *trackOf(const QList<TrackSegment *> &segments)
{
    auto *track = new Track(QDateTime::fromMSecsSinceEpoch(0), "t", QString(), 0, 0, 0);
    track->trackSegments()->append(segments);
    return track;
}

} // namespace

class TestTrackModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RoutingInstruction::registerMetaType(); }
    void segmentStatistics_data();
    void segmentStatistics();
    void ascentNeedsDistanceAndHeight();
    void pointComparatorIsStrictWeakOrder();
    void pointIndexes();
    void pointDistancesPerSegment();
    void viewport();
    void drawingIndicator();
    void flagsMap();
    void routingMap();
    void cloneKeepsEverything();
    void trackList();
    void sortedTrackList();
};

void TestTrackModel::segmentStatistics_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<qint64>("stepMs");
    QTest::addColumn<qlonglong>("duration");
    QTest::addColumn<float>("avgSpeed");
    QTest::newRow("empty") << 0 << qint64(1000) << qlonglong(0) << 0.0f;
    QTest::newRow("one point") << 1 << qint64(1000) << qlonglong(0) << 0.0f;
    QTest::newRow("same time") << 3 << qint64(0) << qlonglong(0) << 0.0f;
    QTest::newRow("backwards") << 2 << qint64(-1000) << qlonglong(-1000) << -36.0f;
    QTest::newRow("ten metres a second") << 3 << qint64(1000) << qlonglong(2000) << 36.0f;
}

void TestTrackModel::segmentStatistics()
{
    QFETCH(int, points);
    QFETCH(qint64, stepMs);
    QFETCH(qlonglong, duration);
    QFETCH(float, avgSpeed);
    QList<QGeoCoordinate> coordinates;
    for (int i = 0; i < points; ++i)
        coordinates.append(QGeoCoordinate(0, i * 0.001));
    QScopedPointer<TrackSegment> segment(segmentOf(coordinates, 1000000, stepMs));
    for (int i = 1; i < points; ++i)
        segment->points().at(i)->distance = 10;
    segment->updateStatistics();
    QCOMPARE(segment->duration(), duration);
    QCOMPARE(segment->distance(), float(qMax(0, points - 1) * 10));
    QCOMPARE(segment->avg_speed(), avgSpeed);
    QCOMPARE(segment->time().isValid(), points > 0);
}

void TestTrackModel::ascentNeedsDistanceAndHeight()
{
    QList<QGeoCoordinate> coordinates;
    for (int i = 0; i < 7; ++i)
        coordinates.append(QGeoCoordinate(0, 0, 100 + i));
    coordinates.append(QGeoCoordinate(0, 0));
    QScopedPointer<TrackSegment> segment(segmentOf(coordinates));
    for (int i = 1; i < segment->points().size(); ++i)
        segment->points().at(i)->distance = 4;
    segment->updateStatistics();
    // Counted at point 5 (20 m, 5 m up); point 6 is 4 m further and 1 m higher: not yet;
    // a point without altitude never counts.
    QCOMPARE(segment->ascent(), 5.0f);
    QCOMPARE(segment->descent(), 0.0f);
}

void TestTrackModel::pointComparatorIsStrictWeakOrder()
{
    TrackPoint a(QGeoCoordinate(1, 5));
    TrackPoint b(QGeoCoordinate(1, 9));
    TrackPoint c(QGeoCoordinate(2, 10));
    QVERIFY(!trackPointLessThan(&a, &b));
    QVERIFY(!trackPointLessThan(&b, &a));
    QVERIFY(trackPointLessThan(&a, &c));
    QVERIFY(!trackPointLessThan(&a, &a));
    QList<TrackPoint *> points;
    QRandomGenerator random(42);
    for (int i = 0; i < 2000; ++i)
        points.append(new TrackPoint(QGeoCoordinate(random.bounded(20), random.bounded(360) - 180)));
    std::sort(points.begin(), points.end(), trackPointLessThan);
    for (int i = 1; i < points.size(); ++i) {
        QVERIFY(!trackPointLessThan(points.at(i), points.at(i - 1)));
        // Whenever both coordinates are larger, the point comes later.
        const TrackPoint *p = points.at(i - 1);
        const TrackPoint *q = points.at(i);
        QVERIFY(!(q->latitude() < p->latitude() && q->longitude() < p->longitude()));
    }
    qDeleteAll(points);
}

void TestTrackModel::pointIndexes()
{
    QScopedPointer<Track> track(trackOf({segmentOf({{0, 0}, {0, 1}, {0, 2}}), segmentOf({{1, 0}, {1, 1}, {1, 2}})}));
    QCOMPARE(track->getTrackPointCount(), 6);
    TrackPoint *fourth = track->getTrackPointAtIndex(3);
    QCOMPARE(fourth, track->trackSegments()->at(1)->points().first());
    QCOMPARE(track->getIndexForTrackPoint(fourth), 3);
    QVERIFY(!track->getTrackPointAtIndex(6));
    QVERIFY(!track->getTrackPointAtIndex(-1));
    TrackPoint foreign;
    QCOMPARE(track->getIndexForTrackPoint(&foreign), -1);
    QCOMPARE(track->getSegmentForPoint(fourth), track->trackSegments()->at(1));
    QCOMPARE(track->getGeoPath().size(), 6);
    QScopedPointer<Track> emptyFirst(trackOf({new TrackSegment(), segmentOf({{1, 1}})}));
    QVERIFY(!emptyFirst->getTrackStart());
}

void TestTrackModel::pointDistancesPerSegment()
{
    QScopedPointer<Track> track(trackOf({segmentOf({{0, 0}, {0, 0.01}}), segmentOf({{0, 0.02}, {0, 0.03}})}));
    track->updatePointDistances();
    QCOMPARE(track->getTrackPointAtIndex(0)->distance, 0.0f);
    QCOMPARE(track->getTrackPointAtIndex(1)->distance, float(QGeoCoordinate(0, 0).distanceTo(QGeoCoordinate(0, 0.01))));
    QCOMPARE(track->getTrackPointAtIndex(2)->distance, 0.0f);
    QSignalSpy distance(track.data(), &Track::distanceChanged);
    QSignalSpy duration(track.data(), &Track::durationChanged);
    track->updateStatistics(true);
    QCOMPARE(distance.count(), 1);
    QCOMPARE(duration.count(), 1);
    QCOMPARE(track->duration(), qlonglong(2000));
}

void TestTrackModel::viewport()
{
    QScopedPointer<Track> empty(trackOf({}));
    QVERIFY(!empty->getTrackViewport().isValid());
    QScopedPointer<Track> track(trackOf({segmentOf({{10, 20}, {12, 18}})}));
    track->waypointsSource()->append(new TrackWaypoint(QGeoCoordinate(9, 25)));
    QCOMPARE(QGeoRectangle(track->getTrackViewport()), QGeoRectangle(QGeoCoordinate(12, 18), QGeoCoordinate(9, 25)));
}

void TestTrackModel::drawingIndicator()
{
    QScopedPointer<Track> track(trackOf({segmentOf({{0, 0}, {0, 1}})}));
    track->setDrawingIndicatorIndex(1);
    QCOMPARE(track->drawingIndicatorInfo()->index(), 1);
    track->selectNextPoint();
    QCOMPARE(track->drawingIndicatorInfo()->index(), 1);
    track->selectPreviousPoint();
    QCOMPARE(track->drawingIndicatorInfo()->position(), QGeoCoordinate(0, 0));
    track->unloadData();
    track->setDrawingIndicatorIndex(5);
    QCOMPARE(track->drawingIndicatorInfo()->index(), -1);
    QCOMPARE(track->drawingIndicatorInfo()->position(), QGeoCoordinate(0, 0));
}

void TestTrackModel::flagsMap()
{
    QScopedPointer<Track> track(trackOf({}));
    QSignalSpy reverse(track.data(), &Track::reverseChanged);
    track->setFlagsFromMap(QVariantMap());
    QCOMPARE(reverse.count(), 0);
    track->setFlagsFromMap({{"reverse", true}, {"rpos", QVariant::fromValue(QGeoCoordinate(1, 2))}});
    QVERIFY(track->reverse());
    QCOMPARE(track->routeStartPosition(), QGeoCoordinate(1, 2));
    track->setFlagsFromMap({{"reverse", true}});
    QCOMPARE(reverse.count(), 1);
    QCOMPARE(track->getFlagsAsMap().value("rpos").value<QGeoCoordinate>(), QGeoCoordinate(1, 2));
}

void TestTrackModel::routingMap()
{
    QScopedPointer<Track> track(trackOf({}));
    RoutingInstruction left(RoutingInstruction::RI_TurnLeft, QGeoCoordinate(1, 1), "l");
    track->setRoutingInstructions({left, RoutingInstruction()});
    QVariantMap map = track->getRoutingInstructionsAsMap();
    QCOMPARE(map.value("ri").toList().size(), 2);
    QVariantList list = map.value("ri").toList();
    list.append(QString("not an instruction"));
    track->setRoutingInstructionsFromMap({{"ri", list}});
    QCOMPARE(track->getRoutingInstructions().size(), 3);
    QCOMPARE(track->getRoutingInstructions().first(), left);
    QCOMPARE(track->getRoutingInstructions().last(), RoutingInstruction());
    track->setRoutingInstructionsFromMap(QVariantMap());
    QVERIFY(track->getRoutingInstructions().isEmpty());
}

void TestTrackModel::cloneKeepsEverything()
{
    QScopedPointer<Track> track(trackOf({segmentOf({{0, 0}, {0, 1}})}));
    track->set_dbRowId(4);
    track->set_folderId(2);
    track->set_reverse(true);
    track->trackSegments()->at(0)->update_dbRowId(8);
    track->trackSegments()->at(0)->points().first()->dbRowId = 9;
    auto *summit = new TrackWaypoint(QGeoCoordinate(3, 3));
    summit->update_name("Summit");
    summit->update_dbRowId(7);
    summit->update_moveable(false);
    summit->update_specialFields({{"gc", 1}});
    track->waypointsSource()->append(summit);
    QScopedPointer<Track> copy(track->clone(false));
    QCOMPARE(copy->dbRowId(), qlonglong(-1));
    QCOMPARE(copy->folderId(), qlonglong(2));
    QVERIFY(copy->reverse());
    QCOMPARE(copy->trackSegments()->at(0)->dbRowId(), qlonglong(-1));
    QCOMPARE(copy->getTrackPointAtIndex(0)->dbRowId, qlonglong(-1));
    QCOMPARE(copy->waypointsSource()->count(), 1);
    // Waypoints are copied as new, movable points without special fields.
    const TrackWaypoint *copiedSummit = copy->waypointsSource()->at(0);
    QVERIFY(copiedSummit != summit);
    QCOMPARE(copiedSummit->name(), QString("Summit"));
    QCOMPARE(copiedSummit->position(), QGeoCoordinate(3, 3));
    QCOMPARE(copiedSummit->dbRowId(), qlonglong(-1));
    QVERIFY(copiedSummit->moveable());
    QVERIFY(copiedSummit->specialFields().isEmpty());
    QScopedPointer<Track> kept(track->clone(true));
    QCOMPARE(kept->getTrackPointAtIndex(0)->dbRowId, qlonglong(9));
    QCOMPARE(kept->trackSegments()->at(0)->dbRowId(), qlonglong(8));
}

void TestTrackModel::trackList()
{
    TrackList list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Track *a = trackOf({});
    Track *b = trackOf({});
    a->set_dbRowId(3);
    b->set_dbRowId(3);
    list.append(QList<Track *>{a, b});
    QCOMPARE(list.getTrackWithId(3), a);
    QVERIFY(!list.getTrackWithId(4));
    QSignalSpy spy(b, &Track::checkedChanged);
    a->set_checked(true);
    list.setAllChecked(true);
    QCOMPARE(spy.count(), 1);
}

void TestTrackModel::sortedTrackList()
{
    TrackList list;
    SortedTrackList view;
    view.setSourceModel(&list);
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto add = [&list](const QString &name, qint64 ms, float distance, qlonglong folder, qlonglong category) {
        auto *track = new Track(QDateTime::fromMSecsSinceEpoch(ms), name, QString(), 0, distance, category);
        track->set_folderId(folder);
        list.append(track);
    };
    add("Alpha Tour", 1000, 5, 5, 1);
    add("beta", 3000, 1, 5, 2);
    add("Gamma", 3000, 2, 6, 2);
    QCOMPARE(view.get(0)->name(), QString("Gamma"));
    QCOMPARE(view.get(2)->name(), QString("Alpha Tour"));
    QVERIFY(!view.get(3));
    view.set_searchPattern("TOUR");
    QCOMPARE(view.rowCount(), 1);
    view.set_searchPattern(QString());
    view.update_folderId(5);
    QCOMPARE(view.rowCount(), 2);
    view.update_categoryId(2);
    QCOMPARE(view.rowCount(), 1);
    QCOMPARE(view.get(0)->name(), QString("beta"));
    view.update_folderId(-1);
    view.update_categoryId(-1);
    QSignalSpy spy(&view, &SortedTrackList::sortTypeChanged);
    view.setSorting(SortedTrackList::ST_Distance, true);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(view.get(0)->name(), QString("beta"));
    QVERIFY(view.set_sortType(SortedTrackList::ST_Name));
    QCOMPARE(view.get(0)->name(), QString("Alpha Tour"));
}

QTEST_GUILESS_MAIN(TestTrackModel)
#include "tst_trackmodel.moc"
