#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include "app/qmlregistration.h"

class TestAppConstants : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerQmlTypes(); }

    void qmlReadsValues_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("expected");
        QTest::newRow("WM_ModalCenter") << "AppConstants.WM_ModalCenter" << 6;
        QTest::newRow("ST_Light") << "AppConstants.ST_Light" << 1;
        QTest::newRow("CM_DegreesWithDirection") << "AppConstants.CM_DegreesWithDirection" << 3;
        QTest::newRow("CT_Generic") << "AppConstants.CT_Generic" << 3;
    }
    void qmlReadsValues()
    {
        QFETCH(QString, expression);
        QFETCH(int, expected);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            QStringLiteral("import QtQml 2.15\nimport vordanthis.ui 1.0\nQtObject { property int value: %1 }")
                .arg(expression)
                .toUtf8(),
            QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("value").toInt(), expected);
    }

    void notCreatableFromQml()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport vordanthis.ui 1.0\nAppConstants {}", QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY(!object);
        QVERIFY(component.isError());
    }
};

QTEST_MAIN(TestAppConstants)
#include "tst_appconstants.moc"
