// The provider classes as the QML type table registers them: QML reads a sorted provider
// list, its enumeration and the providers' names and asks them for options; it cannot
// create any of the classes.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTest>

#include <memory>

#include "app/qmlregistration.h"
#include "search/abstractsearchproviderlist.h"
#include "search/sortedabstractsearchproviderlist.h"
#include "testsearchproviders.h"

namespace {

const char *const READER = R"(import QtQml 2.15
import vordanthis.ui 1.0
QtObject {
    property SortedAbstractSearchProviderList providers
    property int sortType: SortedAbstractSearchProviderList.ST_Name
    property bool firstOnline: providers && providers.get(0) ? providers.get(0).isOnline : true
    property bool outside: providers ? providers.get(-1) === null : false
    function nameAt(row) { return providers.get(row).name }
    function hasOptions(row) { return providers.get(row).hasOptions() }
    function providerId(row) { return providers.get(row).getProviderId() }
    function filter(pattern) { providers.searchPattern = pattern }
    function descending() { providers.sortAscending = false }
}
)";

QString nameAt(QObject *reader, int row)
{
    QVariant name;
    QMetaObject::invokeMethod(reader, "nameAt", Q_RETURN_ARG(QVariant, name), Q_ARG(QVariant, row));
    return name.toString();
}

} // namespace

class TestSearchProviderQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void qmlReadsProviders();
    void notCreatableFromQml_data();
    void notCreatableFromQml();
};

void TestSearchProviderQml::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    registerQmlTypes();
}

void TestSearchProviderQml::qmlReadsProviders()
{
    AbstractSearchProviderList list;
    list.append(new TestOfflineProvider(QStringLiteral("Peaks")));
    list.append(new TestOfflineProvider(QStringLiteral("Bookmarks")));
    SortedAbstractSearchProviderList view;
    view.setSourceModel(&list);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(READER, QUrl());
    std::unique_ptr<QObject> reader(component.create());
    QVERIFY2(reader, qPrintable(component.errorString()));
    reader->setProperty("providers", QVariant::fromValue(&view));

    QCOMPARE(reader->property("sortType").toInt(), int(SortedAbstractSearchProviderList::ST_Name));
    QCOMPARE(nameAt(reader.get(), 0), QStringLiteral("Bookmarks"));
    QVERIFY(!reader->property("firstOnline").toBool());
    QVERIFY(reader->property("outside").toBool());
    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(reader.get(), "hasOptions", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, 0)));
    QCOMPARE(result.toBool(), false);
    QVERIFY(QMetaObject::invokeMethod(reader.get(), "providerId", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, 0)));
    QCOMPARE(result.toLongLong(), qlonglong(7));

    QVERIFY(QMetaObject::invokeMethod(reader.get(), "descending"));
    QVERIFY(!view.sortAscending());
    QCOMPARE(nameAt(reader.get(), 0), QStringLiteral("Peaks"));
    QVERIFY(QMetaObject::invokeMethod(reader.get(), "filter", Q_ARG(QVariant, QStringLiteral("BOOK"))));
    QCOMPARE(view.rowCount(), 1);
    QCOMPARE(nameAt(reader.get(), 0), QStringLiteral("Bookmarks"));
}

void TestSearchProviderQml::notCreatableFromQml_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("AbstractPoiSearchProvider") << "AbstractPoiSearchProvider";
    QTest::newRow("SortedAbstractSearchProviderList") << "SortedAbstractSearchProviderList";
    QTest::newRow("AbstractSearchProviderList") << "AbstractSearchProviderList";
    QTest::newRow("AbstractSearchProvider") << "AbstractSearchProvider";
    QTest::newRow("AbstractRoutingProvider") << "AbstractRoutingProvider";
}

void TestSearchProviderQml::notCreatableFromQml()
{
    QFETCH(QString, type);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQml 2.15\nimport vordanthis.ui 1.0\n%1 {}").arg(type).toUtf8(), QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(!object);
    QVERIFY(component.isError());
    QVERIFY2(component.errorString().contains(QStringLiteral("not creatable"))
                 || component.errorString().contains(type),
             qPrintable(component.errorString()));
    // Registered, only not creatable.
    QVERIFY2(!component.errorString().contains(QStringLiteral("is not a type")), qPrintable(component.errorString()));
}

QTEST_MAIN(TestSearchProviderQml)
#include "tst_searchproviderqml.moc"
