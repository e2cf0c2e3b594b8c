// The "points" body of the own track-sharing upload for a 100,000-point track, built by the
// service's formatting, beside a bare loop that writes the same six numbers per point with
// std::to_chars into one preallocated buffer. Prints the best of several runs of each and the
// ratio (goal: the service within 2 times the bare loop and under 100 ms).
// Usage: bench_trackuploadpoints [points]   (default 100000)

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGeoCoordinate>
#include <QList>
#include <QTextStream>

#include <charconv>
#include <limits>
#include <memory>
#include <vector>

#include "online/vordanthistrackuploadservice.h"
#include "tracks/trackpoint.h"

namespace {

constexpr int RUNS = 7;
constexpr qint64 T0 = 1767225600000;

QTextStream out(stdout);

char *appendFixed(char *at, char *end, double value, int decimals)
{
    return std::to_chars(at, end, value, std::chars_format::fixed, decimals).ptr;
}

char *appendInteger(char *at, char *end, qint64 value)
{
    return std::to_chars(at, end, value).ptr;
}

QByteArray bareLoop(const QList<TrackPoint *> &points)
{
    // Room for the longest point: two coordinates, an altitude and three integers with commas.
    QByteArray buffer(points.size() * 96, Qt::Uninitialized);
    char *at = buffer.data();
    char *const end = at + buffer.size();
    for (const TrackPoint *point : points) {
        if (at != buffer.data())
            *at++ = ',';
        at = appendFixed(at, end, point->latitude(), 8);
        *at++ = ',';
        at = appendFixed(at, end, point->longitude(), 8);
        *at++ = ',';
        at = appendFixed(at, end, point->altitude(), 2);
        *at++ = ',';
        at = appendInteger(at, end, point->heartBeats);
        *at++ = ',';
        at = appendInteger(at, end, point->cadence);
        *at++ = ',';
        at = appendInteger(at, end, point->time.toSecsSinceEpoch());
    }
    buffer.truncate(int(at - buffer.data()));
    return buffer;
}

template<typename F>
double bestMs(F &&run, QByteArray *result)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < RUNS; ++i) {
        QElapsedTimer timer;
        timer.start();
        *result = run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    std::vector<std::unique_ptr<TrackPoint>> storage;
    QList<TrackPoint *> points;
    storage.reserve(size_t(count));
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        storage.push_back(
            std::make_unique<TrackPoint>(QGeoCoordinate(47.0 + i * 1.3e-6, 11.0 - i * 2.1e-6, 500.0 + (i % 977) * 0.37),
                                         QDateTime::fromMSecsSinceEpoch(T0 + qint64(i) * 1000, Qt::UTC)));
        storage.back()->heartBeats = short(60 + i % 90);
        storage.back()->cadence = short(i % 120);
        points.append(storage.back().get());
    }

    QByteArray service;
    QByteArray bare;
    const double serviceMs =
        bestMs([&points]() { return VordanthisTrackUploadService::pointsBody(points, points.size()); }, &service);
    const double bareMs = bestMs([&points]() { return bareLoop(points); }, &bare);
    if (service != bare) {
        out << "the two bodies differ\n";
        return 1;
    }
    out << "points: " << count << ", body: " << service.size() << " bytes\n";
    out << "service formatting: " << QString::number(serviceMs, 'f', 2) << " ms (goal: under 100 ms)\n";
    out << "bare loop:          " << QString::number(bareMs, 'f', 2) << " ms\n";
    out << "ratio:              " << QString::number(serviceMs / bareMs, 'f', 2) << " (goal: at most 2)\n";
    return 0;
}
