#include <QtTest>

#include <QProcess>
#include <QStandardPaths>

#include <cmath>

#include "app/appconstants.h"
#include "settings/globalsettings.h"
#include "settings/units/coordinateprojection.h"
#include "settings/units/projectiontransform.h"

namespace {

const QString WGS84_KEY = QStringLiteral("EPSG:4326");

GlobalSettings *settings()
{
    return GlobalSettings::instance();
}

void choose(const QString &key)
{
    settings()->set_coordinateProjection(key);
}

} // namespace

class TestCoordinateProjection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("vordanthis.ui"));
        QCoreApplication::setApplicationName(QStringLiteral("Vordanthis"));
        qRegisterMetaType<CoordinateProjection::CoordinateType>();
    }

    void init()
    {
        choose(WGS84_KEY);
        settings()->set_coordinateMode(AppConstants::CM_Decimal);
    }

    void projections_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<int>("coordinateType");
        QTest::addColumn<QString>("unitString");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("tolerance");

        const int degrees = CoordinateProjection::CT_Degrees;
        const int cartesian = CoordinateProjection::CT_Cartesian;
        QTest::newRow("WGS 84 passes through") << WGS84_KEY << 47.5 << 8.5 << degrees << "" << 8.5 << 47.5 << 0.0;
        QTest::newRow("Swiss LV95") << "EPSG:2056" << 47.5 << 8.5 << cartesian << "m"
                                    << 2679969.80 << 1261567.73 << 0.01;
        QTest::newRow("ETRS89 in degrees") << "EPSG:4258" << 47.5 << 8.5 << degrees << "" << 8.5 << 47.5 << 1e-9;
        QTest::newRow("Florida East in US feet") << "EPSG:2236" << 27.0 << -80.5 << cartesian << "us-ft"
                                                 << 818977.689 << 969493.979 << 0.01;
        QTest::newRow("Tobago grid in links") << "EPSG:2066" << 11.25 << -60.7 << cartesian << ""
                                              << 179905.327 << 178802.288 << 0.01;
        QTest::newRow("unknown code falls back to degrees") << "EPSG:99999999" << 47.5 << 8.5 << degrees << ""
                                                           << 8.5 << 47.5 << 0.0;
    }

    void projections()
    {
        QFETCH(QString, key);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(int, coordinateType);
        QFETCH(QString, unitString);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, tolerance);

        CoordinateProjection projection;
        // Start from a projected system, so every row also shows what a new choice resets.
        choose(QStringLiteral("EPSG:2056"));
        QCOMPARE(projection.coordinateType(), CoordinateProjection::CT_Cartesian);

        if (key == QLatin1String("EPSG:99999999"))
            QTest::ignoreMessage(QtWarningMsg, "Projection not found: EPSG:99999999");
        choose(key);
        QCOMPARE(int(projection.coordinateType()), coordinateType);
        QCOMPARE(projection.unitString(), unitString);

        const Point3D point = projection.convertFromWGS84(lat, lon, 400.0);
        QVERIFY2(qAbs(point.x() - x) <= tolerance, qPrintable(QString::number(point.x(), 'f', 4)));
        QVERIFY2(qAbs(point.y() - y) <= tolerance, qPrintable(QString::number(point.y(), 'f', 4)));
        QCOMPARE(point.z(), 400.0);

        const QGeoCoordinate back = projection.convertToWGS84(point);
        QVERIFY(back.isValid());
        QVERIFY2(qAbs(back.latitude() - lat) < 1e-8, qPrintable(QString::number(back.latitude(), 'f', 10)));
        QVERIFY2(qAbs(back.longitude() - lon) < 1e-8, qPrintable(QString::number(back.longitude(), 'f', 10)));
        QCOMPARE(back.altitude(), 400.0);

        // 1e-8 degrees is about a millimetre; check it in the projected units too.
        const Point3D again = projection.convertFromWGS84(back);
        const double metresPerUnit = unitString == QLatin1String("us-ft") ? 1200.0 / 3937.0 : 1.0;
        if (coordinateType == CoordinateProjection::CT_Cartesian) {
            QVERIFY(qAbs(again.x() - point.x()) * metresPerUnit < 0.001);
            QVERIFY(qAbs(again.y() - point.y()) * metresPerUnit < 0.001);
        }
    }

    void signalsOnChange()
    {
        CoordinateProjection projection;
        QSignalSpy typeSpy(&projection, &CoordinateProjection::coordinateTypeChanged);
        QSignalSpy unitSpy(&projection, &CoordinateProjection::unitStringChanged);

        choose(QStringLiteral("EPSG:2056"));
        QCOMPARE(typeSpy.count(), 1);
        QCOMPARE(typeSpy.last().at(0).value<CoordinateProjection::CoordinateType>(), CoordinateProjection::CT_Cartesian);
        QCOMPARE(unitSpy.count(), 1);
        QCOMPARE(unitSpy.last().at(0).toString(), QStringLiteral("m"));

        choose(QStringLiteral("EPSG:21781"));
        QCOMPARE(typeSpy.count(), 1);
        QCOMPARE(unitSpy.count(), 3); // cleared, then "m" again

        choose(WGS84_KEY);
        QCOMPARE(typeSpy.count(), 2);
        QCOMPARE(unitSpy.count(), 4);
        QCOMPARE(projection.unitString(), QString());

        QVERIFY(!projection.update_coordinateType(CoordinateProjection::CT_Degrees));
        QVERIFY(projection.update_unitString(QStringLiteral("x")));
        QVERIFY(!projection.update_unitString(QStringLiteral("x")));
    }

    void brokenDefinition_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::newRow("unknown projection") << "+proj=doesnotexist +ellps=WGS84 <>";
        QTest::newRow("not a definition") << "hello world";
        QTest::newRow("empty") << "";
        QTest::newRow("not a reference system") << "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad";
    }

    void brokenDefinition()
    {
        QFETCH(QString, definition);
        QString error;
        QVERIFY(!ProjectionTransform::create(definition, &error));
        QVERIFY(!error.isEmpty());
    }

    void transformFailure()
    {
        CoordinateProjection projection;
        choose(QStringLiteral("EPSG:2154"));
        QCOMPARE(projection.coordinateType(), CoordinateProjection::CT_Cartesian);

        const QGeoCoordinate southPole(-90.0, 0.0);
        const Point3D point = projection.convertFromWGS84(southPole);
        QVERIFY(!std::isfinite(point.x()) || !std::isfinite(point.y()));
        QCOMPARE(projection.convertGeoCoordinateToString(southPole), QString());
        QCOMPARE(projection.convertGeoCoordinateToString(southPole, 12), QString());
        QVERIFY(!projection.convertToWGS84(point).isValid());

        // The object keeps working after a failed point.
        QVERIFY(!projection.convertGeoCoordinateToString(QGeoCoordinate(46.5, 3.0)).isEmpty());
    }

    void coordinateText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("altitude");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("expected");

        const QString wgs84 = WGS84_KEY;
        QTest::newRow("decimal") << wgs84 << int(AppConstants::CM_Decimal) << 0.0 << -1.0
                                 << QString::fromUtf8("47.50000°, 8.50000°");
        QTest::newRow("decimal, altitude kept") << wgs84 << int(AppConstants::CM_Decimal) << 400.0 << -1.0
                                                << QString::fromUtf8("47.50000°, 8.50000°, 400m");
        QTest::newRow("decimal, zoom") << wgs84 << int(AppConstants::CM_Decimal) << 0.0 << 15.0
                                       << QString::fromUtf8("47.50000°, 8.50000° (15.0)");
        QTest::newRow("decimal, zoom -1 is no zoom") << wgs84 << int(AppConstants::CM_Decimal) << 0.0 << -1.0
                                                     << QString::fromUtf8("47.50000°, 8.50000°");
        QTest::newRow("decimal, zoom 0") << wgs84 << int(AppConstants::CM_Decimal) << 0.0 << 0.0
                                         << QString::fromUtf8("47.50000°, 8.50000° (0.0)");
        QTest::newRow("decimal with direction") << wgs84 << int(AppConstants::CM_DecimalWithDirection) << 0.0
                                                << -1.0 << QString::fromUtf8("47.50000° N, 8.50000° E");
        QTest::newRow("degrees") << wgs84 << int(AppConstants::CM_Degrees) << 0.0 << -1.0
                                 << QString::fromUtf8("47° 30' 0.0\", 8° 30' 0.0\"");
        QTest::newRow("degrees with direction") << wgs84 << int(AppConstants::CM_DegreesWithDirection) << 0.0
                                                << 12.25 << QString::fromUtf8("47° 30' 0.0\" N, 8° 30' 0.0\" E (12.3)");
        QTest::newRow("unknown mode") << wgs84 << 7 << 0.0 << -1.0 << QString();
        QTest::newRow("geographic target drops the altitude")
            << "EPSG:4258" << int(AppConstants::CM_Decimal) << 400.0 << -1.0
            << QString::fromUtf8("47.50000°, 8.50000°");
        QTest::newRow("projected") << "EPSG:2056" << int(AppConstants::CM_Decimal) << 400.0 << -1.0
                                   << "2679969.81,1261567.74";
        QTest::newRow("projected, zoom") << "EPSG:2056" << int(AppConstants::CM_DegreesWithDirection) << 0.0
                                         << 15.0 << "2679969.81,1261567.74 (15.0)";
    }

    void coordinateText()
    {
        QFETCH(QString, key);
        QFETCH(int, mode);
        QFETCH(double, altitude);
        QFETCH(double, zoom);
        QFETCH(QString, expected);

        CoordinateProjection projection;
        choose(key);
        settings()->set_coordinateMode(AppConstants::CoordinateMode(mode));
        QCOMPARE(projection.convertGeoCoordinateToString(QGeoCoordinate(47.5, 8.5, altitude), zoom), expected);
    }

    // The same definitions through PROJ's own command line tool, when it is installed.
    void matchesCs2cs_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");

        QTest::newRow("2056") << "EPSG:2056" << 46.95 << 7.44;
        QTest::newRow("3857") << "EPSG:3857" << -33.9 << 151.2;
        QTest::newRow("2236") << "EPSG:2236" << 27.0 << -80.5;
        QTest::newRow("32632") << "EPSG:32632" << 48.1 << 11.6;
        QTest::newRow("27700") << "EPSG:27700" << 51.5 << -0.12;
        QTest::newRow("2154") << "EPSG:2154" << 45.76 << 4.84;
    }

    void matchesCs2cs()
    {
        QFETCH(QString, key);
        QFETCH(double, lat);
        QFETCH(double, lon);

        const QString cs2cs = QStandardPaths::findExecutable(QStringLiteral("cs2cs"));
        if (cs2cs.isEmpty())
            QSKIP("cs2cs is not installed");

        const QHash<QString, EpsgProjection> projections = CoordinateProjection::getEpsgProjections();
        QVERIFY(projections.contains(key));
        QString definition = projections[key].definition;
        definition.chop(2);

        QStringList arguments{QStringLiteral("-f"), QStringLiteral("%.4f"), QStringLiteral("+proj=longlat"),
                              QStringLiteral("+ellps=WGS84"), QStringLiteral("+datum=WGS84"),
                              QStringLiteral("+no_defs"), QStringLiteral("+to")};
        arguments += definition.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QProcess process;
        process.start(cs2cs, arguments);
        QVERIFY(process.waitForStarted());
        process.write(QStringLiteral("%1 %2 0\n").arg(lon, 0, 'f', 8).arg(lat, 0, 'f', 8).toLatin1());
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished());
        const QStringList fields = QString::fromLatin1(process.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        QVERIFY2(fields.size() >= 2, qPrintable(fields.join(QLatin1Char(' '))));

        CoordinateProjection projection;
        choose(key);
        const Point3D point = projection.convertFromWGS84(lat, lon);
        QVERIFY2(qAbs(point.x() - fields[0].toDouble()) < 0.001, qPrintable(fields.join(QLatin1Char(' '))));
        QVERIFY2(qAbs(point.y() - fields[1].toDouble()) < 0.001, qPrintable(fields.join(QLatin1Char(' '))));
    }
};

QTEST_GUILESS_MAIN(TestCoordinateProjection)
#include "tst_coordinateprojection.moc"
