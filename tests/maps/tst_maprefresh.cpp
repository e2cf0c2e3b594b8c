// Refreshing a map from its file through the map manager on a temporary database: a replaced
// MBTiles file gives its creation time and size, which survive a restart; an online map changes
// nothing and is still saved; a Mapsforge map is read again by its analyzer and saved.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "core/storage/databasemanager.h"
#include "genericonlinemap/utils.h"
#include "mapmanagertesthelpers.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "settings/globalsettings.h"
#include "support/testpaths.h"

Q_DECLARE_METATYPE(MapFileObject::MapType)

class TestMapRefresh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refreshMapFromFile_data();
    void refreshMapFromFile();

private:
    QTemporaryDir m_dir;
};

void TestMapRefresh::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    QProcess script;
    script.start(QStringLiteral("python3"), {testpaths::source(VORDANTHIS_MAPSFORGE_ANALYSIS_SCRIPT), m_dir.path()});
    QVERIFY(script.waitForFinished(60000));
    QCOMPARE(script.exitCode(), 0);
}

void TestMapRefresh::refreshMapFromFile_data()
{
    QTest::addColumn<MapFileObject::MapType>("type");
    QTest::newRow("MBTiles file replaced: its date and size, kept after a restart")
        << MapFileObject::MapType_Sqlite_MBTiles;
    QTest::newRow("online map: nothing changes, still saved") << MapFileObject::MapType_Online;
    QTest::newRow("Mapsforge map: read by its analyzer, saved") << MapFileObject::MapType_Mapsforge;
}

void TestMapRefresh::refreshMapFromFile()
{
    QFETCH(MapFileObject::MapType, type);

    const QString databasePath = m_dir.filePath(QTest::currentDataTag() + QStringLiteral(".sqlite"));
    QString path = QStringLiteral("https://tiles.example/{z}/{x}/{y}.png");
    if (type == MapFileObject::MapType_Sqlite_MBTiles) {
        path = m_dir.filePath(QStringLiteral("tiles.mbtiles"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(10, 'o'));
    } else if (type == MapFileObject::MapType_Mapsforge) {
        path = m_dir.filePath(QStringLiteral("v4-full.map"));
    }
    constexpr qint64 OLD_TIME = Q_INT64_C(1000000000000);
    {
        DatabaseManager database(databasePath);
        std::unique_ptr<MapFileObject> map(MapFileObject::create(type));
        map->set_name(QStringLiteral("Map"));
        map->set_mapFilePath(path);
        map->set_filesize(10);
        map->set_timeModified(OLD_TIME);
        QVERIFY(database.saveMap(map.get()));
    }
    if (type == MapFileObject::MapType_Sqlite_MBTiles) {
        // The new file takes the old one's place.
        QVERIFY(QFile::remove(path));
        QFile replacement(path);
        QVERIFY(replacement.open(QIODevice::WriteOnly));
        replacement.write(QByteArray(1234, 'n'));
    }

    QDateTime expectedDate = QDateTime::fromMSecsSinceEpoch(OLD_TIME);
    qint64 expectedSize = 10;
    if (type == MapFileObject::MapType_Sqlite_MBTiles) {
        expectedDate = getFileCreationTime(path);
        expectedSize = 1234;
    } else if (type == MapFileObject::MapType_Mapsforge) {
        expectedDate = QDateTime::fromMSecsSinceEpoch(Q_INT64_C(1600000000000));
        expectedSize = QFileInfo(path).size();
    }
    {
        DatabaseManager database(databasePath);
        MapManager manager(&database);
        MapFileObject *map = findByName(manager, QStringLiteral("Map"));
        QVERIFY(map);
        // An edit not yet stored goes to the database with the refresh.
        map->set_comments(QStringLiteral("saved with the refresh"));
        manager.refreshMapFromFile(map);
        QCOMPARE(map->timeModified(), expectedDate.toMSecsSinceEpoch());
        QCOMPARE(map->modifiedDateTime(), expectedDate);
        QCOMPARE(map->filesize(), expectedSize);
        QCOMPARE(map->mapFilePath(), path);
    }
    DatabaseManager database(databasePath);
    MapManager manager(&database);
    MapFileObject *map = findByName(manager, QStringLiteral("Map"));
    QVERIFY(map);
    QCOMPARE(map->timeModified(), expectedDate.toMSecsSinceEpoch());
    QCOMPARE(map->modifiedDateTime(), expectedDate);
    QCOMPARE(map->filesize(), expectedSize);
    QCOMPARE(map->comments(), QStringLiteral("saved with the refresh"));
    if (type == MapFileObject::MapType_Mapsforge)
        QCOMPARE(map->defaultZoom(), 14);
}

QTEST_MAIN(TestMapRefresh)
#include "tst_maprefresh.moc"
