// Reload map on the virtual display: the map page makes its map items anew and keeps itself
// and its application manager.

#include <QApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "app/appmanager.h"
#include "maps/mapmanager.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"

class TestMapReloadQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        QVERIFY(m_session.start());
        QVERIFY(QTest::qWaitForWindowExposed(m_session.page()->window()));
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    void reloadRemakesTheMapItems()
    {
        QQuickItem *page = m_session.page();
        AppManager *manager = m_session.manager();
        QCOMPARE(manager->appState(), AppManager::AS_Initialized);
        QPointer<QQuickItem> holder = page->findChild<QQuickItem *>(QStringLiteral("mapHolder"));
        QVERIFY(holder);
        QPointer<QObject> items = holder->property("item").value<QObject *>();
        QPointer<QQuickItem> mainMap = page->findChild<QQuickItem *>(QStringLiteral("mainMap"));
        QVERIFY(items && mainMap);
        QCOMPARE(mainMap->parentItem(), items.data());
        QVERIFY(page->findChild<QQuickItem *>(QStringLiteral("overlayMap")));

        QSignalSpy states(manager, &AppManager::appStateChanged);
        manager->set_appState(AppManager::AS_Uninitialized);
        emit manager->requestMapReload();
        QCOMPARE(manager->appState(), AppManager::AS_Initialized);
        QCOMPARE(states.count(), 2);
        TRY_VERIFY(!items && !mainMap);

        QObject *newItems = holder->property("item").value<QObject *>();
        QVERIFY(newItems);
        auto *newMainMap = page->findChild<QQuickItem *>(QStringLiteral("mainMap"));
        QVERIFY(newMainMap);
        QCOMPARE(newMainMap->parentItem(), newItems);
        QCOMPARE(newMainMap->property("mapManager").value<QObject *>(), manager->mapManager());
        QVERIFY(page->findChild<QQuickItem *>(QStringLiteral("overlayMap")));
        // The page and the one application manager are the same objects as before.
        QCOMPARE(m_session.page(), page);
        QCOMPARE(page->property("appManager").value<AppManager *>(), manager);
        QVERIFY(QTest::qWaitForWindowExposed(page->window()));
    }

private:
    mainpagetest::MainPageSession m_session;
};

QTEST_MAIN(TestMapReloadQml)
#include "tst_mapreloadqml.moc"
