// Moving, removing and adding the points of a stored track through the track manager: the
// points, their distances and times, the statistics, the stored rows and the track's signals,
// each with a database of its own; altitudes come from a fake elevation provider.

#include <QGeoRectangle>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "app/abstractmanager.h"
#include "core/storage/databasemanager.h"
#include "core/storage/storagetesthelpers.h"
#include "settings/globalsettings.h"
#include "support/fakeelevationdataprovider.h"
#include "support/testwait.h"
#include "tracks/track.h"
#include "tracks/trackdrawingindicatorinfo.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackmanagertestsupport.h"
#include "tracks/trackpoint.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "ui/translator.h"

namespace {

const QDateTime START = trackmanagertest::startTime();

// A position off the line of the test tracks, with an altitude that asks for no look-up.
const QGeoCoordinate MOVED(47.5, 8.5, 500.0);

using Sizes = QList<int>;

double distance(const TrackPoint *a, const TrackPoint *b)
{
    return float(a->distanceTo(*b));
}

} // namespace

class TestTrackPointEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        qRegisterMetaType<QGeoCoordinate>();
        m_settings = GlobalSettings::instance();
        QVERIFY(m_settings);
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_database = std::make_unique<DatabaseManager>(m_dir->filePath(QStringLiteral("maindb.sqlite")));
        QVERIFY(m_database->isOpen());
        trackmanagertest::resetTrackSettings(m_settings);
        m_manager = std::make_unique<TrackManager>(m_database.get());
        TRY_VERIFY(!m_manager->isLoadingTracks());
    }

    void cleanup()
    {
        AbstractElevationDataProvider::setFactory(nullptr);
        m_manager.reset();
        m_database.reset();
    }

    void updateTrackPoint_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("found");
        QTest::newRow("first point keeps its distance") << Sizes{3, 2} << 0 << true;
        QTest::newRow("middle point") << Sizes{3, 2} << 1 << true;
        QTest::newRow("first point of a later segment") << Sizes{3, 2} << 3 << true;
        QTest::newRow("last point") << Sizes{3, 2} << 4 << true;
        QTest::newRow("past the end") << Sizes{3, 2} << 5 << false;
        QTest::newRow("negative") << Sizes{3, 2} << -1 << false;
    }
    void updateTrackPoint()
    {
        QFETCH(Sizes, sizes);
        QFETCH(int, index);
        QFETCH(bool, found);
        Track *track = makeTrack(sizes);
        const QList<TrackPoint> before = copies(track);
        QSignalSpy updated(track, &Track::trackPointUpdated);
        if (!found)
            QTest::ignoreMessage(QtWarningMsg, "updateTrackPoint: trackpoint not found");

        m_manager->updateTrackPoint(track, MOVED, index);

        if (!found) {
            QCOMPARE(copies(track), before);
            QCOMPARE(updated.count(), 0);
            verifyStored(track);
            return;
        }
        const QList<TrackPoint *> points = track->getAllPoints();
        TrackPoint *moved = points.at(index);
        QCOMPARE(moved->latitude(), MOVED.latitude());
        QCOMPARE(moved->longitude(), MOVED.longitude());
        QCOMPARE(moved->altitude(), before.at(index).altitude());
        QCOMPARE(moved->time, before.at(index).time);
        if (index == 0)
            QCOMPARE(moved->distance, before.at(0).distance);
        else
            QCOMPARE(double(moved->distance), distance(moved, points.at(index - 1)));
        if (index + 1 < points.size())
            QCOMPARE(double(points.at(index + 1)->distance), distance(points.at(index + 1), moved));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated.at(0).at(0).value<QGeoCoordinate>(), MOVED);
        QCOMPARE(updated.at(0).at(1).toInt(), index);
        QCOMPARE(track->drawingIndicatorInfo()->position(), MOVED);
        verifyStored(track);
    }

    void removeTrackPoint_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("marked");
        QTest::newRow("the only point") << Sizes{1} << 0 << -1;
        QTest::newRow("the first point") << Sizes{3, 2} << 0 << 0;
        QTest::newRow("the last point") << Sizes{3, 2} << 4 << 3;
        QTest::newRow("the first point of a segment") << Sizes{3, 2} << 3 << 3;
        QTest::newRow("the only point of a later segment") << Sizes{3, 1} << 3 << 2;
        QTest::newRow("past the end") << Sizes{3, 2} << 5 << -2;
    }
    void removeTrackPoint()
    {
        QFETCH(Sizes, sizes);
        QFETCH(int, index);
        QFETCH(int, marked);
        Track *track = makeTrack(sizes);
        track->setDrawingIndicatorIndex(0);
        const QList<TrackPoint> before = copies(track);
        QSignalSpy removed(track, &Track::trackPointRemoved);
        if (marked == -2) {
            QTest::ignoreMessage(QtWarningMsg, "removeTrackPoint: trackpoint not found");
            m_manager->removeTrackPoint(track, index);
            QCOMPARE(copies(track), before);
            QCOMPARE(removed.count(), 0);
            QCOMPARE(track->drawingIndicatorInfo()->index(), 0);
            verifyStored(track);
            return;
        }

        m_manager->removeTrackPoint(track, index);

        QList<TrackPoint> expected = before;
        expected.removeAt(index);
        const QList<TrackPoint *> points = track->getAllPoints();
        QCOMPARE(points.size(), expected.size());
        for (int i = 0; i < points.size(); ++i)
            QCOMPARE(points.at(i)->coordinate(), expected.at(i).coordinate());
        if (index < points.size())
            QCOMPARE(double(points.at(index)->distance),
                     index > 0 ? distance(points.at(index), points.at(index - 1)) : 0.0);
        QCOMPARE(track->trackSegments()->count(), sizes.size());
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).toInt(), index);
        QCOMPARE(track->drawingIndicatorInfo()->index(), marked);
        verifyStored(track);
    }

    void addTrackPoint_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("added");
        QTest::newRow("at the point count") << Sizes{3, 2} << 5 << 5;
        QTest::newRow("with -1") << Sizes{3, 2} << -1 << 5;
        QTest::newRow("far past the end") << Sizes{3, 2} << 99 << 5;
        QTest::newRow("before the first point") << Sizes{3, 2} << 0 << 0;
        QTest::newRow("between two points") << Sizes{3, 2} << 1 << 1;
        QTest::newRow("before the first point of a later segment") << Sizes{3, 2} << 3 << 3;
        QTest::newRow("to a track without segments") << Sizes{} << 0 << 0;
        QTest::newRow("to an empty last segment") << Sizes{2, 0} << -1 << 2;
    }
    void addTrackPoint()
    {
        QFETCH(Sizes, sizes);
        QFETCH(int, index);
        QFETCH(int, added);
        Track *track = makeTrack(sizes);
        const QList<TrackPoint> before = copies(track);
        const qlonglong duration = track->duration();
        QSignalSpy addedSpy(track, &Track::trackPointAdded);
        const QDateTime callTime = QDateTime::currentDateTime();

        m_manager->addTrackPoint(track, MOVED, index);

        const QList<TrackPoint *> points = track->getAllPoints();
        QCOMPARE(points.size(), before.size() + 1);
        TrackPoint *point = points.at(added);
        QCOMPARE(point->coordinate(), MOVED);
        QVERIFY(point->dbRowId > 0);
        QCOMPARE(point->speed, 0.0f);
        const bool appended = index < 0 || index >= before.size();
        const TrackSegment *segment = track->getSegmentForPoint(point);
        const bool firstOfSegment = segment->points().constFirst() == point;
        if (!appended) {
            // Inserted before the point that was at index, one second before it.
            QCOMPARE(point->time, before.at(index).time.addSecs(-1));
            QCOMPARE(double(point->distance), index > 0 ? distance(point, points.at(index - 1)) : 0.0);
            QCOMPARE(double(points.at(added + 1)->distance), distance(points.at(added + 1), point));
            // Between two points one second apart the new one takes the earlier one's time.
            if (!firstOfSegment)
                QCOMPARE(track->duration(), duration);
        } else if (firstOfSegment) {
            QVERIFY(point->time >= callTime.addSecs(-1));
            QVERIFY(point->time <= QDateTime::currentDateTime());
            QCOMPARE(point->distance, 0.0f);
        } else {
            const TrackPoint *last = points.at(added - 1);
            QCOMPARE(point->time, last->time.addSecs(1));
            QCOMPARE(double(point->distance), distance(point, last));
        }
        QCOMPARE(track->trackSegments()->count(), qMax(1, sizes.size()));
        QVERIFY(track->trackSegments()->at(0)->dbRowId() > 0);
        QCOMPARE(addedSpy.count(), 1);
        QCOMPARE(addedSpy.at(0).at(0).value<QGeoCoordinate>(), MOVED);
        QCOMPARE(addedSpy.at(0).at(1).toInt(), added);
        QCOMPARE(track->drawingIndicatorInfo()->index(), added);
        verifyStored(track);
    }

    // A position without an altitude, or with exactly 0, asks the elevation data for its
    // altitude; an answer of -10000 or less, no number or a cancel keeps the position.
    void altitudeLookUp_data()
    {
        QTest::addColumn<QGeoCoordinate>("position");
        QTest::addColumn<double>("answer");
        QTest::addColumn<bool>("canceled");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<double>("altitude");
        const QGeoCoordinate flat(47.5, 8.5);
        const QGeoCoordinate zero(47.5, 8.5, 0.0);
        const double nan = qQNaN();
        QTest::newRow("2D, found") << flat << 812.5 << false << true << 812.5;
        QTest::newRow("altitude 0, found") << zero << 812.5 << false << true << 812.5;
        QTest::newRow("2D, -10000") << flat << -10000.0 << false << true << nan;
        QTest::newRow("altitude 0, -10000") << zero << -10000.0 << false << true << 0.0;
        QTest::newRow("altitude 0, no data") << zero << AbstractElevationDataProvider::NO_DATA << false << true << 0.0;
        QTest::newRow("altitude 0, not a number") << zero << nan << false << true << 0.0;
        QTest::newRow("altitude 0, canceled") << zero << 812.5 << true << true << 0.0;
        QTest::newRow("just above -10000") << zero << -9999.0 << false << true << -9999.0;
        QTest::newRow("an altitude of its own") << MOVED << 812.5 << false << false << 500.0;
    }
    void altitudeLookUp()
    {
        QFETCH(QGeoCoordinate, position);
        QFETCH(double, answer);
        QFETCH(bool, canceled);
        QFETCH(bool, asked);
        QFETCH(double, altitude);
        QList<FakeElevationDataProvider *> created;
        AbstractElevationDataProvider::setFactory(FakeElevationDataProvider::factory({answer}, canceled, &created));
        Track *track = makeTrack({2});
        QSignalSpy added(track, &Track::trackPointAdded);

        m_manager->addTrackPoint(track, position, 1);

        if (!asked) {
            QCOMPARE(created.size(), 0);
            QCOMPARE(added.count(), 1);
        } else {
            QCOMPARE(created.size(), 1);
            QPointer<FakeElevationDataProvider> provider = created.first();
            QCOMPARE(provider->parent(), m_manager.get());
            QCOMPARE(provider->silentMode(), true);
            QCOMPARE(provider->requests().size(), 1);
            QCOMPARE(provider->requests().at(0), QList<QGeoCoordinate>{position});
            QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(provider.isNull(), 20000);
        }
        const TrackPoint *point = track->getTrackPointAtIndex(1);
        QCOMPARE(point->latitude(), position.latitude());
        QCOMPARE(point->longitude(), position.longitude());
        if (std::isnan(altitude))
            QVERIFY(std::isnan(point->altitude()));
        else
            QCOMPARE(point->altitude(), altitude);
        verifyStored(track);
    }

    // A track destroyed before the answer gets nothing; the provider still goes.
    void altitudeForDestroyedTrack()
    {
        QList<FakeElevationDataProvider *> created;
        AbstractElevationDataProvider::setFactory(FakeElevationDataProvider::factory({812.5}, false, &created));
        Track *track = makeTrack({2});
        m_manager->addTrackPoint(track, QGeoCoordinate(47.5, 8.5), -1);
        QCOMPARE(created.size(), 1);
        QPointer<FakeElevationDataProvider> provider = created.first();
        const QPointer<Track> guard(track);
        m_manager->trackListSource()->remove(track);
        delete guard.data();
        QTRY_VERIFY_WITH_TIMEOUT(provider.isNull(), 20000);
    }

    // The shortcuts of the drawing tools work on the track of lastEditTrackId at its marked
    // point; without that track they do nothing.
    void shortcuts_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("marked");
        QTest::addColumn<int>("added");
        QTest::newRow("no edited track") << false << 1 << -1;
        QTest::newRow("nothing marked") << true << -1 << 0;
        QTest::newRow("middle point marked") << true << 1 << 2;
        QTest::newRow("last point marked") << true << 2 << 3;
    }
    void shortcuts()
    {
        QFETCH(bool, edited);
        QFETCH(int, marked);
        QFETCH(int, added);
        Track *track = makeTrack({3});
        m_settings->update_lastEditTrackId(edited ? track->dbRowId() : track->dbRowId() + 100);
        track->drawingIndicatorInfo()->update_index(marked);
        QSignalSpy addedSpy(track, &Track::trackPointAdded);

        m_manager->addPointToCurrentEditedTrack(MOVED);

        QCOMPARE(addedSpy.count(), added >= 0 ? 1 : 0);
        if (added >= 0)
            QCOMPARE(track->getTrackPointAtIndex(added)->coordinate(), MOVED);

        Track *other = makeTrack({3});
        track->drawingIndicatorInfo()->update_index(marked);
        if (edited && marked < 0)
            QTest::ignoreMessage(QtWarningMsg, "removeTrackPoint: trackpoint not found");
        const int count = track->getTrackPointCount();
        m_manager->removeCurrentEditingPoint();
        QCOMPARE(count - track->getTrackPointCount(), edited && marked >= 0 ? 1 : 0);
        QCOMPARE(other->getTrackPointCount(), 3);
        verifyStored(track);
    }

    // An edit whose store the database refuses says so, naming the track, and the track shows
    // what is stored again: its points as before the edit, no signal of the edit.
    void refusedStoreShowsTheError_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("move") << QStringLiteral("move");
        QTest::newRow("remove") << QStringLiteral("remove");
        QTest::newRow("add") << QStringLiteral("add");
    }
    void refusedStoreShowsTheError()
    {
        QFETCH(QString, edit);
        Track *track = makeTrack({3, 2});
        track->setDrawingIndicatorIndex(4);
        const QList<TrackPoint> before = copies(track);
        const float distance = track->distance();
        storagetest::execute(
            m_dir->filePath(QStringLiteral("maindb.sqlite")),
            "CREATE TRIGGER keep_track BEFORE UPDATE ON TRACKS BEGIN SELECT RAISE(ABORT, 'full'); END;");
        QSignalSpy messages(m_manager.get(), &AbstractManager::showMessageDialog);
        QSignalSpy reloaded(track, &Track::trackReloadPath);
        QSignalSpy updated(track, &Track::trackPointUpdated);
        QSignalSpy removed(track, &Track::trackPointRemoved);
        QSignalSpy added(track, &Track::trackPointAdded);

        if (edit == QLatin1String("move"))
            m_manager->updateTrackPoint(track, MOVED, 1);
        else if (edit == QLatin1String("remove"))
            m_manager->removeTrackPoint(track, 4);
        else
            m_manager->addTrackPoint(track, MOVED, 1);

        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0),
                 QVariantList({Translator::instance()->strError(),
                               QStringLiteral("The changes to 'edited' could not be saved; the track shows what is "
                                              "stored.")}));
        QCOMPARE(updated.count() + removed.count() + added.count(), 0);
        QCOMPARE(reloaded.count(), 1);
        QCOMPARE(copies(track), before);
        QCOMPARE(track->trackSegments()->count(), 2);
        QCOMPARE(track->distance(), distance);
        QCOMPARE(track->drawingIndicatorInfo()->index(), 4);
        QCOMPARE(track->drawingIndicatorInfo()->position(), before.at(4).coordinate());
        verifyStored(track);
    }

    // Every change is stored at once: a new manager on the same database finds it.
    void survivesRestart()
    {
        Track *track = makeTrack({3});
        const qlonglong id = track->dbRowId();
        m_manager->updateTrackPoint(track, MOVED, 1);
        m_manager->addTrackPoint(track, QGeoCoordinate(47.6, 8.6, 300.0), -1);
        m_manager->removeTrackPoint(track, 0);
        const QList<TrackPoint> expected = copies(track);
        m_manager.reset();

        const auto stored = trackmanagertest::storedTrack(m_database.get(), id);
        QCOMPARE(copies(stored.get()).size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(stored->getTrackPointAtIndex(i)->coordinate(), expected.at(i).coordinate());
    }

    // The handles of the edited track: the points inside the region, at most limit of them,
    // those nearest the marked point (which is always one of them), in point order.
    void handles_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("marked");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("expected");
        const auto range = [](int first, int last) {
            QList<int> indices;
            for (int i = first; i <= last; ++i)
                indices.append(i);
            return indices;
        };
        QTest::newRow("all visible") << 20 << 3 << 0 << 19 << 500 << range(0, 19);
        QTest::newRow("part visible") << 20 << 7 << 5 << 9 << 500 << range(5, 9);
        QTest::newRow("marked outside") << 20 << 15 << 5 << 9 << 500 << range(5, 9) + QList<int>{15};
        QTest::newRow("nearest the marked") << 5000 << 2500 << 0 << 4999 << 500 << range(2250, 2749);
        QTest::newRow("nearest the marked at the start") << 5000 << 0 << 0 << 4999 << 500 << range(0, 499);
        QTest::newRow("nothing marked") << 5000 << -1 << 0 << 4999 << 500 << QList<int>();
        QTest::newRow("limit 1") << 20 << 3 << 0 << 19 << 1 << QList<int>{3};
    }
    void handles()
    {
        QFETCH(int, points);
        QFETCH(int, marked);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, limit);
        QFETCH(QList<int>, expected);
        Track *track = makeTrack({points});
        track->setDrawingIndicatorIndex(marked);
        const QList<QGeoCoordinate> line = trackmanagertest::line(points);
        // A rectangle just around the points from..to of the test line (north-east steps).
        const QGeoRectangle region(QGeoCoordinate(line.at(to).latitude() + 0.0004, line.at(from).longitude() - 0.0004),
                                   QGeoCoordinate(line.at(from).latitude() - 0.0004, line.at(to).longitude() + 0.0004));
        const QVariantList handles = m_manager->getTrackPointHandles(track, region, limit);
        QList<int> indices;
        for (const QVariant &handle : handles) {
            const QVariantMap map = handle.toMap();
            indices.append(map.value(QStringLiteral("index")).toInt());
            QCOMPARE(map.value(QStringLiteral("coordinate")).value<QGeoCoordinate>(),
                     track->getTrackPointAtIndex(indices.last())->coordinate());
        }
        QVERIFY(std::is_sorted(indices.begin(), indices.end()));
        if (marked < 0) {
            // Without a marked point the nearest to the region's centre.
            QCOMPARE(indices.size(), limit);
            QVERIFY(indices.first() >= 2200 && indices.last() <= 2800);
        } else if (points > limit && marked > 0) {
            // The two neighbours 250 points away are equally near: either may come.
            QCOMPARE(indices.size(), limit);
            QVERIFY(indices.contains(marked));
            QVERIFY(indices.first() >= marked - 250 && indices.last() <= marked + 250);
        } else {
            QCOMPARE(indices, expected);
        }
        QVERIFY(m_manager->getTrackPointHandles(nullptr, region, limit).isEmpty());
    }

