// The map page on the virtual display, opened from the map page's Maps menu on a first start:
// it lists the three built-in maps with their kinds, its search field narrows the list, and
// a row's pop-up menu loads that map into the main map item. Its folder selector makes and
// removes folders, a map whose file is removed while the program runs is marked when the list
// is shown, the pop-up of the last row lies inside the window, and a new map is stored only
// with its required fields.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QHostAddress>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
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
#include "support/dialoganswers.h"
#include "support/mainpagesession.h"
#include "support/menubuttons.h"
#include "support/testwait.h"
#include "ui/genericfieldlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "waypoints/genericfolderlist.h"
#include "waypoints/genericfoldermanager.h"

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

    // "New folder" asks for a name and selects the new folder; "Remove folder", offered only
    // for a folder that may go, asks how and whether, and removes it.
    void foldersAreMadeAndRemovedInTheSelector()
    {
        Translator *t = Translator::instance();
        menuEntry(t->strMaps(), t->strManageMaps())->trigger();
        QPointer<QQuickItem> page = currentPage();
        QVERIFY(page);
        auto *selector = page->findChild<QQuickItem *>(QStringLiteral("mapFolderSelector"));
        auto *newFolder = page->findChild<QQuickItem *>(QStringLiteral("mapNewFolderButton"));
        auto *removeFolder = page->findChild<QQuickItem *>(QStringLiteral("mapRemoveFolderButton"));
        QVERIFY(selector && newFolder && removeFolder);
        QVERIFY(newFolder->isVisible());
        QCOMPARE(newFolder->property("text").toString(), t->strNewFolder());
        QCOMPARE(removeFolder->property("text").toString(), t->strRemoveFolder());
        GenericFolderManager *folders = m_maps->mapFolders();
        const int before = folders->sourceFolders()->count();
        QCOMPARE(selector->property("currentText").toString(), QStringLiteral(" - "));
        QVERIFY(!removeFolder->property("enabled").toBool());

        QVERIFY(QMetaObject::invokeMethod(newFolder, "clicked"));
        QVERIFY(mainpagetest::answerTextInput(m_session.page(), QStringLiteral("Alps")));
        TRY_COMPARE(folders->sourceFolders()->count(), before + 1);
        TRY_COMPARE(selector->property("currentText").toString(), QStringLiteral("Alps"));
        TRY_VERIFY(removeFolder->property("enabled").toBool());
        m_session.saveScreenshot(QStringLiteral("map-page-new-folder.png"));

        QVERIFY(QMetaObject::invokeMethod(removeFolder, "clicked"));
        QVERIFY(mainpagetest::chooseListRow(m_session.page(), t->strRemoveFolderOnly()));
        QVERIFY(mainpagetest::acceptQuestion(m_session.page()));
        TRY_COMPARE(folders->sourceFolders()->count(), before);
        QVERIFY(!folders->getFolderForLabel(QStringLiteral("Alps")));
        TRY_COMPARE(selector->property("currentText").toString(), QStringLiteral(" - "));
        TRY_VERIFY(!removeFolder->property("enabled").toBool());

        closePage(page);
        TRY_VERIFY(page.isNull());
    }

    // A map whose own file is removed while the program runs says so in its row the next time
    // the list is shown; the others do not. Restored, the file takes the mark away again.
    void missingFileIsMarked()
    {
        Translator *t = Translator::instance();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("gone.map"));
        QVERIFY(writeFile(file));
        MapFileObject *gone = MapFileObject::create(MapFileObject::MapType_Mapsforge);
        gone->set_name(QStringLiteral("Gone"));
        gone->set_mapFilePath(file);
        m_maps->addMapToList(gone);

        QCOMPARE(missingMarksOfShownList(), (QMap<QString, QString>()));
        QVERIFY(QFile::remove(file));
        const QMap<QString, QString> marks = missingMarksOfShownList(QStringLiteral("map-page-file-missing.png"));
        QCOMPARE(marks.keys(), QStringList({QStringLiteral("Gone")}));
        QCOMPARE(marks.value(QStringLiteral("Gone")), t->strMapFileMissing());
        QVERIFY(writeFile(file));
        QCOMPARE(missingMarksOfShownList(), (QMap<QString, QString>()));

        m_maps->mapFileListSource()->remove(gone);
        gone->deleteLater();
    }

    // The pop-up menu of the last row of a long list opens inside the window (above the row,
    // as there is no room below it): every entry, Delete, Edit and Clone among them, can be
    // reached.
    void lastRowMenuLiesInsideTheWindow()
    {
        Translator *t = Translator::instance();
        QList<MapFileObject *> added;
        for (int i = 0; i < 25; ++i) {
            MapFileObject *map = MapFileObject::create(MapFileObject::MapType_Online);
            map->set_name(QStringLiteral("Zz map %1").arg(i, 2, 10, QLatin1Char('0')));
            map->set_mapFilePath(QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"));
            m_maps->addMapToList(map);
            added << map;
        }
        menuEntry(t->strMaps(), t->strManageMaps())->trigger();
        QPointer<QQuickItem> page = currentPage();
        QVERIFY(page);
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("mapView"));
        TRY_COMPARE(view->property("count").toInt(), m_maps->mapFileListSource()->count());
        QVERIFY(QMetaObject::invokeMethod(view, "positionViewAtEnd"));
        QQuickItem *last = nullptr;
        TRY_VERIFY((last = lastRow(view)) != nullptr
                   && last->findChild<QQuickItem *>(QStringLiteral("mapName"))->property("text").toString()
                          == QStringLiteral("Zz map 24"));
        const QRectF window(QPointF(0, 0), page->window()->size());
        QVERIFY(last->mapRectToScene(QRectF(0, 0, last->width(), last->height())).bottom() > window.height() - 120);

        QVERIFY(QMetaObject::invokeMethod(last, "clicked"));
        auto *menu = page->findChild<QObject *>(QStringLiteral("mapEntryMenu"));
        QVERIFY(menu);
        TRY_VERIFY(menu->property("opened").toBool());
        const QStringList needed{t->strDelete(), t->strEdit(), t->strClone()};
        TRY_VERIFY(entriesInside(menu, window, needed));
        m_session.saveScreenshot(QStringLiteral("map-page-last-row-menu.png"));
        QVERIFY(QMetaObject::invokeMethod(menu, "close"));
        TRY_COMPARE(m_maps->popupMenuEntries()->count(), 0);

        closePage(page);
        TRY_VERIFY(page.isNull());
        for (MapFileObject *map : added) {
            m_maps->mapFileListSource()->remove(map);
            map->deleteLater();
        }
    }

    // Escape on an empty "Add online map manually" form stores nothing; Close (the form's Ok)
    // names the field that is still empty and keeps the form; once it is filled in, the map is
    // stored.
    void newMapNeedsItsRequiredFields()
    {
        Translator *t = Translator::instance();
        const int before = m_maps->mapFileListSource()->count();
        QPointer<QQuickItem> form = openNewOnlineMapForm();
        QVERIFY(form);
        QVERIFY(QMetaObject::invokeMethod(form, "closeByKeyboard"));
        TRY_VERIFY(currentPage() != form);
        QCOMPARE(m_maps->mapFileListSource()->count(), before);

        form = openNewOnlineMapForm();
        QVERIFY(form);
        auto *fields = form->property("fields").value<GenericFieldList *>();
        QPointer<MenuInfoItemList> buttons = form->property("bottomMenus").value<MenuInfoItemList *>();
        QVERIFY(fields && buttons);
        textField(fields, t->strName())->set_text(QStringLiteral("Topo"));
        QSignalSpy messages(m_manager, &AbstractManager::showMessageDialog);
        buttons->at(0)->trigger();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(1).toString(), t->strRequiredFieldMissing().arg(t->strMapUrl()));
        QObject *message = mainpagetest::waitForDialog(m_session.page(), QStringLiteral("messageDialog"));
        QVERIFY(message);
        m_session.saveScreenshot(QStringLiteral("map-form-field-missing.png"));
        QVERIFY(QMetaObject::invokeMethod(message, "accept"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(buttons);
        QCOMPARE(currentPage(), form.data());
        QCOMPARE(m_maps->mapFileListSource()->count(), before);

        textField(fields, t->strMapUrl())->set_text(QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"));
        buttons->at(0)->trigger();
        TRY_VERIFY(currentPage() != form);
        QCOMPARE(m_maps->mapFileListSource()->count(), before + 1);
        MapFileObject *stored = m_maps->mapFileListSource()->at(before);
        QCOMPARE(stored->name(), QStringLiteral("Topo"));
        QVERIFY(stored->dbRowId() >= 0);
        QPointer<QQuickItem> page = currentPage();
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("mapListPage"));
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

    // Opens the map page from the Maps menu, reads the missing-file marks of its rows (saving a
    // screenshot under screenshot when one is named) and closes it again. A page that does not
    // open, show its rows or close adds an entry that says so.
    QMap<QString, QString> missingMarksOfShownList(const QString &screenshot = QString())
    {
        Translator *t = Translator::instance();
        menuEntry(t->strMaps(), t->strManageMaps())->trigger();
        QPointer<QQuickItem> page = currentPage();
        if (!page)
            return {{QStringLiteral("no page"), QString()}};
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("mapView"));
        const bool shown = QTest::qWaitFor(
            [&] {
                return view->property("count").toInt() == m_maps->mapFileListSource()->count()
                       && mainpagetest::listRows(view, QStringLiteral("mapRow")).size()
                              == view->property("count").toInt();
            },
            TEST_WAIT_MS);
        QMap<QString, QString> marks = missingMarks(view);
        if (!shown)
            marks.insert(QStringLiteral("rows not shown"), QString());
        if (!screenshot.isEmpty())
            m_session.saveScreenshot(screenshot);
        closePage(page);
        if (!QTest::qWaitFor([&page] { return page.isNull(); }, TEST_WAIT_MS))
            marks.insert(QStringLiteral("page not closed"), QString());
        return marks;
    }

    static bool writeFile(const QString &path)
    {
        QFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write("map") == 3;
    }

    // The name and the missing-file note of every row that shows one.
    static QMap<QString, QString> missingMarks(QQuickItem *view)
    {
        QMap<QString, QString> marks;
        for (QQuickItem *row : mainpagetest::listRows(view, QStringLiteral("mapRow"))) {
            auto *mark = row->findChild<QQuickItem *>(QStringLiteral("mapFileMissing"));
            if (mark && mark->isVisible())
                marks.insert(row->findChild<QQuickItem *>(QStringLiteral("mapName"))->property("text").toString(),
                             mark->property("text").toString());
        }
        return marks;
    }

    // The lowest row the list view shows.
    static QQuickItem *lastRow(QQuickItem *view)
    {
        const QList<QQuickItem *> rows = mainpagetest::listRows(view, QStringLiteral("mapRow"));
        return rows.isEmpty() ? nullptr : rows.last();
    }

    // Whether the menu's popup lies inside the window with every entry, and the entries titled
    // needed are among them.
    bool entriesInside(QObject *menu, const QRectF &window, const QStringList &needed) const
    {
        auto *content = menu->property("contentItem").value<QQuickItem *>();
        if (!content || !window.contains(content->mapRectToScene(QRectF(0, 0, content->width(), content->height()))))
            return false;
        QStringList titles;
        MenuInfoItemList *entries = m_maps->popupMenuEntries();
        for (int i = 0; i < entries->count(); ++i) {
            QQuickItem *button = menuEntryButton(content, entries->at(i));
            if (!button)
                continue;
            if (!window.contains(button->mapRectToScene(QRectF(0, 0, button->width(), button->height()))))
                return false;
            titles << entries->at(i)->title();
        }
        for (const QString &title : needed) {
            if (!titles.contains(title))
                return false;
        }
        return true;
    }

    // Opens the map page and, from its More menu, the form of a new online map; the form's page.
    QQuickItem *openNewOnlineMapForm()
    {
        Translator *t = Translator::instance();
        if (!currentPage() || currentPage()->objectName() != QLatin1String("mapListPage"))
            menuEntry(t->strMaps(), t->strManageMaps())->trigger();
        QQuickItem *page = currentPage();
        if (!page || page->objectName() != QLatin1String("mapListPage"))
            return nullptr;
        MenuInfoItem *add = findEntry(m_maps->topMenus(), t->strAddOnlineMapManually());
        if (!add)
            return nullptr;
        add->trigger();
        QQuickItem *form = nullptr;
        const bool opened = QTest::qWaitFor([&]() {
            form = currentPage();
            return form && form->objectName() == QLatin1String("fieldEditPage");
        });
        return opened ? form : nullptr;
    }

    static MenuInfoItem *findEntry(MenuInfoItemList *list, const QString &title)
    {
        for (int i = 0; list && i < list->count(); ++i) {
            if (list->at(i)->title() == title)
                return list->at(i);
            if (MenuInfoItem *found = findEntry(list->at(i)->subMenus(), title))
                return found;
        }
        return nullptr;
    }

    static TextInputField *textField(GenericFieldList *fields, const QString &label)
    {
        for (int i = 0; i < fields->count(); ++i) {
            if (fields->at(i)->label() == label)
                return qobject_cast<TextInputField *>(fields->at(i));
        }
        return nullptr;
    }

    QQuickItem *currentPage() { return mainpagetest::currentPage(m_session.engine()); }

    mainpagetest::MainPageSession m_session;
    AppManager *m_manager = nullptr;
    MapManager *m_maps = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestMapListPageQml)

#include "tst_maplistpageqml.moc"
