// Measures:
// - the memory tile cache's get() of a decoded tile (goal: well under 0.05 ms), also with
//   night mode on (goal: within 1.5x of night mode off), and of an encoded tile that must
//   be decoded first;
// - tiles per second from the loopback tile server through the whole engine path (tiled
//   map -> engine -> fetcher -> network reply -> cache -> tiled map), against the same
//   number of plain GET requests with decoding on the same network access manager (goal:
//   within 1.2x), in wall and in CPU time of the process (the server runs in it too). The
//   engine keeps what it decodes: the tiled map holds the textures of its visible tiles and,
//   once they leave the view, up to its budget of recently visible ones (32 MB, 128 tiles of
//   256 px); the texture cache's budget (16 tiles) is a part of those. So the plain GETs that
//   the ratios use keep their images the same way: each round's grid while it arrives, then
//   the last 128 tiles of it. Fresh memory for a kept image costs page faults and cache misses
//   that an image dropped at once never pays; both sides print their minor page faults per
//   tile, and the line of GETs that drop each image is printed for comparison;
// - the tiled map's work of one redraw of a full-HD view (texture or stand-in of every
//   visible tile, as the map item asks) with 40 tiles missing against none (goal: within
//   1.5x).
// Prints one line per measurement and the three ratios.

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <deque>
#include <memory>
#include <sys/resource.h>

#include "genericonlinemap/defaultmappluginglobalsettings.h"
#include "genericonlinemap/qgeocustomtilecache.h"
#include "genericonlinemap/qgeotiledmappingmanagerenginegenericonlinemap.h"
#include "genericonlinemap/qgeotilefetchergenericonlinemap.h"
#include "genericonlinemap/sharednetworkaccessmanager.h"
#include "platform/location/geotiledmap.h"
#include "support/fakehttpserver.h"

