// The track lines on the map: a CustomMapPolyline on the virtual display follows its track's
// points and its colours of the heights come and go while it is shown, and the main map page
// draws the tracks on the map, down to a dropped ".GPX" file.

#include <QApplication>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/appmanager.h"
#include "elevation/custommappolyline.h"
#include "numberedtiles.h"
#include "platform/location/geomap.h"
#include "platform/location/geoserviceregistry.h"
#include "settings/globalsettings.h"
#include "support/mainpagesession.h"
#include "support/testpaths.h"
#include "support/testwait.h"
#include "testtileengine.h"
#include "tracks/track.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/tracksegment.h"
#include "tracks/tracksegmentlist.h"

class TestTrackLinesQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        GeoServiceRegistry::registerFactory(std::make_unique<TestTileFactory>());
        QVERIFY(m_session.start());
        TRY_VERIFY(!m_session.manager()->trackManager()->isLoadingTracks());
    }

    void cleanupTestCase() { m_session.stop(); }

    // The line follows added (at the end and inside), removed, updated and reloaded points;
    // the grabbed window shows it where the points are.
    void lineFollowsTrack()
    {
        QQuickView view;
        CustomMapPolyline *line = nullptr;
        GeoMap *map = nullptr;
        showLineOnMap(view, &line, &map);
        QVERIFY(!QTest::currentTestFailed());

        Track track(QDateTime::currentDateTimeUtc(), QStringLiteral("Line"), QString(), 0, 0, 0);
        auto *segment = new TrackSegment();
        segment->points().append(new TrackPoint(QGeoCoordinate(0, -80)));
        segment->points().append(new TrackPoint(QGeoCoordinate(0, 0)));
        track.trackSegments()->append(segment);
        line->setTrack(&track);
        QCOMPARE(line->pathLength(), 2);
        QVERIFY(lineAt(view, map, QGeoCoordinate(0, -40)));
        QVERIFY(!lineAt(view, map, QGeoCoordinate(0, 40)));

        // Appended at the end: the path grows by one without a rebuild.
        segment->points().append(new TrackPoint(QGeoCoordinate(0, 80)));
        emit track.trackPointAdded(QGeoCoordinate(0, 80), 2);
        QCOMPARE(line->pathLength(), 3);
        QVERIFY(lineAt(view, map, QGeoCoordinate(0, 40)));

        // Inserted inside: the line now bends north through (45, -40).
        emit track.trackPointAdded(QGeoCoordinate(45, -40), 1);
        QCOMPARE(line->pathCoordinates().at(1), QGeoCoordinate(45, -40));
        QVERIFY(!lineAt(view, map, QGeoCoordinate(0, -40)));

        emit track.trackPointUpdated(QGeoCoordinate(-45, -40), 1);
        QCOMPARE(line->pathCoordinates().at(1), QGeoCoordinate(-45, -40));

        emit track.trackPointRemoved(1);
        QCOMPARE(line->pathLength(), 3);
        QVERIFY(lineAt(view, map, QGeoCoordinate(0, -40)));

        // Reloaded from the track: what the track holds, nothing else.
        delete segment->points().takeLast();
        emit track.trackReloadPath();
        QCOMPARE(line->pathLength(), 2);
        QVERIFY(!lineAt(view, map, QGeoCoordinate(0, 40)));

        line->setTrack(nullptr);
        QCOMPARE(line->pathLength(), 0);
    }

    // Turned on while the line is shown, the colours of the heights replace the line colour at
    // once, at the line's width, from the lowest point to the highest; a point without a height
    // keeps the line colour. Turned off, the line is drawn in its colour again.
    void elevationColoursWhileShown()
    {
        QQuickView view;
        CustomMapPolyline *line = nullptr;
        GeoMap *map = nullptr;
        showLineOnMap(view, &line, &map);
        QVERIFY(!QTest::currentTestFailed());

        Track track(QDateTime::currentDateTimeUtc(), QStringLiteral("Climb"), QString(), 0, 0, 0);
        auto *segment = new TrackSegment();
        segment->points().append(new TrackPoint(QGeoCoordinate(0, -80, 100)));
        segment->points().append(new TrackPoint(QGeoCoordinate(0, -40, 600)));
        segment->points().append(new TrackPoint(QGeoCoordinate(0, 0, 1100)));
        segment->points().append(new TrackPoint(QGeoCoordinate(0, 40)));
        segment->points().append(new TrackPoint(QGeoCoordinate(0, 80, 1100)));
        track.trackSegments()->append(segment);
        line->setTrack(&track);
        QVERIFY(NumberedTiles::near(colourAt(view, map, QGeoCoordinate(0, -60)), QColor("#ff00ff"), 8));

        line->setElevationColored(true);
        const QColor low = CustomMapPolyline::elevationColor(100, 100, 1100);
        const QColor high = CustomMapPolyline::elevationColor(1100, 100, 1100);
        QVERIFY(low != high);
        QVERIFY(NumberedTiles::near(colourAt(view, map, QGeoCoordinate(0, -60)), low, 8));
        QVERIFY(NumberedTiles::near(colourAt(view, map, QGeoCoordinate(0, 20)), high, 8));
        QVERIFY(NumberedTiles::near(colourAt(view, map, QGeoCoordinate(0, 60)), QColor("#ff00ff"), 8));
        // At the line's width: 3 pixels off its middle still on it.
        const QPointF middle = map->fromCoordinate(QGeoCoordinate(0, -60), false);
        QVERIFY(NumberedTiles::near(view.grabWindow().pixelColor((middle + QPointF(0, 3)).toPoint()), low, 8));

        line->setElevationColored(false);
        QVERIFY(NumberedTiles::near(colourAt(view, map, QGeoCoordinate(0, -60)), QColor("#ff00ff"), 8));
        QVERIFY(NumberedTiles::near(colourAt(view, map, QGeoCoordinate(0, 20)), QColor("#ff00ff"), 8));
        line->setTrack(nullptr);
    }

    // A dropped ".GPX" file is imported through the application manager; loading the track
    // draws it on the main map in the default colour of its role and its width.
    void droppedFileDrawnOnMainMap()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("MEADOW.GPX"));
        QVERIFY(QFile::copy(testpaths::source(VORDANTHIS_TEST_DATA "/tracks/import/plain.gpx"), path));
        TrackManager *tracks = m_session.manager()->trackManager();
        m_session.manager()->processImportUrls({QUrl::fromLocalFile(path)});
        TRY_COMPARE(tracks->trackListSource()->count(), 1);
        Track *track = tracks->trackListSource()->at(0);
        QCOMPARE(track->name(), QStringLiteral("Meadow"));

        auto *lines = m_session.page()->findChild<QQuickItem *>(QStringLiteral("loadedTrackLines"));
        QVERIFY(lines);
        QCOMPARE(lines->property("count").toInt(), 0);
        tracks->loadTrack(track, Track::LT_Route, -1, false);
        TRY_COMPARE(lines->property("count").toInt(), 1);
        QObject *line = nullptr;
        QMetaObject::invokeMethod(lines, "itemAt", Q_RETURN_ARG(QObject *, line), Q_ARG(int, 0));
        auto *polyline = qobject_cast<CustomMapPolyline *>(line);
        QVERIFY(polyline);
        QCOMPARE(polyline->pathLength(), 3);
        QCOMPARE(polyline->lineColor(), GlobalSettings::instance()->defaultRouteColor());
        QCOMPARE(polyline->lineWidth(), qreal(track->line_width()));
        tracks->unloadTrack(track, true);
        TRY_COMPARE(lines->property("count").toInt(), 0);
        QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n')));
    }

