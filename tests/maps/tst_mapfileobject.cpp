// The map record: defaults per kind, kind look-ups, derived fields, the second flags hash,
// the text forms of headers and multi-map members, and copies.

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <QQmlComponent>
#include <QQmlEngine>

#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "ui/translator.h"

namespace {

MapFileObject *makeMap(MapFileObject::MapType type, const QString &mapFilePath, const QString &languages = QString())
{
    return new MapFileObject(5, type, "ident", "name", "", "", true, 1.0f, 0, 0, 1, 0, 0, 1, 20, mapFilePath, "", 0, 0,
                             "", 0, QGeoRectangle(), "", languages, "", QByteArray(), MapFileObject::EPSG_4326);
}

} // namespace

class TestMapFileObject : public QObject
{
    Q_OBJECT

private slots:
    void createDefaults_data();
    void createDefaults();
    void kindLookups_data();
    void kindLookups();
    void mapTypeTexts();
    void supportedLanguages();
    void headersFromText_data();
    void headersFromText();
    void headersAsText();
    void flags2Normalised();
    void flagsAccessorsDefaults();
    void multiMapIds();
    void cloneCopiesStoredFields();
    void listModel();
};

void TestMapFileObject::createDefaults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cacheSize");
    QTest::addColumn<bool>("supportsCaching");
    QTest::addColumn<bool>("supportsStyling");
    QTest::newRow("online") << 0 << "" << 100 << true << false;
    QTest::newRow("mapsforge") << 1 << "" << 100 << true << true;
    QTest::newRow("mbtiles") << 2 << "" << 0 << false << false;
    QTest::newRow("online overlay") << 3 << "" << 100 << true << false;
    QTest::newRow("multi map") << 4 << "Mapsforge multi map" << 100 << true << true;
    QTest::newRow("wms") << 5 << "" << 100 << true << false;
    QTest::newRow("locus") << 6 << "" << 0 << false << false;
    QTest::newRow("hillshader") << 7 << "" << 100 << true << false;
    QTest::newRow("relief") << 8 << "" << 100 << true << false;
    QTest::newRow("rmap") << 9 << "" << 100 << true << false;
    QTest::newRow("oruxmaps") << 10 << "" << 100 << true << false;
    QTest::newRow("outside") << 12 << "" << 0 << true << false;
}

void TestMapFileObject::createDefaults()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, cacheSize);
    QFETCH(bool, supportsCaching);
    QFETCH(bool, supportsStyling);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QScopedPointer<MapFileObject> map(MapFileObject::create(MapFileObject::MapType(type)));
    QCOMPARE(int(map->mapType()), type);
    QCOMPARE(map->name(), name);
    QCOMPARE(map->cacheSize(), cacheSize);
    QCOMPARE(map->supportsCaching(), supportsCaching);
    QCOMPARE(map->supportsStyling(), supportsStyling);
    QCOMPARE(map->hasMapTypeCacheSupport(), type != 2 && type != 6);
    QCOMPARE(map->isOnlineMap(), type == 0 || type == 3 || type == 5);
    QCOMPARE(map->dbRowId(), qlonglong(-1));
    QCOMPARE(map->minZoom(), 1);
    QCOMPARE(map->maxZoom(), 22);
    QCOMPARE(map->mapTypeString(), MapFileObject::getMapTypeString(MapFileObject::MapType(type)));
    QVERIFY(map->timeModified() >= before);
    QCOMPARE(map->modifiedDateTime(), QDateTime::fromMSecsSinceEpoch(map->timeModified()));
    QVERIFY(map->multiMapIds.isEmpty());
    QVERIFY(map->userAgent().isEmpty());
    QCOMPARE(map->loadedAsLayer(), -1);
    QCOMPARE(map->boundingBox(), QGeoRectangle(QGeoCoordinate(85, -180), QGeoCoordinate(-85, 180)));
}

void TestMapFileObject::kindLookups_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("index");
    QTest::newRow("online in offline list") << 0 << false << -1;
    QTest::newRow("wms in online list") << 5 << true << 2;
    QTest::newRow("multi map in offline list") << 4 << false << 2;
    QTest::newRow("oruxmaps in offline list") << 10 << false << 7;
    QTest::newRow("last entry") << 11 << true << -1;
}