namespace {

constexpr int CACHE_GETS = 200000;
constexpr int DECODE_GETS = 2000;
constexpr int GRID = 16;
constexpr int ROUNDS = 4;
// The tiled map's budget for recently visible tiles (32 MB) in tiles of 256 px.
constexpr int RECENT_TILES = 32 * 1024 * 1024 / (256 * 256 * 4);

// CPU time of the whole process (all threads), in milliseconds.
double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Minor page faults of the process so far.
long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

QByteArray png(const QColor &colour)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    for (int i = 0; i < 256; i += 8)
        image.setPixel(i, i, qRgb(i, 255 - i, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TileMapSnapshot onlineMap(const QString &urlTemplate)
{
    TileMapSnapshot map;
    map.valid = true;
    map.mapType = TileMapSnapshot::MT_Online;
    map.mapFilePath = urlTemplate;
    return map;
}

void benchCache(DefaultMapPluginGlobalSettings *settings)
{
    QGeoCustomTileCache cache(settings);
    cache.setMap(onlineMap(QString()), TileStyleSnapshot(), 1, {});
    const GeoTileSpec spec(QStringLiteral("genericonlinemap"), 0, 10, 500, 300, 1);
    const QByteArray bytes = png(Qt::darkGreen);
    cache.insert(spec, bytes, QStringLiteral("png"));
    cache.get(spec);

    double msPerGet[2] = {0.0, 0.0};
    for (const bool night : {false, true}) {
        settings->set_nightModeEnabled(night);
        const int gets = CACHE_GETS;
        QElapsedTimer clock;
        clock.start();
        int found = 0;
        for (int i = 0; i < gets; ++i)
            found += cache.get(spec) ? 1 : 0;
        const double ms = clock.nsecsElapsed() / 1e6 / gets;
        msPerGet[night ? 1 : 0] = ms;
        std::printf("memory cache get, decoded hit%s: %.5f ms per get (%d of %d found)\n", night ? ", night mode" : "",
                    ms, found, gets);
    }
    settings->set_nightModeEnabled(false);
    std::printf("RATIO night mode get / day get: %.2f (goal 1.5)\n", msPerGet[1] / qMax(1e-9, msPerGet[0]));

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < DECODE_GETS; ++i) {
        const GeoTileSpec other(QStringLiteral("genericonlinemap"), 0, 10, i, 0, 1);
        cache.insert(other, bytes, QStringLiteral("png"));
        cache.get(other);
    }
    std::printf("memory cache insert and first get (PNG decode): %.4f ms per tile\n",
                clock.nsecsElapsed() / 1e6 / DECODE_GETS);
}

QSet<GeoTileSpec> grid(int zoom, int version, int offset)
{
    QSet<GeoTileSpec> specs;
    for (int x = 0; x < GRID; ++x) {
        for (int y = 0; y < GRID; ++y)
            specs.insert(GeoTileSpec(QStringLiteral("genericonlinemap"), 0, zoom, offset + x, offset + y, version));
    }
    return specs;
}

void benchEnginePath(FakeHttpServer &server)
{
    const QByteArray tile = png(Qt::darkBlue);
    const QString base = server.url(QStringLiteral("/")).toString();

    // Plain GETs: what the server and the network access manager give, without decoding, with
    // each tile decoded and dropped, and with each tile decoded and kept as the map keeps its
    // tiles (see the top of the file).
    enum Plain {
        P_Bytes,
        P_Dropped,
        P_Kept
    };
    double plainKeptRate = 0.0;
    double plainKeptCpuMs = 0.0;
    double plainDroppedRate = 0.0;
    double plainDroppedCpuMs = 0.0;
    for (const Plain kind : {P_Bytes, P_Dropped, P_Kept}) {
        QNetworkAccessManager *manager = getSharedNetworkAccessManager();
        int done = 0;
        const int total = GRID * GRID * ROUNDS;
        std::deque<QImage> kept;
        for (int i = 0; i < total; ++i)
            server.setResponse(QStringLiteral("/plain%1/%2.png").arg(kind).arg(i),
                               FakeHttpResponse::ok(tile, "image/png"));
        const long faults = minorFaults();
        const double cpu = processCpuMs();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < total; ++i) {
            QNetworkReply *reply =
                manager->get(QNetworkRequest(QUrl(base + QStringLiteral("plain%1/%2.png").arg(kind).arg(i))));
            QObject::connect(reply, &QNetworkReply::finished, reply, [reply, &done, &kept, kind]() {
                const QByteArray body = reply->readAll();
                if (kind == P_Dropped)
                    QImage::fromData(body);
                if (kind == P_Kept) {
                    kept.push_back(QImage::fromData(body));
                    // A round's grid leaves the view: the last of it stay among the recent tiles.
                    if ((done + 1) % (GRID * GRID) == 0) {
                        while (kept.size() > size_t(RECENT_TILES))
                            kept.pop_front();
                    }
                }
                reply->deleteLater();
                ++done;
            });
        }
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&]() {
            if (done == total)
                loop.quit();
        });
        poll.start(1);
        loop.exec();
        const double rate = total * 1000.0 / qMax<qint64>(1, clock.elapsed());
        const double cpuMs = processCpuMs() - cpu;
        const double faultsPerTile = double(minorFaults() - faults) / total;
        if (kind == P_Kept) {
            plainKeptRate = rate;
            plainKeptCpuMs = cpuMs / total;
        } else if (kind == P_Dropped) {
            plainDroppedRate = rate;
            plainDroppedCpuMs = cpuMs / total;
        }
        const char *what = kind == P_Bytes     ? ""
                           : kind == P_Dropped ? ", each decoded and dropped"
                                               : ", each decoded and kept as the map keeps its tiles";
        std::printf("plain GETs from the loopback server%s: %.0f tiles/s (%d tiles), CPU %.3f ms per tile, "
                    "%.1f page faults per tile\n",
                    what, rate, total, cpuMs / total, faultsPerTile);
    }

    // The engine path: a tiled map asks for a grid of new tiles each round.
    QGeoTiledMappingManagerEngineGenericOnlineMap engine(
        QVariantMap{{QStringLiteral("mapId"), QStringLiteral("main")}});
    for (int zoom = 10; zoom < 10 + ROUNDS; ++zoom) {
        for (int x = 0; x < GRID; ++x) {
            for (int y = 0; y < GRID; ++y) {
                server.setResponse(QStringLiteral("/engine/%1/%2/%3.png").arg(zoom).arg(100 + x).arg(100 + y),
                                   FakeHttpResponse::ok(tile, "image/png"));
            }
        }
    }
    engine.setMap(onlineMap(base + QStringLiteral("engine/{z}/{x}/{y}.png")), TileStyleSnapshot(), {});
    std::unique_ptr<GeoTiledMap> map(engine.createMap());
    server.clearRequests();
    int total = 0;
    const long faults = minorFaults();
    const double cpu = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    for (int zoom = 10; zoom < 10 + ROUNDS; ++zoom) {
        const QSet<GeoTileSpec> specs = grid(zoom, engine.tileVersion(), 100);
        // Counted from the map's signal, so waiting costs the event loop nothing.
        int ready = 0;
        QEventLoop loop;
        // The map forgets a request when its tile arrives: checking that costs nothing per tile.
        const QMetaObject::Connection counting = QObject::connect(map.get(), &GeoTiledMap::tilesChanged, [&]() {
            if (!map->requestedTiles().isEmpty())
                return;
            for (const GeoTileSpec &spec : specs)
                ready += map->tileState(spec) == GeoTiledMap::TS_Ready ? 1 : 0;
            loop.quit();
        });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        map->setVisibleTiles(specs);
        loop.exec();
        QObject::disconnect(counting);
        if (ready != specs.size()) {
            std::printf("engine path: tiles did not arrive\n");
            return;
        }
        total += specs.size();
    }
    const double engineRate = total * 1000.0 / qMax<qint64>(1, clock.elapsed());
    const double engineCpuMs = (processCpuMs() - cpu) / qMax(1, total);
    std::printf("tiles through the engine path: %.0f tiles/s (%d tiles, %d requests served), CPU %.3f ms per tile, "
                "%.1f page faults per tile\n",
                engineRate, total, int(server.requests().size()), engineCpuMs,
                double(minorFaults() - faults) / qMax(1, total));
    std::printf("RATIO plain decoded GET rate / engine path rate: %.2f (goal 1.2)\n",
                plainKeptRate / qMax(1e-9, engineRate));
    std::printf("RATIO engine path CPU / plain decoded GET CPU per tile: %.2f (goal 1.2)\n",
                engineCpuMs / qMax(1e-9, plainKeptCpuMs));
    std::printf("against the GETs that drop each image: rate %.2f, CPU %.2f\n",
                plainDroppedRate / qMax(1e-9, engineRate), engineCpuMs / qMax(1e-9, plainDroppedCpuMs));
}

