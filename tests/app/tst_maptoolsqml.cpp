// The tools of the top menu on the map page, on the virtual display: measuring a distance
// with clicks on the map, hiding the controls, the magnifier, the screen lock and the 3D
// view's message, the compass and the centre's coordinate over the map, and pop-up menus
// that open where they belong and stay inside the window.

#include <QApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "maps/mapmanager.h"
#include "platform/location/geomap.h"
#include "search/routesearchmanager.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "support/mainpagesession.h"
#include "support/menubuttons.h"
#include "support/testwait.h"
#include "support/windowfocus.h"
#include "tracks/trackmanager.h"

class TestMapToolsQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_manager = m_session.manager();
        m_window = m_page->window();
        m_map = m_page->findChild<GeoMap *>(QStringLiteral("mainMap"));
        m_area = m_page->findChild<QQuickItem *>(QStringLiteral("mapArea"));
        QVERIFY(m_map && m_area);
        QVERIFY(takeWindowActivation(m_window));
    }

    void cleanupTestCase() { m_session.stop(); }

    void init()
    {
        m_map->setBearing(0);
        m_map->setCenter(QGeoCoordinate(47.0, 11.0));
        m_map->setZoomLevel(12);
    }

    void cleanup()
    {
        QMetaObject::invokeMethod(m_area, "endTools");
        m_manager->trackManager()->routeSearchManager()->update_isRouteSearchActive(false);
        GlobalSettings::instance()->set_distanceMetric(UnitConstants::Metric);
        QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n')));
    }

    // Three clicks at known points of the map: the label gives the length of the two legs in
    // the user's unit; the entry again, Escape or the close button end it, and the line goes.
    void measureDistance_data()
    {
        QTest::addColumn<int>("metric");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("ending");
        QTest::newRow("metres") << int(UnitConstants::Metric) << 18.0 << " m"
                                << "entry";
        QTest::newRow("kilometres") << int(UnitConstants::Metric) << 11.0 << " km"
                                    << "escape";
        QTest::newRow("miles") << int(UnitConstants::Imperial) << 10.0 << " mi"
                               << "close";
    }
    void measureDistance()
    {
        QFETCH(int, metric);
        QFETCH(double, zoom);
        QFETCH(QString, unit);
        QFETCH(QString, ending);
        GlobalSettings::instance()->set_distanceMetric(UnitConstants::DistanceMetric(metric));
        m_map->setZoomLevel(zoom);
        MenuInfoItem *entry = topEntry(QStringLiteral("Measure distance"));
        QVERIFY(entry);
        entry->trigger();
        QVERIFY(m_manager->isMeasuringDistance());
        auto *panel = m_page->findChild<QQuickItem *>(QStringLiteral("mapMeasurePanel"));
        QVERIFY(panel && panel->isVisible());

        const QList<QPointF> clicks{{60, 120}, {300, 120}, {300, 400}};
        double expected = 0;
        for (int i = 0; i < clicks.size(); ++i) {
            if (i > 0)
                expected += m_map->toCoordinate(clicks.at(i - 1)).distanceTo(m_map->toCoordinate(clicks.at(i)));
            QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, m_map->mapToScene(clicks.at(i)).toPoint());
            TRY_COMPARE(m_area->property("measurePoints").toList().size(), i + 1);
        }
        QCOMPARE(m_map->center(), QGeoCoordinate(47.0, 11.0));
        QVERIFY(qAbs(m_area->property("measuredDistance").toDouble() - expected) < expected * 1e-6);
        auto *label = m_page->findChild<QQuickItem *>(QStringLiteral("mapMeasureText"));
        const QString shown = UnitHandler::instance()->getStringForDistance(qRound(expected));
        QVERIFY2(shown.endsWith(unit), qPrintable(shown));
        TRY_COMPARE(label->property("text").toString(), QStringLiteral("Distance: ") + shown);
        auto *line = m_page->findChild<QQuickItem *>(QStringLiteral("measureLine"));
        QVERIFY(line && line->isVisible());
        QCOMPARE(line->property("path").toList().size(), 3);
        TRY_COMPARE(m_page->findChild<QObject *>(QStringLiteral("measureMarks"))->property("count").toInt(), 3);

        if (ending == QLatin1String("entry")) {
            entry->trigger();
        } else if (ending == QLatin1String("escape")) {
            QTest::keyClick(m_window, Qt::Key_Escape);
        } else {
            auto *close = m_page->findChild<QQuickItem *>(QStringLiteral("mapMeasureCloseButton"));
            QVERIFY(close);
            QVERIFY(QMetaObject::invokeMethod(close, "clicked"));
        }
        TRY_VERIFY(!m_manager->isMeasuringDistance());
        QVERIFY(!panel->isVisible());
        QVERIFY(!line->isVisible());
        QCOMPARE(m_area->property("measurePoints").toList().size(), 0);
        TRY_COMPARE(m_page->findChild<QObject *>(QStringLiteral("measureMarks"))->property("count").toInt(), 0);
        // Without the mode a click adds nothing.
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, m_map->mapToScene(clicks.first()).toPoint());
        QTest::qWait(50);
        QCOMPARE(m_area->property("measurePoints").toList().size(), 0);
    }

    // The bars and the panels over the map go; Escape, or a click on the map, brings them back.
    void hideControls_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("escape") << false;
        QTest::newRow("click on the map") << true;
    }
    void hideControls()
    {
        QFETCH(bool, byClick);
        auto *top = m_page->findChild<QQuickItem *>(QStringLiteral("topMenu"));
        auto *bottom = m_page->findChild<QQuickItem *>(QStringLiteral("bottomMenu"));
        auto *panels = m_page->findChild<QQuickItem *>(QStringLiteral("mapPanels"));
        QVERIFY(top && bottom && panels);
        QVERIFY(top->isVisible() && bottom->isVisible() && panels->isVisible());
        const qreal mapHeight = m_map->height();
        MenuInfoItem *entry = topEntry(QStringLiteral("Hide controls"));
        QVERIFY(entry);
        entry->trigger();
        TRY_VERIFY(!top->isVisible());
        QVERIFY(!bottom->isVisible());
        QVERIFY(!panels->isVisible());
        TRY_VERIFY(m_map->height() > mapHeight);

        if (byClick)
            QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier,
                              m_map->mapToScene(QPointF(m_map->width() / 2, m_map->height() / 2)).toPoint());
        else
            QTest::keyClick(m_window, Qt::Key_Escape);
        TRY_VERIFY(top->isVisible());
        QVERIFY(bottom->isVisible());
        QVERIFY(panels->isVisible());
        TRY_COMPARE(m_map->height(), mapHeight);
    }

    // The loupe follows the pointer and shows the map around it at twice the size; the entry
    // again, or Escape, ends it.
    void magnifier()
    {
        auto *loupe = m_page->findChild<QQuickItem *>(QStringLiteral("mapMagnifier"));
        QVERIFY(loupe && !loupe->isVisible());
        emit m_manager->toggleMagnifier();
        QVERIFY(loupe->isVisible());
        const QPointF pointer(180, 260);
        QTest::mouseMove(m_window, m_area->mapToScene(pointer).toPoint());
        TRY_COMPARE(loupe->property("focusPoint").toPointF(), pointer);
        const qreal diameter = loupe->property("diameter").toReal();
        QCOMPARE(loupe->property("sourceRect").toRectF(),
                 QRectF(pointer.x() - diameter / 4, pointer.y() - diameter / 4, diameter / 2, diameter / 2));
        QCOMPARE(loupe->x() + loupe->width() / 2, pointer.x());
        QCOMPARE(loupe->y() + loupe->height() / 2, pointer.y());
        emit m_manager->toggleMagnifier();
        QVERIFY(!loupe->isVisible());

        emit m_manager->toggleMagnifier();
        QVERIFY(loupe->isVisible());
        QTest::keyClick(m_window, Qt::Key_Escape);
        TRY_VERIFY(!loupe->isVisible());
    }

    // A locked map takes no drag and no wheel; Escape, or dragging the lock open, unlocks it.
    void screenLock()
    {
        auto *lock = m_page->findChild<QQuickItem *>(QStringLiteral("mapScreenLock"));
        QVERIFY(lock && !lock->isVisible());
        emit m_manager->lockScreen();
        QVERIFY(lock->isVisible());
        const QGeoCoordinate centre = m_map->center();
        const double zoom = m_map->zoomLevel();
        drag(m_map->mapToScene(QPointF(200, 300)), m_map->mapToScene(QPointF(320, 380)));
        QWheelEvent wheel(m_map->mapToScene(QPointF(200, 300)), m_map->mapToScene(QPointF(200, 300)), QPoint(),
                          QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_window, &wheel);
        QTest::qWait(300);
        QCOMPARE(m_map->center(), centre);
        QCOMPARE(m_map->zoomLevel(), zoom);

        QTest::keyClick(m_window, Qt::Key_Escape);
        TRY_VERIFY(!lock->isVisible());
        // Unlocked, the same drag moves the map.
        drag(m_map->mapToScene(QPointF(200, 300)), m_map->mapToScene(QPointF(320, 380)));
        TRY_VERIFY(m_map->center() != centre);

        emit m_manager->lockScreen();
        QVERIFY(lock->isVisible());
        auto *handle = m_page->findChild<QQuickItem *>(QStringLiteral("mapScreenLockHandle"));
        QVERIFY(handle);
        // Half way does not unlock; all the way does.
        const QPointF grip = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
        const qreal travel = handle->property("travel").toReal();
        drag(grip, grip + QPointF(travel / 2, 0));
        QTest::qWait(100);
        QVERIFY(lock->isVisible());
        drag(grip, grip + QPointF(travel + 10, 0));
        TRY_VERIFY(!lock->isVisible());
    }

    // The program has no 3D view: the entry says so in a message.
    void map3DViewSaysItIsMissing()
    {
        QSignalSpy toasts(m_manager, &AbstractManager::showToast);
        MenuInfoItem *entry = subEntry(QStringLiteral("Maps"), QStringLiteral("3D Map Snapshot"));
        QVERIFY(entry);
        entry->trigger();
        TRY_COMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("This version has no 3D map view."));
        TRY_VERIFY(m_page->findChild<QObject *>(QStringLiteral("toastMessage")));
    }

    // The compass points north as the map shows it, the coordinate info names the map's centre;
    // both go with their settings.
    void compassAndCoordinateInfo()
    {
        auto *compass = m_page->findChild<QQuickItem *>(QStringLiteral("mapCompass"));
        auto *needle = m_page->findChild<QQuickItem *>(QStringLiteral("mapCompassNeedle"));
        auto *info = m_page->findChild<QQuickItem *>(QStringLiteral("mapCoordinateInfo"));
        auto *infoText = m_page->findChild<QQuickItem *>(QStringLiteral("mapCoordinateInfoText"));
        QVERIFY(compass && needle && info && infoText);
        QVERIFY(GlobalSettings::instance()->mapCompassVisible());
        QVERIFY(GlobalSettings::instance()->mapCoordinateInfoVisible());
        TRY_VERIFY(compass->isVisible() && info->isVisible());
        QCOMPARE(needle->rotation(), 0.0);
        m_map->setBearing(30);
        TRY_COMPARE(needle->rotation(), -30.0);
        const QGeoCoordinate centre = m_manager->mapManager()->mapCenter();
        TRY_COMPARE(infoText->property("text").toString(),
                    UnitHandler::instance()->convertGeoCoordinateToString(centre));

        GlobalSettings::instance()->set_mapCompassVisible(false);
        GlobalSettings::instance()->set_mapCoordinateInfoVisible(false);
        QVERIFY(!compass->isVisible());
        QVERIFY(!info->isVisible());
        GlobalSettings::instance()->set_mapCompassVisible(true);
        GlobalSettings::instance()->set_mapCoordinateInfoVisible(true);
        QVERIFY(compass->isVisible() && info->isVisible());
    }

    // A long press on a route-search marker opens the marker's menu where the press was.
    void routeMarkerMenuOpensAtThePress()
    {
        RouteSearchManager *routeSearch = m_manager->trackManager()->routeSearchManager();
        routeSearch->update_isRouteSearchActive(true);
        // The mode's first entry (+) puts a marker at the centre of the map.
        routeSearch->topMenus()->at(0)->trigger();
        QQuickItem *marker = nullptr;
        TRY_VERIFY((marker = m_page->findChild<QQuickItem *>(QStringLiteral("routeSearchMarker"))) != nullptr);
        TRY_VERIFY(marker->isVisible());
        const QPoint press = marker->mapToScene(QPointF(marker->width() / 2, marker->height() / 2)).toPoint();
        const QPointF onMarker = marker->mapFromScene(press);
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, press);
        auto *menu = m_page->findChild<QObject *>(QStringLiteral("routeMarkerMenu"));
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->property("opened").toBool(), 5000);
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, press);
        auto *content = menu->property("contentItem").value<QQuickItem *>();
        QVERIFY(content);
        // Where the pressed point of the marker is now (the map may have settled meanwhile).
        const QPointF pressed = marker->mapToScene(onMarker);
        const QPointF corner = content->parentItem()->mapToScene(QPointF());
        QVERIFY2(qAbs(corner.x() - pressed.x()) <= 2 && qAbs(corner.y() - pressed.y()) <= 2,
                 qPrintable(QStringLiteral("menu at %1,%2, press at %3,%4")
                                .arg(corner.x())
                                .arg(corner.y())
                                .arg(pressed.x())
                                .arg(pressed.y())));
        QVERIFY(QMetaObject::invokeMethod(menu, "close"));
        TRY_VERIFY(!menu->property("opened").toBool());
        // Cancel leaves the mode.
        routeSearch->topMenus()->at(4)->trigger();
        TRY_VERIFY(!routeSearch->isRouteSearchActive());
    }

    // A sub-menu opened at the window's right edge is moved left, into the window.
    void subMenuStaysInsideTheWindow()
    {
        const int width = m_window->width();
        m_window->setWidth(340);
        TRY_COMPARE(m_window->width(), 340);
        MenuInfoItem *more = topEntry(QStringLiteral("More"));
        QQuickItem *button = nullptr;
        TRY_VERIFY((button = menuEntryButton(m_page->findChild<QQuickItem *>(QStringLiteral("topMenu")), more))
                   != nullptr);
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        QObject *popup = nullptr;
        TRY_VERIFY((popup = openPopup(button)) != nullptr);
        auto *content = popup->property("contentItem").value<QQuickItem *>();
        TRY_VERIFY(content->width() > 100);
        const QRectF shown(content->parentItem()->mapToScene(QPointF()), content->parentItem()->size());
        QVERIFY2(
            shown.left() >= 0 && shown.right() <= m_window->width(),
            qPrintable(QStringLiteral("%1 to %2 of %3").arg(shown.left()).arg(shown.right()).arg(m_window->width())));
        QVERIFY(QMetaObject::invokeMethod(popup, "close"));
        m_window->setWidth(width);
        TRY_COMPARE(m_window->width(), width);
    }

