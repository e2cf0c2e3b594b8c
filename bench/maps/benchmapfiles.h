#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <unistd.h>
#include <zip.h>

#include <functional>

#include "support/testpaths.h"

// Helpers of the map import benchmarks: large Mapsforge map files and the mean time of a job.
namespace benchmaps {

constexpr qint64 BLOCK_SIZE = 256 * 1024;

/// The bare copy of one archive entry: index copied into target in blocks and, when sync is set,
/// flushed to the disk; false on any failure.
inline bool copyEntry(zip_t *archive, zip_int64_t index, const QString &target, bool sync)
{
    zip_file_t *entry = zip_fopen_index(archive, zip_uint64_t(index), 0);
    QFile out(target);
    bool ok = entry && out.open(QIODevice::WriteOnly);
    QByteArray block(int(BLOCK_SIZE), Qt::Uninitialized);
    while (ok) {
        const zip_int64_t read = zip_fread(entry, block.data(), zip_uint64_t(block.size()));
        if (read <= 0) {
            ok = read == 0;
            break;
        }
        ok = out.write(block.constData(), read) == read;
    }
    if (entry)
        zip_fclose(entry);
    if (ok && sync)
        ok = out.flush() && ::fsync(out.handle()) == 0;
    return ok;
}

/// The mean time in milliseconds of rounds runs of work after one warm-up run; -1 when a run
/// fails.
inline double meanMilliseconds(int rounds, const std::function<bool()> &work)
{
    if (!work())
        return -1;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        if (!work())
            return -1;
    }
    return double(timer.nsecsElapsed()) / rounds / 1e6;
}

/// A map file of size bytes: the header that the test script (VORDANTHIS_MAPSFORGE_ANALYSIS_SCRIPT)
/// writes for that size, then pseudo-random bytes from seed, which deflate cannot shrink (a zip
/// bomb check would refuse zeros).
inline bool makeMap(const QString &path, qint64 size, quint32 seed)
{
    QProcess script;
    script.start(QStringLiteral("python3"), {testpaths::source(VORDANTHIS_MAPSFORGE_ANALYSIS_SCRIPT),
                                             QStringLiteral("--sparse"), path, QString::number(size)});
    if (!script.waitForFinished(60000) || script.exitCode() != 0)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray start = file.read(24);
    if (start.size() != 24)
        return false;
    const qint64 header = 24 + qFromBigEndian<qint32>(start.constData() + 20);
    QRandomGenerator random(seed);
    QByteArray block(int(BLOCK_SIZE), Qt::Uninitialized);
    file.seek(header);
    for (qint64 at = header; at < size; at += BLOCK_SIZE) {
        random.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        const qint64 length = qMin(BLOCK_SIZE, size - at);
        if (file.write(block.constData(), length) != length)
            return false;
    }
    return true;
}

} // namespace benchmaps
