// The statistics page on the virtual display, opened through the track manager's
// showStatisticsForTrack: the rows of a synthetic track, the search text narrowing them, and
// leaving the page by the manager's Close entry.

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/qmlregistration.h"
#include "core/storage/databasemanager.h"
#include "media/statshelperobject.h"
#include "media/statsmanager.h"
#include "settings/globalsettings.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "trackbuilder.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "ui/translator.h"

class TestStatsPageQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_manager = m_session.manager();

        TrackBuilder builder(this);
        TrackPoint *first = builder.point(0, 0, 100);
        first->bpm = 110;
        builder.point(1200, 600000, 150)->bpm = 120;
        m_track = builder.track();
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    void pageListsAndFiltersTheRows_data()
    {
        QTest::addColumn<bool>("withHelper");
        QTest::newRow("track only") << false;
        QTest::newRow("track and helper") << true;
    }

    void pageListsAndFiltersTheRows()
    {
        QFETCH(bool, withHelper);
        StatsHelperObject helper;
        if (withHelper)
            emit m_manager->trackManager()->showStatisticsForTrack(m_track, &helper);
        else
            emit m_manager->trackManager()->showStatisticsForTrack(m_track);
        QPointer<QQuickItem> page = mainpagetest::currentPage(m_session.engine());
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("statsPage"));
        QCOMPARE(page->property("title").toString(), Translator::instance()->strStats());
        auto *stats = page->property("statsManager").value<StatsManager *>();
        QVERIFY(stats);
        QCOMPARE(stats->track(), m_track.data());
        QCOMPARE(stats->pointCount(), 2);

        // Rows 1 to 17, the four heart-rate rows and the two slopes.
        auto *view = page->findChild<QQuickItem *>(QStringLiteral("statsView"));
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(view->property("count").toInt(), 23, 30000);
        const QList<QQuickItem *> rows = mainpagetest::listRows(view, QStringLiteral("statsRow"));
        QVERIFY(!rows.isEmpty());
        auto *label = rows.first()->findChild<QQuickItem *>(QStringLiteral("statsRowLabel"));
        QCOMPARE(label->property("text").toString(), Translator::instance()->strStartTime());

        auto *search = page->findChild<QQuickItem *>(QStringLiteral("statsSearch"));
        QVERIFY(search && !search->isVisible());
        stats->topMenus()->at(0)->trigger();
        TRY_VERIFY(search->isVisible());
        search->setProperty("text", QStringLiteral("bpm"));
        TRY_COMPARE(view->property("count").toInt(), 3);
        search->setProperty("text", QStringLiteral("ASCENT"));
        TRY_COMPARE(view->property("count").toInt(), 2);

        stats->bottomMenus()->at(0)->trigger();
        TRY_VERIFY(page.isNull());
        QCOMPARE(mainpagetest::currentPage(m_session.engine()), m_page.data());
    }

    // A track listed but not shown on the map holds no points: its Statistics entry shows the
    // figures of its stored points all the same, and the listed track stays without them.
    void offMapTrackShowsItsFigures()
    {
        TrackBuilder builder;
        for (int i = 0; i < 25; ++i)
            builder.point(i == 0 ? 0 : 1000, 300000, 400 + 10 * i);
        Track *track = builder.track();
        track->updatePointDistances();
        track->updateStatistics(true);
        const float listedDistance = track->distance();
        QVERIFY(listedDistance > 23000);
        QVERIFY(mainpagetest::triggerEntryOfListedTrack(m_manager, track, Translator::instance()->strStats()));

        QPointer<QQuickItem> page = mainpagetest::currentPage(m_session.engine());
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("statsPage"));
        auto *stats = page->property("statsManager").value<StatsManager *>();
        QVERIFY(stats);
        QCOMPARE(stats->pointCount(), 25);
        QVERIFY(qAbs(stats->distanceUp() + stats->distanceDown() - double(listedDistance)) < 1.0);
        QVERIFY(!track->trackPointsLoaded());
        QCOMPARE(track->trackSegments()->count(), 0);

        stats->bottomMenus()->at(0)->trigger();
        TRY_VERIFY(page.isNull());
        m_manager->trackManager()->trackListSource()->remove(track);
    }

private:
    mainpagetest::MainPageSession m_session;
    QPointer<QQuickItem> m_page;
    AppManager *m_manager = nullptr;
    QPointer<Track> m_track;
};

QTEST_MAIN(TestStatsPageQml)
#include "tst_statspageqml.moc"
