// The program that tst_databasecache kills: stores tiles in a disk tile cache until the writer
// has committed them and prints "committed <count>", then queues more tiles (all before the
// writer takes the first, so that it does not find the queue empty and commit) and holds the
// writer once it has written <open> of them into its open batch, and prints "held".
// Usage: databasecachecrashhelper <cache file> <count> <open>

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <cstdio>

#include "genericonlinemap/databasecache.h"
#include "genericonlinemap/defaultmappluginglobalsettings.h"

namespace {

GeoTileSpec tile(int x)
{
    return GeoTileSpec(QStringLiteral("genericonlinemap"), 1, 12, x, 2, 1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return 2;
    const int count = arguments.at(2).toInt();
    const int open = arguments.at(3).toInt();

    DefaultMapPluginGlobalSettings settings;
    TileMapSnapshot map;
    map.valid = true;
    map.dbRowId = 1;
    map.mapType = TileMapSnapshot::MT_Online;
    map.supportsCaching = true;
    map.cacheSize = 1000000;
    map.cacheDatabaseFile = arguments.at(1);
    DatabaseCache cache(&settings, map, 0, 1);
    if (!cache.isOpen() || !cache.walMode())
        return 1;
    const QByteArray bytes(300, 't');
    for (int x = 0; x < count; ++x)
        cache.insert(tile(x), bytes);
    cache.waitForWriter();
    std::printf("committed %d\n", cache.tileCount());
    std::fflush(stdout);

    // The writer stops before its entry number open + 1, with the entries before it written
    // into the batch that is still open.
    std::atomic<int> passes{0};
    QSemaphore allQueued;
    QSemaphore never;
    cache.setTestHook([&](DatabaseCache::TestHookPoint point) {
        if (point != DatabaseCache::THP_WriterPass)
            return;
        const int pass = ++passes;
        if (pass == 1)
            allQueued.acquire();
        if (pass == open + 1) {
            std::printf("held\n");
            std::fflush(stdout);
            never.acquire();
        }
    });
    for (int x = count; x < count + open + 5; ++x)
        cache.insert(tile(x), bytes);
    allQueued.release();
    for (;;)
        QThread::sleep(60);
}
