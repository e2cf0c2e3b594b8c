// The point list model of a track: rows in point-index order across segments, and the exact
// rows announced for every point signal of the track.

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "tracks/track.h"
#include "tracks/trackpoint.h"
#include "tracks/trackpointlistmodelwrapper.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

namespace {

constexpr int LAT = TrackPointListModelWrapper::LatitudeRole;
constexpr int LON = TrackPointListModelWrapper::LongitudeRole;

// Segment s, point p lies at latitude 10 s + p and longitude 100 + p.
TrackSegment *segmentOf(int s, int points)
{
    auto *segment = new TrackSegment();
    for (int p = 0; p < points; ++p)
        segment->points().append(new TrackPoint(QGeoCoordinate(10.0 * s + p, 100.0 + p)));
    return segment;
}

std::unique_ptr<Track> trackOf(const QList<int> &segmentSizes)
{
    auto track = std::make_unique<Track>(QDateTime::fromMSecsSinceEpoch(0), "t", QString(), 0, 0, 0);
    for (int s = 0; s < segmentSizes.size(); ++s)
        track->trackSegments()->append(segmentOf(s, segmentSizes.at(s)));
    return track;
}

QList<int> range(const QSignalSpy &spy)
{
    QList<int> rows;
    for (const QList<QVariant> &call : spy)
        rows << call.at(1).toInt() << call.at(2).toInt();
    return rows;
}

// Every change announced by the model, with the rows it names, and the count signals.
struct Spies {
    explicit Spies(TrackPointListModelWrapper *model)
        : inserted(model, &QAbstractItemModel::rowsInserted)
        , removed(model, &QAbstractItemModel::rowsRemoved)
        , changed(model, &QAbstractItemModel::dataChanged)
        , reset(model, &QAbstractItemModel::modelReset)
        , count(model, &TrackPointListModelWrapper::countChanged)
    {
    }
    QList<int> counts() const
    {
        QList<int> values;
        for (const QList<QVariant> &call : count)
            values << call.first().toInt();
        return values;
    }
    QSignalSpy inserted, removed, changed, reset, count;
};

} // namespace

