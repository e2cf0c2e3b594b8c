#include "bench/tracks/trackbenchfiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>

namespace trackbench {

bool generateGpx(const QString &path, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray out;
    out.reserve(1 << 20);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" creator=\"bench\">\n"
           "  <metadata>\n    <name>bench</name>\n    <time>2024-06-01T08:00:00Z</time>\n  </metadata>\n";
    for (int i = 0; i < 5; ++i)
        out +=
            QStringLiteral("  <wpt lat=\"%1\" lon=\"%2\">\n    <ele>%3</ele>\n    <name>Waypoint %4</name>\n  </wpt>\n")
                .arg(47.0 + i * 0.01, 0, 'f', 11)
                .arg(11.0 + i * 0.01, 0, 'f', 11)
                .arg(500 + i * 10)
                .arg(i)
                .toUtf8();
    out += "  <trk>\n    <name>bench</name>\n    <trkseg>\n";
    const QDateTime start(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        out += "      <trkpt lat=\"";
        out += QByteArray::number(47.0 + i * 1e-6, 'f', 11);
        out += "\" lon=\"";
        out += QByteArray::number(11.0 + i * 1.3e-6, 'f', 11);
        out += "\">\n        <ele>";
        out += QByteArray::number(500.0 + (i % 1000) * 0.25, 'g', 6);
        out += "</ele>\n        <time>";
        out += start.addSecs(i).toString(Qt::ISODate).toLatin1();
        out += "</time>\n      </trkpt>\n";
        if (out.size() > (1 << 20) - 256) {
            if (file.write(out) != out.size())
                return false;
            out.clear();
        }
    }
    out += "    </trkseg>\n  </trk>\n</gpx>\n";
    return file.write(out) == out.size();
}

qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

void resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

} // namespace trackbench
