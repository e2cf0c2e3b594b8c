// The settings of More > Settings that change the map page, on the virtual display: each
// changed value changes at once what the map page shows (visibility, width, opacity, names,
// colour) or what the program does (a drag, the wheel, idle time, a minimised window, a
// recording start), also in a page window; the working centre that Set map center here
// moves is the one that Move map here and position following use; a bookmark edited in its
// list moves on the map at once.

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "elevation/custommappolyline.h"
#include "maps/builtinmaps.h"
#include "maps/mapmanager.h"
#include "platform/location/geomap.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "support/windowfocus.h"
#include "tracks/defaultlocationsource.h"
#include "tracks/sensormanager.h"
#include "tracks/sensortestsupport.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "ui/genericfieldlist.h"
#include "waypoints/bookmarkmanager.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/overlaymanager.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"

namespace {

const QGeoCoordinate CENTRE(47.0, 11.0);
const QGeoCoordinate HUT(47.0, 11.0);
constexpr double ZOOM = 13.0;
// The route runs west to east through the centre, climbing from 500 to 1500 m.
constexpr double ROUTE_LOW = 500.0;
constexpr double ROUTE_HIGH = 1500.0;

} // namespace

class TestMapSettingsQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        // No tile leaves this machine, and the position comes from a source the test drives.
        setBuiltInOsmTileServerForTests(QStringLiteral("http://127.0.0.1:9"));
        DefaultLocationSource::setPlatformSourceFactory(sensortest::makeFakeSource);
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_manager = m_session.manager();
        m_tracks = m_manager->trackManager();
        m_window = m_page->window();
        m_map = m_page->findChild<GeoMap *>(QStringLiteral("mainMap"));
        QVERIFY(m_map);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        TRY_VERIFY(!m_tracks->isLoadingTracks());

        // The route, and the track that is edited, both stored.
        QVERIFY(m_dir.isValid());
        const QString gpx = m_dir.filePath(QStringLiteral("climb.gpx"));
        QVERIFY(writeTrack(gpx));
        m_tracks->importTrackFile(gpx);
        m_tracks->importTrackFile(gpx);
        TRY_COMPARE(m_tracks->trackListSource()->count(), 2);
        m_route = m_tracks->trackListSource()->at(0);
        m_edited = m_tracks->trackListSource()->at(1);

        // A named bookmark at the centre.
        OverlayManager *overlays = m_manager->overlayManager();
        m_bookmarks = overlays->createBookmarkOverlay(QStringLiteral("Huts"));
        TrackWaypoint hut(HUT);
        hut.update_name(QStringLiteral("Hut"));
        QVERIFY(DatabaseManager::instance()->saveOverlayWaypoint(&hut, m_bookmarks->dbRowId()));
        overlays->loadOverlay(m_bookmarks);
    }

    void cleanupTestCase() { m_session.stop(); }

    void init()
    {
        m_map->setBearing(0);
        m_map->setCenter(CENTRE);
        m_map->setZoomLevel(ZOOM);
        TRY_COMPARE(m_manager->mapManager()->mapCenter(), CENTRE);
    }

    void cleanup()
    {
        for (auto it = m_restore.constBegin(); it != m_restore.constEnd(); ++it)
            GlobalSettings::instance()->setProperty(it.key().constData(), it.value());
        m_restore.clear();
        GlobalSettings::instance()->set_mapCenterOffset(QPointF());
        QMetaObject::invokeMethod(m_page->findChild<QQuickItem *>(QStringLiteral("mapArea")), "endTools");
        if (m_tracks->sensorManager()->isTracking())
            m_tracks->toggleTracking();
        if (m_tracks->editingMode() == TrackManager::EM_Recording)
            m_tracks->toggleRecording();
        m_tracks->unloadAllTracks();
        QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n')));
    }

    // Each row: the setting, the value it starts at and what the page shows or does then, the
    // value it is changed to and what the page shows or does after it.
    void settingActs_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QVariant>("from");
        QTest::addColumn<QVariant>("to");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<QVariant>("after");

        const auto row = [](const char *name, const char *setting, const QVariant &from, const QVariant &to,
                            const char *effect, const QVariant &before, const QVariant &after) {
            QTest::newRow(name) << QString::fromLatin1(setting) << from << to << QString::fromLatin1(effect) << before
                                << after;
        };
        row("map center cross", "mapCenterCrossVisible", false, true, "centre cross shown", false, true);
        row("show top toolbar", "showTopToolbar", true, false, "top bar shown", true, false);
        row("show top toolbar handle", "showTopToolbarHandle", false, true, "top handle opens the top bar", false,
            true);
        row("show bottom toolbar handle", "showBottomToolbarHandle", false, true, "bottom handle folds the bottom bar",
            false, true);
        row("stop tracking when map touched", "stopTrackingOnTouch", false, true, "tracking after a drag", true, false);
        row("stop compass and tracking in background", "stopTrackingAndCompassOnBackground", false, true,
            "tracking while minimised", true, false);
        row("auto controls fade out time", "automaticControlsFadeOutTime", 0, 1, "controls gone when idle", false,
            true);
        row("auto screen lock time", "automaticScreenLockTime", 0, 1, "screen locked when idle", false, true);
        row("show waypoint names", "showWaypointNames", false, true, "waypoint name shown", false, true);
        row("show routing dialog when recording", "showRoutingDialogOnTrackRecordingStart", false, true,
            "guidance form on a recording start", false, true);
        row("visualize route elevation", "visualizeElevationInRoutes", false, true, "route low end colour",
            QColor(Qt::blue), CustomMapPolyline::elevationColor(ROUTE_LOW, ROUTE_LOW, ROUTE_HIGH));
        row("track opacity", "trackOpacity", 1.0, 0.4, "route opacity", 1.0, 0.4);
        row("default route width", "defaultRouteWidth", 4, 11, "route width", 4.0, 11.0);
        row("selected track width", "selectedTrackWidth", 6, 13, "edited track width", 6.0, 13.0);
        row("overlay opacity", "overlayMapOpacity", 0.5, 0.8, "overlay map opacity", 0.5, 0.8);
        row("alternative mouse mode", "alternativeMouseMode", false, true, "wheel", "zoom", "pan");
        row("front button color", "globalButtonColor", QColor(Qt::white), QColor("#ff9800"), "menu glyph colour",
            QColor(Qt::white), QColor("#ff9800"));
    }

    void settingActs()
    {
        QFETCH(QString, setting);
        QFETCH(QVariant, from);
        QFETCH(QVariant, to);
        QFETCH(QString, effect);
        QFETCH(QVariant, before);
        QFETCH(QVariant, after);
        GlobalSettings *settings = GlobalSettings::instance();
        const QByteArray name = setting.toLatin1();
        m_restore.insert(name, settings->property(name.constData()));
        // The route in blue, so that its own colour is told from the colours of the heights.
        m_restore.insert("defaultRouteColor", settings->defaultRouteColor());
        settings->set_defaultRouteColor(QColor(Qt::blue));

        QVERIFY(settings->setProperty(name.constData(), from));
        QVariant seen = observe(effect);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY2(same(seen, before), qPrintable(QStringLiteral("before: %1").arg(seen.toString())));

        QVERIFY(settings->setProperty(name.constData(), to));
        seen = observe(effect);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY2(same(seen, after), qPrintable(QStringLiteral("after: %1").arg(seen.toString())));
        m_session.saveScreenshot(QStringLiteral("setting-%1.png").arg(setting));
    }

    // The route on the map takes the colours of its heights the moment the setting is turned on,
    // low at its western end and high at its eastern end (each piece in the colour of the point
    // it starts at), and its own colour again the moment it is turned off: in the next frame the
    // window draws (a grab draws one), while nothing else on the page changes.
    void routeColoursFollowTheSettingWhileShown()
    {
        GlobalSettings *settings = GlobalSettings::instance();
        m_restore.insert("visualizeElevationInRoutes", settings->visualizeElevationInRoutes());
        m_restore.insert("defaultRouteColor", settings->defaultRouteColor());
        settings->set_defaultRouteColor(QColor(Qt::blue));
        settings->set_visualizeElevationInRoutes(false);
        QVERIFY(shownLine(m_route, Track::LT_Route));
        const QGeoCoordinate west(CENTRE.latitude(), CENTRE.longitude() - 0.018);
        const QGeoCoordinate east(CENTRE.latitude(), CENTRE.longitude() + 0.018);
        const QColor low = CustomMapPolyline::elevationColor(ROUTE_LOW, ROUTE_LOW, ROUTE_HIGH);
        // The piece from the tenth of the eleven points, 0.016 degrees east of the centre.
        const QColor high =
            CustomMapPolyline::elevationColor(ROUTE_LOW + (ROUTE_HIGH - ROUTE_LOW) * 0.9, ROUTE_LOW, ROUTE_HIGH);
        TRY_VERIFY(same(shownColour(west), QColor(Qt::blue)));

        settings->set_visualizeElevationInRoutes(true);
        QVERIFY(same(shownColour(west), low));
        QVERIFY(same(shownColour(east), high));
        m_session.saveScreenshot(QStringLiteral("route-elevation-on.png"));

        settings->set_visualizeElevationInRoutes(false);
        QVERIFY(same(shownColour(west), QColor(Qt::blue)));
        QVERIFY(same(shownColour(east), QColor(Qt::blue)));
        m_session.saveScreenshot(QStringLiteral("route-elevation-off.png"));
    }

    // The front button colour reaches the menus of a page in a window of its own at once.
    void buttonColourInPageWindow()
    {
        GlobalSettings *settings = GlobalSettings::instance();
        m_restore.insert("globalButtonColor", settings->globalButtonColor());
        m_page->setProperty("multiWindow", true);
        emit m_manager->showManageTracks();
        QQuickWindow *pageWindow = nullptr;
        TRY_VERIFY((pageWindow = newestPageWindow()) != nullptr);
        QQuickItem *glyph = nullptr;
        TRY_VERIFY((glyph = firstMenuGlyph(pageWindow->contentItem())) != nullptr);
        settings->set_globalButtonColor(QColor("#00c853"));
        TRY_COMPARE(glyph->property("color").value<QColor>(), QColor("#00c853"));
        settings->set_globalButtonColor(QColor("#d50000"));
        TRY_COMPARE(glyph->property("color").value<QColor>(), QColor("#d50000"));
        pageWindow->close();
        m_page->setProperty("multiWindow", false);
    }

    // Set map center here moves the working centre: Move map here puts the coordinate under the
    // cross, which the centre's coordinate names, and following the position keeps it there.
    void workingCentre()
    {
        const QPointF pressed(150, 220);
        // What the pop-up menu's Set map center here stores for a press there.
        GlobalSettings::instance()->set_mapCenterOffset(
            QPointF(m_map->width() / 2 - pressed.x(), m_map->height() / 2 - pressed.y()));
        auto *cross = m_page->findChild<QQuickItem *>(QStringLiteral("realCenterMark"));
        QVERIFY(cross);
        TRY_VERIFY(cross->isVisible());
        QVERIFY((cross->mapToItem(m_map, QPointF()) - pressed).manhattanLength() < 1.0);

        const QGeoCoordinate target(47.02, 11.05);
        emit m_manager->moveMapCenter(target);
        TRY_VERIFY(near(m_map->fromCoordinate(target, false), pressed));
        QVERIFY(m_manager->mapManager()->mapRealCenter().distanceTo(target) < 1.0);
        auto *info = m_page->findChild<QQuickItem *>(QStringLiteral("mapCoordinateInfoText"));
        QVERIFY(info);
        TRY_COMPARE(info->property("text").toString(),
                    UnitHandler::instance()->convertGeoCoordinateToString(m_manager->mapManager()->mapRealCenter()));
        QVERIFY(UnitHandler::instance()->convertGeoCoordinateToString(target)
                == UnitHandler::instance()->convertGeoCoordinateToString(m_manager->mapManager()->mapRealCenter()));

        SensorManager *sensors = m_tracks->sensorManager();
        m_tracks->toggleTracking();
        const QGeoCoordinate walked(46.98, 10.97);
        sensors->updateGeoPosition(sensortest::position(walked, QDateTime::currentMSecsSinceEpoch()));
        TRY_VERIFY(near(m_map->fromCoordinate(walked, false), pressed));
    }

    // A bookmark edited in the list of its overlay (the list's own copy of it) moves on the map
    // as soon as it is saved.
    void editedBookmarkMoves()
    {
        QQuickItem *marker = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (marker = mainpagetest::mapMarker(m_map, QStringLiteral("overlayItem"), QStringLiteral("Hut"))) != nullptr,
            15000);
        BookmarkManager list;
        list.set_appManager(m_manager);
        list.set_overlay(m_bookmarks);
        QCOMPARE(list.bookmarks()->count(), 1);
        TrackWaypoint *copy = list.bookmarks()->at(0);
        QVERIFY(copy != marker->property("item").value<QObject *>());

        const QGeoCoordinate moved(47.01, 11.02);
        copy->update_position(moved);
        copy->update_name(QStringLiteral("Upper hut"));
        list.saveWaypoint(copy);
        TRY_COMPARE(marker->property("coordinate").value<QGeoCoordinate>(), moved);
        QCOMPARE(marker->property("item").value<QObject *>()->property("name").toString(), QStringLiteral("Upper hut"));

        copy->update_position(HUT);
        copy->update_name(QStringLiteral("Hut"));
        list.saveWaypoint(copy);
        TRY_COMPARE(marker->property("coordinate").value<QGeoCoordinate>(), HUT);
    }

