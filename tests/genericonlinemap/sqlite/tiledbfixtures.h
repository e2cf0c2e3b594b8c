#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "genericonlinemap/tilemapsnapshot.h"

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
