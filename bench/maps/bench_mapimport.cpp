// Importing a zipped Mapsforge map file costs about what unpacking it costs: the map import's
// worker (unpack into the offline-maps folder, analyse the header, store the map) on a zip of
// a 500 MB map file (a valid header and incompressible padding), one stored and one deflated
// variant, against a bare loop over libzip that extracts the same entry to a file in the same
// folder, in one run. The bare loop runs twice: as it is, and flushing the file to the disk at
// the end as the extractor does before it renames a finished file into place (the import then
// removes the archive, so the map must be on the disk first). Prints the mean time of each and
// the ratios (goal: the import within 1.2 times the bare extraction).
// Usage: bench_mapimport [rounds] [megabytes]   (defaults 3 and 500)

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <zip.h>

#include <functional>
#include <memory>

#include "benchmapfiles.h"
#include "core/storage/databasemanager.h"
#include "maps/mapfileobject.h"
#include "maps/mapimporter.h"

namespace {

using benchmaps::copyEntry;
using benchmaps::meanMilliseconds;
constexpr int DEFLATE_LEVEL = 1;

bool makeZip(const QString &zipPath, const QString &mapPath, bool deflate)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    zip_source_t *source = zip_source_file(archive, QFile::encodeName(mapPath).constData(), 0, -1);
    const zip_int64_t index = source ? zip_file_add(archive, "bench.map", source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        zip_source_free(source);
        zip_discard(archive);
        return false;
    }
    zip_set_file_compression(archive, zip_uint64_t(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                             deflate ? DEFLATE_LEVEL : 0);
    return zip_close(archive) == 0;
}

// The bare extraction: the first entry of the archive copied to target in blocks, flushed
// to the disk at the end when sync is set.
bool extractBare(const QString &zipPath, const QString &target, bool sync)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return false;
    const bool ok = copyEntry(archive, 0, target, sync);
    zip_discard(archive);
    return ok && QFile::remove(target);
}

bool importOnce(const QString &zipPath, const MapImporter::Setup &setup, DatabaseManager *database)
{
    const MapImporter::Result result = MapImporter::importMap(zipPath, -1, setup, database, QThread::currentThread());
    bool ok = result.maps.size() == 1;
    for (MapFileObject *map : result.maps) {
        ok = ok && database->deleteMap(map) && QFile::remove(map->mapFilePath());
        delete map;
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 3;
    const qint64 size = (args.size() > 2 ? qMax(1, args.at(2).toInt()) : 500) * qint64(1000 * 1000);
    QTextStream out(stdout);

    QTemporaryDir dir;
    const QString mapPath = dir.filePath(QStringLiteral("source.map"));
    const QString storedZip = dir.filePath(QStringLiteral("stored.zip"));
    const QString deflatedZip = dir.filePath(QStringLiteral("deflated.zip"));
    if (!dir.isValid() || !benchmaps::makeMap(mapPath, size, 20261201u) || !makeZip(storedZip, mapPath, false)
        || !makeZip(deflatedZip, mapPath, true)) {
        out << "could not make the archives\n";
        return 1;
    }
    QFile::remove(mapPath);

    // The archives lie outside the data root, so that the import keeps them for the next round.
    MapImporter::Setup setup;
    setup.dataRoot = dir.filePath(QStringLiteral("root"));
    setup.offlineMapsPath = dir.filePath(QStringLiteral("root/Offline maps"));
    setup.mapCachePath = dir.filePath(QStringLiteral("root/cached_maps"));
    setup.zipSuffixes = {QStringLiteral("map"), QStringLiteral("poi")};
    QDir().mkpath(setup.offlineMapsPath);
    QDir().mkpath(setup.mapCachePath);
    DatabaseManager database(dir.filePath(QStringLiteral("maindb.sqlite")));
    if (!database.isOpen()) {
        out << "could not open the database\n";
        return 1;
    }
    const QString bareTarget = setup.offlineMapsPath + QStringLiteral("/bare.map");

    out << "map file of " << size << " bytes, " << rounds << " rounds each\n";
    for (const QString &zipPath : {storedZip, deflatedZip}) {
        const double bare = meanMilliseconds(rounds, [&] { return extractBare(zipPath, bareTarget, false); });
        const double synced = meanMilliseconds(rounds, [&] { return extractBare(zipPath, bareTarget, true); });
        const double import = meanMilliseconds(rounds, [&] { return importOnce(zipPath, setup, &database); });
        out << QFileInfo(zipPath).fileName() << " (" << QFileInfo(zipPath).size() << " bytes): import "
            << QString::number(import, 'f', 1) << " ms; bare extraction " << QString::number(bare, 'f', 1)
            << " ms, ratio " << QString::number(import / bare, 'f', 3) << "; flushed to the disk "
            << QString::number(synced, 'f', 1) << " ms, ratio " << QString::number(import / synced, 'f', 3) << "\n";
        out.flush();
    }
    return 0;
}