private:
    // What the page shows or does for one effect of the table.
    QVariant observe(const QString &effect)
    {
        auto *area = m_page->findChild<QQuickItem *>(QStringLiteral("mapArea"));
        auto *top = m_page->findChild<QQuickItem *>(QStringLiteral("topMenu"));
        auto *bottom = m_page->findChild<QQuickItem *>(QStringLiteral("bottomMenu"));
        QTest::qWait(50);
        if (effect == QLatin1String("centre cross shown"))
            return m_page->findChild<QQuickItem *>(QStringLiteral("realCenterMark"))->isVisible();
        if (effect == QLatin1String("top bar shown"))
            return top->isVisible();
        if (effect == QLatin1String("top handle opens the top bar")) {
            // With the top bar switched off, the handle (when there is one) shows it.
            GlobalSettings::instance()->set_showTopToolbar(false);
            auto *handle = m_page->findChild<QQuickItem *>(QStringLiteral("topBarHandle"));
            const bool opened =
                handle->isVisible() && click(handle) && QTest::qWaitFor([top] { return top->isVisible(); });
            GlobalSettings::instance()->set_showTopToolbar(true);
            return opened;
        }
        if (effect == QLatin1String("bottom handle folds the bottom bar")) {
            auto *handle = m_page->findChild<QQuickItem *>(QStringLiteral("bottomBarHandle"));
            if (!handle->isVisible())
                return false;
            bool folded = click(handle) && QTest::qWaitFor([bottom] { return !bottom->isVisible(); });
            folded = folded && click(handle) && QTest::qWaitFor([bottom] { return bottom->isVisible(); });
            return folded;
        }
        if (effect == QLatin1String("tracking after a drag")) {
            startTracking();
            // A flick of an earlier drag ends first.
            if (!QTest::qWaitFor([this] { return !m_map->isMoving(); }))
                return QStringLiteral("still moving");
            drag(QPointF(200, 300), QPointF(320, 380));
            QTest::qWait(100);
            const bool tracking = m_tracks->sensorManager()->isTracking();
            if (tracking)
                m_tracks->toggleTracking();
            return tracking;
        }
        if (effect == QLatin1String("tracking while minimised")) {
            startTracking();
            m_window->showMinimized();
            if (!QTest::qWaitFor([this] { return m_window->visibility() == QWindow::Minimized; }, 5000))
                return QStringLiteral("not minimised");
            QTest::qWait(50);
            const bool tracking = m_tracks->sensorManager()->isTracking();
            m_window->showNormal();
            // Back again, what was stopped goes on.
            if (!QTest::qWaitFor([this] { return m_tracks->sensorManager()->isTracking(); }, 5000))
                return QStringLiteral("not tracking again");
            m_tracks->toggleTracking();
            return tracking;
        }
        if (effect == QLatin1String("controls gone when idle")) {
            const bool gone =
                QTest::qWaitFor([top, bottom] { return !top->isVisible() && !bottom->isVisible(); }, 3000);
            // Any input brings them back.
            QTest::mouseMove(m_window, m_map->mapToScene(QPointF(100, 100)).toPoint());
            if (!QTest::qWaitFor([top, bottom] { return top->isVisible() && bottom->isVisible(); }, 5000))
                return QStringLiteral("controls stay hidden");
            return gone;
        }
        if (effect == QLatin1String("screen locked when idle")) {
            auto *lock = m_page->findChild<QQuickItem *>(QStringLiteral("mapScreenLock"));
            const bool locked = QTest::qWaitFor([lock] { return lock->isVisible(); }, 3000);
            QMetaObject::invokeMethod(area, "endTools");
            return locked;
        }
        if (effect == QLatin1String("waypoint name shown")) {
            QQuickItem *marker = nullptr;
            if (!QTest::qWaitFor(
                    [this, &marker] {
                        marker = mainpagetest::mapMarker(m_map, QStringLiteral("overlayItem"), QStringLiteral("Hut"));
                        return marker != nullptr;
                    },
                    15000))
                return QStringLiteral("no marker");
            auto *label = marker->findChild<QQuickItem *>(QStringLiteral("waypointName"));
            if (!label)
                return QStringLiteral("no label");
            return label->isVisible() && label->property("text").toString() == QLatin1String("Hut");
        }
        if (effect == QLatin1String("guidance form on a recording start")) {
            m_tracks->loadTrack(m_route, Track::LT_Route, -1, false);
            QSignalSpy forms(m_manager, &AbstractManager::showFieldEdit);
            // Without a last track the recording goes into a new one, asking nothing.
            GlobalSettings::instance()->update_lastEditTrackId(-1);
            m_tracks->toggleRecording();
            QTest::qWait(200);
            m_tracks->toggleRecording();
            bool guidance = false;
            for (const QList<QVariant> &form : qAsConst(forms))
                guidance = guidance || form.at(0).toString() == QLatin1String("Routing");
            closePages();
            m_tracks->unloadAllTracks();
            return guidance;
        }
        if (effect == QLatin1String("route low end colour")) {
            CustomMapPolyline *line = shownLine(m_route, Track::LT_Route);
            if (!line)
                return QStringLiteral("no line");
            // The western end of the route lies lowest.
            QTest::qWait(100);
            const QColor shown = shownColour(QGeoCoordinate(CENTRE.latitude(), CENTRE.longitude() - 0.018));
            m_tracks->unloadAllTracks();
            return shown;
        }
        if (effect == QLatin1String("route opacity") || effect == QLatin1String("route width")) {
            CustomMapPolyline *line = shownLine(m_route, Track::LT_Route);
            if (!line)
                return QStringLiteral("no line");
            const QVariant value =
                effect == QLatin1String("route width") ? QVariant(line->lineWidth()) : QVariant(line->opacity());
            return value;
        }
        if (effect == QLatin1String("edited track width")) {
            CustomMapPolyline *line = shownLine(m_edited, Track::LT_TrackEditing);
            return line ? QVariant(line->lineWidth()) : QVariant(QStringLiteral("no line"));
        }
        if (effect == QLatin1String("overlay map opacity"))
            return m_page->findChild<QQuickItem *>(QStringLiteral("overlayMap"))->opacity();
        if (effect == QLatin1String("wheel")) {
            // The zoom animation of an earlier turn ends first.
            if (!QTest::qWaitFor([this] { return !m_map->isMoving(); }))
                return QStringLiteral("still moving");
            m_map->setCenter(CENTRE);
            m_map->setZoomLevel(ZOOM);
            const QGeoCoordinate centre = m_map->center();
            const double zoom = m_map->zoomLevel();
            const QPointF at = m_map->mapToScene(QPointF(m_map->width() / 2, m_map->height() / 2));
            QWheelEvent wheel(at, at, QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QCoreApplication::sendEvent(m_window, &wheel);
            QTest::qWait(400);
            const bool zoomed = !qFuzzyCompare(m_map->zoomLevel(), zoom);
            const bool panned = m_map->center().distanceTo(centre) > 1.0;
            m_map->setCenter(CENTRE);
            m_map->setZoomLevel(ZOOM);
            return zoomed && !panned ? QStringLiteral("zoom")
                                     : (panned && !zoomed ? QStringLiteral("pan") : QStringLiteral("both or none"));
        }
        if (effect == QLatin1String("menu glyph colour")) {
            QQuickItem *glyph = firstMenuGlyph(top);
            return glyph ? glyph->property("color") : QVariant(QStringLiteral("no glyph"));
        }
        QTest::qFail(qPrintable(QStringLiteral("unknown effect ") + effect), __FILE__, __LINE__);
        return QVariant();
    }

    static bool same(const QVariant &seen, const QVariant &expected)
    {
        if (expected.userType() == QMetaType::QColor && seen.userType() == QMetaType::QColor) {
            const QColor a = seen.value<QColor>();
            const QColor b = expected.value<QColor>();
            return qAbs(a.red() - b.red()) <= 24 && qAbs(a.green() - b.green()) <= 24
                   && qAbs(a.blue() - b.blue()) <= 24;
        }
        if (expected.userType() == QMetaType::Double)
            return seen.canConvert<double>() && qAbs(seen.toDouble() - expected.toDouble()) < 1e-6;
        return seen == expected;
    }

    static bool near(const QPointF &a, const QPointF &b, double tolerance = 1.5)
    {
        return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
    }

    // The colour the window shows at the coordinate of the map.
    QColor shownColour(const QGeoCoordinate &coordinate) const
    {
        const QImage frame = m_window->grabWindow();
        const QPoint point =
            m_map->mapToScene(m_map->fromCoordinate(coordinate, false)).toPoint() * m_window->devicePixelRatio();
        return frame.pixelColor(point);
    }

    // The line of the track, loaded in that role; null when it does not come.
    CustomMapPolyline *shownLine(Track *track, Track::LoadedType role)
    {
        m_tracks->loadTrack(track, role, -1, false);
        auto *lines = m_page->findChild<QQuickItem *>(QStringLiteral("loadedTrackLines"));
        CustomMapPolyline *found = nullptr;
        (void)QTest::qWaitFor([lines, track, &found] {
            for (int row = 0; row < lines->property("count").toInt(); ++row) {
                QObject *line = nullptr;
                QMetaObject::invokeMethod(lines, "itemAt", Q_RETURN_ARG(QObject *, line), Q_ARG(int, row));
                auto *polyline = qobject_cast<CustomMapPolyline *>(line);
                if (polyline && polyline->track() == track && polyline->pathLength() > 0)
                    found = polyline;
            }
            return found != nullptr;
        });
        return found;
    }

    void startTracking()
    {
        if (!m_tracks->sensorManager()->isTracking())
            m_tracks->toggleTracking();
        m_tracks->sensorManager()->updateGeoPosition(sensortest::position(CENTRE, QDateTime::currentMSecsSinceEpoch()));
    }

    bool click(QQuickItem *item)
    {
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return true;
    }

    void drag(const QPointF &from, const QPointF &to)
    {
        const QPointF start = m_map->mapToScene(from);
        const QPointF end = m_map->mapToScene(to);
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, start.toPoint());
        for (int step = 1; step <= 10; ++step) {
            const QPointF point = start + (end - start) * step / 10.0;
            QMouseEvent move(QEvent::MouseMove, point, point, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m_window, &move);
            QTest::qWait(10);
        }
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, end.toPoint());
    }

    // What draws the glyph or title of the first shown entry of a menu (GenericMenu, the one
    // item with a menuModel) below root, root included.
    static QQuickItem *firstMenuGlyph(QQuickItem *root, bool inMenu = false)
    {
        inMenu = inMenu || root->metaObject()->indexOfProperty("menuModel") >= 0;
        for (QQuickItem *item : root->childItems()) {
            if (!item->isVisible())
                continue;
            if (inMenu && item->inherits("QQuickToolButton") && !item->property("text").toString().isEmpty()) {
                if (auto *content = item->property("contentItem").value<QQuickItem *>())
                    return content;
            }
            if (QQuickItem *inner = firstMenuGlyph(item, inMenu))
                return inner;
        }
        return nullptr;
    }

    QQuickWindow *newestPageWindow() const
    {
        const QVariantList windows = m_page->property("pageWindows").toList();
        return windows.isEmpty() ? nullptr : windows.last().value<QQuickWindow *>();
    }

    // Back to the map page in the window's stack view.
    void closePages()
    {
        QObject *view = m_session.engine().rootObjects().first()->findChild<QObject *>(QStringLiteral("stackView"));
        (void)QTest::qWaitFor([view] { return !view->property("busy").toBool(); });
        if (view->property("depth").toInt() > 1) {
            QQmlExpression pop(qmlContext(view), view, QStringLiteral("pop(null)"));
            pop.evaluate();
        }
        (void)QTest::qWaitFor(
            [view] { return view->property("depth").toInt() == 1 && !view->property("busy").toBool(); });
    }

    static bool writeTrack(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        QByteArray points;
        for (int i = 0; i <= 10; ++i) {
            const double longitude = CENTRE.longitude() - 0.02 + i * 0.004;
            const double altitude = ROUTE_LOW + (ROUTE_HIGH - ROUTE_LOW) * i / 10.0;
            points += QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\"><ele>%3</ele></trkpt>\n")
                          .arg(CENTRE.latitude())
                          .arg(longitude, 0, 'f', 6)
                          .arg(altitude)
                          .toUtf8();
        }
        file.write("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\">\n<trk><name>Climb</name><trkseg>\n"
                   + points + "</trkseg></trk>\n</gpx>\n");
        return file.error() == QFileDevice::NoError;
    }

    mainpagetest::MainPageSession m_session;
    QTemporaryDir m_dir;
    QPointer<QQuickItem> m_page;
    AppManager *m_manager = nullptr;
    TrackManager *m_tracks = nullptr;
    QQuickWindow *m_window = nullptr;
    GeoMap *m_map = nullptr;
    Track *m_route = nullptr;
    Track *m_edited = nullptr;
    BookmarkOverlay *m_bookmarks = nullptr;
    QHash<QByteArray, QVariant> m_restore;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestMapSettingsQml)
#include "tst_mapsettingsqml.moc"
