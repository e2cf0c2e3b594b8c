#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "genericonlinemap/tilemapsnapshot.h"
#include "platform/sqlite/sqlitedatabase.h"
#include "platform/sqlite/sqlitestatement.h"

// The tile databases written by tests/data/tiledb/make_tiledb.py (see its file list).

inline QString tileDbPath(const QString &name)
{
    return QStringLiteral(VORDANTHIS_TEST_TILEDB "/") + name;
}

/// The flat colour of the fixture tile zoom/x/y (x and y from the north-west).
inline QColor tileColour(int zoom, int x, int y, int salt = 0)
{
    return QColor(10 + 14 * zoom, (x + salt) % 256, (y + salt) % 256);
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
