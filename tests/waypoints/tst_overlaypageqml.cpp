// The overlays on the map page on the virtual display: the overlay page opened through the
// application manager's showManageOverlays with its rows and pop-up (Load), the items and
// clusters of a shown bookmark overlay on the main map, the bookmark page opened through the
// overlay manager's showManageBookmarks and the distance of a bookmark moved there, a POI file
// handed to the application manager reaching the import, and a bookmark added through the main
// menu drawn at the map centre.

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "mapsforge/poi/poitestfiles.h"
#include "settings/globalsettings.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "settings/units/unithandler.h"
#include "ui/coordinateinputfield.h"
#include "ui/genericfieldlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/bookmarkmanager.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/overlaymanager.h"
#include "waypoints/trackwaypoint.h"

class TestOverlayPageQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_manager = m_session.manager();
        m_overlays = m_manager->overlayManager();
        QVERIFY(m_overlays);
        m_bookmarks = m_overlays->createBookmarkOverlay(QStringLiteral("Summer tours"));
        for (const auto &entry : {qMakePair(QStringLiteral("Hut"), QGeoCoordinate(47.0, 11.0)),
                                  qMakePair(QStringLiteral("Spring"), QGeoCoordinate(47.00002, 11.00002))}) {
            TrackWaypoint wp(entry.second);
            wp.update_name(entry.first);
            QVERIFY(DatabaseManager::instance()->saveOverlayWaypoint(&wp, m_bookmarks->dbRowId()));
        }
        m_map = m_page->findChild<QQuickItem *>(QStringLiteral("mainMap"));
        QVERIFY(m_map);
        m_map->setProperty("center", QVariant::fromValue(QGeoCoordinate(47.0, 11.0)));
        m_map->setProperty("zoomLevel", 16);
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    // The overlay page lists the overlays; the pop-up of a hidden one offers Load and Delete,
    // and Load puts it on the map, whose items then appear on the main map.
    void overlayPageShowsAnOverlay()
    {
        emit m_manager->showManageOverlays();
        QPointer<QQuickItem> page = currentPage();
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("overlayPage"));
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("overlayView"));
        QVERIFY(view);
        TRY_COMPARE(view->property("count").toInt(), m_overlays->overlaysSource()->count());
        QQuickItem *row = nullptr;
        for (QQuickItem *candidate : mainpagetest::listRows(view, QStringLiteral("overlayRow"))) {
            if (candidate->findChild<QQuickItem *>(QStringLiteral("overlayName"))->property("text").toString()
                == m_bookmarks->name())
                row = candidate;
        }
        QVERIFY(row);
        QVERIFY(QMetaObject::invokeMethod(row, "clicked"));
        TRY_COMPARE(m_overlays->popupMenuEntries()->count(), 2);
        Translator *t = Translator::instance();
        QCOMPARE(m_overlays->popupMenuEntries()->at(0)->title(), t->strLoad());
        QCOMPARE(m_overlays->popupMenuEntries()->at(1)->title(), t->strDelete());
        m_overlays->popupMenuEntries()->at(0)->trigger();
        QCOMPARE(m_bookmarks->loadedInMapType(), AbstractOverlay::LT_Loaded);
        TRY_VERIFY(row->findChild<QQuickItem *>(QStringLiteral("overlayShownMark"))->property("text").toString()
                   != QString());
        auto *menu = page->findChild<QObject *>(QStringLiteral("overlayEntryMenu"));
        QVERIFY(QMetaObject::invokeMethod(menu, "close"));
        auto *back = page->findChild<QQuickItem *>(QStringLiteral("overlayBackButton"));
        if (back && back->isVisible())
            QVERIFY(QMetaObject::invokeMethod(back, "clicked"));
        else
            m_overlays->bottomMenus()->at(0)->trigger();
        TRY_VERIFY(page.isNull());

        QTRY_COMPARE_WITH_TIMEOUT(mapChildren(QStringLiteral("overlayItem")).size(), 2, 15000);
    }

    // With clustering on, the two bookmarks close together become one numbered marker.
    void clustersOnTheMap()
    {
        if (m_bookmarks->loadedInMapType() != AbstractOverlay::LT_Loaded)
            m_overlays->loadOverlay(m_bookmarks);
        GlobalSettings::instance()->set_clusterOverlays(true);
        m_overlays->triggerOverlayReload();
        QTRY_COMPARE_WITH_TIMEOUT(mapChildren(QStringLiteral("overlayCluster")).size(), 1, 15000);
        QQuickItem *cluster = mapChildren(QStringLiteral("overlayCluster")).first();
        QCOMPARE(cluster->findChild<QQuickItem *>(QStringLiteral("overlayClusterCount"))->property("text").toString(),
                 QStringLiteral("2"));
        GlobalSettings::instance()->set_clusterOverlays(false);
        m_overlays->triggerOverlayReload();
        QTRY_COMPARE_WITH_TIMEOUT(mapChildren(QStringLiteral("overlayCluster")).size(), 0, 15000);
    }

    // The overlay manager's bookmark request opens the waypoint page with the bookmarks; the
    // page leaves its own add and copy entries to the bookmark manager.
    void bookmarkPage()
    {
        QSignalSpy requested(m_overlays, &OverlayManager::showManageBookmarks);
        m_overlays->manageBookmarks();
        QCOMPARE(requested.count(), 1);
        QPointer<QQuickItem> page = currentPage();
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("waypointListPage"));
        QCOMPARE(page->property("title").toString(),
                 Translator::instance()->strBookmarks() + QStringLiteral(": ") + m_bookmarks->name());
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("waypointView"));
        TRY_COMPARE(view->property("count").toInt(), 2);
        QVERIFY(!page->findChild<QQuickItem *>(QStringLiteral("waypointAddButton"))->isVisible());
        QObject *manager = page->property("manager").value<QObject *>();
        QVERIFY(manager);
        QVERIFY(QMetaObject::invokeMethod(manager, "handleClose", Q_ARG(int, -1)));
        TRY_VERIFY(page.isNull());
    }

    // A bookmark moved in its editor shows its new distance to the map centre in the list at
    // once, not the one it had before.
    void editedBookmarkShowsItsNewDistance()
    {
        const QGeoCoordinate centre(47.0, 11.0);
        m_map->setProperty("center", QVariant::fromValue(centre));
        TRY_COMPARE(m_overlays->visibleCenter(), centre);
        m_overlays->manageBookmarks();
        QPointer<QQuickItem> page = currentPage();
        QVERIFY(page);
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("waypointView"));
        TRY_COMPARE(view->property("count").toInt(), 2);
        QQuickItem *row = nullptr;
        for (QQuickItem *candidate : mainpagetest::listRows(view, QStringLiteral("waypointRow"))) {
            if (candidate->findChild<QQuickItem *>(QStringLiteral("waypointName"))->property("text").toString()
                == QLatin1String("Hut"))
                row = candidate;
        }
        QVERIFY(row);
        auto *distance = row->findChild<QQuickItem *>(QStringLiteral("waypointDistance"));
        UnitHandler *units = UnitHandler::instance();
        QCOMPARE(distance->property("text").toString(), units->getStringForDistance(0));

        auto *manager = qobject_cast<BookmarkManager *>(page->property("manager").value<QObject *>());
        auto *hut = row->property("waypoint").value<TrackWaypoint *>();
        QVERIFY(manager && hut);
        manager->createPopupMenuForListEntry(hut);
        MenuInfoItem *edit = nullptr;
        for (int i = 0; i < manager->popupMenuEntries()->count(); ++i) {
            if (manager->popupMenuEntries()->at(i)->title() == Translator::instance()->strEdit())
                edit = manager->popupMenuEntries()->at(i);
        }
        QVERIFY(edit);
        edit->trigger();
        QPointer<QQuickItem> form = currentPage();
        QVERIFY(form && form != page);
        auto *fields = form->property("fields").value<GenericFieldList *>();
        CoordinateInputField *position = nullptr;
        for (int i = 0; i < fields->count(); ++i) {
            if (auto *field = qobject_cast<CoordinateInputField *>(fields->at(i)))
                position = field;
        }
        QVERIFY(position);
        const QGeoCoordinate moved(47.01, 11.0);
        position->set_coordinate(moved);
        form->property("bottomMenus").value<MenuInfoItemList *>()->at(0)->trigger();
        TRY_VERIFY(form.isNull());

        TRY_COMPARE(distance->property("text").toString(), units->getStringForDistance(int(moved.distanceTo(centre))));
        QVERIFY(units->getStringForDistance(int(moved.distanceTo(centre))) != units->getStringForDistance(0));
        m_session.saveScreenshot(QStringLiteral("bookmark-moved-distance.png"));
        QVERIFY(QMetaObject::invokeMethod(manager, "handleClose", Q_ARG(int, -1)));
        TRY_VERIFY(page.isNull());
    }

    void poiFileReachesTheImport()
    {
        const QString file = m_dir.filePath(QStringLiteral("valley.poi"));
        QVERIFY(poitest::createFile(file, QStringLiteral("poi_v2.sql")));
        QSignalSpy imported(m_overlays, &OverlayManager::overlayImported);
        AppManager::importLocalFile(file);
        QTRY_COMPARE_WITH_TIMEOUT(imported.count(), 1, 10000);
        auto *overlay = imported.first().at(0).value<AbstractOverlay *>();
        QCOMPARE(overlay->name(), QStringLiteral("valley"));
        QCOMPARE(overlay->loadedInMapType(), AbstractOverlay::LT_Loaded);
        // The progress dialog and the toast close by themselves.
        QTest::qWait(200);
    }

    // Overlays > Add bookmark on a first start (no bookmark overlay yet, the world view at the
    // lowest zoom, far from the equator): the bookmark is placed at the map's centre, not at
    // the middle of the latitudes the view spans, and once zoomed in far enough for bookmarks
    // its marker is drawn there with a loaded icon.
    void bookmarkFromTheMenuAtTheMapCentre()
    {
        m_overlays->unloadOverlay(m_bookmarks);
        m_overlays->deleteOverlay(m_bookmarks);
        m_bookmarks = nullptr;
        const QGeoCoordinate centre(51.5, 7.0);
        m_map->setProperty("center", QVariant::fromValue(centre));
        m_map->setProperty("zoomLevel", 1);
        TRY_COMPARE(m_overlays->currentZoomLevel(), 1);

        MenuInfoItem *add = menuEntry(Translator::instance()->strOverlays(), Translator::instance()->strAddBookmark());
        QVERIFY(add);
        add->trigger();
        QPointer<QQuickItem> page = currentPage();
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("fieldEditPage"));
        QCOMPARE(page->property("title").toString(), Translator::instance()->strAddBookmark());
        auto *fields = page->property("fields").value<GenericFieldList *>();
        QVERIFY(fields);
        TextInputField *name = nullptr;
        for (int i = 0; i < fields->count(); ++i) {
            auto *field = qobject_cast<TextInputField *>(fields->at(i));
            if (field && field->label() == Translator::instance()->strName())
                name = field;
        }
        QVERIFY(name);
        name->set_text(QStringLiteral("Hut"));
        page->property("bottomMenus").value<MenuInfoItemList *>()->at(0)->trigger();
        TRY_VERIFY(page.isNull());

        BookmarkOverlay *created = nullptr;
        for (int i = 0; i < m_overlays->overlaysSource()->count(); ++i) {
            if (auto *bookmarks = qobject_cast<BookmarkOverlay *>(m_overlays->overlaysSource()->at(i)))
                created = bookmarks;
        }
        QVERIFY(created);
        QCOMPARE(created->name(), Translator::instance()->strBookmarks());
        TRY_COMPARE(created->loadedInMapType(), AbstractOverlay::LT_Loaded);

        m_map->setProperty("zoomLevel", 12);
        QTRY_COMPARE_WITH_TIMEOUT(mapChildren(QStringLiteral("overlayItem")).size(), 1, 15000);
        QQuickItem *marker = mapChildren(QStringLiteral("overlayItem")).first();
        auto *item = marker->property("item").value<AbstractWaypoint *>();
        QVERIFY(item);
        QCOMPARE(item->name(), QStringLiteral("Hut"));
        QVERIFY2(item->position().distanceTo(centre) < 1.0, qPrintable(item->position().toString()));

        // The icon loads, and the marker's tip stands on the middle of the map.
        auto *icon = marker->property("sourceItem").value<QQuickItem *>();
        QVERIFY(icon);
        QVERIFY(!icon->property("source").toUrl().isEmpty());
        TRY_COMPARE(icon->property("status").toInt(), 1); // Image.Ready
        QVERIFY(icon->width() > 0 && icon->height() > 0);
        QVERIFY(marker->isVisible());
        const QPointF tip = marker->mapToItem(m_map, marker->property("anchorPoint").toPointF());
        QVERIFY2(qAbs(tip.x() - m_map->width() / 2) < 2 && qAbs(tip.y() - m_map->height() / 2) < 2,
                 qPrintable(QStringLiteral("%1,%2").arg(tip.x()).arg(tip.y())));
        m_session.saveScreenshot(QStringLiteral("bookmark-at-centre.png"));
    }

private:
    MenuInfoItem *menuEntry(const QString &heading, const QString &title) const
    {
        return mainpagetest::menuEntry(m_manager, heading, title);
    }

    QQuickItem *currentPage() { return mainpagetest::currentPage(m_session.engine()); }

    QList<QQuickItem *> mapChildren(const QString &name) const { return mainpagetest::childItemsNamed(m_map, name); }

    QTemporaryDir m_dir;
    mainpagetest::MainPageSession m_session;
    QQuickItem *m_page = nullptr;
    QQuickItem *m_map = nullptr;
    AppManager *m_manager = nullptr;
    OverlayManager *m_overlays = nullptr;
    BookmarkOverlay *m_bookmarks = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestOverlayPageQml)

#include "tst_overlaypageqml.moc"
