// Measures, on a full-HD window of cached numbered tiles:
// - frames per second while the map pans a fixed distance every frame, and the number of
//   frames drawn while some visible tile was not there yet (goal: none);
// - the time and the number of frames from a zoom change until every visible tile of the
//   new zoom is drawn from memory (goal: the first frame).
// Run on a display (for example under xvfb-run); prints one line per measurement.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "platform/location/geomap.h"
#include "platform/location/geomapplugin.h"
#include "platform/location/geoserviceregistry.h"
#include "testtileengine.h"

namespace {

constexpr int PAN_FRAMES = 600;
constexpr qreal PAN_STEP = 6.0;
constexpr int ZOOM_ROUNDS = 20;

void waitUntil(const std::function<bool()> &condition, int timeoutMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    qmlRegisterType<GeoMap>("bench.location", 1, 0, "GeoMap");
    qmlRegisterType<GeoMapPlugin>("bench.location", 1, 0, "GeoMapPlugin");
    GeoServiceRegistry::registerFactory(std::make_unique<TestTileFactory>());

    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1920, 1080);
    QQmlComponent component(view.engine());
    component.setData("import QtQuick 2.15\nimport bench.location 1.0\n"
                      "Item { GeoMapPlugin { id: p; name: \"testtiles\" }\n"
                      "  GeoMap { objectName: \"map\"; anchors.fill: parent; plugin: p; zoomLevel: 12 } }\n",
                      QUrl());
    QObject *root = component.create();
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    view.setContent(QUrl(), &component, root);
    view.show();
    auto *map = root->findChild<GeoMap *>(QStringLiteral("map"));
    int swapped = 0;
    QObject::connect(&view, &QQuickWindow::frameSwapped, map, [&swapped]() { ++swapped; });
    // Waits for a frame drawn after the last change and then for all of its tiles.
    auto settle = [&]() {
        const int before = swapped;
        waitUntil([&]() {
            if (swapped <= before + 1)
                view.update();
            return swapped > before + 1 && map->tilesComplete();
        });
    };
    map->setCenter(QGeoCoordinate(47.37, 8.54));
    settle();

    // Warm-up: pan the path once so every tile of it is in the cache, and visit zoom 13.
    const QGeoCoordinate start = map->center();
    for (int i = 0; i <= PAN_FRAMES; i += 20) {
        map->pan(20 * PAN_STEP, 0);
        settle();
    }
    map->setCenter(start);
    settle();
    map->setZoomLevel(13);
    settle();
    map->setZoomLevel(12);
    settle();

    auto *engine = static_cast<TestTileEngine *>(map->engine());
    const int askedBefore = engine->fetcher()->asked.size();
    // Panning: one step per swapped frame.
    int frames = 0;
    int incompleteFrames = 0;
    QElapsedTimer clock;
    auto panConnection = QObject::connect(&view, &QQuickWindow::frameSwapped, map, [&]() {
        if (frames >= PAN_FRAMES)
            return;
        if (!map->tilesComplete())
            ++incompleteFrames;
        ++frames;
        map->pan(PAN_STEP, 0);
    });
    clock.start();
    map->pan(PAN_STEP, 0);
    waitUntil([&]() { return frames >= PAN_FRAMES; });
    const qint64 panMs = clock.elapsed();
    QObject::disconnect(panConnection);
    std::printf("bench_geomap pan: %d frames in %lld ms = %.1f fps, %d frames with a missing tile, %d tiles "
                "fetched\n",
                frames, static_cast<long long>(panMs), frames * 1000.0 / qMax<qint64>(1, panMs), incompleteFrames,
                int(engine->fetcher()->asked.size()) - askedBefore);

    // Zoom change to a complete frame from memory.
    map->setCenter(start);
    settle();
    qint64 totalMs = 0;
    int totalFrames = 0;
    int worstFrames = 0;
    for (int round = 0; round < ZOOM_ROUNDS; ++round) {
        int framesUntilComplete = 0;
        bool done = false;
        qint64 doneAt = 0;
        auto connection = QObject::connect(&view, &QQuickWindow::frameSwapped, map, [&]() {
            if (done)
                return;
            ++framesUntilComplete;
            if (map->tilesComplete()) {
                done = true;
                doneAt = clock.elapsed();
            }
        });
        clock.restart();
        map->setZoomLevel(round % 2 == 0 ? 13 : 12);
        waitUntil([&]() { return done; });
        QObject::disconnect(connection);
        settle();
        totalMs += doneAt;
        totalFrames += framesUntilComplete;
        worstFrames = qMax(worstFrames, framesUntilComplete);
    }
    std::printf("bench_geomap zoom: %.1f ms and %.2f frames on average from a zoom change to a complete frame "
                "(worst %d frames)\n",
                double(totalMs) / ZOOM_ROUNDS, double(totalFrames) / ZOOM_ROUNDS, worstFrames);
    return 0;
}
