// The indicator models the track manager makes for QML: which settings and track signals
// rebuild or empty them, the chosen start of the distance count, and that a model goes with
// its track and survives settings changes after the track is gone.

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "tracks/indicatortestsupport.h"
#include "tracks/trackdirectionindicatormodel.h"
#include "tracks/trackdistanceindicatormodel.h"
#include "tracks/trackmanager.h"
#include "tracks/trackmanagertestsupport.h"

using indicatortest::makeTrack;
using indicatortest::pointAt;
using indicatortest::steps;

namespace {

QList<QGeoCoordinate> positionsOf(const TrackDistanceIndicatorModel &model)
{
    QList<QGeoCoordinate> positions;
    for (int row = 0; row < model.count(); ++row)
        positions.append(model.at(row)->position());
    return positions;
}

} // namespace

class TestTrackIndicatorCreation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        qRegisterMetaType<Track *>();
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
        m_settings->set_distanceMetric(UnitConstants::Metric);
        m_settings->set_showRouteDirectionMarkers(false);
        m_settings->set_showRouteDistanceMarkers(false);
        m_settings->set_routeDistanceMarkersInterval(1000);
        m_manager = std::make_unique<TrackManager>(m_database.get());
        TRY_VERIFY(!m_manager->isLoadingTracks());
        // 3600 m due north in 100 m steps: three arrows, three labels a kilometre apart.
        m_track.reset(makeTrack(steps(36, 100)));
    }

    void cleanup()
    {
        m_track.reset();
        m_manager.reset();
        m_database.reset();
    }

    void nullTrack()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("createDirectionIndicatorModel: track is nullptr"));
        QCOMPARE(m_manager->createDirectionIndicatorModel(nullptr), nullptr);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("createDistanceIndicatorModel: track is nullptr"));
        QCOMPARE(m_manager->createDistanceIndicatorModel(nullptr), nullptr);
    }

    // Off: empty; on: the arrows for the track's direction; reversing rebuilds them while they
    // are shown and leaves the model empty while the setting is off; off again empties it.
    void directionModel()
    {
        TrackDirectionIndicatorModel *model = m_manager->createDirectionIndicatorModel(m_track.get());
        QVERIFY(model);
        QCOMPARE(model->parent(), m_manager.get());
        QCOMPARE(model->track(), m_track.get());
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->count(), 0);

        m_settings->set_showRouteDirectionMarkers(true);
        QCOMPARE(model->count(), 3);
        QCOMPARE(model->at(0)->rotation(), 0.0);

        m_track->set_reverse(true);
        QCOMPARE(model->count(), 3);
        QCOMPARE(model->at(0)->rotation(), 180.0);
        QCOMPARE(model->at(0)->position(), pointAt(12));

        m_settings->set_showRouteDirectionMarkers(false);
        QCOMPARE(model->count(), 0);
        m_track->set_reverse(false);
        QCOMPARE(model->count(), 0);

        m_settings->set_showRouteDirectionMarkers(true);
        QCOMPARE(model->count(), 3);
        QCOMPARE(model->at(0)->rotation(), 0.0);
    }

    // Made while the setting is on, the model is filled at once.
    void modelsFilledAtCreation()
    {
        m_settings->set_showRouteDirectionMarkers(true);
        m_settings->set_showRouteDistanceMarkers(true);
        m_track->set_reverse(true);
        TrackDirectionIndicatorModel *arrows = m_manager->createDirectionIndicatorModel(m_track.get());
        TrackDistanceIndicatorModel *labels = m_manager->createDistanceIndicatorModel(m_track.get());
        QCOMPARE(arrows->count(), 3);
        QCOMPARE(arrows->at(0)->rotation(), 180.0);
        QCOMPARE(positionsOf(*labels), QList<QGeoCoordinate>({pointAt(27), pointAt(17), pointAt(7)}));
    }

    // Labels at every interval while the setting is on; a new interval or a reverse rebuilds
    // them, the setting off empties the model.
    void distanceModel()
    {
        TrackDistanceIndicatorModel *model = m_manager->createDistanceIndicatorModel(m_track.get());
        QVERIFY(model);
        QCOMPARE(model->parent(), m_manager.get());
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->count(), 0);

        m_settings->set_showRouteDistanceMarkers(true);
        QCOMPARE(positionsOf(*model), QList<QGeoCoordinate>({pointAt(10), pointAt(20), pointAt(30)}));
        QCOMPARE(model->at(2)->label(), QStringLiteral("3"));

        m_settings->set_routeDistanceMarkersInterval(1500);
        QCOMPARE(positionsOf(*model), QList<QGeoCoordinate>({pointAt(15), pointAt(30)}));
        QCOMPARE(model->at(1)->label(), QStringLiteral("3"));

        m_track->set_reverse(true);
        QCOMPARE(positionsOf(*model), QList<QGeoCoordinate>({pointAt(22), pointAt(7)}));

        m_settings->set_showRouteDistanceMarkers(false);
        QCOMPARE(model->count(), 0);
        m_settings->set_routeDistanceMarkersInterval(1000);
        QCOMPARE(model->count(), 0);
    }

    // An interval that is not a positive number (a settings file can hold one) places none.
    void distanceModelBadInterval()
    {
        m_settings->set_showRouteDistanceMarkers(true);
        TrackDistanceIndicatorModel *model = m_manager->createDistanceIndicatorModel(m_track.get());
        QCOMPARE(model->count(), 3);
        m_settings->set_routeDistanceMarkersInterval(0);
        QCOMPARE(model->count(), 0);
        m_settings->set_routeDistanceMarkersInterval(-5);
        QCOMPARE(model->count(), 0);
        m_settings->set_routeDistanceMarkersInterval(qQNaN());
        QCOMPARE(model->count(), 0);
    }

    // Another track's start changes nothing here; this track's start is stored and the
    // labels counted from it; the same start again only rebuilds the labels.
    void startPosition()
    {
        m_settings->set_showRouteDistanceMarkers(true);
        TrackDistanceIndicatorModel *model = m_manager->createDistanceIndicatorModel(m_track.get());
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        std::unique_ptr<Track> other(makeTrack(steps(36, 100)));
        QSignalSpy startChanged(m_track.get(), &Track::routeStartPositionChanged);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        const QGeoCoordinate start = pointAt(5);

        emit m_manager->setDistanceMarkerStartPosition(other.get(), start);
        QCOMPARE(removed.count(), 0);
        QVERIFY(!m_track->routeStartPosition().isValid());
        QCOMPARE(other->routeStartPosition(), QGeoCoordinate());

        emit m_manager->setDistanceMarkerStartPosition(m_track.get(), start);
        QCOMPARE(startChanged.count(), 1);
        QCOMPARE(m_track->routeStartPosition(), start);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(positionsOf(*model), QList<QGeoCoordinate>({pointAt(14), pointAt(24), pointAt(34)}));

        emit m_manager->setDistanceMarkerStartPosition(m_track.get(), start);
        QCOMPARE(startChanged.count(), 1);
        QCOMPARE(removed.count(), 2);
        QCOMPARE(model->count(), 3);
    }

    // A model goes with its track; settings that change after the track went, before and
    // after the models are deleted, rebuild nothing and crash nothing.
    void modelsGoWithTheirTrack()
    {
        m_settings->set_showRouteDirectionMarkers(true);
        m_settings->set_showRouteDistanceMarkers(true);
        QPointer<TrackDirectionIndicatorModel> arrows = m_manager->createDirectionIndicatorModel(m_track.get());
        QPointer<TrackDistanceIndicatorModel> labels = m_manager->createDistanceIndicatorModel(m_track.get());
        QCOMPARE(arrows->count(), 3);
        QCOMPARE(labels->count(), 3);

        m_track.reset();
        QVERIFY(arrows && labels);
        m_settings->set_showRouteDirectionMarkers(false);
        m_settings->set_showRouteDirectionMarkers(true);
        m_settings->set_showRouteDistanceMarkers(false);
        m_settings->set_showRouteDistanceMarkers(true);
        m_settings->set_routeDistanceMarkersInterval(500);
        emit m_manager->setDistanceMarkerStartPosition(nullptr, pointAt(3));
        if (arrows)
            QCOMPARE(arrows->count(), 0);
        if (labels)
            QCOMPARE(labels->count(), 0);

        TRY_VERIFY(arrows.isNull());
        TRY_VERIFY(labels.isNull());
        m_settings->set_showRouteDirectionMarkers(false);
        m_settings->set_showRouteDistanceMarkers(false);
        m_settings->set_routeDistanceMarkersInterval(2000);
    }

private:
    GlobalSettings *m_settings = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
    std::unique_ptr<TrackManager> m_manager;
    std::unique_ptr<Track> m_track;
};

QTEST_GUILESS_MAIN(TestTrackIndicatorCreation)
#include "tst_trackindicatorcreation.moc"
