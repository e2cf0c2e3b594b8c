// The map, style and category tables through the storage facade: table creation, every
// stored field surviving a restart, row ids, and the cases where a save must not store.

#include <QGeoRectangle>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "core/storage/databasemanager.h"
#include "maps/mapfileobject.h"
#include "maps/mapstyleobject.h"
#include "settings/globalsettings.h"
#include "storagetesthelpers.h"
#include "tracks/trackcategory.h"
#include "tracks/waypointcategory.h"

using namespace storagetest;

namespace {

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.userType() == qMetaTypeId<QGeoRectangle>())
        return a.value<QGeoRectangle>() == b.value<QGeoRectangle>();
    if (a.userType() == QMetaType::QVariantHash)
        return a.toHash() == b.toHash();
    return a == b;
}

template<typename T>
T *onlyItem(QList<T *> &items)
{
    return items.size() == 1 ? items.first() : nullptr;
}

} // namespace

class TestMapTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void tablesCreatedWithDeclaredColumns();
    void mapFieldRoundTrip_data();
    void mapFieldRoundTrip();
    void mapPathsStoredRelativeToDataRoot();
    void mapPolicyStoredAsNumber();
    void mapInsertThenUpdateKeepsId();
    void mapInvalidBoundingBoxReplaced();
    void mapSupportsCachingOnlyForOne_data();
    void mapSupportsCachingOnlyForOne();
    void updateOfDeletedRowStoresNothing();
    void failedInsertKeepsRowId();
    void mapsSavedAllOrNone();
    void deleteNeverStoredDeletesNothing();
    void styleFieldRoundTrip_data();
    void styleFieldRoundTrip();
    void styleHillshadingOnlyForOne();
    void categoriesLoadByKind();
    void waypointCategoryStoredForm();
    void unknownCategoryKindSkipped();
    void categoriesStoredTogether();
    void failedCategoryStoresNone();

private:
    QString path() const { return m_dir->filePath(QStringLiteral("maindb.sqlite")); }

    QScopedPointer<QTemporaryDir> m_dir;
    QString m_root;
};

void TestMapTables::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisTest"));
    m_root = GlobalSettings::instance()->appRootPath();
    QVERIFY(!m_root.isEmpty());
}

void TestMapTables::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestMapTables::tablesCreatedWithDeclaredColumns()
{
    {
        DatabaseManager manager(path());
        QVERIFY(manager.isOpen());
    }
    const QStringList maps{"map_id INTEGER",
                           "map_type INTEGER",
                           "map_identifier TEXT",
                           "map_name TEXT",
                           "map_comment TEXT",
                           "map_cachefile TEXT",
                           "map_supportscaching INTEGER",
                           "map_last_zoom NUMERIC",
                           "map_last_latitude NUMERIC",
                           "map_last_longitude NUMERIC",
                           "map_default_zoom INTEGER",
                           "map_default_latitude NUMERIC",
                           "map_default_longitude NUMERIC",
                           "map_minzoom INTEGER",
                           "map_maxzoom INTEGER",
                           "map_filename TEXT",
                           "map_useragent TEXT",
                           "map_filesize INTEGER",
                           "map_timeadded INTEGER",
                           "map_attribution TEXT",
                           "map_cachesize INTEGER",
                           "map_bb_tl_latitude NUMERIC",
                           "map_bb_tl_longitude NUMERIC",
                           "map_bb_br_latitude NUMERIC",
                           "map_bb_br_longitude NUMERIC",
                           "map_flags TEXT",
                           "map_languages TEXT",
                           "map_prefered_language TEXT",
                           "map_sandboxing TEXT",
                           "map_projection INTEGER",
                           "map_mf_multi_policy INTEGER",
                           "map_headers BLOB",
                           "map_flags2 BLOB"};
    QCOMPARE(declarations(path(), "MAPS"), maps);
    QCOMPARE(
        declarations(path(), "MAPSTYLES"),
        QStringList({"style_id INTEGER", "style_filename TEXT", "style_timemodified INTEGER", "style_maptype INTEGER",
                     "style_name TEXT", "style_flags TEXT", "style_hillshading INTEGER", "style_flags2 BLOB"}));
    QCOMPARE(
        declarations(path(), "GENERIC_CATEGORY"),
        QStringList({"wp_cat_id INTEGER", "cat_name TEXT", "cat_icon TEXT", "cat_type INTEGER", "cat_fields BLOB"}));
    QCOMPARE(query(path(), "SELECT sql FROM sqlite_master WHERE name='MAPS'").value(0),
             QString("CREATE TABLE MAPS (map_id INTEGER PRIMARY KEY AUTOINCREMENT, map_type INTEGER, map_identifier "
                     "TEXT, map_name TEXT, map_comment TEXT, map_cachefile TEXT, map_supportscaching INTEGER, "
                     "map_last_zoom NUMERIC, map_last_latitude NUMERIC, map_last_longitude NUMERIC, map_default_zoom "
                     "INTEGER, map_default_latitude NUMERIC, map_default_longitude NUMERIC, map_minzoom INTEGER, "
                     "map_maxzoom INTEGER, map_filename TEXT, map_useragent TEXT, map_filesize INTEGER, "
                     "map_timeadded INTEGER, map_attribution TEXT, map_cachesize INTEGER, map_bb_tl_latitude "
                     "NUMERIC, map_bb_tl_longitude NUMERIC, map_bb_br_latitude NUMERIC, map_bb_br_longitude NUMERIC, "
                     "map_flags TEXT, map_languages TEXT, map_prefered_language TEXT, map_sandboxing TEXT, "
                     "map_projection INTEGER, map_mf_multi_policy INTEGER, map_headers BLOB, map_flags2 BLOB)"));
    QCOMPARE(query(path(), "SELECT sql FROM sqlite_master WHERE name='index_gencat_cat_type'").value(0),
             QString("CREATE INDEX index_gencat_cat_type ON GENERIC_CATEGORY(cat_type)"));
}

