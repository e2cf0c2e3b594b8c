// Reloads a bookmark overlay for one map region after another over 100,000 stored bookmarks
// (the region request of the overlay manager, at most 100 bookmarks each, every region
// disjoint from the one before, so each reload drops 100 items and lists 100 new ones), side
// by side with the same SELECT run through a bare sqlite3 prepared statement on the same
// file; prints the time per reload of both and their ratio (goal: the overlay within 3x of
// the bare query, well under 50 ms per reload).
// Usage: bench_bookmarkoverlay [bookmark count]   (default 100000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGeoRectangle>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <functional>

#include "core/storage/databasemanager.h"
#include "core/storage/waypointdatabasehandler.h"
#include "settings/globalsettings.h"
#include "waypoints/bookmarkoverlay.h"
#include "waypoints/trackwaypoint.h"

namespace {

constexpr int ROUNDS = 5;
constexpr int REGIONS = 40;
constexpr int LIMIT = 100;

// A small linear congruential generator: the same bookmarks and regions in every run.
struct Random {
    quint32 state = 12345;
    double next()
    {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    }
};

// Regions of about 20 by 30 km across the area of the bookmarks, each far from the one before.
QList<QGeoRectangle> regions()
{
    QList<QGeoRectangle> result;
    for (int i = 0; i < REGIONS; ++i) {
        const double south = 45.2 + (i % 2) * 1.5 + (i % 5) * 0.2;
        const double west = 6.2 + (i % 8) * 0.9;
        result << QGeoRectangle(QGeoCoordinate(south + 0.2, west), QGeoCoordinate(south, west + 0.3));
    }
    return result;
}

// The shortest of a few rounds over every region, in milliseconds per region.
double fastestPerRegion(const std::function<void(const QGeoRectangle &)> &reload, const std::function<void()> &after)
{
    const QList<QGeoRectangle> areas = regions();
    double best = 0.0;
    for (int round = 0; round < ROUNDS; ++round) {
        qint64 total = 0;
        for (const QGeoRectangle &area : areas) {
            QElapsedTimer timer;
            timer.start();
            reload(area);
            total += timer.nsecsElapsed();
            after();
        }
        const double ms = double(total) / 1e6 / areas.size();
        if (round == 0 || ms < best)
            best = ms;
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("VordanthisBench"));
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    GlobalSettings::instance()->set_maxVisibleOverlayItems(LIMIT);
    QTextStream out(stdout);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("maindb.sqlite"));
    DatabaseManager database(path);
    BookmarkOverlay overlay;
    overlay.update_name(QStringLiteral("Bookmarks"));
    database.saveOverlay(&overlay);
    overlay.setWaypointLoader(database.overlayWaypointLoader());
    {
        Random random;
        QList<TrackWaypoint *> bookmarks;
        bookmarks.reserve(count);
        for (int i = 0; i < count; ++i) {
            auto *bookmark = new TrackWaypoint(
                QGeoCoordinate(45.0 + 3.0 * random.next(), 6.0 + 8.0 * random.next(), 400.0 + 2000.0 * random.next()));
            bookmark->update_name(QStringLiteral("Bookmark %1").arg(i));
            bookmark->update_description(QStringLiteral("A place worth coming back to"));
            bookmarks << bookmark;
        }
        if (!database.saveOverlayWaypoints(bookmarks, overlay.dbRowId())) {
            out << "storing the bookmarks failed\n";
            return 1;
        }
        qDeleteAll(bookmarks);
    }

    int listed = 0;
    const double overlayMs =
        fastestPerRegion([&overlay](const QGeoRectangle &area) { overlay.loadItemsForRegion(area, 12); },
                         [&overlay, &listed]() {
                             listed = qMax(listed, overlay.rawOverlays()->count());
                             // The dropped items go when control returns to the event loop, outside the timing.
                             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                         });

    // The storage's part alone: the facade's query with the waypoint objects it makes.
    QList<TrackWaypoint *> made;
    const double facadeMs = fastestPerRegion(
        [&](const QGeoRectangle &area) {
            made = database.loadOverlayWaypoints(overlay.dbRowId(), LIMIT, area, QString());
        },
        [&made]() {
            qDeleteAll(made);
            made.clear();
        });

    // The statement the storage runs for a region request, on a connection of its own.
    const QStringList columns = {"poi_id",   "poi_name",     "poi_desc",         "poi_lat", "poi_lon",
                                 "poi_alt",  "poi_time",     "poi_type",         "poi_url", "poi_visible",
                                 "poi_icon", "poi_distance", "poi_advanced_data"};
    const QByteArray sql = WaypointDatabaseHandler::buildWaypointQuery(
                               QStringLiteral("OVERLAY_WAYPOINTS"), columns, {QStringLiteral("overlay_id")}, LIMIT,
                               QGeoRectangle(QGeoCoordinate(1, 0), QGeoCoordinate(0, 1)), QString())
                               .toUtf8();
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        out << "opening the database failed\n";
        return 1;
    }
    int rows = 0;
    double checksum = 0.0;
    const double bareMs = fastestPerRegion(
        [&](const QGeoRectangle &area) {
            sqlite3_stmt *statement = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), sql.size(), &statement, nullptr);
            sqlite3_bind_int64(statement, 1, overlay.dbRowId());
            sqlite3_bind_double(statement, 2, area.topLeft().latitude());
            sqlite3_bind_double(statement, 3, area.topLeft().longitude());
            sqlite3_bind_double(statement, 4, area.bottomRight().latitude());
            sqlite3_bind_double(statement, 5, area.bottomRight().longitude());
            rows = 0;
            while (sqlite3_step(statement) == SQLITE_ROW) {
                checksum += double(sqlite3_column_int64(statement, 0));
                checksum += double(sqlite3_column_bytes(statement, 1) + sqlite3_column_bytes(statement, 2));
                checksum += sqlite3_column_double(statement, 3) + sqlite3_column_double(statement, 4)
                            + sqlite3_column_double(statement, 5);
                checksum += double(sqlite3_column_int64(statement, 6) % 7 + sqlite3_column_int(statement, 7));
                checksum += double(sqlite3_column_bytes(statement, 8) + sqlite3_column_int(statement, 9));
                checksum += double(sqlite3_column_bytes(statement, 10)) + sqlite3_column_double(statement, 11);
                checksum += double(sqlite3_column_bytes(statement, 12));
                ++rows;
            }
            sqlite3_finalize(statement);
        },
        []() {});
    sqlite3_close(db);

    out << "bookmarks stored:          " << count << "\n";
    out << "items listed per region:   " << listed << " (query limit " << LIMIT << ", bare rows " << rows << ")\n";
    out << "overlay region reload:     " << QString::number(overlayMs, 'f', 3) << " ms\n";
    out << "storage facade query:      " << QString::number(facadeMs, 'f', 3) << " ms\n";
    out << "bare sqlite3 query:        " << QString::number(bareMs, 'f', 3) << " ms\n";
    out << "ratio overlay/bare:        " << QString::number(overlayMs / bareMs, 'f', 2) << " (goal: at most 3)\n";
    out << "checksum:                  " << checksum << "\n";
    return 0;
}
