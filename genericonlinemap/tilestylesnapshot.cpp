#include "genericonlinemap/tilestylesnapshot.h"

#include "genericonlinemap/mappluginglobalsettings.h"
#include "maps/mapstyleobject.h"

TileStyleSnapshot TileStyleSnapshot::fromStyle(const MapStyleObject *style, MapPluginGlobalSettings *settings)
{
    TileStyleSnapshot snapshot;
    if (!style)
        return snapshot;
    snapshot.valid = true;
    snapshot.dbRowId = style->dbRowId();
    snapshot.filename = style->filename();
    snapshot.enableHillshading = style->enableHillshading();
    snapshot.settingsString = style->flags();
    snapshot.themeFilePath =
        settings ? settings->convertMapStylesPathToFullPath(snapshot.filename, false) : snapshot.filename;
    return snapshot;
}
