#include <QTest>
#include <QThreadPool>

#include "app/startuprules.h"

class TestStartupRules : public QObject
{
    Q_OBJECT
private slots:
    void scaleFactor_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");

        QTest::newRow("default integer 1") << QVariant(1) << "1.00";
        QTest::newRow("1.25") << QVariant(1.25) << "1.25";
        QTest::newRow("text 1.5") << QVariant(QStringLiteral("1.5")) << "1.50";
        QTest::newRow("0.104 rounds down") << QVariant(0.104) << "0.10";
        QTest::newRow("4.999 rounds up") << QVariant(4.999) << "5.00";
        QTest::newRow("exactly 0.1") << QVariant(0.1) << QString();
        QTest::newRow("exactly 5.0") << QVariant(5.0) << QString();
        QTest::newRow("negative") << QVariant(-2.0) << QString();
        QTest::newRow("zero") << QVariant(0) << QString();
        QTest::newRow("not a number") << QVariant(QStringLiteral("large")) << QString();
        QTest::newRow("invalid") << QVariant() << QString();
    }
    void scaleFactor()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        QCOMPARE(StartupRules::scaleFactorEnvironmentValue(stored), expected);
    }

    void threadPool_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("expected");
        QTest::newRow("2 raised") << 2 << 4;
        QTest::newRow("4 kept") << 4 << 4;
        QTest::newRow("8 kept") << 8 << 8;
    }
    void threadPool()
    {
        QFETCH(int, current);
        QFETCH(int, expected);
        QCOMPARE(StartupRules::raisedMaxThreadCount(current), expected);
    }
};

QTEST_GUILESS_MAIN(TestStartupRules)
#include "tst_startuprules.moc"
