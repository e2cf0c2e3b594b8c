// What the track manager puts on the main map besides the track lines, on the virtual
// display: the position marker over its accuracy circle while the position is followed, and
// the waypoints of the tracks on the map (those of an imported GPX file and of an accepted
// route among them), of which a moveable one can be dragged and is stored where it is dropped.

#include <QApplication>
#include <QFile>
#include <QGeoPositionInfo>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/textinputobject.h"
#include "core/storage/databasemanager.h"
#include "maps/builtinmaps.h"
#include "platform/location/geomap.h"
#include "search/abstractonlineroutesearchprovider.h"
#include "search/abstractsearchproviderlist.h"
#include "search/routesearchmanager.h"
#include "support/mainpagesession.h"
#include "support/testpaths.h"
#include "support/testwait.h"
#include "tracks/defaultlocationsource.h"
#include "tracks/sensormanager.h"
#include "tracks/sensortestsupport.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "ui/translator.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/trackwaypoint.h"

class TestTrackMapItemsQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        // No tile leaves this machine, and the position comes from a source the test drives.
        setBuiltInOsmTileServerForTests(QStringLiteral("http://127.0.0.1:9"));
        DefaultLocationSource::setPlatformSourceFactory(sensortest::makeFakeSource);
        QVERIFY(m_session.start());
        m_tracks = m_session.manager()->trackManager();
        TRY_VERIFY(!m_tracks->isLoadingTracks());
        m_map = m_session.page()->findChild<GeoMap *>(QStringLiteral("mainMap"));
        QVERIFY(m_map);
        m_window = qobject_cast<QQuickWindow *>(m_session.engine().rootObjects().value(0));
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    // While tracking, the marker stands on the fed position, turned by the heading against the
    // map's bearing, over a circle of the accuracy; it goes when tracking stops.
    void positionMarker()
    {
        const QGeoCoordinate here(47.0, 11.0);
        m_map->setCenter(here);
        m_map->setZoomLevel(14);
        m_map->setBearing(30);
        QQuickItem *marker = mapChild(QStringLiteral("positionMarker"));
        QQuickItem *circle = mapChild(QStringLiteral("positionAccuracy"));
        QVERIFY(marker && circle);
        QVERIFY(!marker->isVisible());

        SensorManager *sensors = m_tracks->sensorManager();
        QGeoPositionInfo fix(here, QDateTime::currentDateTimeUtc());
        fix.setAttribute(QGeoPositionInfo::Direction, 120);
        fix.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 25);
        sensors->updateGeoPosition(fix);
        QTest::qWait(50);
        QVERIFY(!marker->isVisible());

        m_tracks->toggleTracking();
        QVERIFY(sensors->isTracking());
        TRY_VERIFY(marker->isVisible());
        QCOMPARE(marker->property("coordinate").value<QGeoCoordinate>(), here);
        QVERIFY(near(anchorOnMap(marker), m_map->fromCoordinate(here)));
        auto *image = marker->property("sourceItem").value<QQuickItem *>();
        QVERIFY(image);
        TRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(image->rotation(), 90.0);
        QCOMPARE(circle->property("center").value<QGeoCoordinate>(), here);
        QCOMPARE(circle->property("radius").toReal(), 25.0);
        m_session.saveScreenshot(QStringLiteral("position-marker.png"));

        m_tracks->toggleTracking();
        QVERIFY(!sensors->isTracking());
        TRY_VERIFY(!marker->isVisible());
        QVERIFY(!circle->property("center").value<QGeoCoordinate>().isValid());
        m_map->setBearing(0);
    }

    // The two waypoints of an imported GPX file appear where they lie once its track is on the
    // map. Imported waypoints are not moveable and stay when dragged; one made moveable is
    // stored where it is dropped.
    void trackWaypoints()
    {
        importHike();
        QVERIFY(!QTest::currentTestFailed());
        Track *track = m_tracks->trackListSource()->at(0);
        m_map->setCenter(QGeoCoordinate(47.15, 11.15));
        m_map->setZoomLevel(11);
        m_tracks->loadTrack(track, Track::LT_Track, 1000, false);

        TRY_COMPARE(mapChildren(QStringLiteral("trackWaypoint")).size(), 2);
        QMap<QString, QQuickItem *> items;
        for (QQuickItem *item : mapChildren(QStringLiteral("trackWaypoint"))) {
            auto *waypoint = item->property("item").value<TrackWaypoint *>();
            QVERIFY(waypoint);
            items.insert(waypoint->name(), item);
            TRY_VERIFY(item->isVisible());
            QVERIFY2(near(anchorOnMap(item), m_map->fromCoordinate(waypoint->position())),
                     qPrintable(waypoint->name()));
            auto *icon = item->property("sourceItem").value<QQuickItem *>();
            TRY_COMPARE(icon->property("status").toInt(), 1); // Image.Ready
        }
        QCOMPARE(QStringList(items.keys()), QStringList({"Hut", "Spring"}));
        m_session.saveScreenshot(QStringLiteral("track-waypoints.png"));

        auto *hut = items.value(QStringLiteral("Hut"))->property("item").value<TrackWaypoint *>();
        hut->update_moveable(true);
        const QGeoCoordinate hutBefore = hut->position();
        const QPointF dropPoint = m_map->fromCoordinate(hutBefore) + QPointF(60, 0);
        drag(items.value(QStringLiteral("Hut")), QPoint(60, 0));
        TRY_VERIFY(hut->position() != hutBefore);
        QVERIFY2(near(m_map->fromCoordinate(hut->position()), dropPoint), qPrintable(hut->position().toString()));
        QCOMPARE(hut->position().altitude(), hutBefore.altitude());
        QCOMPARE(storedPosition(track, QStringLiteral("Hut")), hut->position());

        auto *spring = items.value(QStringLiteral("Spring"))->property("item").value<TrackWaypoint *>();
        QVERIFY(!spring->moveable());
        const QGeoCoordinate springBefore = spring->position();
        drag(items.value(QStringLiteral("Spring")), QPoint(60, 0));
        QCOMPARE(spring->position(), springBefore);
        QCOMPARE(storedPosition(track, QStringLiteral("Spring")), springBefore);

        m_tracks->unloadTrack(track, true);
        TRY_COMPARE(mapChildren(QStringLiteral("trackWaypoint")).size(), 0);
    }

    // A right click on a waypoint of a track on the map opens the waypoint's menu; closing it
    // empties the entries.
    void trackWaypointMenu()
    {
        importHike();
        QVERIFY(!QTest::currentTestFailed());
        Track *track = m_tracks->trackListSource()->at(0);
        m_map->setCenter(QGeoCoordinate(47.15, 11.15));
        m_map->setZoomLevel(11);
        m_tracks->loadTrack(track, Track::LT_Track, 1000, false);
        TRY_COMPARE(mapChildren(QStringLiteral("trackWaypoint")).size(), 2);
        QQuickItem *item = mapChildren(QStringLiteral("trackWaypoint")).first();
        TRY_VERIFY(item->isVisible());
        TRY_VERIFY(
            near(anchorOnMap(item), m_map->fromCoordinate(item->property("coordinate").value<QGeoCoordinate>())));
        auto *icon = item->property("sourceItem").value<QQuickItem *>();
        const QPoint centre = icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::RightButton, Qt::NoModifier, centre);

        auto *menu = m_session.page()->findChild<QObject *>(QStringLiteral("trackWaypointMenu"));
        QVERIFY(menu);
        TRY_VERIFY(menu->property("opened").toBool());
        const Translator *t = Translator::instance();
        QStringList titles;
        for (int i = 0; i < m_tracks->mapPopupMenuEntries()->count(); ++i)
            titles << m_tracks->mapPopupMenuEntries()->at(i)->title();
        QCOMPARE(titles, QStringList({t->strDetails(), t->strMoveMapHere(), t->strNavigateHere()}));
        QTest::qWait(300);
        m_session.saveScreenshot(QStringLiteral("track-waypoint-menu.png"));
        QVERIFY(QMetaObject::invokeMethod(menu, "close"));
        TRY_COMPARE(m_tracks->mapPopupMenuEntries()->count(), 0);

        m_tracks->unloadTrack(track, true);
        TRY_COMPARE(mapChildren(QStringLiteral("trackWaypoint")).size(), 0);
    }

    // A route accepted in the route search is drawn as the route, its markers as waypoints.
    void acceptedRoute()
    {
        const QGeoCoordinate start(46.60, 8.00);
        const QGeoCoordinate end(46.62, 8.04);
        m_map->setCenter(QGeoCoordinate(46.61, 8.02));
        m_map->setZoomLevel(13);
        RouteSearchManager *search = m_tracks->routeSearchManager();
        search->startRouteSearch(start, end);
        auto *provider = qobject_cast<AbstractOnlineRouteSearchProvider *>(search->providersSource()->at(0));
        QVERIFY(provider);
        emit provider->searchFinished(QGeoPath({start, QGeoCoordinate(46.615, 8.01), end}), {});
        TRY_VERIFY(search->routeAvailable());
        QPointer<TextInputObject> input;
        QMetaObject::Connection asked = connect(search, &AbstractManager::showTextInputDialog, this,
                                                [&input](TextInputObject *request) { input = request; });
        for (int i = 0; i < search->topMenus()->count(); ++i) {
            if (search->topMenus()->at(i)->title() == Translator::instance()->strOk())
                search->topMenus()->at(i)->trigger();
        }
        disconnect(asked);
        QVERIFY(input);
        // The name dialog takes Return as OK, with the preset name.
        QTest::qWait(300);
        QTest::keyClick(m_window, Qt::Key_Return);
        TRY_VERIFY(input.isNull());

        TRY_COMPARE(m_tracks->loadedTracks()->count(), 1);
        Track *route = m_tracks->loadedTracks()->at(0);
        QCOMPARE(route->loadedInMapType(), Track::LT_Route);
        TRY_COMPARE(mapChildren(QStringLiteral("trackWaypoint")).size(), 2);
        for (QQuickItem *item : mapChildren(QStringLiteral("trackWaypoint"))) {
            auto *waypoint = item->property("item").value<TrackWaypoint *>();
            QVERIFY(waypoint->position() == start || waypoint->position() == end);
            TRY_VERIFY(near(anchorOnMap(item), m_map->fromCoordinate(waypoint->position())));
        }
        QTest::qWait(300);
        m_session.saveScreenshot(QStringLiteral("accepted-route.png"));
        m_tracks->unloadTrack(route, true);
        TRY_COMPARE(mapChildren(QStringLiteral("trackWaypoint")).size(), 0);
    }

