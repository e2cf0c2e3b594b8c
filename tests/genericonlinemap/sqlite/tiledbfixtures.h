#pragma once

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

#include "genericonlinemap/tilemapsnapshot.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqliteexception.h"
#include "platform/sqlite/sqlitestatement.h"
#include "support/testpaths.h"

// The tile databases written by tests/data/tiledb/make_tiledb.py (see its file list).

inline QString tileDbPath(const QString &name)
{
    return testpaths::build(VORDANTHIS_TEST_TILEDB "/") + name;
}

/// A writable copy of the fixture file in the folder; empty when it cannot be made.
inline QString writableTileDbCopy(const QString &name, const QString &folder)
{
    const QString path = folder + QLatin1Char('/') + name;
    if (!QFile::copy(tileDbPath(name), path) || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        return QString();
    return path;
}

/// The flat colour of the fixture tile zoom/x/y (x and y from the north-west).
inline QColor tileColour(int zoom, int x, int y, int salt = 0)
{
    return QColor(10 + 14 * zoom, (x + salt) % 256, (y + salt) % 256);
}

/// Whether another connection may write to the file now: no reader holds it.
inline bool canWriteExclusively(vdsqlite::SQLiteDatabase *writer)
{
    try {
        writer->ExecuteSql(QStringLiteral("BEGIN EXCLUSIVE; COMMIT;"));
        return true;
    } catch (const vdsqlite::SQLiteException &) {
        return false;
    }
}

/// A map of the kind on the fixture file, as the engine receives it.
inline TileMapSnapshot tileDbMap(const QString &name, int mapType)
{
    TileMapSnapshot map;
    map.valid = true;
    map.dbRowId = 1;
    map.mapType = mapType;
    map.mapFilePath = name;
    map.fullMapFilePath = tileDbPath(name);
    map.minZoom = 0;
    map.maxZoom = 20;
    return map;
}

/// Whether the pixel has the colour, fully opaque.
inline bool hasColour(const QImage &image, int x, int y, const QColor &colour)
{
    const QColor actual = image.pixelColor(x, y);
    return actual.alpha() == 255 && actual.rgb() == colour.rgb();
}

/// The blob that an MBTiles tiles table of the fixture file stores under the stored row
/// (counted from the south); empty when there is none.
inline QByteArray storedMBTilesBlob(const QString &name, int zoom, int column, int storedRow)
{
    vdsqlite::SQLiteDatabase database(tileDbPath(name), SQLITE_OPEN_READONLY);
    vdsqlite::SQLiteStatement statement(&database);
    statement.Prepare(QStringLiteral("SELECT tile_data FROM tiles WHERE zoom_level=?1 AND tile_column=?2 "
                                     "AND tile_row=?3;"));
    statement.BindInt(1, zoom);
    statement.BindInt(2, column);
    statement.BindInt(3, storedRow);
    const QByteArray blob = statement.FetchRow() ? statement.GetColumnByteArray(0) : QByteArray();
    statement.FreeQuery();
    return blob;
}
