// The map's pop-up menu and the map screenshot on the map page, on the virtual display: a right
// click opens the menu at the pressed point (unless the setting turns it off), an entry acts
// and closes it, the list goes with the menu, the real centre is marked, and Maps > Screenshot
// writes the map as a PNG file.

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "maps/mapmanager.h"
#include "platform/location/geomap.h"
#include "settings/globalsettings.h"
#include "support/mainpagesession.h"
#include "support/menubuttons.h"
#include "support/testwait.h"
#include "support/windowfocus.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"

class TestMapPopupMenuQml : public QObject
{
    Q_OBJECT

private:
    mainpagetest::MainPageSession m_session;
    QQuickItem *m_page = nullptr;
    QQuickWindow *m_window = nullptr;
    AppManager *m_manager = nullptr;
    GeoMap *m_map = nullptr;
    QObject *m_menu = nullptr;

    MenuInfoItemList *shownEntries() const { return m_menu->property("entries").value<MenuInfoItemList *>(); }

    void rightClick(const QPointF &position)
    {
        QTest::mouseClick(m_window, Qt::RightButton, Qt::NoModifier, m_map->mapToScene(position).toPoint());
    }

    static MenuInfoItem *entryIn(MenuInfoItemList *list, const QString &title)
    {
        for (int row = 0; list && row < list->count(); ++row) {
            if (list->at(row)->title() == title)
                return list->at(row);
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_manager = m_session.manager();
        m_window = m_page->window();
        m_map = m_page->findChild<GeoMap *>(QStringLiteral("mainMap"));
        m_menu = m_page->findChild<QObject *>(QStringLiteral("mapMenu"));
        QVERIFY(m_map && m_menu);
        QVERIFY(takeWindowActivation(m_window));
    }

    void cleanupTestCase() { m_session.stop(); }

    void init()
    {
        GlobalSettings::instance()->set_mapPopupMenuEnabled(true);
        GlobalSettings::instance()->set_mapCenterOffset(QPointF(0, 0));
        m_map->setCenter(QGeoCoordinate(47.0, 11.0));
        m_map->setZoomLevel(12);
    }

    void cleanup()
    {
        QMetaObject::invokeMethod(m_menu, "close");
        TRY_VERIFY(!m_menu->property("visible").toBool());
        AppManager::desktopFileDialogs() = DesktopFileDialogs();
        QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n')));
    }

    // A right click shows the entries for the pressed point; choosing one acts, closes the menu
    // and releases the list.
    void rightClickOpensTheMenu()
    {
        const QPointF pressed(300, 200);
        const QGeoCoordinate coordinate = m_map->toCoordinate(pressed);
        rightClick(pressed);
        TRY_VERIFY(m_menu->property("opened").toBool());
        const QPointer<MenuInfoItemList> entries(shownEntries());
        QVERIFY(entries);
        QCOMPARE(entries->parent(), m_manager);
        QCOMPARE(entries->at(0)->title(), QStringLiteral("Add bookmark"));
        m_session.saveScreenshot(QStringLiteral("mappopupmenu.png"));

        MenuInfoItem *center = entryIn(entries, QStringLiteral("Center map here"));
        auto *content = m_menu->property("contentItem").value<QQuickItem *>();
        QQuickItem *button = nullptr;
        TRY_VERIFY((button = menuEntryButton(content, center)) != nullptr);
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        TRY_VERIFY(!m_menu->property("visible").toBool());
        TRY_VERIFY(!entries);
        TRY_VERIFY(m_map->center().distanceTo(coordinate) < 1.0);
    }

    // A second right click replaces the shown list, which goes.
    void secondClickReplacesTheList()
    {
        rightClick(QPointF(200, 200));
        TRY_VERIFY(m_menu->property("opened").toBool());
        const QPointer<MenuInfoItemList> first(shownEntries());
        QVERIFY(QMetaObject::invokeMethod(m_menu, "close"));
        TRY_VERIFY(!m_menu->property("visible").toBool());
        TRY_VERIFY(!first);
        rightClick(QPointF(250, 220));
        TRY_VERIFY(m_menu->property("opened").toBool());
        QVERIFY(shownEntries());
    }

    // Pressed near the lower right corner, the whole menu still shows inside the window, also
    // when it has more entries than the menu shown before (a track is being drawn).
    void staysInsideTheWindow_data()
    {
        QTest::addColumn<bool>("editedTrack");
        QTest::newRow("eight entries") << false;
        QTest::newRow("ten entries") << true;
    }
    void staysInsideTheWindow()
    {
        QFETCH(bool, editedTrack);
        TrackList *tracks = m_manager->trackManager()->trackListSource();
        if (editedTrack) {
            auto *track = new Track(QDateTime(), QStringLiteral("drawn"), QString(), 0, 0, 0, QColor(), 4, 1.0f,
                                    QString(), 4711, tracks);
            tracks->append(track);
            GlobalSettings::instance()->update_lastEditTrackId(4711);
        }
        rightClick(QPointF(m_map->width() - 5, m_map->height() - 5));
        TRY_VERIFY(m_menu->property("opened").toBool());
        auto *content = m_menu->property("contentItem").value<QQuickItem *>();
        TRY_VERIFY(content->height() > 8 * 30);
        QQuickItem *frame = content->parentItem();
        TRY_VERIFY(frame->mapToScene(QPointF(frame->width(), frame->height())).y() <= m_window->height());
        const QRectF shown(frame->mapToScene(QPointF()), frame->size());
        QVERIFY2(shown.left() >= 0 && shown.top() >= 0 && shown.right() <= m_window->width()
                     && shown.bottom() <= m_window->height(),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(shown.left())
                                .arg(shown.top())
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(m_window->width())
                                .arg(m_window->height())));
        QCOMPARE(shownEntries()->count(), editedTrack ? 10 : 8);
        GlobalSettings::instance()->update_lastEditTrackId(-1);
    }

