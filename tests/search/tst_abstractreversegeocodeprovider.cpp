#include <QAbstractItemModelTester>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

#include "app/qmlregistration.h"
#include "search/abstractreversegeocodeprovider.h"
#include "search/reversegeocoderesultlist.h"
#include "search/sortedreversegeocoderesultlist.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"

// The provider list the settings offer, the provider base and the result types as QML sees them.
class TestAbstractReverseGeoCodeProvider : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerQmlTypes(); }

    void providerList()
    {
        QObject owner;
        QPointer<KeyValueItemList> list = AbstractReverseGeoCodeProvider::createProviderList(&owner);
        QVERIFY(list);
        QCOMPARE(list->parent(), &owner);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->at(0)->label(), QStringLiteral("Nominatim"));
        QCOMPARE(list->at(0)->value(), QVariant(int(AbstractReverseGeoCodeProvider::P_Nominatim)));
        QCOMPARE(list->indexOfValue(QVariant(0)), 0);

        QPointer<KeyValueItemList> other = AbstractReverseGeoCodeProvider::createProviderList(&owner);
        QVERIFY(other != list);
        delete other;
        QVERIFY(list);
    }

    void qmlReadsValues_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("expected");
        QTest::newRow("PT_MapOrProvider") << "AbstractReverseGeoCodeProvider.PT_MapOrProvider" << 0;
        QTest::newRow("PT_MapOnly") << "AbstractReverseGeoCodeProvider.PT_MapOnly" << 1;
        QTest::newRow("PT_ProviderOnly") << "AbstractReverseGeoCodeProvider.PT_ProviderOnly" << 2;
        QTest::newRow("P_Nominatim") << "AbstractReverseGeoCodeProvider.P_Nominatim" << 0;
        QTest::newRow("P_Map") << "AbstractReverseGeoCodeProvider.P_Map" << 1;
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

    void notCreatableFromQml_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("provider") << "AbstractReverseGeoCodeProvider";
        QTest::newRow("result") << "ReverseGeoCodeResult";
        QTest::newRow("result list") << "ReverseGeoCodeResultList";
        QTest::newRow("sorted result list") << "SortedReverseGeoCodeResultList";
    }

    // Each type is known to QML (the error is about creating it, not about an unknown type).
    void notCreatableFromQml()
    {
        QFETCH(QString, type);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQml 2.15\nimport vordanthis.ui 1.0\n%1 {}").arg(type).toUtf8(),
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY(!object);
        QVERIFY(component.isError());
        QVERIFY2(!component.errorString().contains(QStringLiteral("is not a type")),
                 qPrintable(component.errorString()));
    }

    void qmlReadsResultViewCriteria()
    {
        ReverseGeoCodeResultList list;
        SortedReverseGeoCodeResultList view;
        view.setSourceModel(&list);
        QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto *first = new ReverseGeoCodeResult();
        auto *second = new ReverseGeoCodeResult();
        list.append(first);
        list.append(second);
        QVERIFY(view.set_searchPattern(QStringLiteral("x")));
        QVERIFY(view.set_sortAscending(false));
        QCOMPARE(view.rowCount(), 2);
        QCOMPARE(view.get(0), second);
        QCOMPARE(view.get(1), first);
        QCOMPARE(view.get(2), nullptr);
        QCOMPARE(view.property("searchPattern").toString(), QStringLiteral("x"));
        QCOMPARE(view.property("sortType").toInt(), int(SortedReverseGeoCodeResultList::ST_ListOrder));
        QCOMPARE(view.property("sortAscending").toBool(), false);
        QCOMPARE(first->parent(), &list);
    }
};

QTEST_MAIN(TestAbstractReverseGeoCodeProvider)
#include "tst_abstractreversegeocodeprovider.moc"
