#pragma once

#include <QString>
#include <QStringList>

/// The fixed waypoint symbol names of GPX files from Garmin devices ("Anchor", "Flag, Blue",
/// ...), in index order, and the making of the map markers from the plain symbol images.
/// The program's resources hold one image per index in two looks: ":/data/garmin/<index>.png"
/// (64 x 64 markers) and ":/data/garmin_plain/<index>.png" (22 x 22 plain symbols). Depends on
/// Qt's image classes only, so the build's symbol generator uses it too.
class GarminSymbols
{
public:
    /// Where a plain symbol sits on the marker background, unscaled.
    static constexpr int MARKER_SYMBOL_X = 21;
    static constexpr int MARKER_SYMBOL_Y = 13;

    /// The 266 symbol names; the position of a name is its index.
    static const QStringList &names();

    /// For every index draws "<symbolFolder>/<index>.png" onto a copy of the background image
    /// and saves it as "<targetFolder>/<index>.png", overwriting what is there; a symbol that
    /// cannot be loaded leaves the background alone in its file. Each file is replaced only
    /// once it is written completely (FileWriter); the first file that cannot be written ends
    /// the work, and error (when given) then names it and the cause. Returns the number of
    /// files written (0 when the background cannot be loaded).
    static int createMarkerIcons(const QString &backgroundPath, const QString &symbolFolder,
                                 const QString &targetFolder, QString *error = nullptr);
};
