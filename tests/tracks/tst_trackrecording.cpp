// Recording control of the track manager: which track a recording writes into (without a
// last track, and the four answers of the choice), editingMode in step with the sensor
// manager, and position tracking switched on and off. Positions come from a fake platform
// source through the sensor manager, into a database of the test's own.

#include <QLocale>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "core/storage/databasemanager.h"
#include "core/storage/storagetesthelpers.h"
#include "support/testwait.h"
#include "tracks/sensormanager.h"
#include "tracks/sensortestsupport.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackmanagertestsupport.h"
#include "tracks/trackrecorder.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"

using namespace sensortest;

namespace {

const qint64 T0 = 1717228800000LL; // 2024-06-01 08:00 UTC

QString shortText(const QDateTime &time)
{
    return QLocale::system().toString(time, QLocale::ShortFormat);
}

QList<int> segmentSizes(const Track *track)
{
    QList<int> sizes;
    for (int i = 0; i < track->trackSegments()->count(); ++i)
        sizes.append(track->trackSegments()->at(i)->points().size());
    return sizes;
}

} // namespace

class TestTrackRecording : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(useTestSettingsStore(QStringLiteral("VordanthisTrackRecordingTest")),
                 "run through CTest: the test clears the settings store");
        qRegisterMetaType<ListSelectionObject *>();
        qRegisterMetaType<TrackManager::EditingMode>();
    }

    void init()
    {
        m_settings = resetSettingsAndSources();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_database = std::make_unique<DatabaseManager>(m_dir->filePath(QStringLiteral("maindb.sqlite")));
        QVERIFY(m_database->isOpen());
        m_manager = std::make_unique<TrackManager>(m_database.get());
        m_manager->sensorManager()->setDatabaseManager(m_database.get());
        TRY_VERIFY(!m_manager->isLoadingTracks());
        m_time = T0;
        m_position = 0;
    }

    void cleanup()
    {
        m_manager.reset();
        m_database.reset();
    }

    // Without a listed last track (first use, or that track deleted) a new track named with
    // the current time records at once, on the map as the recorded track.
    void recordingWithoutLastTrack_data()
    {
        QTest::addColumn<qlonglong>("lastEditTrackId");
        QTest::newRow("first use") << -1LL;
        QTest::newRow("last track deleted") << 4711LL;
    }
    void recordingWithoutLastTrack()
    {
        QFETCH(qlonglong, lastEditTrackId);
        m_settings->update_lastEditTrackId(lastEditTrackId);
        QSignalSpy choices(m_manager.get(), &AbstractManager::showListSelectionDialog);
        const QDateTime before = QDateTime::currentDateTime();
        m_manager->toggleRecording();
        const QDateTime after = QDateTime::currentDateTime();

        QCOMPARE(choices.count(), 0);
        QCOMPARE(m_manager->trackListSource()->count(), 1);
        Track *track = m_manager->trackListSource()->at(0);
        QVERIFY2(track->name() == shortText(before) || track->name() == shortText(after), qPrintable(track->name()));
        QCOMPARE(track->loadedInMapType(), Track::LT_TrackRecording);
        QVERIFY(m_manager->loadedTracks()->contains(track));
        QCOMPARE(m_settings->lastEditTrackId(), track->dbRowId());
        QCOMPARE(m_manager->editingMode(), TrackManager::EM_Recording);
        QVERIFY(m_manager->sensorManager()->isRecording());

        record(3);
        QCOMPARE(segmentSizes(track), QList<int>({3}));
        verifyStoredAsInMemory(track);

        m_manager->toggleRecording();
        QCOMPARE(m_manager->editingMode(), TrackManager::EM_Idle);
        QVERIFY(!m_manager->sensorManager()->isRecording());
    }

    // With a last track the user chooses: a new track (the last one stays on the map as a
    // plain track, or leaves it), the last segment continued, or a new segment (an empty last
    // segment is reused). The target is drawn on top and every recorded point is stored under
    // the segment that holds it.
    void choice_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("emptyLastSegment");
        QTest::addColumn<bool>("newTarget");
        QTest::addColumn<int>("lastRole");
        QTest::addColumn<QList<int>>("targetSegments");
        QTest::newRow("new track") << 0 << false << true << int(Track::LT_Track) << QList<int>{2};
        QTest::newRow("new track, last off the map") << 1 << false << true << int(Track::LT_Unloaded) << QList<int>{2};
        QTest::newRow("continue track") << 2 << false << false << int(Track::LT_TrackRecording) << QList<int>{4};
        QTest::newRow("new segment") << 3 << false << false << int(Track::LT_TrackRecording) << QList<int>{2, 2};
        QTest::newRow("new segment, empty last reused")
            << 3 << true << false << int(Track::LT_TrackRecording) << QList<int>{2, 2};
    }
    void choice()
    {
        QFETCH(int, value);
        QFETCH(bool, emptyLastSegment);
        QFETCH(bool, newTarget);
        QFETCH(int, lastRole);
        QFETCH(QList<int>, targetSegments);
        Track *last = lastTrack(emptyLastSegment);
        Track *other = trackmanagertest::storeTrack(m_database.get(), m_manager->trackListSource(), "Other", -1, 2);
        m_manager->loadTrack(other, Track::LT_Track, 1000, false);
        other->set_preferredZIndex(1);

        QSignalSpy choices(m_manager.get(), &AbstractManager::showListSelectionDialog);
        m_manager->toggleRecording();
        QCOMPARE(choices.count(), 1);
        QPointer<ListSelectionObject> choice = choices.first().first().value<ListSelectionObject *>();
        QVERIFY(choice);
        Translator *t = Translator::instance();
        QCOMPARE(choice->title(), t->strStartRecord());
        QCOMPARE(choice->selectionMode(), ListSelectionObject::SM_SingleSelection);
        QCOMPARE(choice->parent(), m_manager.get());
        QList<QPair<QString, int>> rows;
        for (int i = 0; i < choice->rows()->count(); ++i)
            rows.append({choice->rows()->at(i)->label(), choice->rows()->at(i)->value().toInt()});
        const QList<QPair<QString, int>> expectedRows{{t->strNewTrack(), 0},
                                                      {t->strContinueTrack(), 2},
                                                      {t->strNewSegment(), 3},
                                                      {t->strNewTrackUnloadLast(), 1}};
        QCOMPARE(rows, expectedRows);
        QCOMPARE(m_manager->editingMode(), TrackManager::EM_Idle);

        KeyValueItem *selected = nullptr;
        for (int i = 0; i < choice->rows()->count(); ++i) {
            if (choice->rows()->at(i)->value().toInt() == value)
                selected = choice->rows()->at(i);
        }
        emit choice->finishedSingle(selected);
        TRY_VERIFY(choice.isNull());

        Track *target = newTarget ? m_manager->trackListSource()->at(2) : last;
        QCOMPARE(m_manager->trackListSource()->count(), newTarget ? 3 : 2);
        QCOMPARE(last->loadedInMapType(), Track::LoadedType(lastRole));
        QCOMPARE(last->trackPointsLoaded(), lastRole != Track::LT_Unloaded);
        QCOMPARE(target->loadedInMapType(), Track::LT_TrackRecording);
        QCOMPARE(m_settings->lastEditTrackId(), target->dbRowId());
        QCOMPARE(m_manager->editingMode(), TrackManager::EM_Recording);
        QVERIFY(m_manager->sensorManager()->isRecording());
        QCOMPARE(target->preferredZIndex(), 1);
        QCOMPARE(other->preferredZIndex(), 0);

        record(2);
        QCOMPARE(segmentSizes(target), targetSegments);
        verifyStoredAsInMemory(target);
        m_manager->toggleRecording();
        QCOMPARE(m_manager->editingMode(), TrackManager::EM_Idle);
    }

    // The choice closed without a row starts nothing.
    void choiceWithoutRow_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("no row") << false;
        QTest::newRow("cancelled") << true;
    }
    void choiceWithoutRow()
    {
        QFETCH(bool, cancelled);
        Track *last = lastTrack(false);
        QSignalSpy choices(m_manager.get(), &AbstractManager::showListSelectionDialog);
        m_manager->toggleRecording();
        QPointer<ListSelectionObject> choice = choices.value(0).value(0).value<ListSelectionObject *>();
        QVERIFY(choice);
        if (cancelled)
            emit choice->finished(true);
        else
            emit choice->finishedSingle(nullptr);
        TRY_VERIFY(choice.isNull());
        QCOMPARE(m_manager->editingMode(), TrackManager::EM_Idle);
        QVERIFY(!m_manager->sensorManager()->isRecording());
        QCOMPARE(m_manager->trackListSource()->count(), 1);
        QCOMPARE(last->loadedInMapType(), Track::LT_TrackRecording);
        QCOMPARE(segmentSizes(last), QList<int>({2}));
    }

    // A last track that is not on the map (the start-up load still holds it, or the settings
    // name a track that is not shown) is shown with its stored points before the recording
    // continues it, so that the points go on where the stored ones end.
    void continueTrackNotOnTheMap()
    {
        Track *last = trackmanagertest::storeTrack(m_database.get(), m_manager->trackListSource(), "Last", -1, 2);
        last->unloadData();
        m_settings->update_lastEditTrackId(last->dbRowId());
        QSignalSpy choices(m_manager.get(), &AbstractManager::showListSelectionDialog);
        m_manager->toggleRecording();
        auto *choice = choices.value(0).value(0).value<ListSelectionObject *>();
        QVERIFY(choice);
        emit choice->finishedSingle(choice->rows()->at(1));

        QCOMPARE(last->loadedInMapType(), Track::LT_TrackRecording);
        QVERIFY(m_manager->loadedTracks()->contains(last));
        QCOMPARE(m_manager->editingMode(), TrackManager::EM_Recording);
        record(1);
        QCOMPARE(segmentSizes(last), QList<int>({3}));
        verifyStoredAsInMemory(last);
    }

    // The sensor manager ending its recording ends the recording mode; while editing, its
    // report changes nothing.
    void recordingEndedBySensors_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("while editing") << "editing";
        QTest::newRow("stopped by the sensor manager") << "stopped";
        QTest::newRow("position source failed") << "failed";
    }
    void recordingEndedBySensors()
    {
        QFETCH(QString, how);
        SensorManager *sensors = m_manager->sensorManager();
        if (how == QLatin1String("editing")) {
            m_manager->update_editingMode(TrackManager::EM_Editing);
            emit sensors->isRecordingChanged(false);
            QCOMPARE(m_manager->editingMode(), TrackManager::EM_Editing);
            return;
        }
        Track *track = m_manager->createTrack(QStringLiteral("Now"), QGeoCoordinate());
        QSignalSpy modes(m_manager.get(), &TrackManager::editingModeChanged);
        m_manager->startTrackRecording(track);
        QCOMPARE(m_manager->editingMode(), TrackManager::EM_Recording);
        QVERIFY(sensors->isRecording());
        if (how == QLatin1String("stopped")) {
            sensors->stopTrackRecording();
        } else {
            QVERIFY(FakePositionSource::s_last);
            FakePositionSource::s_last->fail(QGeoPositionInfoSource::AccessError);
        }
        QCOMPARE(m_manager->editingMode(), TrackManager::EM_Idle);
        QVERIFY(!sensors->isRecording());
        QCOMPARE(modes.count(), 2);
    }

    // Tracking switches on and off; the position source starts and stops with it.
    void toggleTracking()
    {
        SensorManager *sensors = m_manager->sensorManager();
        QVERIFY(!sensors->isTracking());
        m_manager->toggleTracking();
        QVERIFY(sensors->isTracking());
        QVERIFY(FakePositionSource::s_last);
        QCOMPARE(FakePositionSource::s_last->startCount, 1);
        m_manager->toggleTracking();
        QVERIFY(!sensors->isTracking());
        QCOMPARE(FakePositionSource::s_last->stopCount, 1);
    }