    void switchedOff()
    {
        GlobalSettings::instance()->set_mapPopupMenuEnabled(false);
        rightClick(QPointF(300, 200));
        QTest::qWait(200);
        QVERIFY(!m_menu->property("visible").toBool());
        QVERIFY(!shownEntries());
    }

    // Set map center here marks the pressed point; the middle of the view shows no mark.
    void realCenterMark()
    {
        auto *mark = m_page->findChild<QQuickItem *>(QStringLiteral("realCenterMark"));
        QVERIFY(mark);
        QVERIFY(!mark->isVisible());
        const QPointF pressed(120, 90);
        rightClick(pressed);
        TRY_VERIFY(m_menu->property("opened").toBool());
        MenuInfoItem *entry = entryIn(shownEntries(), QStringLiteral("Set map center here"));
        QVERIFY(entry);
        QVERIFY(QMetaObject::invokeMethod(m_menu, "close"));
        entry->trigger();
        TRY_VERIFY(mark->isVisible());
        const QPointF shown = mark->mapToItem(m_map, QPointF());
        QVERIFY2((shown - pressed).manhattanLength() < 1.0,
                 qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y())));
        GlobalSettings::instance()->set_mapCenterOffset(QPointF(0, 0));
        TRY_VERIFY(!mark->isVisible());
    }

    void screenshot()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("map.png"));
        AppManager::desktopFileDialogs().saveFile = [path](const QString &, const QString &, const QString &) {
            return path;
        };
        MenuInfoItem *entry = nullptr;
        for (int i = 0; i < m_manager->allTopMenus()->count(); ++i) {
            if (m_manager->allTopMenus()->at(i)->title() == QLatin1String("Screenshot"))
                entry = m_manager->allTopMenus()->at(i);
        }
        QVERIFY(entry);
        entry->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 20000);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        const QImage image(path);
        const qreal ratio = m_window->devicePixelRatio();
        QCOMPARE(image.size(), (m_map->size() * ratio).toSize());
    }
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestMapPopupMenuQml)
#include "tst_mappopupmenuqml.moc"
