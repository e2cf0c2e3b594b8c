#include <QTest>

#include <cmath>

#include "settings/units/projectiontransform.h"

// The PROJ transform on its own: the numeric check of fields pasted into definitions, the
// definition text PROJ gives back, the definitions the raster readers build, and failures.
class TestProjectionTransform : public QObject
{
    Q_OBJECT

private slots:
    void isPlainNumber_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("number");
        QTest::newRow("integer") << "9" << true;
        QTest::newRow("negative decimal") << "-3.5" << true;
        QTest::newRow("exponent") << "1e3" << true;
        QTest::newRow("plus sign") << "+500000" << true;
        QTest::newRow("a PROJ parameter after it") << "9 +nadgrids=x" << false;
        QTest::newRow("a PROJ flag after it") << "9 +over" << false;
        QTest::newRow("nan") << "nan" << false;
        QTest::newRow("inf") << "inf" << false;
        QTest::newRow("beyond double") << "1e999" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("hexadecimal") << "0x10" << false;
        QTest::newRow("white space around") << " 9" << false;
        QTest::newRow("decimal comma") << "3,5" << false;
        QTest::newRow("two points") << "1.2.3" << false;
        QTest::newRow("sign alone") << "-" << false;
    }

    void isPlainNumber()
    {
        QFETCH(QString, field);
        QFETCH(bool, number);
        QCOMPARE(ProjectionTransform::isPlainNumber(field), number);
    }

    void definitions_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("textPart");
        QTest::newRow("UTM south") << "+proj=utm +zone=33 +south +datum=WGS84 +units=m +no_defs" << true << "+south";
        QTest::newRow("two blanks before the datum")
            << "+proj=utm +zone=33  +datum=WGS84 +units=m +no_defs" << true << "+zone=33";
        QTest::newRow("two blanks before +k") << "+proj=tmerc +lat_0=0 +lon_0=9  +k=1 +x_0=3500000 +y_0=0"
                                                 " +ellps=bessel +towgs84=606,23,413,0,0,0,0 +units=m +no_defs"
                                              << true << "+towgs84=606,23,413";
        QTest::newRow("longlat with metres")
            << " +proj=longlat +datum=WGS84 +units=m +no_defs" << true << "+proj=longlat";
        QTest::newRow("zone 0") << "+proj=utm +zone=0  +datum=WGS84 +units=m +no_defs" << false << QString();
        QTest::newRow("no projection") << " +datum=WGS84 +units=m +no_defs" << false << QString();
    }

    // PROJ 9 takes the readers' odd definitions and refuses zone 0; the text it gives back is
    // its own spelling of the system.
    void definitions()
    {
        QFETCH(QString, definition);
        QFETCH(bool, accepted);
        QFETCH(QString, textPart);
        QString error;
        const auto transform = ProjectionTransform::create(definition, &error);
        QCOMPARE(transform != nullptr, accepted);
        if (!accepted) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QVERIFY2(transform->definitionText().contains(textPart), qPrintable(transform->definitionText()));
        QVERIFY(transform->definitionText().startsWith(QLatin1String("+proj=")));
    }

    // A point outside the domain of a transverse Mercator zone fails in both directions
    // instead of giving infinite numbers as a result.
    void failures()
    {
        const auto gaussKrueger = ProjectionTransform::create(
            QStringLiteral("+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel"
                           " +towgs84=606,23,413,0,0,0,0 +units=m +no_defs"));
        QVERIFY(gaussKrueger);
        double x = 9.0;
        double y = 48.0;
        QVERIFY(gaussKrueger->forward(x, y));
        QVERIFY(std::abs(x - 3500000.0) < 200.0); // the datum shift moves it by about 100 m
        QVERIFY(gaussKrueger->inverse(x, y));
        QVERIFY(std::abs(x - 9.0) < 1e-9 && std::abs(y - 48.0) < 1e-9);

        x = 90.0;
        y = 0.0;
        QVERIFY(!gaussKrueger->forward(x, y));
        QVERIFY(std::isinf(x) && std::isinf(y));
        x = 1e12;
        y = 1e12;
        QVERIFY(!gaussKrueger->inverse(x, y));
    }
};

QTEST_GUILESS_MAIN(TestProjectionTransform)
#include "tst_projectiontransform.moc"