void TestMapTables::mapFieldRoundTrip_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QVariantHash headers{{"Referer", "https://example.org/a:b"}, {"X-Key", "1"}};
    QVariantHash flags2{{"folderid", qlonglong(9)}, {"umid", "pkg-1"}, {"magnitude", 2.5}};
    QTest::newRow("type") << QByteArray("mapType") << QVariant::fromValue(MapFileObject::MapType_WMS);
    QTest::newRow("unknown type") << QByteArray("mapType") << QVariant::fromValue(MapFileObject::MapType(14));
    QTest::newRow("identifier") << QByteArray("mapIdentifier") << QVariant("ident-ä");
    QTest::newRow("name") << QByteArray("name") << QVariant("Alpen 1:25000 'quoted'");
    QTest::newRow("comments") << QByteArray("comments") << QVariant("line1\nline2");
    QTest::newRow("cache file outside") << QByteArray("cacheDatabaseFile") << QVariant("/srv/cache/x.sqlite");
    QTest::newRow("supports caching") << QByteArray("supportsCaching") << QVariant(false);
    QTest::newRow("last zoom") << QByteArray("lastZoom") << QVariant(12.5f);
    QTest::newRow("last latitude") << QByteArray("lastLatitude") << QVariant(-33.868820);
    QTest::newRow("last longitude") << QByteArray("lastLongitude") << QVariant(151.209296);
    QTest::newRow("default zoom") << QByteArray("defaultZoom") << QVariant(17);
    QTest::newRow("default latitude") << QByteArray("defaultLatitude") << QVariant(89.999999);
    QTest::newRow("default longitude") << QByteArray("defaultLongitude") << QVariant(-179.5);
    QTest::newRow("min zoom") << QByteArray("minZoom") << QVariant(0);
    QTest::newRow("max zoom") << QByteArray("maxZoom") << QVariant(24);
    QTest::newRow("url template") << QByteArray("mapFilePath")
                                  << QVariant("https://tile.example.org/{z}/{x}/{y}.png?k=1&ts={ts}");
    QTest::newRow("user agent") << QByteArray("userAgent") << QVariant("Agent/2.0");
    QTest::newRow("file size") << QByteArray("filesize") << QVariant(qlonglong(8000000000LL));
    QTest::newRow("time") << QByteArray("timeModified") << QVariant(qlonglong(1700000000123LL));
    QTest::newRow("attribution") << QByteArray("attribution") << QVariant("© contributors");
    QTest::newRow("cache size") << QByteArray("cacheSize") << QVariant(2048);
    QTest::newRow("bounding box") << QByteArray(
        "boundingBox") << QVariant::fromValue(QGeoRectangle(QGeoCoordinate(48.5, 9.25), QGeoCoordinate(46.75, 13.5)));
    QTest::newRow("flags") << QByteArray("flags") << QVariant("a;b");
    QTest::newRow("languages") << QByteArray("languages") << QVariant("de,en,fr");
    QTest::newRow("prefered language") << QByteArray("preferedLanguage") << QVariant("fr");
    QTest::newRow("sandboxing") << QByteArray("sandBoxingdata")
                                << QVariant(QByteArray("\x00\x01\xff"
                                                       "bin",
                                                       6));
    QTest::newRow("empty sandboxing") << QByteArray("sandBoxingdata") << QVariant(QByteArray());
    QTest::newRow("projection") << QByteArray("mapProjection") << QVariant::fromValue(MapFileObject::EPSG_900913);
    QTest::newRow("multi map policy") << QByteArray("mapsforgeMultiMapDataPolicy")
                                      << QVariant::fromValue(MultiMapDataPolicy::MERGE_ALL);
    QTest::newRow("multi map policy first supporting")
        << QByteArray("mapsforgeMultiMapDataPolicy") << QVariant::fromValue(MultiMapDataPolicy::FIRST_SUPPORTING);
    QTest::newRow("headers") << QByteArray("headers") << QVariant(headers);
    QTest::newRow("flags2") << QByteArray("flags2") << QVariant(flags2);
}

