// Opening databases written by older schema versions (made by the SQL scripts in
// tests/data/storage): every table gains its new columns, every old row keeps every value,
// the version becomes 8, and the objects load with the defaults of the new columns.

#include <QGeoRectangle>
#include <QTemporaryDir>
#include <QtTest>

#include "core/storage/databasemanager.h"
#include "maps/mapfileobject.h"
#include "maps/mapstyleobject.h"
#include "settings/globalsettings.h"
#include "storagetesthelpers.h"
#include "tracks/waypointcategory.h"

using namespace storagetest;

class TestSchemaUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void upgradeKeepsEveryRowAndValue_data();
    void upgradeKeepsEveryRowAndValue();
    void mapsAfterUpgrade_data();
    void mapsAfterUpgrade();
    void stylesAfterUpgrade_data();
    void stylesAfterUpgrade();
    void categoriesAfterUpgrade_data();
    void categoriesAfterUpgrade();
    void nonNumericVersionUpgradesEverything();

private:
    QString path() const { return m_dir->filePath(QStringLiteral("maindb.sqlite")); }
    void versions();

    QScopedPointer<QTemporaryDir> m_dir;
    QString m_root;
};

void TestSchemaUpgrade::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisTest"));
    m_root = GlobalSettings::instance()->appRootPath();
}

void TestSchemaUpgrade::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestSchemaUpgrade::versions()
{
    QTest::addColumn<int>("version");
    QTest::newRow("version 2") << 2;
    QTest::newRow("version 5") << 5;
    QTest::newRow("version 8") << 8;
}

void TestSchemaUpgrade::upgradeKeepsEveryRowAndValue_data()
{
    versions();
}

