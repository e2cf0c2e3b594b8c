#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <QStandardPaths>

#include "genericonlinemap/utils.h"
#include "settings/globalsettings.h"
#include "settings/units/coordinateprojection.h"
#include "settings/units/unithandler.h"

namespace {

GlobalSettings *settings()
{
    return GlobalSettings::instance();
}

UnitHandler *handler()
{
    return UnitHandler::instance();
}

} // namespace

class TestUnitHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        settings()->set_coordinateProjection(QStringLiteral("EPSG:4326"));
        qRegisterMetaType<CoordinateProjection *>();
    }

    void init()
    {
        settings()->set_distanceMetric(UnitHandler::Metric);
        settings()->set_temperatureUnit(UnitHandler::Celsius);
    }

    void instanceIsRecreated()
    {
        QPointer<UnitHandler> first = UnitHandler::instance();
        QVERIFY(first);
        QCOMPARE(UnitHandler::instance(), first.data());
        QVERIFY(first->coordinateProjection());
        QCOMPARE(first->coordinateProjection()->parent(), first.data());
        delete first;
        QVERIFY(!first);
        UnitHandler *second = UnitHandler::instance();
        QVERIFY(second);
        QCOMPARE(second->getShortDistanceString(), QStringLiteral("m"));
    }

    void unitNames_data()
    {
        QTest::addColumn<int>("metric");
        QTest::addColumn<QString>("shortUnit");
        QTest::addColumn<QString>("longUnit");
        QTest::addColumn<QString>("speedUnit");
        QTest::addColumn<QString>("longName");

        QTest::newRow("metric") << int(UnitHandler::Metric) << "m"
                                << "km"
                                << "km/h"
                                << "kilometers";
        QTest::newRow("imperial") << int(UnitHandler::Imperial) << "ft"
                                  << "mi"
                                  << "mph"
                                  << "miles";
        QTest::newRow("nautic") << int(UnitHandler::Nautic) << "m"
                                << "nmi"
                                << "Knots"
                                << "nautic miles";
        QTest::newRow("unknown falls back to metric") << 9 << "m"
                                                      << "km"
                                                      << "km/h"
                                                      << "kilometers";
    }

    void unitNames()
    {
        QFETCH(int, metric);
        QFETCH(QString, shortUnit);
        QFETCH(QString, longUnit);
        QFETCH(QString, speedUnit);
        QFETCH(QString, longName);

        settings()->set_distanceMetric(UnitHandler::DistanceMetric(metric));
        QCOMPARE(handler()->getShortDistanceString(), shortUnit);
        QCOMPARE(handler()->getLongDistanceString(), longUnit);
        QCOMPARE(handler()->getSpeedString(), speedUnit);
        QCOMPARE(handler()->getUnitName(AbstractDistanceUnitAdapter::UT_LongUnitName), longName);
        QCOMPARE(handler()->getUnitName(AbstractDistanceUnitAdapter::UnitType(5)), QString());
    }

    void distanceTexts_data()
    {
        QTest::addColumn<int>("metric");
        QTest::addColumn<QString>("function");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");

        const int metric = UnitHandler::Metric;
        const int imperial = UnitHandler::Imperial;
        const int nautic = UnitHandler::Nautic;
        QTest::newRow("metric scale 926") << metric << "scale" << 926 << "926 m";
        QTest::newRow("nautic scale 926") << nautic << "scale" << 926 << "0.5 nmi";
        QTest::newRow("nautic meters 926") << nautic << "meters" << 926 << "0.5 nmi";
        QTest::newRow("nautic meters 2000") << nautic << "meters" << 2000 << "1.08 nmi";
        QTest::newRow("imperial scale 2000") << imperial << "scale" << 2000 << "2000.00 ft";
        QTest::newRow("imperial meters 1000") << imperial << "meters" << 1000 << "3280.84 ft";
        QTest::newRow("imperial distance 1610") << imperial << "distance" << 1610 << "1.00 mi";
        QTest::newRow("metric distance 1500") << metric << "distance" << 1500 << "1.50 km";
        QTest::newRow("metric distance 999") << metric << "distance" << 999 << "999 m";
    }

    void distanceTexts()
    {
        QFETCH(int, metric);
        QFETCH(QString, function);
        QFETCH(int, value);
        QFETCH(QString, expected);

        settings()->set_distanceMetric(UnitHandler::DistanceMetric(metric));
        QString text;
        if (function == QLatin1String("scale"))
            text = handler()->getScaleText(value);
        else if (function == QLatin1String("meters"))
            text = handler()->getScaleTextFromMeters(value);
        else
            text = handler()->getStringForDistance(value);
        QCOMPARE(text, expected);
    }

    void conversions_data()
    {
        QTest::addColumn<int>("metric");
        QTest::addColumn<double>("metersPerShortUnit");
        QTest::addColumn<double>("longUnitsPer100Km");

        QTest::newRow("metric") << int(UnitHandler::Metric) << 1.0 << 100.0;
        QTest::newRow("imperial") << int(UnitHandler::Imperial) << 0.3048 << 100 * 0.6213727366498067;
        QTest::newRow("nautic") << int(UnitHandler::Nautic) << 1.0 << 100 * 1000 / 1852.0;
    }

    void conversions()
    {
        QFETCH(int, metric);
        QFETCH(double, metersPerShortUnit);
        QFETCH(double, longUnitsPer100Km);

        settings()->set_distanceMetric(UnitHandler::DistanceMetric(metric));
        QCOMPARE(handler()->getMetersPerShortUnit(), metersPerShortUnit);
        QCOMPARE(handler()->convertMetersToShortDistance(metersPerShortUnit), 1.0);
        QCOMPARE(handler()->convertShortDistanceToMeters(1.0), metersPerShortUnit);
        QVERIFY(qAbs(handler()->convertKilometersToLongDistance(100) - longUnitsPer100Km) < 1e-9);
        QVERIFY(qAbs(handler()->convertLongDistanceToKilometers(longUnitsPer100Km) - 100) < 1e-9);
    }

    void switchingReplacesTheAdapter()
    {
        QCOMPARE(handler()->getShortDistanceString(), QStringLiteral("m"));
        QCOMPARE(handler()->getScaleSteps().size(), 22);
        settings()->set_distanceMetric(UnitHandler::Imperial);
        QCOMPARE(handler()->getShortDistanceString(), QStringLiteral("ft"));
        QCOMPARE(handler()->convertMetersToShortDistance(0.3048), 1.0);
        QCOMPARE(handler()->getScaleSteps().size(), 23);
        QCOMPARE(handler()->getScaleSteps().last(), 26400000);
    }

    void temperatures_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("celsius");
        QTest::addColumn<double>("converted");
        QTest::addColumn<QString>("text");

        QTest::newRow("celsius 20") << int(UnitHandler::Celsius) << 20.0 << 20.0 << QString::fromUtf8("20.0°C");
        QTest::newRow("celsius -40") << int(UnitHandler::Celsius) << -40.0 << -40.0 << QString::fromUtf8("-40.0°C");
        QTest::newRow("fahrenheit 20") << int(UnitHandler::Fahrenheit) << 20.0 << 68.0 << QString::fromUtf8("68.0°F");
        QTest::newRow("fahrenheit -40") << int(UnitHandler::Fahrenheit) << -40.0 << -40.0
                                        << QString::fromUtf8("-40.0°F");
        QTest::newRow("kelvin 0") << int(UnitHandler::Kelvin) << 0.0 << 273.15 << "273.1K";
        QTest::newRow("kelvin 21.5") << int(UnitHandler::Kelvin) << 21.5 << 294.65 << "294.6K";
        QTest::newRow("unknown unit") << 3 << 20.0 << 0.0 << "0.0";
    }

    void temperatures()
    {
        QFETCH(int, unit);
        QFETCH(double, celsius);
        QFETCH(double, converted);
        QFETCH(QString, text);

        settings()->set_temperatureUnit(UnitHandler::Temperature(unit));
        QVERIFY(qAbs(handler()->convertCelsiusToTemperature(celsius) - converted) < 1e-9);
        QCOMPARE(handler()->getStringForTemperature(celsius), text);
        if (unit >= 0 && unit <= 2)
            QVERIFY(qAbs(handler()->convertTemperatureToCelsius(converted) - celsius) < 1e-9);
        else
            QCOMPARE(handler()->convertTemperatureToCelsius(converted), 0.0);
    }

    void altitudes_data()
    {
        QTest::addColumn<int>("metric");
        QTest::addColumn<double>("altitude");
        QTest::addColumn<double>("invalidLevel");
        QTest::addColumn<QString>("expected");

        QTest::newRow("metric") << int(UnitHandler::Metric) << 1234.5 << -1000.0 << "1234.50m";
        QTest::newRow("nautic") << int(UnitHandler::Nautic) << 1234.5 << -1000.0 << "1234.50m";
        QTest::newRow("imperial") << int(UnitHandler::Imperial) << 1234.5 << -1000.0 << "4050.20ft";
        QTest::newRow("just above the default level") << int(UnitHandler::Metric) << -999.5 << -1000.0 << "-999.50m";
        QTest::newRow("at the default level") << int(UnitHandler::Metric) << -1000.0 << -1000.0 << "";
        QTest::newRow("below the default level") << int(UnitHandler::Metric) << -5000.0 << -1000.0 << "";
        QTest::newRow("own level") << int(UnitHandler::Metric) << 0.0 << 0.0 << "";
        QTest::newRow("no altitude") << int(UnitHandler::Metric) << qQNaN() << -1000.0 << "";
    }

    void altitudes()
    {
        QFETCH(int, metric);
        QFETCH(double, altitude);
        QFETCH(double, invalidLevel);
        QFETCH(QString, expected);

        settings()->set_distanceMetric(UnitHandler::DistanceMetric(metric));
        QCOMPARE(handler()->convertAltitudeToString(altitude, invalidLevel), expected);
        if (invalidLevel == -1000.0)
            QCOMPARE(handler()->convertAltitudeToString(altitude), expected);
    }

    void coordinateTextFollowsTheProjection()
    {
        const QGeoCoordinate coord(47.5, 8.5, 0.0);
        QCOMPARE(handler()->convertGeoCoordinateToString(coord), QString::fromUtf8("47.50000°, 8.50000°"));
        settings()->set_coordinateProjection(QStringLiteral("EPSG:2056"));
        QCOMPARE(handler()->convertGeoCoordinateToString(coord, 14), QStringLiteral("2679969.81,1261567.74 (14.0)"));
        settings()->set_coordinateProjection(QStringLiteral("EPSG:4326"));
        QCOMPARE(handler()->convertGeoCoordinateToString(coord), QString::fromUtf8("47.50000°, 8.50000°"));
    }

    void fileSizes()
    {
        for (qlonglong size : {0LL, 1023LL, 1536LL, 5LL * 1024 * 1024 * 1024})
            QCOMPARE(handler()->getFilesizeStringFromBytes(size), getFileSizeString(size));
        QCOMPARE(handler()->getFilesizeStringFromBytes(1572864), QStringLiteral("1.50MB"));
    }

    void coordinateProjectionProperty()
    {
        UnitHandler *unitHandler = handler();
        CoordinateProjection *own = unitHandler->coordinateProjection();
        QSignalSpy spy(unitHandler, &UnitHandler::coordinateProjectionChanged);
        QVERIFY(!unitHandler->update_coordinateProjection(own));
        QCOMPARE(spy.count(), 0);
        CoordinateProjection other(nullptr);
        QVERIFY(unitHandler->update_coordinateProjection(&other));
        QCOMPARE(spy.count(), 1);
        QVERIFY(unitHandler->update_coordinateProjection(own));
    }
};

QTEST_GUILESS_MAIN(TestUnitHandler)
#include "tst_unithandler.moc"