private:
    static QObject *openPopup(QQuickItem *button)
    {
        for (QObject *child : button->findChildren<QObject *>(QStringLiteral("subMenuPopup"))) {
            if (child->property("opened").toBool())
                return child;
        }
        return nullptr;
    }

    MenuInfoItem *topEntry(const QString &title) const
    {
        MenuInfoItemList *menus = m_manager->topMenus();
        for (int i = 0; i < menus->count(); ++i) {
            if (menus->at(i)->title() == title)
                return menus->at(i);
        }
        return nullptr;
    }

    MenuInfoItem *subEntry(const QString &menu, const QString &title) const
    {
        MenuInfoItem *top = topEntry(menu);
        for (int i = 0; top && i < top->subMenus()->count(); ++i) {
            if (top->subMenus()->at(i)->title() == title)
                return top->subMenus()->at(i);
        }
        return nullptr;
    }

    void drag(const QPointF &from, const QPointF &to)
    {
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, from.toPoint());
        for (int step = 1; step <= 10; ++step) {
            const QPointF point = from + (to - from) * step / 10.0;
            QMouseEvent move(QEvent::MouseMove, point, point, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m_window, &move);
            QTest::qWait(10);
        }
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, to.toPoint());
    }

    mainpagetest::MainPageSession m_session;
    QPointer<QQuickItem> m_page;
    AppManager *m_manager = nullptr;
    QQuickWindow *m_window = nullptr;
    GeoMap *m_map = nullptr;
    QQuickItem *m_area = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestMapToolsQml)
#include "tst_maptoolsqml.moc"