private:
    // The last recorded track: stored with one segment of two points (and an empty stored
    // segment after it when asked), on the map as the recorded track.
    Track *lastTrack(bool emptyLastSegment)
    {
        Track *track = trackmanagertest::storeTrack(m_database.get(), m_manager->trackListSource(), "Last", -1, 2);
        if (emptyLastSegment) {
            auto *segment = new TrackSegment();
            m_database->saveTrackSegment(segment, track->dbRowId());
            track->trackSegments()->append(segment);
        }
        m_manager->loadTrack(track, Track::LT_TrackRecording, 1000, false);
        return track;
    }

    // count positions, 50 m and 5 s apart, through the fake platform source.
    void record(int count)
    {
        TRY_VERIFY(FakePositionSource::s_last);
        const QGeoCoordinate start(46.5, 9.5, 700.0);
        for (int i = 0; i < count; ++i) {
            m_time += 5000;
            FakePositionSource::s_last->deliver(position(start.atDistanceAndAzimuth(50.0 * m_position++, 0), m_time));
        }
    }

    // The stored segments of the track, read back, hold the points in memory segment by
    // segment: every recorded point lies under the row of its segment.
    void verifyStoredAsInMemory(Track *track)
    {
        const std::unique_ptr<Track> copy = trackmanagertest::storedTrack(m_database.get(), track->dbRowId());
        QCOMPARE(segmentSizes(copy.get()), segmentSizes(track));
        for (int i = 0; i < track->trackSegments()->count(); ++i) {
            TrackSegment *segment = track->trackSegments()->at(i);
            QCOMPARE(copy->trackSegments()->at(i)->dbRowId(), segment->dbRowId());
            for (int j = 0; j < segment->points().size(); ++j)
                QCOMPARE(copy->trackSegments()->at(i)->points().at(j)->dbRowId, segment->points().at(j)->dbRowId);
        }
    }

    GlobalSettings *m_settings = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
    std::unique_ptr<TrackManager> m_manager;
    qint64 m_time = T0;
    int m_position = 0;
};

QTEST_GUILESS_MAIN(TestTrackRecording)
#include "tst_trackrecording.moc"
