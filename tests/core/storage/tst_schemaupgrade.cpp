// Opening databases written by older schema versions (made by the SQL scripts in
// tests/data/storage): every table gains its new columns, every old row keeps every value,
// the version becomes 8, and the objects load with the defaults of the new columns.

#include <QGeoRectangle>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "core/storage/databasemanager.h"
#include "maps/mapfileobject.h"
#include "maps/mapstyleobject.h"
#include "settings/globalsettings.h"
#include "storagetesthelpers.h"
#include "tracks/track.h"
#include "tracks/waypointcategory.h"
#include "waypoints/abstractoverlay.h"
#include "waypoints/trackwaypoint.h"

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
    void tracksAfterUpgrade_data();
    void tracksAfterUpgrade();
    void waypointsAndOverlaysAfterUpgrade_data();
    void waypointsAndOverlaysAfterUpgrade();
    void storedVersionNeverRewritesExistingColumns_data();
    void storedVersionNeverRewritesExistingColumns();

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
        // The waypoint table of old databases is taken over under its new name.
        const QString upgraded = table == "POI" ? QString("TRACK_WAYPOINTS") : table;
        upgradedColumns[table] = columns(path(), upgraded);
        QCOMPARE(upgradedColumns[table].mid(0, oldColumns[table].size()), oldColumns[table]);
        QCOMPARE(dump(path(), upgraded, oldColumns[table]), before[table]);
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
        QCOMPARE(alps->mapsforgeMultiMapDataPolicy(), MultiMapDataPolicy::FIRST_SUPPORTING);
        QVERIFY(alps->headers().isEmpty());
        QVERIFY(alps->flags2().isEmpty());
        QCOMPARE(alps->folderId(), qlonglong(-1));
    } else {
        QCOMPARE(alps->mapsforgeMultiMapDataPolicy(), MultiMapDataPolicy::MERGE_ALL);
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

void TestSchemaUpgrade::tracksAfterUpgrade_data()
{
    versions();
}

void TestSchemaUpgrade::tracksAfterUpgrade()
{
    QFETCH(int, version);
    QVERIFY(runScript(path(), QString("schema_v%1.sql").arg(version)));
    DatabaseManager manager(path());
    bool ok = false;
    QList<Track *> tracks = manager.loadTracks(&ok);
    QVERIFY(ok);
    QCOMPARE(tracks.size(), 2);
    Track *walk = tracks.at(0);
    QCOMPARE(walk->dbRowId(), qlonglong(1));
    QCOMPARE(walk->name(), QString("Morning walk"));
    QCOMPARE(walk->description(), QString("around the lake"));
    QCOMPARE(walk->time(), QDateTime::fromMSecsSinceEpoch(1600000000000LL));
    QCOMPARE(walk->duration(), qlonglong(3600000));
    QCOMPARE(walk->distance(), 5230.5f);
    QCOMPARE(walk->cat_activity_id(), qlonglong(2));
    QCOMPARE(walk->color(), QColor(0, 0, 255));
    QCOMPARE(walk->line_width(), 4);
    QCOMPARE(tracks.at(1)->opacity(), 0.5f);
    QCOMPARE(tracks.at(1)->texture(), QString("dash"));
    QCOMPARE(walk->customStyling(), version >= 3);
    QCOMPARE(walk->folderId(), version >= 4 ? qlonglong(3) : qlonglong(-1));
    QCOMPARE(tracks.at(1)->folderId(), qlonglong(-1));
    QCOMPARE(walk->reverse(), version >= 6);
    QVERIFY(!walk->routeStartPosition().isValid());
    if (version >= 5) {
        QCOMPARE(walk->getRoutingInstructions().size(), 1);
        const RoutingInstruction instruction = walk->getRoutingInstructions().first();
        QCOMPARE(instruction.instructionType(), RoutingInstruction::RI_TurnLeft);
        QCOMPARE(instruction.text(), QString("Turn left"));
        QCOMPARE(instruction.distance(), 120.5);
        QCOMPARE(instruction.position().latitude(), 47.5);
    } else {
        QVERIFY(walk->getRoutingInstructions().isEmpty());
    }

    QVERIFY(manager.loadTrackDetails(walk, -1, true));
    QCOMPARE(walk->trackSegments()->count(), 1);
    TrackSegment *segment = walk->trackSegments()->at(0);
    QCOMPARE(segment->name(), QString("seg a"));
    QCOMPARE(segment->color(), version >= 5 ? QColor(0, 255, 0) : QColor());
    QCOMPARE(segment->points().size(), 2);
    const TrackPoint *first = segment->points().at(0);
    QCOMPARE(first->dbRowId, qlonglong(1));
    QCOMPARE(first->altitude(), 612.5);
    QCOMPARE(first->time, QDateTime::fromMSecsSinceEpoch(1600000000000LL));
    QCOMPARE(first->bpm, short(120));
    QCOMPARE(first->heartBeats, short(-3));
    QCOMPARE(first->airPressure, 950);
    // An old row holding altitude 0 keeps 0: only NULL means "no altitude".
    QCOMPARE(segment->points().at(1)->altitude(), 0.0);
    QCOMPARE(segment->points().at(1)->bpm, short(-5));
    QCOMPARE(walk->waypointsSource()->count(), 1);
    QVERIFY(manager.loadTrackDetails(tracks.at(1), -1, true));
    QCOMPARE(tracks.at(1)->trackSegments()->at(0)->color(), QColor());
    qDeleteAll(tracks);
}

void TestSchemaUpgrade::waypointsAndOverlaysAfterUpgrade_data()
{
    versions();
}

void TestSchemaUpgrade::waypointsAndOverlaysAfterUpgrade()
{
    QFETCH(int, version);
    QVERIFY(runScript(path(), QString("schema_v%1.sql").arg(version)));
    // A waypoint keeps only an icon that names an existing file.
    QVERIFY(QDir().mkpath(m_root + "/icons"));
    QFile iconFile(m_root + "/icons/hut.png");
    QVERIFY(iconFile.open(QIODevice::WriteOnly));
    iconFile.close();
    DatabaseManager manager(path());
    QCOMPARE(count(path(), "sqlite_master WHERE name='POI'"), 0);
    bool ok = false;
    QList<TrackWaypoint *> waypoints = manager.loadTrackWaypoints(1, -1, &ok);
    QVERIFY(ok);
    QCOMPARE(waypoints.size(), 1);
    const TrackWaypoint *hut = waypoints.first();
    QCOMPARE(hut->dbRowId(), qlonglong(1));
    QCOMPARE(hut->name(), QString("Hut"));
    QCOMPARE(hut->description(), QString("warm"));
    QCOMPARE(hut->position(), QGeoCoordinate(47.6, 11.3, 1700));
    QCOMPARE(hut->url(), QString("https://hut.example.org"));
    QVERIFY(hut->visible());
    QCOMPARE(hut->icon(), m_root + "/icons/hut.png");
    QCOMPARE(hut->wp_cat_id(), version >= 3 ? qlonglong(5) : qlonglong(-1));
    QCOMPARE(hut->moveable(), version < 3);
    qDeleteAll(waypoints);

    QList<AbstractOverlay *> overlays = manager.loadOverlays(&ok);
    QVERIFY(ok);
    QCOMPARE(overlays.size(), version >= 3 ? 1 : 0);
    if (version >= 3) {
        QCOMPARE(overlays.first()->overlayType(), AbstractOverlay::ET_Bookmark);
        QCOMPARE(overlays.first()->uniqueOverlayId(), QString("o-1"));
        QCOMPARE(overlays.first()->maxZoomLevel(), 18);
        QList<TrackWaypoint *> bookmarks = manager.loadOverlayWaypoints(1, -1, QGeoShape(), QString());
        QCOMPARE(bookmarks.size(), 1);
        QCOMPARE(bookmarks.first()->wp_cat_id(), qlonglong(3));
        qDeleteAll(bookmarks);
    }
    qDeleteAll(overlays);
}

void TestSchemaUpgrade::storedVersionNeverRewritesExistingColumns_data()
{
    QTest::addColumn<QString>("storedVersion");
    for (const char *version : {"abc", "0", "2", "3", "4", "5", "6", "7"})
        QTest::newRow(version) << QString(version);
}

void TestSchemaUpgrade::storedVersionNeverRewritesExistingColumns()
{
    QFETCH(QString, storedVersion);
    QVERIFY(runScript(path(), "schema_v8.sql"));
    execute(path(), QString("UPDATE APP_SETTINGS SET app_value='%1'").arg(storedVersion));
    const QStringList tables{"TRACKS",    "TRACK_SEGMENT",    "TRACK_POINT", "TRACK_WAYPOINTS",  "MAPS",
                             "MAPSTYLES", "GENERIC_CATEGORY", "OVERLAYS_2",  "OVERLAY_WAYPOINTS"};
    QHash<QString, QStringList> before;
    for (const QString &table : tables)
        before[table] = dump(path(), table, columns(path(), table));
    {
        DatabaseManager manager(path());
        QVERIFY(manager.isOpen());
    }
    for (const QString &table : tables)
        QCOMPARE(dump(path(), table, columns(path(), table)), before[table]);
    QCOMPARE(query(path(), "SELECT track_folder FROM TRACKS ORDER BY track_id"), QStringList({"3", "-1"}));
    QCOMPARE(query(path(), "SELECT quote(seg_color) FROM TRACK_SEGMENT ORDER BY segment_id"),
             QStringList({"-16711936", "NULL"}));
}

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "tst_schemaupgrade.moc"
