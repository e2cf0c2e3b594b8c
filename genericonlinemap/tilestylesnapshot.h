#pragma once

#include <QString>

class MapPluginGlobalSettings;
class MapStyleObject;

/// The values of one render style that the tile plugin reads, copied on the GUI thread at
/// each engine operation (see TileMapSnapshot).
struct TileStyleSnapshot {
    /// False for "no style".
    bool valid = false;
    qlonglong dbRowId = -1;
    /// The render-theme file as stored.
    QString filename;
    bool enableHillshading = false;
    /// The choice made in the theme's style menu (the style's flags): empty while none was made.
    QString settingsString;
    /// The render-theme file made absolute by the settings.
    QString themeFilePath;

    /// The id the disk cache files tiles under: the style's row id, 0 without a style.
    qlonglong cacheStyleId() const { return valid ? dbRowId : 0; }

    /// The values of the record (GUI thread); a null record gives "no style". The theme path
    /// is made absolute with the settings (without settings it is the file as stored).
    static TileStyleSnapshot fromStyle(const MapStyleObject *style, MapPluginGlobalSettings *settings);
};
