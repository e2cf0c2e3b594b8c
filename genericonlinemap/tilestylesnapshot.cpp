#include "genericonlinemap/tilestylesnapshot.h"

#include "maps/mapstyleobject.h"

TileStyleSnapshot TileStyleSnapshot::fromStyle(const MapStyleObject *style)
{
    TileStyleSnapshot snapshot;
    if (!style)
        return snapshot;
    snapshot.valid = true;
    snapshot.dbRowId = style->dbRowId();
    snapshot.filename = style->filename();
    snapshot.enableHillshading = style->enableHillshading();
    return snapshot;
}
