// The manager of the bookmark page against a temporary main database: the page's Add entry,
// the list from storage and from the overlay's items, the overlay dropping listed items while
// the page shows them, copying, saving, silent distances, closing the page of an overlay on
// the map, and the row pop-up.

#include <QAbstractItemModelTester>
#include <QGeoRectangle>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "tracks/waypointcategorymanager.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"
#include "waypoints/abstractoverlaylist.h"
#include "waypoints/bookmarkmanager.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/overlaymanager.h"
#include "waypoints/sortedabstractwaypointlist.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"
#include "waypoints/trackwaypointmanager.h"
#include "waypointtestdatabase.h"

namespace {

// The application manager as the bookmark manager reaches it: a manager with the overlay
// manager as its property.
class FakeAppManager : public AbstractManager
{
    Q_OBJECT
    Q_PROPERTY(OverlayManager *overlayManager READ overlayManager CONSTANT)

public:
    FakeAppManager()
        : m_overlayManager(new OverlayManager(this, nullptr, this))
    {
    }
    OverlayManager *overlayManager() const { return m_overlayManager; }

protected:
    void createMenus(FontAwesomeSymbols *, Translator *) override {}

private:
    OverlayManager *m_overlayManager;
};

// Records where the Add entry puts a new bookmark instead of opening the editor.
class RecordingBookmarkManager : public BookmarkManager
{
public:
    void addNewWaypoint(const QGeoCoordinate &position) override { added << position; }
    QList<QGeoCoordinate> added;
};

QGeoRectangle region()
{
    return QGeoRectangle(QGeoCoordinate(47.5, 10.5), QGeoCoordinate(46.5, 11.5));
}

QStringList titles(MenuInfoItemList *menu)
{
    QStringList result;
    for (int i = 0; i < menu->count(); ++i)
        result << menu->at(i)->title();
    return result;
}

} // namespace

class TestBookmarkManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        m_database = openSharedTestDatabase(m_dir);
        QVERIFY(m_database);
    }

    void init()
    {
        GlobalSettings::instance()->loadedOverlayIdsRef().clear();
        m_app = std::make_unique<FakeAppManager>();
        m_overlay = m_app->overlayManager()->createBookmarkOverlay(QStringLiteral("Tours"));
        QVERIFY(m_overlay->dbRowId() > 0);
        for (const auto &entry : {qMakePair(QStringLiteral("Hut"), QGeoCoordinate(47.0, 11.0)),
                                  qMakePair(QStringLiteral("Lake"), QGeoCoordinate(47.1, 11.0)),
                                  qMakePair(QStringLiteral("Pass"), QGeoCoordinate(47.2, 11.0))}) {
            TrackWaypoint wp(entry.second);
            wp.update_name(entry.first);
            QVERIFY(m_database->saveOverlayWaypoint(&wp, m_overlay->dbRowId()));
        }
    }

    void cleanup() { m_app.reset(); }

    // The page's Add entry, titled like the editor of a new bookmark, adds at the map's centre
    // (the centre of the visible map region until the map reports one); the base's menus have
    // no such entry.
    void addEntry()
    {
        m_app->overlayManager()->set_visibleRegion(region());
        RecordingBookmarkManager manager;
        manager.set_appManager(m_app.get());
        const QStringList top = titles(manager.topMenus());
        QCOMPARE(top.count(manager.getWaypointEditorTitle(true)), 1);
        QCOMPARE(manager.getWaypointEditorTitle(true), Translator::instance()->strAddBookmark());
        QCOMPARE(manager.getWaypointEditorTitle(false), Translator::instance()->strEditBookmark());
        manager.topMenus()->at(top.indexOf(manager.getWaypointEditorTitle(true)))->trigger();
        QCOMPARE(manager.added, QList<QGeoCoordinate>{region().center()});
        // Once the map has reported its centre, the bookmark goes there, not to the middle of
        // the region's latitudes.
        const QGeoCoordinate centre(47.4, 10.6);
        m_app->overlayManager()->update_mapCenter(centre);
        manager.topMenus()->at(top.indexOf(manager.getWaypointEditorTitle(true)))->trigger();
        QCOMPARE(manager.added, (QList<QGeoCoordinate>{region().center(), centre}));

        TrackWaypointManager base;
        QVERIFY(!titles(base.topMenus()).contains(Translator::instance()->strAddBookmark()));
    }

    // Storage mode lists every stored bookmark, owned by the list; visible-only mode lists
    // the overlay's loaded items, which clearing the list leaves alone.
    void bothModes()
    {
        BookmarkManager manager;
        QAbstractItemModelTester tester(manager.sortedWaypoints());
        manager.set_overlay(m_overlay);
        QCOMPARE(manager.bookmarks()->count(), 3);
        QPointer<TrackWaypoint> stored = manager.bookmarks()->at(0);
        QCOMPARE(stored->parent(), manager.bookmarks());

        m_overlay->loadItemsForRegion(region(), 14);
        QCOMPARE(m_overlay->rawOverlays()->count(), 3);
        manager.set_showVisibleOnly(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!stored);
        QCOMPARE(manager.bookmarks()->count(), 3);
        QPointer<TrackWaypoint> shown = manager.bookmarks()->at(0);
        QCOMPARE(shown->parent(), m_overlay->rawOverlays());

        manager.set_showVisibleOnly(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown);
        QCOMPARE(manager.bookmarks()->count(), 3);

        manager.set_overlay(nullptr);
        QCOMPARE(manager.sortedWaypoints()->rowCount(), 0);
        QCOMPARE(manager.bookmarks()->count(), 3);
    }

    // The overlay drops listed items (a region reload, a clear) while the page shows them:
    // the rows leave the page's list before the items go.
    void overlayDropsListedItems()
    {
        BookmarkManager manager;
        QAbstractItemModelTester listTester(manager.bookmarks());
        QAbstractItemModelTester viewTester(manager.sortedWaypoints());
        m_overlay->loadItemsForRegion(region(), 14);
        manager.set_showVisibleOnly(true);
        manager.set_overlay(m_overlay);
        manager.set_referencePosition(QGeoCoordinate(47.0, 11.0));
        QCOMPARE(manager.bookmarks()->count(), 3);

        // Only the first bookmark stays inside.
        m_overlay->loadItemsForRegion(QGeoRectangle(QGeoCoordinate(47.05, 10.9), QGeoCoordinate(46.95, 11.1)), 14);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(manager.bookmarks()->count(), 1);
        QCOMPARE(manager.bookmarks()->at(0)->name(), QStringLiteral("Hut"));
        manager.set_referencePosition(QGeoCoordinate(47.3, 11.0));

        m_overlay->clearItems();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(manager.bookmarks()->count(), 0);
        QCOMPARE(manager.sortedWaypoints()->rowCount(), 0);
        manager.handleClose(-1);
    }

    // Copying twice appends the suffix twice; saving a stored bookmark does not list it again;
    // without an overlay neither does anything.
    void cloneAndSave()
    {
        BookmarkManager manager;
        manager.set_overlay(m_overlay);
        TrackWaypoint *hut = nullptr;
        for (int i = 0; i < manager.bookmarks()->count(); ++i) {
            if (manager.bookmarks()->at(i)->name() == QLatin1String("Hut"))
                hut = manager.bookmarks()->at(i);
        }
        QVERIFY(hut);
        manager.cloneWaypoint(hut);
        TrackWaypoint *copy = manager.bookmarks()->at(3);
        QCOMPARE(copy->name(), QStringLiteral("Hut (2)"));
        QVERIFY(copy->dbRowId() > 0);
        manager.cloneWaypoint(copy);
        QCOMPARE(manager.bookmarks()->at(4)->name(), QStringLiteral("Hut (2) (2)"));

        hut->update_name(QStringLiteral("Hut renamed"));
        manager.saveWaypoint(hut);
        QCOMPARE(manager.bookmarks()->count(), 5);
        QList<TrackWaypoint *> stored =
            m_database->loadOverlayWaypoints(m_overlay->dbRowId(), 0, QGeoShape(), QString());
        QCOMPARE(stored.size(), 5);
        qDeleteAll(stored);

        auto *fresh = new TrackWaypoint(QGeoCoordinate(47.4, 11.0));
        manager.saveWaypoint(fresh);
        QCOMPARE(manager.bookmarks()->count(), 6);
        QVERIFY(fresh->dbRowId() > 0);

        BookmarkManager detached;
        detached.cloneWaypoint(hut);
        TrackWaypoint loose(QGeoCoordinate(1, 1));
        detached.saveWaypoint(&loose);
        QCOMPARE(detached.bookmarks()->count(), 0);
        QCOMPARE(loose.dbRowId(), -1);
    }

    void distancesWithoutSignals()
    {
        BookmarkManager manager;
        manager.set_overlay(m_overlay);
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (int i = 0; i < manager.bookmarks()->count(); ++i)
            spies << std::make_shared<QSignalSpy>(manager.bookmarks()->at(i),
                                                  &AbstractWaypoint::distanceToLocationChanged);
        const QGeoCoordinate reference(47.0, 11.0);
        manager.set_referencePosition(reference);
        for (int i = 0; i < manager.bookmarks()->count(); ++i) {
            TrackWaypoint *wp = manager.bookmarks()->at(i);
            QCOMPARE(wp->distanceToLocation(), wp->position().distanceTo(reference));
            QCOMPARE(spies.at(i)->count(), 0);
        }
    }

    // Closing the page of an overlay on the map clears its items and restarts the reload,
    // which brings them back.
    void closingReloadsALoadedOverlay()
    {
        OverlayManager *overlays = m_app->overlayManager();
        overlays->set_visibleRegion(region());
        overlays->set_currentZoomLevel(14);
        overlays->loadOverlay(m_overlay);
        QSignalSpy loaded(m_overlay, &AbstractOverlay::itemsLoaded);
        QVERIFY(loaded.wait(20000));
        QCOMPARE(m_overlay->rawOverlays()->count(), 3);

        BookmarkManager manager;
        manager.set_appManager(m_app.get());
        manager.set_showVisibleOnly(true);
        manager.set_overlay(m_overlay);
        QCOMPARE(manager.bookmarks()->count(), 3);
        QSignalSpy closing(&manager, &AbstractManager::requestCurrentSubViewClose);
        manager.handleClose(-1);
        QCOMPARE(closing.count(), 1);
        QCOMPARE(manager.bookmarks()->count(), 0);
        QCOMPARE(m_overlay->rawOverlays()->count(), 0);
        QVERIFY(loaded.wait(20000));
        QCOMPARE(m_overlay->rawOverlays()->count(), 3);
    }

    void popupEntries()
    {
        BookmarkManager manager;
        manager.set_overlay(m_overlay);
        manager.createPopupMenuForListEntry(manager.bookmarks()->at(0));
        Translator *t = Translator::instance();
        QCOMPARE(titles(manager.popupMenuEntries()),
                 (QStringList{t->strCenterMapHere(), t->strEdit(), t->strClone(), t->strDelete()}));
        manager.popupMenuEntries()->at(2)->trigger();
        QCOMPARE(manager.bookmarks()->count(), 4);
        QSignalSpy question(&manager, &AbstractManager::showQuestionDialog);
        manager.createPopupMenuForListEntry(manager.bookmarks()->at(0));
        manager.popupMenuEntries()->at(3)->trigger();
        QCOMPARE(question.count(), 1);
    }

private:
    QTemporaryDir m_dir;
    QPointer<DatabaseManager> m_database;
    std::unique_ptr<FakeAppManager> m_app;
    QPointer<BookmarkOverlay> m_overlay;
};

QTEST_MAIN(TestBookmarkManager)
#include "tst_bookmarkmanager.moc"
