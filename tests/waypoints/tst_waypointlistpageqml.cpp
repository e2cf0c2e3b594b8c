// The waypoint page of a track on the virtual display, opened through the application
// manager's showManageTrackWaypoints: the track's waypoints listed and sorted, the search
// field, the row pop-up with Copy, the editor through the form page, and leaving the page.

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "settings/units/unithandler.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "tracks/track.h"
#include "ui/translator.h"
#include "waypoints/sortedabstractwaypointlist.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/trackwaypointlist.h"
#include "waypoints/trackwaypointmanager.h"

class TestWaypointListPageQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        GlobalSettings::instance()->set_distanceMetric(UnitHandler::Metric);
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_track = new Track(QDateTime::currentDateTimeUtc(), QStringLiteral("Ridge walk"), QString(), 0, 0.0f, -1,
                            QColor(), 4, 1.0f, QString(), -1, this);
        m_track->update_loadedInMapType(Track::LT_Track);
        QVERIFY(DatabaseManager::instance()->saveTrack(m_track));
        const QList<QPair<QString, double>> points = {{"Lake", 900}, {"Summit", 2100}, {"Alm", 1400}};
        for (const auto &point : points) {
            auto *wp = new TrackWaypoint(QGeoCoordinate(47.0 + point.second / 10000.0, 11.0, point.second));
            wp->update_name(point.first);
            m_track->waypointsSource()->append(wp);
            QVERIFY(DatabaseManager::instance()->saveTrackWaypoint(wp, m_track->dbRowId()));
        }
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    // The page lists the track's waypoints by name; a sort entry reorders them; the search
    // field narrows them.
    void listedSortedSearched()
    {
        QPointer<QQuickItem> page = openPage();
        QVERIFY(page);
        QCOMPARE(page->property("title").toString(), Translator::instance()->strWaypoints() + ": Ridge walk");
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("waypointView"));
        QVERIFY(view);
        TRY_COMPARE(view->property("count").toInt(), 3);
        QCOMPARE(names(view), (QStringList{"Alm", "Lake", "Summit"}));
        auto *manager = qobject_cast<TrackWaypointManager *>(page->property("manager").value<QObject *>());
        QVERIFY(manager);
        QCOMPARE(manager->track(), m_track);

        // "Sort by altitude desc.", the last of the sort entries.
        manager->topMenus()->at(1)->subMenus()->at(9)->trigger();
        TRY_COMPARE(names(view), (QStringList{"Summit", "Alm", "Lake"}));

        auto *search = page->findChild<QQuickItem *>(QStringLiteral("waypointSearch"));
        QVERIFY(search);
        QVERIFY(!search->isVisible());
        manager->topMenus()->at(0)->trigger();
        TRY_VERIFY(search->isVisible());
        search->setProperty("text", QStringLiteral("al"));
        TRY_COMPARE(names(view), (QStringList{"Alm"}));
        search->setProperty("text", QString());
        TRY_COMPARE(view->property("count").toInt(), 3);
        manager->topMenus()->at(0)->trigger();
        closePage(page);
        QCOMPARE(m_track->waypointsSource()->count(), 3);
    }

    // Copy in a row's pop-up lists "Summit (2)"; Edit opens the form page, whose Close
    // returns to the list; deleting the copy (OK) removes its row.
    void popupCopyEditDelete()
    {
        QPointer<QQuickItem> page = openPage();
        QVERIFY(page);
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("waypointView"));
        TRY_COMPARE(view->property("count").toInt(), 3);
        auto *manager = qobject_cast<TrackWaypointManager *>(page->property("manager").value<QObject *>());
        manager->sortedWaypoints()->setSorting(SortedAbstractWaypointList::ST_Name, true);

        QQuickItem *summitRow = rowNamed(view, QStringLiteral("Summit"));
        QVERIFY(summitRow);
        QVERIFY(QMetaObject::invokeMethod(summitRow, "clicked"));
        auto *menu = page->findChild<QObject *>(QStringLiteral("waypointEntryMenu"));
        QVERIFY(menu);
        TRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(manager->popupMenuEntries()->count(), 2);
        auto *copy = page->findChild<QQuickItem *>(QStringLiteral("waypointCopyEntry"));
        QVERIFY(copy);
        QVERIFY(QMetaObject::invokeMethod(copy, "clicked"));
        TRY_COMPARE(view->property("count").toInt(), 4);
        TRY_COMPARE(names(view), (QStringList{"Alm", "Lake", "Summit", "Summit (2)"}));

        QQuickItem *copyRow = rowNamed(view, QStringLiteral("Summit (2)"));
        QVERIFY(QMetaObject::invokeMethod(copyRow, "clicked"));
        TRY_COMPARE(manager->popupMenuEntries()->count(), 2);
        QQuickItem *editEntry = nullptr;
        TRY_VERIFY((editEntry = popupEntry(page, Translator::instance()->strEdit())));
        QVERIFY(QMetaObject::invokeMethod(editEntry, "clicked"));
        TRY_VERIFY(currentPage() && currentPage()->objectName() == QLatin1String("fieldEditPage"));
        QCOMPARE(currentPage()->property("title").toString(), Translator::instance()->strEditWaypoint());
        auto *bottom = currentPage()->property("bottomMenus").value<MenuInfoItemList *>();
        QVERIFY(bottom);
        bottom->at(0)->trigger();
        TRY_COMPARE(currentPage(), page.data());

        TrackWaypoint *copied = m_track->waypointsSource()->at(3);
        QSignalSpy questions(m_session.manager(), &AbstractManager::showQuestionDialog);
        manager->askDeleteWaypoint(copied);
        QCOMPARE(questions.count(), 1);
        emit questions.first().first().value<QuestionObject *>()->finished(QuestionObject::R_Ok);
        TRY_COMPARE(view->property("count").toInt(), 3);
        closePage(page);
    }

