// Two costs a user meets when maps come from files, each against the bare work in the same run:
// - the analysis of an MBTiles file of many tile rows (the standard index on zoom level,
//   column and row), against the same statements run through the sqlite3 C API; and the same
//   file without the index, which is what a user with such a file waits for;
// - re-sorting a map list by name through the sorted map list, against std::sort of the
//   same names with one QCollator.
// Prints the mean time of each and the ratios (goals: the analysis within 1.2 times the bare
// statements, the sorted list within 2 times std::sort).
// Usage: bench_mapsources [tile rows] [maps] [rounds]   (defaults 1000000, 10000 and 20)

#include <QCollator>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

#include "maps/mapfileobject.h"
#include "maps/mapfileobjectlist.h"
#include "maps/sortedmapfileobjectlist.h"
#include "maps/sqllitemapanalyzer.h"

namespace {

constexpr int FIRST_ZOOM = 8;

void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("%s: %s", sql, error);
}

// Tiles of a region over the Alps, level after level from zoom 8 down, until count rows.
bool generate(const QString &path, int count)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    exec(db, "CREATE TABLE tiles (zoom_level integer, tile_column integer, tile_row integer, tile_data blob);");
    exec(db, "CREATE TABLE metadata (name text, value text);");
    exec(db, "INSERT INTO metadata VALUES ('name', 'Alps'), ('format', 'png'), ('minzoom', '8');");
    exec(db, "BEGIN;");
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tiles VALUES (?1, ?2, ?3, x'89504e47');", -1, &insert, nullptr);
    int rows = 0;
    for (int zoom = FIRST_ZOOM; rows < count; ++zoom) {
        const int scale = 1 << (zoom - FIRST_ZOOM);
        const int firstColumn = 133 * scale;
        const int firstRow = 164 * scale;
        for (int column = firstColumn; column < firstColumn + 16 * scale && rows < count; ++column) {
            for (int row = firstRow; row < firstRow + 12 * scale && rows < count; ++row, ++rows) {
                sqlite3_bind_int(insert, 1, zoom);
                sqlite3_bind_int(insert, 2, column);
                sqlite3_bind_int(insert, 3, row);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
        }
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT;");
    sqlite3_close(db);
    return true;
}

bool addIndex(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    exec(db, "CREATE UNIQUE INDEX tile_index ON tiles (zoom_level, tile_column, tile_row);");
    sqlite3_close(db);
    return true;
}

// Prepares, steps through every row and finalises; returns the rows.
int run(sqlite3 *db, const char *sql, const char *bound = nullptr)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
    if (bound)
        sqlite3_bind_text(statement, 1, bound, -1, SQLITE_STATIC);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            sqlite3_column_text(statement, column);
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

// The statements of the analysis of a flat MBTiles file with metadata, in its order.
void bareAnalysis(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_PRIVATECACHE, nullptr);
    const char *exists = "SELECT name FROM sqlite_master WHERE type='table' AND name=?1;";
    run(db, exists, "tiles");
    run(db, "PRAGMA table_info(\"tiles\");");
    run(db, exists, "metadata");
    run(db, "PRAGMA table_info(\"metadata\");");
    run(db, "SELECT name, value FROM metadata;");
    run(db, "SELECT max(tile_row), min(tile_row), min(tile_column), max(tile_column), min(zoom_level) FROM tiles "
            "WHERE zoom_level=(SELECT min(zoom_level) FROM tiles) ORDER BY zoom_level LIMIT 1;");
    sqlite3_close(db);
}

double meanMs(qint64 totalNs, int rounds)
{
    return totalNs / 1e6 / rounds;
}

QString ms(double value)
{
    return QString::number(value, 'f', value < 1.0 ? 3 : 2);
}

void analysis(QTextStream &out, const QString &label, const QString &path, int rounds)
{
    // One untimed round each warms the page cache.
    std::unique_ptr<MapFileObject> map(SqlLiteMapAnalyzer::createMapFileObject(path));
    if (!map)
        qFatal("no map from %s", qPrintable(path));
    bareAnalysis(path);
    QElapsedTimer timer;
    qint64 analyzerNs = 0;
    qint64 bareNs = 0;
    for (int round = 0; round < rounds; ++round) {
        timer.restart();
        map.reset(SqlLiteMapAnalyzer::createMapFileObject(path));
        analyzerNs += timer.nsecsElapsed();
        timer.restart();
        bareAnalysis(path);
        bareNs += timer.nsecsElapsed();
    }
    const double analyzerMs = meanMs(analyzerNs, rounds);
    const double bareMs = meanMs(bareNs, rounds);
    out << label << ": analysis " << ms(analyzerMs) << " ms, bare statements " << ms(bareMs) << " ms, ratio "
        << QString::number(bareMs > 0 ? analyzerMs / bareMs : 0.0, 'f', 2) << "\n";
    out.flush();
}

void sorting(QTextStream &out, int count, int rounds)
{
    // A fixed seed, so that every run sorts the same names.
    QRandomGenerator random(7);
    QStringList names;
    MapFileObjectList list;
    QList<MapFileObject *> maps;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Map %1 %2").arg(random.bounded(100000)).arg(i);
        names << name;
        MapFileObject *map = MapFileObject::create(MapFileObject::MapType_Online);
        map->set_name(name);
        maps << map;
    }
    list.append(maps);
    SortedMapFileObjectList view;
    view.setSourceModel(&list);

    QCollator collator;
    QElapsedTimer timer;
    qint64 viewNs = 0;
    qint64 bareNs = 0;
    for (int round = 0; round < rounds; ++round) {
        timer.restart();
        view.setSorting(SortedMapFileObjectList::ST_Name, round % 2 == 0);
        viewNs += timer.nsecsElapsed();
        QStringList copy = names;
        timer.restart();
        std::sort(copy.begin(), copy.end(),
                  [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
        bareNs += timer.nsecsElapsed();
    }
    const double viewMs = meanMs(viewNs, rounds);
    const double bareMs = meanMs(bareNs, rounds);
    out << "re-sorting " << count << " maps by name: sorted map list " << ms(viewMs) << " ms, std::sort " << ms(bareMs)
        << " ms, ratio " << QString::number(bareMs > 0 ? viewMs / bareMs : 0.0, 'f', 2) << "\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int tileRows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int mapCount = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10000;
    const int rounds = argc > 3 ? qMax(1, QString::fromLocal8Bit(argv[3]).toInt()) : 20;
    QTextStream out(stdout);

    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.mbtiles"));
    const QString indexed = dir.filePath(QStringLiteral("indexed.mbtiles"));
    QElapsedTimer timer;
    timer.start();
    if (!generate(plain, tileRows) || !QFile::copy(plain, indexed) || !addIndex(indexed))
        return 1;
    out << "MBTiles with " << tileRows << " tile rows, generated in " << timer.elapsed() << " ms\n";
    out.flush();

    analysis(out, QStringLiteral("with the index"), indexed, rounds);
    analysis(out, QStringLiteral("without the index"), plain, qMax(1, rounds / 4));
    sorting(out, mapCount, rounds);
    return 0;
}