void TestSchemaUpgrade::upgradeKeepsEveryRowAndValue()
{
    QFETCH(int, version);
    QVERIFY(runScript(path(), QString("schema_v%1.sql").arg(version)));
    const QStringList tables = query(path(), "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                                             "'sqlite_%' AND name<>'APP_SETTINGS' ORDER BY name");
    QVERIFY(tables.size() >= 3);
    QHash<QString, QStringList> oldColumns;
    QHash<QString, QStringList> before;
    for (const QString &table : tables) {
        oldColumns[table] = columns(path(), table);
        before[table] = dump(path(), table, oldColumns[table]);
        QVERIFY(!before[table].isEmpty());
    }
    {
        DatabaseManager manager(path());
        QVERIFY(manager.isOpen());
        QCOMPARE(manager.storedSchemaVersion(), version);
    }
    QCOMPARE(query(path(), "SELECT app_value FROM APP_SETTINGS WHERE app_key='db_version'"), QStringList("8"));
    QHash<QString, QStringList> upgradedColumns;
    for (const QString &table : tables) {
        upgradedColumns[table] = columns(path(), table);
        QCOMPARE(upgradedColumns[table].mid(0, oldColumns[table].size()), oldColumns[table]);
        QCOMPARE(dump(path(), table, oldColumns[table]), before[table]);
    }
    // A second start finds nothing to upgrade and changes nothing.
    const QStringList settled = dump(path(), "MAPS", upgradedColumns["MAPS"]);
    {
        DatabaseManager manager(path());
        QCOMPARE(manager.storedSchemaVersion(), 8);
    }
    QCOMPARE(dump(path(), "MAPS", upgradedColumns["MAPS"]), settled);
    QCOMPARE(columns(path(), "MAPS").size(), 33);
    QCOMPARE(columns(path(), "MAPSTYLES").size(), 8);
    QCOMPARE(columns(path(), "GENERIC_CATEGORY").size(), 5);
}

void TestSchemaUpgrade::mapsAfterUpgrade_data()
{
    versions();
}

void TestSchemaUpgrade::mapsAfterUpgrade()
{
    QFETCH(int, version);
    QVERIFY(runScript(path(), QString("schema_v%1.sql").arg(version)));
    DatabaseManager manager(path());
    bool ok = false;
    QList<MapFileObject *> maps = manager.loadMaps(&ok);
    QVERIFY(ok);
    QCOMPARE(maps.size(), 2);
    const MapFileObject *alps = maps.at(0);
    QCOMPARE(alps->dbRowId(), qlonglong(1));
    QCOMPARE(alps->mapType(), MapFileObject::MapType_Mapsforge);
    QCOMPARE(alps->mapIdentifier(), QString("id-1"));
    QCOMPARE(alps->name(), QString("Alps"));
    QCOMPARE(alps->comments(), QString("first map"));
    QCOMPARE(alps->cacheDatabaseFile(), m_root + "/cached_maps/db_1.sqlite");
    QVERIFY(alps->supportsCaching());
    QCOMPARE(alps->lastZoom(), 12.5f);
    QCOMPARE(alps->lastLatitude(), 47.1);
    QCOMPARE(alps->lastLongitude(), 11.2);
    QCOMPARE(alps->defaultZoom(), 10);
    QCOMPARE(alps->minZoom(), 3);
    QCOMPARE(alps->maxZoom(), 21);
    QCOMPARE(alps->mapFilePath(), m_root + "/Offline maps/alps.map");
    QCOMPARE(alps->userAgent(), QString("UA/1.0"));
    QCOMPARE(alps->filesize(), qlonglong(123456789));
    QCOMPARE(alps->timeModified(), qlonglong(1600000000000LL));
    QCOMPARE(alps->attribution(), QString("(c) OSM"));
    QCOMPARE(alps->cacheSize(), 100);
    QCOMPARE(alps->boundingBox(), QGeoRectangle(QGeoCoordinate(48, 10), QGeoCoordinate(46, 13)));
    QCOMPARE(alps->flags(), QString("f1"));
    QCOMPARE(alps->supportedLanguages(), QStringList({"de", "en"}));
    QCOMPARE(alps->preferedLanguage(), QString("de"));
    QCOMPARE(alps->sandBoxingdata(), QByteArray("abc"));
    QCOMPARE(alps->mapProjection(), MapFileObject::EPSG_4326);
    if (version <= 2) {
        QCOMPARE(alps->mapsforgeMultiMapDataPolicy(), 0);
        QVERIFY(alps->headers().isEmpty());
        QVERIFY(alps->flags2().isEmpty());
        QCOMPARE(alps->folderId(), qlonglong(-1));
    } else {
        QCOMPARE(alps->mapsforgeMultiMapDataPolicy(), 1);
        QCOMPARE(alps->headers(), QVariantHash({{"Referer", "https://example.org/a"}}));
        QCOMPARE(alps->folderId(), qlonglong(7));
        QCOMPARE(alps->getUniqueMapId(), QString("u-1"));
    }
    const MapFileObject *topo = maps.at(1);
    QCOMPARE(topo->mapType(), MapFileObject::MapType_Online);
    QCOMPARE(topo->mapFilePath(), QString("https://tile.example.org/{z}/{x}/{y}.png"));
    QVERIFY(!topo->supportsCaching());
    QCOMPARE(topo->mapProjection(), MapFileObject::EPSG_900913);
    QCOMPARE(topo->sandBoxingdata(), QByteArray());
    qDeleteAll(maps);
}

void TestSchemaUpgrade::stylesAfterUpgrade_data()
{
    versions();
}

void TestSchemaUpgrade::stylesAfterUpgrade()
{
    QFETCH(int, version);
    QVERIFY(runScript(path(), QString("schema_v%1.sql").arg(version)));
    DatabaseManager manager(path());
    bool ok = false;
    QList<MapStyleObject *> styles = manager.loadStyles(&ok);
    QVERIFY(ok);
    QCOMPARE(styles.size(), 2);
    const MapStyleObject *elevate = styles.at(0);
    QCOMPARE(elevate->dbRowId(), qlonglong(1));
    QCOMPARE(elevate->filename(), m_root + "/cached_styles/elev/elevate.xml");
    QCOMPARE(elevate->timeModified(), qlonglong(1610000000000LL));
    QCOMPARE(elevate->mapType(), MapFileObject::MapType_Mapsforge);
    QCOMPARE(elevate->name(), QString("Elevate"));
    QCOMPARE(elevate->flags(), QString("elv-hiking,elv-waymarks"));
    QCOMPARE(elevate->mapsforgeSettings()->selectedLayerId(), QString("elv-hiking"));
    QCOMPARE(elevate->enableHillshading(), version >= 3);
    QCOMPARE(elevate->getUniqueStyleId(), version >= 8 ? QString("s-1") : QString());
    QCOMPARE(styles.at(1)->filename(), QString("/opt/themes/plain.xml"));
    QCOMPARE(styles.at(1)->mapType(), MapFileObject::MapType_MapsforgeMultimap);
    QVERIFY(!styles.at(1)->enableHillshading());
    qDeleteAll(styles);
}

void TestSchemaUpgrade::categoriesAfterUpgrade_data()
{
    versions();
}

void TestSchemaUpgrade::categoriesAfterUpgrade()
{
    QFETCH(int, version);
    QVERIFY(runScript(path(), QString("schema_v%1.sql").arg(version)));
    DatabaseManager manager(path());
    QList<GenericCategory *> waypoints = manager.loadCategories(GenericCategory::CT_Waypoint);
    QList<GenericCategory *> tracks = manager.loadCategories(GenericCategory::CT_Track);
    QCOMPARE(waypoints.size(), 2);
    QCOMPARE(tracks.size(), 1);
    QCOMPARE(waypoints.at(0)->name(), QString("Hut"));
    QCOMPARE(waypoints.at(1)->dbRowId(), qlonglong(3));
    QCOMPARE(static_cast<WaypointCategory *>(waypoints.at(0))->iconFile(),
             version <= 2 ? QString(WaypointCategory::DEFAULT_ICON) : m_root + "/icons/hut.png");
    QCOMPARE(tracks.at(0)->name(), QString("Hiking"));
    QCOMPARE(tracks.at(0)->dbRowId(), qlonglong(2));
    // No index is added to a table that existed already.
    QCOMPARE(count(path(), "sqlite_master WHERE name='index_gencat_cat_type'"), 0);
    qDeleteAll(waypoints);
    qDeleteAll(tracks);
}

void TestSchemaUpgrade::nonNumericVersionUpgradesEverything()
{
    QVERIFY(runScript(path(), "schema_v2.sql"));
    execute(path(), "UPDATE APP_SETTINGS SET app_value='abc'");
    const QStringList before = dump(path(), "MAPS", columns(path(), "MAPS"));
    {
        DatabaseManager manager(path());
        QCOMPARE(manager.storedSchemaVersion(), 0);
    }
    QCOMPARE(columns(path(), "MAPS").size(), 33);
    QCOMPARE(dump(path(), "MAPS", columns(path(), "MAPS").mid(0, 30)), before);
    QCOMPARE(query(path(), "SELECT app_value FROM APP_SETTINGS WHERE app_key='db_version'"), QStringList("8"));
}

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "tst_schemaupgrade.moc"
