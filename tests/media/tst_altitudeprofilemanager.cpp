#include <QSignalSpy>
#include <QStandardPaths>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QTest>

#include <cmath>
#include <limits>

#include "media/altitudeprofilemanager.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "trackbuilder.h"

namespace {

constexpr double LARGEST = std::numeric_limits<double>::max();
constexpr double KM_TO_MI = 0.6213727366498067;
constexpr double M_TO_FT = 1 / 0.3048;

void finish(Track *track)
{
    track->updatePointDistances();
    track->updateStatistics(true);
}

/// `count` points `meters` apart, altitude rising by 10 m per point.
Track *evenTrack(QObject *parent, int count, double meters = 100)
{
    TrackBuilder builder(parent);
    for (int i = 0; i < count; ++i)
        builder.point(i == 0 ? 0 : meters, 1000, 100 + 10 * i);
    finish(builder.track());
    return builder.track();
}

QVector<double> xs(const QVector<QPointF> &points)
{
    QVector<double> result;
    for (const QPointF &p : points)
        result << p.x();
    return result;
}

QVector<double> ys(const QVector<QPointF> &points)
{
    QVector<double> result;
    for (const QPointF &p : points)
        result << p.y();
    return result;
}

bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
}

} // namespace

/// The profile of synthetic tracks, the marker, clicks mapped back to coordinates and the
/// watch on the track's changes.
class TestAltitudeProfileManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() { GlobalSettings::instance()->set_distanceMetric(UnitHandler::Metric); }

    void profile_data()
    {
        QTest::addColumn<Track *>("track");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("imperial");
        QTest::addColumn<int>("count"); // -1: the series is left alone
        QTest::addColumn<QList<double>>("info");
        QTest::addColumn<int>("warnings");

        const QList<double> zero{0, 0, 0, 0};
        const QList<double> empty{LARGEST, -LARGEST, LARGEST, -LARGEST};
        QTest::newRow("no track") << static_cast<Track *>(nullptr) << 400 << false << -1 << zero << 0;
        QTest::newRow("width 0") << evenTrack(this, 10) << 0 << false << -1 << zero << 0;
        QTest::newRow("three points") << evenTrack(this, 3) << 400 << false << 0 << empty << 0;
        QTest::newRow("no length") << evenTrack(this, 6, 0) << 400 << false << 0 << empty << 0;
        QTest::newRow("1000 points, 400 px") << evenTrack(this, 1000) << 400 << false << 200 << QList<double>() << 0;
        // The second point never qualifies: the position before it is 0, below the first mark.
        QTest::newRow("10 points, wide") << evenTrack(this, 10) << 2000 << false << 9 << QList<double>{0, 0.9, 100, 190}
                                         << 0;
        QTest::newRow("width 1") << evenTrack(this, 10) << 1 << false << 0 << empty << 1;
        QTest::newRow("imperial") << evenTrack(this, 10) << 2000 << true << 9
                                  << QList<double>{0, 0.9 * KM_TO_MI, 100 * M_TO_FT, 190 * M_TO_FT} << 0;
    }

    void profile()
    {
        QFETCH(Track *, track);
        QFETCH(int, width);
        QFETCH(bool, imperial);
        QFETCH(int, count);
        QFETCH(QList<double>, info);
        QFETCH(int, warnings);
        GlobalSettings::instance()->set_distanceMetric(imperial ? UnitHandler::Imperial : UnitHandler::Metric);

        AltitudeProfileManager manager;
        manager.set_track(track);
        QtCharts::QLineSeries series;
        series.append(7, 7);
        for (int i = 0; i < warnings; ++i)
            QTest::ignoreMessage(QtWarningMsg, "AltitudeProfile index overflow:  0  size:  0");
        const ChartAxisInformation result = manager.updateElevationSeries(&series, width);
        if (count < 0) {
            QCOMPARE(series.pointsVector(), QVector<QPointF>{QPointF(7, 7)});
            QVERIFY(manager.profilePoints().isEmpty());
        } else {
            QCOMPARE(series.count(), count);
            QCOMPARE(manager.profilePoints().size(), count);
            QCOMPARE(manager.profileCoordinates().size(), count);
            if (count > 0)
                QCOMPARE(series.at(0).x(), 0.0);
        }
        if (!info.isEmpty()) {
            const QList<double> actual{result.minX, result.maxX, result.minY, result.maxY};
            for (int i = 0; i < 4; ++i)
                QVERIFY2(near(actual.at(i), info.at(i)),
                         qPrintable(QString("%1: %2 != %3").arg(i).arg(actual.at(i)).arg(info.at(i))));
        }
    }

    // A track too short for a profile shows the previous one again.
    void shortTrackKeepsTheEarlierProfile()
    {
        AltitudeProfileManager manager;
        QtCharts::QLineSeries series;
        manager.set_track(evenTrack(this, 10));
        manager.updateElevationSeries(&series, 2000);
        const QVector<QPointF> before = series.pointsVector();
        QCOMPARE(before.size(), 9);
        manager.set_track(evenTrack(this, 3));
        series.clear();
        const ChartAxisInformation result = manager.updateElevationSeries(&series, 2000);
        QCOMPARE(series.pointsVector(), before);
        QCOMPARE(result.maxY, 190.0);
    }

    // Same altitudes in the same order; the x values run backwards.
    void reversedTrack()
    {
        Track *track = evenTrack(this, 10);
        AltitudeProfileManager manager;
        manager.set_track(track);
        QtCharts::QLineSeries series;
        manager.updateElevationSeries(&series, 2000);
        const QVector<QPointF> forward = series.pointsVector();
        track->set_reverse(true);
        manager.updateElevationSeries(&series, 2000);
        const QVector<QPointF> backward = series.pointsVector();
        QCOMPARE(ys(backward), ys(forward));
        QVector<double> reversedX = xs(forward);
        std::reverse(reversedX.begin(), reversedX.end());
        QCOMPARE(xs(backward), reversedX);
    }

    // Out and back: samples 0 and 3 share the start coordinate.
    void marker()
    {
        TrackBuilder builder(this);
        builder.point(0, 1000, 100);
        builder.point(0, 1000, 110);
        builder.point(0, 1000, 120);
        builder.point(0, 1000, 130);
        builder.point(0, 1000, 140);
        const QList<TrackPoint *> points = builder.track()->getAllPoints();
        const double longitudes[] = {0, 0.01, 0.02, 0.01, 0};
        for (int i = 0; i < 5; ++i)
            points.at(i)->setCoordinate(QGeoCoordinate(0, longitudes[i], points.at(i)->altitude()));
        finish(builder.track());

        AltitudeProfileManager manager;
        QtCharts::QScatterSeries marker;
        marker.append(0, 0);
        manager.updateReferencePosition(&marker, QGeoCoordinate(0, 0), true);
        QCOMPARE(marker.at(0), QPointF(0, 0));
        QVERIFY(!manager.getCoordinateForPoint(QPointF(1, 1)).isValid());

        manager.set_track(builder.track());
        QtCharts::QLineSeries series;
        manager.updateElevationSeries(&series, 1000);
        QCOMPARE(manager.profilePoints().size(), 4);
        const QVector<double> x = xs(manager.profilePoints());

        manager.updateReferencePosition(&marker, QGeoCoordinate(0, 0.02), true);
        QCOMPARE(marker.at(0), QPointF(x.at(1), 120));
        QCOMPARE(manager.lastReferencePosition(), QGeoCoordinate(0, 0.02));

        // Closer than one sample step (about 890 m): nothing moves unless forced.
        const QGeoCoordinate start(0, 0.0001);
        QVERIFY(QGeoCoordinate(0, 0.02).distanceTo(QGeoCoordinate(0, 0.0135)) < manager.sampleDistance());
        manager.updateReferencePosition(&marker, QGeoCoordinate(0, 0.0135), false);
        QCOMPARE(marker.at(0), QPointF(x.at(1), 120));
        QCOMPARE(manager.lastReferencePosition(), QGeoCoordinate(0, 0.02));
        manager.updateReferencePosition(&marker, QGeoCoordinate(0, 0.0135), true);
        QCOMPARE(marker.at(0), QPointF(x.at(2), 130));

        // Far enough: moves without force; of two equally near samples the earlier wins.
        manager.updateReferencePosition(&marker, QGeoCoordinate(0, 0), false);
        QCOMPARE(marker.at(0), QPointF(0, 100));
        QCOMPARE(marker.count(), 1);
        Q_UNUSED(start)

        manager.updateReferencePosition(nullptr, QGeoCoordinate(0, 0.02), true);
        QCOMPARE(manager.lastReferencePosition(), QGeoCoordinate(0, 0));
    }

    // The last point of one segment and the first of the next share their x.
    void clickedPointToCoordinate()
    {
        TrackBuilder builder(this);
        for (int i = 0; i < 4; ++i)
            builder.point(i == 0 ? 0 : 1000, 1000, 100);
        builder.segment();
        for (int i = 0; i < 3; ++i)
            builder.point(i == 0 ? 2000 : 1000, 1000, 100);
        finish(builder.track());
        const QList<TrackPoint *> points = builder.track()->getAllPoints();

        AltitudeProfileManager manager;
        manager.set_track(builder.track());
        QtCharts::QLineSeries series;
        manager.updateElevationSeries(&series, 2000);
        QCOMPARE(xs(manager.profilePoints()), (QVector<double>{0, 2, 3, 3, 4, 5}));
        QCOMPARE(manager.getCoordinateForPoint(QPointF(3, 500)), points.at(3)->coordinate());
        QCOMPARE(manager.getCoordinateForPoint(QPointF(3.9, 0)), points.at(5)->coordinate());
        QCOMPARE(manager.getCoordinateForPoint(QPointF(-10, 0)), points.at(0)->coordinate());
    }

    void trackWatch()
    {
        Track *first = evenTrack(this, 10);
        Track *second = evenTrack(this, 10);
        AltitudeProfileManager manager;
        QSignalSpy redraw(&manager, &AltitudeProfileManager::requestChartRedraw);
        QSignalSpy changed(&manager, &AltitudeProfileManager::trackChanged);
        QVERIFY(manager.set_track(first));
        QVERIFY(!manager.set_track(first));
        QCOMPARE(changed.count(), 1);
        first->set_reverse(true);
        emit first->elevationDataUpdated();
        QCOMPARE(redraw.count(), 2);
        QVERIFY(manager.set_track(second));
        emit second->elevationDataUpdated();
        emit first->elevationDataUpdated();
        QCOMPARE(redraw.count(), 4);
    }

    void destroyedTrackCountsAsNone()
    {
        auto *track = evenTrack(nullptr, 10);
        AltitudeProfileManager manager;
        manager.set_track(track);
        QtCharts::QLineSeries series;
        manager.updateElevationSeries(&series, 2000);
        delete track;
        QCOMPARE(manager.track(), static_cast<Track *>(nullptr));
        const ChartAxisInformation result = manager.updateElevationSeries(&series, 2000);
        QCOMPARE(result.maxX, 0.0);
        QCOMPARE(series.count(), 9);
    }
};

QTEST_MAIN(TestAltitudeProfileManager)
#include "tst_altitudeprofilemanager.moc"
