// The style record and the settings string of its style-menu settings.

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "maps/mapsforgestylesettings.h"
#include "maps/mapstyleobject.h"
#include "maps/mapstyleobjectlist.h"
#include "ui/translator.h"

class TestMapStyleObject : public QObject
{
    Q_OBJECT

private slots:
    void defaultStyle();
    void cloneKeepsSettings();
    void flags2Normalised();
    void flagsChangeLeavesSettings();
    void settingsString_data();
    void settingsString();
    void listModel();
};

void TestMapStyleObject::defaultStyle()
{
    QScopedPointer<MapStyleObject> style(MapStyleObject::createDefaultStyle());
    QCOMPARE(style->dbRowId(), qlonglong(-1));
    QCOMPARE(style->filename(), QString(":/osmarender/osmarender.xml"));
    QCOMPARE(style->mapType(), MapFileObject::MapType_Mapsforge);
    QCOMPARE(style->name(), Translator::instance()->strDefaultMapsforgeStyle());
    QVERIFY(style->flags().isEmpty());
    QVERIFY(!style->enableHillshading());
    QCOMPARE(style->loadedAsStyle(), -1);
    QVERIFY(qAbs(style->modifiedDateTime().msecsTo(QDateTime::currentDateTime())) < 60000);
    QCOMPARE(style->getMapTypeString(), Translator::instance()->strMapsforge());
    QVERIFY(style->mapsforgeSettings());
    QCOMPARE(style->mapsforgeSettings()->parent(), style.data());
}

void TestMapStyleObject::cloneKeepsSettings()
{
    MapStyleObject style(8, "/t.xml", 3, MapFileObject::MapType_Mapsforge, "T", "base,o1");
    style.set_enableHillshading(true);
    style.set_flags2({{"usid", "s-1"}});
    QScopedPointer<MapStyleObject> copy(style.clone());
    QCOMPARE(copy->dbRowId(), qlonglong(-1));
    QVERIFY(copy->enableHillshading());
    QCOMPARE(copy->getUniqueStyleId(), QString("s-1"));
    QVERIFY(copy->mapsforgeSettings() != style.mapsforgeSettings());
    QCOMPARE(copy->mapsforgeSettings()->getSettingsString(), QString("base,o1"));
    QScopedPointer<MapStyleObject> kept(style.clone(true));
    QCOMPARE(kept->dbRowId(), qlonglong(8));
}

void TestMapStyleObject::flags2Normalised()
{
    MapStyleObject style(-1, "/t.xml", 0, MapFileObject::MapType_Mapsforge, "T", "");
    QSignalSpy spy(&style, &MapStyleObject::flags2Changed);
    style.set_flags2({{"other", 1}});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(style.flags2().value("usid"), QVariant(QString()));
}

void TestMapStyleObject::flagsChangeLeavesSettings()
{
    MapStyleObject style(-1, "/t.xml", 0, MapFileObject::MapType_Mapsforge, "T", "a");
    QSignalSpy spy(&style, &MapStyleObject::flagsChanged);
    QVERIFY(style.set_flags("b"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(style.mapsforgeSettings()->selectedLayerId(), QString("a"));
}

void TestMapStyleObject::settingsString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("layer");
    QTest::addColumn<QStringList>("overlays");
    QTest::newRow("null") << QString() << QString() << QStringList();
    QTest::newRow("empty") << QString("") << QString("") << QStringList();
    QTest::newRow("layer only") << "base"
                                << "base" << QStringList();
    QTest::newRow("layer and overlays") << "base,o1,o2"
                                        << "base" << QStringList({"o1", "o2"});
    QTest::newRow("empty parts kept") << "base,,o2"
                                      << "base" << QStringList({"", "o2"});
}

void TestMapStyleObject::settingsString()
{
    QFETCH(QString, text);
    QFETCH(QString, layer);
    QFETCH(QStringList, overlays);
    MapsforgeStyleSettings settings;
    settings.setSettingsString(text);
    QCOMPARE(settings.selectedLayerId(), layer);
    QCOMPARE(settings.selectedLayerId().isNull(), text.isNull());
    QCOMPARE(settings.enabledOverlayIds(), QSet<QString>(overlays.begin(), overlays.end()));
    MapsforgeStyleSettings again;
    again.setSettingsString(settings.getSettingsString());
    QCOMPARE(again.selectedLayerId(), settings.selectedLayerId());
    QCOMPARE(again.enabledOverlayIds(), settings.enabledOverlayIds());
}

void TestMapStyleObject::listModel()
{
    MapStyleObjectList list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.append(MapStyleObject::createDefaultStyle());
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.data(list.index(0), list.roleForName("filename")), QVariant(":/osmarender/osmarender.xml"));
}

QTEST_GUILESS_MAIN(TestMapStyleObject)
#include "tst_mapstyleobject.moc"
