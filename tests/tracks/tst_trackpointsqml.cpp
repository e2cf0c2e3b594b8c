// Editing the points of a track on the virtual display: the handles of the track being drawn
// (dragging one moves the line and stores the point), the limit of handles on a long track,
// and the point list dialog with the form of one point.

#include <QApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "maps/builtinmaps.h"
#include "platform/location/geomap.h"
#include "settings/globalsettings.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "tracks/track.h"
#include "tracks/trackdrawingindicatorinfo.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackpoint.h"
#include "tracks/trackpointlistobject.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"
#include "ui/genericfieldlist.h"
#include "ui/translator.h"

class TestTrackPointsQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        setBuiltInOsmTileServerForTests(QStringLiteral("http://127.0.0.1:9"));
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

    // Each point of a 20-point track in editing has a handle where it lies, the marked one
    // highlighted; dragging a handle moves the point and stores it.
    void handles()
    {
        Track *track = editTrack(20, 0.001);
        m_map->setCenter(QGeoCoordinate(47.0095, 8.0095));
        m_map->setZoomLevel(15);
        QTRY_COMPARE_WITH_TIMEOUT(handleItems().size(), 20, 20000);
        track->setDrawingIndicatorIndex(5);
        TRY_VERIFY(markedHandle() && markedHandle()->property("pointIndex").toInt() == 5);
        QTest::qWait(300);
        m_session.saveScreenshot(QStringLiteral("track-point-handles.png"));

        QQuickItem *handle = nullptr;
        for (QQuickItem *item : handleItems()) {
            if (item->property("pointIndex").toInt() == 10)
                handle = item;
        }
        QVERIFY(handle);
        const QGeoCoordinate before = track->getTrackPointAtIndex(10)->coordinate();
        QSignalSpy updated(track, &Track::trackPointUpdated);
        drag(handle, QPoint(50, 30));
        TRY_VERIFY(updated.count() > 0);
        const TrackPoint *moved = track->getTrackPointAtIndex(10);
        QVERIFY(moved->coordinate() != before);
        QVERIFY((m_map->fromCoordinate(*moved) - (m_map->fromCoordinate(before) + QPointF(50, 30))).manhattanLength()
                < 4);
        QCOMPARE(storedPoint(track, 10), QGeoCoordinate(moved->latitude(), moved->longitude()));
        TRY_COMPARE(handleItems().size(), 20);
        finishEditing(track);
    }

    // A 5,000-point track in editing makes at most 500 handles, the marked point among them.
    void handleLimit()
    {
        Track *track = editTrack(5000, 0.00001);
        m_map->setCenter(QGeoCoordinate(47.025, 8.025));
        m_map->setZoomLevel(12);
        track->setDrawingIndicatorIndex(2500);
        QTRY_VERIFY_WITH_TIMEOUT(markedHandle() && markedHandle()->property("pointIndex").toInt() == 2500, 20000);
        QTest::qWait(300);
        const int count = handleItems().size();
        QVERIFY2(count > 0 && count <= 500, qPrintable(QString::number(count)));
        finishEditing(track);
    }

    // List of points opens the dialog of the points; a row's Edit hides it for the point's
    // form, whose Close saves and brings it back; its Close ends it and the entry returns.
    void pointListDialog()
    {
        Track *track = editTrack(4, 0.001);
        MenuInfoItem *entry = menuEntry(Translator::instance()->strShowPointList());
        QVERIFY(entry);
        TRY_VERIFY(entry->visible());
        QSignalSpy lists(m_session.manager(), &AppManager::showTrackPointListDialog);
        entry->trigger();
        QCOMPARE(lists.count(), 1);
        QPointer<TrackPointListObject> list = lists.at(0).at(0).value<TrackPointListObject *>();
        QVERIFY(list);
        QPointer<QObject> dialog;
        TRY_VERIFY((dialog = m_session.page()->findChild<QObject *>(QStringLiteral("trackPointListDialog"))));
        TRY_VERIFY(dialog->property("opened").toBool());
        TRY_COMPARE(rows(dialog).size(), 4);
        QVERIFY(!entry->visible());
        QTest::qWait(300);
        m_session.saveScreenshot(QStringLiteral("track-point-list.png"));

        QSignalSpy forms(m_session.manager(), &AbstractManager::showFieldEdit);
        QQuickItem *menuButton = nullptr;
        const QList<QQuickItem *> buttons = descendantsNamed(dialog->property("contentItem").value<QQuickItem *>(),
                                                             QStringLiteral("trackPointMenuButton"));
        if (!buttons.isEmpty())
            menuButton = buttons.first();
        QVERIFY(menuButton);
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier,
                          menuButton->mapToScene(QPointF(menuButton->width() / 2, menuButton->height() / 2)).toPoint());
        TRY_COMPARE(list->popupMenuEntries()->count(), 2);
        QObject *menu = dialog->findChild<QObject *>(QStringLiteral("trackPointMenu"));
        QVERIFY(menu);
        TRY_VERIFY(menu->property("opened").toBool());
        QList<QQuickItem *> menuEntries;
        TRY_COMPARE((menuEntries = descendantsNamed(menu->property("contentItem").value<QQuickItem *>(),
                                                    QStringLiteral("trackPointMenuEntry")))
                        .size(),
                    2);
        // The entry as a click reaches it: the menu closes, then the entry is triggered.
        QVERIFY(QMetaObject::invokeMethod(menuEntries.at(0), "clicked"));
        TRY_COMPARE(forms.count(), 1);
        QCOMPARE(forms.at(0).at(0).toString(), Translator::instance()->strEditTrackPoints());
        TRY_VERIFY(!dialog->property("visible").toBool());
        auto *fields = forms.at(0).at(1).value<GenericFieldList *>();
        auto *menus = forms.at(0).at(2).value<MenuInfoItemList *>();
        QCOMPARE(fields->count(), 16);
        TRY_VERIFY(!menu->property("visible").toBool());
        QTest::qWait(1000);
        m_session.saveScreenshot(QStringLiteral("track-point-form.png"));
        fields->at(15)->setProperty("value", 321);
        menus->at(0)->trigger();
        TRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(track->getTrackPointAtIndex(0)->steps, 321);

        list->bottomMenus()->at(0)->trigger();
        TRY_VERIFY(dialog.isNull());
        TRY_VERIFY(list.isNull());
        QVERIFY(entry->visible());
        finishEditing(track);
    }

