// Map import on the virtual display: a map file dropped on the window (handed to
// processImportUrls, as the window's drop area does) is listed and shown in the main map.

#include <QApplication>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/appmanager.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "support/mainpagesession.h"
#include "support/testpaths.h"

class TestMapImportQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        qRegisterMetaType<QList<MapFileObject *>>();
        QVERIFY(m_files.isValid());
        QVERIFY(m_session.start());
        QVERIFY(QTest::qWaitForWindowExposed(m_session.page()->window()));
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    void droppedMapIsShown()
    {
        const QString path = m_files.filePath(QStringLiteral("Dropped.mbtiles"));
        QVERIFY(QFile::copy(testpaths::build(VORDANTHIS_TEST_TILEDB "/tiles.mbtiles"), path));
        AppManager *manager = m_session.manager();
        MapManager *maps = manager->mapManager();
        const int listed = maps->mapFileListSource()->count();
        QSignalSpy finished(maps, &MapManager::mapImportFinished);
        QSignalSpy toasts(maps, &AbstractManager::showToast);

        manager->processImportUrls({QUrl::fromLocalFile(path)});
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);

        const auto imported = finished.at(0).at(1).value<QList<MapFileObject *>>();
        QCOMPARE(imported.size(), 1);
        MapFileObject *map = imported.first();
        QCOMPARE(map->mapFilePath(), path);
        QCOMPARE(maps->mapFileListSource()->count(), listed + 1);
        QCOMPARE(maps->mapFileListSource()->indexOf(map), listed);
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(maps->mapShownInLayer(MapManager::L_Main), map);
        QCOMPARE(map->loadedAsLayer(), int(MapManager::L_Main));
        m_session.saveScreenshot(QStringLiteral("mapimport.png"));
    }

private:
    QTemporaryDir m_files;
    mainpagetest::MainPageSession m_session;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestMapImportQml)
#include "tst_mapimportqml.moc"
