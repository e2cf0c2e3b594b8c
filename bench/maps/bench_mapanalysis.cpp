// The analysis of a Mapsforge map file reads its header only: creating a record and refreshing
// one from a file whose header describes 2 GB (a sparse file of that size) and from a 2 MB
// file, each against a bare loop that opens the same file with QFile and reads the same header
// bytes, in one run. Beside them the times of creating records of an RMap file and of an
// Oruxmaps map folder (the build's test maps).
// Prints the mean time of each and the ratios (goal: the Mapsforge analysis within 1.2 times
// the bare read for both sizes, so a larger file costs no more).
// Usage: bench_mapanalysis [rounds]   (default 2000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtEndian>

#include <functional>
#include <memory>

#include "maps/mapfileobject.h"
#include "maps/mapsforgemapanalyzer.h"
#include "maps/oruxmapsmapanalyzer.h"
#include "maps/rmapmapanalyzer.h"
#include "support/testpaths.h"

namespace {

const QString CACHE = QStringLiteral("/cache/db_bench.sqlite");

double meanMicroseconds(int rounds, const std::function<void()> &work)
{
    work();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        work();
    return double(timer.nsecsElapsed()) / rounds / 1000.0;
}

/// The bytes of the header: the magic text, the header size field and what it counts.
qint64 headerSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray start = file.read(24);
    if (start.size() != 24)
        return -1;
    return 24 + qFromBigEndian<qint32>(start.constData() + 20);
}

bool makeMap(const QString &path, qint64 size)
{
    QProcess script;
    script.start(QStringLiteral("python3"), {testpaths::source(VORDANTHIS_MAPSFORGE_ANALYSIS_SCRIPT),
                                             QStringLiteral("--sparse"), path, QString::number(size)});
    return script.waitForFinished(60000) && script.exitCode() == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");

    for (const qint64 size : {Q_INT64_C(2) * 1024 * 1024, Q_INT64_C(2) * 1024 * 1024 * 1024}) {
        const QString path = dir.filePath(QStringLiteral("map-%1.map").arg(size));
        if (!makeMap(path, size))
            qFatal("cannot write %s", qPrintable(path));
        const qint64 header = headerSize(path);
        if (header <= 0)
            qFatal("no header in %s", qPrintable(path));

        const double bare = meanMicroseconds(rounds, [&path, header]() {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || file.read(header).size() != header)
                qFatal("bare read failed");
        });
        const double create = meanMicroseconds(rounds, [&path]() {
            std::unique_ptr<MapFileObject> map(MapsforgeMapAnalyzer::createMapFileObject(path, CACHE));
            if (!map)
                qFatal("analysis failed");
        });
        std::unique_ptr<MapFileObject> record(MapsforgeMapAnalyzer::createMapFileObject(path, CACHE));
        const double refresh = meanMicroseconds(rounds, [&record]() {
            if (!MapsforgeMapAnalyzer::refreshMapFileObject(record.get()))
                qFatal("refresh failed");
        });
        out << QStringLiteral("Mapsforge file of %1 bytes, header %2 bytes:\n").arg(size).arg(header);
        out << QStringLiteral("  bare QFile read  %1 us\n").arg(bare, 0, 'f', 2);
        out << QStringLiteral("  create           %1 us  (%2x the bare read)\n")
                   .arg(create, 0, 'f', 2)
                   .arg(create / bare, 0, 'f', 2);
        out << QStringLiteral("  refresh          %1 us  (%2x the bare read)\n")
                   .arg(refresh, 0, 'f', 2)
                   .arg(refresh / bare, 0, 'f', 2);
    }

    const QString rmap = testpaths::build(VORDANTHIS_TEST_RMAPS "/utm-north.rmap");
    const double rmapCreate = meanMicroseconds(rounds / 10 + 1, [&rmap]() {
        std::unique_ptr<MapFileObject> map(RMapMapAnalyzer::createMapFileObject(rmap, CACHE, nullptr));
        if (!map)
            qFatal("RMap analysis failed");
    });
    const QString oruxmaps = testpaths::build(VORDANTHIS_TEST_ORUXMAPS "/utm/roads.xml");
    const double oruxmapsCreate = meanMicroseconds(rounds / 10 + 1, [&oruxmaps]() {
        std::unique_ptr<MapFileObject> map(OruxmapsMapAnalyzer::createMapFileObject(oruxmaps, CACHE, nullptr));
        if (!map)
            qFatal("Oruxmaps analysis failed");
    });
    out << QStringLiteral("RMap create (utm-north.rmap)      %1 us\n").arg(rmapCreate, 0, 'f', 2);
    out << QStringLiteral("Oruxmaps create (utm/roads.xml)   %1 us\n").arg(oruxmapsCreate, 0, 'f', 2);
    return 0;
}