void TestMapFileObject::kindLookups()
{
    QFETCH(int, type);
    QFETCH(bool, online);
    QFETCH(int, index);
    QScopedPointer<MapFileObject> map(MapFileObject::create(MapFileObject::MapType_Online));
    QCOMPARE(map->getIndexForMapType(MapFileObject::MapType(type), online), index);
    if (index >= 0)
        QCOMPARE(int(map->getMapTypeForIndex(index, online)), type);
    QCOMPARE(map->getMapTypeForIndex(3, true), MapFileObject::MapType_LASTENTRY);
    QCOMPARE(map->getMapTypeForIndex(-1, true), MapFileObject::MapType_Mapsforge);
    QCOMPARE(map->getMapTypeForIndex(-1, false), MapFileObject::MapType_Online);
    QCOMPARE(map->getSupportedMapTypes(true).size(), 3);
    QCOMPARE(map->getSupportedMapTypes(false).size(), 8);
}

void TestMapFileObject::mapTypeTexts()
{
    QCOMPARE(MapFileObject::getMapTypeString(MapFileObject::MapType_Online), Translator::instance()->strOnlineMap());
    QCOMPARE(MapFileObject::getMapTypeString(MapFileObject::MapType_Relief),
             QString("Offline relief map (EXPERIMENTAL)"));
    QCOMPARE(MapFileObject::getMapTypeString(MapFileObject::MapType(12)), QString());
    QCOMPARE(MapFileObject::getMapTypeString(MapFileObject::MapType_LASTENTRY), QString());
}

void TestMapFileObject::supportedLanguages()
{
    QScopedPointer<MapFileObject> map(makeMap(MapFileObject::MapType_Mapsforge, "", "de,,en, fr"));
    QCOMPARE(map->supportedLanguages(), QStringList({"de", "en", " fr"}));
    QCOMPARE(map->getIndexForLanguage("en"), 1);
    QCOMPARE(map->getIndexForLanguage("fr"), -1);
    QSignalSpy spy(map.data(), &MapFileObject::supportedLanguagesChanged);
    map->set_languages("it");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(map->supportedLanguages(), QStringList("it"));
}

void TestMapFileObject::headersFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantHash>("headers");
    QTest::newRow("two lines and an empty one") << "Accept:image/png\n\n  X-Key : 42 \n"
                                                << QVariantHash{{"Accept", "image/png"}, {"X-Key", "42"}};
    QTest::newRow("value with a URL") << "Referer: https://example.org:8080/a"
                                      << QVariantHash{{"Referer", "https://example.org:8080/a"}};
    QTest::newRow("value with a time") << "X-Start: 10:30:00" << QVariantHash{{"X-Start", "10:30:00"}};
    QTest::newRow("no colon") << "garbage" << QVariantHash();
    QTest::newRow("no name") << ":value" << QVariantHash();
    QTest::newRow("no value") << "Name:" << QVariantHash();
    QTest::newRow("later line replaces") << "A:1\nA:2" << QVariantHash{{"A", "2"}};
}

void TestMapFileObject::headersFromText()
{
    QFETCH(QString, text);
    QFETCH(QVariantHash, headers);
    QScopedPointer<MapFileObject> map(MapFileObject::create(MapFileObject::MapType_Online));
    map->set_headers({{"Old", "x"}});
    QSignalSpy spy(map.data(), &MapFileObject::headersChanged);
    map->setHeadersFromString(text);
    QCOMPARE(map->headers(), headers);
    map->setHeadersFromString(text);
    QCOMPARE(spy.count(), 2);
}

void TestMapFileObject::headersAsText()
{
    QScopedPointer<MapFileObject> map(MapFileObject::create(MapFileObject::MapType_Online));
    QCOMPARE(map->getHeadersAsString(), QString());
    map->setHeadersFromString("Referer: https://example.org/a");
    QCOMPARE(map->getHeadersAsString(), QString("Referer:https://example.org/a\n"));
}

void TestMapFileObject::flags2Normalised()
{
    QScopedPointer<MapFileObject> map(MapFileObject::create(MapFileObject::MapType_Online));
    QSignalSpy flags2Spy(map.data(), &MapFileObject::flags2Changed);
    QSignalSpy folderSpy(map.data(), &MapFileObject::folderIdChanged);
    map->set_flags2({{"deletable", false}});
    QCOMPARE(map->folderId(), qlonglong(-1));
    QCOMPARE(map->flags2().value("folderid"), QVariant(qlonglong(-1)));
    QCOMPARE(map->flags2().value("umid"), QVariant(QString()));
    QVERIFY(!map->isDeletable());
    map->set_flags2({{"folderid", 7}});
    QCOMPARE(map->folderId(), qlonglong(7));
    QCOMPARE(folderSpy.count(), 1);
    QCOMPARE(flags2Spy.count(), 2);
}

