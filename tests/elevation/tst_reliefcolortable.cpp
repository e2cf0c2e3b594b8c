// A relief map's colour table ("colortable" in its second flags hash) stored in the maps table
// and read back after the storage facade was opened again.

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "core/storage/databasemanager.h"
#include "elevation/reliefcolorentry.h"
#include "elevation/reliefobjectlist.h"
#include "maps/mapfileobject.h"
#include "settings/globalsettings.h"

class TestReliefColorTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        ReliefColorEntry::registerMetaType();
        QVERIFY(!GlobalSettings::instance()->appRootPath().isEmpty());
    }

    void colourTableSurvivesARestart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("maindb.sqlite"));
        QVariantList stops;
        for (const ReliefColorEntry &entry : ReliefObjectList::defaultEntries())
            stops << QVariant::fromValue(entry);
        stops << QVariant::fromValue(ReliefColorEntry(12, 34, 56, 78, 0.875));
        QScopedPointer<MapFileObject> map(MapFileObject::create(MapFileObject::MapType_Relief));
        map->set_flags2(QVariantHash{{QStringLiteral("colortable"), stops},
                                     {QStringLiteral("minheight"), 200},
                                     {QStringLiteral("colormode"), 1}});
        {
            DatabaseManager storage(path);
            QVERIFY(storage.saveMap(map.data()));
        }
        DatabaseManager reopened(path);
        bool ok = false;
        QList<MapFileObject *> maps = reopened.loadMaps(&ok);
        QVERIFY(ok);
        QCOMPARE(maps.size(), 1);
        const QVariantHash flags = maps.first()->flags2();
        QCOMPARE(flags, map->flags2());
        const QVariantList read = flags.value(QStringLiteral("colortable")).toList();
        QCOMPARE(read.size(), 4);
        for (const QVariant &stop : read)
            QCOMPARE(stop.userType(), qMetaTypeId<ReliefColorEntry>());
        QCOMPARE(read.at(3).value<ReliefColorEntry>(), ReliefColorEntry(12, 34, 56, 78, 0.875));
        qDeleteAll(maps);
    }
};

QTEST_GUILESS_MAIN(TestReliefColorTable)
#include "tst_reliefcolortable.moc"