private:
    // Imports the GPX file with two waypoints, once: its track is the first of the list.
    void importHike()
    {
        if (m_tracks->trackListSource()->count() > 0)
            return;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hike.gpx"));
        QVERIFY(QFile::copy(testpaths::source(VORDANTHIS_TEST_DATA "/tracks/import/hike.gpx"), path));
        m_session.manager()->processImportUrls({QUrl::fromLocalFile(path)});
        QTRY_COMPARE_WITH_TIMEOUT(m_tracks->trackListSource()->count(), 1, 20000);
    }

    QQuickItem *mapChild(const QString &name) const
    {
        const QList<QQuickItem *> found = mapChildren(name);
        return found.isEmpty() ? nullptr : found.first();
    }

    // The items of that name on the map: its children, and those of the layers the map page
    // groups its items in ("mapPosition", "mapTracks", ...).
    QList<QQuickItem *> mapChildren(const QString &name) const
    {
        QList<QQuickItem *> found = mainpagetest::childItemsNamed(m_map, name);
        for (QQuickItem *layer : m_map->childItems()) {
            if (layer->objectName().startsWith(QLatin1String("map")))
                found.append(mainpagetest::childItemsNamed(layer, name));
        }
        return found;
    }

    // Where an item's anchor point lies on the map.
    QPointF anchorOnMap(QQuickItem *item) const
    {
        return item->mapToItem(m_map, item->property("anchorPoint").toPointF());
    }

    static bool near(const QPointF &a, const QPointF &b) { return (a - b).manhattanLength() < 3; }

    // Presses the middle of the item's icon, moves by offset in steps and releases. The first
    // step comes at once and goes past the drag threshold, which ends the wait for a press and
    // hold: on a busy machine that wait could otherwise run out between the steps and open the
    // menu instead of dragging.
    void drag(QQuickItem *item, const QPoint &offset)
    {
        TRY_VERIFY(
            near(anchorOnMap(item), m_map->fromCoordinate(item->property("coordinate").value<QGeoCoordinate>())));
        auto *icon = item->property("sourceItem").value<QQuickItem *>();
        const QPoint start = icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2)).toPoint();
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, start);
        const int steps = 4;
        QVERIFY(offset.manhattanLength() / steps > QGuiApplication::styleHints()->startDragDistance());
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(m_window, start + offset * step / steps, step == 1 ? -1 : 20);
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, start + offset, 20);
    }

    static QGeoCoordinate storedPosition(Track *track, const QString &name)
    {
        const QList<TrackWaypoint *> stored = DatabaseManager::instance()->loadTrackWaypoints(track->dbRowId(), -1);
        QGeoCoordinate position;
        for (TrackWaypoint *waypoint : stored) {
            if (waypoint->name() == name)
                position = waypoint->position();
        }
        qDeleteAll(stored);
        return position;
    }

    mainpagetest::MainPageSession m_session;
    TrackManager *m_tracks = nullptr;
    GeoMap *m_map = nullptr;
    QQuickWindow *m_window = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestTrackMapItemsQml)

#include "tst_trackmapitemsqml.moc"
