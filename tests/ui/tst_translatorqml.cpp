#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QTranslator>

#include "app/qmlregistration.h"
#include "support/testpaths.h"
#include "ui/translator.h"

class TestTranslatorQml : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerQmlTypes(); }

    void bindingFollowsLanguage()
    {
        QPointer<Translator> catalogue = Translator::instance();
        {
            QQmlEngine engine;
            QQmlComponent component(&engine);
            component.setData("import QtQml 2.15\nimport vordanthis.ui 1.0\n"
                              "QtObject { property string cancel: Translator.strCancel;"
                              " property string busy: Translator.strUploadingData.arg(\"42 %\") }",
                              QUrl());
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
            QCOMPARE(object->property("cancel").toString(), QStringLiteral("Cancel"));
            QCOMPARE(object->property("busy").toString(), QStringLiteral("Uploading data (42 %)"));

            QTranslator german;
            QVERIFY(german.load(testpaths::build(VORDANTHIS_TEST_CATALOGUE)));
            QVERIFY(QCoreApplication::installTranslator(&german));
            Translator::instance()->retranslate();
            QCOMPARE(object->property("cancel").toString(), QStringLiteral("Abbrechen"));
            QCOMPARE(object->property("busy").toString(), QStringLiteral("Daten werden hochgeladen (42 %)"));
            QCoreApplication::removeTranslator(&german);
            Translator::instance()->retranslate();
            QCOMPARE(object->property("cancel").toString(), QStringLiteral("Cancel"));
            QCOMPARE(Translator::instance(), catalogue.data());
        }
        // The engine owned the catalogue and deleted it; a later use builds a fresh one.
        QVERIFY(catalogue.isNull());
        QVERIFY(Translator::instance());
        QCOMPARE(Translator::instance()->strCancel(), QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(TestTranslatorQml)
#include "tst_translatorqml.moc"