void TestMapTables::mapFieldRoundTrip()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QScopedPointer<MapFileObject> map(MapFileObject::create(MapFileObject::MapType_Mapsforge));
    QVERIFY(map->setProperty(property.constData(), value));
    const QVariant expected = map->property(property.constData());
    {
        DatabaseManager manager(path());
        QVERIFY(manager.saveMap(map.data()));
    }
    DatabaseManager reopened(path());
    bool ok = false;
    QList<MapFileObject *> loaded = reopened.loadMaps(&ok);
    QVERIFY(ok);
    MapFileObject *copy = onlyItem(loaded);
    QVERIFY(copy);
    QCOMPARE(copy->dbRowId(), map->dbRowId());
    const QMetaObject *meta = &MapFileObject::staticMetaObject;
    // Every stored property comes back equal, not only the one this row changed.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QByteArray name = meta->property(i).name();
        if (name == "checked" || name == "loadedAsLayer")
            continue;
        QVERIFY2(sameValue(copy->property(name.constData()), map->property(name.constData())), name.constData());
    }
    QVERIFY(sameValue(copy->property(property.constData()), expected));
    qDeleteAll(loaded);
}

void TestMapTables::mapPathsStoredRelativeToDataRoot()
{
    QScopedPointer<MapFileObject> map(MapFileObject::create(MapFileObject::MapType_Mapsforge));
    QString windowsStyle = m_root + "/cached_maps/db_1.sqlite";
    windowsStyle.replace('/', '\\');
    map->set_cacheDatabaseFile(windowsStyle);
    map->set_mapFilePath(m_root + "/Offline maps/alps.map");
    {
        DatabaseManager manager(path());
        QVERIFY(manager.saveMap(map.data()));
    }
    QCOMPARE(query(path(), "SELECT map_cachefile || '|' || map_filename FROM MAPS"),
             QStringList("/::REPLACE_ME::/cached_maps/db_1.sqlite|/::REPLACE_ME::/Offline maps/alps.map"));
    DatabaseManager manager(path());
    QList<MapFileObject *> loaded = manager.loadMaps();
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first()->cacheDatabaseFile(), m_root + "/cached_maps/db_1.sqlite");
    QCOMPARE(loaded.first()->mapFilePath(), m_root + "/Offline maps/alps.map");
    qDeleteAll(loaded);
}

