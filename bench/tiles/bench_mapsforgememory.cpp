// The memory of a long session of the Mapsforge provider: 40,000 different tiles of the dense
// town (dense-town.map, made by the build) drawn one after the other by one renderer with the
// built-in theme, labels kept whole across borders and each tile encoded, as the provider draws
// them: the fixed square around the town's centre (densetownsquare.h) at zooms 22, 21, 20 and 19
// until 40,000 tiles are drawn.
//
// Prints the process's resident memory every 5,000 tiles and its growth from the 10,000th tile
// to the last (goal: flat, less than 16 MB; it grew with every tile while the record of labels
// crossing borders kept every drawn tile), with the tiles per second and the bytes of the
// encoded tiles.
// Usage: QT_QPA_PLATFORM=offscreen bench_mapsforgememory

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <cstdio>
#include <unistd.h>

#include "densetownsquare.h"
#include "genericonlinemap/mapsforgetilesupport.h"
#include "osmarender/osmarenderresources.h"

namespace {

const QString MAP = QStringLiteral(VORDANTHIS_TEST_MAPS "/dense-town.map");
const int TILES = 40000;
const int STEP = 5000;

// The resident memory of the process in megabytes.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

MFLatLong centre()
{
    const qint64 mapSize = MFMercatorProjection::getMapSize(16, 256);
    return MFLatLong(MFMercatorProjection::pixelYToLatitude((mapsforgetiles::CENTRE_Y + 0.5) * 256, mapSize),
                     MFMercatorProjection::pixelXToLongitude((mapsforgetiles::CENTRE_X + 0.5) * 256, mapSize));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("vordanthis.*.debug=false"));
    if (!QFile::exists(MAP)) {
        std::fprintf(stderr, "no dense town at %s\n", qPrintable(MAP));
        return 1;
    }
    initOsmarenderResources();

    QVector<MFTile> tiles;
    for (int zoom = 22; zoom >= 12 && tiles.size() < TILES; --zoom)
        tiles += denseTownSquareTiles(centre(), zoom);
    tiles.resize(qMin(tiles.size(), TILES));

    mapsforgetiles::DirectRenderer renderer(MAP);
    if (!renderer.opened) {
        std::fprintf(stderr, "the dense town does not open\n");
        return 1;
    }
    double atTenThousand = 0;
    qint64 bytes = 0;
    QElapsedTimer clock;
    clock.start();
    std::printf("tiles   resident MB\n%5d   %8.1f\n", 0, residentMegabytes());
    for (int i = 0; i < tiles.size(); ++i) {
        bytes += renderer.render(tiles.at(i)).size();
        if ((i + 1) % STEP != 0)
            continue;
        const double resident = residentMegabytes();
        std::printf("%5d   %8.1f\n", i + 1, resident);
        std::fflush(stdout);
        if (i + 1 == 10000)
            atTenThousand = resident;
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf("%d tiles in %.1f s (%.0f tiles/s), %.0f bytes per encoded tile\n", int(tiles.size()), seconds,
                tiles.size() / seconds, double(bytes) / qMax(1, int(tiles.size())));
    std::printf("GROWTH from 10,000 to %d tiles: %.1f MB (goal: less than 16 MB)\n", int(tiles.size()),
                residentMegabytes() - atTenThousand);
    return 0;
}
