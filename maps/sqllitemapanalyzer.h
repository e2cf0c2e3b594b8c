#pragma once

#include <QSet>
#include <QString>

class MapFileObject;

namespace vdsqlite {
class SQLiteStatement;
}

/// Turns an offline raster map stored in an SQLite file into a new map record: MBTiles files
/// (".mbtiles", flat or normalised schema, optional metadata) and Locus SQLite tile databases
/// (".sqlitedb"). The analysis only reads the file: it derives the box, the default and last
/// view, the zoom range (MBTiles), the name and description and the file facts.
///
/// Each call opens its own read-only connection with one statement, runs its queries on that
/// statement one after the other and closes it before returning, so several files may be
/// analysed at once on worker threads. The record has no parent and belongs to the calling
/// thread; the caller owns it, stores it and moves it where it is needed.
class SqlLiteMapAnalyzer
{
public:
    SqlLiteMapAnalyzer() = delete;

    /// The new record of the file at path, or null when the file cannot be opened or read,
    /// its suffix is neither ".mbtiles" nor ".sqlitedb" (in any case), its tables or columns
    /// are missing, or it holds vector tiles (then errorText, which may be null, gets a text
    /// for the user that names the file and why). SQLite errors are logged as three warnings.
    static MapFileObject *createMapFileObject(const QString &path, QString *errorText = nullptr);

    /// The MBTiles analysis on an open database; null when the tile tables are missing or the
    /// tiles are vector tiles (metadata "format" "pbf", or, without a format, a first tile
    /// compressed with gzip or zlib), which leaves a text naming fileName in errorText.
    static MapFileObject *analyzeMBTiles(vdsqlite::SQLiteStatement *statement, const QString &fileName = QString(),
                                         QString *errorText = nullptr);
    /// The Locus SQLite analysis on an open database; null when its table or columns are missing.
    static MapFileObject *analyzeSqliteDb(vdsqlite::SQLiteStatement *statement);

    /// Whether the database has a table (not a view) of that name.
    static bool tableExists(const QString &table, vdsqlite::SQLiteStatement *statement);
    /// Whether the database has a table or a view of that name.
    static bool tableOrViewExists(const QString &name, vdsqlite::SQLiteStatement *statement);
    /// Whether the table has every required column (true for an empty set). Only plain
    /// identifiers are looked up; any other table name gives false.
    static bool columnsExist(const QString &table, const QSet<QString> &requiredColumns,
                             vdsqlite::SQLiteStatement *statement);
};
