// Sorts 10,000 waypoints by name and by distance from the reference position through the
// sorted waypoint view, side by side with std::stable_sort of the same item pointers with
// the same comparison, and prints both times and their ratio (goal: the view within 2x of
// the bare sort, a name sort well under 100 ms).
// Usage: bench_waypointsort [waypoint count]   (default 10000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

#include "bench/waypoints/fastestrun.h"
#include "settings/globalsettings.h"
#include "waypoints/abstractwaypointlist.h"
#include "waypoints/sortedabstractwaypointlist.h"
#include "waypoints/trackwaypoint.h"

namespace {

constexpr int ROUNDS = 11;

// Names of mixed case and length, with accents, as hikers name huts, peaks and springs.
QString nameFor(quint32 seed)
{
    static const char *const words[] = {"Hütte",  "alm",    "Spitze", "lake",   "Bründl", "col", "Joch", "peak",
                                        "Quelle", "refuge", "Ödland", "saddle", "Kreuz",  "Été", "bach"};
    const int count = int(sizeof(words) / sizeof(words[0]));
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromUtf8(words[seed % count]), QString::fromUtf8(words[(seed / 7) % count]))
        .arg(seed % 997);
}

// The shortest of a few runs, in milliseconds.
double fastest(const std::function<void()> &prepare, const std::function<void()> &work)
{
    return fastestRun(ROUNDS, prepare, work);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    GlobalSettings::instance();
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    QTextStream out(stdout);
    out << "waypoints: " << count << "\n";

    AbstractWaypointList list;
    QList<AbstractWaypoint *> items;
    quint32 seed = 12345;
    const QGeoCoordinate reference(47.0, 11.0);
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const QGeoCoordinate position(47.0 + double(seed % 10000) / 1e4, 11.0 + double(i % 1000) / 1e3);
        auto *waypoint = new TrackWaypoint(position);
        waypoint->update_name(nameFor(seed >> 8));
        waypoint->setDistanceToLocationQuietly(reference);
        items.append(waypoint);
    }
    list.append(items);

    SortedAbstractWaypointList view;
    view.setSorting(SortedAbstractWaypointList::ST_Unsorted, true);
    view.setSourceModel(&list);

    const struct {
        const char *label;
        SortedAbstractWaypointList::SortType type;
    } runs[] = {{"name", SortedAbstractWaypointList::ST_Name},
                {"distance from location", SortedAbstractWaypointList::ST_DistanceFromLocation}};
    for (const auto &run : runs) {
        // The view sorts from the list order each time: a change of the sort type, then the
        // first read of the rows (the view builds its order lazily).
        const auto unsortView = [&view]() {
            view.setSorting(SortedAbstractWaypointList::ST_Unsorted, true);
            view.rowCount();
        };
        const auto sortView = [&view, &run]() {
            view.setSorting(run.type, true);
            view.rowCount();
            view.get(0);
        };
        const double viewMs = fastest(unsortView, sortView);

        std::vector<AbstractWaypoint *> bare;
        const auto lessThan = [&run](const AbstractWaypoint *left, const AbstractWaypoint *right) {
            return SortedAbstractWaypointList::sortsBefore(left, right, run.type);
        };
        const double bareMs = fastest([&]() { bare.assign(items.cbegin(), items.cend()); },
                                      [&]() { std::stable_sort(bare.begin(), bare.end(), lessThan); });
        // Both orders must agree, or the comparison is not the same.
        bool same = true;
        for (int row = 0; row < count && same; ++row)
            same = view.get(row) == bare.at(size_t(row));
        out << "sort by " << run.label << ": view " << QString::number(viewMs, 'f', 1) << " ms, std::stable_sort "
            << QString::number(bareMs, 'f', 1) << " ms, ratio " << QString::number(viewMs / bareMs, 'f', 2)
            << (same ? "" : "  (ORDERS DIFFER)") << "\n";
        out.flush();
    }
    return 0;
}