private:
    QPointer<QQuickItem> openPage()
    {
        emit m_session.manager()->showManageTrackWaypoints(m_track, QGeoCoordinate(47.1, 11.0));
        QQuickItem *page = currentPage();
        if (!page || page->objectName() != QLatin1String("waypointListPage"))
            return nullptr;
        return page;
    }

    // Leaves the page by its back button or the manager's Close entry; the page destroys
    // its manager.
    void closePage(QPointer<QQuickItem> page)
    {
        QVERIFY(page);
        QPointer<QObject> manager = page->property("manager").value<QObject *>();
        auto *back = page->findChild<QQuickItem *>(QStringLiteral("waypointBackButton"));
        if (back && back->isVisible())
            QVERIFY(QMetaObject::invokeMethod(back, "clicked"));
        else
            qobject_cast<AbstractManager *>(manager.data())->bottomMenus()->at(0)->trigger();
        TRY_VERIFY(page.isNull());
        TRY_VERIFY(manager.isNull());
        QCOMPARE(currentPage(), m_page);
    }

    QQuickItem *currentPage() { return mainpagetest::currentPage(m_session.engine()); }

    // The pop-up's entry of the manager titled title.
    static QQuickItem *popupEntry(QQuickItem *page, const QString &title)
    {
        // Repeated entries are items of the pop-up's column, beside the page's own entries.
        auto *copy = page->findChild<QQuickItem *>(QStringLiteral("waypointCopyEntry"));
        if (!copy || !copy->parentItem())
            return nullptr;
        for (QQuickItem *entry : copy->parentItem()->childItems()) {
            if (entry->objectName() == QLatin1String("waypointPopupEntry")
                && entry->property("title").toString() == title)
                return entry;
        }
        return nullptr;
    }

    static QQuickItem *rowNamed(QQuickItem *view, const QString &name)
    {
        for (QQuickItem *row : mainpagetest::listRows(view, QStringLiteral("waypointRow"))) {
            auto *label = row->findChild<QQuickItem *>(QStringLiteral("waypointName"));
            if (label && label->property("text").toString() == name)
                return row;
        }
        return nullptr;
    }

    static QStringList names(QQuickItem *view)
    {
        QStringList result;
        for (QQuickItem *row : mainpagetest::listRows(view, QStringLiteral("waypointRow"))) {
            auto *label = row->findChild<QQuickItem *>(QStringLiteral("waypointName"));
            result << (label ? label->property("text").toString() : QString());
        }
        return result;
    }

    mainpagetest::MainPageSession m_session;
    QQuickItem *m_page = nullptr;
    Track *m_track = nullptr;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestWaypointListPageQml)

#include "tst_waypointlistpageqml.moc"