// What one redraw asks of the tiled map for every visible tile (as the map item does):
// its state, its texture, and for a tile without one the stand-in.
int redrawOnce(GeoTiledMap *map, const QList<GeoTileSpec> &visible)
{
    int drawn = 0;
    for (const GeoTileSpec &spec : visible) {
        if (map->tileState(spec) == GeoTiledMap::TS_Empty)
            continue;
        const GeoTileTexturePtr texture = map->texture(spec);
        if (texture && !texture->image.isNull()) {
            ++drawn;
            continue;
        }
        int levels = 0;
        if (map->standInTexture(spec, &levels))
            ++drawn;
    }
    return drawn;
}

void benchRedraw()
{
    // A full-HD view at zoom 12 is 9 x 6 tiles of 256 px (with the partial ones at its edges).
    constexpr int COLUMNS = 9;
    constexpr int ROWS = 6;
    constexpr int MISSING = 40;
    constexpr int REDRAWS = 20000;
    const QByteArray tile = png(Qt::darkRed);
    double msPerRedraw[2] = {0.0, 0.0};
    for (const bool withMissing : {false, true}) {
        QGeoTiledMappingManagerEngineGenericOnlineMap engine(
            QVariantMap{{QStringLiteral("mapId"), QStringLiteral("main")}});
        engine.setMap(onlineMap(QStringLiteral("http://127.0.0.1:1/{z}/{x}/{y}.png")), TileStyleSnapshot(), {});
        engine.fetcher()->setRetryPolicy(60000, 0);
        const int version = engine.tileVersion();
        QList<GeoTileSpec> visible;
        for (int y = 0; y < ROWS; ++y) {
            for (int x = 0; x < COLUMNS; ++x)
                visible.append(GeoTileSpec(QStringLiteral("genericonlinemap"), 0, 12, 2000 + x, 1400 + y, version));
        }
        // Every visible tile and every ancestor of zoom 11 is in the cache, except the missing ones.
        for (int i = 0; i < visible.size(); ++i) {
            if (!withMissing || i >= MISSING)
                engine.tileCache()->insert(visible.at(i), tile, QStringLiteral("png"));
            engine.tileCache()->insert(visible.at(i).ancestor(1), tile, QStringLiteral("png"));
        }
        std::unique_ptr<GeoTiledMap> map(engine.createMap());
        map->setVisibleTiles(QSet<GeoTileSpec>(visible.cbegin(), visible.cend()));
        int drawn = redrawOnce(map.get(), visible);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < REDRAWS; ++i)
            drawn += redrawOnce(map.get(), visible);
        msPerRedraw[withMissing ? 1 : 0] = clock.nsecsElapsed() / 1e6 / REDRAWS;
        std::printf("redraw of a full-HD view, %d tiles missing: %.5f ms (%d drawn)\n", withMissing ? MISSING : 0,
                    msPerRedraw[withMissing ? 1 : 0], drawn / (REDRAWS + 1));
        map.reset();
    }
    std::printf("RATIO redraw with 40 missing / redraw with none: %.2f (goal 1.5)\n",
                msPerRedraw[1] / qMax(1e-9, msPerRedraw[0]));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    DefaultMapPluginGlobalSettings settings;
    QGeoTiledMappingManagerEngineGenericOnlineMap::setGlobalSettings(&settings);

    benchCache(&settings);
    benchRedraw();

    FakeHttpServer server;
    if (!server.isListening()) {
        std::fprintf(stderr, "the loopback server does not listen\n");
        return 1;
    }
    benchEnginePath(server);
    return 0;
}