private:
    // A map of the whole world on the view, with a magenta line 9 pixels wide and no track.
    static void showLineOnMap(QQuickView &view, CustomMapPolyline **line, GeoMap **map)
    {
        view.setResizeMode(QQuickView::SizeViewToRootObject);
        auto *component = new QQmlComponent(view.engine(), &view);
        component->setData("import QtQuick 2.15\nimport QtPositioning 5.15\nimport vordanthis.ui 1.0\n"
                           "Item { width: 512; height: 512\n"
                           "  GeoMapPlugin { id: testPlugin; name: \"testtiles\" }\n"
                           "  GeoMap { objectName: \"map\"; anchors.fill: parent; plugin: testPlugin; zoomLevel: 2\n"
                           "    center: QtPositioning.coordinate(0, 0)\n"
                           "    CustomMapPolyline { objectName: \"line\"; lineWidth: 9; lineColor: \"#ff00ff\" }\n"
                           "  }\n"
                           "}\n",
                           QUrl());
        QObject *root = component->create();
        QVERIFY2(root, qPrintable(component->errorString()));
        view.setContent(QUrl(), component, root);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        *line = root->findChild<CustomMapPolyline *>(QStringLiteral("line"));
        *map = root->findChild<GeoMap *>(QStringLiteral("map"));
        QVERIFY(*line && *map);
    }

    // The colour the grabbed window shows at the coordinate.
    static QColor colourAt(QQuickView &view, GeoMap *map, const QGeoCoordinate &coordinate)
    {
        QTest::qWait(50);
        const QImage frame = view.grabWindow();
        return frame.pixelColor(map->fromCoordinate(coordinate, false).toPoint());
    }

    // Whether the grabbed window shows the magenta line at the coordinate.
    static bool lineAt(QQuickView &view, GeoMap *map, const QGeoCoordinate &coordinate)
    {
        QTest::qWait(50);
        const QImage frame = view.grabWindow();
        const QPointF point = map->fromCoordinate(coordinate, false);
        return NumberedTiles::near(frame.pixelColor(point.toPoint()), QColor("#ff00ff"), 8);
    }

    mainpagetest::MainPageSession m_session;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestTrackLinesQml)

#include "tst_tracklinesqml.moc"