private:
    // A stored track of count points (step degrees apart, to the north-east of 47, 8) made
    // the track being drawn, as Draw track makes it.
    Track *editTrack(int count, double step)
    {
        auto *track = new Track(QDateTime::currentDateTimeUtc(), QStringLiteral("drawn"), QString(), 0, 0, -1);
        auto *segment = new TrackSegment();
        const QDateTime start = QDateTime(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC);
        for (int i = 0; i < count; ++i)
            segment->points().append(
                new TrackPoint(QGeoCoordinate(47.0 + i * step, 8.0 + i * step, 400.0), start.addSecs(i)));
        track->trackSegments()->append(segment);
        track->updatePointDistances();
        track->updateStatistics(true);
        track->update_trackPointsLoaded(true);
        track->update_waypointsLoaded(true);
        if (!DatabaseManager::instance()->saveCompleteTrack(track))
            qWarning("saveCompleteTrack failed");
        m_tracks->trackListSource()->append(track);
        m_tracks->editTrack(track);
        if (!QTest::qWaitFor([this]() { return m_tracks->editingMode() == TrackManager::EM_Editing; }, 20000))
            qWarning("the track did not become the edited one");
        return track;
    }

    void finishEditing(Track *track)
    {
        m_tracks->unloadTrack(track, true);
        TRY_COMPARE(handleItems().size(), 0);
    }

    QList<QQuickItem *> handleItems() const
    {
        return mainpagetest::childItemsNamed(m_map, QStringLiteral("trackPointHandle"));
    }

    QQuickItem *markedHandle() const
    {
        for (QQuickItem *item : handleItems()) {
            if (item->property("marked").toBool())
                return item;
        }
        return nullptr;
    }

    // The visible items of that name anywhere below parent.
    static QList<QQuickItem *> descendantsNamed(QQuickItem *parent, const QString &name)
    {
        QList<QQuickItem *> found;
        if (!parent)
            return found;
        for (QQuickItem *item : parent->childItems()) {
            if (item->objectName() == name && item->isVisible())
                found.append(item);
            found.append(descendantsNamed(item, name));
        }
        return found;
    }

    QList<QQuickItem *> rows(QObject *dialog) const
    {
        auto *content = dialog->property("contentItem").value<QQuickItem *>();
        return descendantsNamed(content, QStringLiteral("trackPointRow"));
    }

    MenuInfoItem *menuEntry(const QString &title) const
    {
        AppManager *manager = m_session.manager();
        for (MenuInfoItemList *list : {manager->allTopMenus(), manager->bottomMenus()}) {
            for (int row = 0; row < list->count(); ++row) {
                if (list->at(row)->title() == title)
                    return list->at(row);
            }
        }
        return nullptr;
    }

    // Presses the middle of the handle, moves by offset in steps and releases.
    void drag(QQuickItem *item, const QPoint &offset)
    {
        auto *shape = item->property("sourceItem").value<QQuickItem *>();
        const QPoint start = shape->mapToScene(QPointF(shape->width() / 2, shape->height() / 2)).toPoint();
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, start);
        const int steps = 6;
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(m_window, start + offset * step / steps, 20);
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, start + offset, 20);
    }

    // The latitude and longitude stored for the point at index of the track's one segment.
    static QGeoCoordinate storedPoint(Track *track, int index)
    {
        const QList<TrackPoint *> stored =
            DatabaseManager::instance()->loadSegmentPoints(track->trackSegments()->at(0)->dbRowId());
        const QGeoCoordinate position =
            index < stored.size() ? QGeoCoordinate(stored.at(index)->latitude(), stored.at(index)->longitude())
                                  : QGeoCoordinate();
        qDeleteAll(stored);
        return position;
    }

    mainpagetest::MainPageSession m_session;
    TrackManager *m_tracks = nullptr;
    GeoMap *m_map = nullptr;
    QQuickWindow *m_window = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestTrackPointsQml)

#include "tst_trackpointsqml.moc"
