// Reading long track files: a GPX of 200,000 points (one trk, one trkseg, every point with lat,
// lon, ele and time, a few waypoints), made by a small generator into a temporary file, is
// imported through AbstractTrackReader::create and read on a QFile, side by side with a bare
// QXmlStreamReader pass over the same file that visits every token and touches the same
// attributes and texts as string references without building anything. The same for the KML
// of that track as our KML writer writes it, and the time and resident bytes per point of a
// GPX of 367,000 points.
//
// Prints the median of several runs of each and their ratio (goal: the reader within 1.5 times
// the bare pass), and the memory above the resident size before the read (from
// /proc/self/status after writing "5" to /proc/self/clear_refs): the peak during the read and
// what the finished track holds (goal: the peak exceeds the track by no more than the
// reader's fixed buffers). QXmlStreamReader hands out a text only when it is complete, so the
// one coordinates text of a long KML line is held whole, by the bare pass as well.
// Usage: bench_trackread [points] [rounds] [bigPoints]   (defaults 200000 5 367000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <malloc.h>
#include <memory>
#include <vector>

#include "bench/tracks/trackbenchfiles.h"
#include "tracks/abstracttrackreader.h"
#include "tracks/track.h"

namespace {

using trackbench::generateGpx;
using trackbench::statusKilobytes;

int argument(int argc, char *argv[], int index, int fallback)
{
    return argc > index ? QString::fromLocal8Bit(argv[index]).toInt() : fallback;
}

std::unique_ptr<Track> readTrack(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    std::unique_ptr<AbstractTrackReader> reader(AbstractTrackReader::create(path, true));
    return std::unique_ptr<Track>(reader->read(&file, QStringLiteral("bench"), -1));
}

/// Every token, with the coordinate attributes and every text touched as references.
qint64 barePass(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QXmlStreamReader xml(&file);
    xml.setNamespaceProcessing(false);
    qint64 touched = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            touched += xml.name().size();
            const QXmlStreamAttributes attributes = xml.attributes();
            touched += attributes.value(QLatin1String("lat")).size() + attributes.value(QLatin1String("lon")).size();
            break;
        }
        case QXmlStreamReader::Characters:
            touched += xml.text().size();
            break;
        default:
            break;
        }
    }
    return touched;
}

qint64 elapsedNanoseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

qint64 median(std::vector<qint64> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

/// The medians of rounds runs of two kinds of work, run in turns, so that the load of a
/// shared machine falls on both alike.
std::pair<qint64, qint64> medianNanoseconds(int rounds, const std::function<void()> &first,
                                            const std::function<void()> &second)
{
    std::vector<qint64> firstTimes;
    std::vector<qint64> secondTimes;
    for (int round = 0; round < rounds; ++round) {
        firstTimes.push_back(elapsedNanoseconds(first));
        secondTimes.push_back(elapsedNanoseconds(second));
    }
    return {median(firstTimes), median(secondTimes)};
}

struct Memory {
    qint64 peakKb = 0;
    qint64 heldKb = 0;
    int points = 0;
};

/// Reads once with the memory measured, keeping the track while the held size is taken.
Memory measureRead(const QString &path)
{
    malloc_trim(0);
    const qint64 before = statusKilobytes("VmRSS");
    trackbench::resetPeakResident();
    std::unique_ptr<Track> track = readTrack(path);
    Memory memory;
    memory.peakKb = statusKilobytes("VmHWM") - before;
    // What the reader freed may stay with the allocator; only the track is counted as held.
    malloc_trim(0);
    memory.heldKb = statusKilobytes("VmRSS") - before;
    memory.points = track ? track->getTrackPointCount() : 0;
    return memory;
}

/// The peak above the start during a bare pass: the XML reader's own buffers.
qint64 measureBarePeak(const QString &path)
{
    malloc_trim(0);
    const qint64 before = statusKilobytes("VmRSS");
    trackbench::resetPeakResident();
    barePass(path);
    return statusKilobytes("VmHWM") - before;
}

void compare(QTextStream &out, const QString &label, const QString &path, int rounds)
{
    const Memory memory = measureRead(path);
    const qint64 barePeak = measureBarePeak(path);
    qint64 touched = 0;
    const auto [reader, bare] = medianNanoseconds(
        rounds, [&path] { readTrack(path); }, [&path, &touched] { touched = barePass(path); });
    out << label << ": " << QFile(path).size() << " bytes, " << memory.points << " points\n";
    out << "  reader: " << reader / 1000000.0 << " ms, bare QXmlStreamReader pass: " << bare / 1000000.0
        << " ms, ratio " << double(reader) / double(std::max<qint64>(1, bare)) << " (goal: at most 1.5)\n";
    out << "  memory above the start: peak " << memory.peakKb << " kB, held by the track " << memory.heldKb
        << " kB, peak beyond the track " << memory.peakKb - memory.heldKb << " kB (peak of the bare pass " << barePeak
        << " kB: the XML reader holds the longest text of the file)\n";
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = std::max(1, argument(argc, argv, 1, 200000));
    const int rounds = std::max(1, argument(argc, argv, 2, 5));
    const int bigCount = std::max(1, argument(argc, argv, 3, 367000));
    QTextStream out(stdout);
    out << "rounds: " << rounds << " (medians)\n";

    QTemporaryDir dir;
    const QString gpx = dir.filePath(QStringLiteral("bench.gpx"));
    if (!generateGpx(gpx, count)) {
        out << "cannot write " << gpx << "\n";
        return 1;
    }
    compare(out, QStringLiteral("GPX"), gpx, rounds);

    const QString kml = dir.filePath(QStringLiteral("bench.kml"));
    {
        std::unique_ptr<Track> track = readTrack(gpx);
        QFile file(kml);
        std::unique_ptr<AbstractTrackReader> writer(AbstractTrackReader::create(kml, true));
        if (!track || !file.open(QIODevice::WriteOnly) || !writer->write(&file, track.get())) {
            out << "cannot write " << kml << "\n";
            return 1;
        }
    }
    compare(out, QStringLiteral("KML written by our writer"), kml, rounds);

    const QString big = dir.filePath(QStringLiteral("big.gpx"));
    if (!generateGpx(big, bigCount)) {
        out << "cannot write " << big << "\n";
        return 1;
    }
    const Memory memory = measureRead(big);
    std::vector<qint64> times;
    for (int round = 0; round < std::max(1, rounds / 2); ++round)
        times.push_back(elapsedNanoseconds([&big] { readTrack(big); }));
    const qint64 time = median(times);
    out << "big GPX: " << QFile(big).size() << " bytes, " << memory.points << " points, read in " << time / 1000000.0
        << " ms, " << (memory.heldKb * 1024.0) / std::max(1, memory.points) << " resident bytes per point (peak "
        << (memory.peakKb * 1024.0) / std::max(1, memory.points) << ")\n";
    return 0;
}
