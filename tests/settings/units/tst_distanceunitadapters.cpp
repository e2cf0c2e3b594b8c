#include <QTest>

#include <memory>

#include "settings/units/imperialdistanceunitadapter.h"
#include "settings/units/metricdistanceunitadapter.h"
#include "settings/units/nauticdistanceunitadapter.h"

namespace {

enum System {
    MetricSystem,
    ImperialSystem,
    NauticSystem
};

std::unique_ptr<AbstractDistanceUnitAdapter> makeAdapter(int system)
{
    switch (system) {
    case ImperialSystem:
        return std::make_unique<ImperialDistanceUnitAdapter>();
    case NauticSystem:
        return std::make_unique<NauticDistanceUnitAdapter>();
    default:
        return std::make_unique<MetricDistanceUnitAdapter>();
    }
}

} // namespace

class TestDistanceUnitAdapters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void distanceString_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("metric 0") << int(MetricSystem) << 0.0 << "0 m";
        QTest::newRow("metric 500") << int(MetricSystem) << 500.0 << "500 m";
        QTest::newRow("metric 12.5") << int(MetricSystem) << 12.5 << "12.5 m";
        QTest::newRow("metric 999.5") << int(MetricSystem) << 999.5 << "999.5 m";
        QTest::newRow("metric 1000") << int(MetricSystem) << 1000.0 << "1.00 km";
        QTest::newRow("metric 1500") << int(MetricSystem) << 1500.0 << "1.50 km";
        QTest::newRow("metric 10000000") << int(MetricSystem) << 10000000.0 << "10000.00 km";
        QTest::newRow("imperial 1") << int(ImperialSystem) << 1.0 << "1.00 ft";
        QTest::newRow("imperial 2000") << int(ImperialSystem) << 2000.0 << "2000.00 ft";
        QTest::newRow("imperial 5279") << int(ImperialSystem) << 5279.0 << "5279.00 ft";
        QTest::newRow("imperial 5280") << int(ImperialSystem) << 5280.0 << "1.00 mi";
        QTest::newRow("imperial 26400000") << int(ImperialSystem) << 26400000.0 << "5000.00 mi";
        QTest::newRow("nautic 500") << int(NauticSystem) << 500.0 << "500 m";
        QTest::newRow("nautic 925") << int(NauticSystem) << 925.0 << "925 m";
        QTest::newRow("nautic 926") << int(NauticSystem) << 926.0 << "0.5 nmi";
        QTest::newRow("nautic 926.5") << int(NauticSystem) << 926.5 << "0.50 nmi";
        QTest::newRow("nautic 927") << int(NauticSystem) << 927.0 << "0.50 nmi";
        QTest::newRow("nautic 1852") << int(NauticSystem) << 1852.0 << "1.00 nmi";
        QTest::newRow("nautic 9260000") << int(NauticSystem) << 9260000.0 << "5000.00 nmi";
    }

    void distanceString()
    {
        QFETCH(int, system);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(makeAdapter(system)->getDistanceString(value), expected);
    }

    void unitNames_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");

        const int shortUnit = AbstractDistanceUnitAdapter::UT_ShortUnit;
        const int longUnit = AbstractDistanceUnitAdapter::UT_LongUnit;
        const int speedUnit = AbstractDistanceUnitAdapter::UT_SpeedUnit;
        QTest::newRow("metric short") << int(MetricSystem) << shortUnit << "m";
        QTest::newRow("metric long") << int(MetricSystem) << longUnit << "km";
        QTest::newRow("metric speed") << int(MetricSystem) << speedUnit << "km/h";
        QTest::newRow("imperial short") << int(ImperialSystem) << shortUnit << "ft";
        QTest::newRow("imperial long") << int(ImperialSystem) << longUnit << "mi";
        QTest::newRow("imperial speed") << int(ImperialSystem) << speedUnit << "mph";
        QTest::newRow("nautic short") << int(NauticSystem) << shortUnit << "m";
        QTest::newRow("nautic long") << int(NauticSystem) << longUnit << "nmi";
        QTest::newRow("nautic speed") << int(NauticSystem) << speedUnit << "Knots";

        const int shortName = AbstractDistanceUnitAdapter::UT_ShortUnitName;
        const int longName = AbstractDistanceUnitAdapter::UT_LongUnitName;
        QTest::newRow("metric short name") << int(MetricSystem) << shortName << "meters";
        QTest::newRow("metric long name") << int(MetricSystem) << longName << "kilometers";
        QTest::newRow("imperial short name") << int(ImperialSystem) << shortName << "feet";
        QTest::newRow("imperial long name") << int(ImperialSystem) << longName << "miles";
        QTest::newRow("nautic short name") << int(NauticSystem) << shortName << "meters";
        QTest::newRow("nautic long name") << int(NauticSystem) << longName << "nautic miles";
        for (int system : {int(MetricSystem), int(ImperialSystem), int(NauticSystem)}) {
            QTest::addRow("system %d type 5", system) << system << 5 << QString();
            QTest::addRow("system %d type -1", system) << system << -1 << QString();
        }
    }

    void unitNames()
    {
        QFETCH(int, system);
        QFETCH(int, type);
        QFETCH(QString, expected);
        QCOMPARE(makeAdapter(system)->getUnitName(AbstractDistanceUnitAdapter::UnitType(type)), expected);
    }

    void factors_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<double>("metersPerShortUnit");
        QTest::addColumn<double>("longUnitsPerKilometer");

        QTest::newRow("metric") << int(MetricSystem) << 1.0 << 1.0;
        QTest::newRow("imperial") << int(ImperialSystem) << 0.3048 << 1.0 / 1.60934;
        QTest::newRow("nautic") << int(NauticSystem) << 1.0 << 1000.0 / 1852.0;
    }

    void factors()
    {
        QFETCH(int, system);
        QFETCH(double, metersPerShortUnit);
        QFETCH(double, longUnitsPerKilometer);
        const auto adapter = makeAdapter(system);
        QCOMPARE(adapter->getMetersPerShortUnit(), metersPerShortUnit);
        QVERIFY(qAbs(adapter->getLongUnitsPerKilometer() - longUnitsPerKilometer) < 1e-12);
    }

    void scaleSteps_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<QVector<int>>("expected");

        QTest::newRow("metric") << int(MetricSystem)
                                << QVector<int>{1,      2,      5,       10,      20,      50,      100,   200,
                                                500,    1000,   2000,    5000,    10000,   20000,   50000, 100000,
                                                200000, 500000, 1000000, 2000000, 5000000, 10000000};
        QTest::newRow("imperial") << int(ImperialSystem)
                                  << QVector<int>{1,      2,      5,       10,      20,      50,       100,     200,
                                                  500,    1000,   2000,    5280,    10560,   26400,    52800,   105600,
                                                  264000, 528000, 1056000, 2640000, 5280000, 10560000, 26400000};
        QTest::newRow("nautic") << int(NauticSystem)
                                << QVector<int>{1,      2,      5,      10,      20,      50,     100,   200,
                                                500,    926,    1852,   3704,    9260,    18520,  37040, 92600,
                                                185200, 370400, 926000, 1852000, 3704000, 9260000};
    }

    void scaleSteps()
    {
        QFETCH(int, system);
        QFETCH(QVector<int>, expected);
        QCOMPARE(makeAdapter(system)->getScaleSteps(), expected);
    }

    void scaleStepTexts_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("expected");

        QTest::newRow("nautic half mile") << int(NauticSystem) << 926 << "0.5 nmi";
        QTest::newRow("nautic 500 m") << int(NauticSystem) << 500 << "500 m";
        QTest::newRow("imperial 2000 ft") << int(ImperialSystem) << 2000 << "2000.00 ft";
        QTest::newRow("imperial 1 mi") << int(ImperialSystem) << 5280 << "1.00 mi";
        QTest::newRow("metric 5 km") << int(MetricSystem) << 5000 << "5.00 km";
    }

    void scaleStepTexts()
    {
        QFETCH(int, system);
        QFETCH(int, step);
        QFETCH(QString, expected);
        const auto adapter = makeAdapter(system);
        QVERIFY(adapter->getScaleSteps().contains(step));
        QCOMPARE(adapter->getDistanceString(step), expected);
    }
};

QTEST_GUILESS_MAIN(TestDistanceUnitAdapters)
#include "tst_distanceunitadapters.moc"
