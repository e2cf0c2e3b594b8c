#include <QTest>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>

#include <memory>

#include "app/qmlregistration.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"

// The unit handler, its projection and Point3D as QML sees them through the registrations.
class TestUnitsQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        registerQmlTypes();
    }

    void fromQml_data()
    {
        QTest::addColumn<QString>("projection");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");

        const QString wgs84 = QStringLiteral("EPSG:4326");
        QTest::newRow("unit name by number") << wgs84 << "UnitHandler.getUnitName(1)" << QVariant("km");
        QTest::newRow("full unit name") << wgs84 << "UnitHandler.getUnitName(3)" << QVariant("kilometers");
        QTest::newRow("distance text") << wgs84 << "UnitHandler.getStringForDistance(1500)" << QVariant("1.50 km");
        QTest::newRow("altitude text") << wgs84 << "UnitHandler.convertAltitudeToString(1234.5)"
                                       << QVariant("1234.50m");
        QTest::newRow("coordinate text")
            << wgs84 << "UnitHandler.convertGeoCoordinateToString(QtPositioning.coordinate(47.5, 8.5))"
            << QVariant(QString::fromUtf8("47.50000°, 8.50000°"));
        QTest::newRow("coordinate type enum")
            << "EPSG:2056"
            << "UnitHandler.coordinateProjection.coordinateType === CoordinateProjection.CT_Cartesian"
            << QVariant(true);
        QTest::newRow("unit string") << "EPSG:2056"
                                     << "UnitHandler.coordinateProjection.unitString" << QVariant("m");
        QTest::newRow("Point3D x") << "EPSG:2056"
                                   << "Math.round(UnitHandler.coordinateProjection.convertFromWGS84(47.5, 8.5).x)"
                                   << QVariant(2679970);
        QTest::newRow("Point3D z") << "EPSG:2056"
                                   << "UnitHandler.coordinateProjection.convertFromWGS84(47.5, 8.5, 412).z"
                                   << QVariant(412);
        QTest::newRow("back to WGS 84")
            << "EPSG:2056"
            << "Math.round(UnitHandler.coordinateProjection.convertToWGS84(2679969.8, 1261567.7).latitude * 1000)"
            << QVariant(47500);
        // The unit enumerations, declared with the settings, keep their names on the handler.
        QTest::newRow("distance metric enum")
            << wgs84 << "UnitHandler.Nautic + 10 * UnitHandler.Imperial" << QVariant(12);
        QTest::newRow("temperature enum") << wgs84 << "UnitHandler.Kelvin" << QVariant(2);
        QTest::newRow("setting against enum")
            << wgs84 << "GlobalSettings.distanceMetric === UnitHandler.Metric" << QVariant(true);
    }

    void fromQml()
    {
        QFETCH(QString, projection);
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);

        GlobalSettings::instance()->set_coordinateProjection(projection);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQml 2.15\nimport QtPositioning 5.15\nimport vordanthis.ui 1.0\n"
                                         "QtObject { property var result: %1 }")
                              .arg(expression)
                              .toUtf8(),
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("result").toString(), expected.toString());
    }
};

QTEST_MAIN(TestUnitsQml)
#include "tst_unitsqml.moc"
