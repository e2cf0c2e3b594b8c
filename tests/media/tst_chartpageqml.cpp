// The chart page and the altitude profile overlay on the virtual display: the page opened
// through the track manager's showChartForTrack draws the line of a synthetic climb and tells
// its helper when it closes; a click on the profile moves the map to the clicked sample; the
// map page shows the overlay of the current route while the track manager asks for it.

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QXYSeries>
#include <QTest>

#include <cmath>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "maps/mapmanager.h"
#include "media/altitudeprofilemanager.h"
#include "media/charthelperobject.h"
#include "media/chartmanager.h"
#include "settings/globalsettings.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "trackbuilder.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "ui/translator.h"

namespace {

QPointF chartPosition(QQuickItem *chartView, const QPointF &value, QtCharts::QAbstractSeries *series)
{
    QPointF position;
    QMetaObject::invokeMethod(chartView, "mapToPosition", Q_RETURN_ARG(QPointF, position), Q_ARG(QPointF, value),
                              Q_ARG(QtCharts::QAbstractSeries *, series));
    return chartView->mapToScene(position);
}

// Whether a pixel within two of `at` has nearly the colour `color`.
bool colourNear(const QImage &image, const QPointF &at, const QColor &color)
{
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            const QPoint p(int(at.x()) + dx, int(at.y()) + dy);
            if (!image.rect().contains(p))
                continue;
            const QColor c = image.pixelColor(p);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green())
                    + std::abs(c.blue() - color.blue())
                < 60)
                return true;
        }
    }
    return false;
}

// A climb of 40 points, 250 m and a minute apart, 15 m higher each, with its distances and
// statistics.
Track *climb(QObject *parent = nullptr)
{
    TrackBuilder builder(parent);
    for (int i = 0; i < 40; ++i)
        builder.point(i == 0 ? 0 : 250, 60000, 400 + 15 * i);
    builder.track()->updatePointDistances();
    builder.track()->updateStatistics(true);
    return builder.track();
}

} // namespace

class TestChartPageQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        GlobalSettings::instance()->set_chartXAxisMode(ChartConstants::X_Distance);
        GlobalSettings::instance()->set_chartYAxisMode(ChartConstants::Y_Altitude);
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_manager = m_session.manager();

        m_track = climb(this);
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    void chartPageDrawsTheClimb()
    {
        ChartHelperObject helper;
        QSignalSpy finished(&helper, &ChartHelperObject::finished);
        emit m_manager->trackManager()->showChartForTrack(m_track, &helper);
        QPointer<QQuickItem> page = mainpagetest::currentPage(m_session.engine());
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("chartManagePage"));
        QCOMPARE(page->property("title").toString(), Translator::instance()->strGraph());
        auto *chart = page->property("chartManager").value<ChartManager *>();
        QVERIFY(chart);
        QCOMPARE(chart->track(), m_track.data());
        auto *series = page->property("series").value<QtCharts::QAbstractSeries *>();
        auto *xy = qobject_cast<QtCharts::QXYSeries *>(series);
        QVERIFY(xy);
        QTRY_VERIFY_WITH_TIMEOUT(xy->count() > 10, 30000);

        auto *chartView = page->property("chartView").value<QQuickItem *>();
        QVERIFY(chartView);
        QQuickWindow *window = chartView->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QPointF middle = xy->at(xy->count() / 2);
        const QPointF at = chartPosition(chartView, middle, series);
        QTRY_VERIFY_WITH_TIMEOUT(colourNear(window->grabWindow(), at, xy->color()), 10000);

        // The options form's save redraws the page.
        GlobalSettings::instance()->set_chartYAxisMode(ChartConstants::Y_Speed);
        emit chart->requestChartRedraw();
        TRY_COMPARE(xy->at(xy->count() - 1).y(), 15.0);
        GlobalSettings::instance()->set_chartYAxisMode(ChartConstants::Y_Altitude);

        chart->bottomMenus()->at(0)->trigger();
        TRY_VERIFY(page.isNull());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(mainpagetest::currentPage(m_session.engine()), m_page.data());
    }

    // A track listed but not shown on the map holds no points: its Graph entry draws its
    // stored points from a copy that goes with the page; the listed track stays without them.
    void offMapTrackIsCharted()
    {
        Track *track = climb();
        QVERIFY(mainpagetest::triggerEntryOfListedTrack(m_manager, track, Translator::instance()->strGraph()));

        QPointer<QQuickItem> page = mainpagetest::currentPage(m_session.engine());
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("chartManagePage"));
        auto *chart = page->property("chartManager").value<ChartManager *>();
        QVERIFY(chart);
        const QPointer<Track> shown = chart->track();
        QVERIFY(shown);
        QCOMPARE(shown->dbRowId(), track->dbRowId());
        QCOMPARE(shown->getTrackPointCount(), 40);
        auto *xy = qobject_cast<QtCharts::QXYSeries *>(page->property("series").value<QtCharts::QAbstractSeries *>());
        QVERIFY(xy);
        QTRY_VERIFY_WITH_TIMEOUT(xy->count() > 10, 30000);
        QVERIFY(xy->at(xy->count() - 1).y() > 900.0);
        QVERIFY(!track->trackPointsLoaded());

        chart->bottomMenus()->at(0)->trigger();
        TRY_VERIFY(page.isNull());
        TRY_VERIFY(shown.isNull());
        m_manager->trackManager()->trackListSource()->remove(track);
    }

    void profileClickMovesTheMap()
    {
        QQmlComponent component(&m_session.engine(), QUrl("qrc:/qml/AltitudeProfileOverlayControl.qml"));
        QVariantMap properties{{"appManager", QVariant::fromValue<QObject *>(m_manager)},
                               {"track", QVariant::fromValue<QObject *>(m_track)},
                               {"referenceObject", QVariant::fromValue<QObject *>(m_manager->mapManager())},
                               {"referencePoint", QVariant::fromValue(QGeoCoordinate(10, 10))},
                               {"width", 800},
                               {"height", 240}};
        QObject *created = component.createWithInitialProperties(properties);
        QVERIFY2(created, qPrintable(component.errorString()));
        auto *overlay = qobject_cast<QQuickItem *>(created);
        overlay->setParentItem(m_page);
        auto *profile = overlay->property("profileManager").value<AltitudeProfileManager *>();
        QVERIFY(profile);
        QTRY_VERIFY_WITH_TIMEOUT(profile->profilePoints().size() > 10, 30000);

        auto *chartView = overlay->property("chartView").value<QQuickItem *>();
        auto *series = overlay->property("profileSeries").value<QtCharts::QAbstractSeries *>();
        QQuickWindow *window = chartView->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const int index = profile->profilePoints().size() / 3;
        const QPointF at = chartPosition(chartView, profile->profilePoints().at(index), series);
        QTest::qWait(200);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
        const QGeoCoordinate expected = profile->profileCoordinates().at(index);
        TRY_VERIFY(m_manager->mapManager()->mapCenter().distanceTo(expected) < 1);

        // The marker follows the map centre.
        auto *marker =
            qobject_cast<QtCharts::QXYSeries *>(overlay->property("markerSeries").value<QtCharts::QAbstractSeries *>());
        QVERIFY(marker);
        TRY_COMPARE(marker->at(0), profile->profilePoints().at(index));
        delete overlay;
    }

    // Each time Route altitude profile shows it, the map page's overlay is made with the current
    // route, the application manager and the map manager, and follows the map centre; it goes
    // when the profile is hidden.
    void mapPageShowsTheRouteProfile()
    {
        Track *route = climb();
        QVERIFY(DatabaseManager::instance()->saveCompleteTrack(route));
        TrackManager *tracks = m_manager->trackManager();
        tracks->trackListSource()->append(route);
        GlobalSettings::instance()->update_lastRouteId(route->dbRowId());
        MapManager *maps = m_manager->mapManager();

        for (int showing = 0; showing < 2; ++showing) {
            tracks->update_isAltitudeProfileVisible(true);
            QPointer<QQuickItem> overlay;
            TRY_VERIFY((overlay = m_page->findChild<QQuickItem *>(QStringLiteral("altitudeProfileOverlay"))));
            QCOMPARE(overlay->property("track").value<Track *>(), route);
            QCOMPARE(overlay->property("appManager").value<AppManager *>(), m_manager);
            QCOMPARE(overlay->property("referenceObject").value<QObject *>(), maps);
            auto *profile = overlay->property("profileManager").value<AltitudeProfileManager *>();
            QVERIFY(profile);
            QTRY_VERIFY_WITH_TIMEOUT(profile->profilePoints().size() > 10, 30000);

            const QGeoCoordinate centre(46.5 + showing, 9.5);
            maps->set_mapCenter(centre);
            TRY_VERIFY(overlay->property("referencePoint").value<QGeoCoordinate>().distanceTo(centre) < 1000);

            tracks->update_isAltitudeProfileVisible(false);
            TRY_VERIFY(overlay.isNull());
        }
        GlobalSettings::instance()->update_lastRouteId(0);
    }

private:
    mainpagetest::MainPageSession m_session;
    QPointer<QQuickItem> m_page;
    AppManager *m_manager = nullptr;
    QPointer<Track> m_track;
};

QTEST_MAIN(TestChartPageQml)
#include "tst_chartpageqml.moc"