class TestTrackPointListModelWrapper : public QObject
{
    Q_OBJECT

private slots:
    // Two segments of three points: row 3 is the first point of the second segment.
    void rowsFollowPointIndexAcrossSegments()
    {
        auto track = trackOf({3, 3});
        TrackPointListModelWrapper model(track.get());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.count(), 6);
        QCOMPARE(model.property("count").toInt(), 6);
        QCOMPARE(model.data(model.index(3), LAT).toDouble(), 10.0);
        QCOMPARE(model.data(model.index(3), LON).toDouble(), 100.0);
        QCOMPARE(model.data(model.index(5), LAT).toDouble(), 12.0);
        QCOMPARE(model.data(model.index(2), LON).toDouble(), 102.0);
        QVERIFY(!model.data(model.index(3), Qt::DisplayRole).isValid());
        QCOMPARE(model.get(3), track->trackSegments()->at(1)->points().first());
        QCOMPARE(model.get(-1), nullptr);
        QCOMPARE(model.get(6), nullptr);
        QCOMPARE(model.roleNames().value(257), QByteArray("latitude"));
        QCOMPARE(model.roleNames().value(258), QByteArray("longitude"));
        QCOMPARE(model.roleNames().size(), 2);
    }

    // Empty segments in between take no rows.
    void emptySegmentsTakeNoRows()
    {
        auto track = trackOf({0, 2, 0, 0, 1, 0});
        TrackPointListModelWrapper model(track.get());
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.data(model.index(0), LAT).toDouble(), 10.0);
        QCOMPARE(model.data(model.index(1), LAT).toDouble(), 11.0);
        QCOMPARE(model.data(model.index(2), LAT).toDouble(), 40.0);
    }

    void pointAddedAtZero()
    {
        auto track = trackOf({3, 3});
        TrackPointListModelWrapper model(track.get());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Spies spies(&model);
        const QGeoCoordinate position(-5, -5);
        track->trackSegments()->at(0)->points().prepend(new TrackPoint(position));
        emit track->trackPointAdded(position, 0);
        QCOMPARE(range(spies.inserted), QList<int>({0, 0}));
        QCOMPARE(spies.removed.count(), 0);
        QCOMPARE(spies.counts(), QList<int>({7}));
        QCOMPARE(model.rowCount(), 7);
        QCOMPARE(model.data(model.index(0), LAT).toDouble(), -5.0);
        QCOMPARE(model.data(model.index(4), LAT).toDouble(), 10.0);
    }

    // A recorder appends several points, then announces them one by one: the count grows by
    // one per announcement and every row reads the point it announces.
    void pointsAnnouncedAfterTheyWereAppended()
    {
        auto track = trackOf({2});
        TrackPointListModelWrapper model(track.get());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Spies spies(&model);
        QList<TrackPoint *> &points = track->trackSegments()->at(0)->points();
        for (int i = 0; i < 3; ++i)
            points.append(new TrackPoint(QGeoCoordinate(50 + i, 0)));
        for (int i = 0; i < 3; ++i) {
            emit track->trackPointAdded(points.at(2 + i)->coordinate(), 2 + i);
            QCOMPARE(model.rowCount(), 3 + i);
            QCOMPARE(model.data(model.index(2 + i), LAT).toDouble(), 50.0 + i);
        }
        QCOMPARE(range(spies.inserted), QList<int>({2, 2, 3, 3, 4, 4}));
        QCOMPARE(spies.counts(), QList<int>({3, 4, 5}));
    }

    void pointRemoved()
    {
        auto track = trackOf({3, 3});
        TrackPointListModelWrapper model(track.get());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Spies spies(&model);
        delete track->trackSegments()->at(1)->points().takeFirst();
        emit track->trackPointRemoved(3);
        QCOMPARE(range(spies.removed), QList<int>({3, 3}));
        QCOMPARE(spies.inserted.count(), 0);
        QCOMPARE(spies.counts(), QList<int>({5}));
        QCOMPARE(model.data(model.index(3), LAT).toDouble(), 11.0);
    }

    // A moved point changes what its row shows, both roles, and nothing else.
    void pointUpdated()
    {
        auto track = trackOf({3, 3});
        TrackPointListModelWrapper model(track.get());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Spies spies(&model);
        const QGeoCoordinate moved(47.5, 8.25);
        TrackPoint *point = track->getTrackPointAtIndex(4);
        point->setLatitude(moved.latitude());
        point->setLongitude(moved.longitude());
        emit track->trackPointUpdated(moved, 4);
        QCOMPARE(spies.changed.count(), 1);
        QCOMPARE(spies.changed.first().at(0).toModelIndex().row(), 4);
        QCOMPARE(spies.changed.first().at(1).toModelIndex().row(), 4);
        QCOMPARE(spies.changed.first().at(2).value<QVector<int>>(), QVector<int>({LAT, LON}));
        QCOMPARE(spies.count.count(), 0);
        QCOMPARE(model.data(model.index(4), LAT).toDouble(), 47.5);
        QCOMPARE(model.data(model.index(4), LON).toDouble(), 8.25);
    }

    // Reloads: all rows out, then all rows in, the count 0 in between; an empty range is
    // not announced, the count is always.
    void reload_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QList<int>>("removedRows");
        QTest::addColumn<QList<int>>("insertedRows");
        QTest::newRow("to empty") << QList<int>{3, 3} << QList<int>{} << QList<int>{0, 5} << QList<int>{};
        QTest::newRow("from empty") << QList<int>{} << QList<int>{2, 2} << QList<int>{} << QList<int>{0, 3};
        QTest::newRow("empty to empty") << QList<int>{0} << QList<int>{} << QList<int>{} << QList<int>{};
        QTest::newRow("grown") << QList<int>{2} << QList<int>{2, 25} << QList<int>{0, 1} << QList<int>{0, 26};
    }
    void reload()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(QList<int>, removedRows);
        QFETCH(QList<int>, insertedRows);
        auto track = trackOf(before);
        TrackPointListModelWrapper model(track.get());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Spies spies(&model);
        int countAtInsertion = -1;
        connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [&]() { countAtInsertion = model.rowCount(); });
        track->trackSegments()->clear();
        for (int s = 0; s < after.size(); ++s)
            track->trackSegments()->append(segmentOf(s, after.at(s)));
        emit track->trackReloadPath();
        QCOMPARE(range(spies.removed), removedRows);
        QCOMPARE(range(spies.inserted), insertedRows);
        if (!insertedRows.isEmpty())
            QCOMPARE(countAtInsertion, 0);
        int total = 0;
        for (int size : after)
            total += size;
        QCOMPARE(spies.counts(), QList<int>({total}));
        QCOMPARE(model.rowCount(), total);
        if (total > 0)
            QCOMPARE(model.data(model.index(total - 1), LAT).toDouble(), 10.0 * (after.size() - 1) + after.last() - 1);
    }

    // An announced index that does not fit the rows shown is taken as a reload.
    void indexOutsideTheRowsReloads_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("index");
        QTest::newRow("added past the end") << 0 << 9;
        QTest::newRow("added at -1") << 0 << -1;
        QTest::newRow("removed at the count") << 1 << 6;
    }
    void indexOutsideTheRowsReloads()
    {
        QFETCH(int, signal);
        QFETCH(int, index);
        auto track = trackOf({3, 3});
        TrackPointListModelWrapper model(track.get());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Spies spies(&model);
        if (signal == 0)
            emit track->trackPointAdded(QGeoCoordinate(1, 1), index);
        else
            emit track->trackPointRemoved(index);
        QCOMPARE(range(spies.removed), QList<int>({0, 5}));
        QCOMPARE(range(spies.inserted), QList<int>({0, 5}));
        QCOMPARE(model.rowCount(), 6);
    }

    void updateOutsideTheRowsIsIgnored()
    {
        auto track = trackOf({3});
        TrackPointListModelWrapper model(track.get());
        Spies spies(&model);
        emit track->trackPointUpdated(QGeoCoordinate(1, 1), 3);
        emit track->trackPointUpdated(QGeoCoordinate(1, 1), -1);
        QCOMPARE(spies.changed.count(), 0);
    }

    // A destroyed track leaves the model empty; nothing reads the track afterwards.
    void destroyedTrackEmptiesTheModel()
    {
        auto track = trackOf({3, 3});
        TrackPointListModelWrapper model(track.get());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Spies spies(&model);
        track.reset();
        QCOMPARE(range(spies.removed), QList<int>({0, 5}));
        QCOMPARE(spies.inserted.count(), 0);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.count(), 0);
        QCOMPARE(model.get(0), nullptr);
        QVERIFY(!model.data(model.index(0), LAT).isValid());

        TrackPointListModelWrapper none(nullptr);
        QCOMPARE(none.rowCount(), 0);
        QCOMPARE(none.get(0), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestTrackPointListModelWrapper)

#include "tst_trackpointlistmodelwrapper.moc"