// The multi-map data policy keeps its number in the table; a number that is no policy loads as
// the default.
void TestMapTables::mapPolicyStoredAsNumber()
{
    QScopedPointer<MapFileObject> map(MapFileObject::create(MapFileObject::MapType_MapsforgeMultimap));
    QCOMPARE(map->mapsforgeMultiMapDataPolicy(), MultiMapDataPolicy::MERGE_DEDUPLICATED);
    map->set_mapsforgeMultiMapDataPolicy(MultiMapDataPolicy::FIRST_SUPPORTING);
    {
        DatabaseManager manager(path());
        QVERIFY(manager.saveMap(map.data()));
    }
    QCOMPARE(query(path(), "SELECT map_mf_multi_policy FROM MAPS"), QStringList("0"));
    execute(path(), "UPDATE MAPS SET map_mf_multi_policy = 7");
    DatabaseManager manager(path());
    QList<MapFileObject *> loaded = manager.loadMaps();
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first()->mapsforgeMultiMapDataPolicy(), MultiMapDataPolicy::MERGE_DEDUPLICATED);
    qDeleteAll(loaded);
}

void TestMapTables::mapInsertThenUpdateKeepsId()
{
    DatabaseManager manager(path());
    QScopedPointer<MapFileObject> first(MapFileObject::create(MapFileObject::MapType_Online));
    QScopedPointer<MapFileObject> second(MapFileObject::create(MapFileObject::MapType_Online));
    second->set_dbRowId(0);
    QSignalSpy spy(first.data(), &MapFileObject::dbRowIdChanged);
    QVERIFY(manager.saveMap(first.data()));
    QCOMPARE(spy.count(), 1);
    QVERIFY(first->dbRowId() > 0);
    QVERIFY(manager.saveMap(second.data()));
    QCOMPARE(second->dbRowId(), first->dbRowId() + 1);

    const qlonglong id = first->dbRowId();
    first->set_name("renamed");
    QVERIFY(manager.saveMap(first.data()));
    QCOMPARE(first->dbRowId(), id);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(count(path(), "MAPS"), 2);
    QCOMPARE(query(path(), QString("SELECT map_name FROM MAPS WHERE map_id=%1").arg(id)), QStringList("renamed"));
}

void TestMapTables::mapInvalidBoundingBoxReplaced()
{
    DatabaseManager manager(path());
    QScopedPointer<MapFileObject> map(MapFileObject::create(MapFileObject::MapType_Online));
    map->set_boundingBox(QGeoRectangle());
    QSignalSpy spy(map.data(), &MapFileObject::boundingBoxChanged);
    QTest::ignoreMessage(QtWarningMsg, "DatabaseManager: map's bounding box is invalid.");
    QVERIFY(manager.saveMap(map.data()));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(map->boundingBox(), QGeoRectangle(QGeoCoordinate(80, -180), QGeoCoordinate(-80, 180)));
    QCOMPARE(query(path(), "SELECT map_bb_tl_latitude || ',' || map_bb_tl_longitude || ',' || map_bb_br_latitude "
                           "|| ',' || map_bb_br_longitude FROM MAPS"),
             QStringList("80,-180,-80,180"));
}

void TestMapTables::mapSupportsCachingOnlyForOne_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("1") << 1 << true;
    QTest::newRow("0") << 0 << false;
    QTest::newRow("2") << 2 << false;
    QTest::newRow("-1") << -1 << false;
}

void TestMapTables::mapSupportsCachingOnlyForOne()
{
    QFETCH(int, stored);
    QFETCH(bool, loaded);
    {
        DatabaseManager manager(path());
        QScopedPointer<MapFileObject> map(MapFileObject::create(MapFileObject::MapType_Online));
        QVERIFY(manager.saveMap(map.data()));
    }
    execute(path(), QString("UPDATE MAPS SET map_supportscaching=%1").arg(stored));
    DatabaseManager manager(path());
    QList<MapFileObject *> maps = manager.loadMaps();
    QCOMPARE(maps.size(), 1);
    QCOMPARE(maps.first()->supportsCaching(), loaded);
    qDeleteAll(maps);
}

