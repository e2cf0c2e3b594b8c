#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>

#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <limits>

#include "app/appconstants.h"
#include "settings/globalsettings.h"
#include "settings/units/coordinateprojection.h"
#include "settings/units/projectiontransform.h"
#include "support/requiredtool.h"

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

// The first two numbers that PROJ's command-line tool writes for one input line, or an
// empty list when it is not installed or fails. Never asks the network for grids.
QList<double> cs2csOutput(const QStringList &arguments, const QByteArray &inputLine)
{
    const QString cs2cs = QStandardPaths::findExecutable(QStringLiteral("cs2cs"));
    if (cs2cs.isEmpty())
        return {};
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PROJ_NETWORK"), QStringLiteral("OFF"));
    process.setProcessEnvironment(environment);
    process.start(cs2cs, QStringList{QStringLiteral("-f"), QStringLiteral("%.4f")} + arguments);
    if (!process.waitForStarted())
        return {};
    process.write(inputLine + '\n');
    process.closeWriteChannel();
    if (!process.waitForFinished())
        return {};
    const QList<QByteArray> fields = process.readAllStandardOutput().simplified().split(' ');
    QList<double> numbers;
    for (const QByteArray &field : fields.mid(0, 2)) {
        bool ok = false;
        numbers << field.toDouble(&ok);
        if (!ok)
            return {};
    }
    return numbers.size() == 2 ? numbers : QList<double>();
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
        QTest::newRow("Swiss LV95") << "EPSG:2056" << 47.5 << 8.5 << cartesian << "m" << 2679969.80 << 1261567.73
                                    << 0.01;
        QTest::newRow("ETRS89 in degrees") << "EPSG:4258" << 47.5 << 8.5 << degrees << "" << 8.5 << 47.5 << 1e-9;
        QTest::newRow("Florida East in US feet")
            << "EPSG:2236" << 27.0 << -80.5 << cartesian << "us-ft" << 818977.689 << 969493.979 << 0.01;
        QTest::newRow("Trinidad grid in links")
            << "EPSG:30200" << 10.65 << -61.5 << cartesian << "" << 338941.163 << 437530.674 << 0.01;
        QTest::newRow("unknown code falls back to degrees")
            << "EPSG:99999999" << 47.5 << 8.5 << degrees << "" << 8.5 << 47.5 << 0.0;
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
        QCOMPARE(typeSpy.last().at(0).value<CoordinateProjection::CoordinateType>(),
                 CoordinateProjection::CT_Cartesian);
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

    // Positions off the globe fail like any other failed transformation, in plain WGS 84 and
    // through PROJ (which would wrap a longitude of 400 to 40).
    void offTheGlobe_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");

        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        for (const QString &key : {WGS84_KEY, QStringLiteral("EPSG:2056"), QStringLiteral("EPSG:4258")}) {
            QTest::addRow("%s longitude 400", qPrintable(key)) << key << 47.0 << 400.0;
            QTest::addRow("%s longitude -180.0001", qPrintable(key)) << key << 47.0 << -180.0001;
            QTest::addRow("%s latitude 91", qPrintable(key)) << key << 91.0 << 8.0;
            QTest::addRow("%s latitude -90.5", qPrintable(key)) << key << -90.5 << 8.0;
            QTest::addRow("%s latitude NaN", qPrintable(key)) << key << nan << 8.0;
            QTest::addRow("%s longitude NaN", qPrintable(key)) << key << 47.0 << nan;
            QTest::addRow("%s longitude infinite", qPrintable(key)) << key << 47.0 << inf;
        }
    }

    void offTheGlobe()
    {
        QFETCH(QString, key);
        QFETCH(double, lat);
        QFETCH(double, lon);

        CoordinateProjection projection;
        choose(key);
        const Point3D point = projection.convertFromWGS84(lat, lon, 12.0);
        QVERIFY(std::isinf(point.x()));
        QVERIFY(std::isinf(point.y()));
        QCOMPARE(point.z(), 12.0);
        QGeoCoordinate coordinate;
        coordinate.setLatitude(lat);
        coordinate.setLongitude(lon);
        QCOMPARE(projection.convertGeoCoordinateToString(coordinate), QString());
        QCOMPARE(projection.convertGeoCoordinateToString(coordinate, 12), QString());

        // The edges of the globe are positions like any other.
        if (key == WGS84_KEY) {
            QCOMPARE(projection.convertFromWGS84(90.0, 180.0).x(), 180.0);
            QCOMPARE(projection.convertFromWGS84(-90.0, -180.0).y(), -90.0);
        }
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
        QTest::newRow("decimal, zoom -1 is no zoom")
            << wgs84 << int(AppConstants::CM_Decimal) << 0.0 << -1.0 << QString::fromUtf8("47.50000°, 8.50000°");
        QTest::newRow("decimal, zoom 0") << wgs84 << int(AppConstants::CM_Decimal) << 0.0 << 0.0
                                         << QString::fromUtf8("47.50000°, 8.50000° (0.0)");
        QTest::newRow("decimal with direction") << wgs84 << int(AppConstants::CM_DecimalWithDirection) << 0.0 << -1.0
                                                << QString::fromUtf8("47.50000° N, 8.50000° E");
        QTest::newRow("degrees") << wgs84 << int(AppConstants::CM_Degrees) << 0.0 << -1.0
                                 << QString::fromUtf8("47° 30' 0.0\", 8° 30' 0.0\"");
        QTest::newRow("degrees with direction") << wgs84 << int(AppConstants::CM_DegreesWithDirection) << 0.0 << 12.25
                                                << QString::fromUtf8("47° 30' 0.0\" N, 8° 30' 0.0\" E (12.3)");
        QTest::newRow("unknown mode") << wgs84 << 7 << 0.0 << -1.0 << QString();
        QTest::newRow("mode 999") << wgs84 << 999 << 0.0 << -1.0 << QString();
        QTest::newRow("geographic target drops the altitude") << "EPSG:4258" << int(AppConstants::CM_Decimal) << 400.0
                                                              << -1.0 << QString::fromUtf8("47.50000°, 8.50000°");
        QTest::newRow("projected") << "EPSG:2056" << int(AppConstants::CM_Decimal) << 400.0 << -1.0
                                   << "2679969.81,1261567.74";
        QTest::newRow("projected, zoom") << "EPSG:2056" << int(AppConstants::CM_DegreesWithDirection) << 0.0 << 15.0
                                         << "2679969.81,1261567.74 (15.0)";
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

        REQUIRE_TOOLS(QStringLiteral("cs2cs"));

        const QHash<QString, EpsgProjection> projections = CoordinateProjection::getEpsgProjections();
        QVERIFY(projections.contains(key));
        QString definition = projections[key].definition;
        definition.chop(2);

        QStringList arguments{QStringLiteral("+proj=longlat"), QStringLiteral("+ellps=WGS84"),
                              QStringLiteral("+datum=WGS84"), QStringLiteral("+no_defs"), QStringLiteral("+to")};
        arguments += definition.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QList<double> expected =
            cs2csOutput(arguments, QStringLiteral("%1 %2 0").arg(lon, 0, 'f', 8).arg(lat, 0, 'f', 8).toLatin1());
        QCOMPARE(expected.size(), 2);

        CoordinateProjection projection;
        choose(key);
        const Point3D point = projection.convertFromWGS84(lat, lon);
        QVERIFY2(qAbs(point.x() - expected[0]) < 0.001, qPrintable(QString::number(expected[0], 'f', 4)));
        QVERIFY2(qAbs(point.y() - expected[1]) < 0.001, qPrintable(QString::number(expected[1], 'f', 4)));
    }

    // Positions in national grids against PROJ's own command-line tool with the EPSG codes,
    // which picks the best transformation for each point. Where that is a Helmert shift (or
    // a grid that the shift of the list approximates), the list's definition must carry a
    // shift that comes within the stated distance; without a datum shift both agree to the
    // millimetre. "northingFirst": the tool writes that CRS's axes northing first.
    void datumShiftsAgreeWithProj_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("northingFirst");
        QTest::addColumn<double>("toleranceMetres");

        // OSGB36, Helmert of 2 m (the grid of 1 m when installed).
        QTest::newRow("27700 London") << "27700" << 51.5074 << -0.1278 << false << 5.0;
        QTest::newRow("27700 Edinburgh") << "27700" << 55.9533 << -3.1883 << false << 5.0;
        QTest::newRow("27700 Plymouth") << "27700" << 50.37 << -4.14 << false << 5.0;
        // Amersfoort, two Helmert shifts of 1 m.
        QTest::newRow("28992 Amsterdam") << "28992" << 52.3676 << 4.9041 << false << 2.0;
        QTest::newRow("28992 Maastricht") << "28992" << 50.85 << 5.69 << false << 2.0;
        // BD72, Helmert of 1 m.
        QTest::newRow("31370 Brussels") << "31370" << 50.8503 << 4.3517 << false << 2.0;
        QTest::newRow("31370 Liege") << "31370" << 50.63 << 5.57 << false << 2.0;
        // ED50, regional Helmert shifts of 1 to 10 m; the list carries the one for all of Europe.
        QTest::newRow("23032 Munich") << "23032" << 48.137 << 11.575 << false << 5.0;
        QTest::newRow("23032 Milan") << "23032" << 45.46 << 9.19 << false << 5.0;
        QTest::newRow("23032 Oslo") << "23032" << 59.91 << 10.75 << false << 5.0;
        // CH1903+, Helmert of 1 m.
        QTest::newRow("2056 Bern") << "2056" << 46.948 << 7.4474 << false << 2.0;
        QTest::newRow("2056 Lugano") << "2056" << 46.0 << 8.95 << false << 2.0;
        // DHDN: the tool uses the BETA2007 grid, the list the Helmert shift of 3 m.
        QTest::newRow("31467 Frankfurt") << "31467" << 50.1109 << 8.6821 << true << 3.0;
        QTest::newRow("31467 Hamburg") << "31467" << 53.55 << 9.99 << true << 3.0;
        // Korean 1985 and Macao 1920: Molodensky-Badekas shifts, written about the earth's centre.
        QTest::newRow("5174 Seoul") << "5174" << 37.56 << 126.98 << true << 0.1;
        QTest::newRow("2096 Gangneung") << "2096" << 37.75 << 128.9 << true << 0.1;
        QTest::newRow("8433 Macao") << "8433" << 22.19 << 113.54 << true << 0.1;
        // Anguilla 1957: a geographic offset, as a translation at the centre of its area.
        QTest::newRow("2000 Anguilla") << "2000" << 18.22 << -63.05 << false << 1.0;
        // WGS 84 and RGF93 need no datum shift.
        QTest::newRow("32632 Stuttgart") << "32632" << 48.78 << 9.18 << false << 0.001;
        QTest::newRow("32632 Bergen") << "32632" << 60.39 << 5.32 << false << 0.001;
        QTest::newRow("2154 Paris") << "2154" << 48.8566 << 2.3522 << false << 0.001;
        QTest::newRow("2154 Marseille") << "2154" << 43.2965 << 5.3698 << false << 0.001;
    }

    void gridsWithoutAShiftAreLeftOut()
    {
        // NAD27(CGQ77) has only grid shifts: offered unshifted it would be hundreds of metres off.
        const QHash<QString, EpsgProjection> projections = CoordinateProjection::getEpsgProjections();
        QVERIFY(!projections.contains(QStringLiteral("EPSG:2009")));
        // Datums on the ellipsoid of WGS 84 or GRS 1980 without a known shift stay.
        QVERIFY(projections.contains(QStringLiteral("EPSG:20002")));
        for (auto it = projections.cbegin(); it != projections.cend(); ++it) {
            const QString &definition = it->definition;
            const bool shifted = definition.contains(QLatin1String("+towgs84="))
                                 || definition.contains(QLatin1String("+datum="))
                                 || definition.contains(QLatin1String("+ellps=GRS80"))
                                 || definition.contains(QLatin1String("+ellps=WGS84"));
            QVERIFY2(shifted || !definition.contains(QLatin1String("+ellps=")),
                     qPrintable(it.key() + QLatin1Char(' ') + definition));
        }
    }

    void datumShiftsAgreeWithProj()
    {
        QFETCH(QString, code);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, northingFirst);
        QFETCH(double, toleranceMetres);

        const QList<double> expected =
            cs2csOutput({QStringLiteral("EPSG:4326"), QStringLiteral("EPSG:") + code},
                        QByteArray::number(latitude, 'f', 6) + ' ' + QByteArray::number(longitude, 'f', 6));
        QVERIFY2(expected.size() == 2, "cs2cs (Debian package proj-bin) is needed");
        double expectedX = expected[0];
        double expectedY = expected[1];
        if (northingFirst)
            std::swap(expectedX, expectedY);

        CoordinateProjection projection;
        choose(QStringLiteral("EPSG:") + code);
        const Point3D point = projection.convertFromWGS84(latitude, longitude);
        const double x = point.x();
        const double y = point.y();
        const double distance = std::hypot(x - expectedX, y - expectedY);
        QVERIFY2(distance <= toleranceMetres,
                 qPrintable(QStringLiteral("%1 m apart (%2, %3 against %4, %5) with %6")
                                .arg(distance, 0, 'f', 3)
                                .arg(x, 0, 'f', 3)
                                .arg(y, 0, 'f', 3)
                                .arg(expectedX, 0, 'f', 3)
                                .arg(expectedY, 0, 'f', 3)
                                .arg(CoordinateProjection::getEpsgProjections().value("EPSG:" + code).definition)));
    }
};

QTEST_GUILESS_MAIN(TestCoordinateProjection)
#include "tst_coordinateprojection.moc"