private:
    // A stored track listed in the manager, its details loaded: one segment per size, with
    // points along the test line one second apart, distances and statistics computed.
    Track *makeTrack(const Sizes &sizes)
    {
        auto *track = new Track(START, QStringLiteral("edited"), QString(), 0, 0, -1);
        const QList<QGeoCoordinate> line = trackmanagertest::line(std::accumulate(sizes.begin(), sizes.end(), 0));
        int next = 0;
        for (int size : sizes) {
            auto *segment = new TrackSegment();
            for (int i = 0; i < size; ++i, ++next)
                segment->points().append(new TrackPoint(line.at(next), START.addSecs(next)));
            track->trackSegments()->append(segment);
        }
        track->updatePointDistances();
        track->updateStatistics(true);
        track->update_trackPointsLoaded(true);
        track->update_waypointsLoaded(true);
        if (!m_database->saveCompleteTrack(track))
            qWarning("saveCompleteTrack failed");
        m_manager->trackListSource()->append(track);
        return track;
    }

    static QList<TrackPoint> copies(const Track *track)
    {
        QList<TrackPoint> points;
        for (const TrackPoint *point : track->getAllPoints())
            points.append(*point);
        return points;
    }

    // The stored rows hold what the track holds in memory: its totals, every segment with
    // its totals and every point with its values and distance.
    void verifyStored(Track *track)
    {
        bool ok = false;
        const QList<TrackSegment *> segments = m_database->loadTrackSegments(track->dbRowId(), &ok);
        QVERIFY(ok);
        QCOMPARE(segments.size(), track->trackSegments()->count());
        for (int s = 0; s < segments.size(); ++s) {
            TrackSegment *memory = track->trackSegments()->at(s);
            QCOMPARE(segments.at(s)->dbRowId(), memory->dbRowId());
            QCOMPARE(segments.at(s)->distance(), memory->distance());
            QCOMPARE(segments.at(s)->duration(), memory->duration());
            const QList<TrackPoint *> stored = m_database->loadSegmentPoints(memory->dbRowId(), &ok);
            QVERIFY(ok);
            QCOMPARE(stored.size(), memory->points().size());
            for (int p = 0; p < stored.size(); ++p) {
                const TrackPoint *inMemory = memory->points().at(p);
                QCOMPARE(stored.at(p)->dbRowId, inMemory->dbRowId);
                QCOMPARE(stored.at(p)->latitude(), inMemory->latitude());
                QCOMPARE(stored.at(p)->longitude(), inMemory->longitude());
                QCOMPARE(stored.at(p)->distance, inMemory->distance);
                QCOMPARE(stored.at(p)->time, inMemory->time);
            }
            qDeleteAll(stored);
        }
        qDeleteAll(segments);
        const QList<Track *> tracks = m_database->loadTracks(&ok);
        for (Track *stored : tracks) {
            if (stored->dbRowId() == track->dbRowId()) {
                QCOMPARE(stored->distance(), track->distance());
                QCOMPARE(stored->duration(), track->duration());
            }
        }
        qDeleteAll(tracks);
    }

    GlobalSettings *m_settings = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
    std::unique_ptr<TrackManager> m_manager;
};

QTEST_MAIN(TestTrackPointEditing)
#include "tst_trackpointediting.moc"