void TestMapFileObject::flagsAccessorsDefaults()
{
    QScopedPointer<MapFileObject> map(MapFileObject::create(MapFileObject::MapType_Online));
    QVERIFY(map->isDeletable());
    QVERIFY(!map->isOverlay());
    QVERIFY(!map->isAutoMapSwitching());
    QSignalSpy spy(map.data(), &MapFileObject::flags2Changed);
    map->setIsOverlay(true);
    map->setAutoMapSwitching(true);
    map->setUniqueMapId("u");
    map->setFolderId(3);
    QVERIFY(map->isOverlay() && map->isAutoMapSwitching());
    QCOMPARE(map->getUniqueMapId(), QString("u"));
    QCOMPARE(map->folderId(), qlonglong(3));
    QCOMPARE(spy.count(), 0);
}

void TestMapFileObject::multiMapIds()
{
    QScopedPointer<MapFileObject> map(makeMap(MapFileObject::MapType_MapsforgeMultimap, "12,,15,x"));
    QCOMPARE(map->multiMapIds, QList<qlonglong>({12, 15, 0}));
    QCOMPARE(map->getMultiMapIdsAsString(), QString("12,15,0"));
    QScopedPointer<MapFileObject> single(makeMap(MapFileObject::MapType_Mapsforge, "12,15"));
    QVERIFY(single->multiMapIds.isEmpty());
}

void TestMapFileObject::cloneCopiesStoredFields()
{
    QScopedPointer<MapFileObject> map(makeMap(MapFileObject::MapType_Mapsforge, "/a.map", "de"));
    map->set_headers({{"A", "1"}});
    map->set_mapsforgeMultiMapDataPolicy(MultiMapDataPolicy::MERGE_ALL);
    map->set_flags2({{"folderid", 4}, {"deletable", false}, {"umid", "package-map"}});
    map->set_checked(true);
    map->update_loadedAsLayer(0);
    QScopedPointer<MapFileObject> copy(map->clone(false));
    QCOMPARE(copy->dbRowId(), qlonglong(-1));
    // A copy is no map of the package that installed the original.
    QCOMPARE(copy->getUniqueMapId(), QString());
    QCOMPARE(map->getUniqueMapId(), QStringLiteral("package-map"));
    QVERIFY(copy->isDeletable());
    QCOMPARE(copy->folderId(), qlonglong(4));
    QCOMPARE(copy->headers(), map->headers());
    QCOMPARE(copy->mapsforgeMultiMapDataPolicy(), MultiMapDataPolicy::MERGE_ALL);
    QVERIFY(!copy->checked());
    QCOMPARE(copy->loadedAsLayer(), -1);
    QCOMPARE(copy->supportedLanguages(), QStringList("de"));
    QScopedPointer<MapFileObject> kept(map->clone(true));
    QCOMPARE(kept->dbRowId(), qlonglong(5));
    QCOMPARE(kept->getUniqueMapId(), QStringLiteral("package-map"));
}

void TestMapFileObject::listModel()
{
    MapFileObjectList list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy spy(&list, &QAbstractItemModel::rowsInserted);
    MapFileObject *map = MapFileObject::create(MapFileObject::MapType_Online);
    list.append(map);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(map->parent(), &list);
    QCOMPARE(list.data(list.index(0), list.roleForName("name")), QVariant(QString()));
    map->set_name("x");
    QCOMPARE(list.data(list.index(0), list.roleForName("name")), QVariant(QString("x")));
    // The data policy reaches the list's role, and QML, as the registered enumeration's number.
    const QVariant policy = list.data(list.index(0), list.roleForName("mapsforgeMultiMapDataPolicy"));
    QCOMPARE(policy.userType(), qMetaTypeId<MultiMapDataPolicy::DataPolicy>());
    QCOMPARE(policy.toInt(), 2);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.0\nQtObject { property QtObject map\n"
                      "property var policy: map.mapsforgeMultiMapDataPolicy }",
                      QUrl());
    QScopedPointer<QObject> item(component.createWithInitialProperties({{"map", QVariant::fromValue<QObject *>(map)}}));
    QVERIFY2(item, qPrintable(component.errorString()));
    QCOMPARE(item->property("policy"), QVariant(2));
    map->set_mapsforgeMultiMapDataPolicy(MultiMapDataPolicy::FIRST_SUPPORTING);
    QCOMPARE(item->property("policy"), QVariant(0));
}

QTEST_GUILESS_MAIN(TestMapFileObject)
#include "tst_mapfileobject.moc"
