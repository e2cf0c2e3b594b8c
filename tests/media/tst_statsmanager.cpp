#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <cmath>
#include <limits>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "genericonlinemap/utils.h"
#include "media/statsmanager.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "trackbuilder.h"
#include "ui/translator.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const QDateTime T0 = QDateTime::fromMSecsSinceEpoch(TrackBuilder::T0, Qt::UTC);

QStringList labels(const KeyValueItemList *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->at(i)->label();
    return result;
}

QString valueOf(const KeyValueItemList *list, const QString &label)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->at(i)->label() == label)
            return list->at(i)->value().toString();
    }
    return QStringLiteral("<missing>");
}

} // namespace

/// The statistics of synthetic tracks, the rows and section table built from them, and the
/// manager's life: menus, close, recalculation only on a new track.
class TestStatsManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QStandardPaths::setTestModeEnabled(true);
    }

    void init()
    {
        GlobalSettings::instance()->set_distanceMetric(UnitHandler::Metric);
        GlobalSettings::instance()->set_temperatureUnit(UnitHandler::Celsius);
    }

    void calculation_data()
    {
        QTest::addColumn<Track *>("track");
        QTest::addColumn<int>("jitter");
        QTest::addColumn<int>("sectionDistance");
        QTest::addColumn<QVariantMap>("expected");
        QTest::addColumn<int>("sectionRows");

        const QVariantMap empty{{"pointCount", 0},
                                {"distanceUp", 0.0},
                                {"distanceDown", 0.0},
                                {"duration", 0},
                                {"movingDuration", 0},
                                {"maxSpeed", 0.0},
                                {"ascent", 0.0},
                                {"descent", 0.0},
                                {"finishTime", QDateTime()},
                                {"startTime", QDateTime()},
                                {"minAltitude", 0.0},
                                {"maxAltitude", 0.0},
                                {"avgBpm", 0},
                                {"minCadence", 0},
                                {"maxWatt", 0.0},
                                {"avgSlopePercentUp", 0.0},
                                {"totalHeartBeats", 0}};
        {
            TrackBuilder b(this);
            QTest::newRow("no segments") << b.track() << 0 << 1000 << empty << 0;
        }
        {
            TrackBuilder b(this);
            b.segment().segment();
            QTest::newRow("segments without points") << b.track() << 0 << 1000 << empty << 0;
        }
        {
            TrackBuilder b(this);
            TrackPoint *p = b.point(0, 0, 500);
            p->bpm = 100;
            p->watt = 50;
            p->cadence = 70;
            p->temperature = 10;
            p->humidity = 0.5f;
            p->airPressure = 990;
            QTest::newRow("one point") << b.track() << 0 << 1000
                                       << QVariantMap{{"pointCount", 1},        {"startTime", T0},
                                                      {"finishTime", T0},       {"duration", 0},
                                                      {"distanceUp", 0.0},      {"avgSpeed", 0.0},
                                                      {"maxSlopePercent", 0.0}, {"minAltitude", 500.0},
                                                      {"maxAltitude", 500.0},   {"avgBpm", 100},
                                                      {"minBpm", 100},          {"avgWatt", 50.0},
                                                      {"avgCadence", 70},       {"avgTemperature", 10.0},
                                                      {"avgHumidity", 50.0},    {"avgAirPressure", 990.0},
                                                      {"maxAirPressure", 990}}
                                       << 0;
        }
        {
            TrackBuilder b(this);
            b.point(0, 0);
            for (int i = 0; i < 60; ++i)
                b.point(5, 1000);
            b.point(12, 1000);
            QTest::newRow("jitter below threshold") << b.track() << 10 << 1000
                                                    << QVariantMap{{"pointCount", 62},
                                                                   {"distanceUp", 12.0},
                                                                   {"movingDuration", 61000},
                                                                   {"duration", 61000},
                                                                   {"ascentTime", 61000}}
                                                    << 0;
        }
        {
            TrackBuilder b(this);
            b.point(0, 0);
            b.point(100, -1000);
            b.point(100, -1000);
            QTest::newRow("times running backwards") << b.track() << 0 << 1000
                                                     << QVariantMap{{"duration", -2000},
                                                                    {"movingDuration", 0},
                                                                    {"distanceUp", 200.0},
                                                                    {"avgSpeed", 0.0},
                                                                    {"avgMovingSpeed", 0.0}}
                                                     << 0;
        }
        {
            TrackBuilder b(this);
            b.point(0, 0);
            b.point(100, 60000);
            b.segment().wait(3600000);
            b.point(10000, 0);
            b.point(100, 60000);
            QTest::newRow("two segments an hour apart")
                << b.track() << 0 << 1000
                << QVariantMap{{"duration", 120000},  {"movingDuration", 120000},
                               {"distanceUp", 200.0}, {"avgSpeed", 6.0},
                               {"maxSpeed", 6.0},     {"finishTime", T0.addMSecs(3600000 + 120000)}}
                << 0;
        }
        {
            TrackBuilder b(this);
            b.point(0, 0);
            for (int i = 0; i < 25; ++i)
                b.point(100.001, 10000);
            QTest::newRow("2500 m in sections of 1000 m")
                << b.track() << 0 << 1000 << QVariantMap{{"distanceUp", 2500.025}, {"avgMovingSpeed", 36.0}} << 18;
        }
        {
            TrackBuilder b(this);
            b.point(0, 0);
            b.point(100, 10000);
            b.point(100, 10000);
            QTest::newRow("shorter than a section") << b.track() << 0 << 1000 << QVariantMap{{"pointCount", 3}} << 0;
            QTest::newRow("section distance 0") << b.track() << 0 << 0 << QVariantMap{{"pointCount", 3}} << 24;
        }
        {
            TrackBuilder b(this);
            b.point(0, 0, 100);
            b.point(0, 1000, 105);
            b.point(0, 1000, 105);
            QTest::newRow("step straight up") << b.track() << 0 << 1000
                                              << QVariantMap{{"maxSlopePercent", 100.0},
                                                             {"ascent", 5.0},
                                                             {"distanceUp", 0.0},
                                                             {"avgSlopePercentUp", 0.0}}
                                              << 0;
        }
        {
            TrackBuilder b(this);
            b.point(0, 0, 100);
            b.point(100, 10000, 80);
            b.point(100, 10000, 90);
            QTest::newRow("down and up") << b.track() << 0 << 1000
                                         << QVariantMap{{"descent", 20.0},
                                                        {"distanceDown", 100.0},
                                                        {"descentTime", 10000},
                                                        {"ascent", 10.0},
                                                        {"minSlopePercent", 100 * 20 / std::sqrt(100.0 * 100 + 400)},
                                                        {"avgSlopePercentDown",
                                                         100 * 20 / std::sqrt(100.0 * 100 + 400)},
                                                        {"minAltitude", 80.0},
                                                        {"maxAltitude", 100.0}}
                                         << 0;
        }
        {
            TrackBuilder three(this);
            TrackBuilder four(this);
            const short rates[] = {0, 120, 0, 140};
            for (int i = 0; i < 4; ++i) {
                if (i < 3)
                    three.point(10, 1000)->bpm = rates[i];
                four.point(10, 1000)->bpm = rates[i];
            }
            QTest::newRow("heart rates 0, 120, 0")
                << three.track() << 0 << 1000 << QVariantMap{{"avgBpm", 120}, {"minBpm", 120}, {"maxBpm", 120}} << 0;
            QTest::newRow("heart rates 0, 120, 0, 140")
                << four.track() << 0 << 1000 << QVariantMap{{"avgBpm", 130}, {"minBpm", 120}, {"maxBpm", 140}} << 0;
        }
        {
            TrackBuilder b(this);
            const short cadences[] = {80, 0, 90};
            for (short cadence : cadences)
                b.point(10, 1000)->cadence = cadence;
            QTest::newRow("cadences 80, 0, 90")
                << b.track() << 0 << 1000 << QVariantMap{{"minCadence", 0}, {"maxCadence", 90}, {"avgCadence", 65}}
                << 0;
        }
        {
            TrackBuilder b(this);
            for (int i = 0; i < 3; ++i)
                b.point(10, 1000)->temperature = -5;
            QTest::newRow("temperatures averaging -5")
                << b.track() << 0 << 1000
                << QVariantMap{{"avgTemperature", -5.0}, {"minTemperature", -5.0}, {"maxTemperature", -5.0}} << 0;
        }
        {
            TrackBuilder b(this);
            b.point(0, 0)->watt = 100;
            b.point(10, 1000)->watt = 12000;
            QTest::newRow("power of 12000 not written")
                << b.track() << 0 << 1000 << QVariantMap{{"avgWatt", 0.0}, {"maxWatt", 0.0}, {"minWatt", 0.0}} << 0;
        }
        {
            TrackBuilder b(this);
            b.point(0, 0, 100);
            b.point(100, 10000, NaN);
            b.point(100, 10000, 120);
            b.point(100, 10000, 140);
            QTest::newRow("missing altitude in a climb")
                << b.track() << 0 << 1000
                << QVariantMap{{"ascent", 40.0},
                               {"descent", 0.0},
                               {"distanceUp", 300.0},
                               {"ascentTime", 30000},
                               {"minAltitude", 100.0},
                               {"maxAltitude", 140.0},
                               {"maxSlopePercent", 100 * 20 / std::sqrt(100.0 * 100 + 400)}}
                << 0;
        }
        {
            TrackBuilder b(this);
            b.point(0, 0, 140);
            b.point(100, 10000, NaN);
            b.point(100, 10000, NaN);
            b.point(100, 10000, 100);
            QTest::newRow("missing altitudes in a descent")
                << b.track() << 0 << 1000
                << QVariantMap{{"ascent", 0.0},
                               {"descent", 40.0},
                               {"distanceDown", 100.0},
                               {"distanceUp", 200.0},
                               {"minSlopePercent", 100 * 40 / std::sqrt(300.0 * 300 + 1600)}}
                << 0;
        }
        {
            TrackBuilder b(this);
            b.point(0, 0);
            b.point(100, 10000)->time = QDateTime();
            b.point(100, 10000);
            b.point(100, 10000);
            QTest::newRow("invalid time") << b.track() << 0 << 1000
                                          << QVariantMap{{"duration", 30000},
                                                         {"movingDuration", 30000},
                                                         {"distanceUp", 300.0},
                                                         {"finishTime", T0.addMSecs(30000)},
                                                         {"startTime", T0}}
                                          << 0;
        }
    }

    void calculation()
    {
        QFETCH(Track *, track);
        QFETCH(int, jitter);
        QFETCH(int, sectionDistance);
        QFETCH(QVariantMap, expected);
        QFETCH(int, sectionRows);

        StatsManager manager;
        manager.set_gpsJitterThreshold(jitter);
        manager.set_sectionSampleDistance(sectionDistance);
        manager.set_track(track);

        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QVariant actual = manager.property(qPrintable(it.key()));
            QVERIFY2(actual.isValid(), qPrintable(it.key()));
            if (it.value().type() == QVariant::Double) {
                QVERIFY2(std::abs(actual.toDouble() - it.value().toDouble()) < 0.01,
                         qPrintable(
                             QString("%1: %2 != %3").arg(it.key()).arg(actual.toDouble()).arg(it.value().toDouble())));
            } else if (it.value().type() == QVariant::DateTime) {
                QCOMPARE(actual.toDateTime(), it.value().toDateTime());
            } else {
                QVERIFY2(
                    actual.toLongLong() == it.value().toLongLong(),
                    qPrintable(
                        QString("%1: %2 != %3").arg(it.key()).arg(actual.toLongLong()).arg(it.value().toLongLong())));
            }
        }
        QCOMPARE(manager.sections()->count(), sectionRows);
    }

    void sectionTable()
    {
        TrackBuilder b;
        b.point(0, 0, 100);
        for (int i = 0; i < 25; ++i)
            b.point(100.001, 10000, i < 10 ? 100 + i + 1 : 110);
        StatsManager manager;
        QAbstractItemModelTester tester(manager.sections(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        manager.set_track(b.track());

        Translator *tr = Translator::instance();
        const KeyValueItemList *s = manager.sections();
        QCOMPARE(labels(s).mid(0, 6), (QStringList{tr->strDistance(), tr->strTime(), tr->strSpeed(), tr->strMaxSpeed(),
                                                   tr->strUp(), tr->strDown()}));
        QVERIFY(!s->at(0)->value().isValid());
        UnitHandler *units = UnitHandler::instance();
        // The distance column is cumulative: the moving distance when each section closed.
        QCOMPARE(s->at(6)->value().toString(), units->getStringForDistance(1000));
        QCOMPARE(s->at(12)->value().toString(), units->getStringForDistance(2000));
        QCOMPARE(s->at(7)->value().toString(), getTimeString(100000, false, false));
        QCOMPARE(s->at(8)->value().toString(), QString("36.00") + units->getSpeedString());
        QCOMPARE(s->at(10)->value().toString(), QString("10.00") + units->getShortDistanceString());
        QCOMPARE(s->at(16)->value().toString(), QString("0.00") + units->getShortDistanceString());
        QCOMPARE(s->at(6)->label(), QString());
    }

    void rowsOfATrackWithoutSensors()
    {
        TrackBuilder b;
        b.point(0, 0);
        b.point(100, 10000);
        StatsManager manager;
        manager.set_track(b.track());
        Translator *tr = Translator::instance();
        QCOMPARE(labels(manager.rows()),
                 (QStringList{tr->strStartTime(), tr->strEndTime(), tr->strDistance(), tr->strDuration(),
                              tr->strMovingDuration(), tr->strTrackPoints(), tr->strDistanceUp(), tr->strDistanceDown(),
                              tr->strAvgMovingSpeed(), tr->strAvgSpeed(), tr->strMaxSpeed(), tr->strAscent(),
                              tr->strDescent(), tr->strAscentTime(), tr->strDescentTime(), tr->strMinAltitude(),
                              tr->strMaxAltitude(), tr->strAvgSlopePercentUp(), tr->strAvgSlopePercentDown()}));
        QCOMPARE(manager.rows()->at(5)->value(), QVariant(2));
        QCOMPARE(manager.rows()->at(0)->value().toString(), QLocale::system().toString(T0, QLocale::LongFormat));
        // The view keeps insertion order.
        QCOMPARE(manager.statsList()->get(17)->label(), tr->strAvgSlopePercentUp());
    }

    void rowFormats_data()
    {
        QTest::addColumn<int>("metric");
        QTest::addColumn<int>("temperatureUnit");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");

        Translator *tr = Translator::instance();
        const int metric = UnitHandler::Metric;
        const int imperial = UnitHandler::Imperial;
        const int celsius = UnitHandler::Celsius;
        QTest::newRow("speed, metric") << metric << celsius << tr->strMaxSpeed() << "12.50";
        QTest::newRow("air pressure") << metric << celsius << tr->strAvgAirPressure() << "995 " + tr->strMillibar();
        QTest::newRow("humidity") << metric << celsius << tr->strAvgHumidity() << "45.00%";
        QTest::newRow("temperature, Celsius") << metric << celsius << tr->strAvgTemperature() << "20.00";
        QTest::newRow("temperature, Fahrenheit")
            << metric << int(UnitHandler::Fahrenheit) << tr->strAvgTemperature() << "68.00";
        QTest::newRow("altitude, imperial") << imperial << celsius << tr->strMaxAltitude() << "328.08";
        QTest::newRow("distance, imperial") << imperial << celsius << tr->strDistance() << "";
        QTest::newRow("power") << metric << celsius << tr->strMaxWatt() << "200.00" + tr->strWatt();
        QTest::newRow("calories") << metric << celsius << tr->strCalories() << "15";
    }

    // One point every 12.5 km/h would give: 125 m in 36 s, with constant sensor values.
    void rowFormats()
    {
        QFETCH(int, metric);
        QFETCH(int, temperatureUnit);
        QFETCH(QString, label);
        QFETCH(QString, expected);
        GlobalSettings::instance()->set_distanceMetric(UnitHandler::DistanceMetric(metric));
        GlobalSettings::instance()->set_temperatureUnit(UnitHandler::Temperature(temperatureUnit));

        TrackBuilder b;
        for (int i = 0; i < 2; ++i) {
            TrackPoint *p = b.point(i == 0 ? 0 : 125, i == 0 ? 0 : 36000, 100);
            p->airPressure = 995;
            p->humidity = 0.45f;
            p->temperature = 20;
            p->watt = 200;
            p->calories = i == 0 ? 0 : 15;
        }
        StatsManager manager;
        manager.set_track(b.track());
        UnitHandler *units = UnitHandler::instance();
        QString text = expected;
        if (label == Translator::instance()->strMaxSpeed())
            text += units->getSpeedString();
        else if (label == Translator::instance()->strAvgTemperature())
            text += units->getTemperatureString();
        else if (label == Translator::instance()->strMaxAltitude())
            text += units->getShortDistanceString();
        else if (label == Translator::instance()->strDistance())
            text = units->getStringForDistance(125);
        QCOMPARE(valueOf(manager.rows(), label), text);
    }

    void noTemperatureRowsAtOrBelowZero()
    {
        TrackBuilder b;
        b.point(0, 0)->temperature = -5;
        b.point(10, 1000)->temperature = 0;
        StatsManager manager;
        manager.set_track(b.track());
        QVERIFY(!labels(manager.rows()).contains(Translator::instance()->strAvgTemperature()));
        QCOMPARE(manager.minTemperature(), -5.0);
    }

    void recalculatesOnlyForANewTrack()
    {
        TrackBuilder first;
        first.point(0, 0)->bpm = 100;
        first.point(1500, 60000)->bpm = 100;
        TrackBuilder second;
        second.point(0, 0);
        second.point(200, 60000);

        StatsManager manager;
        QAbstractItemModelTester statsTester(manager.statsList(),
                                             QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester sectionsTester(manager.sections(),
                                                QAbstractItemModelTester::FailureReportingMode::QtTest);
        manager.set_track(first.track());
        QCOMPARE(manager.avgBpm(), short(100));
        QCOMPARE(manager.sections()->count(), 12);
        const int firstRows = manager.rows()->count();
        QCOMPARE(firstRows, 23);

        QSignalSpy pointCount(&manager, &StatsManager::pointCountChanged);
        QSignalSpy reset(manager.rows(), &QAbstractItemModel::rowsRemoved);
        QVERIFY(!manager.set_track(first.track()));
        QCOMPARE(reset.count(), 0);

        QVERIFY(manager.set_track(nullptr));
        QCOMPARE(manager.rows()->count(), firstRows);
        QCOMPARE(manager.distanceUp(), 1500.0);

        // A new section distance waits for the next track.
        QVERIFY(manager.set_sectionSampleDistance(100));
        QCOMPARE(manager.sections()->count(), 12);

        QVERIFY(manager.set_track(second.track()));
        QCOMPARE(manager.avgBpm(), short(0));
        QCOMPARE(manager.maxBpm(), short(0));
        QCOMPARE(manager.rows()->count(), 19);
        QCOMPARE(manager.sections()->count(), 12);
        QCOMPARE(pointCount.count(), 0);
    }

    void menusAndClose()
    {
        StatsManager manager;
        manager.set_windowId(3);
        QCOMPARE(manager.statsList()->sortType(), SortedKeyValueItemList::ST_Order);
        QCOMPARE(manager.bottomMenus()->count(), 1);
        QCOMPARE(manager.bottomMenus()->at(0)->title(), Translator::instance()->strClose());
        QCOMPARE(manager.topMenus()->count(), 1);
        QCOMPARE(manager.topMenus()->at(0)->title(), Translator::instance()->strSearch());

        QSignalSpy toggle(&manager, &AbstractManager::toggleSearchField);
        emit manager.topMenus()->at(0)->triggered();
        QCOMPARE(toggle.count(), 1);

        QStringList order;
        connect(&manager, &StatsManager::aboutToClose, this, [&order]() { order << "aboutToClose"; });
        connect(&manager, &AbstractManager::requestCurrentSubViewClose, this,
                [&order](int windowId) { order << QString("close %1").arg(windowId); });
        emit manager.bottomMenus()->at(0)->triggered();
        QCOMPARE(order, (QStringList{"aboutToClose", "close 3"}));
    }

    void registersWithTheAppManager()
    {
        StatsManager appManager;
        StatsManager manager;
        QSignalSpy relayed(&appManager, &AbstractManager::showToast);
        QVERIFY(manager.set_appManager(&appManager));
        QVERIFY(!manager.set_appManager(&appManager));
        emit manager.showToast("x", false, 1);
        QCOMPARE(relayed.count(), 1);
    }
};

QTEST_MAIN(TestStatsManager)
#include "tst_statsmanager.moc"
