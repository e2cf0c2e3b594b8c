// The map page on the virtual display, opened from the map page's Maps menu on a first start:
// it lists the three built-in maps with their kinds, its search field narrows the list, and
// a row's pop-up menu loads that map into the main map item.

#include <QApplication>
#include <QHostAddress>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "maps/builtinmaps.h"
#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/mapmanager.h"
#include "maps/sortedmapfileobjectlist.h"
#include "online/wifiuploader.h"
#include "settings/globalsettings.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"

class TestMapListPageQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        // The built-in OpenStreetMap map asks the loopback discard port, which has no tiles.
        setBuiltInOsmTileServerForTests(QStringLiteral("http://127.0.0.1:9"));
        QVERIFY(m_session.start());
        m_manager = m_session.manager();
        m_maps = m_manager->mapManager();
        QVERIFY(m_maps);
    }

    void cleanupTestCase()
    {
        m_session.stop();
        setBuiltInOsmTileServerForTests(QString());
    }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    void manageMapsOpensThePage()
    {
        Translator *t = Translator::instance();
        MenuInfoItem *manage = menuEntry(t->strMaps(), t->strManageMaps());
        QVERIFY(manage);
        manage->trigger();
        QPointer<QQuickItem> page = currentPage();
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("mapListPage"));
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("mapView"));
        QVERIFY(view);
        TRY_COMPARE(view->property("count").toInt(), 3);
        QStringList names;
        QStringList kinds;
        for (QQuickItem *row : mainpagetest::listRows(view, QStringLiteral("mapRow"))) {
            names << row->findChild<QQuickItem *>(QStringLiteral("mapName"))->property("text").toString();
            kinds << row->findChild<QQuickItem *>(QStringLiteral("mapKind"))->property("text").toString();
        }
        names.sort();
        QStringList expected{QStringLiteral("OpenStreetMap"), t->strOfflineHillshader(), t->strOfflineReliefMap()};
        expected.sort();
        QCOMPARE(names, expected);
        QVERIFY(kinds.contains(t->strOnlineMap()));
        QVERIFY(kinds.contains(MapFileObject::getMapTypeString(MapFileObject::MapType_Relief)));

        // Search: the tool bar's entry shows the field, whose text narrows the list.
        auto *search = page->findChild<QQuickItem *>(QStringLiteral("mapSearch"));
        QVERIFY(search);
        QVERIFY(!search->isVisible());
        m_maps->topMenus()->at(0)->trigger();
        TRY_VERIFY(search->isVisible());
        search->setProperty("text", QStringLiteral("relief"));
        QCOMPARE(m_maps->mapFileList()->searchPattern(), QStringLiteral("relief"));
        TRY_COMPARE(view->property("count").toInt(), 1);
        m_session.saveScreenshot(QStringLiteral("map-page-search.png"));
        search->setProperty("text", QString());
        TRY_COMPARE(view->property("count").toInt(), 3);
        m_maps->topMenus()->at(0)->trigger();
        TRY_VERIFY(!search->isVisible());

        // A row's pop-up menu loads its map into the main map item.
        QQuickItem *reliefRow = nullptr;
        for (QQuickItem *row : mainpagetest::listRows(view, QStringLiteral("mapRow"))) {
            if (row->findChild<QQuickItem *>(QStringLiteral("mapName"))->property("text").toString()
                == t->strOfflineReliefMap())
                reliefRow = row;
        }
        QVERIFY(reliefRow);
        QVERIFY(QMetaObject::invokeMethod(reliefRow, "clicked"));
        auto *menu = page->findChild<QObject *>(QStringLiteral("mapEntryMenu"));
        QVERIFY(menu);
        TRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(m_maps->popupMenuEntries()->at(0)->title(), t->strLoadAsMapCurrentPosition());
        m_session.saveScreenshot(QStringLiteral("map-page-popup.png"));
        m_maps->popupMenuEntries()->at(0)->trigger();
        QVERIFY(QMetaObject::invokeMethod(menu, "close"));
        TRY_COMPARE(m_maps->popupMenuEntries()->count(), 0);

        MapFileObject *relief = nullptr;
        for (int i = 0; i < m_maps->mapFileListSource()->count(); ++i) {
            if (m_maps->mapFileListSource()->at(i)->name() == t->strOfflineReliefMap())
                relief = m_maps->mapFileListSource()->at(i);
        }
        QVERIFY(relief);
        // The main map item's engine shows the map.
        TRY_COMPARE(m_maps->mapShownInLayer(MapManager::L_Main), relief);
        QCOMPARE(relief->loadedAsLayer(), int(MapManager::L_Main));
        TRY_VERIFY(
            !reliefRow->findChild<QQuickItem *>(QStringLiteral("mapShownMark"))->property("text").toString().isEmpty());
        m_session.saveScreenshot(QStringLiteral("map-page-loaded.png"));

        closePage(page);
        TRY_VERIFY(page.isNull());
    }

    // The page's Wifi upload button opens the uploader's dialog, whose Start shows the address
    // to open (here on the loopback address only); OK closes it and its uploader.
    void wifiUploadButtonOpensTheDialog()
    {
        Translator *t = Translator::instance();
        GlobalSettings::instance()->set_wifiServerPort(0);
        mainpagetest::menuEntry(m_manager, t->strMaps(), t->strManageMaps())->trigger();
        QPointer<QQuickItem> page = currentPage();
        QVERIFY(page);
        auto *wifiButton = page->findChild<QQuickItem *>(QStringLiteral("mapWifiUploadButton"));
        QVERIFY(wifiButton);
        QVERIFY(wifiButton->isVisible());
        QCOMPARE(wifiButton->property("text").toString(), t->strFP_WifiUpload());

        QSignalSpy requests(m_manager, &AbstractManager::showFieldEditDialog);
        QVERIFY(QMetaObject::invokeMethod(wifiButton, "clicked"));
        QCOMPARE(requests.count(), 1);
        auto *form = requests.first().at(1).value<GenericFieldList *>();
        QPointer<WifiUploader> uploader(form->findChild<WifiUploader *>());
        QVERIFY(uploader);
        uploader->setListenAddresses({QHostAddress(QHostAddress::LocalHost)});

        QPointer<QObject> dialog;
        TRY_VERIFY((dialog = mainpagetest::openPopup(m_session.page(), QStringLiteral("fieldEditDialog"))) != nullptr);
        QCOMPARE(dialog->property("title").toString(), t->strWifiUploader());
        auto *content = dialog->property("contentItem").value<QQuickItem *>();
        QList<QQuickItem *> buttons;
        TRY_VERIFY((buttons = mainpagetest::visibleItems(content, QStringLiteral("button"))).size() == 1);
        QCOMPARE(buttons.first()->property("text").toString(), t->strStart());
        QVERIFY(QMetaObject::invokeMethod(buttons.first(), "clicked"));
        QCOMPARE(uploader->serverState(), WifiUploader::ST_Running);
        TRY_COMPARE(buttons.first()->property("text").toString(), t->strStop());
        const QString addressLine = t->strAddress() + QStringLiteral(": ") + uploader->statusString();
        QVERIFY(uploader->statusString().startsWith(QStringLiteral("http://127.0.0.1:")));
        TRY_VERIFY(shownTexts(content).contains(addressLine));
        m_session.saveScreenshot(QStringLiteral("map-page-wifi-uploader.png"));

        auto *ok = dialog->findChild<QQuickItem *>(QStringLiteral("okButton"));
        QVERIFY(ok);
        QVERIFY(QMetaObject::invokeMethod(ok, "clicked"));
        TRY_VERIFY(dialog.isNull());
        TRY_VERIFY(uploader.isNull());

        closePage(page);
        TRY_VERIFY(page.isNull());
    }

private:
    // The texts of the visible labels below root.
    static QStringList shownTexts(QQuickItem *root)
    {
        QStringList texts;
        for (QQuickItem *item : root->childItems()) {
            if (!item->isVisible())
                continue;
            if (item->inherits("QQuickText"))
                texts << item->property("text").toString();
            texts << shownTexts(item);
        }
        return texts;
    }

    // Closes the page as a user would: its back button where it shows one, else the manager's Close.
    void closePage(QQuickItem *page) const
    {
        auto *back = page->findChild<QQuickItem *>(QStringLiteral("mapBackButton"));
        if (back && back->isVisible())
            QMetaObject::invokeMethod(back, "clicked");
        else
            m_maps->bottomMenus()->at(0)->trigger();
    }

    MenuInfoItem *menuEntry(const QString &heading, const QString &title) const
    {
        return mainpagetest::menuEntry(m_manager, heading, title);
    }

    QQuickItem *currentPage() { return mainpagetest::currentPage(m_session.engine()); }

    mainpagetest::MainPageSession m_session;
    AppManager *m_manager = nullptr;
    MapManager *m_maps = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestMapListPageQml)

#include "tst_maplistpageqml.moc"
