// Measures the height fix of a long track: 100,000 coordinates over four 1201-sample cells,
// - through HgtElevationDataProvider::getAltitudeAsync (call to answer on this thread), with a
//   new provider that loads the four files, and again with the files already loaded;
// - through a bare loop of getInterpolatedAltitude over the same points, once reading the
//   four files first (loadHgtFile) and once on bytes already in memory.
// Goal: the provider within 1.5x of the bare loop. Prints one line per measurement.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "elevation/hgtelevationdataprovider.h"
#include "support/testpaths.h"

namespace {

constexpr int POINTS = 100000;
constexpr int ROUNDS = 5;

struct Cell {
    int latitude;
    int longitude;
    QByteArray data;
};

bool makeCell(const QString &folder, const QString &name)
{
    QProcess script;
    script.start(QStringLiteral(VORDANTHIS_PYTHON), {testpaths::source(VORDANTHIS_HGT_SCRIPT), folder + '/' + name,
                                                     "--side", "1201", "--pattern", "hills", "--base", "300"});
    return script.waitForFinished(120000) && script.exitCode() == 0;
}

// A track wandering through the four cells 46..48 N, 11..13 E.
QList<QGeoCoordinate> track()
{
    QList<QGeoCoordinate> points;
    points.reserve(POINTS);
    for (int i = 0; i < POINTS; ++i) {
        const double t = double(i) / POINTS;
        points << QGeoCoordinate(47.0 + 0.9 * std::sin(t * 6.2831853 * 3),
                                 12.0 + 0.9 * std::sin(t * 6.2831853 * 2 + 1));
    }
    return points;
}

double providerRun(HgtElevationDataProvider *provider, const QList<QGeoCoordinate> &points, double *checksum)
{
    QEventLoop loop;
    QObject::connect(provider, &AbstractElevationDataProvider::altitudeDataReady, &loop,
                     [&](const QVector<double> &altitudes) {
                         for (double a : altitudes)
                             *checksum += a;
                         loop.quit();
                     });
    QElapsedTimer clock;
    clock.start();
    provider->getAltitudeAsync(points);
    loop.exec();
    return clock.nsecsElapsed() / 1e6;
}

double bareRun(const QList<QGeoCoordinate> &points, QList<Cell> cells, const QString &folder, bool load,
               double *checksum)
{
    QElapsedTimer clock;
    clock.start();
    if (load) {
        for (Cell &cell : cells) {
            const QString path = folder + '/' + QString::asprintf("N%02dE%03d.hgt", cell.latitude, cell.longitude);
            cell.data = HgtElevationDataProvider::loadHgtFile(path, nullptr, nullptr, true);
        }
    }
    for (const QGeoCoordinate &point : points) {
        const int latitude = int(std::floor(point.latitude()));
        const int longitude = int(std::floor(point.longitude()));
        const Cell *cell = nullptr;
        for (const Cell &candidate : cells) {
            if (candidate.latitude == latitude && candidate.longitude == longitude)
                cell = &candidate;
        }
        *checksum += HgtElevationDataProvider::getInterpolatedAltitude(point.latitude(), point.longitude(), 3, 1201,
                                                                       &cell->data);
    }
    return clock.nsecsElapsed() / 1e6;
}

double best(const std::function<double()> &run)
{
    double fastest = 1e300;
    for (int i = 0; i < ROUNDS; ++i)
        fastest = std::min(fastest, run());
    return fastest;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QList<Cell> cells{{46, 11, {}}, {46, 12, {}}, {47, 11, {}}, {47, 12, {}}};
    for (Cell &cell : cells) {
        const QString name = QString::asprintf("N%02dE%03d.hgt", cell.latitude, cell.longitude);
        if (!makeCell(dir.path(), name)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
        QFile file(dir.filePath(name));
        file.open(QIODevice::ReadOnly);
        cell.data = file.readAll();
    }
    const QList<QGeoCoordinate> points = track();

    double sums[4] = {0, 0, 0, 0};
    const double cold = best([&] {
        HgtElevationDataProvider provider(dir.path(), nullptr);
        return providerRun(&provider, points, &sums[0]);
    });
    HgtElevationDataProvider warmProvider(dir.path(), nullptr);
    providerRun(&warmProvider, points, &sums[1]);
    const double warm = best([&] { return providerRun(&warmProvider, points, &sums[1]); });
    const double bareLoading = best([&] { return bareRun(points, cells, dir.path(), true, &sums[2]); });
    const double bare = best([&] { return bareRun(points, cells, dir.path(), false, &sums[3]); });

    std::printf("getAltitudeAsync, %d points over 4 cells, files loaded by a new provider: %.2f ms\n", POINTS, cold);
    std::printf("bare loop over the same points, reading the 4 files first:             %.2f ms (ratio %.2f)\n",
                bareLoading, cold / bareLoading);
    std::printf("getAltitudeAsync, files already loaded:                                 %.2f ms\n", warm);
    std::printf("bare loop on bytes in memory:                                           %.2f ms (ratio %.2f)\n", bare,
                warm / bare);
    std::printf("(checksums %.0f %.0f %.0f %.0f)\n", sums[0] / ROUNDS, sums[1] / (ROUNDS + 1), sums[2] / ROUNDS,
                sums[3] / ROUNDS);
    return 0;
}
