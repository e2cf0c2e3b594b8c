// Placement of the direction arrows and distance labels along a track, on synthetic tracks
// whose stored distances are given: which points carry an indicator, the arrows' rotations
// and the labels' texts, forward, reversed and from a chosen start position.

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>

#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "support/testwait.h"
#include "tracks/indicatortestsupport.h"
#include "tracks/trackdirectionindicatormodel.h"
#include "tracks/trackdistanceindicatormodel.h"

using indicatortest::makeTrack;
using indicatortest::pointAt;
using indicatortest::steps;

namespace {

/// The index of the synthetic track point at coordinate, or -1.
int indexOf(const QGeoCoordinate &coordinate)
{
    const int index = qRound((coordinate.latitude() - 47.0) / 0.001);
    return pointAt(index) == coordinate ? index : -1;
}

QVector<double> withSteps(std::initializer_list<double> values)
{
    return QVector<double>(values);
}

} // namespace

class TestTrackIndicatorModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        QVERIFY(GlobalSettings::instance());
    }

    void init() { GlobalSettings::instance()->set_distanceMetric(UnitConstants::Metric); }

    void arrows_data()
    {
        QTest::addColumn<QVector<double>>("steps");
        QTest::addColumn<double>("length");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QList<int>>("points");

        QTest::newRow("1199 m: none") << steps(1199, 1) << 1199.0 << false << false << QList<int>();
        QTest::newRow("1200 m dense: one where 1200 m are reached")
            << steps(1300, 1) << 1200.0 << false << false << QList<int>{1200};
        QTest::newRow("1200.9 m: whole metres") << steps(1300, 1) << 1200.9 << false << false << QList<int>{1200};
        QTest::newRow("one point") << QVector<double>() << 5000.0 << false << false << QList<int>();
        QTest::newRow("one 5000 m step, spacing 1250 m: the next points catch up")
            << withSteps({5000, 1, 1, 1, 1, 1}) << 5000.0 << false << false << QList<int>{1, 2, 3, 4};
        QTest::newRow("3600 m reversed keeps the points")
            << steps(36, 100) << 3600.0 << true << false << QList<int>{12, 24, 36};
        QTest::newRow("across two segments") << steps(36, 100) << 3600.0 << false << true << QList<int>{12, 24, 36};
        QTest::newRow("points longer than the stored length: no more arrows than it earns")
            << steps(30, 100) << 1200.0 << false << false << QList<int>{12};
        QTest::newRow("stored length not finite") << steps(36, 100) << double(qInf()) << false << false << QList<int>();
        QTest::newRow("stored length negative") << steps(36, 100) << -3600.0 << false << false << QList<int>();
    }

    // Which points carry an arrow, and that every arrow points along the track (north here),
    // or back toward the point before it when the track is reversed.
    void arrows()
    {
        QFETCH(QVector<double>, steps);
        QFETCH(double, length);
        QFETCH(bool, reverse);
        QFETCH(bool, split);
        QFETCH(QList<int>, points);

        std::unique_ptr<Track> track(makeTrack(steps, length, split));
        TrackDirectionIndicatorModel model(track.get());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.updateIndicators(reverse);

        QList<int> placed;
        for (int row = 0; row < model.count(); ++row) {
            TrackDirectionIndicator *arrow = model.at(row);
            QCOMPARE(arrow->parent(), &model);
            placed.append(indexOf(arrow->position()));
            QCOMPARE(arrow->rotation(), reverse ? 180.0 : 0.0);
        }
        QCOMPARE(placed, points);
    }

    // 2,000,000 m earn 1666 arrows, capped at 1000: one on every second point of 1000 m steps.
    void arrowsCapped()
    {
        std::unique_ptr<Track> track(makeTrack(steps(2000, 1000)));
        TrackDirectionIndicatorModel model(track.get());
        model.updateIndicators(false);
        QCOMPARE(model.count(), TrackDirectionIndicatorModel::MAX_ARROWS);
        for (int row = 0; row < model.count(); ++row)
            QCOMPARE(indexOf(model.at(row)->position()), 2 * (row + 1));
    }

    // A track heading east turns its arrows to 90 degrees, reversed to 270.
    void arrowRotationEast()
    {
        std::unique_ptr<Track> track(makeTrack(steps(13, 100)));
        const QList<TrackPoint *> points = track->getAllPoints();
        for (int i = 0; i < points.size(); ++i)
            points.at(i)->setCoordinate(QGeoCoordinate(0, 8.0 + i * 0.001));
        TrackDirectionIndicatorModel model(track.get());
        model.updateIndicators(false);
        QCOMPARE(model.count(), 1);
        QCOMPARE(qRound(model.at(0)->rotation()), 90);
        model.updateIndicators(true);
        QCOMPARE(model.count(), 1);
        QCOMPARE(qRound(model.at(0)->rotation()), 270);
    }

    void labels_data()
    {
        QTest::addColumn<QVector<double>>("steps");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<double>("interval");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("metric");
        QTest::addColumn<QList<int>>("points");
        QTest::addColumn<QStringList>("texts");

        // Ten points 500 m apart: 4500 m.
        const QVector<double> track = steps(9, 500);
        const int metric = UnitConstants::Metric;
        QTest::newRow("metric 1000 m") << track << false << 1000.0 << -1 << metric << QList<int>{2, 4, 6, 8}
                                       << QStringList{"1", "2", "3", "4"};
        QTest::newRow("metric 500 m") << track << false << 500.0 << -1 << metric
                                      << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}
                                      << QStringList{"0", "1", "1", "2", "2", "3", "3", "4", "4"};
        QTest::newRow("reversed from the last point")
            << track << true << 1000.0 << -1 << metric << QList<int>{8, 6, 4, 2} << QStringList{"1", "2", "3", "4"};
        QTest::newRow("start inside") << track << false << 1000.0 << 3 << metric << QList<int>{4, 6, 8}
                                      << QStringList{"1", "2", "3"};
        QTest::newRow("start inside reversed")
            << track << true << 1000.0 << 3 << metric << QList<int>{2} << QStringList{"1"};
        QTest::newRow("start at the first point is ignored")
            << track << false << 1000.0 << 0 << metric << QList<int>{2, 4, 6, 8} << QStringList{"1", "2", "3", "4"};
        QTest::newRow("start at the last point is ignored")
            << track << true << 1000.0 << 9 << metric << QList<int>{8, 6, 4, 2} << QStringList{"1", "2", "3", "4"};
        QTest::newRow("interval longer than the track")
            << track << false << 4501.0 << -1 << metric << QList<int>() << QStringList();
        QTest::newRow("interval longer than the rest after the start")
            << track << false << 1500.0 << 7 << metric << QList<int>() << QStringList();
        QTest::newRow("a long gap labels the next points")
            << withSteps({3000, 10, 10, 10}) << false << 1000.0 << -1 << metric << QList<int>{1, 2, 3}
            << QStringList{"1", "2", "3"};
        QTest::newRow("imperial 1000 m") << track << false << 1000.0 << -1 << int(UnitConstants::Imperial)
                                         << QList<int>{2, 4, 6, 8} << QStringList{"0", "1", "1", "2"};
        QTest::newRow("imperial one mile") << track << false << 1609.35 << -1 << int(UnitConstants::Imperial)
                                           << QList<int>{4, 7} << QStringList{"1", "2"};
        QTest::newRow("nautical 1853 m") << steps(9, 1000) << false << 1853.0 << -1 << int(UnitConstants::Nautic)
                                         << QList<int>{2, 4, 6, 8} << QStringList{"1", "2", "3", "4"};
        // Not a positive number: no label at all (0 would put one on every point).
        QTest::newRow("interval 0") << track << false << 0.0 << -1 << metric << QList<int>() << QStringList();
        QTest::newRow("interval -5") << track << false << -5.0 << -1 << metric << QList<int>() << QStringList();
        QTest::newRow("interval NaN") << track << false << double(qQNaN()) << -1 << metric << QList<int>()
                                      << QStringList();
        QTest::newRow("interval infinite")
            << track << false << double(qInf()) << -1 << metric << QList<int>() << QStringList();
    }

    void labels()
    {
        QFETCH(QVector<double>, steps);
        QFETCH(bool, reverse);
        QFETCH(double, interval);
        QFETCH(int, start);
        QFETCH(int, metric);
        QFETCH(QList<int>, points);
        QFETCH(QStringList, texts);

        GlobalSettings::instance()->set_distanceMetric(UnitConstants::DistanceMetric(metric));
        std::unique_ptr<Track> track(makeTrack(steps));
        if (start >= 0)
            track->set_routeStartPosition(QGeoCoordinate(pointAt(start).latitude() + 0.0001, 8.0001));
        TrackDistanceIndicatorModel model(track.get());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.updateIndicators(reverse, interval);

        QList<int> placed;
        QStringList shown;
        for (int row = 0; row < model.count(); ++row) {
            QCOMPARE(model.at(row)->parent(), &model);
            placed.append(indexOf(model.at(row)->position()));
            shown.append(model.at(row)->label());
        }
        QCOMPARE(placed, points);
        QCOMPARE(shown, texts);
    }

    void labelText_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<QString>("label");
        QTest::newRow("whole") << 3000.0 << "3";
        QTest::newRow("truncated") << 2999.9 << "2";
        QTest::newRow("below one") << 500.0 << "0";
        QTest::newRow("large, no separators") << 1234567000.0 << "1234567";
        QTest::newRow("negative") << -1500.0 << "-1";
        QTest::newRow("negative below one") << -500.0 << "0";
    }

    void labelText()
    {
        QFETCH(double, distance);
        QFETCH(QString, label);
        QCOMPARE(TrackDistanceIndicator(QGeoCoordinate(47, 8), distance).label(), label);
    }

    // Every rebuild replaces the rows; once the track is gone a rebuild leaves both empty.
    void rebuildAndDestroyedTrack()
    {
        auto *track = makeTrack(steps(36, 100));
        TrackDirectionIndicatorModel arrows(track);
        TrackDistanceIndicatorModel labels(track);
        QAbstractItemModelTester arrowTester(&arrows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester labelTester(&labels, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&arrows, &QAbstractItemModel::rowsInserted);
        arrows.updateIndicators(false);
        labels.updateIndicators(false, 1000);
        QCOMPARE(arrows.count(), 3);
        QCOMPARE(labels.count(), 3);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(inserted.at(0).at(2).toInt(), 2);
        QPointer<TrackDirectionIndicator> oldArrow = arrows.at(0);
        arrows.updateIndicators(true);
        QCOMPARE(arrows.count(), 3);
        TRY_VERIFY(oldArrow.isNull());

        delete track;
        QVERIFY(!arrows.track());
        arrows.updateIndicators(false);
        labels.updateIndicators(false, 1000);
        QCOMPARE(arrows.count(), 0);
        QCOMPARE(labels.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTrackIndicatorModels)
#include "tst_trackindicatormodels.moc"
