#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtCharts/QLineSeries>
#include <QTest>

#include <cmath>
#include <ctime>
#include <limits>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "media/chartmanager.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "support/testwait.h"
#include "trackbuilder.h"
#include "ui/comboboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/translator.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double LARGEST = std::numeric_limits<double>::max();
constexpr double KM_TO_MI = 0.6213727366498067;
constexpr double M_TO_FT = 1 / 0.3048;

/// `count` points `meters` apart and `ms` apart, altitude rising by `climb` per point.
Track *evenTrack(QObject *parent, int count, double meters, qint64 ms, double climb = 1)
{
    TrackBuilder builder(parent);
    for (int i = 0; i < count; ++i)
        builder.point(i == 0 ? 0 : meters, i == 0 ? 0 : ms, 100 + i * climb);
    builder.track()->updatePointDistances();
    builder.track()->updateStatistics(true);
    return builder.track();
}

bool near(double actual, double expected)
{
    if (std::isnan(expected))
        return true;
    return std::fabs(actual - expected) <= 1e-6 * std::max(1.0, std::fabs(expected));
}

using Info = QList<double>;

} // namespace

/// The chart's samples of synthetic tracks in every axis mode and unit system, the time shift
/// under several zones, the options form and the menus.
class TestChartManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<ChartConstants::XAxisMode>();
        qRegisterMetaType<ChartConstants::YAxisMode>();
        qputenv("TZ", "UTC");
        tzset();
    }

    void init()
    {
        GlobalSettings *settings = GlobalSettings::instance();
        settings->set_distanceMetric(UnitHandler::Metric);
        settings->set_chartXAxisMode(ChartConstants::X_Distance);
        settings->set_chartYAxisMode(ChartConstants::Y_Altitude);
    }

    void series_data()
    {
        QTest::addColumn<Track *>("track");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("xMode");
        QTest::addColumn<int>("yMode");
        QTest::addColumn<bool>("imperial");
        QTest::addColumn<int>("count"); // -1: the series is left alone
        QTest::addColumn<double>("firstX");
        QTest::addColumn<Info>("info"); // minX, maxX, minY, maxY; empty: not compared
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("warnings");

        const Info zero{0, 0, 0, 0};
        const Info empty{LARGEST, -LARGEST, LARGEST, -LARGEST};
        Track *climb = evenTrack(this, 5, 1000, 60000, 10);
        QTest::newRow("null track") << static_cast<Track *>(nullptr) << 1000 << 0 << 0 << false << -1 << NaN << zero
                                    << false << 0;
        QTest::newRow("width 0") << climb << 0 << 0 << 0 << false << -1 << NaN << zero << false << 0;
        QTest::newRow("width -5") << climb << -5 << 0 << 0 << false << -1 << NaN << zero << false << 0;
        QTest::newRow("three points") << evenTrack(this, 3, 1000, 60000) << 1000 << 0 << 0 << false << 0 << NaN << empty
                                      << false << 0;
        QTest::newRow("zero distances") << evenTrack(this, 6, 0, 60000) << 1000 << 0 << 0 << false << 0 << NaN << empty
                                        << false << 0;
        // In time mode maxX is minX plus the duration, here the largest double plus 0.
        QTest::newRow("equal times") << evenTrack(this, 6, 100, 0) << 1000 << 1 << 0 << false << 0 << NaN
                                     << Info{LARGEST, LARGEST, LARGEST, -LARGEST} << false << 0;
        QTest::newRow("100000 points, 1000 px")
            << evenTrack(this, 100000, 5, 1000) << 1000 << 0 << 0 << false << 500 << 0.0 << Info() << true << 0;
        // The second point is never due (the cursor still stands at 0), so one sample short.
        QTest::newRow("120 points, 1000 px") << evenTrack(this, 120, 10, 1000) << 1000 << 0 << 0 << false << 119 << 0.0
                                             << Info{0, 1.19, 100, 219} << true << 0;
        {
            TrackBuilder builder(this);
            for (int i = 0; i < 5; ++i)
                builder.point(i == 0 ? 0 : 100, 1000, 100 + i);
            builder.segment();
            for (int i = 0; i < 5; ++i)
                builder.point(100, 1000, 100 + i);
            builder.track()->updatePointDistances();
            builder.track()->updateStatistics(true);
            QTest::newRow("width 1, two segments")
                << builder.track() << 1 << 0 << 0 << false << 0 << NaN << empty << false << 2;
        }
        QTest::newRow("distance, altitude")
            << climb << 1000 << 0 << 0 << false << 4 << 0.0 << Info{0, 4, 100, 140} << true << 0;
        QTest::newRow("time, altitude (UTC)")
            << climb << 1000 << 1 << 0 << false << 4 << 0.0 << Info{0, 240000, 100, 140} << true << 0;
        QTest::newRow("distance, speed") << climb << 1000 << 0 << 1 << false << 4 << 0.0 << Info{0, 4, 0, 60} << true
                                         << 0;
        // 20 m up over 2000 m since the first sample: the rise as a share of the path.
        QTest::newRow("distance, slope") << climb << 1000 << 0 << 2 << false << 4 << 0.0
                                         << Info{0, 4, 0, 2 * 100.0 * 10 / std::sqrt(2000.0 * 2000 + 400)} << true << 0;
        QTest::newRow("imperial, altitude") << climb << 1000 << 0 << 0 << true << 4 << 0.0
                                            << Info{0, 4 * KM_TO_MI, 100 * M_TO_FT, 140 * M_TO_FT} << true << 0;
        QTest::newRow("imperial, speed") << climb << 1000 << 0 << 1 << true << 4 << 0.0
                                         << Info{0, 4 * KM_TO_MI, 0, 60 * KM_TO_MI} << true << 0;
        QTest::newRow("y mode 7") << climb << 1000 << 0 << 7 << false << 0 << NaN << empty << false << 0;
        QTest::newRow("all equal altitudes") << evenTrack(this, 10, 100, 1000, 0) << 1000 << 0 << 0 << false << 9 << 0.0
                                             << Info{0, 0.9, 100, 100} << false << 0;
    }

    void series()
    {
        QFETCH(Track *, track);
        QFETCH(int, width);
        QFETCH(int, xMode);
        QFETCH(int, yMode);
        QFETCH(bool, imperial);
        QFETCH(int, count);
        QFETCH(double, firstX);
        QFETCH(Info, info);
        QFETCH(bool, valid);
        QFETCH(int, warnings);

        GlobalSettings *settings = GlobalSettings::instance();
        settings->set_distanceMetric(imperial ? UnitHandler::Imperial : UnitHandler::Metric);
        settings->set_chartXAxisMode(ChartConstants::XAxisMode(xMode));
        settings->set_chartYAxisMode(ChartConstants::YAxisMode(yMode));

        ChartManager manager;
        manager.set_track(track);
        QtCharts::QLineSeries series;
        series.append(7, 7);
        for (int i = 0; i < warnings; ++i)
            QTest::ignoreMessage(QtWarningMsg, "TrackChart index overflow:  0  size:  0");
        const ChartAxisInformation result = manager.updateChartDataSeries(&series, 0, width);

        if (count < 0) {
            QCOMPARE(series.pointsVector(), QVector<QPointF>{QPointF(7, 7)});
        } else {
            QCOMPARE(series.count(), count);
            // One pass fills all three vectors; the y mode only picks the one shown.
            const int computed = yMode >= 0 && yMode <= 2 ? count : 4;
            QCOMPARE(manager.altitudePoints().size(), computed);
            QCOMPARE(manager.speedPoints().size(), computed);
            QCOMPARE(manager.slopePoints().size(), computed);
            if (count > 0)
                QVERIFY2(near(series.at(0).x(), firstX), qPrintable(QString::number(series.at(0).x())));
        }
        if (!info.isEmpty()) {
            const Info actual{result.minX, result.maxX, result.minY, result.maxY};
            for (int i = 0; i < 4; ++i)
                QVERIFY2(near(actual.at(i), info.at(i)),
                         qPrintable(QString("%1: %2 != %3").arg(i).arg(actual.at(i)).arg(info.at(i))));
        }
        QCOMPARE(result.isValid(), valid);
    }

    void nullSeriesIsLeftAlone()
    {
        ChartManager manager;
        manager.set_track(evenTrack(this, 5, 1000, 60000));
        const ChartAxisInformation result = manager.updateChartDataSeries(nullptr, 0, 1000);
        QCOMPARE(result.minX, 0.0);
        QCOMPARE(result.maxY, 0.0);
        QVERIFY(manager.altitudePoints().isEmpty());
    }

    // A track that does not qualify leaves the previous samples; a NaN y moves no bound.
    void earlierSamplesStayAndNaNIsSkipped()
    {
        ChartManager manager;
        QtCharts::QLineSeries series;
        manager.set_track(evenTrack(this, 5, 1000, 60000, 10));
        QCOMPARE(manager.updateChartDataSeries(&series, 0, 1000).maxY, 140.0);
        manager.set_track(evenTrack(this, 3, 1000, 60000));
        QCOMPARE(manager.updateChartDataSeries(&series, 0, 1000).maxY, 140.0);
        QCOMPARE(series.count(), 4);

        TrackBuilder builder(this);
        builder.point(0, 0, 100);
        builder.point(1000, 60000, NaN);
        builder.point(1000, 60000, 300);
        builder.point(1000, 60000, 200);
        builder.track()->updatePointDistances();
        builder.track()->updateStatistics(true);
        manager.set_track(builder.track());
        const ChartAxisInformation result = manager.updateChartDataSeries(&series, 0, 1000);
        QCOMPARE(series.count(), 3);
        QCOMPARE(result.minY, 100.0);
        QCOMPARE(result.maxY, 300.0);
    }

    // Elapsed time skips the pause; the altitude step between segments makes no slope.
    void twoSegmentsAnHourApart()
    {
        TrackBuilder builder(this);
        for (int i = 0; i < 5; ++i)
            builder.point(i == 0 ? 0 : 100, i == 0 ? 0 : 60000, 100);
        builder.wait(3600000).segment();
        for (int i = 0; i < 5; ++i)
            builder.point(100, i == 0 ? 0 : 60000, 500);
        Track *track = builder.track();
        track->updatePointDistances();
        track->updateStatistics(true);
        QCOMPARE(track->duration(), qlonglong(8 * 60000));

        GlobalSettings::instance()->set_chartXAxisMode(ChartConstants::X_Time);
        ChartManager manager;
        manager.set_track(track);
        QtCharts::QLineSeries series;
        const ChartAxisInformation result = manager.updateChartDataSeries(&series, 0, 1000);
        QCOMPARE(result.maxX - result.minX, double(track->duration()));
        QVERIFY(series.count() > 5);
        for (const QPointF &point : series.pointsVector())
            QVERIFY(point.x() <= result.minX + double(track->duration()));
        for (const QPointF &point : manager.slopePoints())
            QCOMPARE(point.y(), 0.0);
        for (const QPointF &point : manager.speedPoints())
            QVERIFY(point.y() < 10);
    }

    // The first x in time mode is minus the shift, which a local-time axis reads as 00:00.
    void timeShift_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<qint64>("shift");
        QTest::newRow("UTC") << QByteArray("UTC") << qint64(0);
        QTest::newRow("east") << QByteArray("JST-9") << qint64(9 * 3600000);
        QTest::newRow("west") << QByteArray("EST5") << qint64(-5 * 3600000);
    }

    void timeShift()
    {
        QFETCH(QByteArray, zone);
        QFETCH(qint64, shift);
        qputenv("TZ", zone);
        tzset();
        QCOMPARE(ChartManager::timeShift(), shift);

        GlobalSettings::instance()->set_chartXAxisMode(ChartConstants::X_Time);
        ChartManager manager;
        manager.set_track(evenTrack(this, 5, 1000, 60000));
        QtCharts::QLineSeries series;
        const ChartAxisInformation result = manager.updateChartDataSeries(&series, 0, 1000);
        QCOMPARE(result.minX, double(-shift));
        const QDateTime start = manager.convertDurationToUTCDateTime(qlonglong(result.minX));
        QCOMPARE(start.timeSpec(), Qt::LocalTime);
        QCOMPARE(start.time(), QTime(0, 0));
        QCOMPARE(manager.convertDurationToUTCDateTime(qlonglong(result.maxX)).time(), QTime(0, 4));

        qputenv("TZ", "UTC");
        tzset();
    }

    void menus()
    {
        ChartManager manager;
        manager.set_windowId(3);
        QCOMPARE(manager.bottomMenus()->count(), 2);
        QCOMPARE(manager.bottomMenus()->at(0)->title(), Translator::instance()->strClose());
        QCOMPARE(manager.bottomMenus()->at(1)->title(), Translator::instance()->strOptions());
        QSignalSpy about(&manager, &ChartManager::aboutToClose);
        QSignalSpy close(&manager, &AbstractManager::requestCurrentSubViewClose);
        manager.bottomMenus()->at(0)->trigger();
        QCOMPARE(about.count(), 1);
        QCOMPARE(close.count(), 1);
        QCOMPARE(close.first().first().toInt(), 3);

        QSignalSpy dialog(&manager, &AbstractManager::showFieldEditDialog);
        manager.bottomMenus()->at(1)->trigger();
        QCOMPARE(dialog.count(), 1);
        QCOMPARE(dialog.first().at(0).toString(), Translator::instance()->strOptions());
        QCOMPARE(dialog.first().at(2).toBool(), true);
    }

    void optionsForm_data()
    {
        QTest::addColumn<int>("xRow");
        QTest::addColumn<int>("yRow");
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("xChanges");
        QTest::addColumn<int>("yChanges");
        QTest::addColumn<int>("redraws");
        QTest::newRow("save unchanged") << 1 << 2 << true << 0 << 0 << 1;
        QTest::newRow("save both changed") << 0 << 1 << true << 1 << 1 << 1;
        QTest::newRow("save without rows") << -1 << -1 << true << 0 << 0 << 1;
        QTest::newRow("cancel changed") << 0 << 0 << false << 0 << 0 << 0;
    }

    void optionsForm()
    {
        QFETCH(int, xRow);
        QFETCH(int, yRow);
        QFETCH(bool, save);
        QFETCH(int, xChanges);
        QFETCH(int, yChanges);
        QFETCH(int, redraws);
        GlobalSettings *settings = GlobalSettings::instance();
        settings->set_chartXAxisMode(ChartConstants::X_Time);
        settings->set_chartYAxisMode(ChartConstants::Y_Slope);

        ChartManager manager;
        QSignalSpy dialog(&manager, &AbstractManager::showFieldEditDialog);
        manager.showOptions();
        QCOMPARE(dialog.count(), 1);
        QPointer<GenericFieldList> fields = dialog.first().at(1).value<GenericFieldList *>();
        QVERIFY(fields);
        QCOMPARE(fields->count(), 2);
        auto *xAxis = qobject_cast<ComboBoxField *>(fields->at(0));
        auto *yAxis = qobject_cast<ComboBoxField *>(fields->at(1));
        QVERIFY(xAxis && yAxis);
        QCOMPARE(xAxis->label(), Translator::instance()->strXAxis());
        QCOMPARE(yAxis->label(), Translator::instance()->strYAxis());
        QCOMPARE(xAxis->rows()->count(), 2);
        QCOMPARE(yAxis->rows()->count(), 3);
        QCOMPARE(yAxis->rows()->at(2)->label(), Translator::instance()->strSlope());
        QCOMPARE(xAxis->currentIndex(), 1);
        QCOMPARE(yAxis->currentIndex(), 2);

        QSignalSpy xSpy(settings, &GlobalSettings::chartXAxisModeChanged);
        QSignalSpy ySpy(settings, &GlobalSettings::chartYAxisModeChanged);
        QSignalSpy redraw(&manager, &ChartManager::requestChartRedraw);
        QSignalSpy finished(fields.data(), &GenericFieldList::editingFinished);
        xAxis->set_currentIndex(xRow);
        yAxis->set_currentIndex(yRow);
        if (save)
            emit fields->save();
        else
            emit fields->cancel();
        QCOMPARE(xSpy.count(), xChanges);
        QCOMPARE(ySpy.count(), yChanges);
        QCOMPARE(redraw.count(), redraws);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(int(settings->chartXAxisMode()), xChanges ? xRow : 1);
        QCOMPARE(int(settings->chartYAxisMode()), yChanges ? yRow : 2);
        TRY_VERIFY(fields.isNull());
    }
};

QTEST_MAIN(TestChartManager)
#include "tst_chartmanager.moc"
