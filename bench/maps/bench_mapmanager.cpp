// Automatic map switching runs on every change of the visible region, that is on every frame
// of a pan. Measures the map manager's switching over a list of many maps per region change (the
// worst case: the shown map leaves the view and no map of the list fits, so the whole list is
// walked), against a bare loop over plain structs doing the same box and zoom tests.
// Prints the mean time per change of each and their ratio (goals: within 2 times the bare
// loop, and well under 1 ms per change).
// Usage: bench_mapmanager [maps] [changes]   (defaults 2000 and 2000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGeoRectangle>
#include <QPointer>
#include <QTextStream>

#include <vector>

#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/maplayerengine.h"
#include "maps/mapmanager.h"
#include "settings/globalsettings.h"

namespace {

class StillEngine : public MapLayerEngine
{
public:
    QString getMapId() const override { return QStringLiteral("main"); }
    MapFileObject *getCurrentMap() const override { return m_current; }
    void setMap(MapFileObject *map, MapStyleObject *, const QList<MapFileObject *> &) override { m_current = map; }
    void setStyle(MapStyleObject *) override {}
    void unloadMap() override { m_current = nullptr; }
    void reloadStyle() override {}
    void reloadMap() override {}

private:
    QPointer<MapFileObject> m_current;
};

struct PlainMap {
    int loadedAsLayer;
    bool overlay;
    bool autoSwitching;
    int minZoom;
    int maxZoom;
    QGeoRectangle box;
};

QGeoRectangle boxAround(double latitude, double longitude, double halfSize)
{
    return QGeoRectangle(QGeoCoordinate(latitude + halfSize, longitude - halfSize),
                         QGeoCoordinate(latitude - halfSize, longitude + halfSize));
}

// Map i covers a small box far from the panned region, with every flag set, so that each test
// of the condition runs up to the box.
QGeoRectangle mapBox(int i)
{
    return boxAround(-60.0 + (i % 100) * 0.5, -170.0 + (i / 100) * 0.5, 0.2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int mapCount = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 2000;
    const int changes = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 2000;
    QTextStream out(stdout);

    GlobalSettings::instance()->set_automaticMapSwitching(true);
    MapManager manager(nullptr, nullptr);
    std::vector<PlainMap> plain;
    for (int i = 0; i < mapCount; ++i) {
        MapFileObject *map = MapFileObject::create(MapFileObject::MapType_Sqlite_MBTiles);
        map->setAutoMapSwitching(true);
        map->set_minZoom(1);
        map->set_maxZoom(20);
        map->set_boundingBox(mapBox(i));
        manager.addMapToList(map);
        plain.push_back({-1, false, true, 1, 20, mapBox(i)});
    }
    StillEngine engine;
    manager.addMapLayer(&engine);
    // The first map of the bench (after the built-in maps of an empty list) is shown, and the
    // pan leaves it at once.
    MapFileObject *shown = manager.mapFileListSource()->at(manager.mapFileListSource()->count() - mapCount);
    manager.loadMap(shown, MapManager::L_Main, QGeoCoordinate(45.0, 10.0), 10.0);
    plain.front().loadedAsLayer = 0;

    // Both runs pan the same way: the region moves by a little at each change.
    QElapsedTimer timer;
    timer.start();
    for (int c = 0; c < changes; ++c)
        manager.set_visibleRegion(boxAround(45.0 + c * 1e-4, 10.0, 0.05));
    const double managerMs = timer.nsecsElapsed() / 1e6 / changes;

    int found = 0;
    const double zoom = manager.mapZoom();
    timer.restart();
    for (int c = 0; c < changes; ++c) {
        const QGeoCoordinate center = boxAround(45.0 + c * 1e-4, 10.0, 0.05).center();
        if (plain.front().box.contains(center))
            continue;
        for (const PlainMap &map : plain) {
            if (map.loadedAsLayer >= 0 || map.overlay || !map.autoSwitching || zoom < map.minZoom || zoom > map.maxZoom
                || !map.box.contains(center))
                continue;
            ++found;
            break;
        }
    }
    const double plainMs = timer.nsecsElapsed() / 1e6 / changes;

    out << "maps " << mapCount << ", changes " << changes << ", found " << found << "\n";
    out << "autoSwitchMap per change: " << managerMs << " ms\n";
    out << "bare loop per change:     " << plainMs << " ms\n";
    out << "ratio: " << (plainMs > 0 ? managerMs / plainMs : 0.0) << " (goal: at most 2, and well under 1 ms)\n";
    return 0;
}
