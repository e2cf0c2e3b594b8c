#pragma once

#include <QList>
#include <QString>

#include <memory>

#include "genericonlinemap/sqlite/oruxmaps/oruxmapsmaplayer.h"

/// The calibration file of an Oruxmaps map: the map's name and its layers, one per zoom level.
///
/// The file as read:
///   "OruxTracker" (outer level)
///     "MapCalibration" ["layers", "layerLevel"]
///       "MapName"
///       "OruxTracker" (layer level), once per layer
///         "MapCalibration" ["layers", "layerLevel"]
///           "MapName", "MapChunks", "MapDimensions", "MapBounds"
///           "CalibrationPoints" / "CalibrationPoint" ["corner", "lon", "lat"]
/// The tree is not validated: one level counter is raised and lowered by the start and end
/// tags of "OruxTracker" alone, level 1 being the outer level and level 2 a layer; a layer is
/// completed at the end tag of its "OruxTracker". Every other element and attribute is skipped.
///
/// Owned by OruxmapsSqliteFile, which completes each layer with its projection.
class OruxmapsCalibration
{
public:
    /// Calibration files larger than this are refused (real ones have a few kilobytes).
    static const qint64 MAX_FILE_SIZE = 4 * 1024 * 1024;
    /// Reading stops after this many completed layers, as at an XML error.
    static const int MAX_LAYERS = 256;
    /// Calibration points of a layer beyond this many are skipped.
    static const int MAX_CALIBRATION_POINTS = 256;

    QString mapName;
    QList<OruxmapsMapLayer> layers;

    /// Reads the calibration file at `path`. Null when it cannot be opened, is too large or
    /// completes no layer; after an XML error the layers completed before it are returned.
    /// Reports only to the log (debug lines of "vordanthis.genericonlinemap.rastermaps").
    static std::unique_ptr<OruxmapsCalibration> parseCalibrationFile(const QString &path);
};