void TestMapTables::updateOfDeletedRowStoresNothing()
{
    DatabaseManager manager(path());
    QScopedPointer<MapFileObject> map(MapFileObject::create(MapFileObject::MapType_Online));
    QScopedPointer<MapStyleObject> style(
        new MapStyleObject(-1, "/x.xml", 0, MapFileObject::MapType_Mapsforge, "s", ""));
    TrackCategory category("Hiking");
    QVERIFY(manager.saveMap(map.data()));
    QVERIFY(manager.saveStyle(style.data()));
    QVERIFY(manager.saveCategory(&category));
    QVERIFY(manager.deleteMap(map.data()));
    QVERIFY(manager.deleteStyle(style.data()));
    QVERIFY(manager.deleteCategory(&category));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^MAPS: no row \\d+ to update; nothing saved$"));
    QVERIFY(!manager.saveMap(map.data()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^MAPSTYLES: no row \\d+ to update; nothing saved$"));
    QVERIFY(!manager.saveStyle(style.data()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^GENERIC_CATEGORY: no row \\d+ to update; nothing saved$"));
    QVERIFY(!manager.saveCategory(&category));
    QCOMPARE(count(path(), "MAPS"), 0);
    QCOMPARE(count(path(), "MAPSTYLES"), 0);
    QCOMPARE(count(path(), "GENERIC_CATEGORY"), 0);
}

void TestMapTables::failedInsertKeepsRowId()
{
    DatabaseManager manager(path());
    QScopedPointer<MapFileObject> stored(MapFileObject::create(MapFileObject::MapType_Online));
    QVERIFY(manager.saveMap(stored.data()));
    // A trigger makes every further insert fail; the connection's last row id still names
    // the stored map, which the failed map must not take.
    execute(path(), "CREATE TRIGGER refuse BEFORE INSERT ON MAPS BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    QScopedPointer<MapFileObject> map(MapFileObject::create(MapFileObject::MapType_Online));
    QSignalSpy spy(map.data(), &MapFileObject::dbRowIdChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Exception Occured: .*refused"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQLite result code: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^core/storage/abstractdatabasemanager,\\d+$"));
    QVERIFY(!manager.saveMap(map.data()));
    QCOMPARE(map->dbRowId(), qlonglong(-1));
    QCOMPARE(spy.count(), 0);
}

void TestMapTables::mapsSavedAllOrNone()
{
    DatabaseManager manager(path());
    QScopedPointer<MapFileObject> first(MapFileObject::create(MapFileObject::MapType_Online));
    QScopedPointer<MapFileObject> second(MapFileObject::create(MapFileObject::MapType_Online));
    QVERIFY(manager.saveMaps({first.data(), second.data()}));
    QVERIFY(first->dbRowId() > 0);
    QCOMPARE(second->dbRowId(), first->dbRowId() + 1);
    QCOMPARE(count(path(), "MAPS"), 2);

    // The second insert is refused: the first map's row goes with it, and its id too.
    execute(path(), "CREATE TRIGGER refuse BEFORE INSERT ON MAPS WHEN NEW.map_name = 'refused' "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    QScopedPointer<MapFileObject> third(MapFileObject::create(MapFileObject::MapType_Online));
    QScopedPointer<MapFileObject> refused(MapFileObject::create(MapFileObject::MapType_Online));
    refused->set_name("refused");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Exception Occured: .*refused"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQLite result code: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^core/storage/abstractdatabasemanager,\\d+$"));
    QTest::ignoreMessage(QtWarningMsg, "Saving maps failed; none was stored");
    QVERIFY(!manager.saveMaps({third.data(), refused.data()}));
    QCOMPARE(third->dbRowId(), qlonglong(-1));
    QCOMPARE(refused->dbRowId(), qlonglong(-1));
    QCOMPARE(count(path(), "MAPS"), 2);
}

void TestMapTables::deleteNeverStoredDeletesNothing()
{
    DatabaseManager manager(path());
    QScopedPointer<MapFileObject> stored(MapFileObject::create(MapFileObject::MapType_Online));
    QVERIFY(manager.saveMap(stored.data()));
    QScopedPointer<MapFileObject> fresh(MapFileObject::create(MapFileObject::MapType_Online));
    QVERIFY(manager.deleteMap(fresh.data()));
    QCOMPARE(fresh->dbRowId(), qlonglong(-1));
    QCOMPARE(count(path(), "MAPS"), 1);
}

void TestMapTables::styleFieldRoundTrip_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("file outside") << QByteArray("filename") << QVariant("/opt/themes/a.xml");
    QTest::newRow("built-in file") << QByteArray("filename") << QVariant(":/osmarender/osmarender.xml");
    QTest::newRow("time") << QByteArray("timeModified") << QVariant(qlonglong(1234567890123LL));
    QTest::newRow("type") << QByteArray("mapType") << QVariant::fromValue(MapFileObject::MapType_MapsforgeMultimap);
    QTest::newRow("name") << QByteArray("name") << QVariant("Élevate");
    QTest::newRow("flags") << QByteArray("flags") << QVariant("base,ov1,ov2");
    QTest::newRow("hill shading") << QByteArray("enableHillshading") << QVariant(true);
    QTest::newRow("flags2") << QByteArray("flags2") << QVariant(QVariantHash{{"usid", "s-9"}, {"x", 3}});
}

void TestMapTables::styleFieldRoundTrip()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QScopedPointer<MapStyleObject> style(
        new MapStyleObject(-1, "/opt/t.xml", 5, MapFileObject::MapType_Mapsforge, "Style", "layer"));
    QVERIFY(style->setProperty(property.constData(), value));
    {
        DatabaseManager manager(path());
        QSignalSpy spy(style.data(), &MapStyleObject::dbRowIdChanged);
        QVERIFY(manager.saveStyle(style.data()));
        QCOMPARE(spy.count(), 1);
    }
    DatabaseManager reopened(path());
    QList<MapStyleObject *> loaded = reopened.loadStyles();
    MapStyleObject *copy = onlyItem(loaded);
    QVERIFY(copy);
    for (const char *name : {"dbRowId", "filename", "timeModified", "mapType", "name", "flags", "enableHillshading",
                             "flags2", "modifiedDateTime"})
        QVERIFY2(sameValue(copy->property(name), style->property(name)), name);
    QStringList parts = copy->flags().split(',');
    QCOMPARE(copy->mapsforgeSettings()->selectedLayerId(), parts.takeFirst());
    QCOMPARE(copy->mapsforgeSettings()->enabledOverlayIds(), QSet<QString>(parts.begin(), parts.end()));
    qDeleteAll(loaded);
}

void TestMapTables::styleHillshadingOnlyForOne()
{
    {
        DatabaseManager manager(path());
        MapStyleObject style(-1, m_root + "/cached_styles/e.xml", 0, MapFileObject::MapType_Mapsforge, "s", "");
        style.set_enableHillshading(true);
        QVERIFY(manager.saveStyle(&style));
        QVERIFY(manager.saveStyle(&style));
    }
    QCOMPARE(query(path(), "SELECT style_filename FROM MAPSTYLES"), QStringList("/::REPLACE_ME::/cached_styles/e.xml"));
    execute(path(), "UPDATE MAPSTYLES SET style_hillshading=2");
    DatabaseManager manager(path());
    QList<MapStyleObject *> loaded = manager.loadStyles();
    QCOMPARE(loaded.size(), 1);
    QVERIFY(!loaded.first()->enableHillshading());
    QCOMPARE(loaded.first()->filename(), m_root + "/cached_styles/e.xml");
    qDeleteAll(loaded);
}

void TestMapTables::categoriesLoadByKind()
{
    {
        DatabaseManager manager(path());
        WaypointCategory hut("Hut", "qrc:/images/hut.png");
        TrackCategory hiking("Hiking");
        WaypointCategory summit("Summit", QString());
        TrackCategory skiing("Skiing");
        for (GenericCategory *category : QList<GenericCategory *>{&hut, &hiking, &summit, &skiing})
            QVERIFY(manager.saveCategory(category));
        QCOMPARE(skiing.dbRowId(), qlonglong(4));
    }
    DatabaseManager manager(path());
    bool ok = false;
    QList<GenericCategory *> waypoints = manager.loadCategories(GenericCategory::CT_Waypoint, &ok);
    QVERIFY(ok);
    QList<GenericCategory *> tracks = manager.loadCategories(GenericCategory::CT_Track, &ok);
    QVERIFY(ok);
    QStringList names;
    for (GenericCategory *category : waypoints) {
        QVERIFY(qobject_cast<WaypointCategory *>(category));
        names << category->name();
    }
    QCOMPARE(names, QStringList({"Hut", "Summit"}));
    QCOMPARE(static_cast<WaypointCategory *>(waypoints.at(0))->iconFile(), QString("qrc:/images/hut.png"));
    QCOMPARE(static_cast<WaypointCategory *>(waypoints.at(1))->iconFile(), QString(WaypointCategory::DEFAULT_ICON));
    QCOMPARE(tracks.size(), 2);
    QVERIFY(qobject_cast<TrackCategory *>(tracks.at(0)));
    QCOMPARE(tracks.at(0)->name(), QString("Hiking"));
    QCOMPARE(tracks.at(1)->dbRowId(), qlonglong(4));
    qDeleteAll(waypoints);
    qDeleteAll(tracks);
}

void TestMapTables::waypointCategoryStoredForm()
{
    DatabaseManager manager(path());
    WaypointCategory hut("Hut", m_root + "/icons/hut.png");
    TrackCategory hiking("Hiking");
    QVERIFY(manager.saveCategory(&hut));
    QVERIFY(manager.saveCategory(&hiking));
    QCOMPARE(query(path(), "SELECT quote(cat_icon) || ',' || cat_type FROM GENERIC_CATEGORY ORDER BY wp_cat_id"),
             QStringList({"'',0", "'',1"}));
    vdsqlite::SQLiteDatabase db(path(), SQLITE_OPEN_READONLY);
    vdsqlite::SQLiteStatement stmt(&db);
    stmt.Prepare("SELECT cat_fields FROM GENERIC_CATEGORY ORDER BY wp_cat_id");
    QVERIFY(stmt.FetchRow());
    QCOMPARE(AbstractDatabaseManager::deserializeMap(stmt.GetColumnByteArray(0)),
             QVariantMap({{"icon", "/::REPLACE_ME::/icons/hut.png"}}));
    QVERIFY(stmt.FetchRow());
    QByteArray empty = stmt.GetColumnByteArray(0);
    QCOMPARE(empty, AbstractDatabaseManager::serializeMap(QVariantMap()));
    stmt.FreeQuery();
}

void TestMapTables::unknownCategoryKindSkipped()
{
    DatabaseManager manager(path());
    TrackCategory hiking("Hiking");
    QVERIFY(manager.saveCategory(&hiking));
    execute(path(), "INSERT INTO GENERIC_CATEGORY (cat_name, cat_icon, cat_type) VALUES ('a', '', 2), ('b', '', 2)");
    QTest::ignoreMessage(QtWarningMsg, "DB: Category object is nullptr");
    QTest::ignoreMessage(QtWarningMsg, "DB: Category object is nullptr");
    bool ok = false;
    QVERIFY(manager.loadCategories(2, &ok).isEmpty());
    QVERIFY(ok);
}

void TestMapTables::categoriesStoredTogether()
{
    DatabaseManager manager(path());
    TrackCategory hiking("Hiking");
    TrackCategory cycling("Cycling");
    QVERIFY(manager.saveCategories({&hiking, &cycling}));
    QVERIFY(hiking.dbRowId() > 0);
    QVERIFY(cycling.dbRowId() > hiking.dbRowId());
    QCOMPARE(count(path(), "GENERIC_CATEGORY"), 2);
}

void TestMapTables::failedCategoryStoresNone()
{
    DatabaseManager manager(path());
    // The second insert is refused: the first category is not kept either, and both keep the
    // row id they had.
    execute(path(), "CREATE TRIGGER refuse BEFORE INSERT ON GENERIC_CATEGORY WHEN "
                    "(SELECT count(*) FROM GENERIC_CATEGORY) > 0 BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    TrackCategory hiking("Hiking");
    TrackCategory cycling("Cycling");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Exception Occured: .*refused"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQLite result code: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^core/storage/abstractdatabasemanager,\\d+$"));
    QTest::ignoreMessage(QtWarningMsg, "Saving categories failed; none was stored");
    QVERIFY(!manager.saveCategories({&hiking, &cycling}));
    QCOMPARE(hiking.dbRowId(), qlonglong(-1));
    QCOMPARE(cycling.dbRowId(), qlonglong(-1));
    QCOMPARE(count(path(), "GENERIC_CATEGORY"), 0);
}

QTEST_GUILESS_MAIN(TestMapTables)
#include "tst_maptables.moc"
